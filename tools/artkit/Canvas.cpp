#include "Canvas.h"
#include "Blur.h"
#include <algorithm>
#include <cmath>

Canvas::Canvas(double widthPt, double heightPt, double scale)
    : width_(widthPt), height_(heightPt), scale_(scale)
{
    const int w = std::max(1, static_cast<int>(std::lround(widthPt * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(heightPt * scale)));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, scale, scale);
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

int Canvas::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int Canvas::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

void Canvas::blurred(double radius, const std::function<void(cairo_t*)>& shape, cairo_operator_t op)
{
    blurredIn(0, 0, width_, height_, radius, shape, op);
}

void Canvas::blurredIn(double x, double y, double w, double h, double radius,
                       const std::function<void(cairo_t*)>& shape, cairo_operator_t op)
{
    const double reach = radius * 2 + 2;
    const int x0 = std::max(0, static_cast<int>(std::floor((x - reach) * scale_)));
    const int y0 = std::max(0, static_cast<int>(std::floor((y - reach) * scale_)));
    const int x1 = std::min(pixelWidth(), static_cast<int>(std::ceil((x + w + reach) * scale_)));
    const int y1 = std::min(pixelHeight(), static_cast<int>(std::ceil((y + h + reach) * scale_)));
    if (x1 <= x0 || y1 <= y0)
        return;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    cairo_t* lc = cairo_create(layer);
    cairo_translate(lc, -x0, -y0);
    cairo_scale(lc, scale_, scale_);
    shape(lc);
    cairo_destroy(lc);
    Blur::apply(layer, radius * scale_);
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, op);
    cairo_set_source_surface(cr_, layer, x0, y0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(layer);
}

namespace {
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}

std::string Canvas::png() const
{
    std::string bytes;
    cairo_surface_flush(surface_);
    cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes);
    return bytes;
}

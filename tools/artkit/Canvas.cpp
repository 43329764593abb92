/*
 * Holds a cairo image surface whose context is scaled to points, lays blurred shapes on it and
 * encodes it as a PNG through libpng. Painters draw directly on cr(), while blurredIn renders a
 * shape on a temporary layer of the same scale, runs Blur::apply over it and composites it back in
 * pixels. png() reads the finished surface row by row and gathers the output in a string.
 */
#include "Canvas.h"
#include "Blur.h"
#include <png.h>
#include <vector>
#include <algorithm>
#include <cmath>

Canvas::Canvas(double widthPt, double heightPt, double scale)
    : width_(widthPt), height_(heightPt), scale_(scale)
{
    // At least one pixel each way, so a tiny size still gives a surface to draw on.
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
    // The three box passes spread about 3 / 1.7 = 1.76 times the radius; twice the radius plus 2
    // points leaves some room for rounding.
    const double reach = radius * 2 + 2;
    // Rounded outwards to whole pixels and clipped to the canvas: x = 10 with radius 3 at scale 2
    // starts at (10 - 8) * 2 = 4.
    const int x0 = std::max(0, static_cast<int>(std::floor((x - reach) * scale_)));
    const int y0 = std::max(0, static_cast<int>(std::floor((y - reach) * scale_)));
    const int x1 = std::min(pixelWidth(), static_cast<int>(std::ceil((x + w + reach) * scale_)));
    const int y1 = std::min(pixelHeight(), static_cast<int>(std::ceil((y + h + reach) * scale_)));
    // Nothing of the glow falls on the canvas, so `shape` is not even called.
    if (x1 <= x0 || y1 <= y0)
        return;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    cairo_t* lc = cairo_create(layer);
    // Moved before it is scaled, since x0 and y0 are pixels; the shape then uses the same point
    // coordinates as on the canvas.
    cairo_translate(lc, -x0, -y0);
    cairo_scale(lc, scale_, scale_);
    shape(lc);
    cairo_destroy(lc);
    Blur::apply(layer, radius * scale_);
    cairo_save(cr_);
    // The layer is in pixels already and would be scaled a second time under the context's own
    // transform.
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, op);
    cairo_set_source_surface(cr_, layer, x0, y0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(layer);
}

namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The io pointer is the string that encode hands to png_set_write_fn.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Given to libpng because without a flush function it would use its default one, which takes the
// io pointer for a FILE.
void flushNothing(png_structp) {}

// libpng reports errors by longjmp: keep this frame free of objects with destructors.
bool encode(cairo_surface_t* surface, std::string* out, unsigned char* row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error further down jumps back to here with a nonzero value, so this one branch
    // cleans up for all the calls below.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // A picture with no translucent pixel is written without an alpha channel: the game then
    // knows from the file's header that it hides what lies behind it, without decoding it.
    bool opaque = true;
    for (int y = 0; opaque && y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; opaque && x < w; ++x)
            opaque = (src[x] >> 24) == 0xff;
    }
    const int channels = opaque ? 3 : 4;
    png_set_write_fn(png, out, appendBytes, flushNothing);
    // A light compression level: the bundle is rebuilt often and a few percent of size
    // matter less than the build's time.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a != 0 && a != 255) { // cairo stores premultiplied colour; PNG wants it straight
                // Adding a / 2 rounds to the nearest value: r = 64 with a = 128 gives (16320 + 64)
                // / 128 = 128.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // `row` needs room for 4 bytes a pixel; an opaque picture packs 3 and leaves the rest
            // unused.
            unsigned char* pixel = row + channels * x;
            pixel[0] = static_cast<unsigned char>(r);
            pixel[1] = static_cast<unsigned char>(g);
            pixel[2] = static_cast<unsigned char>(b);
            if (!opaque)
                pixel[3] = static_cast<unsigned char>(a);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
}

std::string Canvas::png() const
{
    // Drawing that cairo still holds back must reach the pixels before encode reads them.
    cairo_surface_flush(surface_);
    std::string bytes;
    // Owned here and not in encode, where a longjmp would skip its destructor.
    std::vector<unsigned char> row(static_cast<size_t>(pixelWidth()) * 4);
    // A failure half way leaves a partial file in the string, which must not pass for a picture.
    if (!encode(surface_, &bytes, row.data()))
        bytes.clear();
    return bytes;
}

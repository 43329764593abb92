#pragma once
#include "Color.h"
#include <cairo.h>
#include <functional>
#include <string>

// A transparent ARGB picture drawn in points: the cairo context is scaled by the pixel
// density, so the painters never think in pixels (an "@2x" picture is the same drawing).
class Canvas {
public:
    Canvas(double widthPt, double heightPt, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;

    // Draws `shape` into a separate layer, blurs it by `radius` points and lays it under
    // (or over) what is there: the soft light of glows and shadows.
    void blurred(double radius, const std::function<void(cairo_t*)>& shape, cairo_operator_t op = CAIRO_OPERATOR_OVER);
    // The same, for a shape known to lie inside the rectangle (x, y, w, h): only that part
    // (plus the blur's reach) is worked on, which keeps rivets on big backdrops cheap.
    void blurredIn(double x, double y, double w, double h, double radius, const std::function<void(cairo_t*)>& shape,
                   cairo_operator_t op = CAIRO_OPERATOR_OVER);

    // The PNG bytes of the picture (RGB, or RGBA when a pixel is translucent; no time stamp or
    // other varying chunk), or an empty string if encoding failed.
    std::string png() const;

private:
    double width_, height_, scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

#pragma once
// A PNG file drawn on a review sheet: scaled to fit a box whole, centred in it, clipped to it.
#include <algorithm>
#include <cairo.h>
#include <string>
#include <utility>

// Paints the picture; its size in pixels, or 0x0 when the file does not decode (nothing drawn).
inline std::pair<int, int> paintFitted(cairo_t* cr, const std::string& file, double x, double y, double w, double h)
{
    cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
    const int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
    const bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS && iw > 0 && ih > 0;
    if (ok) {
        const double s = std::min(w / iw, h / ih);
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_translate(cr, x + (w - iw * s) / 2, y + (h - ih * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(img);
    return ok ? std::pair{iw, ih} : std::pair{0, 0};
}

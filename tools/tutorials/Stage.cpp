/*
 * Draws the pieces of a film frame with cairo, each painted over what the canvas already holds, so
 * the background has to come first. The well and the tile faces are rendered once into off-screen
 * surfaces and copied from there; shadows, pointer and outline are drawn afresh. The caches need
 * no lock, as each thread has its own, and their entries live until the thread ends.
 */
#include "Stage.h"
#include "Metal.h"
#include "Palette.h"
#include "TilePainter.h"
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace {
// Tile faces drawn once per thread at the film's pixel size and reused for every frame.
cairo_surface_t* cachedTile(TileKind kind, char letter, bool wood, int pixels)
{
    using Key = std::tuple<int, char, bool, int>;
    thread_local std::map<Key, std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>> cache;
    const Key key{static_cast<int>(kind), letter, wood, pixels};
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second.get();
    // The face is laid out on 86 points whatever its final size; the scale makes that `pixels` on
    // a side.
    Canvas face(86, 86, pixels / 86.0);
    TilePainter::paint(face, kind, letter, wood);
    // The cache holds its own reference, so the surface outlives `face`; callers only borrow the
    // pointer.
    cairo_surface_t* s = cairo_surface_reference(face.surface());
    cache.emplace(key, std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>(s, cairo_surface_destroy));
    return s;
}
}

void Stage::background(Canvas& c)
{
    // The well is the same in every frame of a film: drawn once per thread and size.
    using Key = std::pair<int, int>;
    thread_local std::map<Key, std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>> cache;
    const Key key{c.pixelWidth(), c.pixelHeight()};
    auto it = cache.find(key);
    if (it == cache.end()) {
        Canvas well(c.width(), c.height(), c.scale());
        cairo_t* cr = well.cr();
        const double w = well.width(), h = well.height();
        Metal::roundedRect(cr, 0, 0, w, h, 10);
        Metal::brushedFill(well, Color::rgb(0x4a5258), 0.2, 9);
        cairo_new_path(cr);
        Metal::well(well, 5, 5, w - 10, h - 10, 8, Color::rgb(0x0d1013));
        it = cache.emplace(key, std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>(
                                    cairo_surface_reference(well.surface()), cairo_surface_destroy))
                 .first;
    }
    // The well is already in device pixels, so the matrix is reset to copy it pixel for pixel; a
    // scale left in force would enlarge it again.
    cairo_save(c.cr());
    cairo_identity_matrix(c.cr());
    cairo_set_source_surface(c.cr(), it->second.get(), 0, 0);
    cairo_paint(c.cr());
    cairo_restore(c.cr());
}

void Stage::tile(Canvas& c, TileKind kind, char letter, double x, double y, double size, double lift, bool wood)
{
    const double grow = 1 + lift * 0.12;
    const double s = size * grow;
    // Taken from the unlifted size, so a tile needs one cached face however its lift changes: 40
    // points at scale 2 is 80 pixels.
    const int pixels = static_cast<int>(std::lround(size * c.scale()));
    cairo_surface_t* face = cachedTile(kind, letter, wood, pixels);
    cairo_t* cr = c.cr();
    if (lift > 0) {
        c.blurredIn(x, y, s, s, 3 + lift * 3, [&](cairo_t* l) {
            Metal::roundedRect(l, x + lift * 4, y + lift * 6, size, size, size * 0.12);
            cairo_set_source_rgba(l, 0, 0, 0, 0.6 * lift);
            cairo_fill(l);
        });
    }
    cairo_save(cr);
    // Half the growth goes to each side, which keeps the tile centred before it moves up. At size
    // 40 and lift 1 it is 44.8 wide and shifts 2.4 left and 6.4 up.
    cairo_translate(cr, x - (s - size) / 2, y - (s - size) / 2 - lift * 4);
    cairo_scale(cr, grow / c.scale(), grow / c.scale());
    cairo_set_source_surface(cr, face, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Stage::pointer(Canvas& c, double x, double y, double click)
{
    cairo_t* cr = c.cr();
    // A value outside 0..1, such as the default -1, draws no ring. At 0.5 the radius is 15 and the
    // ring half faded.
    if (click >= 0 && click <= 1) {
        const double r = 6 + click * 18;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, Palette::electric.r, Palette::electric.g, Palette::electric.b, 1 - click);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    auto arrow = [&](cairo_t* l) {
        cairo_move_to(l, x, y);
        cairo_line_to(l, x, y + 26);
        cairo_line_to(l, x + 7, y + 20);
        cairo_line_to(l, x + 12, y + 31);
        cairo_line_to(l, x + 17, y + 29);
        cairo_line_to(l, x + 12, y + 18);
        cairo_line_to(l, x + 20, y + 18);
        cairo_close_path(l);
    };
    c.blurredIn(x, y, 24, 34, 2, [&](cairo_t* l) {
        cairo_translate(l, 2, 3);
        arrow(l);
        cairo_set_source_rgba(l, 0, 0, 0, 0.7);
        cairo_fill(l);
    });
    arrow(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Stage::groupOutline(Canvas& c, double x, double y, double w, double h)
{
    const Color e = Palette::electric;
    c.blurredIn(x, y, w, h, 4, [&](cairo_t* l) {
        Metal::roundedRect(l, x - 3, y - 3, w + 6, h + 6, 12);
        cairo_set_source_rgba(l, e.r, e.g, e.b, 1);
        cairo_set_line_width(l, 4);
        cairo_stroke(l);
    });
    cairo_t* cr = c.cr();
    Metal::roundedRect(cr, x - 3, y - 3, w + 6, h + 6, 12);
    cairo_set_source_rgba(cr, 0.85, 0.98, 1, 1);
    cairo_set_line_width(cr, 1.5);
    cairo_set_dash(cr, (const double[]){6, 4}, 2, 0);
    cairo_stroke(cr);
    // The dash stays in the cairo context, which is not saved here, so later strokes would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

double Stage::ease(int frame, int start, int end)
{
    if (frame <= start)
        return 0;
    if (frame >= end)
        return 1;
    // Only frames strictly between the ends get here, so the divisor is above zero even when start
    // equals end. From 10 to 20, frame 12 gives t = 0.2 and returns 0.104.
    const double t = double(frame - start) / (end - start);
    return t * t * (3 - 2 * t);
}

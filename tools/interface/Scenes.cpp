/*
 * Paints the interface pictures with cairo onto a Canvas measured in points: backdrops, panels,
 * dials, signs, badges and small composed scenes. Text, colour and kind can come from an
 * ImageSpec's args, while positions follow from the canvas size or from fixed layout numbers.
 * Shapes are layered from back to front, often a blurred shadow or glow first and the sharp shape
 * over it, so the order of calls decides what shows. Some painters run another painter on a
 * temporary Canvas and copy its pixel surface back, dividing by scale() to return to points.
 * Cairo's current path, source and matrix are state shared by successive steps.
 */
#include "Scenes.h"
#include "BoardGauges.h"
#include "Icons.h"
#include "Metal.h"
#include "Noise.h"
#include "Palette.h"
#include "Text.h"
#include "TilePainter.h"
#include "Tone.h"
#include "Widgets.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The wrench pictogram is drawn leaning at 45 degrees; this turn lays it flat, head right.
constexpr double kSpannerAlongX = 3 * M_PI / 4;

// Draws a line as a lit tube in two passes: a blurred, coloured stroke twice `width` thick, then a
// much lighter core of 0.6 times `width` on top. With width 3 that is a 6-point halo round a
// 1.8-point core.
void glowLine(Canvas& c, double x0, double y0, double x1, double y1, double width, Color color)
{
    // The box is the line's bounding box grown by `width` on each side, which is half the halo
    // stroke and the reach of its round caps. Without the margin a level line would have a box of
    // no height, and an upright one a box of no width.
    c.blurredIn(std::min(x0, x1) - width, std::min(y0, y1) - width, std::fabs(x1 - x0) + 2 * width,
                std::fabs(y1 - y0) + 2 * width, width * 1.5, [&](cairo_t* l) {
                    cairo_move_to(l, x0, y0);
                    cairo_line_to(l, x1, y1);
                    cairo_set_source_rgba(l, color.r, color.g, color.b, 0.9);
                    cairo_set_line_width(l, width * 2);
                    cairo_set_line_cap(l, CAIRO_LINE_CAP_ROUND);
                    cairo_stroke(l);
                });
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    const Color core = color.lighter(0.75);
    cairo_set_source_rgba(cr, core.r, core.g, core.b, 1);
    cairo_set_line_width(cr, width * 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A steel pipe from (x0, y) to (x1, y) with a glass window showing the current inside.
void pipe(Canvas& c, double x0, double x1, double y, double d, bool window)
{
    cairo_t* cr = c.cr();
    // The shadow is the pipe's own rectangle moved down by 0.2 d. The box starts at the pipe's top
    // and is 1.3 d high, so it reaches 0.1 d past the shadow's foot at 1.2 d.
    c.blurredIn(x0, y - d / 2, x1 - x0, d * 1.3, d * 0.2, [&](cairo_t* l) {
        cairo_rectangle(l, x0, y - d / 2 + d * 0.2, x1 - x0, d);
        cairo_set_source_rgba(l, 0, 0, 0, 0.7);
        cairo_fill(l);
    });
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - d / 2, 0, y + d / 2);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.3, 0.33, 0.36);
    cairo_pattern_add_color_stop_rgb(g, 0.3, 0.82, 0.85, 0.88);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.45, 0.49, 0.53);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.17, 0.19);
    cairo_rectangle(cr, x0, y - d / 2, x1 - x0, d);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (window) {
        // The glass starts one diameter in from each end and the glow 1.2 diameters, so a pipe
        // with a window has to be longer than 2.4 d. For d 34 the glass is 12.24 high and the glow
        // line gets a width of about 4.3.
        const double wh = d * 0.36;
        cairo_rectangle(cr, x0 + d, y - wh / 2, x1 - x0 - 2 * d, wh);
        cairo_set_source_rgba(cr, 0.02, 0.1, 0.14, 1);
        cairo_fill(cr);
        glowLine(c, x0 + d * 1.2, y, x1 - d * 1.2, y, wh * 0.35, Palette::electric);
    }
    // Flanges every so often.
    for (double x = x0 + d * 0.3; x < x1; x += std::max(d * 6, (x1 - x0) / 3)) {
        // Steps of at least a third of the length allow three flanges at most. A pipe 768 long
        // with d 34 steps by max(204, 256) = 256 and gets them at 10.2, 266.2 and 522.2; the next,
        // 778.2, is past the end.
        cairo_rectangle(cr, x, y - d * 0.62, d * 0.35, d * 1.24);
        cairo_pattern_t* f = cairo_pattern_create_linear(x, 0, x + d * 0.35, 0);
        cairo_pattern_add_color_stop_rgb(f, 0, 0.75, 0.78, 0.8);
        cairo_pattern_add_color_stop_rgb(f, 1, 0.25, 0.27, 0.3);
        cairo_set_source(cr, f);
        cairo_fill(cr);
        cairo_pattern_destroy(f);
    }
}

// Darkens the picture toward its corners. A circle of 0.3 times the shorter side stays clear round
// the centre, and black grows from there to `strength` at half the diagonal, which is exactly
// where the corners lie. It tints what is already painted, so backdrop runs it last.
void vignette(Canvas& c, double strength)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.3, w / 2, h / 2, std::hypot(w, h) / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, strength);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The workshop wall: large riveted steel sheets with welded seams.
void wall(Canvas& c, double sheetW, double sheetH, Color base, unsigned seed)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The floor under the sheets is the base colour at half brightness. Sheets are inset by 1.5
    // points on each side, so it shows between neighbours as a dark seam 3 points wide.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, base.r * 0.5, base.g * 0.5, base.b * 0.5);
    cairo_fill(cr);
    int k = 0;
    for (double y = 0; y < h; y += sheetH) {
        // Sheets at the right and bottom keep their full size and simply run off the canvas. k
        // numbers the sheets row by row and feeds both the shade and the brushing seed, which is
        // what varies tone and grain from sheet to sheet.
        for (double x = 0; x < w; x += sheetW, ++k) {
            const double shade = (Noise::hash(k, 0, seed) - 0.5) * 0.12;
            const Color sheet = shade > 0 ? base.lighter(shade) : base.darker(-shade);
            // brushedFill works on the current path, so the path is emptied before the sheet is
            // outlined, and again afterwards so the outline can't leak into the bevel.
            cairo_new_path(cr);
            cairo_rectangle(cr, x + 1.5, y + 1.5, sheetW - 3, sheetH - 3);
            Metal::brushedFill(c, sheet, 0.18, seed + k);
            cairo_new_path(cr);
            Metal::bevelStroke(c, x + 1.5, y + 1.5, sheetW - 3, sheetH - 3, 0, 1.5, true);
            const double step = 45;
            // A 256-point sheet gets rivets at 14, 59, 104, 149, 194 and 239 from its left edge;
            // the next would be at 284, beyond the limit of 248.
            for (double rx = x + 14; rx < x + sheetW - 8; rx += step) {
                Metal::rivet(c, rx, y + 10, 3.2, sheet.lighter(0.2));
                Metal::rivet(c, rx, y + sheetH - 10, 3.2, sheet.lighter(0.2));
            }
        }
    }
}
}

// Stroke, outline, shadow and glow are fractions of h, so the lettering keeps its look at
// different sizes: h 100 gives an emboldening stroke of 7.5, an outline of 3, a shadow of 6 and,
// when asked for, a glow of 12.
void Scenes::titleText(Canvas& c, const std::string& text, double x, double y, double w, double h, Color fill, bool glow)
{
    TextStyle t;
    t.family = "Routed Gothic Wide";
    t.weight = 400;
    t.size = h;
    t.emboldenStroke = h * 0.075;
    t.fill = fill;
    t.gradient = true;
    t.outline = Color::rgb(0x0d0f11, 0.9);
    t.outlineWidth = h * 0.03;
    t.shadow = h * 0.06;
    if (glow) {
        t.glow = h * 0.12;
        t.glowColor = Palette::weld.withAlpha(0.8);
    }
    Text::draw(c, text, x, y, w, h, t);
}

// Two layouts share this painter. "portrait" is a poster: wall, two pipes and a hanging placard.
// Any other kind gets a wall framed by conduits, where "menu" chooses another steel, columns 120
// instead of 60 points from the sides, a different glow colour and stronger lamps.
void Scenes::backdrop(Canvas& c, const ImageSpec& s)
{
    const std::string kind = s.arg("kind");
    const double w = c.width(), h = c.height();
    if (kind == "portrait") {
        wall(c, 256, 256, Color::rgb(0x3a4147), 41);
        pipe(c, 0, w, h * 0.78, 34, true);
        pipe(c, 0, w, h * 0.84, 20, false);
        // placard reads its texts from a spec, so one is filled in by hand here.
        ImageSpec p;
        p.args["text"] = "VORLIX";
        p.args["sub"] = "WORD WELDING WORKS";
        cairo_save(c.cr());
        cairo_translate(c.cr(), (w - 600) / 2, h * 0.3);
        Canvas inner(600, 250, c.scale());
        placard(inner, p);
        cairo_set_source_surface(c.cr(), inner.surface(), 0, 0);
        cairo_pattern_t* src = cairo_get_source(c.cr());
        cairo_matrix_t m;
        // A pattern matrix maps user space to pattern space, so scaling it by scale() makes one
        // point step over that many surface pixels. At scale 2, point (600, 250) reads pixel
        // (1200, 500), and the placard comes out 600 points wide.
        cairo_matrix_init_scale(&m, c.scale(), c.scale());
        cairo_pattern_set_matrix(src, &m);
        cairo_paint(c.cr());
        cairo_restore(c.cr());
        vignette(c, 0.7);
        return;
    }
    const bool menu = kind == "menu";
    wall(c, 360, 270, menu ? Color::rgb(0x454c52) : Color::rgb(0x353c42), menu ? 51 : 61);
    // Conduits: the plant's power runs round the walls.
    pipe(c, 0, w, h - 40, 30, true);
    pipe(c, 0, w, 70, 18, false);
    cairo_t* cr = c.cr();
    for (double x : {menu ? 120.0 : 60.0, w - (menu ? 120.0 : 60.0)}) {
        cairo_pattern_t* g = cairo_pattern_create_linear(x - 12, 0, x + 12, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.2, 0.22, 0.25);
        cairo_pattern_add_color_stop_rgb(g, 0.35, 0.8, 0.83, 0.86);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.17, 0.19);
        // The column runs from y 70 to h - 40, the centre lines of the upper and lower pipes. It
        // is painted after them, so its ends lie over both and look joined.
        cairo_rectangle(cr, x - 12, 70, 24, h - 110);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        glowLine(c, x, 110, x, h - 80, 3, menu ? Palette::weld : Palette::electric);
        // The clamps come after the glow line and therefore cut across the lit tube. The loop
        // stops before h - 80, where the glow ends.
        for (double y = 140; y < h - 80; y += 160) {
            cairo_rectangle(cr, x - 16, y, 32, 10);
            cairo_set_source_rgb(cr, 0.55, 0.58, 0.62);
            cairo_fill(cr);
            Metal::rivet(c, x - 11, y + 5, 2.5);
            Metal::rivet(c, x + 11, y + 5, 2.5);
        }
    }
    // Warm work lights from above.
    for (double lx : {w * 0.3, w * 0.7}) {
        // Each light is centred on the top edge and fades to nothing at 0.75 h. It is laid over
        // the whole picture, so the two lights add up where they overlap.
        cairo_pattern_t* g = cairo_pattern_create_radial(lx, 0, 10, lx, 0, h * 0.75);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.6, menu ? 0.22 : 0.14);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.6, 0);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    vignette(c, 0.75);
}

// Paints a riveted band across the picture and leaves the last 12 points to its shadow. Hazard
// stripes fill h - 26 to h - 16, and a dark line below them ends at h - 13, one point short of the
// band's foot.
void Scenes::topband(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.blurred(6, [&](cairo_t* l) {
        cairo_rectangle(l, 0, 0, w, h - 10);
        cairo_set_source_rgba(l, 0, 0, 0, 0.9);
        cairo_fill(l);
    });
    cairo_rectangle(cr, 0, 0, w, h - 12);
    Metal::brushedFill(c, Color::rgb(0x5d666e), 0.2, 77);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 26, w, 10);
    Metal::hazardStripes(c, 12, 0.85);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 16, w, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_fill(cr);
    // The bevel is 4 points wider than the picture on each side. That puts its upright edges out
    // of view, so the band seems to run on past the screen.
    Metal::bevelStroke(c, -4, 0, w + 8, h - 12, 0, 2, true);
    for (double x = 20; x < w; x += 60) {
        Metal::rivet(c, x, 10, 3);
        Metal::rivet(c, x, h - 36, 3);
    }
}

// Paints the empty board: 8 by 8 sockets of 86 points, the size of a board tile, centred in the
// picture. In a picture 768 wide the 688-point board starts at x 40.
void Scenes::boardwell(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0.05, 0.06, 0.07);
    cairo_fill(cr);
    const double cell = 86, ox = (w - cell * 8) / 2, oy = (h - cell * 8) / 2;
    for (int r = 0; r < 8; ++r)
        for (int col = 0; col < 8; ++col) {
            const double x = ox + col * cell, y = oy + r * cell;
            Metal::roundedRect(cr, x + 3, y + 3, cell - 6, cell - 6, 10);
            cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + cell);
            cairo_pattern_add_color_stop_rgb(g, 0, 0.07, 0.08, 0.1);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.13, 0.15, 0.17);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            // The outline sits half a point further in than the socket, so a 1-point stroke
            // centred on it ends flush with the socket's edge at x + 3.
            Metal::roundedRect(cr, x + 3.5, y + 3.5, cell - 7, cell - 7, 10);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    // Faint electric grid lines between the cells.
    for (int i = 1; i < 8; ++i) {
        // The fourteen thin rectangles go into one path with a single fill. Under cairo's default
        // winding rule a crossing is then painted once; separate translucent fills would leave a
        // brighter dot at each crossing.
        cairo_rectangle(cr, ox + i * cell - 0.5, oy, 1, cell * 8);
        cairo_rectangle(cr, ox, oy + i * cell - 0.5, cell * 8, 1);
    }
    cairo_set_source_rgba(cr, Palette::electric.r, Palette::electric.g, Palette::electric.b, 0.12);
    cairo_fill(cr);
}

// Draws one end fitting of the tube. `side` "l" gives the mirror image; any other value gives the
// right end.
void Scenes::conduit(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_save(cr);
    if (s.arg("side") == "l") {
        // Together the two calls send x to w - x, so the box drawn from 0.62 w to 0.96 w lands
        // from 0.04 w to 0.38 w. The translate has to come first: the other order would put the
        // drawing left of the canvas.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // Drawn for the right end: the pipe comes from the tube (left) and bends down into a box.
    const double d = h * 0.42;
    pipe(c, 0, w * 0.7, h * 0.4, d, true);
    // The pipe ends at 0.7 w, beneath the box that starts at 0.62 w. Because the box is painted
    // later, it hides the pipe's cut end.
    Metal::plate(c, w * 0.62, h * 0.08, w * 0.34, h * 0.8, h * 0.1, Color::rgb(0x6c757d), 3, 2);
    Metal::cornerRivets(c, w * 0.62, h * 0.08, w * 0.34, h * 0.8, h * 0.1, h * 0.04);
    cairo_arc(cr, w * 0.79, h * 0.48, h * 0.16, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.02, 0.08, 0.1, 1);
    cairo_fill(cr);
    c.blurred(h * 0.08, [&](cairo_t* l) {
        cairo_arc(l, w * 0.79, h * 0.48, h * 0.1, 0, 2 * M_PI);
        cairo_set_source_rgba(l, Palette::electric.r, Palette::electric.g, Palette::electric.b, 1);
        cairo_fill(l);
    });
    cairo_restore(cr);
}

// Draws hanging cables, three on a picture narrower than 30 points and four otherwise, held by
// steel straps.
void Scenes::wires(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Color cables[] = {Color::rgb(0xa8231b), Color::rgb(0x1d2125), Color::rgb(0x1f5fa8), Color::rgb(0xc9a12a)};
    const int n = w < 30 ? 3 : 4;
    // The spare half pitch puts the outermost cable centres 0.75 pitch from the edges. With w 45
    // and four cables the pitch is 10 and the centres are at 7.5, 17.5, 27.5 and 37.5.
    const double cw = w / (n + 0.5);
    for (int i = 0; i < n; ++i) {
        const double x = cw * (0.75 + i);
        // The cable number shifts the sine by one radian, so the cables sway out of step.
        // Neighbours close in on each other by at most about 0.115 cw, less than the 0.2 cw
        // between their strokes, so they don't touch.
        cairo_move_to(cr, x, 0);
        for (double y = 0; y <= h; y += 10)
            cairo_line_to(cr, x + std::sin(y * 0.02 + i) * cw * 0.12, y);
        cairo_set_line_width(cr, cw * 0.8);
        cairo_set_source_rgb(cr, cables[i].r, cables[i].g, cables[i].b);
        // The path is kept for the thin highlight down the middle of the cable; the plain stroke
        // after it clears the path for the next one.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, cw * 0.25);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_stroke(cr);
    }
    for (double y = 20; y < h; y += 90) {
        cairo_new_path(cr);
        Metal::roundedRect(cr, 0, y, w, 8, 2);
        Metal::brushedFill(c, Color::rgb(0x9aa3ab), 0.2, 2);
        cairo_new_path(cr);
        Metal::bevelStroke(c, 0, y, w, 8, 2, 1, true);
    }
}

// Draws a welding torch as a pointer. The coordinates are fixed points, not fractions of the
// canvas, so the torch keeps its size and its hot spot whatever the picture measures.
void Scenes::cursor(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    // The flame tip is the hot spot at (24, 10).
    c.blurred(2.5, [&](cairo_t* l) {
        cairo_arc(l, 24, 10, 5, 0, 2 * M_PI);
        cairo_set_source_rgba(l, 0.4, 0.8, 1, 1);
        cairo_fill(l);
    });
    cairo_move_to(cr, 24, 3);
    cairo_curve_to(cr, 27, 8, 27, 12, 24, 15);
    cairo_curve_to(cr, 21, 12, 21, 8, 24, 3);
    cairo_set_source_rgba(cr, 0.85, 0.97, 1, 1);
    cairo_fill(cr);
    cairo_arc(cr, 24, 10, 1.6, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // Nozzle and handle.
    cairo_save(cr);
    // From here the origin is the flame's foot at (24, 15), and nozzle and handle hang down the
    // turned y axis. The turn of -0.45 radians leans them to the right: the handle's end at (0,
    // 31) lands near (37.5, 42.9).
    cairo_translate(cr, 24, 15);
    cairo_rotate(cr, -0.45);
    cairo_rectangle(cr, -2.5, 0, 5, 9);
    cairo_set_source_rgb(cr, 0.78, 0.55, 0.25);
    cairo_fill(cr);
    Metal::roundedRect(cr, -4.5, 9, 9, 22, 3);
    cairo_pattern_t* g = cairo_pattern_create_linear(-4.5, 0, 4.5, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.25, 0.27, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0.4, 0.75, 0.78, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.22, 0.25);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, -4.5, 15, 9, 3);
    cairo_set_source_rgb(cr, 0.75, 0.15, 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Scenes::logo(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    // A gear with a bolt through it: the workshop's mark.
    c.blurred(14, [&](cairo_t* l) { Icons::draw(l, "gear", w / 2, h * 0.42, 240, Palette::weld.withAlpha(0.6)); });
    Icons::draw(cr, "gear", w / 2, h * 0.42, 240, Color::rgb(0x8c969e));
    // The near-black disc of radius 58 blanks the middle of the gear so that the bolt stands out.
    // It has to come after the gear and before the bolt.
    cairo_arc(cr, w / 2, h * 0.42, 58, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.06);
    cairo_fill(cr);
    c.blurred(6, [&](cairo_t* l) { Icons::draw(l, "bolt", w / 2, h * 0.42, 100, Palette::weld); });
    Icons::draw(cr, "bolt", w / 2, h * 0.42, 100, Palette::weldHot);
    titleText(c, "VORLIX WORKS", 40, h * 0.74, w - 80, 44, Palette::steelLight, false);
}

// Builds a riveted steel frame round a light face. The face is inset 22 points at the top and
// sides but 28 at the bottom, because the plate itself ends 6 points above the picture's foot to
// leave room for its shadow.
void Scenes::panel(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::plate(c, 4, 4, w - 8, h - 10, 22, Color::rgb(0x5a636b), 31, 5);
    const double in = 22;
    cairo_new_path(cr);
    // The face is light brushed aluminium: the panels print their texts on it in black, dark red
    // and blue. A veil that grows toward the bottom keeps the lower rows as light as the upper.
    Metal::roundedRect(cr, in, in, w - 2 * in, h - 2 * in - 6, 12);
    Metal::brushedFill(c, Color::rgb(0xd0d5d9), 0.16, 32);
    cairo_pattern_t* veil = cairo_pattern_create_linear(0, in, 0, h - in - 6);
    cairo_pattern_add_color_stop_rgba(veil, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(veil, 0.45, 1, 1, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(veil, 1, 1, 1, 1, 0.5);
    cairo_set_source(cr, veil);
    // The veil sets no path of its own: it fills the rounded rectangle still current from the
    // brushing. A cairo_new_path between the two fills would leave the veil with nothing to paint.
    cairo_fill(cr);
    cairo_pattern_destroy(veil);
    Metal::bevelStroke(c, in, in, w - 2 * in, h - 2 * in - 6, 12, 3, false);
    for (double x = 40; x < w - 20; x += 64) {
        Metal::rivet(c, x, 13, 3.5);
        Metal::rivet(c, x, h - 19, 3.5);
    }
    // The side rivets start at 60 and stop before h - 40, which keeps them clear of the top row at
    // 13 and the bottom row at h - 19.
    for (double y = 60; y < h - 40; y += 64) {
        Metal::rivet(c, 13, y, 3.5);
        Metal::rivet(c, w - 13, y, 3.5);
    }
}

// Draws the tab column with its four sockets and lights the one numbered by `active`, which is 1
// when absent. A number outside 1 to 4 lights none.
void Scenes::tabs(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const int active = static_cast<int>(s.number("active", 1));
    const double cx = 40 + 34;
    Metal::plate(c, 3, 3, w - 6, h - 8, 14, Color::rgb(0x3b4248), 19, 3);
    // One socket behind each tab button of the store and the power plant: 68 by 68 at x 40,
    // y 40 + 145 k, so the captions 5 points below the buttons stay clear of the sockets.
    constexpr double firstCentre = 40 + 34, spacing = 145;
    for (int i = 1; i <= 4; ++i) {
        // The centres fall at y 74, 219, 364 and 509.
        const double cy = firstCentre + spacing * (i - 1);
        const double r = 44;
        if (i == active) {
            // The ring is 6 wide on a radius of 40, so it reaches 43 and fits the box of
            // half-width 44. The dark disc of radius 38 is painted afterwards and covers light
            // that spills inward.
            c.blurredIn(cx - r, cy - r, 2 * r, 2 * r, 8, [&](cairo_t* l) {
                cairo_arc(l, cx, cy, r - 4, 0, 2 * M_PI);
                cairo_set_source_rgba(l, Palette::electric.r, Palette::electric.g, Palette::electric.b, 1);
                cairo_set_line_width(l, 6);
                cairo_stroke(l);
            });
            Metal::roundedRect(cr, w - 14, cy - r, 8, 2 * r, 4);
            cairo_set_source_rgba(cr, Palette::electric.r, Palette::electric.g, Palette::electric.b, 1);
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, cy, r - 6, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.03, 0.04, 0.05, 0.9);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, r - 6, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, i == active ? 0.6 : 0.15);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The tab's black caption (20 high, 5 under its 68-point button) stands on a light
        // enamel name plate.
        const double plateY = cy + 34 + 5 - 1, plateW = 92;
        // For the first tab the plate covers y 112 to 134 and the caption y 113 to 133, which
        // leaves one point above and below the text.
        Metal::plate(c, cx - plateW / 2, plateY, plateW, 22, 5, Color::rgb(0xd9dde0), 40 + i, 1);
    }
}

// `fraction` is the filled share of the bar, from 0 to 1. At 0 the bar is skipped and the empty
// trough with its marks remains.
void Scenes::dial(Canvas& c, double fraction, bool special)
{
    // The swap dials are wide windows (about 119 by 37): a bar gauge with tick marks that
    // fills from left to right; the special dial glows blue, the basic one amber.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::roundedRect(cr, 0, 0, w, h, h * 0.3);
    cairo_set_source_rgb(cr, 0.03, 0.04, 0.05);
    cairo_fill(cr);
    const Color tone = special ? Palette::electric : Palette::weld;
    // A dial of 119 by 38 has a margin of 6.84 and a trough 105.32 wide, so a fraction of 0.5
    // gives a bar 52.66 wide.
    const double in = h * 0.18, bw = (w - 2 * in) * fraction;
    if (fraction > 0) {
        c.blurred(h * 0.1, [&](cairo_t* l) {
            Metal::roundedRect(l, in, in, bw, h - 2 * in, h * 0.15);
            cairo_set_source_rgba(l, tone.r, tone.g, tone.b, 1);
            cairo_fill(l);
        });
        Metal::roundedRect(cr, in, in, bw, h - 2 * in, h * 0.15);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, in, 0, h - in);
        const Color hi = tone.lighter(0.6), lo = tone.darker(0.35);
        cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, tone.r, tone.g, tone.b);
        cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    for (int i = 1; i < 20; ++i) {
        // The marks stand at twentieths of the trough, so a bar set in steps of 1/20, as Families
        // does, ends on a mark; multiples of five are longer. They gather in one path that is
        // filled after the loop, over the bar.
        const double x = in + (w - 2 * in) * i / 20.0;
        cairo_rectangle(cr, x - 0.4, in, 0.8, (i % 5 == 0 ? 0.45 : 0.25) * (h - 2 * in));
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_fill(cr);
    Metal::roundedRect(cr, 0.5, 0.5, w - 1, h - 1, h * 0.3);
    cairo_set_source_rgba(cr, 0.7, 0.75, 0.8, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Scenes::gauge(Canvas& c, const ImageSpec& s)
{
    const std::string kind = s.arg("kind");
    // BoardGauges is asked first and returns true once it has drawn one of its own kinds. What is
    // left gets a plain riveted plate, to which "intro" adds digit windows and a caption; an
    // unknown kind therefore ends as a bare plate.
    if (BoardGauges::draw(c, kind))
        return;
    const double w = c.width();
    auto captionAt = [&](const char* t, double x, double y, double cw, double ch) {
        Widgets::caption(c, t, x, y, cw, ch, ch * 0.85, Color::rgb(0xd8dde1));
    };
    Metal::plate(c, 3, 3, w - 6, c.height() - 8, 12, Color::rgb(0x687179), 13, 3);
    Metal::cornerRivets(c, 3, 3, w - 6, c.height() - 8, 9, 2.6);
    if (kind == "intro") {
        // The intro's counter: five digit windows where the intro lays its digits (38 by 60).
        const double xs[5] = {71, 125, 178, 228, 280};
        // The windows are the digit size plus 3 points on each side: the first spans x 68 to 112
        // and y 27 to 93.
        for (double x : xs)
            Metal::well(c, x - 3, 27, 44, 66, 5);
        captionAt("WORDS WELDED", w * 0.25, 112, w * 0.5, 20);
    }
}

// `lit` changes the glow and the colours of face, icon and caption but none of the geometry, so
// the lit and unlit pictures line up when one replaces the other.
void Scenes::bigswitch(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool lit = s.flag("lit");
    Metal::plate(c, 3, 3, w - 6, h - 8, 12, Color::rgb(0x4a5258), 7, 3);
    Metal::cornerRivets(c, 3, 3, w - 6, h - 8, 8, 2.5);
    const double cx = w / 2, cy = h * 0.42, r = w * 0.34;
    cairo_new_path(cr);
    // The striped disc is 5 points larger in radius than the button laid over it, so a ring of
    // stripes is what remains visible.
    cairo_arc(cr, cx, cy, r + 5, 0, 2 * M_PI);
    Metal::hazardStripes(c, 5, 1);
    cairo_new_path(cr);
    // The glow belongs between stripes and button: it spills over the striped ring while the
    // button's face stays unblurred on top.
    if (lit)
        c.blurred(8, [&](cairo_t* l) {
            cairo_arc(l, cx, cy, r, 0, 2 * M_PI);
            cairo_set_source_rgba(l, 1, 0.2, 0.1, 1);
            cairo_fill(l);
        });
    const Color face = lit ? Color::rgb(0xe0301f) : Color::rgb(0x4a1310);
    Metal::rivet(c, cx, cy, r, face);
    Icons::draw(cr, "apocalypse", cx, cy, r * 1.1, lit ? Color::rgb(0xffe0b0) : Color::rgb(0x2a0a08));
    Widgets::caption(c, "APOCALYPSE", 8, h * 0.78, w - 16, h * 0.12, h * 0.1, lit ? Palette::weldHot : Color::rgb(0x8a9096));
}

// Draws a glowing bonus text, with a bolt in front of it when `icon` is "bolt".
void Scenes::bonus(Canvas& c, const ImageSpec& s)
{
    const std::string colour = s.arg("color", "orange");
    // "orange", which is also the default, is turned into Palette::weld here without asking
    // Tone::named.
    const Color tone = colour == "orange" ? Palette::weld : Tone::named(colour, Palette::weld);
    const double w = c.width(), h = c.height();
    double x = 6, tw = w - 12;
    if (s.arg("icon") == "bolt") {
        // In a 240 by 100 picture the bolt is 70 in size and centred at x 37.5. The text box then
        // moves from x 6 to 69 and narrows from 228 to 165, so its right edge stays at 234.
        const double is = h * 0.7;
        c.blurred(is * 0.1, [&](cairo_t* l) { Icons::draw(l, "bolt", x + is * 0.45, h / 2, is, Palette::weld); });
        Icons::draw(c.cr(), "bolt", x + is * 0.45, h / 2, is, Palette::weldHot);
        x += is * 0.9;
        tw -= is * 0.9;
    }
    TextStyle t;
    t.family = "Roboto";
    t.weight = 900;
    t.size = h * 0.8;
    t.fill = tone.lighter(0.45);
    t.gradient = true;
    t.outline = tone.darker(0.7);
    t.outlineWidth = h * 0.035;
    t.glow = h * 0.08;
    t.glowColor = tone.withAlpha(0.85);
    t.shadow = h * 0.04;
    Text::draw(c, s.arg("text"), x, h * 0.1, tw, h * 0.8, t);
}

void Scenes::flourish(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.blurred(10, [&](cairo_t* l) {
        cairo_arc(l, w / 2, h / 2, w * 0.22, 0, 2 * M_PI);
        cairo_set_source_rgba(l, 1, 0.8, 0.4, 0.8);
        cairo_fill(l);
    });
    // A row holds x and y as fractions of the picture and the size as a fraction of its width. The
    // order matters: the large star in the centre comes first, and the four small ones are painted
    // over its rays.
    const double sparkles[][3] = {{0.5, 0.5, 0.75}, {0.2, 0.25, 0.25}, {0.8, 0.3, 0.3}, {0.25, 0.78, 0.2}, {0.78, 0.75, 0.22}};
    for (auto& sp : sparkles) {
        c.blurred(3, [&](cairo_t* l) { Icons::draw(l, "sparkle", w * sp[0], h * sp[1], w * sp[2], Palette::weld); });
        Icons::draw(cr, "sparkle", w * sp[0], h * sp[1], w * sp[2], Palette::weldHot);
    }
}

// Draws a coloured face in a steel rim with the text across the middle. `shape` "burst" gives a
// star; any other value gives a circle.
void Scenes::badge(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Color tone = Tone::named(s.arg("color"), Palette::gold);
    const std::string shape = s.arg("shape", "round");
    const double cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 3;
    // One contour serves the shadow, the rim and, at scale 0.84, the face, so the three keep the
    // same shape. For 138 by 137, R is 65.5 and the rim left showing is about 10.5 wide.
    auto outline = [&](cairo_t* l, double scale) {
        if (shape == "burst") {
            const int n = 20;
            for (int i = 0; i < n * 2; ++i) {
                // Odd points drop to 0.86 of the radius, so 40 points set 9 degrees apart make 20
                // spikes. The factor on x widens the star to suit a wide picture: it is 2 for 200
                // by 100.
                const double r = (i % 2 ? 0.86 : 1.0) * R * scale;
                const double a = i * M_PI / n;
                cairo_line_to(l, cx + std::cos(a) * r * (w / std::min(w, h)), cy + std::sin(a) * r);
            }
            cairo_close_path(l);
        } else {
            cairo_arc(l, cx, cy, R * scale, 0, 2 * M_PI);
        }
    };
    c.blurred(R * 0.06, [&](cairo_t* l) {
        cairo_translate(l, 0, R * 0.05);
        outline(l, 1);
        cairo_set_source_rgba(l, 0, 0, 0, 0.8);
        cairo_fill(l);
    });
    outline(cr, 1);
    Metal::brushedFill(c, Color::rgb(0x8c959d), 0.2, 3);
    // The path must be empty here. The star begins with cairo_line_to, which starts a new figure
    // when there is no current point but would otherwise draw a line on from the rim's outline.
    cairo_new_path(cr);
    outline(cr, 0.84);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - R * 0.3, cy - R * 0.4, R * 0.05, cx, cy, R);
    const Color hi = tone.lighter(0.35), lo = tone.darker(0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, tone.r, tone.g, tone.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, std::max(0.8, R * 0.025));
    cairo_stroke(cr);
    const double tw = R * 1.25 * (w / std::min(w, h)), th = R * 0.95;
    TextStyle t;
    t.family = "Roboto Condensed";
    t.weight = 700;
    t.size = th * 0.5;
    t.fill = Palette::white;
    t.outline = tone.darker(0.7);
    t.outlineWidth = th * 0.02;
    t.shadow = th * 0.03;
    Text::draw(c, s.arg("text"), cx - tw / 2, cy - th / 2, tw, th, t);
}

// Draws a tilted rubber-stamp mark: a double frame with text inside, worn by small holes.
void Scenes::stamp(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Color tone = Tone::named(s.arg("color"), Palette::red).lighter(0.1);
    // The stamp is drawn into a group, a transparent layer of its own. The specks erased later
    // then cut into the ink alone and not into what the canvas already holds.
    cairo_push_group(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.14);
    const double bw = w * 0.84, bh = h * 0.62;
    cairo_set_source_rgba(cr, tone.r, tone.g, tone.b, 1);
    Metal::roundedRect(cr, -bw / 2, -bh / 2, bw, bh, bh * 0.15);
    cairo_set_line_width(cr, bh * 0.07);
    cairo_stroke(cr);
    Metal::roundedRect(cr, -bw / 2 + bh * 0.1, -bh / 2 + bh * 0.1, bw - bh * 0.2, bh * 0.8, bh * 0.1);
    cairo_set_line_width(cr, bh * 0.025);
    cairo_stroke(cr);
    // The matrix is rebuilt to the same centre and tilt, about 8 degrees, so the lettering lines
    // up with the frame. This takes the canvas's base transform to be nothing but its scale.
    cairo_identity_matrix(cr);
    cairo_scale(cr, c.scale(), c.scale());
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.14);
    TextStyle t;
    t.family = "Roboto Condensed";
    t.weight = 700;
    t.size = bh * 0.4;
    t.fill = tone;
    Text::path(cr, s.arg("text"), -bw / 2 + bh * 0.16, -bh / 2 + bh * 0.14, bw - bh * 0.32, bh * 0.72, t);
    cairo_set_source_rgba(cr, tone.r, tone.g, tone.b, 1);
    cairo_fill(cr);
    // The tilt is dropped again so that the specks are placed over the whole picture in plain
    // points.
    cairo_identity_matrix(cr);
    cairo_scale(cr, c.scale(), c.scale());
    // Worn ink: seeded specks knocked out of the stamp.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // DEST_OUT looks at the source's alpha and not its colour, so the opaque tone left over from
    // the lettering erases completely.
    for (int i = 0; i < 120; ++i) {
        cairo_arc(cr, Noise::hash(i, 0, 5) * w, Noise::hash(i, 1, 5) * h, 0.3 + Noise::hash(i, 2, 5) * 1.1, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Popping the group also restores the state that cairo_push_group saved. The erasing operator
    // and the matrix changes are gone by the time the finished stamp is painted onto the canvas.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.92);
}

// `lamps` decides the layout. Without lamps the sign is a plain glass window with an optional
// `text`; with lamps `text` is not read, and the letters and their places come from the lamps.
void Scenes::sign(Canvas& c, const ImageSpec& s)
{
    const double w = c.width(), h = c.height();
    const std::vector<Widgets::Lamp> lamps = Widgets::lamps(s.arg("lamps"));
    if (lamps.empty()) {
        Metal::plate(c, 2, 2, w - 4, h - 5, h * 0.25, Color::rgb(0x2f353b), 3, 2);
        Metal::well(c, h * 0.3, h * 0.16, w - h * 0.6, h * 0.62, h * 0.14, Color::rgb(0x120e0b));
        Metal::rivet(c, h * 0.17, h / 2 - 1, h * 0.07);
        Metal::rivet(c, w - h * 0.17, h / 2 - 1, h * 0.07);
        const std::string text = s.arg("text");
        if (!text.empty()) {
            // Unlit glass letters: the sign's lamps light them from above.
            TextStyle t;
            t.family = "Routed Gothic Wide";
            t.weight = 400;
            t.size = h * 0.5;
            t.emboldenStroke = h * 0.05;
            t.fill = Color::rgb(0x6a5238);
            t.outline = Color::rgb(0x1c140c);
            t.outlineWidth = h * 0.015;
            Text::draw(c, text, h * 0.4, h * 0.22, w - h * 0.8, h * 0.5, t);
        }
        return;
    }
    // A sign whose lamps the screen lays over it: the glass window runs under the row of lamps and
    // each dark letter stands exactly where its lamp's lit letter will be drawn.
    double x0 = w, y0 = h, x1 = 0, y1 = 0;
    // The bounds start inverted, left at w and right at 0, so that lamps lying inside the picture
    // pull them in to the smallest box round the whole row.
    for (const Widgets::Lamp& l : lamps) {
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x + l.w);
        y1 = std::max(y1, l.y + l.h);
    }
    Metal::plate(c, 1, 0.5, w - 2, h - 4, 8, Color::rgb(0x2f353b), 3, 2);
    // Lamps spanning x 20 to 200 and y 6 to 40 get a window 188 by 29 at (16, 8.5): 4 points wider
    // than the row at each end, and 2.5 points shorter at top and bottom.
    const double wy = y0 + 2.5, wh = y1 - y0 - 5;
    Metal::well(c, x0 - 4, wy, x1 - x0 + 8, wh, 5, Color::rgb(0x120e0b));
    // The rivets stand midway between the sign's edge and the window's edge, shifted half a point
    // toward the window.
    for (double rx : {(x0 - 4) / 2 + 0.5, (w + x1 + 4) / 2 - 0.5})
        Metal::rivet(c, rx, wy + wh / 2, 2.4);
    // A seam along the foot of the sign, below the window.
    const double seamY = (wy + wh + h - 4) / 2 + 0.5;
    cairo_t* cr = c.cr();
    // A dark line with a faint light one directly beneath it reads as a groove in the steel.
    cairo_rectangle(cr, x0 - 4, seamY, x1 - x0 + 8, 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_fill(cr);
    cairo_rectangle(cr, x0 - 4, seamY + 0.8, x1 - x0 + 8, 0.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    for (const Widgets::Lamp& l : lamps)
        Widgets::lampLetter(c, l.text, l.x, l.y, l.w, l.h, false);
}

// Draws a hanging sign with a title and an optional second line, `sub`; an empty `sub` leaves the
// title more height.
void Scenes::placard(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Two chains hold the sign.
    for (double x : {w * 0.2, w * 0.8}) {
        for (double y = 0; y < h * 0.18; y += 7) {
            cairo_save(cr);
            cairo_translate(cr, x, y + 3.5);
            // Alternate links are squeezed to 0.45 of their width, as if seen edge on. The matrix
            // is restored before the stroke, so the path keeps the squeeze while the pen stays an
            // even 1.6 points thick.
            cairo_scale(cr, (static_cast<int>(y / 7) % 2) ? 0.45 : 1.0, 1.0);
            cairo_arc(cr, 0, 0, 3.5, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_set_source_rgb(cr, 0.55, 0.58, 0.6);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
    // The plate starts at 0.16 h and is painted after the chains, which run to about 0.18 h, so it
    // covers their lower ends. At h 250 it spans y 40 to 244.
    const double y0 = h * 0.16, ph = h - y0 - 6;
    Metal::plate(c, 6, y0, w - 12, ph, 14, Color::rgb(0x7d868e), 37, 4);
    const double in = 12;
    Metal::well(c, 6 + in, y0 + in, w - 12 - 2 * in, ph - 2 * in, 8, Color::rgb(0x161a1e));
    Metal::cornerRivets(c, 6, y0, w - 12, ph, 6.5, 3);
    const std::string text = s.arg("text"), sub = s.arg("sub");
    // This is the area for the texts, 10 points inside the window at the sides and 6 at top and
    // bottom. For 600 by 250 it starts at (28, 58) and measures 544 by 168.
    const double ix = 6 + in + 10, iw = w - 12 - 2 * in - 20;
    const double iy = y0 + in + 6, ih = ph - 2 * in - 12;
    // Neon tube along the top edge of the window.
    c.blurredIn(ix, iy, iw, 6, 4, [&](cairo_t* l) {
        cairo_rectangle(l, ix, iy, iw, 2.5);
        cairo_set_source_rgba(l, Palette::electric.r, Palette::electric.g, Palette::electric.b, 1);
        cairo_fill(l);
    });
    if (sub.empty()) {
        titleText(c, text, ix, iy + ih * 0.15, iw, ih * 0.7, Color::rgb(0xffd9a0), true);
    } else {
        // With the 168-point area above, the title takes y 66.4 to about 170.6 and the second line
        // about 179 to 215.9, so the two don't meet.
        titleText(c, text, ix, iy + ih * 0.05, iw, ih * 0.62, Color::rgb(0xffd9a0), true);
        Widgets::caption(c, sub, ix, iy + ih * 0.72, iw, ih * 0.22, ih * 0.2, Palette::electric.lighter(0.3));
    }
}

// Draws a heading plate. The title starts at x 34 and ends 34 short of the right side, clear of
// the rivets centred 18 points from each edge.
void Scenes::subhead(Canvas& c, const ImageSpec& s)
{
    const double w = c.width(), h = c.height();
    Metal::plate(c, 4, 6, w - 8, h - 14, h * 0.2, Color::rgb(0x3c434a), 9, 3);
    Metal::rivet(c, 18, h / 2 - 1, 3);
    Metal::rivet(c, w - 18, h / 2 - 1, 3);
    titleText(c, s.arg("text"), 34, h * 0.27, w - 68, h * 0.4, Color::rgb(0xf2e2c4), false);
}

void Scenes::tilekey(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::plate(c, 3, 3, w - 6, h - 8, 14, Color::rgb(0x3b4248), 11, 3);
    Metal::cornerRivets(c, 3, 3, w - 6, h - 8, 9, 2.8);
    struct Entry {
        TileKind kind;
        char letter;
        bool gigawatt;
        const char* caption;
    };
    // The entries are in reading order, four to a row. Letter 0 asks for a tile without a letter,
    // and `gigawatt` adds the bolt overlay. The loop below counts to 8, so its bound has to follow
    // a change in the number of entries.
    const Entry entries[] = {
        {TileKind::Double, 'D', false, "2X WORD"}, {TileKind::Triple, 'T', false, "3X WORD"},
        {TileKind::Quad, 'Q', false, "4X WORD"},   {TileKind::Plain, 'G', true, "GIGAWATTS"},
        {TileKind::Hot, 'H', false, "HOT TILE"},   {TileKind::Broken, 'B', false, "BROKEN TILE"},
        {TileKind::Toxic, 'X', false, "TOXIC TILE"}, {TileKind::Wood, 0, false, "BLANK TILE"},
    };
    const double cellW = (w - 30) / 4, tile = 78;
    for (int i = 0; i < 8; ++i) {
        // With w 430 the cells are 100 wide, and entry 5 goes to the second column of the second
        // row, at x 126 and y 164.
        const double x = 15 + (i % 4) * cellW + (cellW - tile) / 2;
        const double y = 18 + (i / 4) * 146;
        Canvas t(86, 86, c.scale());
        TilePainter::paint(t, entries[i].kind, entries[i].letter);
        if (entries[i].gigawatt)
            TilePainter::gigawattOverlay(t);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The tile is rendered at 86 points and shown at 78. Dividing by scale() turns its surface
        // pixels into points: at scale 2 the factor is about 0.4535, and 172 pixels cover 78
        // points.
        cairo_scale(cr, tile / 86.0 / c.scale(), tile / 86.0 / c.scale());
        cairo_set_source_surface(cr, t.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        Widgets::caption(c, entries[i].caption, 15 + (i % 4) * cellW + 4, y + tile + 8, cellW - 8, 22, 17,
                         Color::rgb(0xe6eaed));
    }
}

// "toxic" and "wrench" have shapes of their own and return early. The rest share a round
// steel-rimmed button, red for "mine" and blue otherwise; a kind that is neither "mine" nor
// "swaps" ends with the sparkle.
void Scenes::powerup(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const std::string kind = s.arg("kind");
    const double w = c.width(), h = c.height();
    if (kind == "toxic") {
        Canvas t(86, 86, c.scale());
        TilePainter::paint(t, TileKind::Toxic, 0);
        cairo_save(cr);
        // The tile is fitted to the shorter side and centred. In a 100 by 60 picture sc is about
        // 0.698, and the 60-point tile has 20 points free at its left and right.
        const double sc = std::min(w, h) / 86.0;
        cairo_translate(cr, (w - 86 * sc) / 2, (h - 86 * sc) / 2);
        cairo_scale(cr, sc / c.scale(), sc / c.scale());
        cairo_set_source_surface(cr, t.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        return;
    }
    if (kind == "wrench") {
        // The spanner lies along the wide plate, head to the right, so its open jaw reads.
        Metal::plate(c, 3, 3, w - 6, h - 8, h * 0.25, Color::rgb(0x4a5258), 4, 2);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2 - 2);
        cairo_rotate(cr, kSpannerAlongX);
        Icons::draw(cr, "wrench", 0, 0, h * 1.45, Color::rgb(0xd8dee2));
        cairo_restore(cr);
        return;
    }
    const double cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 3;
    const Color tone = kind == "mine" ? Color::rgb(0x9e1d15) : Color::rgb(0x1f5fa8);
    Metal::rivet(c, cx, cy, R, Color::rgb(0x8a939b));
    Metal::rivet(c, cx, cy, R * 0.82, tone);
    if (kind == "mine") {
        c.blurred(R * 0.08, [&](cairo_t* l) { Icons::draw(l, "mine", cx, cy, R * 1.2, Color::rgb(0xff5040)); });
        Icons::draw(cr, "mine", cx, cy, R * 1.2, Color::rgb(0x1a0a08));
    } else if (kind == "swaps") {
        // The icon moves up by 0.2 R to make room for the "+2", which takes the band from 0.2 R to
        // 0.65 R below the centre.
        Icons::draw(cr, "swap", cx, cy - R * 0.2, R * 0.9, Palette::white);
        Widgets::caption(c, "+2", cx - R * 0.5, cy + R * 0.2, R, R * 0.45, R * 0.45, Palette::weldHot);
    } else {
        c.blurred(R * 0.08, [&](cairo_t* l) { Icons::draw(l, "sparkle", cx, cy, R * 1.3, Palette::electric); });
        Icons::draw(cr, "sparkle", cx, cy, R * 1.3, Palette::white);
    }
}

// `kind` picks one composed picture, built largely from the other painters; an unknown kind leaves
// the canvas as it was.
void Scenes::picture(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const std::string kind = s.arg("kind");
    const double w = c.width(), h = c.height();
    if (kind == "wrench") {
        // A spanner lying across the picture; sized so the round head fits the height.
        const double size = h * 2.4;
        c.blurred(2, [&](cairo_t* l) {
            // The offset of (2, 3) turns this dark, blurred copy into a shadow to the lower right
            // of the spanner painted next.
            cairo_translate(l, w / 2 + 2, h / 2 + 3);
            cairo_rotate(l, kSpannerAlongX);
            Icons::draw(l, "wrench", 0, 0, size, Color::rgb(0, 0.8));
        });
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, kSpannerAlongX);
        Icons::draw(cr, "wrench", 0, 0, size, Color::rgb(0xc9d0d6));
        cairo_restore(cr);
    } else if (kind == "refill" || kind == "lowswaps") {
        ImageSpec b;
        b.args = {{"icon", "plus"}, {"color", "green"}};
        // The button is a square of 0.8 h, which leaves 0.1 h above and below it.
        const double bs = h * 0.8;
        Canvas btn(bs, bs, c.scale());
        Widgets::roundButton(btn, b);
        const double bx = kind == "refill" ? w * 0.62 : w * 0.6;
        if (kind == "lowswaps") {
            ImageSpec l;
            l.args = {{"text", "LOW SWAPS"}};
            // The lamp ends at x 4 + 0.5 w, short of the button at 0.6 w once w is over 40. Its
            // height of 0.3 h placed at 0.35 h centres it.
            Canvas lamp(w * 0.5, h * 0.3, c.scale());
            Widgets::lamp(lamp, l);
            cairo_save(cr);
            cairo_translate(cr, 4, h * 0.35);
            cairo_scale(cr, 1 / c.scale(), 1 / c.scale());
            cairo_set_source_surface(cr, lamp.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            Icons::draw(cr, "swap", w * 0.26, h / 2, h * 0.6, Palette::weldHot);
        }
        cairo_save(cr);
        cairo_translate(cr, bx, (h - bs) / 2);
        cairo_scale(cr, 1 / c.scale(), 1 / c.scale());
        cairo_set_source_surface(cr, btn.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    } else if (kind == "specialdial") {
        const double cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 3;
        BoardGauges::dialDisc(c, cx, cy, R);
        // The bar gauge is rendered on its own small canvas because `dial` fills whatever canvas
        // it gets. Centred, its top is 0.25 R above the middle, while the caption ends 0.45 R
        // above it.
        Canvas d(R * 1.5, R * 0.5, c.scale());
        dial(d, 0.65, true);
        cairo_save(cr);
        cairo_translate(cr, cx - R * 0.75, cy - R * 0.25);
        cairo_scale(cr, 1 / c.scale(), 1 / c.scale());
        cairo_set_source_surface(cr, d.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        Widgets::caption(c, "SPECIAL SWAPS", cx - R * 0.7, cy - R * 0.7, R * 1.4, R * 0.25, R * 0.2, Palette::white);
    } else if (kind == "undo") {
        ImageSpec b;
        b.args = {{"icon", "undo"}, {"color", "steel"}};
        Widgets::roundButton(c, b);
    } else if (kind == "apocalypse") {
        // The board under a falling cover plate, sparks flying from its edge.
        const double cell = std::min(w, h) / 9;
        // The extra 0.3 cell lowers the board to make room for the cover, which rises 0.6 cell
        // above it. In a 360 by 360 picture the cell is 40 and the board starts at (20, 32).
        const double ox = (w - cell * 8) / 2, oy = (h - cell * 8) / 2 + cell * 0.3;
        // The density is chosen so that the 86-point tile comes out cell * scale() pixels wide: 80
        // pixels for a cell of 40 at scale 2. The tile is painted once, and the loop copies it 64
        // times without resizing.
        Canvas t(86, 86, c.scale() * cell / 86);
        TilePainter::paint(t, TileKind::Plain, 0);
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 8; ++col) {
                cairo_save(cr);
                cairo_translate(cr, ox + col * cell, oy + r * cell);
                cairo_scale(cr, 1 / c.scale(), 1 / c.scale());
                cairo_set_source_surface(cr, t.surface(), 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        // In the 360-point example the cover spans y 8 to 192 and its stripes y 164 to 184. The
        // sparks below start at y 192, on the cover's lower edge.
        const double coverH = cell * 4.6;
        Metal::plate(c, ox - cell * 0.3, oy - cell * 0.6, cell * 8.6, coverH, cell * 0.3, Color::rgb(0x8a2a1f), 9, cell * 0.2);
        cairo_new_path(cr);
        Metal::roundedRect(cr, ox - cell * 0.1, oy + coverH - cell * 1.3, cell * 8.2, cell * 0.5, 4);
        Metal::hazardStripes(c, cell * 0.3, 1);
        cairo_new_path(cr);
        Icons::draw(cr, "apocalypse", w / 2, oy + coverH * 0.3, cell * 2.2, Color::rgb(0xffd0a0));
        for (int i = 0; i < 40; ++i) {
            const double x = ox + Noise::hash(i, 0, 3) * cell * 8, y = oy + coverH - cell * 0.6;
            // With hash values from 0 to 1 the angle runs from 18 to 162 degrees. The sine is
            // positive there and y grows downward, so the sparks fly down, away from the cover.
            const double a = M_PI * (0.1 + Noise::hash(i, 1, 3) * 0.8), l = cell * (0.3 + Noise::hash(i, 2, 3) * 0.8);
            glowLine(c, x, y, x + std::cos(a) * l, y + std::sin(a) * l, cell * 0.03, Palette::weld);
        }
    }
}

// Draws the header bar of the dictionary page with its title and three buttons. The x positions
// are fixed and the last button ends at 756, so the picture has to be at least that wide to show
// it whole.
void Scenes::lookupheader(Canvas& c, const ImageSpec&)
{
    const double w = c.width(), h = c.height();
    Metal::plate(c, 0, 0, w, h - 4, 6, Color::rgb(0x3b4248), 3, 3);
    titleText(c, "ONLINE DICTIONARY", 18, h * 0.3, 380, h * 0.36, Color::rgb(0xf0e0c0), false);
    ImageSpec b;
    b.args = {{"icon", "facebook"}, {"color", "blue"}};
    // Copies a finished part onto the header at (x, y) in points. The scaling undoes the part's
    // pixel density, which is why the parts are created with c.scale().
    auto place = [&](Canvas& part, double x, double y) {
        cairo_save(c.cr());
        cairo_translate(c.cr(), x, y);
        cairo_scale(c.cr(), 1 / c.scale(), 1 / c.scale());
        cairo_set_source_surface(c.cr(), part.surface(), 0, 0);
        cairo_paint(c.cr());
        cairo_restore(c.cr());
    };
    Canvas fb(38, 38, c.scale());
    Widgets::roundButton(fb, b);
    // The buttons are centred on the plate, which is h - 4 high, and not on the picture: (h - 4 -
    // 38) / 2 is (h - 42) / 2, and the 50-point button below likewise gets (h - 54) / 2.
    place(fb, 530, (h - 42) / 2);
    b.args = {{"icon", "bird"}, {"color", "blue"}};
    Canvas tw(38, 38, c.scale());
    Widgets::roundButton(tw, b);
    place(tw, 575, (h - 42) / 2);
    // Assigning args replaces the whole map, so the icon of the previous button does not carry
    // over to this one.
    b.args = {{"text", "CLOSE"}, {"color", "red"}};
    Canvas close(129, 50, c.scale());
    Widgets::button(close, b);
    place(close, 627, (h - 54) / 2);
}

void Scenes::introWord(Canvas& c, const ImageSpec& s)
{
    // A word of the name's phrase, wide lettering filling its box from the left edge, so the
    // intro's big initial lands on the word's own first letter.
    TextStyle t;
    t.family = "Routed Gothic Wide";
    t.weight = 400;
    // The sizes follow the picture's height: at 50 the letters are 45, the emboldening stroke 2
    // and the outline 1.5. The shadow stays at 2 points whatever the height.
    t.size = c.height() * 0.9;
    t.stretchX = 1.6;
    t.emboldenStroke = c.height() * 0.04;
    t.fill = Color::rgb(0xc9d1d8);
    t.gradient = true;
    t.outline = Color::rgb(0x101418);
    t.outlineWidth = c.height() * 0.03;
    t.shadow = 2;
    // The box leaves 2 points free at the left, top and right and 4 at the bottom, so the outline
    // and shadow have some room inside the picture.
    Text::draw(c, s.arg("text"), 2, 2, c.width() - 4, c.height() - 6, t);
}

/*
 * Paints the board tiles and the marks laid over them, in a square of 86 units. TilePainter::paint
 * puts down the drop shadow, then the material of the chosen kind, its rim and marks, and the
 * letter near the end so that it stays readable. The overlay methods add marks without a body, so
 * they belong on top of a painted tile, while weldEdge draws a separate strip for one frame of a
 * weld. Helpers share the canvas's cairo context and build on its current path, so each step
 * relies on the one before to leave that path, the clip and the operator in order. Variation comes
 * from seeded noise, which lets the same arguments give the same picture.
 */
#include "TilePainter.h"
#include "Icons.h"
#include "Metal.h"
#include "Noise.h"
#include "Palette.h"
#include "Text.h"
#include <cmath>
#include <string>

namespace {
// The body runs from 2.5 to 83.5, a side of 81. Letter box, badges, cracks and drips use literal
// positions that suit 86, so changing this value alone would pull the body away from its marks.
constexpr double kSize = 86;
constexpr double kBody = 2.5;             // margin round the tile body: the gap between tiles
constexpr double kSide = kSize - 2 * kBody;
constexpr double kRadius = 10;

// Only adds the outline; the caller fills, strokes or clips it. The corner radius shrinks by half
// the inset: an inset of 6 starts at 8.5 with a side of 69 and a radius of 7.
void bodyPath(cairo_t* cr, double inset = 0)
{
    Metal::roundedRect(cr, kBody + inset, kBody + inset, kSide - 2 * inset, kSide - 2 * inset, kRadius - inset * 0.5);
}

// Must come before the body, which hides most of it. Before blurring, its lower edge lies at 84.3,
// just past the body's 83.5, while its right edge at 83 stays behind the body, so the shadow shows
// mainly underneath.
void dropShadow(Canvas& c)
{
    c.blurred(1.6, [](cairo_t* l) {
        Metal::roundedRect(l, kBody + 0.5, kBody + 1.8, kSide - 1, kSide - 1, kRadius);
        cairo_set_source_rgba(l, 0, 0, 0, 0.7);
        cairo_fill(l);
    });
}

// The path is cleared first so that lines left by an earlier helper are not filled with metal, and
// again afterwards so that the next helper starts empty. A positive inset lays a smaller plate
// over an earlier fill and leaves that one showing as a border.
void fillBody(Canvas& c, Color base, unsigned seed, double inset = 0, double contrast = 0.22)
{
    cairo_new_path(c.cr());
    bodyPath(c.cr(), inset);
    Metal::brushedFill(c, base, contrast, seed);
    cairo_new_path(c.cr());
}

// A shallow chamfer round the face: the tile reads as a thick block, not a flat square.
void faceChamfer(Canvas& c, double inset, double alpha = 1.0)
{
    cairo_t* cr = c.cr();
    const double x = kBody + inset, w = kSide - 2 * inset;
    cairo_set_line_width(cr, 1.2);
    Metal::roundedRect(cr, x, x, w, w, 6);
    // The outer line goes from dark at the top left to light at the bottom right, and the inner
    // line, 1.2 further in, goes the other way. Side by side they read as a step; with both
    // running the same way the edge would look flat.
    cairo_pattern_t* g = cairo_pattern_create_linear(x, x, x + w, x + w);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.45 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0.05 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.55 * alpha);
    cairo_set_source(cr, g);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    Metal::roundedRect(cr, x + 1.2, x + 1.2, w - 2.4, w - 2.4, 5);
    g = cairo_pattern_create_linear(x, x, x + w, x + w);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.25 * alpha);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
}

// Follows the full-size fill, which reaches the same outline and would cover it.
void rim(Canvas& c)
{
    Metal::bevelStroke(c, kBody, kBody, kSide, kSide, kRadius, 2.2, true);
}

// A zero letter leaves the face blank. The box is centred at (43, 44), one unit below the tile's
// centre. Pango reads the single char as UTF-8, so it has to be an ASCII character.
void letterText(Canvas& c, char letter, TextStyle style)
{
    if (!letter)
        return;
    const std::string s(1, letter);
    Text::draw(c, s, 14, 16, 58, 56, style);
}

// The common starting style for tile letters. Kinds that glow or cast a shadow copy it, switch the
// engraving off and add their own effects. The size of 52 is an upper limit, since Text shrinks a
// wide letter to its box.
TextStyle engravedLetter(Color ink)
{
    TextStyle t;
    t.family = "Roboto";
    t.weight = 900;
    t.size = 52;
    t.fill = ink;
    t.engraved = true;
    return t;
}

// The multiplier badges share one place (top right) but each has its own outline.
void badgeText(Canvas& c, const char* text, double cx, double cy, double w, Color ink)
{
    // The box is 12 high and centred on the badge, and w limits the width, so a longer text gets
    // smaller instead of running over the badge's edge.
    TextStyle t;
    t.family = "Roboto Condensed";
    t.weight = 700;
    t.size = 11;
    t.fill = ink;
    t.shadow = 0.6;
    t.shadowColor = Color::rgb(0, 0.6);
    Text::draw(c, text, cx - w / 2, cy - 6, w, 12, t);
}

void roundBadge(Canvas& c, const char* text)
{
    const double cx = 70, cy = 16, r = 10.5;
    Metal::rivet(c, cx, cy, r, Palette::copper);
    cairo_t* cr = c.cr();
    // A darker disc of radius 8 inside the copper one gives the white text enough contrast.
    cairo_arc(cr, cx, cy, r - 2.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.35, 0.12, 0.04, 0.55);
    cairo_fill(cr);
    badgeText(c, text, cx, cy, 15, Palette::white);
}

void diamondBadge(Canvas& c, const char* text)
{
    // The corners reach x 56 to 82 and y 4 to 30, which keeps the badge within the body's edge at
    // 83.5.
    const double cx = 69, cy = 17, r = 13;
    cairo_t* cr = c.cr();
    auto diamond = [&](cairo_t* l, double rr) {
        cairo_move_to(l, cx, cy - rr);
        cairo_line_to(l, cx + rr, cy);
        cairo_line_to(l, cx, cy + rr);
        cairo_line_to(l, cx - rr, cy);
        cairo_close_path(l);
    };
    c.blurred(1.2, [&](cairo_t* l) {
        cairo_translate(l, 0.6, 1.2);
        diamond(l, r);
        cairo_set_source_rgba(l, 0, 0, 0, 0.8);
        cairo_fill(l);
    });
    diamond(cr, r);
    // The gradient crosses the diamond diagonally. The two middle stops are only 0.1 apart, so the
    // blue changes abruptly near the centre, like light breaking on a cut stone.
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.15, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.05, 0.35, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.8, 1.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0.02, 0.1, 0.2, 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Facets.
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    badgeText(c, text, cx, cy, 14, Palette::white);
}

void starBadge(Canvas& c, const char* text)
{
    const double cx = 69, cy = 17;
    cairo_t* cr = c.cr();
    auto starPath = [&](cairo_t* l, double ro, double ri) {
        // Sixteen corners, 22.5 degrees apart and alternating between the two radii, make eight
        // points. Starting at -90 degrees puts the first tip straight up: with a radius of 14 it
        // lies at (69, 3), and the tip on the right reaches 83, just inside the body.
        for (int i = 0; i < 16; ++i) {
            const double r = i % 2 ? ri : ro;
            const double a = -M_PI / 2 + i * M_PI / 8;
            if (i == 0)
                cairo_move_to(l, cx + r * std::cos(a), cy + r * std::sin(a));
            else
                cairo_line_to(l, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        cairo_close_path(l);
    };
    c.blurred(1.2, [&](cairo_t* l) {
        cairo_translate(l, 0.6, 1.2);
        starPath(l, 14, 10);
        cairo_set_source_rgba(l, 0, 0, 0, 0.8);
        cairo_fill(l);
    });
    starPath(cr, 14, 10);
    // The small inner circle sits up and to the left of the centre, which moves the highlight
    // there and makes the star look domed.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 3, cy - 4, 1, cx, cy, 14);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.02, 0.05);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.5, 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    badgeText(c, text, cx, cy, 14, Palette::white);
}

void cornerMarkIcon(Canvas& c, const char* icon, Color disc, Color ink)
{
    const double cx = 70, cy = 16;
    Metal::rivet(c, cx, cy, 10, disc);
    Icons::draw(c.cr(), icon, cx, cy + 0.3, 13, ink);
}

void plainRivets(Canvas& c, Color tone = Color::rgb(0xc3cad0))
{
    for (int i = 0; i < 4; ++i) {
        if (i == 1)
            continue; // the top right corner carries the kind's badge, or stays clear
        // The low bit of i chooses the column and the high bit the row: 0 is (10, 10), 2 is (10,
        // 76) and 3 is (76, 76).
        const double x = i % 2 ? kSize - 10 : 10, y = i / 2 ? kSize - 10 : 10;
        Metal::rivet(c, x, y, 2.4, tone);
    }
}

// Takes no seed, and its noise depends only on constants and loop positions, so wooden tiles share
// one grain whatever their letter.
void woodBody(Canvas& c)
{
    cairo_t* cr = c.cr();
    bodyPath(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kBody, 0, kBody + kSide);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.62, 0.36);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.4, 0.2);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // The grain lines run from 0 to 86 and sway, so they need the clip to stay inside the body.
    // The preserved fill path becomes that clip, and the outer restore lifts it before the rim is
    // drawn.
    cairo_save(cr);
    cairo_clip(cr);
    // Grain: wavy lines whose spacing and sway come from seeded noise.
    for (int i = 0; i < 30; ++i) {
        const double y0 = kBody + i * (kSide / 30.0) + Noise::hash(i, 1, 5) * 2;
        cairo_move_to(cr, 0, y0);
        for (double x = 0; x <= kSize; x += 4)
            cairo_line_to(cr, x, y0 + std::sin(x * 0.07 + i * 0.9) * 1.6 + (Noise::smooth(x * 0.05 + i * 7, 9) - 0.5) * 3);
        cairo_set_source_rgba(cr, 0.35, 0.18, 0.06, 0.18 + 0.2 * Noise::hash(i, 2, 5));
        cairo_set_line_width(cr, 0.5 + Noise::hash(i, 3, 5) * 1.2);
        cairo_stroke(cr);
    }
    // A knot.
    cairo_save(cr);
    cairo_translate(cr, 24, 62);
    // The scale turns the rings into flat ellipses and also acts on the pen, so the strokes are
    // thicker at the sides than above and below. The largest ring, of radius 7.4, reaches about
    // 11.8 to either side.
    cairo_scale(cr, 1.6, 0.7);
    for (int k = 0; k < 4; ++k) {
        cairo_arc(cr, 0, 0, 2 + k * 1.8, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.3, 0.14, 0.05, 0.35 - k * 0.06);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    rim(c);
    // Wood gets a nail in all four corners, as no badge is drawn on it.
    for (int i = 0; i < 4; ++i) {
        const double x = i % 2 ? kSize - 10 : 10, y = i / 2 ? kSize - 10 : 10;
        Metal::rivet(c, x, y, 2.0, Color::rgb(0x3a3430));
    }
}

void selectionFrame(Canvas& c)
{
    cairo_t* cr = c.cr();
    const Color e = Palette::electric;
    c.blurred(3.5, [&](cairo_t* l) {
        Metal::roundedRect(l, kBody + 2, kBody + 2, kSide - 4, kSide - 4, kRadius - 1);
        cairo_set_source_rgba(l, e.r, e.g, e.b, 1);
        cairo_set_line_width(l, 4);
        cairo_stroke(l);
    });
    // Corner brackets: the selection shows by shape, not by tint alone.
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double a = 6, b = 22;
    const double pts[4][2] = {{a, a}, {kSize - a, a}, {a, kSize - a}, {kSize - a, kSize - a}};
    for (auto& p : pts) {
        // The signs point each arm toward the middle of the tile. For the corner (80, 6) they are
        // -1 and 1, so the bracket runs from (80, 28) to (80, 6) and on to (58, 6).
        const double sx = p[0] < kSize / 2 ? 1 : -1, sy = p[1] < kSize / 2 ? 1 : -1;
        cairo_move_to(cr, p[0], p[1] + sy * b);
        cairo_line_to(cr, p[0], p[1]);
        cairo_line_to(cr, p[0] + sx * b, p[1]);
    }
    cairo_set_source_rgba(cr, 0.75, 0.97, 1, 1);
    // All four brackets are on one path, kept after the wide tinted stroke so that the narrow
    // white core follows the same lines.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
}

// Lays a haze over everything already on the body, so it has to come before the letter and the
// beads.
void heatGlow(Canvas& c, Color glow, double strength)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    bodyPath(cr);
    cairo_clip(cr);
    // The haze starts 24.3 from the centre and is full at 58.3, close to the corners at 57.3. At
    // the middle of a side, 40.5 out, it has about 0.48 of its strength, or 0.33 when the strength
    // is 0.7.
    cairo_pattern_t* g = cairo_pattern_create_radial(kSize / 2, kSize / 2, kSide * 0.3, kSize / 2, kSize / 2, kSide * 0.72);
    cairo_pattern_add_color_stop_rgba(g, 0, glow.r, glow.g, glow.b, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, glow.r, glow.g, glow.b, strength);
    cairo_set_source(cr, g);
    // The paint would cover the whole surface, gap between tiles included, without the clip set
    // above.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    c.blurred(2.5, [&](cairo_t* l) {
        bodyPath(l, 1.5);
        cairo_set_source_rgba(l, glow.r, glow.g, glow.b, 1);
        cairo_set_line_width(l, 3);
        cairo_stroke(l);
    });
}

void sparks(Canvas& c, unsigned seed, Color color)
{
    cairo_t* cr = c.cr();
    for (int i = 0; i < 9; ++i) {
        // The skip below follows the noise, so the seed decides how many of the nine sparks appear
        // as well as where. It tests just the starting point, so a spark that begins outside the
        // square may still reach a little way in.
        const double x = 8 + Noise::hash(i, 0, seed) * 70, y = 8 + Noise::hash(i, 1, seed) * 70;
        const double len = 2 + Noise::hash(i, 2, seed) * 4, ang = Noise::hash(i, 3, seed) * 2 * M_PI;
        if (x > 20 && x < 66 && y > 20 && y < 66)
            continue; // keep the letter clear
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(ang) * len, y + std::sin(ang) * len);
        cairo_set_source_rgba(cr, color.r, color.g, color.b, 0.9);
        cairo_set_line_width(cr, 1.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// A finished weld bead run round the face: a chain of small glowing drops. It marks a tile
// welded a second time in one step by its shape, not only by its colour.
void weldBeads(Canvas& c, Color color)
{
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    bodyPath(cr, 5);
    // Flattening turns the round corners into short straight pieces, so the loop below meets no
    // curves. The copy is independent of the context, which lets beads be drawn while it is
    // walked, and it must be freed with cairo_path_destroy.
    cairo_path_t* path = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    // This radius hides the tile's corner radius of the same name within this function. At 3.8
    // across and 4.2 apart, the beads leave a gap of 0.4.
    constexpr double kPitch = 4.2, kRadius = 1.9;
    double carried = 0, px = 0, py = 0, sx = 0, sy = 0;
    auto bead = [&](double x, double y) {
        cairo_pattern_t* g = cairo_pattern_create_radial(x - 0.5, y - 0.6, 0.2, x, y, kRadius);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.55, color.r, color.g, color.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, color.r * 0.4, color.g * 0.4, color.b * 0.4, 1);
        cairo_arc(cr, x, y, kRadius, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    };
    // Walk the flattened outline, dropping a bead every kPitch points.
    auto walkTo = [&](double x, double y) {
        // `carried` is the distance since the last bead, which keeps the spacing even across
        // segment ends. With 3 carried and a segment of 6, beads fall at 1.2 and 5.4, and 0.6 is
        // carried on. `at` starts above zero, so a segment of no length draws nothing and never
        // divides by zero.
        double len = std::hypot(x - px, y - py), at = kPitch - carried;
        for (; at <= len; at += kPitch)
            bead(px + (x - px) * at / len, py + (y - py) * at / len);
        carried = len - (at - kPitch);
        px = x;
        py = y;
    };
    // An element's length counts its header as well as its points, so stepping by it lands on the
    // next header, and the point itself is at d[1].
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        if (d->header.type == CAIRO_PATH_MOVE_TO) {
            px = sx = d[1].point.x;
            py = sy = d[1].point.y;
        } else if (d->header.type == CAIRO_PATH_LINE_TO) {
            walkTo(d[1].point.x, d[1].point.y);
        } else if (d->header.type == CAIRO_PATH_CLOSE_PATH) {
            // A close element holds no point, so the start saved at the last move is used to walk
            // the final side.
            walkTo(sx, sy);
        }
    }
    cairo_path_destroy(path);
}

// The outline is a dark shade of the halo colour; it separates the pale core from the equally
// bright glow behind it.
void glowingLetter(Canvas& c, char letter, Color core, Color halo)
{
    TextStyle t = engravedLetter(core);
    t.engraved = false;
    t.glow = 4;
    t.glowColor = halo;
    t.outline = halo.darker(0.65);
    t.outlineWidth = 1.6;
    letterText(c, letter, t);
}

void cracks(Canvas& c)
{
    cairo_t* cr = c.cr();
    // Fixed crack lines (the same on every broken tile, like a mould mark).
    static const double lines[][8] = {
        {4, 30, 18, 36, 26, 33, 36, 44},
        {36, 44, 44, 52, 42, 62, 50, 84},
        {36, 44, 52, 40, 66, 46, 84, 42},
        {60, 4, 58, 14, 64, 22, 62, 30},
        {4, 70, 12, 66, 18, 72, 24, 70},
    };
    for (auto& l : lines) {
        for (int pass = 0; pass < 2; ++pass) {
            // The pale line goes first, 0.9 lower, and the dark one covers most of it. On a level
            // stretch about 0.8 of the pale line stays visible below, as the lit lip of the crack.
            const double d = pass ? 0 : 0.9;
            cairo_move_to(cr, l[0], l[1] + d);
            for (int k = 2; k < 8; k += 2)
                cairo_line_to(cr, l[k], l[k + 1] + d);
            cairo_set_line_width(cr, pass ? 1.6 : 1.4);
            if (pass)
                cairo_set_source_rgba(cr, 0.03, 0.03, 0.04, 0.95);
            else
                cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
            cairo_stroke(cr);
        }
    }
}

void hexBolt(Canvas& c, double x, double y)
{
    cairo_t* cr = c.cr();
    Metal::rivet(c, x, y, 4.2, Color::rgb(0x8a9096));
    cairo_new_path(cr);
    // With an empty path the first cairo_line_to acts as a move, so the hexagon needs no special
    // first step; a leftover point would be joined to it.
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + M_PI / 6;
        cairo_line_to(cr, x + 2.6 * std::cos(a), y + 2.6 * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
}

void toxicBody(Canvas& c)
{
    cairo_t* cr = c.cr();
    fillBody(c, Color::rgb(0x4c7a1e), 23, 0, 0.18);
    // Blotches, trefoil and ooze all reach past the body, so they share this clip. It is lifted
    // before the rim, which then covers their cut edges.
    cairo_save(cr);
    bodyPath(cr);
    cairo_clip(cr);
    // Corrosion blotches.
    for (int i = 0; i < 26; ++i) {
        const double x = Noise::hash(i, 0, 31) * kSize, y = Noise::hash(i, 1, 31) * kSize;
        const double r = 2 + Noise::hash(i, 2, 31) * 7;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        const bool dark = Noise::hash(i, 3, 31) < 0.5;
        if (dark)
            cairo_set_source_rgba(cr, 0.12, 0.2, 0.02, 0.35);
        else
            cairo_set_source_rgba(cr, 0.75, 0.95, 0.3, 0.22);
        cairo_fill(cr);
    }
    Icons::draw(cr, "toxic", kSize / 2, kSize / 2 + 2, 64, Color::rgb(0x1d3306, 0.35));
    // Drips of glowing ooze from the top edge.
    const Color t = Palette::toxic;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, kSize, 0);
    cairo_line_to(cr, kSize, 9);
    // An entry is centre x, lowest y and radius. They must run from right to left, since the
    // outline has already crossed the top and returns along y 9, and far enough apart for one drip
    // to end before the next begins.
    const double drips[][3] = {{72, 18, 3.0}, {52, 12, 2.4}, {30, 22, 3.2}, {12, 13, 2.2}};
    double lastX = kSize;
    for (auto& d : drips) {
        cairo_curve_to(cr, lastX - 4, 9, d[0] + d[2] + 2, 9, d[0] + d[2], d[1] - d[2]);
        // From 0 to pi the arc passes through the bottom of the drop. The first drip goes from
        // (75, 15) through (72, 18) to (69, 15), then curves back up to (64, 9).
        cairo_arc(cr, d[0], d[1] - d[2], d[2], 0, M_PI);
        cairo_curve_to(cr, d[0] - d[2], 10, d[0] - d[2] - 3, 9, d[0] - d[2] - 5, 9);
        lastX = d[0] - d[2] - 5;
    }
    cairo_line_to(cr, 0, 9);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, t.r, t.g, t.b, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.1, 0.3, 0.0, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    rim(c);
}
}

// The wooden base wins over the kind: on wood, Selected and Weld1 still add their marks, and the
// remaining kinds look like the bare block with its letter.
void TilePainter::paint(Canvas& c, TileKind kind, char letter, bool woodBase)
{
    dropShadow(c);
    // The letter feeds the seed, so tiles with different letters get different brushing: 'A', code
    // 65, gives 68. Two-plate kinds add 40 for the inner plate so that its streaks do not continue
    // those of the border.
    const unsigned seed = 3 + static_cast<unsigned>(letter);
    const Color steel = Color::rgb(0xa9b1b8);
    const Color ink = Color::rgb(0x1b1f23);

    if (woodBase || kind == TileKind::Wood) {
        woodBody(c);
        if (kind == TileKind::Selected)
            selectionFrame(c);
        if (kind == TileKind::Weld1)
            heatGlow(c, Palette::weld, 0.8);
        TextStyle t = engravedLetter(Color::rgb(0x3a1d08));
        t.engraved = true;
        letterText(c, letter, t);
        // Sparks go over the letter, as on the steel weld tile.
        if (kind == TileKind::Weld1)
            sparks(c, seed, Palette::weldHot);
        return;
    }

    switch (kind) {
    case TileKind::Plain:
        fillBody(c, steel, seed);
        rim(c);
        faceChamfer(c, 7);
        // The rivets sit on the corners of the chamfer line, so they have to be drawn after it.
        plainRivets(c);
        letterText(c, letter, engravedLetter(ink));
        break;
    case TileKind::Double:
        fillBody(c, Palette::copper, seed);
        rim(c);
        // The steel plate is inset by 6, which leaves a copper band of that width. The badge
        // follows because it overlaps the plate, and the letter comes last because its box reaches
        // under the badge.
        fillBody(c, steel.lighter(0.05), seed + 40, 6);
        faceChamfer(c, 6);
        plainRivets(c, Color::rgb(0xd08a5a));
        roundBadge(c, "2X");
        letterText(c, letter, engravedLetter(ink));
        break;
    case TileKind::Triple: {
        cairo_new_path(c.cr());
        bodyPath(c.cr());
        // fillBody is not used here because it would drop the outline before the tread is drawn;
        // the path is cleared only after both calls.
        Metal::brushedFill(c, Color::rgb(0x6d7f92), 0.18, seed);
        Metal::treadPattern(c, 9, Color::rgb(0x6d7f92));
        cairo_new_path(c.cr());
        rim(c);
        fillBody(c, Color::rgb(0xb8c6d3), seed + 40, 8);
        faceChamfer(c, 8);
        for (int i = 0; i < 3; ++i) {
            // The gems go to (11, 11), (75, 75) and (11, 75), leaving the top right to the badge.
            const double x = i == 1 ? kSize - 11 : 11, y = i == 0 ? 11 : kSize - 11;
            Icons::draw(c.cr(), "sparkle", x, y, 9, Color::rgb(0xbff3ff));
        }
        diamondBadge(c, "3X");
        letterText(c, letter, engravedLetter(Color::rgb(0x14263a)));
        break;
    }
    case TileKind::Quad: {
        fillBody(c, Palette::gold, seed, 0, 0.12);
        cairo_t* cr = c.cr();
        cairo_save(cr);
        bodyPath(cr);
        cairo_clip(cr);
        // Polished sheen: broad diagonal bands of light.
        for (auto band : {std::pair{-10.0, 16.0}, std::pair{30.0, 6.0}, std::pair{52.0, 3.0}}) {
            // The bands rise at 45 degrees. The second spans x 30 to 36 at the bottom and 116 to
            // 122 at the top, so the clip has to cut it off at the body.
            cairo_move_to(cr, band.first, kSize);
            cairo_line_to(cr, band.first + band.second, kSize);
            cairo_line_to(cr, band.first + band.second + kSize, 0);
            cairo_line_to(cr, band.first + kSize, 0);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 0.9, 0.35);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        rim(c);
        faceChamfer(c, 7);
        plainRivets(c, Color::rgb(0xf3d27a));
        starBadge(c, "4X");
        letterText(c, letter, engravedLetter(Color::rgb(0x3d2505)));
        break;
    }
    case TileKind::Hot: {
        cairo_t* cr = c.cr();
        bodyPath(cr);
        // The bright core is centred at 47.3, slightly below the middle, while the outer circle
        // stays centred, so the heat seems to come from underneath.
        cairo_pattern_t* g = cairo_pattern_create_radial(kSize / 2, kSize * 0.55, 4, kSize / 2, kSize / 2, kSide * 0.75);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 0.35, 1.0, 0.58, 0.1);
        cairo_pattern_add_color_stop_rgb(g, 0.75, 0.78, 0.16, 0.02);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.04, 0.0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Heat ripples rising from the bottom.
        cairo_save(cr);
        bodyPath(cr);
        cairo_clip(cr);
        for (int i = 0; i < 4; ++i) {
            const double y = 64 + i * 5;
            cairo_move_to(cr, 8, y);
            for (double x = 8; x <= 78; x += 2)
                cairo_line_to(cr, x, y + std::sin(x * 0.25 + i) * 1.5);
            // The ripples fade downward, from 0.35 at y 64 to 0.17 at y 79, and the i in the sine
            // shifts each one so that they do not run parallel.
            cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.35 - i * 0.06);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        rim(c);
        cornerMarkIcon(c, "flame", Color::rgb(0x5a1a08), Color::rgb(0xffc040));
        TextStyle t = engravedLetter(Color::rgb(0x2e0800));
        t.engraved = false;
        t.glow = 3;
        t.glowColor = Color::rgb(0xffe070, 0.9);
        letterText(c, letter, t);
        break;
    }
    case TileKind::Broken: {
        cairo_t* cr = c.cr();
        fillBody(c, Color::rgb(0x50565b), seed, 0, 0.25);
        // A chipped corner: the tile lost a piece at the top left.
        cairo_save(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 22, 0);
        cairo_line_to(cr, 17, 6);
        cairo_line_to(cr, 9, 9);
        cairo_line_to(cr, 5, 17);
        cairo_line_to(cr, 0, 22);
        cairo_close_path(cr);
        // Clearing makes the corner transparent and removes the drop shadow there too. The restore
        // brings the normal operator back; without it the strokes that follow would erase instead
        // of paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_restore(cr);
        // Follows the inner points of the chip but starts and ends at 2.5, the body's edge, so the
        // bright broken edge does not stick out into the gap.
        cairo_move_to(cr, 22, 2.5);
        cairo_line_to(cr, 17, 6);
        cairo_line_to(cr, 9, 9);
        cairo_line_to(cr, 5, 17);
        cairo_line_to(cr, 2.5, 22);
        cairo_set_source_rgba(cr, 0.85, 0.87, 0.9, 0.6);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        rim(c);
        cracks(c);
        // The bolts take the middle of each side, since the chip has removed one corner.
        for (auto p : {std::pair{43.0, 8.0}, std::pair{43.0, 78.0}, std::pair{8.0, 43.0}, std::pair{78.0, 43.0}})
            hexBolt(c, p.first, p.second);
        TextStyle t = engravedLetter(Color::rgb(0xe4e7ea));
        t.engraved = false;
        t.shadow = 2;
        t.gradient = true;
        letterText(c, letter, t);
        break;
    }
    case TileKind::Toxic: {
        toxicBody(c);
        TextStyle t = engravedLetter(Color::rgb(0x0c1404));
        t.engraved = false;
        t.glow = 3;
        t.glowColor = Color::rgb(0xc8ff60, 0.85);
        letterText(c, letter, t);
        break;
    }
    case TileKind::Selected:
        fillBody(c, steel.lighter(0.25), seed);
        rim(c);
        faceChamfer(c, 7);
        selectionFrame(c);
        letterText(c, letter, engravedLetter(ink));
        break;
    case TileKind::Weld1:
        fillBody(c, steel.mix(Palette::weld, 0.2).darker(0.15), seed);
        rim(c);
        heatGlow(c, Palette::weld, 0.7);
        glowingLetter(c, letter, Palette::weldHot, Palette::weld);
        sparks(c, seed, Palette::weldHot);
        break;
    case TileKind::Weld2:
        fillBody(c, steel.mix(Palette::electricDeep, 0.3).darker(0.2), seed);
        rim(c);
        heatGlow(c, Palette::electric, 0.7);
        // The beads follow the haze, which would otherwise tint them and dull their white
        // highlights.
        weldBeads(c, Palette::electric);
        glowingLetter(c, letter, Color::rgb(0xe8fbff), Palette::electric);
        break;
    case TileKind::Wood:
        break; // drawn above
    }
}

// The badge sits at the top left, so it does not hide a multiplier at the top right or the mine
// badge at the bottom right.
void TilePainter::gigawattOverlay(Canvas& c)
{
    cairo_t* cr = c.cr();
    const Color y = Color::rgb(0xffe14a);
    // A glowing charge frame round the tile and a bolt badge at the top left.
    c.blurred(3, [&](cairo_t* l) {
        Metal::roundedRect(l, kBody + 1.5, kBody + 1.5, kSide - 3, kSide - 3, kRadius);
        cairo_set_source_rgba(l, y.r, y.g, y.b, 1);
        cairo_set_line_width(l, 3);
        cairo_stroke(l);
    });
    Metal::roundedRect(cr, kBody + 1.5, kBody + 1.5, kSide - 3, kSide - 3, kRadius);
    cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_set_dash(cr, (const double[]){7, 4}, 2, 0);
    cairo_stroke(cr);
    // The dash stays set on the context until it is reset, so later strokes would come out broken
    // without this.
    cairo_set_dash(cr, nullptr, 0, 0);
    c.blurred(2, [&](cairo_t* l) {
        cairo_arc(l, 17, 17, 13, 0, 2 * M_PI);
        cairo_set_source_rgba(l, 1, 0.8, 0.1, 0.9);
        cairo_fill(l);
    });
    Metal::rivet(c, 17, 17, 11, Color::rgb(0x2a2f35));
    Icons::draw(cr, "bolt", 17, 17, 17, y);
}

void TilePainter::mineOverlay(Canvas& c)
{
    cairo_t* cr = c.cr();
    Metal::roundedRect(cr, kBody + 2, kBody + 2, kSide - 4, kSide - 4, kRadius - 1);
    cairo_set_source_rgba(cr, 0.95, 0.15, 0.1, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_set_dash(cr, (const double[]){5, 4}, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    c.blurred(2, [&](cairo_t* l) {
        cairo_arc(l, kSize - 17, kSize - 17, 13, 0, 2 * M_PI);
        cairo_set_source_rgba(l, 1, 0.1, 0.05, 0.8);
        cairo_fill(l);
    });
    Metal::rivet(c, kSize - 17, kSize - 17, 11, Color::rgb(0x2a2f35));
    Icons::draw(cr, "mine", kSize - 17, kSize - 17, 16, Color::rgb(0xff3b2b));
    // A small light spot up and to the left of the badge's centre, drawn last so that it lies on
    // the icon like a lit lamp.
    cairo_arc(cr, kSize - 19, kSize - 19, 1.6, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.9, 0.8, 0.9);
    cairo_fill(cr);
}

void TilePainter::minedRedOverlay(Canvas& c)
{
    cairo_t* cr = c.cr();
    bodyPath(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(kSize / 2, kSize / 2, 2, kSize / 2, kSize / 2, kSide * 0.7);
    // The stops are partly transparent, so the tile underneath still shows, most clearly about a
    // third of the way out, where the alpha drops to 0.6.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.5, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 0.2, 0.05, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 0.0, 0.0, 0.75);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Shatter lines radiating from the blast.
    for (int i = 0; i < 11; ++i) {
        const double a = i * 2 * M_PI / 11 + Noise::hash(i, 0, 77) * 0.4;
        double x = kSize / 2, y = kSize / 2;
        cairo_move_to(cr, x, y);
        for (int k = 1; k <= 4; ++k) {
            // Each line has points 12, 24, 36 and 48 from the centre, bent to either side of its
            // ray by noise; a hash of 0.5 leaves a point on the ray. The last radius exceeds the
            // half side of 40.5, so the cracks run out to the edge.
            const double r = k * 12, j = (Noise::hash(i, k, 78) - 0.5) * 0.5;
            x = kSize / 2 + r * std::cos(a + j);
            y = kSize / 2 + r * std::sin(a + j);
            cairo_line_to(cr, x, y);
        }
        cairo_set_source_rgba(cr, 0.15, 0, 0, 0.85);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    Metal::roundedRect(cr, kBody + 1, kBody + 1, kSide - 2, kSide - 2, kRadius);
    cairo_set_source_rgba(cr, 1, 0.2, 0.1, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Edge 1 is the bottom, 2 the left and 3 the right; other values draw the top strip unturned. Top
// and bottom need a surface of 86 by 12, left and right one of 12 by 86.
void TilePainter::weldEdge(Canvas& c, int frame, int edge)
{
    cairo_t* cr = c.cr();
    // Drawn for the top edge (86 by 12) and turned for the others.
    cairo_save(cr);
    if (edge == 1) { // bottom: mirrored so the glow faces into the tile
        cairo_translate(cr, 0, 12);
        cairo_scale(cr, 1, -1);
    } else if (edge == 2) { // left
        // A strip point (x, y) lands at (y, 86 - x), so the bead on the left climbs from the
        // bottom. On the right it lands at (12 - y, x) and the bead runs downward.
        cairo_translate(cr, 0, 86);
        cairo_rotate(cr, -M_PI / 2);
    } else if (edge == 3) { // right
        cairo_translate(cr, 12, 0);
        cairo_rotate(cr, M_PI / 2);
    }
    // The bead runs the length in frames 1 to 5, then cools in 6 and 7.
    const double progress = std::min(1.0, frame / 5.0);
    const double heat = frame <= 5 ? 1.0 : (frame == 6 ? 0.6 : 0.3);
    const double len = 86 * progress;
    // The share of the cooler weld colour is 0 while running, 0.4 in frame 6 and 0.7 in frame 7.
    // Only frame 7 falls below 0.5 and gets the dull brown as well.
    const Color hot = Palette::weldHot.mix(Palette::weld, 1 - heat).mix(Color::rgb(0x9a6a3a), heat < 0.5 ? 0.5 : 0);
    // Glow under the bead.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 12);
    cairo_pattern_add_color_stop_rgba(g, 0, Palette::weld.r, Palette::weld.g, Palette::weld.b, 0.0);
    // The peak at 0.45 of 12 lies at 5.4, almost on the bead's centre line at 5.5, and the glow
    // fades to nothing at both long sides.
    cairo_pattern_add_color_stop_rgba(g, 0.45, Palette::weld.r, Palette::weld.g, Palette::weld.b, 0.55 * heat);
    cairo_pattern_add_color_stop_rgba(g, 1, Palette::weld.r, Palette::weld.g, Palette::weld.b, 0.0);
    cairo_rectangle(cr, 0, 0, len, 12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The bead: overlapping ripples.
    for (double x = 1.5; x < len; x += 2.2) {
        cairo_arc(cr, x, 5.5, 2.2, 0, 2 * M_PI);
        const double a = 0.85;
        cairo_set_source_rgba(cr, hot.r, hot.g, hot.b, a);
        cairo_fill(cr);
        cairo_arc(cr, x - 0.6, 4.8, 0.9, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5 * heat);
        cairo_fill(cr);
    }
    // The arc at the head of the bead while it runs.
    if (frame <= 5) {
        cairo_pattern_t* r = cairo_pattern_create_radial(len, 5.5, 0, len, 5.5, 6);
        cairo_pattern_add_color_stop_rgba(r, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(r, 0.4, 1, 0.9, 0.5, 0.8);
        cairo_pattern_add_color_stop_rgba(r, 1, 1, 0.6, 0.1, 0);
        cairo_arc(cr, len, 5.5, 6, 0, 2 * M_PI);
        cairo_set_source(cr, r);
        cairo_fill(cr);
        cairo_pattern_destroy(r);
        for (int i = 0; i < 5; ++i) {
            // The frame number goes into the noise, so the sparks jump from frame to frame yet
            // repeat exactly on another run.
            const double a = Noise::hash(frame, i, 90) * 2 * M_PI;
            const double l = 2 + Noise::hash(frame, i, 91) * 4;
            cairo_move_to(cr, len, 5.5);
            // Height is cut to 0.8 to suit the narrow strip: a spark of length 6 rises or falls by
            // 4.8 at most, between y 0.7 and 10.3.
            cairo_line_to(cr, len + std::cos(a) * l, 5.5 + std::sin(a) * l * 0.8);
            cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9);
            cairo_set_line_width(cr, 0.7);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

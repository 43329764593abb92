/*
 * Draws metal parts with cairo from gradients, blurred shadows and a noise texture. brushedFill,
 * treadPattern and hazardStripes work on the path the caller has left current, while the others
 * build their own shape. plate layers a shadow, brushedFill and a raised bevelStroke; well ends in
 * a sunken one; screw and cornerRivets go through rivet, which lays a shadow under disc.
 * cairo_save and cairo_restore do not cover the current path, and well, bevelStroke and disc do
 * not clear it, so a path left over from earlier drawing would join theirs.
 */
#include "Metal.h"
#include "Noise.h"
#include <cmath>
#include <memory>

namespace {
// The width must stay 32 lattice cells of 32 pixels (32 * 32 = 1024), because streakTexture wraps
// its lattice index at 32 to tile.
constexpr int kTexW = 1024;
constexpr int kTexH = 512;

// Brush streaks: white where the metal catches light, black where it does not; rows vary
// sharply (the brush direction is horizontal), columns slowly. Made once per thread since
// cairo surfaces are not shared between the render threads.
cairo_surface_t* streakTexture()
{
    thread_local std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> tex(nullptr, cairo_surface_destroy);
    if (tex)
        return tex.get();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTexW, kTexH);
    // Cairo requires a flush before its pixels are written directly and cairo_surface_mark_dirty
    // afterwards, or it may use stale contents.
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kTexH; ++y) {
        const double row = Noise::hash(0, y, 7) * 0.6 + Noise::hash(0, y / 3, 8) * 0.4;
        auto* line = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < kTexW; ++x) {
            // Slow noise along the row on a lattice of 32 points that wraps, so the texture
            // tiles without a seam.
            const double t = x / 32.0;
            const int i = static_cast<int>(t);
            const double f = t - i, s = f * f * (3 - 2 * f);
            const double slow = Noise::hash(i % 32, y, 11) * (1 - s) + Noise::hash((i + 1) % 32, y, 11) * s;
            // Both inputs lie in [0, 1), so v runs from -0.5 to just under 0.5. With row 0.8 and
            // slow 0.6, v is 0.21, alpha 0.42 and a 107, a part-transparent white; v = -0.21 gives
            // the same a in black.
            const double v = 0.55 * row + 0.45 * slow - 0.5;
            const double alpha = std::min(1.0, std::fabs(v) * 2.0);
            const auto a = static_cast<uint32_t>(alpha * 255.0 + 0.5);
            const uint32_t c = v > 0 ? a : 0; // premultiplied white or black
            line[x] = (a << 24) | (c << 16) | (c << 8) | c;
        }
    }
    cairo_surface_mark_dirty(s);
    tex.reset(s);
    return s;
}
}

void Metal::roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A radius over half the shorter side would make the arcs overlap: 10 by 4 with r = 3 is drawn
    // with r = 2.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path the first arc would be joined by a line to any current point; well
    // depends on this when it puts the hole inside its rectangle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Metal::brushedFill(Canvas& c, Color base, double contrast, unsigned seed)
{
    cairo_t* cr = c.cr();
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    const Color top = base.lighter(0.28), mid = base, bottom = base.darker(0.32);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 0.45, mid.r, mid.g, mid.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, base.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);

    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The clip is fixed in device space before the matrix is reset, so the shape stays put while
    // the streaks are laid out in device pixels at any canvas scale.
    cairo_identity_matrix(cr);
    // The seed only shifts the texture: seed 3 gives 1191 % 1024 = 167 and 633 % 512 = 121. The
    // cast comes before the minus because negating an unsigned value would wrap.
    cairo_set_source_surface(cr, streakTexture(), -static_cast<double>((seed * 397) % kTexW),
                             -static_cast<double>((seed * 211) % kTexH));
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_paint_with_alpha(cr, contrast * base.a);
    cairo_restore(cr);
}

void Metal::plate(Canvas& c, double x, double y, double w, double h, double r, Color base, unsigned seed, double shadow)
{
    cairo_t* cr = c.cr();
    if (shadow > 0) {
        c.blurredIn(x, y, w, h + shadow, shadow, [&](cairo_t* l) {
            roundedRect(l, x, y + shadow * 0.6, w, h, r);
            cairo_set_source_rgba(l, 0, 0, 0, 0.75);
            cairo_fill(l);
        });
    }
    cairo_new_path(cr);
    roundedRect(cr, x, y, w, h, r);
    brushedFill(c, base, 0.22, seed);
    // brushedFill keeps its path, and bevelStroke would otherwise clip and stroke both copies.
    cairo_new_path(cr);
    bevelStroke(c, x, y, w, h, r, std::max(1.0, std::min(w, h) * 0.035), true);
}

// Strokes along the edge at double width and clips to the shape, so just the inner half, `width`
// wide, stays visible.
void Metal::bevelStroke(Canvas& c, double x, double y, double w, double h, double r, double width, bool raised)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    // cairo_clip consumed the path, so it is built again for the stroke.
    roundedRect(cr, x, y, w, h, r);
    cairo_set_line_width(cr, width * 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    const double hi = raised ? 0.55 : 0.0, lo = raised ? 0.0 : 0.45;
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, hi);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.5, 0.5, 0.5, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, raised ? 0.6 : 0.0);
    // A sunken edge turns the light round, dark at the top and white at the bottom; the first
    // pattern is released before g is reused.
    if (!raised) {
        cairo_pattern_destroy(g);
        g = cairo_pattern_create_linear(0, y, 0, y + h);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0.1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, lo);
    }
    cairo_set_source(cr, g);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    // A thin dark outline keeps the part apart from whatever lies behind it.
    roundedRect(cr, x + 0.25, y + 0.25, w - 0.5, h - 0.5, r);
    cairo_set_line_width(cr, 0.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Metal::well(Canvas& c, double x, double y, double w, double h, double r, Color inside)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(g, 0, inside.r * 0.6, inside.g * 0.6, inside.b * 0.6, inside.a);
    cairo_pattern_add_color_stop_rgba(g, 1, inside.lighter(0.06).r, inside.lighter(0.06).g, inside.lighter(0.06).b, inside.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    const double depth = std::max(1.0, std::min(w, h) * 0.08);
    // Inner shadow: a blurred ring clipped to the hole.
    c.blurredIn(x, y, w, h, depth, [&](cairo_t* l) {
        roundedRect(l, x, y, w, h, r);
        cairo_clip(l);
        // Even-odd filling leaves the inner shape empty; as that shape is shifted down, a dark
        // strip remains inside the clip along the top.
        cairo_set_fill_rule(l, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(l, x - 50, y - 50, w + 100, h + 100);
        roundedRect(l, x, y + depth * 0.8, w, h, r);
        cairo_set_source_rgba(l, 0, 0, 0, 0.9);
        cairo_fill(l);
    });
    bevelStroke(c, x, y, w, h, r, std::max(0.8, depth * 0.35), false);
}

void Metal::rivet(Canvas& c, double x, double y, double radius, Color base)
{
    c.blurredIn(x - radius, y - radius, radius * 2.5, radius * 2.5, radius * 0.5, [&](cairo_t* l) {
        cairo_arc(l, x + radius * 0.25, y + radius * 0.35, radius, 0, 2 * M_PI);
        cairo_set_source_rgba(l, 0, 0, 0, 0.8);
        cairo_fill(l);
    });
    disc(c, x, y, radius, base);
}

void Metal::disc(Canvas& c, double x, double y, double radius, Color base)
{
    cairo_t* cr = c.cr();
    // The inner circle sits up and to the left, which puts the highlight there. The rgb stops
    // ignore base.a, so the disc's face is opaque.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - radius * 0.35, y - radius * 0.4, radius * 0.1, x, y, radius);
    const Color hi = base.lighter(0.7), lo = base.darker(0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, std::max(0.3, radius * 0.12));
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_stroke(cr);
}

void Metal::screw(Canvas& c, double x, double y, double radius, double angle)
{
    rivet(c, x, y, radius);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_set_line_width(cr, radius * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -radius * 0.65, 0);
    cairo_line_to(cr, radius * 0.65, 0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_stroke(cr);
    // The light line covers 0.08 to 0.16 radii below the centre line and so straddles the slot's
    // edge at 0.15; drawn in the rotated frame, it turns with the slot.
    cairo_move_to(cr, -radius * 0.6, radius * 0.12);
    cairo_line_to(cr, radius * 0.6, radius * 0.12);
    cairo_set_line_width(cr, radius * 0.08);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Metal::cornerRivets(Canvas& c, double x, double y, double w, double h, double inset, double radius)
{
    for (int i = 0; i < 4; ++i)
        rivet(c, i % 2 ? x + w - inset : x + inset, i / 2 ? y + h - inset : y + inset, radius);
}

void Metal::weldSeam(Canvas& c, double x0, double y0, double x1, double y1, double width, Color tint)
{
    cairo_t* cr = c.cr();
    const double len = std::hypot(x1 - x0, y1 - y0);
    if (len <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
    cairo_rectangle(cr, 0, -width / 2, len, width);
    cairo_set_source_rgba(cr, tint.darker(0.5).r, tint.darker(0.5).g, tint.darker(0.5).b, 0.9);
    cairo_fill(cr);
    const double step = width * 0.45;
    // Each half disc covers part of the one before, giving ripples that face the end point. Width
    // 4 and length 10 put them at 1.2, 3.0, 4.8, 6.6 and 8.4. The width must be above zero, or t
    // would not advance.
    for (double t = width * 0.3; t < len; t += step) {
        cairo_pattern_t* g = cairo_pattern_create_radial(t - width * 0.15, -width * 0.2, 0, t, 0, width * 0.55);
        const Color hi = tint.lighter(0.45), lo = tint.darker(0.35);
        cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
        cairo_arc(cr, t, 0, width * 0.5, -M_PI / 2, M_PI / 2);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
}

void Metal::treadPattern(Canvas& c, double pitch, Color base)
{
    cairo_t* cr = c.cr();
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    int row = 0;
    // Rows lie half a pitch apart, odd ones shifted by half a pitch and turned the other way.
    // Starting a pitch outside the box keeps marks that cross its edge. The pitch must be above
    // zero for both loops to end.
    for (double y = y0 - pitch; y < y1 + pitch; y += pitch * 0.5, ++row) {
        for (double x = x0 - pitch + (row % 2) * pitch * 0.5; x < x1 + pitch; x += pitch) {
            const double a = (row % 2) ? M_PI / 4 : -M_PI / 4;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a);
            Metal::roundedRect(cr, -pitch * 0.32, -pitch * 0.08, pitch * 0.64, pitch * 0.16, pitch * 0.08);
            cairo_restore(cr);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_translate(cr, x - pitch * 0.02, y - pitch * 0.03);
            cairo_rotate(cr, a);
            Metal::roundedRect(cr, -pitch * 0.3, -pitch * 0.06, pitch * 0.6, pitch * 0.12, pitch * 0.06);
            cairo_restore(cr);
            const Color hi = base.lighter(0.45);
            cairo_set_source_rgba(cr, hi.r, hi.g, hi.b, 0.9);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void Metal::hazardStripes(Canvas& c, double width, double alpha)
{
    cairo_t* cr = c.cr();
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_set_source_rgba(cr, 0.08, 0.08, 0.08, alpha);
    cairo_paint(cr);
    const double span = (y1 - y0) + (x1 - x0);
    // Each shape leans right by the box's height, so the first starts that far left: for a box 100
    // by 40 at x0 = 0, s starts at -40 and its top edge at 0.
    for (double s = x0 - (y1 - y0); s < x0 + span; s += width * 2) {
        cairo_move_to(cr, s, y1);
        cairo_line_to(cr, s + width, y1);
        cairo_line_to(cr, s + width + (y1 - y0), y0);
        cairo_line_to(cr, s + (y1 - y0), y0);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 0.95, 0.75, 0.1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

/*
 * Draws the interface's smaller parts, such as buttons, plates, labels, lamps and fields, as
 * layered vector pictures on a Canvas. A method that takes an ImageSpec reads its flags, words and
 * numbers and works largely from the canvas width and height, so proportions hold as the picture
 * grows. Layers go down from back to front, with soft shadows and glows under sharp metal from
 * Metal, pictograms from Icons and lettering from Text. The cairo context carries its path, clip
 * and source from step to step, so the order of calls matters and paths are cleared between
 * shapes.
 */
#include "Widgets.h"
#include "Icons.h"
#include "Metal.h"
#include "Noise.h"
#include "Palette.h"
#include "Text.h"
#include "Tone.h"
#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {
// Room left round a widget for its shadow: 5% of the shorter side, with a floor of 1 that applies
// below 20 points. A 100 by 40 canvas gives 2.
double margin(const Canvas& c) { return std::max(1.0, std::min(c.width(), c.height()) * 0.05); }

// Lays a white sheen over the upper half of a rounded face. For h = 40 the shape ends at y + 21
// and the gradient at y + 22, so its lower edge is too faint to show. The caller must leave the
// path empty, or the leftovers would join the clip.
void glossTop(cairo_t* cr, double x, double y, double w, double h, double r, double alpha)
{
    cairo_save(cr);
    Metal::roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    Metal::roundedRect(cr, x + 1, y + 1, w - 2, h * 0.5, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so the creator's is dropped here; every pattern
    // made in these methods is released once in the same way.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Shadow and spacing follow the size: size 20 gets 1.4 and 0.8, while below about 8.6 the shadow
// stays at 0.6. label also starts from this style and alters it.
TextStyle captionStyle(double size, Color fill)
{
    TextStyle t;
    t.family = "Roboto Condensed";
    t.weight = 700;
    t.size = size;
    t.fill = fill;
    t.shadow = std::max(0.6, size * 0.07);
    t.shadowColor = Color::rgb(0x000000, 0.85);
    t.letterSpacing = size * 0.04;
    return t;
}
}

void Widgets::caption(Canvas& c, const std::string& text, double x, double y, double w, double h, double size, Color fill)
{
    Text::draw(c, text, x, y, w, h, captionStyle(size, fill));
}

// Builds the body under button's icon and caption: shadow, gunmetal housing, optional halo,
// coloured face, then gloss or inner shadow, stripes, bevel and lamp glow. Later layers cover
// parts of earlier ones, so the order makes the look. The rectangle passed in is the housing; the
// face is inset from it by the rim.
void Widgets::buttonFace(Canvas& c, double x, double y, double w, double h, double r, Color tone, bool lit, bool pressed,
                         bool locked)
{
    cairo_t* cr = c.cr();
    // Outer housing: dark gunmetal ring the face sits in.
    c.blurred(std::max(1.0, h * 0.05), [&](cairo_t* l) {
        Metal::roundedRect(l, x, y + h * 0.04, w, h, r);
        cairo_set_source_rgba(l, 0, 0, 0, 0.8);
        cairo_fill(l);
    });
    // Shapes are added to whatever path is current, so it is emptied before each fill and again
    // before the bevel.
    cairo_new_path(cr);
    Metal::roundedRect(cr, x, y, w, h, r);
    Metal::brushedFill(c, Color::rgb(0x3c4349), 0.2, 17);
    cairo_new_path(cr);
    Metal::bevelStroke(c, x, y, w, h, r, std::max(0.8, h * 0.03), true);

    // The rim is 9% of the height, held between 2 and 6: a height of 36 gives 3.24, one of 80
    // gives 6. button repeats this formula to place its contents inside the face, so the two must
    // change together.
    const double rim = std::max(2.0, std::min(h * 0.09, 6.0));
    const double fx = x + rim, fy = y + rim, fw = w - 2 * rim, fh = h - 2 * rim, fr = std::max(1.0, r - rim * 0.7);
    Color face = tone;
    // The states stack in this order: the lock greys the tone first, so a locked and lit button
    // brightens the grey and not the full colour, and pressing darkens whatever came out.
    if (locked)
        face = face.mix(Color::rgb(0x5a5e62), 0.75);
    if (lit)
        face = face.lighter(0.22);
    if (pressed)
        face = face.darker(0.25);
    // The halo comes from tone, not face, so it keeps the button's colour when the face is greyed
    // or darkened. The face, drawn next, covers its inner half and leaves a ring on the housing.
    if (lit) {
        const Color g = tone.lighter(0.5);
        c.blurred(rim * 1.4, [&](cairo_t* l) {
            Metal::roundedRect(l, fx, fy, fw, fh, fr);
            cairo_set_source_rgba(l, g.r, g.g, g.b, 1);
            cairo_set_line_width(l, rim * 1.6);
            cairo_stroke(l);
        });
    }
    cairo_new_path(cr);
    Metal::roundedRect(cr, fx, fy, fw, fh, fr);
    Metal::brushedFill(c, face, 0.16, 23);
    cairo_new_path(cr);
    // Filling a large rectangle by the even-odd rule, with a copy of the face cut out and moved
    // down by 12%, leaves a dark band along the face's top edge. With fh = 30 the copy moves 3.6.
    // A raised button gets the gloss instead.
    if (pressed) {
        c.blurred(fh * 0.12, [&](cairo_t* l) {
            Metal::roundedRect(l, fx, fy, fw, fh, fr);
            cairo_clip(l);
            cairo_set_fill_rule(l, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_rectangle(l, fx - 20, fy - 20, fw + 40, fh + 40);
            Metal::roundedRect(l, fx, fy + fh * 0.12, fw, fh, fr);
            cairo_set_source_rgba(l, 0, 0, 0, 0.8);
            cairo_fill(l);
        });
    } else {
        glossTop(cr, fx, fy, fw, fh, fr, lit ? 0.45 : 0.32);
    }
    if (locked) {
        cairo_new_path(cr);
        Metal::roundedRect(cr, fx, fy, fw, fh, fr);
        Metal::hazardStripes(c, fh * 0.35, 0.12);
        cairo_new_path(cr);
    }
    Metal::bevelStroke(c, fx, fy, fw, fh, fr, std::max(0.6, fh * 0.03), !pressed);
    if (lit) {
        // The lit state reads as a lamp behind the face: a warm line along the lower edge.
        cairo_save(cr);
        // The face becomes a clip so that cairo_paint fills it alone; above 60% of its height the
        // gradient stays at alpha 0.
        Metal::roundedRect(cr, fx, fy, fw, fh, fr);
        cairo_clip(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, fy + fh * 0.6, 0, fy + fh);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.6, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.75, 0.45);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
}

// Places the contents on buttonFace. A tall button stacks icon over caption and returns early.
// Otherwise the icon takes the left and the padlock the right, each narrowing tx and tw to what
// remains, so the caption must come last.
void Widgets::button(Canvas& c, const ImageSpec& s)
{
    const double m = margin(c);
    // The top gap is 0.6 of the margin and the bottom gap 1.4, which leaves more room below for
    // the shadow. On 100 by 40 the body starts at 2, 1.2 and measures 96 by 36.
    const double x = m, y = m * 0.6, w = c.width() - 2 * m, h = c.height() - 2 * m;
    const double r = std::min(h * 0.3, 16.0);
    const bool pressed = s.flag("pressed"), locked = s.flag("locked"), lit = s.flag("lit");
    // The inner lookup finds steel in the table, so a colour word the table lacks gives a steel
    // button.
    buttonFace(c, x, y, w, h, r, Tone::named(s.arg("color"), Tone::named("steel", {})), lit, pressed, locked);

    const double rim = std::max(2.0, std::min(h * 0.09, 6.0));
    const double dy = pressed ? h * 0.03 : 0;
    double tx = x + rim * 2, tw = w - rim * 4;
    const double ty = y + rim + dy, th = h - 2 * rim;
    const std::string text = s.arg("text"), icon = s.arg("icon");
    const Color ink = locked ? Color::rgb(0xb8bcc0) : Palette::white;
    // Stacking needs both parts and a height over 0.9 of the width: a body of 96 by 90 stacks,
    // since 90 is above 86.4, and one of 96 by 80 does not.
    const bool stacked = !icon.empty() && !text.empty() && h > w * 0.9;
    if (stacked) {
        // Tall buttons carry the pictogram above the caption.
        const double is = std::min(tw * 0.6, th * 0.42);
        const double ix = x + w / 2, iy = ty + th * 0.32;
        c.blurred(is * 0.06, [&](cairo_t* l) { Icons::draw(l, icon, ix + is * 0.03, iy + is * 0.06, is, Color::rgb(0, 0.8)); });
        Icons::draw(c.cr(), icon, ix, iy, is, ink);
        caption(c, text, tx, ty + th * 0.6, tw, th * 0.28, th * 0.22, ink);
        return;
    }
    const double iconSize = std::min(th * 0.62, tw * 0.7);
    if (!icon.empty()) {
        const double ix = text.empty() ? x + w / 2 : tx + iconSize * 0.6;
        const double iy = ty + th / 2;
        c.blurred(iconSize * 0.06, [&](cairo_t* l) { Icons::draw(l, icon, ix + iconSize * 0.03, iy + iconSize * 0.06, iconSize, Color::rgb(0, 0.8)); });
        Icons::draw(c.cr(), icon, ix, iy, iconSize, ink);
        // Leave air between the pictogram and the caption, which may be shrunk to the box.
        if (!text.empty()) {
            // At th = 30, with width to spare, the icon size is 18.6 and the caption starts 25.1
            // further right. The icon's centre is 0.6 sizes in, so its half size ends at 1.1 and
            // 0.25 is left as the gap.
            tx += iconSize * 1.35;
            tw -= iconSize * 1.35;
        }
    }
    if (locked) {
        const double ps = std::min(th * 0.55, 22.0);
        const double px = x + w - rim * 2 - ps * 0.7;
        Icons::draw(c.cr(), "padlock", px, ty + th / 2, ps, Color::rgb(0xe8c050));
        // The caption box ends a little before the padlock, so long captions never touch it.
        tw -= ps * 1.6;
    }
    if (!text.empty()) {
        const bool twoLines = text.find('\n') != std::string::npos;
        caption(c, text, tx, ty + th * 0.1, tw, th * 0.8, th * (twoLines ? 0.42 : 0.66), ink);
    }
}

// Draws a domed button in layers: shadow, bezel, face, sheen, icon. R is the bezel's radius and r
// the face's, 82% of it; a 64 by 64 canvas gives 30.08 and about 24.7. The flat form is a plain
// disc that returns early, so the pressed flag does not affect it.
void Widgets::roundButton(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2;
    const double R = std::min(c.width(), c.height()) / 2 - margin(c) * 0.6;
    const Color tone = Tone::named(s.arg("color"), Tone::named("steel", {}));
    const bool pressed = s.flag("pressed");
    if (s.flag("flat")) {
        cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, tone.r, tone.g, tone.b, 1);
        cairo_fill(cr);
        Icons::draw(cr, s.arg("icon"), cx, cy, R * 1.3, Palette::white);
        return;
    }
    c.blurred(R * 0.1, [&](cairo_t* l) {
        cairo_arc(l, cx, cy + R * 0.08, R, 0, 2 * M_PI);
        cairo_set_source_rgba(l, 0, 0, 0, 0.85);
        cairo_fill(l);
    });
    // Steel bezel.
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - R, cy - R, cx + R, cy + R);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.88, 0.9, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.45, 0.49, 0.53);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.22, 0.25);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const double r = R * 0.82;
    Color face = pressed ? tone.darker(0.3) : tone;
    // The gradient's inner circle lies up and left of the centre, so light seems to fall from
    // there and the face looks domed; the darkest stop lies on the rim.
    cairo_pattern_t* f = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
    const Color hi = face.lighter(0.35), lo = face.darker(0.45);
    cairo_pattern_add_color_stop_rgb(f, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(f, 0.6, face.r, face.g, face.b);
    cairo_pattern_add_color_stop_rgb(f, 1, lo.r, lo.g, lo.b);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, f);
    cairo_fill(cr);
    cairo_pattern_destroy(f);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, std::max(0.5, R * 0.04));
    cairo_stroke(cr);
    if (!pressed) {
        // cairo fixes path points with the matrix in force when they are added, and restore brings
        // back the matrix but keeps the path. So the circle becomes an ellipse 0.55 as high, from
        // 0.776 r above the centre to 0.016 r below, while the gradient is set in unscaled
        // coordinates.
        cairo_save(cr);
        cairo_translate(cr, cx, cy - r * 0.38);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, r * 0.72, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_pattern_t* gl = cairo_pattern_create_linear(0, cy - r, 0, cy);
        cairo_pattern_add_color_stop_rgba(gl, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(gl, 1, 1, 1, 1, 0.0);
        cairo_set_source(cr, gl);
        cairo_fill(cr);
        cairo_pattern_destroy(gl);
    }
    const std::string icon = s.arg("icon");
    if (!icon.empty()) {
        const double is = r * 1.05;
        const double dy = pressed ? r * 0.05 : 0;
        c.blurred(is * 0.05, [&](cairo_t* l) { Icons::draw(l, icon, cx + is * 0.03, cy + dy + is * 0.06, is, Color::rgb(0, 0.8)); });
        Icons::draw(cr, icon, cx, cy + dy, is, Palette::white);
    }
}

void Widgets::plate(Canvas& c, const ImageSpec& s)
{
    // margin: the room left round the plate for its shadow (a backdrop whose screen lays controls
    // up to its edges takes a thin one).
    const double m = s.number("margin", margin(c));
    const std::string tone = s.arg("tone", "steel");
    // These words are separate from Tone's table, and any word but dark, brass or light ends in
    // the last grey.
    const Color base = tone == "dark"    ? Color::rgb(0x3d444a)
                       : tone == "brass" ? Color::rgb(0xc9a760)
                       : tone == "light" ? Color::rgb(0xd3d8dc)
                                         : Color::rgb(0x8b949c);
    const double w = c.width() - 2 * m, h = c.height() - 2 * m;
    const double r = std::min({w, h}) * 0.08 + 2;
    Metal::plate(c, m, m * 0.6, w, h, r, base, static_cast<unsigned>(s.name.size()), m * 0.8);
    // A plate whose shorter side is 30 or less goes without rivets. At 108 they sit 14.96 in with
    // radius 3.24, and the limits stop them growing on large plates.
    if (s.flag("rivets") && std::min(w, h) > 30) {
        const double inset = std::min(14.0, std::min(w, h) * 0.12) + 2;
        Metal::cornerRivets(c, m, m * 0.6, w, h, inset, std::clamp(std::min(w, h) * 0.03, 1.5, 4.0));
    }
    const std::string text = s.arg("text");
    if (!text.empty()) {
        TextStyle t;
        t.size = h * 0.5;
        t.fill = Color::rgb(0x22272b);
        t.engraved = true;
        Text::draw(c, text, m + w * 0.08, m + h * 0.15, w * 0.84, h * 0.7, t);
    }
}

// The lip is what stays visible of the full-size steel shape once the well is laid over it. On 100
// by 50 the outer radius is 10, the lip 3 and the well's radius 7.5.
void Widgets::well(Canvas& c, const ImageSpec& s)
{
    const double r = s.number("radius", std::min(c.width(), c.height()) * 0.18);
    // A thin steel lip round the hole, so the well reads on any background.
    cairo_t* cr = c.cr();
    Metal::roundedRect(cr, 0, 0, c.width(), c.height(), r + 1);
    Metal::brushedFill(c, Color::rgb(0x6d767e), 0.2, 5);
    cairo_new_path(cr);
    const double lip = std::clamp(std::min(c.width(), c.height()) * 0.06, 1.5, 5.0);
    Metal::well(c, lip, lip, c.width() - 2 * lip, c.height() - 2 * lip, std::max(1.0, r - lip * 0.5));
}

// Draws a dark pill whose radius is half the height; the filament runs between the centres of its
// round ends. Only the canvas size shapes it, since the spec is not used.
void Widgets::tube(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.02, 0.03, 0.04);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.06, 0.1, 0.13);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.02, 0.03, 0.04);
    Metal::roundedRect(cr, 0, 0, w, h, h / 2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Faint electric filament along the middle.
    c.blurred(3, [&](cairo_t* l) {
        cairo_move_to(l, h / 2, h / 2);
        cairo_line_to(l, w - h / 2, h / 2);
        cairo_set_source_rgba(l, Palette::electric.r, Palette::electric.g, Palette::electric.b, 0.35);
        cairo_set_line_width(l, 3);
        cairo_stroke(l);
    });
    // A width of 200 gets marks at 20, 60, 100, 140 and 180.
    for (double x = 20; x < w - 10; x += 40) {
        cairo_rectangle(cr, x, 2, 1, h - 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.04);
        cairo_fill(cr);
    }
}

// Makes a hollow frame by drawing a full plate and erasing its middle. The band's details follow
// the erasing, and the name plate comes last because it hangs over the opening: at t = 20 it ends
// at y = 34, 14 below the band.
void Widgets::frame(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double t = s.number("thick", 20);
    const double w = c.width(), h = c.height();
    const double r = std::min(t * 0.8, 24.0);
    Metal::plate(c, 1, 1, w - 2, h - 3, r, Color::rgb(0x737c84), 9, 2);
    // Cut the middle out: the frame is only its band.
    cairo_save(cr);
    Metal::roundedRect(cr, t, t, w - 2 * t, h - 2 * t, r * 0.5);
    // CLEAR turns the pixels under the path transparent whatever the source colour; save and
    // restore keep it from erasing later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    Metal::bevelStroke(c, t - 2, t - 2, w - 2 * t + 4, h - 2 * t + 4, r * 0.5 + 2, 2, false);
    // Bands thinner than 12 carry no rivets or seams. Rivets follow the band's middle at steps of
    // 60 or 3 t, whichever is more: with t = 20 and w = 300 they fall at x = 30, 90, 150, 210 and
    // 270.
    if (t >= 12) {
        const double rr = std::clamp(t * 0.14, 1.5, 4.0);
        for (double x = t * 1.5; x < w - t; x += std::max(60.0, t * 3))
            for (double y : {t / 2, h - t / 2})
                Metal::rivet(c, x, y, rr);
        for (double y = t * 1.5; y < h - t; y += std::max(60.0, t * 3))
            for (double x : {t / 2, w - t / 2})
                Metal::rivet(c, x, y, rr);
        // Welded corner seams.
        for (int i = 0; i < 4; ++i) {
            // An odd i means the right side, and 2 or 3 the bottom. The seam runs outward from the
            // hole's corner and stops short of the rounded outer one: at t = 20 the top left goes
            // from 20, 20 to 7.8, 7.8.
            const double x0 = i % 2 ? w - t : t, y0 = i / 2 ? h - t : t;
            const double x1 = i % 2 ? w - 3 : 3, y1 = i / 2 ? h - 3 : 3;
            Metal::weldSeam(c, x0, y0, x1 + (i % 2 ? -r * 0.3 : r * 0.3), y1 + (i / 2 ? -r * 0.3 : r * 0.3), rr * 1.3);
        }
    }
    const std::string text = s.arg("text");
    if (!text.empty()) {
        const double pw = w * 0.7, ph = t * 1.6;
        Metal::plate(c, (w - pw) / 2, 2, pw, ph, 4, Color::rgb(0x2c3238), 4, 1.5);
        caption(c, text, (w - pw) / 2 + 4, 4, pw - 8, ph - 4, ph * 0.6, Palette::weld);
    }
}

// Draws the rim and reflections of a disc, a rounded box or a tube with steel caps, leaving the
// lower middle of the glass clear for what lies behind. The highlights are clipped to the glass so
// they cannot spill past the rim.
void Widgets::glass(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool round = s.flag("round"), isTube = s.flag("tube");
    auto shape = [&](cairo_t* l, double inset) {
        if (round)
            cairo_arc(l, w / 2, h / 2, std::min(w, h) / 2 - inset, 0, 2 * M_PI);
        else
            Metal::roundedRect(l, inset, inset, w - 2 * inset, h - 2 * inset, isTube ? (h - 2 * inset) / 2 : std::min(w, h) * 0.15);
    };
    if (isTube) {
        // The tube's steel end caps and clamps; the glass between them stays clear.
        const double cap = h * 0.55;
        for (double x : {0.0, w - cap}) {
            cairo_new_path(cr);
            Metal::roundedRect(cr, x, h * 0.08, cap, h * 0.84, h * 0.2);
            Metal::brushedFill(c, Color::rgb(0x7f8890), 0.2, 3);
            cairo_new_path(cr);
            Metal::bevelStroke(c, x, h * 0.08, cap, h * 0.84, h * 0.2, 2, true);
            Metal::rivet(c, x + cap / 2, h * 0.25, 3);
            Metal::rivet(c, x + cap / 2, h * 0.75, 3);
        }
    }
    // Rim.
    shape(cr, isTube ? h * 0.3 : 1);
    // A tube's glass is a slimmer pill, from 30% to 70% of the height, so it replaces the outline
    // above. It starts 0.45 h in while the caps are 0.55 h wide, so it overlaps each by 0.1 h and
    // no gap opens.
    if (isTube) {
        cairo_new_path(cr);
        Metal::roundedRect(cr, h * 0.45, h * 0.3, w - h * 0.9, h * 0.4, h * 0.2);
    }
    cairo_set_source_rgba(cr, 0.8, 0.9, 1, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Highlights: a broad soft band near the top and a thin bright line.
    cairo_save(cr);
    if (isTube) {
        Metal::roundedRect(cr, h * 0.45, h * 0.3, w - h * 0.9, h * 0.4, h * 0.2);
    } else {
        shape(cr, 1);
    }
    cairo_clip(cr);
    // Reflections are measured in the glass's own band: y = 30 to 70 for a tube of h = 100,
    // otherwise the whole canvas.
    double y0 = isTube ? h * 0.3 : 0, hh = isTube ? h * 0.4 : h;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + hh);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.9, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.18);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_move_to(cr, w * 0.15, y0 + hh * 0.12);
    cairo_line_to(cr, w * 0.85, y0 + hh * 0.12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, std::max(0.8, hh * 0.03));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Widgets::shadow(Canvas& c, const ImageSpec& s)
{
    const double w = c.width(), h = c.height();
    // The inner shadow is everything outside a rounded hole, filled by the even-odd rule. The hole
    // lies 0.9 d below the top but 0.6 d inside the other sides, so the top edge is darkest, as
    // under light from above. On 100 by 50, d is 2.
    if (s.flag("inner")) {
        const double d = std::min(w, h) * 0.04;
        c.blurred(d, [&](cairo_t* l) {
            cairo_set_fill_rule(l, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_rectangle(l, -d * 3, -d * 3, w + d * 6, h + d * 6);
            Metal::roundedRect(l, d * 0.6, d * 0.9, w - d * 1.2, h - d * 1.5, d);
            cairo_set_source_rgba(l, 0, 0, 0, 0.85);
            cairo_fill(l);
        });
        return;
    }
    // The pill keeps 1.2 d clear on every side, which gives the blur room to fade. At h = 50, d is
    // 9, the inset 10.8 and the pill 28.4 high.
    const double d = h * 0.18;
    c.blurred(d, [&](cairo_t* l) {
        Metal::roundedRect(l, d * 1.2, d * 1.2, w - d * 2.4, h - d * 2.4, (h - d * 2.4) / 2);
        cairo_set_source_rgba(l, 0, 0, 0, 0.75);
        cairo_fill(l);
    });
}

void Widgets::cover(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    if (s.flag("round"))
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2, 0, 2 * M_PI);
    else
        Metal::roundedRect(cr, 0, 0, w, h, s.number("radius", 6));
    cairo_set_source_rgba(cr, 0.04, 0.05, 0.06, 0.72);
    // The outline is preserved because the stripes are laid against it next.
    cairo_fill_preserve(cr);
    Metal::hazardStripes(c, std::max(4.0, std::min(w, h) * 0.18), 0.18);
    cairo_new_path(cr);
    const double ps = std::min({w, h} ) * 0.55;
    // A shorter side of 18 gives a padlock of 9.9, which is left out; 19 gives 10.45.
    if (ps >= 10) {
        c.blurred(ps * 0.08, [&](cairo_t* l) { Icons::draw(l, "padlock", w / 2, h / 2 + ps * 0.05, ps, Color::rgb(0, 0.9)); });
        Icons::draw(cr, "padlock", w / 2, h / 2, ps, Color::rgb(0xe0b848));
    }
}

// Draws bare lettering with no plate. A list of lamps wins over everything else. Otherwise an icon
// at the right first narrows the text box, then the unlit colour gets an engraved style without
// shadow and other text a plain caption.
void Widgets::label(Canvas& c, const ImageSpec& s)
{
    if (!s.arg("lamps").empty()) {
        // Dark lettering under a row of lamps: each letter where its lamp lights it.
        for (const Lamp& l : lamps(s.arg("lamps")))
            lampLetter(c, l.text, l.x, l.y, l.w, l.h, false);
        return;
    }
    const Color fill = Tone::named(s.arg("color"), Color::rgb(0xe9edf0));
    const std::string icon = s.arg("icon");
    double w = c.width();
    if (!icon.empty()) {
        const double is = c.height() * 0.7;
        Icons::draw(c.cr(), icon, w - is * 0.6, c.height() / 2, is, Palette::weld);
        w -= is * 1.2;
    }
    if (s.arg("color") == "unlit") {
        TextStyle t = captionStyle(c.height() * 0.9, fill);
        t.shadow = 0;
        t.engraved = true;
        Text::draw(c, s.arg("text"), 1, 1, w - 2, c.height() - 2, t);
        return;
    }
    const bool twoLines = s.arg("text").find('\n') != std::string::npos;
    caption(c, s.arg("text"), 1, c.height() * 0.08, w - 2, c.height() * 0.84, c.height() * (twoLines ? 0.42 : 0.8), fill);
}

// Draws glowing letters, or dark ones under the off flag. With the lamp flag the whole canvas is
// one lamp and lampLetter works at its fixed size; otherwise letters scale with the canvas height.
void Widgets::lit(Canvas& c, const ImageSpec& s)
{
    if (s.flag("lamp")) {
        lampLetter(c, s.arg("text"), 0, 0, c.width(), c.height(), !s.flag("off"));
        return;
    }
    TextStyle t;
    t.family = "Routed Gothic Wide";
    t.weight = 400;
    t.size = c.height();
    t.emboldenStroke = c.height() * 0.07;
    // The padding equals the glow's 12% of the height, giving it room before the picture's edge.
    // Both states use it, so their text boxes agree.
    const double pad = c.height() * 0.12;
    if (s.flag("off")) {
        t.fill = Color::rgb(0x5a4a3a);
        t.outline = Color::rgb(0x1a1410);
        t.outlineWidth = c.height() * 0.03;
    } else {
        t.fill = Color::rgb(0xfff4d8);
        t.glow = c.height() * 0.12;
        t.glowColor = Palette::weld;
        t.outline = Color::rgb(0xffa030);
        t.outlineWidth = c.height() * 0.02;
    }
    Text::draw(c, s.arg("text"), pad, pad, c.width() - 2 * pad, c.height() - 2 * pad, t);
}

// Reads entries split by commas, each a word, x, y, width and height split by spaces: LOW 4 2 40
// 23,SWAPS 50 2 60 23 gives two lamps. A lamp's text can therefore hold neither a space nor a
// comma. An empty list gives an empty vector.
std::vector<Widgets::Lamp> Widgets::lamps(const std::string& list)
{
    std::vector<Lamp> found;
    std::istringstream entries(list);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        std::istringstream in(entry);
        Lamp l;
        // A missing or unreadable number, a width or height of zero or less, or a blank entry
        // between two commas throws, so no partial list is returned. x and y may be negative.
        if (!(in >> l.text >> l.x >> l.y >> l.w >> l.h) || l.w <= 0 || l.h <= 0)
            throw std::runtime_error("a sign lamp needs its letters, x, y, width and height: " + entry);
        found.push_back(l);
    }
    return found;
}

// Serves label for a sign's dark letters and lit for a single lamp's picture. Size, embolden
// stroke and outline width are equal in both states, so letters in equal boxes match when one
// picture lies over the other; change them together.
void Widgets::lampLetter(Canvas& c, const std::string& text, double x, double y, double w, double h, bool lit)
{
    // One size for every lamp of a sign whatever its width (the lamps are 23 or 24 points high),
    // so a row of lamps spells the sign's word in even letters.
    TextStyle t;
    t.family = "Routed Gothic Wide";
    t.weight = 400;
    t.size = 17;
    t.emboldenStroke = 1.4;
    if (lit) {
        t.fill = Color::rgb(0xfff4d8);
        t.glow = 2.6;
        t.glowColor = Palette::weld;
        t.outline = Color::rgb(0xffa030);
        t.outlineWidth = 0.45;
    } else {
        t.fill = Color::rgb(0x6a5238);
        t.outline = Color::rgb(0x1c140c);
        t.outlineWidth = 0.45;
    }
    Text::draw(c, text, x, y, w, h, t);
}

// The glow disc has radius r and the lens only 0.85 r, so a coloured ring stays visible round it.
// On 40 by 40, r is 16 and the lens 13.6, which leaves 4 points outside r for the blur.
void Widgets::light(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, r = std::min(cx, cy) * 0.8;
    const Color tone = Tone::named(s.arg("color"), Palette::green);
    c.blurred(r * 0.4, [&](cairo_t* l) {
        cairo_arc(l, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source_rgba(l, tone.r, tone.g, tone.b, 0.9);
        cairo_fill(l);
    });
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r);
    const Color hi = tone.lighter(0.7), lo = tone.darker(0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
    if (!s.arg("text").empty())
        caption(c, s.arg("text"), cx - r, cy - r * 0.8, 2 * r, r * 1.6, r * 1.4, Palette::white);
}

// Draws a red pill inside a dark one. The inset is 14% of the height and also comes off the
// radius, so the rim is equally wide round the ends: at h = 50 the inset is 7 and the inner radius
// 18.
void Widgets::lamp(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::roundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
    Metal::brushedFill(c, Color::rgb(0x3a4046), 0.2, 2);
    cairo_new_path(cr);
    const double in = h * 0.14;
    c.blurred(h * 0.2, [&](cairo_t* l) {
        Metal::roundedRect(l, in, in, w - 2 * in, h - 2 * in, h / 2 - in);
        cairo_set_source_rgba(l, 1, 0.15, 0.1, 1);
        cairo_fill(l);
    });
    Metal::roundedRect(cr, in, in, w - 2 * in, h - 2 * in, h / 2 - in);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, in, 0, h - in);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.55, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.85, 0.08, 0.05);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.02, 0.02);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    caption(c, s.arg("text"), in * 2, in, w - in * 4, h - 2 * in, h * 0.55, Palette::white);
}

void Widgets::infinity(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::roundedRect(cr, 0, 0, w, h, h * 0.2);
    Metal::brushedFill(c, Color::rgb(0x5e676f), 0.2, 4);
    cairo_new_path(cr);
    Metal::well(c, h * 0.1, h * 0.1, w - h * 0.2, h * 0.8, h * 0.15);
    // 80% of the width, capped at 1.3 heights: 60 by 30 gives 39, more than the height, and 40 by
    // 30 gives 32.
    const double is = std::min(w * 0.8, h * 1.3);
    c.blurred(h * 0.08, [&](cairo_t* l) { Icons::draw(l, "infinity", w / 2, h / 2, is, Palette::weld); });
    Icons::draw(cr, "infinity", w / 2, h / 2, is, Palette::weldHot);
}

// The box is the same in both states, and the on flag only adds a tick over a green glow, so the
// two pictures can be swapped in place.
void Widgets::checkbox(Canvas& c, const ImageSpec& s)
{
    const double w = c.width(), h = c.height(), m = margin(c);
    Metal::plate(c, m, m, w - 2 * m, h - 2 * m, 5, Color::rgb(0x8d969e), 3, 1);
    const double in = std::min(w, h) * 0.2;
    Metal::well(c, in, in, w - 2 * in, h - 2 * in, 3);
    if (s.flag("on")) {
        const double is = std::min(w, h) * 0.75;
        c.blurred(is * 0.08, [&](cairo_t* l) { Icons::draw(l, "check", w / 2, h / 2, is, Color::rgb(0x5cff4a)); });
        Icons::draw(c.cr(), "check", w / 2, h / 2, is, Color::rgb(0xd8ffd0));
    }
}

void Widgets::knob(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, r = std::min(cx, cy) - 2;
    Metal::rivet(c, cx, cy, r, Color::rgb(0xc5ccd2));
    // The marks stand 22.5 degrees apart, from 72% to 95% of the radius. Each move_to starts a
    // separate piece of one path, so a single stroke draws them all.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.95, cy + std::sin(a) * r * 0.95);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.22, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, Palette::electric.r, Palette::electric.g, Palette::electric.b, 1);
    cairo_fill(cr);
}

// Both states start from the same dark pill. The round ends take h / 2 columns, so the height must
// stay within 24 for them to finish before the stretched column.
void Widgets::track(Canvas& c, const ImageSpec& s)
{
    // Stretched from column 12: everything varies only across the height there.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::roundedRect(cr, 0, 0, w, h, h / 2);
    cairo_set_source_rgba(cr, 0.05, 0.06, 0.07, 1);
    cairo_fill(cr);
    if (s.flag("filled")) {
        Metal::roundedRect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 1.5, 0, h - 1.5);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.97, 1);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 0.2, 0.75, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.02, 0.35, 0.6);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        // Dark at the top and light at the bottom, the thin outline makes the empty groove look
        // sunk. Its half-point inset keeps the full line inside the canvas.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.25);
        Metal::roundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
    }
}

// The shape is laid out with its tail at the lower left. For the other side the context is
// mirrored, so x becomes w - x and a tail tip at 1 lands at 99 when w is 100. The vertical
// gradient is unaffected, and restore undoes the mirror.
void Widgets::bubble(Canvas& c, const ImageSpec& s)
{
    // Stretched from column 24 and row 19: the tail sits in the lower corner cap.
    cairo_t* cr = c.cr();
    const bool left = s.arg("side") == "l";
    const double w = c.width(), h = c.height();
    cairo_save(cr);
    if (!left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    auto path = [&](cairo_t* l) {
        Metal::roundedRect(l, 6, 1, w - 7, h - 8, 11);
        cairo_move_to(l, 10, h - 14);
        cairo_line_to(l, 1, h - 1);
        cairo_line_to(l, 20, h - 8);
        cairo_close_path(l);
    };
    path(cr);
    // The side picks the tint too: pale blue for l, sand for any other word.
    const Color tone = left ? Color::rgb(0xcfe4f2) : Color::rgb(0xf3dfbf);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, tone.lighter(0.4).r, tone.lighter(0.4).g, tone.lighter(0.4).b);
    cairo_pattern_add_color_stop_rgb(g, 1, tone.darker(0.08).r, tone.darker(0.08).g, tone.darker(0.08).b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Metal::roundedRect(cr, 6.5, 1.5, w - 8, h - 9, 10.5);
    cairo_set_source_rgba(cr, 0.1, 0.12, 0.14, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Widgets::field(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::roundedRect(cr, 0, 0, w, h, h * 0.3);
    Metal::brushedFill(c, Color::rgb(0x7b848c), 0.2, 6);
    cairo_new_path(cr);
    Metal::bevelStroke(c, 0, 0, w, h, h * 0.3, 1.5, true);
    const double in = h * 0.14;
    const std::string icon = s.arg("icon");
    // The icon takes a fixed 61 points off the white box whatever the canvas size, so the picture
    // must be a good deal wider than that.
    const double iconRoom = icon.empty() ? 0 : 61;
    Metal::roundedRect(cr, in, in, w - 2 * in - iconRoom, h - 2 * in, h * 0.2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, in, 0, h - in);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.8, 0.82);
    cairo_pattern_add_color_stop_rgb(g, 0.2, 0.95, 0.96, 0.97);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 1, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Metal::roundedRect(cr, in + 0.5, in + 0.5, w - 2 * in - iconRoom - 1, h - 2 * in - 1, h * 0.2);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (!icon.empty()) {
        // This is midway between the white box's right edge and the canvas edge: at h = 40 the box
        // ends at w - 66.6 and the icon is centred at w - 33.3.
        const double cx = w - iconRoom / 2 - in * 0.5;
        Icons::draw(cr, icon, cx, h / 2 + 1, h * 0.6, Color::rgb(0, 0.6));
        Icons::draw(cr, icon, cx, h / 2, h * 0.6, Palette::white);
    }
}

void Widgets::bezel(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, R = std::min(cx, cy) - 1;
    // Under the even-odd rule two circles leave only the ring between 0.8 R and R, with an open
    // centre. cairo_new_sub_path stops a line from joining the first arc to the second.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, R * 0.8, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - R, cy - R, cx + R, cy + R);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.92, 0.94, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.5, 0.54, 0.58);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.18, 0.2, 0.22);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The fill rule is context state, so it returns to cairo's default before the screws are
    // drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        Metal::screw(c, cx + std::cos(a) * R * 0.9, cy + std::sin(a) * R * 0.9, R * 0.07, a);
    }
}

// Draws a divider, dark above and light below, that looks like a groove. The light half fades over
// the outer 15% at each end: at w = 200 it has full strength from 30 to 170.
void Widgets::rule(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.7, 0.75, 0.8, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.15, 0.7, 0.75, 0.8, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.85, 0.7, 0.75, 0.8, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 0.75, 0.8, 0);
    cairo_rectangle(cr, 0, 0, w, h / 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h / 2, w, h / 2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The weld stops a full height from each end to leave room for the rivets: at h = 10 one is
// centred 5 in with radius 3.5.
void Widgets::seam(Canvas& c, const ImageSpec&)
{
    const double w = c.width(), h = c.height();
    Metal::weldSeam(c, h, h / 2, w - h, h / 2, h * 0.5);
    Metal::rivet(c, h / 2, h / 2, h * 0.35);
    Metal::rivet(c, w - h / 2, h / 2, h * 0.35);
}

// Three outlines make the box: thick red, a dark line inside it, and a thin pale one that must
// follow the red because it lies on top of it. The corner curves end within 9.5 points of the
// edges, so the unstretched caps must hold at least that.
void Widgets::border(Canvas& c, const ImageSpec&)
{
    // Stretched from the centre pixel: corners and edges live in the caps.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A pale enamel inside: the boxes hold black and dark red texts on the panel's light face.
    Metal::roundedRect(cr, 1, 1, w - 2, h - 2, 8);
    cairo_set_source_rgba(cr, 0.97, 0.96, 0.93, 0.35);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.78, 0.12, 0.08, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Metal::roundedRect(cr, 3.5, 3.5, w - 7, h - 7, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Metal::roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 8.5);
    cairo_set_source_rgba(cr, 1, 0.5, 0.4, 0.4);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

// With fill at 0 this draws the whole strip of empty slots and its rail; with fill from 1 to n,
// just that one lit slot on a clear ground. Both use the same positions, so the lit picture fits
// over the empty strip. A fill above n draws nothing.
void Widgets::slots(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const int n = static_cast<int>(s.number("n", 1));
    const int fill = static_cast<int>(s.number("fill", 0));
    const double sw = 56, gap = 8;
    for (int i = 0; i < n; ++i) {
        // Slots are placed from the right edge with a 6-point end gap. For w = 200 and n = 2 they
        // start at 74 and 138, and the last ends at 194.
        const double x = w - 6 - (n - i) * sw - (n - 1 - i) * gap;
        if (fill == 0) {
            Metal::well(c, x, 2, sw, h - 4, (h - 4) / 2);
        } else if (fill == i + 1 || (n == 1 && fill == 1)) {
            c.blurred(3, [&](cairo_t* l) {
                Metal::roundedRect(l, x + 2, 4, sw - 4, h - 8, (h - 8) / 2);
                cairo_set_source_rgba(l, 0.3, 1, 0.3, 1);
                cairo_fill(l);
            });
            Metal::roundedRect(cr, x + 3, 5, sw - 6, h - 10, (h - 10) / 2);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 5, 0, h - 5);
            cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 1, 0.8);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.75, 0.15);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
    if (fill == 0) {
        // The strip's rail to the left of the slots.
        cairo_rectangle(cr, 4, h / 2 - 1, w - 6 - n * sw - (n - 1) * gap - 12, 2);
        cairo_set_source_rgba(cr, 0.6, 0.65, 0.7, 0.35);
        cairo_fill(cr);
    }
}

// Draws a title bar from a dark plate, a red band and a rivet at each end. The rivets stand at h /
// 2 - 1 because the plate runs from y = 2 to h - 4, which puts its middle there.
void Widgets::header(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::plate(c, 2, 2, w - 4, h - 6, h * 0.18, Color::rgb(0x40474e), 12, 2);
    // A red enamel band across the middle: white titles sit on it.
    cairo_new_path(cr);
    Metal::roundedRect(cr, h * 0.16, h * 0.2, w - h * 0.32, h * 0.5, h * 0.1);
    Metal::brushedFill(c, Color::rgb(0x8e1d16), 0.18, 8);
    cairo_new_path(cr);
    Metal::bevelStroke(c, h * 0.16, h * 0.2, w - h * 0.32, h * 0.5, h * 0.1, 1.5, false);
    Metal::rivet(c, h * 0.09 + 2, h / 2 - 1, std::max(1.5, h * 0.05));
    Metal::rivet(c, w - h * 0.09 - 2, h / 2 - 1, std::max(1.5, h * 0.05));
}

// The borders are fixed at 4 and 10 points, so a larger picture enlarges only the light face.
// Plate and face both give up 2 more points at the bottom, room for the shadow.
void Widgets::card(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), m = 4;
    Metal::plate(c, m, m, w - 2 * m, h - 2 * m - 2, 16, Color::rgb(0x3b4248), 7, 3);
    const double in = 10;
    cairo_new_path(cr);
    Metal::roundedRect(cr, m + in, m + in, w - 2 * (m + in), h - 2 * (m + in) - 2, 10);
    Metal::brushedFill(c, Color::rgb(0xc9d0d6), 0.14, 21);
    cairo_new_path(cr);
    Metal::bevelStroke(c, m + in, m + in, w - 2 * (m + in), h - 2 * (m + in) - 2, 10, 1.5, false);
    Metal::cornerRivets(c, m, m, w - 2 * m, h - 2 * m - 2, 5.5, 2.2);
    const std::string text = s.arg("text"), icon = s.arg("icon");
    // Icon and text share the face by height: the icon is centred at 38% with a size of 34%, so it
    // ends about 55% down, and the text box begins at 60%.
    if (!icon.empty())
        Icons::draw(cr, icon, w / 2, h * 0.38, h * 0.34, Color::rgb(0x5a636b));
    if (!text.empty()) {
        TextStyle t;
        t.size = h * 0.14;
        t.fill = Color::rgb(0x2a3036);
        t.engraved = true;
        Text::draw(c, text, w * 0.1, h * 0.6, w * 0.8, h * 0.2, t);
    }
}

void Widgets::caret(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, 1, 0);
    cairo_line_to(cr, w - 1, 0);
    cairo_line_to(cr, w / 2, h - 2);
    cairo_close_path(cr);
    Metal::brushedFill(c, Color::rgb(0x3b4248), 0.2, 7);
    // This stroke builds no path of its own: it outlines the triangle above and so relies on
    // brushedFill leaving that path in place.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Widgets::blackbox(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::roundedRect(cr, 1, 1, w - 2, h - 2, h * 0.25);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.03, 0.88);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.6, 0.65, 0.7, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The 4 points kept free round the tag match the glow's blur, and the caption box lies 4 further
// in. At h = 40 the tag is 32 high and the caption box 24.
void Widgets::tag(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.blurred(4, [&](cairo_t* l) {
        Metal::roundedRect(l, 4, 4, w - 8, h - 8, h * 0.3);
        cairo_set_source_rgba(l, 1, 0.2, 0.1, 1);
        cairo_fill(l);
    });
    Metal::roundedRect(cr, 4, 4, w - 8, h - 8, h * 0.3);
    Metal::brushedFill(c, Color::rgb(0xc22a20), 0.15, 3);
    cairo_new_path(cr);
    Metal::bevelStroke(c, 4, 4, w - 8, h - 8, h * 0.3, 1.5, true);
    caption(c, s.arg("text"), 8, 8, w - 16, h - 16, h * 0.45, Palette::white);
}

// The dish keeps 5 points from the plate's edge on all sides. Its gradient runs from faint white
// in the middle to faint black at the rim, with alphas low enough for the steel to show through.
void Widgets::keycap(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::plate(c, 3, 2, w - 6, h - 7, 9, Color::rgb(0xb3bbc2), 14, 2.5);
    // A shallow dish in the top of the key.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.42, 2, w / 2, h * 0.45, w * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0, 0, 0, 0.06);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.18);
    Metal::roundedRect(cr, 8, 7, w - 16, h - 17, 7);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The rivets are 0.6 w across and the post 0.4 w, so they stand out on both sides and must be
// drawn over it.
void Widgets::separator(Canvas& c, const ImageSpec&)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_new_path(cr);
    Metal::roundedRect(cr, w * 0.3, 2, w * 0.4, h - 4, w * 0.2);
    Metal::brushedFill(c, Color::rgb(0x9aa3ab), 0.2, 1);
    cairo_new_path(cr);
    Metal::rivet(c, w / 2, h * 0.2, w * 0.3);
    Metal::rivet(c, w / 2, h * 0.8, w * 0.3);
}

void Widgets::banner(Canvas& c, const ImageSpec&)
{
    // Stretched from column 8 across the width, scaled in height: uniform along each row.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Metal::roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 8);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.34, 0.38, 0.96);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.13, 0.15, 0.17, 0.96);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.07, 0.08, 0.09, 0.96);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The accent lines keep 4 points from the sides. As the picture is scaled in height, they
    // thicken or thin with it.
    cairo_rectangle(cr, 4, 2, w - 8, 1.5);
    cairo_set_source_rgba(cr, Palette::electric.r, Palette::electric.g, Palette::electric.b, 0.9);
    cairo_fill(cr);
    cairo_rectangle(cr, 4, h - 4, w - 8, 1.5);
    cairo_set_source_rgba(cr, Palette::weld.r, Palette::weld.g, Palette::weld.b, 0.7);
    cairo_fill(cr);
}

// Only the word top puts the solid end at the top; any other puts it at the bottom. The stops swap
// offsets, not colours, and cairo sorts them by offset, so the order of the two calls does not
// matter.
void Widgets::fade(Canvas& c, const ImageSpec& s)
{
    cairo_t* cr = c.cr();
    const bool top = s.arg("dir") == "top";
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.height());
    cairo_pattern_add_color_stop_rgba(g, top ? 0 : 1, 0.04, 0.05, 0.06, 1);
    cairo_pattern_add_color_stop_rgba(g, top ? 1 : 0, 0.04, 0.05, 0.06, 0);
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Widgets::icon(Canvas& c, const ImageSpec& s)
{
    // scale: the icon's size against the picture's shorter side (a margin by default; a small
    // picture fills itself). turn: degrees the icon turns, so a long icon lies along a wide one.
    const double size = std::min(c.width(), c.height()) * s.number("scale", 0.62);
    const Color tone = Tone::named(s.arg("color"), Palette::white);
    const double cx = c.width() / 2, cy = c.height() / 2;
    const double turn = s.number("turn", 0) * M_PI / 180;
    const std::string name = s.arg("icon");
    // Moves first and turns second, so dx and dy follow the picture's axes and the shadow falls
    // the same way however the icon is turned.
    auto draw = [&](cairo_t* l, double dx, double dy, const Color& colour) {
        cairo_save(l);
        cairo_translate(l, cx + dx, cy + dy);
        cairo_rotate(l, turn);
        Icons::draw(l, name, 0, 0, size, colour);
        cairo_restore(l);
    };
    c.blurred(size * 0.05, [&](cairo_t* l) { draw(l, size * 0.02, size * 0.05, Color::rgb(0, 0.85)); });
    // Only yellowish tones glow. Gold, at about 0.85, 0.63 and 0.19, passes, as does amber; red
    // has only 0.70 in its first part and fails.
    if (tone.r > 0.8 && tone.g > 0.6 && tone.b < 0.5)
        c.blurred(size * 0.08, [&](cairo_t* l) { draw(l, 0, 0, Palette::weld.withAlpha(0.8)); });
    draw(c.cr(), 0, 0, tone.lighter(0.2));
}

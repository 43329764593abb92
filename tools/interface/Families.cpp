#include "Families.h"
#include "ImageSpec.h"
#include "Metal.h"
#include "Palette.h"
#include "Scenes.h"
#include "Text.h"
#include "Widgets.h"
#include <cstdio>
#include <string>

namespace {
std::string twoDigits(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

void levelDivider(Canvas& c, int level)
{
    // Shown at half size inside the 36-point tube: a small plate reading "LEVEL nn".
    const double w = c.width(), h = c.height();
    Metal::plate(c, 4, 6, w - 8, h - 14, 12, Color::rgb(0x8e979f), static_cast<unsigned>(level), 3);
    Metal::rivet(c, 16, h / 2 - 1, 4);
    Metal::rivet(c, w - 16, h / 2 - 1, 4);
    TextStyle t;
    t.size = 34;
    t.fill = Color::rgb(0x1e2226);
    t.engraved = true;
    t.letterSpacing = 1.5;
    Text::draw(c, "LEVEL " + twoDigits(level), 28, 14, w - 56, h - 30, t);
}

void medal(Canvas& c, int rank)
{
    const double w = c.width(), h = c.height();
    const Color tone = rank == 1 ? Palette::gold : rank == 2 ? Color::rgb(0xc8d0d8) : rank == 3 ? Palette::copper
                                                                                                 : Color::rgb(0x5d666e);
    // Ribbon tails.
    cairo_t* cr = c.cr();
    for (double dx : {-1.0, 1.0}) {
        cairo_move_to(cr, w / 2 + dx * 6, h * 0.5);
        cairo_line_to(cr, w / 2 + dx * 18, h - 2);
        cairo_line_to(cr, w / 2 + dx * 10, h - 8);
        cairo_line_to(cr, w / 2 + dx * 2, h * 0.5);
        cairo_set_source_rgb(cr, 0.65, 0.12, 0.1);
        cairo_fill(cr);
    }
    const double R = std::min(w, h * 0.8) / 2 - 2;
    Metal::rivet(c, w / 2, R + 2, R, tone);
    Metal::rivet(c, w / 2, R + 2, R * 0.78, tone.darker(0.1));
    TextStyle t;
    t.family = "Roboto";
    t.weight = 900;
    t.size = R;
    t.fill = rank <= 3 ? Color::rgb(0x2a1c08) : Palette::white;
    t.engraved = rank <= 3;
    t.shadow = rank <= 3 ? 0 : 1;
    Text::draw(c, std::to_string(rank), w / 2 - R * 0.6, 2 + R * 0.45, R * 1.2, R * 1.1, t);
}

void redBorder(Canvas& c)
{
    // Stretched from its centre pixel with a title drawn over it: flat in the middle.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double r = std::min(h * 0.3, 10.0);
    Metal::roundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    cairo_set_source_rgb(cr, 0.02, 0.02, 0.02);
    cairo_fill(cr);
    const double b = std::max(2.0, h * 0.07);
    Metal::roundedRect(cr, b, b, w - 2 * b, h - 2 * b, r - b * 0.6);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b, 0, h - b);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.9, 0.3, 0.24);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.72, 0.12, 0.08);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.06, 0.04);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Metal::roundedRect(cr, b + 0.5, b + 0.5, w - 2 * b - 1, h - 2 * b - 1, r - b * 0.6);
    cairo_set_source_rgba(cr, 1, 0.7, 0.6, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}
}

void Families::addAll(RenderQueue& q)
{
    for (int k = 1; k <= 20; ++k) {
        // The basic dial keeps to the top 25 points of its 37: the LOW SWAPS lamp lights below it,
        // over the picture's lower part, and must not hide the bar.
        q.add("wv-ui-ipad-vert-gauge-" + twoDigits(k) + "@2x.png", 119, 37, 2, [k](Canvas& c) {
            Canvas top(119, Scenes::kBasicDialHeight, c.scale());
            Scenes::dial(top, k / 20.0, false);
            cairo_save(c.cr());
            cairo_identity_matrix(c.cr());
            cairo_set_source_surface(c.cr(), top.surface(), 0, 0);
            cairo_paint(c.cr());
            cairo_restore(c.cr());
        });
        q.add("wv-ui-ipad-vert-ss-gauge-" + twoDigits(k) + "@2x.png", 119, 38, 2,
              [k](Canvas& c) { Scenes::dial(c, k / 20.0, true); });
    }
    for (int level = 1; level <= 15; ++level)
        q.add("wv-ui-ipad-vert-lvl-sep-" + twoDigits(level) + ".png", 200, 72, 1,
              [level](Canvas& c) { levelDivider(c, level); });
    for (int rank = 1; rank <= 10; ++rank)
        q.add("wv-ui-ipad-vert-menu-stats-hs-" + std::to_string(rank) + "@2x.png", 58, 60, 2,
              [rank](Canvas& c) { medal(c, rank); });

    // Sizes chosen so the widest picture that fits each styled button is a close match.
    const int borders[7][2] = {{56, 28}, {118, 38}, {158, 38}, {158, 58}, {166, 38}, {198, 45}, {258, 60}};
    for (int i = 0; i < 7; ++i)
        q.add("button-red-black-border-0" + std::to_string(i + 1) + ".png", borders[i][0], borders[i][1], 1, redBorder);

    for (int amount : {2, 4, 8, 10, 15, 20, 25, 30, 40, 50, 60, 80, 100, 200}) {
        q.add("bonus-gw-plus" + std::to_string(amount) + ".png", 240, 100, 1, [amount](Canvas& c) {
            ImageSpec s;
            // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
            // overlapping copy there (-Wrestrict, a false positive).
            s.args = {{"text", '+' + std::to_string(amount)}, {"color", "electric"}, {"icon", "bolt"}};
            Scenes::bonus(c, s);
        });
    }
    for (int n = 2; n <= 8; ++n) {
        q.add("wv-ui-swap-award-" + std::to_string(n) + "@2x.png", 138, 137, 2, [n](Canvas& c) {
            ImageSpec s;
            // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
            // overlapping copy there (-Wrestrict, a false positive).
            s.args = {{"text", '+' + std::to_string(n) + "\nSWAPS"}, {"shape", "round"}, {"color", "green"}};
            Scenes::badge(c, s);
        });
    }
}

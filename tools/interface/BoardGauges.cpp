#include "BoardGauges.h"
#include "Icons.h"
#include "Metal.h"
#include "Palette.h"
#include "Scenes.h"
#include "Widgets.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// A rectangle of the board's layout (x, y, width, height in points).
struct Frame {
    double x, y, w, h;
};

// Every frame below is given where the board lays the view, in its 768 by 1024 layout (the
// two-player plates in the coordinates of the two-player layout); a plate subtracts the place at
// which the board lays the plate itself, so the board's numbers can be checked line by line.
struct Origin {
    double x, y;
    Frame operator()(const Frame& f) const { return {f.x - x, f.y - y, f.w, f.h}; }
};

Frame around(const std::vector<Frame>& frames, double pad)
{
    double x0 = frames[0].x, y0 = frames[0].y, x1 = x0 + frames[0].w, y1 = y0 + frames[0].h;
    for (const Frame& f : frames) {
        x0 = std::min(x0, f.x);
        y0 = std::min(y0, f.y);
        x1 = std::max(x1, f.x + f.w);
        y1 = std::max(y1, f.y + f.h);
    }
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

// Digit labels of one counter: `count` frames of one size, at the given x positions and one y.
std::vector<Frame> digitRow(std::initializer_list<double> xs, double y, double w, double h)
{
    std::vector<Frame> row;
    for (double x : xs)
        row.push_back({x, y, w, h});
    return row;
}

void caption(Canvas& c, const char* text, const Frame& f)
{
    Widgets::caption(c, text, f.x, f.y, f.w, f.h, f.h * 0.85, Color::rgb(0xd8dde1));
}

// A caption in the strip just above a window.
void captionAbove(Canvas& c, const char* text, const Frame& window)
{
    caption(c, text, {window.x, window.y - 14, window.w, 11});
}

// A counter window: a recess, and under each digit label a dark drum the digit turns on, so
// the digits read as wheels of an odometer whichever one the counter is rolling.
void counterWindow(Canvas& c, const Origin& at, const Frame& window, const std::vector<Frame>& digits)
{
    const Frame w = at(window);
    Metal::well(c, w.x, w.y, w.w, w.h, 4);
    cairo_t* cr = c.cr();
    for (const Frame& digit : digits) {
        const Frame d = at(digit);
        Metal::roundedRect(cr, d.x + 0.5, d.y, d.w - 1, d.h, 2);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, d.y, 0, d.y + d.h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.05, 0.055, 0.06);
        cairo_pattern_add_color_stop_rgb(g, 0.45, 0.17, 0.18, 0.19);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.04, 0.045, 0.05);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

}

void BoardGauges::dialDisc(Canvas& c, double cx, double cy, double R)
{
    c.blurred(2.5, [&](cairo_t* l) {
        cairo_arc(l, cx + 0.6, cy + 1.5, R, 0, 2 * M_PI);
        cairo_set_source_rgba(l, 0, 0, 0, 0.7);
        cairo_fill(l);
    });
    Metal::disc(c, cx, cy, R, Color::rgb(0x7c858d));
}

namespace {

void plateBody(Canvas& c)
{
    const double w = c.width(), h = c.height();
    Metal::plate(c, 3, 3, w - 6, h - 8, 12, Color::rgb(0x687179), 13, 3);
    Metal::cornerRivets(c, 3, 3, w - 6, h - 8, 9, 2.6);
}

// The one-player score plate, laid at (41, 842): the seven score digits, and below them the level
// and words-to-next-level windows under the sandbox's infinity plates.
void scorePlate(Canvas& c)
{
    const Origin at{41, 842};
    const auto score = digitRow({65, 87, 109, 131, 153, 175, 196}, 872, 21, 33);
    const Frame levelWindow{82, 933, 51, 38}, wordsWindow{151, 933, 51, 38};
    plateBody(c);
    const Frame scoreWindow = around(score, 3);
    captionAbove(c, "SCORE", at(scoreWindow));
    counterWindow(c, at, scoreWindow, score);
    captionAbove(c, "LEVEL", at(levelWindow));
    counterWindow(c, at, levelWindow, {{110, 938, 22, 29}});
    captionAbove(c, "WORDS", at(wordsWindow));
    counterWindow(c, at, wordsWindow, {{155, 938, 21, 29}, {179, 938, 22, 29}});
}

// A window the size of a swap dial (the dial picture is laid inside it).
void dialWindow(Canvas& c, const Origin& at, const Frame& dial)
{
    const Frame w = at(around({dial}, 3));
    Metal::well(c, w.x, w.y, w.w, w.h, 6);
}

// The one-player swaps plate, laid at (426, 800): the basic-swap dial, the three basic-swap
// digits, the reverse, group and jump counters and the special-swap dial.
void swapsPlate(Canvas& c)
{
    const Origin at{426, 800};
    plateBody(c);
    dialWindow(c, at, {467, 823, 119, Scenes::kBasicDialHeight});
    const Frame swapsWindow{492, 872, 69, 35};
    const Frame sw = at(swapsWindow);
    caption(c, "SWAPS", {8, sw.y + sw.h / 2 - 5, sw.x - 12, 10});
    counterWindow(c, at, swapsWindow, digitRow({494, 516, 538}, 874, 17, 29));
    const struct {
        const char* name;
        double x, digitX1, digitX2;
    } specials[] = {{"REV", 457, 457, 475}, {"GRP", 509, 509, 524}, {"JMP", 560, 560, 575}};
    for (const auto& k : specials) {
        const Frame window{k.x, 919, 35, 25};
        counterWindow(c, at, window, digitRow({k.digitX1, k.digitX2}, 923, 16, 21));
        const Frame w = at(window);
        caption(c, k.name, {w.x, w.y + w.h + 2, w.w, 10});
    }
    dialWindow(c, at, {467, 963, 119, 38});
}

// The Gigawatt dial, laid at (260, 808). The underlay is the face with the balance window under
// the Gigawatt label; the gauge lies over the label and the glass, so it is the rim, the bolt and
// the caption around a window left clear.
void gigawattDial(Canvas& c, bool face)
{
    cairo_t* cr = c.cr();
    const Origin at{260, 808};
    const Frame balance = at(around({{284, 842, 108, 43}}, 3));
    const double w = c.width(), h = c.height();
    const double cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 3;
    if (face) {
        BoardGauges::dialDisc(c, cx, cy, R);
        cairo_arc(cr, cx, cy, R * 0.86, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.06, 0.07, 0.08);
        cairo_fill(cr);
        Metal::well(c, balance.x, balance.y, balance.w, balance.h, 6, Color::rgb(0x020304));
        return;
    }
    // The rim: a steel ring whose hole is the face.
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, R * 0.86, 0, 2 * M_PI);
    cairo_clip(cr);
    BoardGauges::dialDisc(c, cx, cy, R);
    cairo_restore(cr);
    const double below = balance.y + balance.h;
    const double boltY = below + (cy + R * 0.86 - below) * 0.32, boltSize = R * 0.3;
    c.blurred(3, [&](cairo_t* l) { Icons::draw(l, "bolt", cx, boltY, boltSize, Palette::weld); });
    Icons::draw(cr, "bolt", cx, boltY, boltSize, Palette::weldHot);
    caption(c, "GIGAWATTS", {cx - R * 0.5, boltY + boltSize * 0.6, R, R * 0.16});
}

// The two-player score plate, laid at (-246, 70): both avatars, both players' names and both
// five-digit scores.
void twoPlayerScorePlate(Canvas& c)
{
    const Origin at{-246, 70};
    plateBody(c);
    for (const Frame& avatar : {Frame{-239, 78, 68, 68}, Frame{-71, 208, 68, 68}}) {
        const Frame a = at(around({avatar}, 2));
        Metal::well(c, a.x, a.y, a.w, a.h, 8);
        // The plate lies over the players' avatars: their windows are open.
        const Frame hole = at(avatar);
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, hole.x + 3, hole.y + 3, hole.w - 6, hole.h - 6);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    for (const Frame& alias : {Frame{-185, 152, 130, 21}, Frame{-194, 181, 143, 21}}) {
        const Frame a = at(alias);
        Metal::well(c, a.x, a.y + 2, a.w, a.h - 4, 4, Color::rgb(0x1a1e22));
    }
    const auto local = digitRow({-160, -138, -116, -94, -72}, 121, 21, 33);
    const auto remote = digitRow({-193, -171, -149, -127, -105}, 204, 21, 33);
    counterWindow(c, at, around(local, 2), local);
    counterWindow(c, at, around(remote, 2), remote);
}

// The two-player swaps dial, laid at (208, 542): the three swap digits and the two
// words-to-next-level digits.
void twoPlayerSwapsDial(Canvas& c)
{
    const Origin at{208, 542};
    const double w = c.width(), h = c.height();
    const double cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 3;
    BoardGauges::dialDisc(c, cx, cy, R);
    const auto swaps = digitRow({259, 281, 302}, 597, 17, 29);
    const std::vector<Frame> words{{272, 636, 21, 29}, {287, 636, 22, 29}};
    const Frame swapsWindow = around(swaps, 3), wordsWindow = around(words, 3);
    captionAbove(c, "SWAPS", at(swapsWindow));
    counterWindow(c, at, swapsWindow, swaps);
    counterWindow(c, at, wordsWindow, words);
    const Frame ww = at(wordsWindow);
    caption(c, "WORDS LEFT", {cx - R * 0.5, ww.y + ww.h + 3, R, R * 0.13});
}
}

bool BoardGauges::draw(Canvas& c, const std::string& kind)
{
    if (kind == "score")
        scorePlate(c);
    else if (kind == "swaps")
        swapsPlate(c);
    else if (kind == "gw" || kind == "gwunder")
        gigawattDial(c, kind == "gwunder");
    else if (kind == "score2p")
        twoPlayerScorePlate(c);
    else if (kind == "swaps2p")
        twoPlayerSwapsDial(c);
    else
        return false;
    return true;
}

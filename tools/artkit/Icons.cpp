/*
 * Draws named icons as vector paths, in one colour and at any size. A static table maps each name
 * to a painter that works in a unit box around the origin, with y growing downwards. Icons::draw
 * looks the name up, moves and scales that box into place, sets the colour and runs the painter
 * inside a cairo group, which it then paints with the colour's alpha. Painters that cut holes
 * switch the operator to CLEAR and must go back to OVER before they draw on.
 */
#include "Icons.h"
#include <cmath>
#include <functional>
#include <map>

namespace {
using Painter = std::function<void(cairo_t*)>; // draws in a unit box from -0.5 to 0.5

// Adds one closed outline to the current path without filling it, so that several outlines can
// share one fill.
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts)
{
    bool first = true;
    for (auto [x, y] : pts) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// Strokes the current path and uses it up. The width is in units of the box, so lines grow with
// the icon.
void strokeW(cairo_t* cr, double w)
{
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Alternates between the two radii over points * 2 corners, pi / points apart: 36 degrees for a
// five-pointed star. The default rotation puts the first tip at the top. The path is left for the
// caller to fill.
void star(cairo_t* cr, int points, double outer, double inner, double rot = -M_PI / 2)
{
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = rot + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Drawn upright and turned 45 degrees to the left by the rotation. Handle and head are filled
// first, then the jaw is cut out of the head, and the round end of the handle comes last.
void wrench(cairo_t* cr)
{
    cairo_save(cr);
    cairo_rotate(cr, -M_PI / 4);
    cairo_rectangle(cr, -0.07, -0.22, 0.14, 0.58);
    cairo_fill(cr);
    cairo_arc(cr, 0, -0.3, 0.17, 0, 2 * M_PI);
    cairo_fill(cr);
    // The slot runs from y = -0.5 to -0.28 and so opens the top of the head, a disc from -0.47 to
    // -0.13, without reaching the handle.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, -0.065, -0.5, 0.13, 0.22);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_arc(cr, 0, 0.38, 0.09, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Sixteen steps of 22.5 degrees alternate between a tooth at radius 0.46 and a gap at 0.34, which
// makes eight teeth. Each step adds a corner at its start and its end; the flanks come from
// joining the end of one step to the start of the next, at the same angle.
void gear(cairo_t* cr)
{
    for (int i = 0; i < 16; ++i) {
        const double r = i % 2 ? 0.34 : 0.46;
        const double a0 = i * M_PI / 8 - M_PI / 16, a1 = a0 + M_PI / 8;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a0), r * std::sin(a0));
        else
            cairo_line_to(cr, r * std::cos(a0), r * std::sin(a0));
        cairo_line_to(cr, r * std::cos(a1), r * std::sin(a1));
    }
    cairo_close_path(cr);
    // Keeps cairo from drawing a line from the outline to the start of the hole.
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the outline, so the default winding rule leaves it
    // empty.
    cairo_arc_negative(cr, 0, 0, 0.15, 0, -2 * M_PI);
    cairo_fill(cr);
}

void speaker(cairo_t* cr, bool muted)
{
    poly(cr, {{-0.42, -0.13}, {-0.22, -0.13}, {0.02, -0.34}, {0.02, 0.34}, {-0.22, 0.13}, {-0.42, 0.13}});
    cairo_fill(cr);
    if (muted) {
        cairo_move_to(cr, 0.14, -0.16);
        cairo_line_to(cr, 0.44, 0.16);
        cairo_move_to(cr, 0.44, -0.16);
        cairo_line_to(cr, 0.14, 0.16);
        strokeW(cr, 0.08);
    } else {
        // Three waves around the origin, each reaching 0.7 radians (about 40 degrees) above and
        // below the horizontal. Each is stroked by itself, as cairo would otherwise join the end
        // of one arc to the start of the next.
        for (double r : {0.18, 0.32, 0.46}) {
            cairo_arc(cr, 0.0, 0, r, -0.7, 0.7);
            strokeW(cr, 0.06);
        }
    }
}

// The table is built on the first call and kept until the program ends, so iterators into it stay
// valid. A new icon needs only an entry here whose painter keeps to the unit box.
const std::map<std::string, Painter>& painters()
{
    static const std::map<std::string, Painter> table = {
        {"bolt", [](cairo_t* cr) {
             poly(cr, {{0.1, -0.5}, {-0.3, 0.06}, {-0.04, 0.06}, {-0.14, 0.5}, {0.3, -0.1}, {0.04, -0.1}});
             cairo_fill(cr);
         }},
        {"wrench", wrench},
        {"gear", gear},
        {"question", [](cairo_t* cr) {
             // The end angle is smaller than the start, so cairo adds a full turn: the arc runs
             // from the left over the top to 54 degrees past the right, 234 degrees in all.
             cairo_arc(cr, 0, -0.14, 0.2, M_PI, 0.3 * M_PI);
             cairo_line_to(cr, 0, 0.14);
             strokeW(cr, 0.13);
             cairo_arc(cr, 0, 0.36, 0.08, 0, 2 * M_PI);
             cairo_fill(cr);
         }},
        {"info", [](cairo_t* cr) {
             cairo_arc(cr, 0, -0.32, 0.09, 0, 2 * M_PI);
             cairo_fill(cr);
             // The stem with its serif and the foot are two subpaths of one stroke.
             cairo_move_to(cr, -0.12, -0.1);
             cairo_line_to(cr, 0.04, -0.1);
             cairo_line_to(cr, 0.04, 0.36);
             cairo_move_to(cr, -0.12, 0.38);
             cairo_line_to(cr, 0.18, 0.38);
             strokeW(cr, 0.12);
         }},
        {"power", [](cairo_t* cr) {
             // Runs clockwise from 0.65 radians right of the top to 0.65 left of it, which leaves
             // a gap of about 74 degrees for the upright line.
             cairo_arc(cr, 0, 0.03, 0.34, -M_PI / 2 + 0.65, 1.5 * M_PI - 0.65);
             strokeW(cr, 0.11);
             cairo_move_to(cr, 0, -0.44);
             cairo_line_to(cr, 0, -0.02);
             strokeW(cr, 0.11);
         }},
        {"bars", [](cairo_t* cr) {
             // The bars stand on one base line at y = 0.4: 0.02 + 0.38, -0.38 + 0.78 and -0.16 +
             // 0.56.
             cairo_rectangle(cr, -0.4, 0.02, 0.22, 0.38);
             cairo_rectangle(cr, -0.11, -0.38, 0.22, 0.78);
             cairo_rectangle(cr, 0.18, -0.16, 0.22, 0.56);
             cairo_fill(cr);
         }},
        {"star", [](cairo_t* cr) { star(cr, 5, 0.48, 0.2); cairo_fill(cr); }},
        {"sparkle", [](cairo_t* cr) {
             star(cr, 4, 0.5, 0.1);
             cairo_fill(cr);
             cairo_save(cr);
             // The small star reaches x = 0.46 and y = -0.46, still inside the box.
             cairo_translate(cr, 0.3, -0.3);
             star(cr, 4, 0.16, 0.04);
             cairo_fill(cr);
             cairo_restore(cr);
         }},
        {"medal", [](cairo_t* cr) {
             poly(cr, {{-0.25, -0.5}, {-0.05, -0.5}, {0.08, -0.12}, {-0.1, -0.12}});
             poly(cr, {{0.25, -0.5}, {0.05, -0.5}, {-0.08, -0.12}, {0.1, -0.12}});
             cairo_fill(cr);
             cairo_save(cr);
             cairo_translate(cr, 0, 0.16);
             star(cr, 8, 0.34, 0.26);
             // The star keeps its place after the restore, since cairo transforms points as they
             // are added to the path.
             cairo_restore(cr);
             cairo_fill(cr);
         }},
        {"share", [](cairo_t* cr) {
             cairo_move_to(cr, -0.38, 0.38);
             cairo_curve_to(cr, -0.38, -0.05, -0.1, -0.14, 0.12, -0.14);
             strokeW(cr, 0.13);
             // The head starts at x = 0.06, left of the curve's end at 0.12, and so hides the
             // line's round cap.
             poly(cr, {{0.06, -0.4}, {0.44, -0.14}, {0.06, 0.12}});
             cairo_fill(cr);
         }},
        {"magnifier", [](cairo_t* cr) {
             cairo_arc(cr, -0.08, -0.08, 0.26, 0, 2 * M_PI);
             strokeW(cr, 0.1);
             // The rim crosses the diagonal at -0.08 + 0.26 * 0.707 = 0.10, so a handle from 0.12
             // joins it without reaching into the lens.
             cairo_move_to(cr, 0.12, 0.12);
             cairo_line_to(cr, 0.4, 0.4);
             strokeW(cr, 0.16);
         }},
        {"restart", [](cairo_t* cr) {
             // An arc of 1.8 pi, or 324 degrees, that ends just left of the top; the arrowhead
             // sits over the gap and points clockwise.
             cairo_arc(cr, 0, 0.02, 0.32, -M_PI * 0.35, M_PI * 1.45);
             strokeW(cr, 0.11);
             poly(cr, {{0.1, -0.5}, {0.38, -0.3}, {0.08, -0.14}});
             cairo_fill(cr);
         }},
        {"undo", [](cairo_t* cr) {
             cairo_move_to(cr, -0.22, -0.12);
             cairo_line_to(cr, 0.12, -0.12);
             cairo_curve_to(cr, 0.48, -0.12, 0.48, 0.38, 0.12, 0.38);
             cairo_line_to(cr, -0.1, 0.38);
             strokeW(cr, 0.12);
             // The base of the head lies at x = -0.16, past the start of the line at -0.22, so no
             // gap shows between them.
             poly(cr, {{-0.44, -0.12}, {-0.16, -0.36}, {-0.16, 0.12}});
             cairo_fill(cr);
         }},
        {"speaker", [](cairo_t* cr) { speaker(cr, false); }},
        {"speaker-off", [](cairo_t* cr) { speaker(cr, true); }},
        {"padlock", [](cairo_t* cr) {
             // An end angle of 0 is taken as 2 pi, so the arc passes over the top. The left leg
             // has to be a subpath of its own because the arc ends on the right.
             cairo_arc(cr, 0, -0.12, 0.2, M_PI, 0);
             cairo_line_to(cr, 0.2, 0.0);
             cairo_move_to(cr, -0.2, 0.0);
             cairo_line_to(cr, -0.2, -0.12);
             strokeW(cr, 0.09);
             // The body starts at y = -0.02 and covers the ends of both legs at 0.
             cairo_rectangle(cr, -0.32, -0.02, 0.64, 0.48);
             cairo_fill(cr);
         }},
        {"plus", [](cairo_t* cr) {
             // Both rectangles run the same way round, so the middle, which they cover twice,
             // stays filled.
             cairo_rectangle(cr, -0.4, -0.11, 0.8, 0.22);
             cairo_rectangle(cr, -0.11, -0.4, 0.22, 0.8);
             cairo_fill(cr);
         }},
        {"close", [](cairo_t* cr) {
             cairo_move_to(cr, -0.3, -0.3);
             cairo_line_to(cr, 0.3, 0.3);
             cairo_move_to(cr, 0.3, -0.3);
             cairo_line_to(cr, -0.3, 0.3);
             strokeW(cr, 0.16);
         }},
        {"check", [](cairo_t* cr) {
             cairo_move_to(cr, -0.36, 0.02);
             cairo_line_to(cr, -0.1, 0.3);
             cairo_line_to(cr, 0.4, -0.34);
             strokeW(cr, 0.16);
         }},
        {"flag", [](cairo_t* cr) {
             cairo_move_to(cr, -0.3, -0.44);
             cairo_line_to(cr, -0.3, 0.46);
             strokeW(cr, 0.08);
             // The cloth starts inside the pole, whose line covers x from -0.34 to -0.26.
             cairo_move_to(cr, -0.28, -0.42);
             cairo_curve_to(cr, -0.05, -0.52, 0.1, -0.3, 0.4, -0.4);
             cairo_line_to(cr, 0.4, 0.02);
             // The upper edge moved down by 0.42 and run backwards, so the cloth is equally high
             // along its length; a change to one curve needs the same change in the other.
             cairo_curve_to(cr, 0.1, 0.12, -0.05, -0.1, -0.28, 0.0);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"facebook", [](cairo_t* cr) {
             cairo_move_to(cr, 0.22, -0.3);
             cairo_line_to(cr, 0.1, -0.3);
             cairo_curve_to(cr, 0.0, -0.3, -0.02, -0.22, -0.02, -0.14);
             cairo_line_to(cr, -0.02, 0.46);
             // The crossbar is a second subpath, so that one stroke draws it with the hook and
             // stem.
             cairo_move_to(cr, -0.2, -0.04);
             cairo_line_to(cr, 0.18, -0.04);
             strokeW(cr, 0.14);
         }},
        {"bird", [](cairo_t* cr) {
             cairo_move_to(cr, -0.44, 0.2);
             cairo_curve_to(cr, -0.1, 0.36, 0.3, 0.2, 0.32, -0.16);
             cairo_line_to(cr, 0.44, -0.28);
             cairo_line_to(cr, 0.3, -0.26);
             cairo_curve_to(cr, 0.22, -0.36, 0.04, -0.34, 0.02, -0.18);
             cairo_curve_to(cr, -0.14, -0.2, -0.3, -0.26, -0.38, -0.34);
             cairo_curve_to(cr, -0.42, -0.2, -0.36, -0.08, -0.28, -0.04);
             cairo_curve_to(cr, -0.3, 0.08, -0.2, 0.12, -0.14, 0.14);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"people", [](cairo_t* cr) {
             for (double dx : {-0.18, 0.2}) {
                 // The left figure is drawn at 0.85 of the size of the right one, but both bodies
                 // stand on y = 0.36.
                 const double s = dx < 0 ? 0.85 : 1.0;
                 cairo_arc(cr, dx, -0.18 * s, 0.14 * s, 0, 2 * M_PI);
                 cairo_fill(cr);
                 // From pi to 0 the arc passes over the top, and the fill closes the flat side
                 // below.
                 cairo_arc(cr, dx, 0.36, 0.26 * s, M_PI, 0);
                 cairo_fill(cr);
             }
         }},
        {"profile", [](cairo_t* cr) {
             cairo_arc(cr, 0, -0.16, 0.18, 0, 2 * M_PI);
             cairo_fill(cr);
             // The shoulders begin at 0.44 - 0.36 = 0.08, a little below the head, which ends at
             // 0.02.
             cairo_arc(cr, 0, 0.44, 0.36, M_PI, 0);
             cairo_fill(cr);
         }},
        {"newspaper", [](cairo_t* cr) {
             cairo_rectangle(cr, -0.42, -0.32, 0.84, 0.64);
             cairo_set_line_width(cr, 0.07);
             cairo_stroke(cr);
             cairo_rectangle(cr, -0.32, -0.22, 0.26, 0.2);
             cairo_fill(cr);
             // Lines of text: the two with negative y stand to the right of the filled block, 0.3
             // wide, and the two with positive y run 0.64 wide below it.
             for (double y : {-0.18, -0.06, 0.06, 0.18})
                 cairo_rectangle(cr, y > 0 ? -0.32 : 0.02, y, y > 0 ? 0.64 : 0.3, 0.05);
             cairo_fill(cr);
         }},
        {"cart", [](cairo_t* cr) {
             cairo_move_to(cr, -0.46, -0.3);
             cairo_line_to(cr, -0.3, -0.3);
             cairo_line_to(cr, -0.18, 0.14);
             cairo_line_to(cr, 0.3, 0.14);
             cairo_line_to(cr, 0.4, -0.18);
             cairo_line_to(cr, -0.24, -0.18);
             strokeW(cr, 0.08);
             cairo_arc(cr, -0.12, 0.3, 0.07, 0, 2 * M_PI);
             // The line cairo adds between the wheels runs out and back along y = 0.3, so it has
             // no area to fill.
             cairo_arc(cr, 0.24, 0.3, 0.07, 0, 2 * M_PI);
             cairo_fill(cr);
         }},
        {"up", [](cairo_t* cr) {
             poly(cr, {{0, -0.46}, {0.38, -0.04}, {0.14, -0.04}, {0.14, 0.42}, {-0.14, 0.42}, {-0.14, -0.04}, {-0.38, -0.04}});
             cairo_fill(cr);
         }},
        {"back", [](cairo_t* cr) {
             poly(cr, {{-0.44, 0}, {-0.04, -0.38}, {-0.04, -0.14}, {0.42, -0.14}, {0.42, 0.14}, {-0.04, 0.14}, {-0.04, 0.38}});
             cairo_fill(cr);
         }},
        {"down", [](cairo_t* cr) {
             // The "up" arrow with each y negated.
             poly(cr, {{0, 0.46}, {0.38, 0.04}, {0.14, 0.04}, {0.14, -0.42}, {-0.14, -0.42}, {-0.14, 0.04}, {-0.38, 0.04}});
             cairo_fill(cr);
         }},
        {"grid", [](cairo_t* cr) {
             // Four squares of 0.35 with a gap of 0.1: the first ends at -0.05 and the next starts
             // at 0.05.
             for (double x : {-0.4, 0.05})
                 for (double y : {-0.4, 0.05})
                     cairo_rectangle(cr, x, y, 0.35, 0.35);
             cairo_fill(cr);
         }},
        {"chat", [](cairo_t* cr) {
             cairo_save(cr);
             // Squashes the circle into an ellipse 0.88 wide and 0.66 high; the scale is undone
             // before the tail is added, so it does not affect that.
             cairo_scale(cr, 1, 0.75);
             cairo_arc(cr, 0, -0.08, 0.44, 0, 2 * M_PI);
             cairo_restore(cr);
             cairo_fill(cr);
             poly(cr, {{-0.3, 0.14}, {-0.36, 0.46}, {0.0, 0.24}});
             cairo_fill(cr);
         }},
        {"toxic", [](cairo_t* cr) {
             // Three wedges, each 1 radian wide and 120 degrees from the next, the first pointing
             // up, gathered into one path for a single fill.
             for (int i = 0; i < 3; ++i) {
                 cairo_save(cr);
                 cairo_rotate(cr, i * 2 * M_PI / 3);
                 cairo_move_to(cr, 0, 0);
                 cairo_arc(cr, 0, 0, 0.46, -M_PI / 2 - 0.5, -M_PI / 2 + 0.5);
                 cairo_close_path(cr);
                 cairo_restore(cr);
             }
             cairo_fill(cr);
             // Clearing a disc of 0.13 and filling one of 0.08 again leaves an empty ring 0.05
             // wide around the centre.
             cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
             cairo_arc(cr, 0, 0, 0.13, 0, 2 * M_PI);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
             cairo_arc(cr, 0, 0, 0.08, 0, 2 * M_PI);
             cairo_fill(cr);
         }},
        {"mine", [](cairo_t* cr) {
             // Eight spokes, 45 degrees apart; the disc of radius 0.3 covers their inner part, so
             // that 0.16 and the round caps stick out.
             for (int i = 0; i < 8; ++i) {
                 const double a = i * M_PI / 4;
                 cairo_move_to(cr, 0, 0);
                 cairo_line_to(cr, 0.46 * std::cos(a), 0.46 * std::sin(a));
             }
             strokeW(cr, 0.1);
             cairo_arc(cr, 0, 0, 0.3, 0, 2 * M_PI);
             cairo_fill(cr);
         }},
        {"flame", [](cairo_t* cr) {
             cairo_move_to(cr, 0, -0.48);
             cairo_curve_to(cr, 0.1, -0.2, 0.38, -0.08, 0.34, 0.18);
             cairo_curve_to(cr, 0.3, 0.42, 0.1, 0.48, 0, 0.48);
             cairo_curve_to(cr, -0.2, 0.48, -0.36, 0.36, -0.34, 0.12);
             cairo_curve_to(cr, -0.32, -0.08, -0.12, -0.14, -0.1, -0.3);
             cairo_curve_to(cr, -0.02, -0.24, 0.0, -0.36, 0, -0.48);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"infinity", [](cairo_t* cr) {
             // Each loop leaves the origin in the direction in which the other one arrives, so the
             // lines cross there without a kink.
             cairo_move_to(cr, 0, 0);
             cairo_curve_to(cr, 0.12, -0.22, 0.42, -0.22, 0.42, 0);
             cairo_curve_to(cr, 0.42, 0.22, 0.12, 0.22, 0, 0);
             cairo_curve_to(cr, -0.12, -0.22, -0.42, -0.22, -0.42, 0);
             cairo_curve_to(cr, -0.42, 0.22, -0.12, 0.22, 0, 0);
             strokeW(cr, 0.1);
         }},
        {"menu", [](cairo_t* cr) {
             // y is the middle of a bar 0.14 high.
             for (double y : {-0.28, 0.0, 0.28})
                 cairo_rectangle(cr, -0.38, y - 0.07, 0.76, 0.14);
             cairo_fill(cr);
         }},
        {"cloud", [](cairo_t* cr) {
             cairo_arc(cr, -0.2, 0.08, 0.2, 0, 2 * M_PI);
             // The discs lie at different heights, so the lines cairo would draw between them
             // would enclose a stray triangle.
             cairo_new_sub_path(cr);
             cairo_arc(cr, 0.06, -0.06, 0.26, 0, 2 * M_PI);
             cairo_new_sub_path(cr);
             cairo_arc(cr, 0.28, 0.12, 0.16, 0, 2 * M_PI);
             cairo_fill(cr);
             // Closes the hollows between the discs and gives a flat base at y = 0.28, the lowest
             // point of both outer discs.
             cairo_rectangle(cr, -0.2, 0.08, 0.48, 0.2);
             cairo_fill(cr);
         }},
        {"coins", [](cairo_t* cr) {
             for (int i = 0; i < 3; ++i) {
                 cairo_save(cr);
                 // The first coin lies lowest, and each later one 0.2 higher and 0.08 to the
                 // right. An ellipse is about 0.27 high, so neighbours overlap and merge into one
                 // stack.
                 cairo_translate(cr, -0.1 + i * 0.08, 0.3 - i * 0.2);
                 cairo_scale(cr, 1, 0.4);
                 cairo_arc(cr, 0, 0, 0.34, 0, 2 * M_PI);
                 cairo_restore(cr);
                 cairo_fill(cr);
             }
         }},
        {"hand", [](cairo_t* cr) {
             cairo_move_to(cr, -0.46, 0.22);
             cairo_line_to(cr, -0.2, 0.22);
             cairo_curve_to(cr, 0.0, 0.1, 0.2, 0.12, 0.44, 0.0);
             cairo_line_to(cr, 0.46, 0.12);
             cairo_curve_to(cr, 0.2, 0.36, 0.0, 0.44, -0.2, 0.44);
             cairo_line_to(cr, -0.46, 0.44);
             cairo_close_path(cr);
             cairo_fill(cr);
             cairo_save(cr);
             cairo_translate(cr, 0.02, -0.2);
             cairo_scale(cr, 0.55, 0.55);
             // The corners of the "bolt" icon, here at 0.55 of its size; they are a copy, so a
             // change to one does not reach the other.
             poly(cr, {{0.1, -0.5}, {-0.3, 0.06}, {-0.04, 0.06}, {-0.14, 0.5}, {0.3, -0.1}, {0.04, -0.1}});
             cairo_restore(cr);
             cairo_fill(cr);
         }},
        {"swap", [](cairo_t* cr) {
             poly(cr, {{-0.44, -0.14}, {-0.16, -0.38}, {-0.16, -0.24}, {0.4, -0.24}, {0.4, -0.04}, {-0.16, -0.04}, {-0.16, 0.1}});
             // The first arrow turned by half a turn and moved down by 0.04. Turning keeps the
             // winding direction, so the small overlap of the two stays filled.
             poly(cr, {{0.44, 0.18}, {0.16, 0.42}, {0.16, 0.28}, {-0.4, 0.28}, {-0.4, 0.08}, {0.16, 0.08}, {0.16, -0.06}});
             cairo_fill(cr);
         }},
        {"apocalypse", [](cairo_t* cr) {
             star(cr, 12, 0.5, 0.3, 0);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
             // The hole stays well within the inner radius of 0.3, so the twelve rays remain
             // joined by a ring.
             cairo_arc(cr, 0, 0, 0.2, 0, 2 * M_PI);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
         }},
    };
    return table;
}
}

bool Icons::draw(cairo_t* cr, const std::string& name, double cx, double cy, double size, Color color)
{
    const auto it = painters().find(name);
    // An unknown name is reported by false before anything on `cr` has been touched.
    if (it == painters().end())
        return false;
    // Drawn in a group of its own: cut-outs (the hole of a gear) must not punch through
    // whatever lies under the icon.
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // One unit of the box now spans `size`, so `size` is the full width of the icon and (cx, cy)
    // its middle.
    cairo_scale(cr, size, size);
    // A path left over from the caller would otherwise be filled along with the painter's first
    // shape.
    cairo_new_path(cr);
    // Opaque here, with the alpha kept for the final paint; otherwise parts of a translucent icon
    // would look denser wherever they overlap.
    cairo_set_source_rgba(cr, color.r, color.g, color.b, 1.0);
    it->second(cr);
    cairo_restore(cr);
    // The group stays the source of `cr` after this call, so a caller that draws on must set its
    // own colour again.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, color.a);
    return true;
}

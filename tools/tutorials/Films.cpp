#include "Films.h"
#include "Metal.h"
#include "Palette.h"
#include "Stage.h"
#include "Text.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
struct Row {
    double x0, y, size, gap;
    double x(double slot) const { return x0 + slot * (size + gap); }
    double cx(double slot) const { return x(slot) + size / 2; }
    double cy() const { return y + size / 2; }
};

Row centredRow(const Canvas& c, int n, double size, double gap)
{
    const double w = n * size + (n - 1) * gap;
    return {(c.width() - w) / 2, (c.height() - size) / 2, size, gap};
}

// The films loop. Over their last frames the opening picture fades back in over the action,
// so the seam from the last frame to the first is one more small step, and frame 1 (which
// some popups show as their still picture) is the scene itself rather than an empty well.
void closeLoop(Canvas& c, int frame, int frames, void (*scene)(Canvas&, int))
{
    constexpr int kOut = 8;
    if (frame < frames - kOut)
        return;
    Canvas opening(c.width(), c.height(), c.scale());
    scene(opening, 0);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_scale(cr, 1 / c.scale(), 1 / c.scale());
    cairo_set_source_surface(cr, opening.surface(), 0, 0);
    cairo_paint_with_alpha(cr, double(frame - (frames - kOut) + 1) / (kOut + 1));
    cairo_restore(cr);
}

// A pointer that travels between key points; each point is (frame, x, y).
struct Waypoint {
    int frame;
    double x, y;
};

void pointerAlong(Canvas& c, int frame, const std::vector<Waypoint>& path, const std::vector<int>& clicks)
{
    double x = path.front().x, y = path.front().y;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        if (frame >= path[i].frame) {
            const double t = Stage::ease(frame, path[i].frame, path[i + 1].frame);
            x = Stage::lerp(path[i].x, path[i + 1].x, t);
            y = Stage::lerp(path[i].y, path[i + 1].y, t);
        }
    }
    double click = -1;
    for (int start : clicks)
        if (frame >= start && frame < start + 6)
            click = (frame - start) / 6.0;
    Stage::pointer(c, x, y, click);
}

void caption(Canvas& c, const std::string& text, int frame, int from)
{
    if (frame < from)
        return;
    TextStyle t;
    t.family = "Roboto Condensed";
    t.size = 14;
    t.fill = Palette::weldHot;
    t.glow = 3;
    t.glowColor = Palette::weld;
    Text::draw(c, text, 10, c.height() - 20, c.width() - 20, 14, t);
}

TileKind weldKind(int frame, int start) { return frame >= start ? TileKind::Weld1 : TileKind::Plain; }

void basic(Canvas& c, int f)
{
    Stage::background(c);
    const double S = 48, g = 6;
    const double x0 = (c.width() - (4 * S + 3 * g)) / 2, y0 = 30;
    const char top[] = "WEDL", bottom[] = "RASP";
    const double t = Stage::ease(f, 46, 62);
    for (int i = 0; i < 4; ++i) {
        Stage::tile(c, TileKind::Plain, bottom[i], x0 + i * (S + g), y0 + S + g, S);
    }
    for (int i = 0; i < 4; ++i) {
        double x = x0 + i * (S + g), lift = 0;
        TileKind kind = weldKind(f, 62);
        if (i == 2 || i == 3) {
            const double dx = (i == 2 ? 1 : -1) * (S + g) * t;
            x += dx;
            lift = std::sin(t * M_PI) * (i == 2 ? 1.0 : 0.5);
            if (f < 62 && ((i == 2 && f >= 20) || (i == 3 && f >= 42)))
                kind = TileKind::Selected;
        }
        if (i != 2)
            Stage::tile(c, kind, top[i], x, y0, S, lift);
    }
    // The carried tile is drawn last so it passes over its neighbour.
    {
        TileKind kind = f >= 62 ? TileKind::Weld1 : (f >= 20 ? TileKind::Selected : TileKind::Plain);
        Stage::tile(c, kind, top[2], x0 + 2 * (S + g) + (S + g) * t, y0, S, std::sin(t * M_PI));
    }
    const double dx = x0 + 2 * (S + g) + S / 2, lx = x0 + 3 * (S + g) + S / 2, ty = y0 + S / 2;
    const double rx = c.width() - 30, ry = c.height() - 15;
    pointerAlong(c, f, {{0, rx, ry}, {18, dx, ty}, {24, dx, ty}, {40, lx, ty}, {62, lx, ty}, {90, rx, ry}}, {18, 40});
    caption(c, "CLICK A TILE, THEN A NEIGHBOUR", f, 0);
}

void blank(Canvas& c, int f)
{
    Stage::background(c);
    const Row r = centredRow(c, 4, 80, 10);
    const char word[] = "FOR";
    for (int i = 0; i < 3; ++i)
        Stage::tile(c, weldKind(f, 50), word[i], r.x(i), r.y, r.size);
    const char stamped = f >= 44 ? 'M' : 0;
    Stage::tile(c, f >= 50 ? TileKind::Weld1 : (f >= 12 && f < 44 ? TileKind::Selected : TileKind::Wood), stamped, r.x(3),
                r.y, r.size, 0, true);
    if (f >= 22 && f < 44) {
        // The letter picker pops up beside the blank tile.
        const double a = Stage::ease(f, 22, 28) * (1 - Stage::ease(f, 40, 44));
        cairo_push_group(c.cr());
        const double px = r.x(3) - 150, py = r.y + 8, pw = 140, ph = 64;
        Metal::plate(c, px, py, pw, ph, 8, Color::rgb(0x3d444a), 3, 2);
        const char keys[] = "KLM";
        for (int k = 0; k < 3; ++k) {
            const double kx = px + 8 + k * 44;
            const bool hit = k == 2 && f >= 34;
            Metal::plate(c, kx, py + 10, 38, 42, 6, hit ? Color::rgb(0x9fe6ff) : Color::rgb(0xb3bbc2), 5 + k, 1);
            TextStyle t;
            t.family = "Roboto";
            t.weight = 900;
            t.size = 26;
            t.fill = Color::rgb(0x23282d);
            t.engraved = true;
            Text::draw(c, std::string(1, keys[k]), kx, py + 14, 38, 34, t);
        }
        cairo_pop_group_to_source(c.cr());
        cairo_paint_with_alpha(c.cr(), a);
    }
    const double bx = r.cx(3), by = r.cy();
    const double mx = r.x(3) - 150 + 8 + 88 + 19, my = r.y + 8 + 31;
    const double rx = c.width() - 30, ry = c.height() - 10;
    pointerAlong(c, f, {{0, rx, ry}, {10, bx, by}, {24, bx, by}, {32, mx, my}, {46, mx, my}, {60, rx, ry}}, {10, 15, 32});
}

// A row of tiles where two swap places (neighbours or far apart), then the row welds.
void swapRow(Canvas& c, int f, const char* letters, int a, int b, int frames, bool jump)
{
    Stage::background(c);
    const int n = static_cast<int>(std::string(letters).size());
    const Row r = centredRow(c, n, n > 4 ? 72 : 80, 8);
    const int clickA = 12, clickB = 30, swapStart = 35, swapEnd = jump ? 52 : 48, weld = swapEnd;
    const double t = Stage::ease(f, swapStart, swapEnd);
    for (int i = 0; i < n; ++i) {
        if (i == a || i == b)
            continue;
        Stage::tile(c, weldKind(f, weld), letters[i], r.x(i), r.y, r.size);
    }
    for (int pass = 0; pass < 2; ++pass) {
        const int i = pass ? a : b, to = pass ? b : a;
        const double x = Stage::lerp(r.x(i), r.x(to), t);
        const double arc = jump ? std::sin(t * M_PI) * (pass ? -1 : 1) * 14 : 0;
        const bool selected = (i == a && f >= clickA + 2) || (i == b && f >= clickB + 2);
        const TileKind kind = f >= weld ? TileKind::Weld1 : (selected ? TileKind::Selected : TileKind::Plain);
        Stage::tile(c, kind, letters[i], x, r.y + arc, r.size, std::sin(t * M_PI) * (pass ? 1.0 : 0.4));
    }
    pointerAlong(c, f,
                 {{0, c.width() - 30, c.height() - 10},
                  {clickA, r.cx(a), r.cy()},
                  {clickA + 5, r.cx(a), r.cy()},
                  {clickB, r.cx(b), r.cy()},
                  {weld + 6, r.cx(b), r.cy()},
                  {frames - 8, c.width() - 30, c.height() - 10}},
                 {clickA, clickB});
}

void four(Canvas& c, int f) { swapRow(c, f, "GAERS", 1, 2, 80, false); }
// METAL, not SPARK: WordNet files Spark as a person, and the game puts forward no such word.
void jump(Canvas& c, int f) { swapRow(c, f, "LETAM", 0, 4, 71, true); }

void cross(Canvas& c, int f)
{
    Stage::background(c);
    const char grid[4][6] = {"WELDS", "IATON", "RUMPE", "EKAGT"};
    const double g = 4, S = std::min((c.width() - 16 - 4 * g) / 5, (c.height() - 16 - 3 * g) / 4);
    const double x0 = (c.width() - (5 * S + 4 * g)) / 2, y0 = (c.height() - (4 * S + 3 * g)) / 2;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            TileKind kind = TileKind::Plain;
            if (row == 0 && col < 4 && f >= 4 + col * 3)
                kind = TileKind::Weld1; // across, left to right
            if (col == 0 && f >= 22 + row * 3)
                kind = TileKind::Weld2; // down, top to bottom
            Stage::tile(c, kind, grid[row][col], x0 + col * (S + g), y0 + row * (S + g), S);
        }
}

void group(Canvas& c, int f)
{
    Stage::background(c);
    const Row r = centredRow(c, 5, 72, 8);
    const char letters[] = "SWIRE";
    const double t = Stage::ease(f, 40, 54);
    // The loose tile slides underneath to the far end while the group moves one space.
    Stage::tile(c, weldKind(f, 54), letters[0], Stage::lerp(r.x(0), r.x(4), t), r.y + std::sin(t * M_PI) * 10, r.size);
    int selectedUpTo = 0;
    if (f >= 10)
        selectedUpTo = 1 + static_cast<int>(std::min(3.0, (f - 10) / 5.0));
    for (int i = 1; i < 5; ++i) {
        const TileKind kind = f >= 54 ? TileKind::Weld1 : (i <= selectedUpTo ? TileKind::Selected : TileKind::Plain);
        Stage::tile(c, kind, letters[i], Stage::lerp(r.x(i), r.x(i - 1), t), r.y, r.size, std::sin(t * M_PI) * 0.6);
    }
    if (f >= 10 && f < 54) {
        const double gx = Stage::lerp(r.x(1), r.x(0), t);
        Stage::groupOutline(c, gx, r.y, r.x(selectedUpTo) + r.size - r.x(1), r.size);
    }
    pointerAlong(c, f,
                 {{0, c.width() - 30, c.height() - 10},
                  {10, r.cx(1), r.cy()},
                  {28, r.cx(4), r.cy()},
                  {40, r.cx(4), r.cy()},
                  {54, r.cx(3), r.cy()},
                  {68, c.width() - 30, c.height() - 10}},
                 {10, 36});
}

void reverse(Canvas& c, int f)
{
    Stage::background(c);
    const Row r = centredRow(c, 4, 80, 10);
    const char letters[] = "TLOB";
    const double t = Stage::ease(f, 38, 56);
    int selectedUpTo = -1;
    if (f >= 12)
        selectedUpTo = static_cast<int>(std::min(3.0, (f - 12) / 5.0));
    for (int i = 0; i < 4; ++i) {
        const int to = 3 - i;
        const double arc = std::sin(t * M_PI) * (i % 2 ? 12 : -12);
        const TileKind kind = f >= 56 ? TileKind::Weld1 : (i <= selectedUpTo ? TileKind::Selected : TileKind::Plain);
        Stage::tile(c, kind, letters[i], Stage::lerp(r.x(i), r.x(to), t), r.y + arc, r.size, std::sin(t * M_PI) * 0.5);
    }
    if (f >= 12 && f < 56)
        Stage::groupOutline(c, r.x(0), r.y, r.x(std::max(0, selectedUpTo)) + r.size - r.x(0), r.size);
    pointerAlong(c, f,
                 {{0, c.width() - 30, c.height() - 10},
                  {12, r.cx(0), r.cy()},
                  {28, r.cx(3), r.cy()},
                  {44, r.cx(3), r.cy()},
                  {70, c.width() - 30, c.height() - 10}},
                 {12, 30, 35});
}

template <int Frames, void (*Scene)(Canvas&, int)>
void looped(Canvas& c, int frame)
{
    Scene(c, frame);
    closeLoop(c, frame, Frames, Scene);
}

// The 450 by 120 films lie 59 or 49 points into pages 476 wide and reach down to the "Do not
// show" line: their scene keeps to the left 410 and the top 96 points. The crossword film lies
// at x 149 of a page 468 wide under text that reaches x 250 and y 135 of the page: its scene
// keeps right of that text and inside the page.
constexpr SceneArea kStrip{0, 0, 410, 96};
// The first page's film lies 232 points into the two-player tutorial's page, 26 points short of
// the card's right rim: its scene keeps to the left 234 points.
constexpr SceneArea kBasic{0, 0, 234, 190};
constexpr SceneArea kCrossword{104, 56, 214, 176};

const Film kFilms[] = {
    {"tutorial-anim-basic", 131, 260, 190, kBasic, looped<131, basic>},
    {"tutorial-anim-blank", 68, 450, 120, kStrip, looped<68, blank>},
    {"tutorial-anim-four", 80, 450, 120, kStrip, looped<80, four>},
    {"tutorial-anim-cross", 53, 360, 288, kCrossword, looped<53, cross>},
    {"tutorial-anim-jump", 71, 450, 120, kStrip, looped<71, jump>},
    {"tutorial-anim-group", 76, 450, 120, kStrip, looped<76, group>},
    {"tutorial-anim-reverse", 82, 450, 120, kStrip, looped<82, reverse>},
};
}

const Film* Films::all(size_t& count)
{
    count = std::size(kFilms);
    return kFilms;
}

// Lays the screens rendered into the review folder (the tests write them there at the design
// size) on contact sheets as a player's monitor shows them in full screen: each screen scaled to
// fit the monitor whole and centred, the bars black, two monitors a row at half size, with the
// screen's name under each, so every screen can be looked over on one monitor size at a time.
//   vorlix_screen_sheet REVIEW_DIR WIDTHxHEIGHT [PREFIX...]   -> REVIEW_DIR/screens-WxH-NN.png
#include "Canvas.h"
#include "FittedPicture.h"
#include "OutputFile.h"
#include "Text.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int kCols = 2, kRows = 3;
constexpr double kShrink = 0.5, kLabel = 24;

// One monitor: black, the screen fitted into it whole and centred.
void monitor(cairo_t* cr, const fs::path& file, double x, double y, double w, double h)
{
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    paintFitted(cr, file.string(), x, y, w, h);
}
}

int main(int argc, char** argv)
{
    int sw = 0, sh = 0;
    if (argc < 3 || std::sscanf(argv[2], "%dx%d", &sw, &sh) != 2 || sw <= 0 || sh <= 0) {
        std::fprintf(stderr, "usage: %s REVIEW_DIR WIDTHxHEIGHT [PREFIX...]\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    const std::vector<std::string> prefixes(argv + 3, argv + argc);
    std::vector<fs::path> files;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file() || e.path().extension() != ".png" || name.rfind("screens-", 0) == 0 ||
                name.rfind("sheet-", 0) == 0)
                continue;
            if (prefixes.empty() || std::any_of(prefixes.begin(), prefixes.end(),
                                                [&](const std::string& p) { return name.rfind(p, 0) == 0; }))
                files.push_back(e.path());
        }
    std::sort(files.begin(), files.end());
    const double cw = sw * kShrink, ch = sh * kShrink;
    int sheet = 0;
    for (size_t first = 0; first < files.size(); first += kCols * kRows) {
        Canvas c(kCols * (cw + 16) + 16, kRows * (ch + kLabel + 16) + 16, 1);
        cairo_t* cr = c.cr();
        cairo_set_source_rgb(cr, 0.22, 0.23, 0.25);
        cairo_paint(cr);
        for (size_t i = first; i < std::min(files.size(), first + kCols * kRows); ++i) {
            const size_t k = i - first;
            const double x = 16 + (k % kCols) * (cw + 16), y = 16 + (k / kCols) * (ch + kLabel + 16);
            monitor(cr, files[i], x, y, cw, ch);
            TextStyle t;
            t.size = 14;
            t.weight = 400;
            t.fill = Color::rgb(0xdddddd);
            Text::draw(c, files[i].filename().string(), x, y + ch + 4, cw, 16, t);
        }
        char name[64];
        std::snprintf(name, sizeof name, "screens-%dx%d-%02d.png", sw, sh, ++sheet);
        OutputFile::writeIfChanged(dir / name, c.png());
    }
    std::printf("%zu screens on %d sheets of %dx%d monitors in %s\n", files.size(), sheet, sw, sh, dir.c_str());
    return 0;
}

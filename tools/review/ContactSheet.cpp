// Lays every PNG of the bundle (or those whose names start with one of the given prefixes)
// on numbered contact sheets, each picture over a checkerboard with its name and size, so a
// person can look the whole art set over in a few images.
//   vorlix_contact_sheet BUNDLE_DIR OUT_DIR [PREFIX...]
#include "Canvas.h"
#include "FittedPicture.h"
#include "Metal.h"
#include "OutputFile.h"
#include "Text.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// 48 pictures to a sheet; main steps through the files by the same product.
constexpr int kCols = 8, kRows = 6;
// A cell is 200 wide and 230 high with its label strip, which makes a sheet 1600 by 1380.
constexpr double kCell = 200, kPic = 170, kLabel = 30;

// Squares of 10 units start at the box's corner; the clip cuts off those that would run past the
// right or bottom edge when the size is not a multiple of 10.
void checker(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int i = 0; i * 10 < w; ++i)
        for (int j = 0; j * 10 < h; ++j) {
            const double v = (i + j) % 2 ? 0.32 : 0.42;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Draws the files from index first on, 48 at most. With 100 files the third sheet starts at 96 and
// holds four pictures, the rest staying background.
void drawSheet(const std::vector<fs::path>& files, size_t first, const fs::path& bundle, const fs::path& outFile)
{
    Canvas c(kCols * kCell, kRows * (kCell + kLabel), 1);
    cairo_t* cr = c.cr();
    cairo_set_source_rgb(cr, 0.12, 0.13, 0.14);
    cairo_paint(cr);
    for (size_t i = first; i < std::min(files.size(), first + kCols * kRows); ++i) {
        const size_t k = i - first;
        // For k = 10 the column is 2 and the row 1, so x = 2 * 200 + 15 = 415 and y = 230 + 8 =
        // 238.
        const double x = (k % kCols) * kCell + (kCell - kPic) / 2, y = (k / kCols) * (kCell + kLabel) + 8;
        checker(cr, x, y, kPic, kPic);
        // A file that does not decode leaves the bare checkerboard with "0x0" under it, so it
        // still shows up on the sheet.
        const auto [w, h] = paintFitted(cr, files[i].string(), x, y, kPic, kPic);
        TextStyle t;
        t.size = 11;
        t.weight = 400;
        t.fill = Color::rgb(0xdddddd);
        const std::string name = fs::relative(files[i], bundle).string();
        // The name gets 12 units more on each side than the picture, 194 of the cell's 200, so
        // neighbouring names have separate boxes.
        Text::draw(c, name, x - 12, y + kPic + 2, kPic + 24, 13, t);
        t.fill = Color::rgb(0x88aacc);
        Text::draw(c, std::to_string(w) + "x" + std::to_string(h), x, y + kPic + 16, kPic, 12, t);
    }
    OutputFile::writeIfChanged(outFile, c.png());
}
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BUNDLE_DIR OUT_DIR [PREFIX...]\n", argv[0]);
        return 2;
    }
    const fs::path bundle = argv[1], out = argv[2];
    std::vector<std::string> prefixes(argv + 3, argv + argc);
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(bundle)) {
        if (!e.is_regular_file() || e.path().extension() != ".png")
            continue;
        // The path within the bundle, folders included, so a prefix can pick out a whole
        // subfolder.
        const std::string name = fs::relative(e.path(), bundle).string();
        if (prefixes.empty() || std::any_of(prefixes.begin(), prefixes.end(),
                                            [&](const std::string& p) { return name.rfind(p, 0) == 0; }))
            files.push_back(e.path());
    }
    // Directory iteration has no set order; sorting gives the same files the same places on each
    // run.
    std::sort(files.begin(), files.end());
    fs::create_directories(out);
    int sheet = 0;
    for (size_t i = 0; i < files.size(); i += kCols * kRows) {
        char name[32];
        // Counted up before use, so numbering starts at 01 and sheet ends as the total printed
        // below.
        std::snprintf(name, sizeof name, "sheet-%02d.png", ++sheet);
        drawSheet(files, i, bundle, out / name);
    }
    std::printf("%zu pictures on %d sheets in %s\n", files.size(), sheet, out.c_str());
    return 0;
}

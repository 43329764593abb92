// Draws every tile-related picture of the bundle into the folder given as the argument.
#include "LetterArt.h"
#include "OutputFile.h"
#include "RenderQueue.h"
#include "TilePainter.h"
#include <cstdio>
#include <string>

namespace {
// One row yields 26 pictures, one per letter, named prefix + lowercase letter + "@2x.png".
struct FaceSet {
    const char* prefix; // file name before the letter
    TileKind kind;
};

// The eleven lettered faces; note the hot tile wears the "broken" name and the broken tile
// the "anchor" name, as the board code asks for them.
constexpr FaceSet kFaces[] = {
    {"ipad-8x8-letter-", TileKind::Plain},          {"ipad-8x8-letter-2x-", TileKind::Double},
    {"ipad-8x8-letter-3x-", TileKind::Triple},      {"ipad-8x8-letter-4x-", TileKind::Quad},
    {"ipad-8x8-letter-broken-", TileKind::Hot},     {"ipad-8x8-letter-anchor-", TileKind::Broken},
    {"letter-toxic-", TileKind::Toxic},             {"ipad-8x8-letter-blank-", TileKind::Wood},
    {"ipad-8x8-letter-selected-", TileKind::Selected}, {"ipad-8x8-letter-wf1-", TileKind::Weld1},
    {"ipad-8x8-letter-wf2-", TileKind::Weld2},
};

// Picker letters are shown at their own size: pixel sizes fixed by the picker's layout.
struct PickerSize {
    char letter;
    // The height also sets the type size, because the painter uses 1.2 times the canvas height:
    // 28.8 for 'A' at 24, and 32.4 for 'Q' at 27.
    int w, h;
};
constexpr PickerSize kPicker[] = {
    {'A', 28, 24}, {'B', 23, 24}, {'C', 23, 25}, {'D', 25, 24}, {'E', 25, 24}, {'F', 24, 24}, {'G', 26, 26},
    {'H', 27, 24}, {'I', 12, 24}, {'J', 18, 25}, {'K', 27, 24}, {'L', 24, 24}, {'M', 32, 24}, {'N', 27, 25},
    {'O', 25, 25}, {'P', 25, 24}, {'Q', 24, 27}, {'R', 25, 24}, {'S', 18, 25}, {'T', 22, 24}, {'U', 24, 24},
    {'V', 24, 24}, {'W', 31, 25}, {'X', 26, 24}, {'Y', 23, 24}, {'Z', 22, 24},
};

// Letters are lowercase here because they go into the file name as they are; the capital to draw
// is worked out when the picture is queued.
struct IntroSize {
    char letter;
    // Measured before the scale factor of 2 that is passed with them, unlike the picker's sizes,
    // which are queued at scale 1.
    double w, h;
};
constexpr IntroSize kIntro[] = {{'v', 66, 44}, {'o', 46, 48}, {'r', 46, 46}, {'l', 50, 44}, {'i', 46, 48}, {'x', 50, 44}};
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUNDLE_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    RenderQueue q;
    constexpr double kTile = 86;
    for (const FaceSet& f : kFaces) {
        for (char ch = 'a'; ch <= 'z'; ++ch) {
            const char upper = static_cast<char>(ch - 'a' + 'A');
            q.add(std::string(f.prefix) + ch + "@2x.png", kTile, kTile, 2,
                  [kind = f.kind, upper](Canvas& c) { TilePainter::paint(c, kind, upper); });
        }
    }
    // Letter 0 stands for no letter. This name has no letter suffix, so it does not clash with the
    // "ipad-8x8-letter-blank-a" series from the loop above.
    q.add("ipad-8x8-letter-blank@2x.png", kTile, kTile, 2, [](Canvas& c) { TilePainter::paint(c, TileKind::Wood, 0); });
    q.add("ipad-8x8-letter-selected-blank@2x.png", kTile, kTile, 2,
          [](Canvas& c) { TilePainter::paint(c, TileKind::Selected, 0, true); });
    q.add("ipad-8x8-letter-wf1-blank@2x.png", kTile, kTile, 2,
          [](Canvas& c) { TilePainter::paint(c, TileKind::Weld1, 0, true); });
    q.add("gigawatt_overlay@2x.png", kTile, kTile, 2, TilePainter::gigawattOverlay);
    q.add("mine_overlay@2x.png", kTile, kTile, 2, TilePainter::mineOverlay);
    q.add("VORLIX-tiles-MinedTileOverlay-Red@2x.png", kTile, kTile, 2, TilePainter::minedRedOverlay);
    // The overlay is painted onto the finished G tile, so the order of the two calls matters.
    q.add("gw-tile-alert@2x.png", kTile, kTile, 2, [](Canvas& c) {
        TilePainter::paint(c, TileKind::Plain, 'G');
        TilePainter::gigawattOverlay(c);
    });

    // Weld seams: pixels equal points on the 86-point tile, names already carry "@2x".
    const char* edges[] = {"t", "b", "l", "r"};
    // Makes 28 strips, seven frames for each edge. Indices 0 and 1, top and bottom, are 86 by 12,
    // and the other two are 12 by 86. The index itself goes to the painter, so reordering the edge
    // names would put seams under the wrong file names.
    for (int e = 0; e < 4; ++e) {
        for (int frame = 1; frame <= 7; ++frame) {
            const bool across = e < 2;
            q.add(std::string("ipad-8x8-letter-weld-") + edges[e] + "-edge-" + std::to_string(frame) + "@2x.png",
                  across ? 86 : 12, across ? 12 : 86, 1, [frame, e](Canvas& c) { TilePainter::weldEdge(c, frame, e); });
        }
    }

    // These names use the capital as listed and carry no "@2x", for example
    // "ipad-gs-uni-keyboard-A.png".
    for (const PickerSize& p : kPicker)
        q.add(std::string("ipad-gs-uni-keyboard-") + p.letter + ".png", p.w, p.h, 1,
              [letter = p.letter](Canvas& c) { LetterArt::pickerLetter(c, letter); });
    q.add("ipad-gs-uni-keyboard-arrow.png", 24, 25, 1, LetterArt::pickerArrow);

    // The canvas is 480 by 420, built from the same constants as the frame list. At scale 1 the
    // listed offsets are therefore sheet pixels; another scale would break that match.
    q.add("avatar-default-spritesheet@2x.png", LetterArt::kSheetColumns * LetterArt::kSheetCell[0],
          6 * LetterArt::kSheetCell[1], 1, LetterArt::avatarSheet);
    q.add("avatar-default-tile-blue.png", 130, 130, 1, [](Canvas& c) { LetterArt::avatarTile(c, true); });
    q.add("avatar-default-tile-red.png", 130, 130, 1, [](Canvas& c) { LetterArt::avatarTile(c, false); });
    for (const IntroSize& l : kIntro)
        q.add(std::string("launch-screen-letter-") + l.letter + "@2x.png", l.w, l.h, 2,
              [letter = static_cast<char>(l.letter - 'a' + 'A')](Canvas& c) { LetterArt::introLetter(c, letter); });

    // The frame list is written even if some pictures failed, and its own failure adds to the same
    // count. Any failure makes the exit code 1, while 2 is kept for wrong usage.
    int failures = q.run(out);
    if (!OutputFile::writeIfChanged(out / "avatar-default-spritesheet-coordinates@2x.plist", LetterArt::avatarFrameList()))
        ++failures;
    return failures == 0 ? 0 : 1;
}

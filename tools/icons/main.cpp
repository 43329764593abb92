// Draws the game's icon, the board's steel tile bearing the game's initial: once into the bundle
// (the window's icon) and once for every size of the desktop's icon theme.
//   vorlix_gen_icons BUNDLE_DIR ICON_THEME_DIR ICON_NAME
// ICON_THEME_DIR receives hicolor/<N>x<N>/apps/ICON_NAME.png.
#include "RenderQueue.h"
#include "TilePainter.h"
#include <cstdio>
#include <string>

namespace {
// The pixel sizes the desktop's icon theme looks in, from the panel's 16 to the software
// centre's 512.
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// The window's icon: large enough for a task switcher, small enough for a window property.
constexpr int kWindowIconSize = 128;
constexpr char kWindowIconName[] = "AppIcon.png";
constexpr double kTile = 86;

void paintIcon(Canvas& c) { TilePainter::paint(c, TileKind::Plain, 'V'); }

void addIcon(RenderQueue& q, const std::string& fileName, int pixels)
{
    q.add(fileName, kTile, kTile, pixels / kTile, paintIcon);
}
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s BUNDLE_DIR ICON_THEME_DIR ICON_NAME\n", argv[0]);
        return 2;
    }
    RenderQueue bundle;
    addIcon(bundle, kWindowIconName, kWindowIconSize);
    RenderQueue theme;
    for (int n : kThemeSizes) {
        const std::string size = std::to_string(n);
        addIcon(theme, "hicolor/" + size + "x" + size + "/apps/" + argv[3] + ".png", n);
    }
    const int failures = bundle.run(argv[1]) + theme.run(argv[2]);
    return failures == 0 ? 0 : 1;
}

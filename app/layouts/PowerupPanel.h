#pragma once
// The two-player power-up column (screen 89), built at the window's size and then cut to its
// background's size and moved 165 points right. Five cards, each a button that takes the touches
// its icon and name let through, tags 1 to 5; skip is tag 6. The root keeps mask 36, and neither
// the root nor the column moves its children when they are cut down.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kPanelPowerupsViews[] = {
    {.n = 1, .kind = Kind::View, .role = "column", .frame = {0, 0, 1007, 766}, .mask = 18, .background = kClear, .flags = NoAutoresizeSubviews},
    {.n = 2, .kind = Kind::ImageView, .role = "column background", .parent = 1, .frame = {0, 10, 261, 756}, .mask = 18, .image = "mac-gs-uni-keyboard-bkg.png"},
    {.n = 3, .kind = Kind::ImageView, .role = "header background", .parent = 1, .frame = {-3, 11, 256, 90}, .image = "mac-gs-2p-cypu-header-bg.png"},
    {.n = 4, .kind = Kind::ImageView, .role = "slot background 1", .parent = 1, .frame = {24, 103, 196, 109}, .image = "mac-gs-2p-cypu-active-pu-bg.png"},
    {.n = 5, .kind = Kind::ImageView, .role = "slot background 2", .parent = 1, .frame = {24, 217, 196, 109}, .image = "mac-gs-2p-cypu-active-pu-bg.png"},
    {.n = 6, .kind = Kind::ImageView, .role = "slot background 3", .parent = 1, .frame = {24, 331, 196, 109}, .image = "mac-gs-2p-cypu-active-pu-bg.png"},
    {.n = 7, .kind = Kind::Label, .role = "gigawatts caption", .parent = 1, .frame = {25, 65, 131, 21}, .text = "GIGAWATTS:", .colour = kWhite, .font = copperplate(19), .flags = BaselineAligned},
    {.n = 8, .kind = Kind::View, .outlet = Outlet::powerupView_basic, .parent = 1, .frame = {38, 78, 108, 140}, .background = kClear},
    {.n = 9, .kind = Kind::Button, .role = "two-swaps button", .parent = 8, .frame = {6, 28, 97, 109}, .tag = 1},
    {.n = 10, .kind = Kind::ImageView, .role = "two-swaps icon", .parent = 8, .frame = {11, 28, 85, 84}, .image = "ipad-ig-2p-powerup-icon-2-special-swaps.png"},
    {.n = 11, .kind = Kind::Label, .role = "two-swaps name", .parent = 8, .frame = {14, 103, 77, 38}, .text = "+2 SWAPS", .colour = kWhite, .align = 1, .font = boldSys(12), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 12, .kind = Kind::Label, .role = "free label", .parent = 1, .frame = {152, 139, 55, 38}, .text = "FREE", .colour = rgba(0.604, 0.906, 0.914, 1.0), .align = 1, .lines = 2, .font = boldSys(16), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 13, .kind = Kind::View, .outlet = Outlet::powerupView_special, .parent = 1, .frame = {38, 194, 108, 140}, .background = kClear},
    {.n = 14, .kind = Kind::ImageView, .role = "special-swap icon", .parent = 13, .frame = {6, 23, 94, 90}, .image = "ipad-ig-2p-powerup-icon-1-special-swap.png"},
    {.n = 15, .kind = Kind::Label, .role = "special-swap name", .parent = 13, .frame = {5, 101, 94, 38}, .text = "SPECIAL SWAP", .colour = kWhite, .align = 1, .lines = 2, .font = boldSys(11), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 16, .kind = Kind::Button, .role = "special-swap button", .parent = 13, .frame = {5, 27, 95, 106}, .tag = 2},
    {.n = 17, .kind = Kind::Label, .outlet = Outlet::powerupPrice_1, .parent = 1, .frame = {154, 246, 55, 38}, .text = "200", .colour = rgba(0.604, 0.906, 0.914, 1.0), .align = 1, .lines = 2, .font = boldSys(16), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 18, .kind = Kind::View, .outlet = Outlet::powerupView_wrench, .parent = 1, .frame = {38, 307, 108, 140}, .background = kClear},
    {.n = 19, .kind = Kind::Button, .role = "wrench button", .parent = 18, .frame = {6, 43, 95, 94}, .tag = 3},
    {.n = 20, .kind = Kind::ImageView, .role = "wrench icon", .parent = 18, .frame = {4, 51, 100, 55}, .image = "ipad-ig-2p-powerup-icon-wrench.png"},
    {.n = 21, .kind = Kind::Label, .role = "wrench name", .parent = 18, .frame = {22, 100, 62, 38}, .text = "WRENCH", .colour = kWhite, .align = 1, .lines = 2, .font = boldSys(12), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 22, .kind = Kind::Label, .outlet = Outlet::powerupPrice_2, .parent = 1, .frame = {154, 360, 55, 38}, .text = "200", .colour = rgba(0.604, 0.906, 0.914, 1.0), .align = 1, .lines = 2, .font = boldSys(16), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 23, .kind = Kind::View, .outlet = Outlet::powerupView_mine, .parent = 1, .frame = {38, 426, 108, 140}, .background = kClear},
    {.n = 24, .kind = Kind::Button, .role = "mine button", .parent = 23, .frame = {6, 27, 96, 107}, .tag = 4},
    {.n = 25, .kind = Kind::ImageView, .role = "mine icon", .parent = 23, .frame = {5, 21, 98, 98}, .image = "ipad-ig-2p-powerup-icon-mine.png"},
    {.n = 26, .kind = Kind::Label, .role = "mine name", .parent = 23, .frame = {34, 104, 41, 38}, .text = "MINES", .colour = kWhite, .align = 1, .lines = 2, .font = boldSys(12), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 27, .kind = Kind::Label, .role = "inactive label 1", .parent = 1, .frame = {147, 483, 68, 38}, .text = "INACTIVE", .colour = kWhite, .align = 1, .lines = 2, .font = boldSys(13), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 28, .kind = Kind::View, .outlet = Outlet::powerupView_toxic, .parent = 1, .frame = {38, 540, 108, 140}, .background = kClear},
    {.n = 29, .kind = Kind::ImageView, .role = "toxic icon", .parent = 28, .frame = {16, 30, 76, 76}, .image = "ipad-ig-2p-powerup-icon-toxic-power.png"},
    {.n = 30, .kind = Kind::Label, .role = "toxic name", .parent = 28, .frame = {12, 101, 84, 29}, .text = "TOXIC POWER", .colour = kWhite, .align = 1, .lines = 2, .font = boldSys(11), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 31, .kind = Kind::Button, .role = "toxic button", .parent = 28, .frame = {8, 30, 91, 100}, .tag = 5},
    {.n = 32, .kind = Kind::Label, .role = "inactive label 2", .parent = 1, .frame = {149, 599, 64, 38}, .text = "INACTIVE", .colour = kWhite, .align = 1, .lines = 2, .font = boldSys(13), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 33, .kind = Kind::Button, .outlet = Outlet::SkipView, .parent = 1, .frame = {50, 687, 87, 54}, .image = "shared-ig-2p-btn-powerup-skip.png", .tag = 6},
    {.n = 34, .kind = Kind::ImageView, .outlet = Outlet::earngw, .parent = 1, .frame = {140, 689, 86, 40}, .image = "ipad-ig-2p-powerup-and-earn-gigawatts.png"},
    {.n = 35, .kind = Kind::Label, .outlet = Outlet::powerupGigawattsLabel, .parent = 1, .frame = {136, 65, 92, 21}, .text = "555555", .colour = kWhite, .align = 1, .font = copperplate(19)},
    {.n = 36, .kind = Kind::Label, .role = "gigawatts unit 2", .parent = 1, .frame = {133, 374, 98, 38}, .text = "GIGAWATTS", .colour = rgba(0.604, 0.906, 0.914, 1.0), .align = 1, .lines = 2, .font = boldSys(10), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 37, .kind = Kind::Label, .role = "gigawatts unit 1", .parent = 1, .frame = {130, 260, 98, 38}, .text = "GIGAWATTS", .colour = rgba(0.604, 0.906, 0.914, 1.0), .align = 1, .lines = 2, .font = boldSys(10), .flags = NoFontFit | BaselineAligned, .lineBreak = 2},
    {.n = 38, .kind = Kind::ImageView, .outlet = Outlet::powerup_vegas_choose, .parent = 1, .frame = {68, 12, 111, 24}, .image = "iphone-ig-2p-powerup-title-lighted-choose.png"},
    {.n = 39, .kind = Kind::ImageView, .outlet = Outlet::powerup_vegas_your, .parent = 1, .frame = {20, 36, 73, 24}, .image = "iphone-ig-2p-powerup-title-lighted-your.png"},
    {.n = 40, .kind = Kind::ImageView, .outlet = Outlet::powerup_vegas_power, .parent = 1, .frame = {91, 36, 98, 24}, .image = "iphone-ig-2p-powerup-title-lighted-power.png"},
    {.n = 41, .kind = Kind::ImageView, .outlet = Outlet::powerup_vegas_up, .parent = 1, .frame = {185, 37, 43, 24}, .image = "iphone-ig-2p-powerup-title-lighted-up.png"},
};
inline constexpr Target kPanelPowerupsTargets[] = {
    on(9, Action::buttonPressed),  on(16, Action::buttonPressed), on(19, Action::buttonPressed),
    on(24, Action::buttonPressed), on(31, Action::buttonPressed), on(33, Action::buttonPressed),
};
inline constexpr Op kPanelPowerupsOps[] = {
    resizeToSizeOf(0, 2), resizeToSizeOf(1, 2), nudge(0, 165, 0), nudge(2, 0, -4),
};
inline constexpr Layout kPanelPowerups{
    .name = "panel_powerups", .root = {1440, 810}, .rootMask = kUsualMask, .rootAutoresizesSubviews = false,
    .views = kPanelPowerupsViews, .targets = kPanelPowerupsTargets, .ops = kPanelPowerupsOps};

}  // namespace layouts

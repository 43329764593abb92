/*
 * Describes the power-up column as a tree of numbered views, a target table that sends its six
 * buttons to one action, and a list of steps that trims and places the result. The root holds one
 * column view, the column holds the backgrounds, labels and five card holders, and each holder has
 * its own button, icon and name. Frames are relative to the parent, so moving a holder moves its
 * whole card. The steps use the same view numbers as the targets, with 0 standing for the root.
 */
#pragma once
// The two-player power-up column (screen 89), built at the window's size and then cut to its
// background's size and moved 165 points right. Five cards, each a button that takes the touches
// its icon and name let through, tags 1 to 5; skip is tag 6. The root keeps mask 36, and neither
// the root nor the column moves its children when they are cut down.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// To find a card part in the column, add its holder's origin: the wrench button at 6, 43 inside a
// holder at 38, 307 lands at 44, 350. The holders are 140 high but stand closer than that, so they
// overlap; the buttons inside do not, as the first ends at y 215 and the second starts at 221.
// Slot backgrounds lie behind the first three cards only. The special-swap and wrench prices have
// outlets, while FREE and INACTIVE are fixed labels without one. The unit captions are listed in
// reverse: view 37 belongs to the first price and view 36 to the second.
inline constexpr View kPanelPowerupsViews[] = {
    {.n = 1, .view = {.kind = ViewKind::View, .frame = {{0, 0}, {1007, 766}}, .background = kClear, .mask = 18, .flags = NoAutoresizeSubviews, .role = "column"}},
    {.n = 2, .parent = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 10}, {261, 756}}, .image = "mac-gs-uni-keyboard-bkg.png", .mask = 18, .role = "column background"}},
    {.n = 3, .parent = 1, .view = {.kind = ViewKind::Image, .frame = {{-3, 11}, {256, 90}}, .image = "mac-gs-2p-cypu-header-bg.png", .role = "header background"}},
    {.n = 4, .parent = 1, .view = {.kind = ViewKind::Image, .frame = {{24, 103}, {196, 109}}, .image = "mac-gs-2p-cypu-active-pu-bg.png", .role = "slot background 1"}},
    {.n = 5, .parent = 1, .view = {.kind = ViewKind::Image, .frame = {{24, 217}, {196, 109}}, .image = "mac-gs-2p-cypu-active-pu-bg.png", .role = "slot background 2"}},
    {.n = 6, .parent = 1, .view = {.kind = ViewKind::Image, .frame = {{24, 331}, {196, 109}}, .image = "mac-gs-2p-cypu-active-pu-bg.png", .role = "slot background 3"}},
    {.n = 7, .parent = 1, .view = {.kind = ViewKind::Label, .frame = {{25, 65}, {131, 21}}, .text = "GIGAWATTS:", .font = copperplate(19), .colour = kWhite, .flags = BaselineAligned, .role = "gigawatts caption"}},
    {.n = 8, .parent = 1, .outlet = Outlet::powerupView_basic, .view = {.kind = ViewKind::View, .frame = {{38, 78}, {108, 140}}, .background = kClear}},
    {.n = 9, .parent = 8, .view = {.kind = ViewKind::Button, .frame = {{6, 28}, {97, 109}}, .tag = 1, .role = "two-swaps button"}},
    {.n = 10, .parent = 8, .view = {.kind = ViewKind::Image, .frame = {{11, 28}, {85, 84}}, .image = "ipad-ig-2p-powerup-icon-2-special-swaps.png", .role = "two-swaps icon"}},
    {.n = 11, .parent = 8, .view = {.kind = ViewKind::Label, .frame = {{14, 103}, {77, 38}}, .text = "+2 SWAPS", .font = boldSys(12), .colour = kWhite, .align = 1, .lineBreak = 2, .flags = NoFontFit | BaselineAligned, .role = "two-swaps name"}},
    {.n = 12, .parent = 1, .view = {.kind = ViewKind::Label, .frame = {{152, 139}, {55, 38}}, .text = "FREE", .font = boldSys(16), .colour = rgba(0.604, 0.906, 0.914, 1.0), .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned, .role = "free label"}},
    {.n = 13, .parent = 1, .outlet = Outlet::powerupView_special, .view = {.kind = ViewKind::View, .frame = {{38, 194}, {108, 140}}, .background = kClear}},
    {.n = 14, .parent = 13, .view = {.kind = ViewKind::Image, .frame = {{6, 23}, {94, 90}}, .image = "ipad-ig-2p-powerup-icon-1-special-swap.png", .role = "special-swap icon"}},
    {.n = 15, .parent = 13, .view = {.kind = ViewKind::Label, .frame = {{5, 101}, {94, 38}}, .text = "SPECIAL SWAP", .font = boldSys(11), .colour = kWhite, .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned, .role = "special-swap name"}},
    {.n = 16, .parent = 13, .view = {.kind = ViewKind::Button, .frame = {{5, 27}, {95, 106}}, .tag = 2, .role = "special-swap button"}},
    {.n = 17, .parent = 1, .outlet = Outlet::powerupPrice_1, .view = {.kind = ViewKind::Label, .frame = {{154, 246}, {55, 38}}, .text = "200", .font = boldSys(16), .colour = rgba(0.604, 0.906, 0.914, 1.0), .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned}},
    {.n = 18, .parent = 1, .outlet = Outlet::powerupView_wrench, .view = {.kind = ViewKind::View, .frame = {{38, 307}, {108, 140}}, .background = kClear}},
    {.n = 19, .parent = 18, .view = {.kind = ViewKind::Button, .frame = {{6, 43}, {95, 94}}, .tag = 3, .role = "wrench button"}},
    {.n = 20, .parent = 18, .view = {.kind = ViewKind::Image, .frame = {{4, 51}, {100, 55}}, .image = "ipad-ig-2p-powerup-icon-wrench.png", .role = "wrench icon"}},
    {.n = 21, .parent = 18, .view = {.kind = ViewKind::Label, .frame = {{22, 100}, {62, 38}}, .text = "WRENCH", .font = boldSys(12), .colour = kWhite, .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned, .role = "wrench name"}},
    {.n = 22, .parent = 1, .outlet = Outlet::powerupPrice_2, .view = {.kind = ViewKind::Label, .frame = {{154, 360}, {55, 38}}, .text = "200", .font = boldSys(16), .colour = rgba(0.604, 0.906, 0.914, 1.0), .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned}},
    {.n = 23, .parent = 1, .outlet = Outlet::powerupView_mine, .view = {.kind = ViewKind::View, .frame = {{38, 426}, {108, 140}}, .background = kClear}},
    {.n = 24, .parent = 23, .view = {.kind = ViewKind::Button, .frame = {{6, 27}, {96, 107}}, .tag = 4, .role = "mine button"}},
    {.n = 25, .parent = 23, .view = {.kind = ViewKind::Image, .frame = {{5, 21}, {98, 98}}, .image = "ipad-ig-2p-powerup-icon-mine.png", .role = "mine icon"}},
    {.n = 26, .parent = 23, .view = {.kind = ViewKind::Label, .frame = {{34, 104}, {41, 38}}, .text = "MINES", .font = boldSys(12), .colour = kWhite, .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned, .role = "mine name"}},
    {.n = 27, .parent = 1, .view = {.kind = ViewKind::Label, .frame = {{147, 483}, {68, 38}}, .text = "INACTIVE", .font = boldSys(13), .colour = kWhite, .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned, .role = "inactive label 1"}},
    {.n = 28, .parent = 1, .outlet = Outlet::powerupView_toxic, .view = {.kind = ViewKind::View, .frame = {{38, 540}, {108, 140}}, .background = kClear}},
    {.n = 29, .parent = 28, .view = {.kind = ViewKind::Image, .frame = {{16, 30}, {76, 76}}, .image = "ipad-ig-2p-powerup-icon-toxic-power.png", .role = "toxic icon"}},
    {.n = 30, .parent = 28, .view = {.kind = ViewKind::Label, .frame = {{12, 101}, {84, 29}}, .text = "TOXIC POWER", .font = boldSys(11), .colour = kWhite, .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned, .role = "toxic name"}},
    {.n = 31, .parent = 28, .view = {.kind = ViewKind::Button, .frame = {{8, 30}, {91, 100}}, .tag = 5, .role = "toxic button"}},
    {.n = 32, .parent = 1, .view = {.kind = ViewKind::Label, .frame = {{149, 599}, {64, 38}}, .text = "INACTIVE", .font = boldSys(13), .colour = kWhite, .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned, .role = "inactive label 2"}},
    {.n = 33, .parent = 1, .outlet = Outlet::SkipView, .view = {.kind = ViewKind::Button, .frame = {{50, 687}, {87, 54}}, .image = "shared-ig-2p-btn-powerup-skip.png", .tag = 6}},
    {.n = 34, .parent = 1, .outlet = Outlet::earngw, .view = {.kind = ViewKind::Image, .frame = {{140, 689}, {86, 40}}, .image = "ipad-ig-2p-powerup-and-earn-gigawatts.png"}},
    {.n = 35, .parent = 1, .outlet = Outlet::powerupGigawattsLabel, .view = {.kind = ViewKind::Label, .frame = {{136, 65}, {92, 21}}, .text = "555555", .font = copperplate(19), .colour = kWhite, .align = 1}},
    {.n = 36, .parent = 1, .view = {.kind = ViewKind::Label, .frame = {{133, 374}, {98, 38}}, .text = "GIGAWATTS", .font = boldSys(10), .colour = rgba(0.604, 0.906, 0.914, 1.0), .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned, .role = "gigawatts unit 2"}},
    {.n = 37, .parent = 1, .view = {.kind = ViewKind::Label, .frame = {{130, 260}, {98, 38}}, .text = "GIGAWATTS", .font = boldSys(10), .colour = rgba(0.604, 0.906, 0.914, 1.0), .align = 1, .lines = 2, .lineBreak = 2, .flags = NoFontFit | BaselineAligned, .role = "gigawatts unit 1"}},
    {.n = 38, .parent = 1, .outlet = Outlet::powerup_vegas_choose, .view = {.kind = ViewKind::Image, .frame = {{68, 12}, {111, 24}}, .image = "iphone-ig-2p-powerup-title-lighted-choose.png"}},
    {.n = 39, .parent = 1, .outlet = Outlet::powerup_vegas_your, .view = {.kind = ViewKind::Image, .frame = {{20, 36}, {73, 24}}, .image = "iphone-ig-2p-powerup-title-lighted-your.png"}},
    {.n = 40, .parent = 1, .outlet = Outlet::powerup_vegas_power, .view = {.kind = ViewKind::Image, .frame = {{91, 36}, {98, 24}}, .image = "iphone-ig-2p-powerup-title-lighted-power.png"}},
    {.n = 41, .parent = 1, .outlet = Outlet::powerup_vegas_up, .view = {.kind = ViewKind::Image, .frame = {{185, 37}, {43, 24}}, .image = "iphone-ig-2p-powerup-title-lighted-up.png"}},
};
// All six buttons send the same action, so the tag set in the view table is what tells them apart:
// view 9 has tag 1, 16 has 2, 19 has 3, 24 has 4, 31 has 5 and skip, view 33, has 6. A new button
// needs a tag of its own as well as a line here. The mine and toxic buttons are bound like the
// others although INACTIVE stands beside them; the label by itself does not stop a click.
inline constexpr Target kPanelPowerupsTargets[] = {
    on(9, Action::buttonPressed),  on(16, Action::buttonPressed), on(19, Action::buttonPressed),
    on(24, Action::buttonPressed), on(31, Action::buttonPressed), on(33, Action::buttonPressed),
};
// The root shrinks from 1440 by 810 and the column from 1007 by 766, both to the background's 261
// by 756. View 2 is the measure for both cuts, so it must keep its size while they run; with
// autoresizing left on, cutting a parent could resize it, as it has a mask of its own. The cards
// still fit afterwards: the skip button ends at y 741 and the gigawatts figure at x 228. The last
// step lifts only the background, from y 10 to 6, and leaves the cards and labels where they are.
inline constexpr Op kPanelPowerupsOps[] = {
    resizeToSizeOf(0, 2), resizeToSizeOf(1, 2), nudge(0, 165, 0), nudge(2, 0, -4),
};
// The frames above are meant for a 1440 by 810 root, not the 768 by 1024 one of the popups, and
// the root reaches its final size only through the ops. Keep rootAutoresizesSubviews false as long
// as those ops cut the root, since the column has a mask and could otherwise change along with it.
// The column's own NoAutoresizeSubviews flag does the same job one level down, so both settings
// are needed.
inline constexpr Layout kPanelPowerups{
    .name = "panel_powerups", .root = {1440, 810}, .rootMask = kInterfaceMask, .rootAutoresizesSubviews = false,
    .views = kPanelPowerupsViews, .targets = kPanelPowerupsTargets, .ops = kPanelPowerupsOps};

}  // namespace layouts

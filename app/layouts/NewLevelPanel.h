#pragma once
// The end-of-level bonus panel (screen 31): a level header, four rows of remaining swaps and a
// total, two badges and OK. All but the header, the heading and the rule start hidden; the
// dialog's new-level steps reveal them.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kPanelNewlevelViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}, .image = kPanelPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {45, 38, 678, 120}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_curLevel, .frame = {45, 38, 678, 120}, .text = "LEVEL 22 COMPLETED", .colour = kCream, .background = kClear, .align = 1, .font = neueBold(57)},
    {.n = 4, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numSwaps_title, .frame = {99, 295, 356, 37}, .text = "SWAPS REMAINING", .colour = kBlack, .font = neueBold(26), .hidden = true},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numSwaps, .frame = {24, 295, 61, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numGroupSwaps, .frame = {24, 376, 61, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numGroupSwaps_title, .frame = {99, 376, 356, 37}, .text = "GROUP SWAPS REMAINING", .colour = kBlack, .font = neueBold(26), .hidden = true},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numJumpSwaps, .frame = {24, 417, 61, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 9, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numJumpSwaps_title, .frame = {99, 417, 356, 37}, .text = "JUMP SWAPS REMAINING", .colour = kBlack, .font = neueBold(26), .hidden = true},
    {.n = 10, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numReverseSwaps, .frame = {24, 335, 61, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 11, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numReverseSwaps_title, .frame = {99, 335, 380, 37}, .text = "REVERSE SWAPS REMAINING", .colour = kBlack, .font = neueBold(26), .hidden = true},
    {.n = 12, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_totalBonus_title, .frame = {76, 483, 356, 43}, .text = "TOTAL BONUS", .colour = kBlack, .font = neueBold(42), .hidden = true},
    {.n = 13, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_totalBonus, .frame = {514, 483, 191, 43}, .text = "99999", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(42), .hidden = true},
    {.n = 14, .kind = Kind::Label, .role = "bonus heading", .frame = {45, 177, 678, 61}, .text = "END OF LEVEL BONUS", .colour = kBlack, .align = 1, .font = neueBold(47)},
    {.n = 15, .kind = Kind::ImageView, .role = "rule image", .frame = {45, 255, 678, 4}, .image = "wv-ui-ipad-vert-eol-hr.png"},
    {.n = 16, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numSwaps_math, .frame = {449, 295, 191, 37}, .text = "5 X 5 =", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 17, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numJumpSwaps_math, .frame = {449, 417, 191, 37}, .text = "5 X 5 =", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 18, .kind = Kind::Button, .outlet = Outlet::newLevelCloseButton, .frame = {305, 576, 159, 60}, .image = kOkPicture, .hidden = true},
    {.n = 19, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numSwaps_math_total, .frame = {630, 295, 75, 37}, .text = "5000", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 20, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numJumpSwaps_math_total, .frame = {612, 417, 93, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 21, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numReverseSwaps_math, .frame = {449, 335, 191, 37}, .text = "5 X 5 =", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 22, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numReverseSwaps_math_total, .frame = {612, 335, 93, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 23, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numGroupSwaps_math, .frame = {449, 376, 191, 37}, .text = "5 X 5 =", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 24, .kind = Kind::Label, .outlet = Outlet::newLevelLabel_numGroupSwaps_math_total, .frame = {612, 376, 93, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 25, .kind = Kind::ImageView, .outlet = Outlet::newLevelLabel_bonusBadge1, .frame = {484, 550, 207, 161}, .image = "wv-ui-feedback-badge-awesome-extracting.png", .hidden = true},
    {.n = 26, .kind = Kind::ImageView, .outlet = Outlet::newLevelLabel_bonusBadge2, .frame = {601, 518, 138, 137}, .image = "wv-ui-swap-award-2.png", .hidden = true},
};
inline constexpr Target kPanelNewlevelTargets[] = {on(18, Action::doClose)};
// The reverse-swaps title is widened by 5 points for its longer words.
inline constexpr Op kPanelNewlevelOps[] = {resizeBy(11, 5, 0)};
inline constexpr Layout kPanelNewlevel{
    .name = "panel_newlevel", .root = {768, 760},
    .views = kPanelNewlevelViews, .targets = kPanelNewlevelTargets, .ops = kPanelNewlevelOps};

}  // namespace layouts

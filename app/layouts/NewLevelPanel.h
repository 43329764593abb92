/*
 * Describes one dialog panel purely as constant data, with no functions of its own. The Layout at
 * the end ties together a table of views, one button target and one op, and LayoutBuilder::build
 * reads them in that order. The tables refer to each other by row number only, so inserting,
 * removing or moving a view means renumbering the rows after it and correcting the 18 in the
 * targets and the 11 in the ops. The compile-time check catches a gap in the numbering, but not a
 * number that now names the wrong existing row.
 */
#pragma once
// The end-of-level bonus panel (screen 31): a level header, four rows of remaining swaps and a
// total, two badges and OK. All but the header, the heading and the rule start hidden; the
// dialog's new-level steps reveal them.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Rows name no parent, so their frames are in the root's coordinates. List order is z-order: the
// full-size background must stay first, and the header label must follow the image whose frame it
// shares. It isn't reading order: the swap lines stand at y 295 plain, 335 reverse, 376 group and
// 417 jump. Totals end at x 705 in every line, as 630 + 75, 612 + 93 and 514 + 191 show, so a
// changed width needs a changed x. Each hidden row has an outlet, through which the dialog can
// reach it; only rows 1, 2, 14 and 15 have none.
inline constexpr View kPanelNewlevelViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = kPanelPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{45, 38}, {678, 120}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .outlet = Outlet::newLevelLabel_curLevel, .view = {.kind = ViewKind::Label, .frame = {{45, 38}, {678, 120}}, .text = "LEVEL 22 COMPLETED", .font = neueBold(57), .colour = kCream, .background = kClear, .align = 1}},
    {.n = 4, .outlet = Outlet::newLevelLabel_numSwaps_title, .view = {.kind = ViewKind::Label, .frame = {{99, 295}, {356, 37}}, .text = "SWAPS REMAINING", .font = neueBold(26), .colour = kBlack, .hidden = true}},
    {.n = 5, .outlet = Outlet::newLevelLabel_numSwaps, .view = {.kind = ViewKind::Label, .frame = {{24, 295}, {61, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 6, .outlet = Outlet::newLevelLabel_numGroupSwaps, .view = {.kind = ViewKind::Label, .frame = {{24, 376}, {61, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 7, .outlet = Outlet::newLevelLabel_numGroupSwaps_title, .view = {.kind = ViewKind::Label, .frame = {{99, 376}, {356, 37}}, .text = "GROUP SWAPS REMAINING", .font = neueBold(26), .colour = kBlack, .hidden = true}},
    {.n = 8, .outlet = Outlet::newLevelLabel_numJumpSwaps, .view = {.kind = ViewKind::Label, .frame = {{24, 417}, {61, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 9, .outlet = Outlet::newLevelLabel_numJumpSwaps_title, .view = {.kind = ViewKind::Label, .frame = {{99, 417}, {356, 37}}, .text = "JUMP SWAPS REMAINING", .font = neueBold(26), .colour = kBlack, .hidden = true}},
    {.n = 10, .outlet = Outlet::newLevelLabel_numReverseSwaps, .view = {.kind = ViewKind::Label, .frame = {{24, 335}, {61, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 11, .outlet = Outlet::newLevelLabel_numReverseSwaps_title, .view = {.kind = ViewKind::Label, .frame = {{99, 335}, {380, 37}}, .text = "REVERSE SWAPS REMAINING", .font = neueBold(26), .colour = kBlack, .hidden = true}},
    {.n = 12, .outlet = Outlet::newLevelLabel_totalBonus_title, .view = {.kind = ViewKind::Label, .frame = {{76, 483}, {356, 43}}, .text = "TOTAL BONUS", .font = neueBold(42), .colour = kBlack, .hidden = true}},
    {.n = 13, .outlet = Outlet::newLevelLabel_totalBonus, .view = {.kind = ViewKind::Label, .frame = {{514, 483}, {191, 43}}, .text = "99999", .font = neueBold(42), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 14, .view = {.kind = ViewKind::Label, .frame = {{45, 177}, {678, 61}}, .text = "END OF LEVEL BONUS", .font = neueBold(47), .colour = kBlack, .align = 1, .role = "bonus heading"}},
    {.n = 15, .view = {.kind = ViewKind::Image, .frame = {{45, 255}, {678, 4}}, .image = "wv-ui-ipad-vert-eol-hr.png", .role = "rule image"}},
    {.n = 16, .outlet = Outlet::newLevelLabel_numSwaps_math, .view = {.kind = ViewKind::Label, .frame = {{449, 295}, {191, 37}}, .text = "5 X 5 =", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 17, .outlet = Outlet::newLevelLabel_numJumpSwaps_math, .view = {.kind = ViewKind::Label, .frame = {{449, 417}, {191, 37}}, .text = "5 X 5 =", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 18, .outlet = Outlet::newLevelCloseButton, .view = {.kind = ViewKind::Button, .frame = {{305, 576}, {159, 60}}, .image = kOkPicture, .hidden = true}},
    {.n = 19, .outlet = Outlet::newLevelLabel_numSwaps_math_total, .view = {.kind = ViewKind::Label, .frame = {{630, 295}, {75, 37}}, .text = "5000", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 20, .outlet = Outlet::newLevelLabel_numJumpSwaps_math_total, .view = {.kind = ViewKind::Label, .frame = {{612, 417}, {93, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 21, .outlet = Outlet::newLevelLabel_numReverseSwaps_math, .view = {.kind = ViewKind::Label, .frame = {{449, 335}, {191, 37}}, .text = "5 X 5 =", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 22, .outlet = Outlet::newLevelLabel_numReverseSwaps_math_total, .view = {.kind = ViewKind::Label, .frame = {{612, 335}, {93, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 23, .outlet = Outlet::newLevelLabel_numGroupSwaps_math, .view = {.kind = ViewKind::Label, .frame = {{449, 376}, {191, 37}}, .text = "5 X 5 =", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 24, .outlet = Outlet::newLevelLabel_numGroupSwaps_math_total, .view = {.kind = ViewKind::Label, .frame = {{612, 376}, {93, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 25, .outlet = Outlet::newLevelLabel_bonusBadge1, .view = {.kind = ViewKind::Image, .frame = {{484, 550}, {207, 161}}, .image = "wv-ui-feedback-badge-awesome-extracting.png", .hidden = true}},
    // The "+n SWAPS" disc stands left of OK, as the praise badge stands right of it, level with
    // the badge's centre: placed over the badge's corner it hid half the praise.
    {.n = 26, .outlet = Outlet::newLevelLabel_bonusBadge2, .view = {.kind = ViewKind::Image, .frame = {{111, 562}, {138, 137}}, .image = "wv-ui-swap-award-2.png", .hidden = true}},
};
// Row 18 is the OK button, and its event defaults to a touch released inside it. If the number
// came to name a label or image, the table would still compile, but the builder's cast to
// UIControl would fail and OK would get no action.
inline constexpr Target kPanelNewlevelTargets[] = {on(18, Action::doClose)};
// The reverse-swaps title is widened by 5 points for its longer words.
inline constexpr Op kPanelNewlevelOps[] = {resizeBy(11, 5, 0)};
// The name must equal the layout named in the dialogs' own row for screen 31, or makeTable stops
// the build. Fields left out keep their defaults, so storesRoot is true and the host receives the
// root and the outlets. The root has the same 768 by 760 as the background in row 1; change both
// together. The spans only point at the arrays above, which live as long as the program. The
// single op leaves row 11 at 380 + 5 = 385 wide, ending at x 484, with its height still 37.
inline constexpr Layout kPanelNewlevel{
    .name = "panel_newlevel", .root = {768, 760},
    .views = kPanelNewlevelViews, .targets = kPanelNewlevelTargets, .ops = kPanelNewlevelOps};

}  // namespace layouts

/*
 * Lays out the level-start panel as constant data: a table of numbered views, a table tying two of
 * them to actions, and a Layout that joins both under one name. Targets find a view by its n,
 * while content that changes is reached through outlets; a row without an outlet has a role string
 * instead. Most rows are built hidden, so the code that presents the panel has to reveal them, the
 * OK button included.
 */
#pragma once
// The panel that starts a level (screens 32, 64, 74): levels left, words to the next level, the
// starting swaps revealed row by row, a tip that changes when tapped, and OK. The two image
// outlets carry the new-level panel's names.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Before anything is revealed, only the background, header, level title and tip show. On screen
// the swap rows stand 40 points apart in an order unlike the table's: SWAPS at y 381, REVERSE at
// 421, GROUP at 461, JUMP at 501. Each count ends at x 294 (247 + 47) and its title starts at 303,
// so move the two together. The badge (y 368 to 437) and the flourish (y 451 to 511) lie across
// these rows. The tip button has no picture or text of its own, which leaves the label readable.
// Texts such as "5" and "XX LEVELS" are fixed here; real values must be written after building.
inline constexpr View kTutorialNextLevelViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = kPanelPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{125, 62}, {518, 120}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .outlet = Outlet::nextLevelLabel_tip, .view = {.kind = ViewKind::Label, .frame = {{46, 630}, {676, 81}}, .text = "TIP: BONUSES ARE GIVEN FOR FORMING MULTIPLE WORDS AT THE SAME TIME AND FOR FORMING WORDS WITH CASCADES; SEE IF YOU CAN PLAN AHEAD TO TAKE ADVANTAGE!", .font = neueBold(16), .colour = kBlack, .align = 1, .lines = 4}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{46, 636}, {676, 69}}, .role = "tip button"}},
    {.n = 5, .outlet = Outlet::nextLevelLabel_startingSwaps, .view = {.kind = ViewKind::Label, .frame = {{125, 323}, {518, 61}}, .text = "STARTING SWAPS", .font = neueBold(34), .colour = kBlack, .align = 1, .hidden = true}},
    {.n = 6, .outlet = Outlet::nextLevelLabel_numJumpSwaps_title, .view = {.kind = ViewKind::Label, .frame = {{303, 501}, {356, 37}}, .text = "JUMP SWAPS", .font = neueBold(26), .colour = kBlack, .hidden = true}},
    {.n = 7, .outlet = Outlet::nextLevelLabel_numGroupSwaps_title, .view = {.kind = ViewKind::Label, .frame = {{303, 461}, {356, 37}}, .text = "GROUP SWAPS", .font = neueBold(26), .colour = kBlack, .hidden = true}},
    {.n = 8, .outlet = Outlet::nextLevelLabel_numSwaps_title, .view = {.kind = ViewKind::Label, .frame = {{303, 381}, {356, 37}}, .text = "SWAPS", .font = neueBold(26), .colour = kBlack, .hidden = true}},
    {.n = 9, .outlet = Outlet::nextLevelLabel_numJumpSwaps, .view = {.kind = ViewKind::Label, .frame = {{247, 501}, {47, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 10, .outlet = Outlet::nextLevelLabel_numGroupSwaps, .view = {.kind = ViewKind::Label, .frame = {{247, 461}, {47, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 11, .outlet = Outlet::nextLevelLabel_numSwaps, .view = {.kind = ViewKind::Label, .frame = {{247, 381}, {47, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 12, .outlet = Outlet::nextLevelLabel_numReverseSwaps_title, .view = {.kind = ViewKind::Label, .frame = {{303, 421}, {380, 37}}, .text = "REVERSE SWAPS", .font = neueBold(26), .colour = kBlack, .hidden = true}},
    {.n = 13, .outlet = Outlet::nextLevelLabel_numReverseSwaps, .view = {.kind = ViewKind::Label, .frame = {{247, 421}, {47, 37}}, .text = "5", .font = neueBold(26), .colour = kRed, .background = kClear, .align = 2, .hidden = true}},
    {.n = 14, .outlet = Outlet::nextLevelLabel_numWordsToNextLevel, .view = {.kind = ViewKind::Label, .frame = {{125, 272}, {518, 61}}, .text = "WORDS TO NEXT LEVEL", .font = neueBold(26), .colour = kBlack, .align = 1, .hidden = true}},
    {.n = 15, .outlet = Outlet::newLevelLabel_bonusBadge2, .view = {.kind = ViewKind::Image, .frame = {{250, 368}, {69, 69}}, .image = "wv-ui-swap-award-2.png", .hidden = true}},
    {.n = 16, .outlet = Outlet::nextLevelLabel_curLevel, .view = {.kind = ViewKind::Label, .frame = {{125, 62}, {518, 120}}, .text = "LEVEL 22", .font = neueBold(57), .colour = kCream, .background = kClear, .align = 1}},
    {.n = 17, .outlet = Outlet::newLevelLabel_newSwapFlourish, .view = {.kind = ViewKind::Image, .frame = {{256, 451}, {61, 60}}, .image = "wv-ui-ipad-new-swap-type-flourish.png", .hidden = true}},
    {.n = 18, .outlet = Outlet::nextLevelLabel_numLevelsLeftTitle, .view = {.kind = ViewKind::Label, .frame = {{101, 214}, {572, 30}}, .text = "RAPID RECLAMATION COMPLETE IN:", .font = neueBold(26), .colour = kBlack, .align = 1, .hidden = true, .mask = 63}},
    {.n = 19, .outlet = Outlet::nextLevelLabel_numLevelsLeft, .view = {.kind = ViewKind::Label, .frame = {{224, 245}, {320, 30}}, .text = "XX LEVELS", .font = neueBold(26), .colour = kRed, .align = 1, .hidden = true, .mask = 63}},
    {.n = 20, .outlet = Outlet::nextLevelCloseButton, .view = {.kind = ViewKind::Button, .frame = {{305, 559}, {159, 60}}, .image = kOkPicture, .hidden = true}},
};
// These numbers are the n values of the views above, so renumbering a row means changing this line
// too. View 20, the OK button, starts hidden and can close the panel only once it has been shown;
// the tip button, view 4, is there from the start.
inline constexpr Target kTutorialNextLevelTargets[] = {on(20, Action::doClose), on(4, Action::doNextLevelTip)};
// The background picture ends at y 760 and the lowest row, the tip, at 711, so the rest of the
// 1024-point root is left empty by these rows.
inline constexpr Layout kTutorialNextLevel{
    .name = "tutorial_next_level", .root = {768, 1024},
    .views = kTutorialNextLevelViews, .targets = kTutorialNextLevelTargets};

}  // namespace layouts

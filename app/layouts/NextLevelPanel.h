#pragma once
// The panel that starts a level (screens 32, 64, 74): levels left, words to the next level, the
// starting swaps revealed row by row, a tip that changes when tapped, and OK. The two image
// outlets carry the new-level panel's names.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kTutorialNextLevelViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}, .image = kPanelPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {125, 62, 518, 120}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_tip, .frame = {46, 630, 676, 81}, .text = "TIP: BONUSES ARE GIVEN FOR FORMING MULTIPLE WORDS AT THE SAME TIME AND FOR FORMING WORDS WITH CASCADES; SEE IF YOU CAN PLAN AHEAD TO TAKE ADVANTAGE!", .colour = kBlack, .align = 1, .lines = 4, .font = neueBold(16)},
    {.n = 4, .kind = Kind::Button, .role = "tip button", .frame = {46, 636, 676, 69}},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_startingSwaps, .frame = {125, 323, 518, 61}, .text = "STARTING SWAPS", .colour = kBlack, .align = 1, .font = neueBold(34), .hidden = true},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numJumpSwaps_title, .frame = {303, 501, 356, 37}, .text = "JUMP SWAPS", .colour = kBlack, .font = neueBold(26), .hidden = true},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numGroupSwaps_title, .frame = {303, 461, 356, 37}, .text = "GROUP SWAPS", .colour = kBlack, .font = neueBold(26), .hidden = true},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numSwaps_title, .frame = {303, 381, 356, 37}, .text = "SWAPS", .colour = kBlack, .font = neueBold(26), .hidden = true},
    {.n = 9, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numJumpSwaps, .frame = {247, 501, 47, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 10, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numGroupSwaps, .frame = {247, 461, 47, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 11, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numSwaps, .frame = {247, 381, 47, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 12, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numReverseSwaps_title, .frame = {303, 421, 380, 37}, .text = "REVERSE SWAPS", .colour = kBlack, .font = neueBold(26), .hidden = true},
    {.n = 13, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numReverseSwaps, .frame = {247, 421, 47, 37}, .text = "5", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(26), .hidden = true},
    {.n = 14, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numWordsToNextLevel, .frame = {125, 272, 518, 61}, .text = "WORDS TO NEXT LEVEL", .colour = kBlack, .align = 1, .font = neueBold(26), .hidden = true},
    {.n = 15, .kind = Kind::ImageView, .outlet = Outlet::newLevelLabel_bonusBadge2, .frame = {250, 368, 69, 69}, .image = "wv-ui-swap-award-2.png", .hidden = true},
    {.n = 16, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_curLevel, .frame = {125, 62, 518, 120}, .text = "LEVEL 22", .colour = kCream, .background = kClear, .align = 1, .font = neueBold(57)},
    {.n = 17, .kind = Kind::ImageView, .outlet = Outlet::newLevelLabel_newSwapFlourish, .frame = {256, 451, 61, 60}, .image = "wv-ui-ipad-new-swap-type-flourish.png", .hidden = true},
    {.n = 18, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numLevelsLeftTitle, .frame = {101, 214, 572, 30}, .mask = 63, .text = "RAPID RECLAMATION COMPLETE IN:", .colour = kBlack, .align = 1, .font = neueBold(26), .hidden = true},
    {.n = 19, .kind = Kind::Label, .outlet = Outlet::nextLevelLabel_numLevelsLeft, .frame = {224, 245, 320, 30}, .mask = 63, .text = "XX LEVELS", .colour = kRed, .align = 1, .font = neueBold(26), .hidden = true},
    {.n = 20, .kind = Kind::Button, .outlet = Outlet::nextLevelCloseButton, .frame = {305, 559, 159, 60}, .image = kOkPicture, .hidden = true},
};
inline constexpr Target kTutorialNextLevelTargets[] = {on(20, Action::doClose), on(4, Action::doNextLevelTip)};
inline constexpr Layout kTutorialNextLevel{
    .name = "tutorial_next_level", .root = {768, 1024},
    .views = kTutorialNextLevelViews, .targets = kTutorialNextLevelTargets};

}  // namespace layouts

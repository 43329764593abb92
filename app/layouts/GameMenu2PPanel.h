/*
 * Describes the two-player game menu entirely as constant data. A numbered table of views comes
 * first; the target table ties its buttons to actions and the op table adjusts some of the views,
 * both pointing at a view by its n. The Layout at the end gathers the three tables under one name
 * and a root size. Views that the game has to reach by name carry an outlet, while the others
 * carry a role that says what they are.
 */
#pragma once
// The two-player game menu (screen 90): the shop, the player's stats beside the opponent's, the
// volumes with mute, the word look-up, the resign, leaderboard and achievements icons, and a row
// of four red-bordered buttons. Tagged buttons reach the opener through buttonPressed:; the three
// icon buttons also sound through the game on touch down and on touch up inside or outside.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// List order is stacking order, so the background stays first and the imageless search button 26
// comes after image 11, whose right end it covers (both end at x 571). The dividers at y 90, 281,
// 531 and 647 part the shop, statistics, volumes with look-up, icons and bottom row; a view moved
// across one changes section. Caption frames overlap their values: caption 21 ends at x 477 but
// value 3 starts at 412, so a longer caption can run into the number. Tags 1 to 9 are each used
// once, and hidden button 16 still holds tag 3.
inline constexpr View kPanelGamemenu2PViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = kPanelPicture, .role = "background"}},
    {.n = 2, .outlet = Outlet::sfxVolSlider, .view = {.kind = ViewKind::Slider, .frame = {{67, 339}, {250, 23}}}},
    {.n = 3, .outlet = Outlet::gameMenu_statsLabel_numWordsWelded, .view = {.kind = ViewKind::Label, .frame = {{412, 167}, {230, 30}}, .text = "999", .font = sys(25), .colour = kRed}},
    {.n = 4, .view = {.kind = ViewKind::Label, .frame = {{95, 103}, {382, 36}}, .text = "YOUR BEST WORD:", .font = sys(25), .colour = kBlack, .role = "best-word caption"}},
    {.n = 5, .outlet = Outlet::gameMenu_statsLabel_HSW_string, .view = {.kind = ViewKind::Label, .frame = {{355, 104}, {377, 36}}, .text = "HIGHEST SCORED WORD:", .font = sys(25), .colour = kRed}},
    {.n = 6, .outlet = Outlet::gameMenu_statsLabel_HSW_score, .view = {.kind = ViewKind::Label, .frame = {{412, 133}, {306, 37}}, .text = "9999", .font = sys(25), .colour = kRed}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{67, 369}, {251, 56}}, .text = "SFX VOLUME", .font = sys(22), .colour = kBlack, .align = 1, .role = "effects-volume caption"}},
    {.n = 8, .outlet = Outlet::ambVolSlider, .view = {.kind = ViewKind::Slider, .frame = {{453, 339}, {250, 23}}}},
    {.n = 9, .view = {.kind = ViewKind::Label, .frame = {{448, 369}, {260, 56}}, .text = "AMBIENCE VOLUME", .font = sys(22), .colour = kBlack, .align = 1, .role = "ambience-volume caption"}},
    {.n = 10, .view = {.kind = ViewKind::Button, .frame = {{566, 664}, {168, 40}}, .text = "PLAY", .background = kRed, .tag = 9, .role = "play button"}},
    {.n = 11, .view = {.kind = ViewKind::Image, .frame = {{199, 441}, {372, 64}}, .image = "ui-search-entry.png", .role = "search entry image"}},
    {.n = 12, .outlet = Outlet::searchForWord, .view = {.kind = ViewKind::TextField, .frame = {{214, 451}, {268, 44}}, .placeholder = "WORD LOOKUP", .font = boldSys(28), .colour = white(0), .align = 1}},
    {.n = 13, .view = {.kind = ViewKind::Button, .frame = {{212, 664}, {168, 40}}, .text = "SCORING", .background = kRed, .tag = 6, .role = "scoring button"}},
    {.n = 14, .view = {.kind = ViewKind::Button, .frame = {{35, 665}, {168, 40}}, .text = "EXIT", .background = kRed, .tag = 8, .role = "exit button"}},
    {.n = 15, .view = {.kind = ViewKind::Button, .frame = {{389, 664}, {168, 40}}, .text = "TUTORIAL", .background = kRed, .tag = 7, .role = "tutorial button"}},
    {.n = 16, .view = {.kind = ViewKind::Button, .frame = {{88, 550}, {62, 62}}, .hidden = true, .tag = 3, .role = "spare button"}},
    {.n = 17, .view = {.kind = ViewKind::Button, .frame = {{180, 550}, {62, 62}}, .image = "shared-gs-2p-btn-resign.png", .tag = 2, .role = "resign button"}},
    {.n = 18, .view = {.kind = ViewKind::Button, .frame = {{357, 550}, {62, 62}}, .image = "shared-gs-uni-btn-leaderboard.png", .tag = 4, .role = "leaderboard button"}},
    {.n = 19, .view = {.kind = ViewKind::Button, .frame = {{535, 550}, {62, 62}}, .image = "shared-gs-uni-btn-achievements.png", .tag = 5, .role = "achievements button"}},
    {.n = 20, .outlet = Outlet::gameMenu_muteButton, .view = {.kind = ViewKind::Button, .frame = {{335, 301}, {100, 98}}, .image = "wv-ui-iphone-btn-mute.png"}},
    {.n = 21, .view = {.kind = ViewKind::Label, .frame = {{95, 167}, {382, 30}}, .text = "YOUR WORDS WELDED:", .font = sys(25), .colour = kBlack, .role = "own-words caption"}},
    {.n = 22, .view = {.kind = ViewKind::Label, .frame = {{93, 203}, {382, 30}}, .text = "OPPONENT WORDS WELDED:", .font = sys(25), .colour = kBlack, .role = "opponent-words caption"}},
    {.n = 23, .outlet = Outlet::gameMenu_statsLabel_numWordsWeldedOpponent, .view = {.kind = ViewKind::Label, .frame = {{472, 203}, {230, 30}}, .text = "999", .font = sys(25), .colour = kRed}},
    {.n = 24, .view = {.kind = ViewKind::Label, .frame = {{93, 238}, {382, 30}}, .text = "CURRENT GIGAWATTS:", .font = sys(25), .colour = kBlack, .role = "gigawatts caption"}},
    {.n = 25, .outlet = Outlet::gameMenu_statsLabel_numGigawatts, .view = {.kind = ViewKind::Label, .frame = {{398, 238}, {230, 30}}, .text = "9999999", .font = sys(25), .colour = kRed}},
    {.n = 26, .view = {.kind = ViewKind::Button, .frame = {{510, 443}, {61, 64}}, .role = "search button"}},
    {.n = 27, .view = {.kind = ViewKind::Image, .frame = {{37, 647}, {695, 2}}, .image = "ipad-ig-2p-divider.png", .role = "divider 4"}},
    {.n = 28, .view = {.kind = ViewKind::Image, .frame = {{37, 531}, {695, 2}}, .image = "ipad-ig-2p-divider.png", .role = "divider 3"}},
    {.n = 29, .view = {.kind = ViewKind::Image, .frame = {{37, 281}, {695, 2}}, .image = "ipad-ig-2p-divider.png", .role = "divider 2"}},
    {.n = 30, .view = {.kind = ViewKind::Image, .frame = {{37, 90}, {695, 2}}, .image = "ipad-ig-2p-divider.png", .role = "divider 1"}},
    {.n = 31, .view = {.kind = ViewKind::Button, .frame = {{172, 25}, {426, 50}}, .image = "shared-ig-2p-btn-shop-wide-blue.png", .tag = 1, .role = "shop button"}},
    {.n = 32, .view = {.kind = ViewKind::Label, .frame = {{322, 608}, {125, 25}}, .text = "LEADERBOARD", .font = sys(12), .colour = kBlack, .align = 1, .flags = NoFontFit | BaselineAligned, .role = "leaderboard caption"}},
    {.n = 33, .view = {.kind = ViewKind::Label, .frame = {{499, 608}, {125, 25}}, .text = "ACHIEVEMENTS", .font = sys(12), .colour = kBlack, .align = 1, .flags = NoFontFit | BaselineAligned, .role = "achievements caption"}},
    {.n = 34, .view = {.kind = ViewKind::Label, .frame = {{144, 608}, {125, 25}}, .text = "RESIGN", .font = sys(12), .colour = kBlack, .align = 1, .flags = NoFontFit | BaselineAligned, .role = "resign caption"}},
};
// One button may have several entries. SCORING (13) and PLAY (10) each have an action of their own
// as well as buttonPressed, so a press has two handlers to consider when either is changed.
// Because so many buttons share buttonPressed, the tag is what tells them apart: resign arrives as
// 2, leaderboard as 4. Search (26) and mute (20) have no tag and stay out of buttonPressed. On the
// icons, buttonUp also covers a release outside, so a finger that slides off still ends what
// buttonDown began.
inline constexpr Target kPanelGamemenu2PTargets[] = {
    on(26, Action::doGameMenu_search),
    on(13, Action::doGameMenu_ScoringRules), on(13, Action::buttonPressed),
    on(15, Action::buttonPressed),
    on(14, Action::buttonPressed),
    on(10, Action::doGameMenu_ReturnToGame), on(10, Action::buttonPressed),
    on(16, Action::buttonPressed),
    on(17, Action::buttonPressed), on(17, Action::buttonDown, kTouchDown), on(17, Action::buttonUp, kTouchUpInsideOrOutside),
    on(18, Action::buttonPressed), on(18, Action::buttonDown, kTouchDown), on(18, Action::buttonUp, kTouchUpInsideOrOutside),
    on(19, Action::buttonPressed), on(19, Action::buttonDown, kTouchDown), on(19, Action::buttonUp, kTouchUpInsideOrOutside),
    on(20, Action::doGameMenu_mute),
    on(31, Action::buttonPressed),
};
// The nudge shifts the look-up field down by 5, from y 451 to 456; with its height of 44 it then
// ends at 500, still inside the entry image that spans 441 to 505. The field keeps its x range of
// 214 to 482, clear of the search button at 510. The borders go to the four text buttons of the
// bottom row, which have no picture.
inline constexpr Op kPanelGamemenu2POps[] = {
    nudge(12, 0, 5), redBorder(13), redBorder(15), redBorder(14), redBorder(10), focusAfter(12, 0.2), textFieldDelegate(12),
};
// The root has the same size as background view 1, so the picture fills the panel exactly; change
// both together. The tables must stay declared above this value, which refers to them by name.
inline constexpr Layout kPanelGamemenu2P{
    .name = "panel_gamemenu_2P", .root = {768, 760},
    .views = kPanelGamemenu2PViews, .targets = kPanelGamemenu2PTargets, .ops = kPanelGamemenu2POps};

}  // namespace layouts

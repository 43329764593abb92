/*
 * Describes the one-player game menu as constant tables: views, the action behind each button, and
 * the adjustments made to the views. It names many of the same outlets as the two-player menu,
 * such as the volume sliders, the mute button and the look-up field, so code written against those
 * outlets can serve either panel. View numbers belong to one panel, however: 10 is the tutorial
 * button here and PLAY in the two-player menu. A number used in the targets or ops must therefore
 * be looked up in this table.
 */
#pragma once
// The one-player in-game menu (screen 63): the game's statistics, two volume sliders with mute,
// the word look-up field, the power-plant button and the menu buttons. The iCloud and developer
// buttons are built but never show here. The "GIGAWATTS EARNED:" row's value is the
// longestCascade outlet; nothing is stored in numCascade.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// A statistic is a pair of labels: a black caption with a role and a red value with an outlet. The
// wording inside the red labels, such as "WORDS WELDED:" in view 6, only stands in until a value
// is set through the outlet. The rows from y 194 to 325 follow each other at steps of 32 or 33, so
// a further row would need everything below it moved. Question button 30 ends at x 113, just left
// of its caption at 124. The developer button is hidden by its own entry, whereas the iCloud
// button is hidden by an op.
inline constexpr View kPanelGamemenuViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = "wv-dialog-bg.png", .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Label, .frame = {{124, 112}, {382, 36}}, .text = "HIGHEST SCORED WORD:", .font = sys(25), .colour = kBlack, .role = "caption of the highest scored word"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{124, 194}, {382, 30}}, .text = "WORDS WELDED:", .font = sys(25), .colour = kBlack, .role = "caption of the words welded"}},
    {.n = 4, .view = {.kind = ViewKind::Label, .frame = {{124, 226}, {382, 30}}, .text = "HOT TILES WELDED:", .font = sys(25), .colour = kBlack, .role = "caption of the hot tiles"}},
    {.n = 5, .outlet = Outlet::gameMenu_statsLabel_HSW_string, .view = {.kind = ViewKind::Label, .frame = {{457, 112}, {382, 36}}, .text = "HIGHEST SCORED WORD:", .font = sys(25), .colour = kRed}},
    {.n = 6, .outlet = Outlet::gameMenu_statsLabel_numWordsWelded, .view = {.kind = ViewKind::Label, .frame = {{366, 194}, {382, 30}}, .text = "WORDS WELDED:", .font = sys(25), .colour = kRed}},
    {.n = 7, .outlet = Outlet::gameMenu_statsLabel_numHotTiles, .view = {.kind = ViewKind::Label, .frame = {{404, 226}, {382, 30}}, .text = "HOT TILES WELDED:", .font = sys(25), .colour = kRed}},
    {.n = 8, .outlet = Outlet::gameMenu_statsLabel_HSW_score, .view = {.kind = ViewKind::Label, .frame = {{155, 140}, {459, 50}}, .text = "9999", .font = sys(36), .colour = kRed, .align = 1}},
    {.n = 9, .view = {.kind = ViewKind::Button, .frame = {{305, 573}, {161, 62}}, .image = "wv-ui-ipad-vert-in-game-menu-btn-scoring.png", .role = "scoring-rules button"}},
    {.n = 10, .view = {.kind = ViewKind::Button, .frame = {{487, 573}, {161, 62}}, .image = "wv-ui-ipad-vert-in-game-menu-btn-tutorial.png", .role = "tutorial button"}},
    {.n = 11, .view = {.kind = ViewKind::Button, .frame = {{122, 643}, {161, 62}}, .image = "wv-ui-ipad-vert-in-game-menu-btn-quit.png", .role = "quit button"}},
    {.n = 12, .view = {.kind = ViewKind::Button, .frame = {{487, 642}, {161, 62}}, .image = "wv-ui-ipad-vert-in-game-menu-btn-play.png", .role = "return-to-game button"}},
    {.n = 13, .view = {.kind = ViewKind::Button, .frame = {{306, 644}, {159, 60}}, .image = "wv-ui-ipad-btn-restart.png", .role = "restart button"}},
    {.n = 14, .outlet = Outlet::gameMenu_iCloudButton, .view = {.kind = ViewKind::Button, .frame = {{124, 573}, {159, 60}}, .image = "wv-ui-ipad-btn-push-icloud.png"}},
    {.n = 15, .view = {.kind = ViewKind::RoundedButton, .frame = {{20, 698}, {51, 37}}, .text = "DEV", .hidden = true, .alpha = 0.3, .role = "developer button"}},
    {.n = 16, .outlet = Outlet::sfxVolSlider, .view = {.kind = ViewKind::Slider, .frame = {{67, 404}, {250, 23}}}},
    {.n = 17, .outlet = Outlet::ambVolSlider, .view = {.kind = ViewKind::Slider, .frame = {{453, 404}, {250, 23}}}},
    {.n = 18, .view = {.kind = ViewKind::Label, .frame = {{448, 434}, {260, 56}}, .text = "AMBIENCE VOLUME", .font = sys(22), .colour = kBlack, .align = 1, .role = "ambience title"}},
    {.n = 19, .view = {.kind = ViewKind::Label, .frame = {{67, 434}, {251, 56}}, .text = "SFX VOLUME", .font = sys(22), .colour = kBlack, .align = 1, .role = "effects title"}},
    {.n = 20, .view = {.kind = ViewKind::Image, .frame = {{207, 494}, {372, 64}}, .image = "ui-search-entry.png", .role = "search-field frame image"}},
    {.n = 21, .view = {.kind = ViewKind::Button, .frame = {{518, 494}, {61, 64}}, .role = "search button"}},
    {.n = 22, .outlet = Outlet::searchForWord, .view = {.kind = ViewKind::TextField, .frame = {{222, 504}, {268, 44}}, .placeholder = "WORD LOOKUP", .font = boldSys(28), .colour = kBlack, .align = 1}},
    {.n = 23, .outlet = Outlet::gameMenu_muteButton, .view = {.kind = ViewKind::Button, .frame = {{335, 366}, {100, 98}}, .image = "wv-ui-iphone-btn-mute.png"}},
    {.n = 24, .view = {.kind = ViewKind::Label, .frame = {{124, 259}, {382, 30}}, .text = "BROKEN TILES WELDED:", .font = sys(25), .colour = kBlack, .role = "caption of the broken tiles"}},
    {.n = 25, .outlet = Outlet::gameMenu_statsLabel_numBrokenTiles, .view = {.kind = ViewKind::Label, .frame = {{450, 259}, {382, 30}}, .text = "BROKEN TILES WELDED:", .font = sys(25), .colour = kRed}},
    {.n = 26, .view = {.kind = ViewKind::Label, .frame = {{124, 292}, {382, 30}}, .text = "GIGAWATTS EARNED:", .font = sys(25), .colour = kBlack, .role = "caption of the Gigawatts earned"}},
    {.n = 27, .outlet = Outlet::gameMenu_statsLabel_longestCascade, .view = {.kind = ViewKind::Label, .frame = {{422, 291}, {382, 30}}, .text = "LONGEST CASCADE:", .font = sys(25), .colour = kRed}},
    {.n = 28, .view = {.kind = ViewKind::Label, .frame = {{124, 325}, {382, 30}}, .text = "VURO OF THE DAY:", .font = sys(25), .colour = kBlack, .role = "caption of the weld of the day"}},
    {.n = 29, .outlet = Outlet::gameMenu_weldoftheday, .view = {.kind = ViewKind::Label, .frame = {{404, 325}, {382, 29}}, .text = "ABCDEFGH", .font = sys(25), .colour = kRed}},
    {.n = 30, .view = {.kind = ViewKind::Button, .frame = {{86, 326}, {27, 27}}, .image = "shared-ig-uni-btn-question-mark.png", .role = "weld-of-the-day question button"}},
    {.n = 31, .view = {.kind = ViewKind::Button, .frame = {{126, 34}, {517, 61}}, .image = "shared-ig-2p-btn-shop-wide-blue.png", .tag = 1, .role = "power-plant button"}},
};
// Each of the eleven buttons has exactly one action here, and none goes through buttonPressed as
// in the two-player menu. Button 31 still carries tag 1, but its press goes straight to
// doPowerplant, so changing the tag does not redirect it. Hidden buttons 14 and 15 stay wired:
// showing either again is enough to make its action reachable. The entries are matched by view
// number, so their order in this list need not follow the table above.
inline constexpr Target kPanelGamemenuTargets[] = {
    on(21, Action::doGameMenu_search),     on(9, Action::doGameMenu_ScoringRules), on(10, Action::doGameMenu_Tutorial),
    on(11, Action::doGameMenu_QuitGame),   on(12, Action::doGameMenu_ReturnToGame), on(15, Action::doGameMenu_Tweak),
    on(13, Action::doGameMenu_Restart),    on(14, Action::doGameMenu_pushToCloud), on(23, Action::doGameMenu_mute),
    on(30, Action::doVuroQuestion),        on(31, Action::doPowerplant),
};
// The field takes the focus once the panel is up, so typing goes to it without a click.
inline constexpr Op kPanelGamemenuOps[] = {
    nudge(22, 0, 5), focusAfter(22, 0.2), textFieldDelegate(22), hide(14), nudge(9, -90, 0), nudge(10, -90, 0),
};
// The ops close the gap left by the hidden iCloud button. Scoring moves from x 305 to 215 and
// tutorial from 487 to 397, each 161 wide, so the pair spans 215 to 558 and sits about the middle
// of the 768-wide root. If the iCloud button is shown again at 124 to 283, both nudges have to go,
// or scoring would overlap it.
inline constexpr Layout kPanelGamemenu{
    .name = "panel_gamemenu", .root = {768, 760},
    .views = kPanelGamemenuViews, .targets = kPanelGamemenuTargets, .ops = kPanelGamemenuOps};

}  // namespace layouts

#pragma once
// The one-player in-game menu (screen 63): the game's statistics, two volume sliders with mute,
// the word look-up field, the power-plant button and the menu buttons. The iCloud and developer
// buttons are built but never show here. The "GIGAWATTS EARNED:" row's value is the
// longestCascade outlet; nothing is stored in numCascade.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kPanelGamemenuViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}, .image = "wv-dialog-bg.png"},
    {.n = 2, .kind = Kind::Label, .role = "caption of the highest scored word", .frame = {124, 112, 382, 36}, .text = "HIGHEST SCORED WORD:", .colour = kBlack, .font = sys(25)},
    {.n = 3, .kind = Kind::Label, .role = "caption of the words welded", .frame = {124, 194, 382, 30}, .text = "WORDS WELDED:", .colour = kBlack, .font = sys(25)},
    {.n = 4, .kind = Kind::Label, .role = "caption of the hot tiles", .frame = {124, 226, 382, 30}, .text = "HOT TILES WELDED:", .colour = kBlack, .font = sys(25)},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_HSW_string, .frame = {457, 112, 382, 36}, .text = "HIGHEST SCORED WORD:", .colour = kRed, .font = sys(25)},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_numWordsWelded, .frame = {366, 194, 382, 30}, .text = "WORDS WELDED:", .colour = kRed, .font = sys(25)},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_numHotTiles, .frame = {404, 226, 382, 30}, .text = "HOT TILES WELDED:", .colour = kRed, .font = sys(25)},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_HSW_score, .frame = {155, 140, 459, 50}, .text = "9999", .colour = kRed, .align = 1, .font = sys(36)},
    {.n = 9, .kind = Kind::Button, .role = "scoring-rules button", .frame = {305, 573, 161, 62}, .image = "wv-ui-ipad-vert-in-game-menu-btn-scoring.png"},
    {.n = 10, .kind = Kind::Button, .role = "tutorial button", .frame = {487, 573, 161, 62}, .image = "wv-ui-ipad-vert-in-game-menu-btn-tutorial.png"},
    {.n = 11, .kind = Kind::Button, .role = "quit button", .frame = {122, 643, 161, 62}, .image = "wv-ui-ipad-vert-in-game-menu-btn-quit.png"},
    {.n = 12, .kind = Kind::Button, .role = "return-to-game button", .frame = {487, 642, 161, 62}, .image = "wv-ui-ipad-vert-in-game-menu-btn-play.png"},
    {.n = 13, .kind = Kind::Button, .role = "restart button", .frame = {306, 644, 159, 60}, .image = "wv-ui-ipad-btn-restart.png"},
    {.n = 14, .kind = Kind::Button, .outlet = Outlet::gameMenu_iCloudButton, .frame = {124, 573, 159, 60}, .image = "wv-ui-ipad-btn-push-icloud.png"},
    {.n = 15, .kind = Kind::RoundedRectButton, .role = "developer button", .frame = {20, 698, 51, 37}, .text = "DEV", .hidden = true, .alpha = 0.3},
    {.n = 16, .kind = Kind::Slider, .outlet = Outlet::sfxVolSlider, .frame = {67, 404, 250, 23}},
    {.n = 17, .kind = Kind::Slider, .outlet = Outlet::ambVolSlider, .frame = {453, 404, 250, 23}},
    {.n = 18, .kind = Kind::Label, .role = "ambience title", .frame = {448, 434, 260, 56}, .text = "AMBIENCE VOLUME", .colour = kBlack, .align = 1, .font = sys(22)},
    {.n = 19, .kind = Kind::Label, .role = "effects title", .frame = {67, 434, 251, 56}, .text = "SFX VOLUME", .colour = kBlack, .align = 1, .font = sys(22)},
    {.n = 20, .kind = Kind::ImageView, .role = "search-field frame image", .frame = {207, 494, 372, 64}, .image = "ui-search-entry.png"},
    {.n = 21, .kind = Kind::Button, .role = "search button", .frame = {518, 494, 61, 64}},
    {.n = 22, .kind = Kind::TextField, .outlet = Outlet::searchForWord, .frame = {222, 504, 268, 44}, .placeholder = "WORD LOOKUP", .colour = kBlack, .align = 1, .font = boldSys(28)},
    {.n = 23, .kind = Kind::Button, .outlet = Outlet::gameMenu_muteButton, .frame = {335, 366, 100, 98}, .image = "wv-ui-iphone-btn-mute.png"},
    {.n = 24, .kind = Kind::Label, .role = "caption of the broken tiles", .frame = {124, 259, 382, 30}, .text = "BROKEN TILES WELDED:", .colour = kBlack, .font = sys(25)},
    {.n = 25, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_numBrokenTiles, .frame = {450, 259, 382, 30}, .text = "BROKEN TILES WELDED:", .colour = kRed, .font = sys(25)},
    {.n = 26, .kind = Kind::Label, .role = "caption of the Gigawatts earned", .frame = {124, 292, 382, 30}, .text = "GIGAWATTS EARNED:", .colour = kBlack, .font = sys(25)},
    {.n = 27, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_longestCascade, .frame = {422, 291, 382, 30}, .text = "LONGEST CASCADE:", .colour = kRed, .font = sys(25)},
    {.n = 28, .kind = Kind::Label, .role = "caption of the weld of the day", .frame = {124, 325, 382, 30}, .text = "VURO OF THE DAY:", .colour = kBlack, .font = sys(25)},
    {.n = 29, .kind = Kind::Label, .outlet = Outlet::gameMenu_weldoftheday, .frame = {404, 325, 382, 29}, .text = "ABCDEFGH", .colour = kRed, .font = sys(25)},
    {.n = 30, .kind = Kind::Button, .role = "weld-of-the-day question button", .frame = {86, 326, 27, 27}, .image = "shared-ig-uni-btn-question-mark.png"},
    {.n = 31, .kind = Kind::Button, .role = "power-plant button", .frame = {126, 34, 517, 61}, .image = "shared-ig-2p-btn-shop-wide-blue.png", .tag = 1},
};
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
inline constexpr Layout kPanelGamemenu{
    .name = "panel_gamemenu", .root = {768, 760},
    .views = kPanelGamemenuViews, .targets = kPanelGamemenuTargets, .ops = kPanelGamemenuOps};

}  // namespace layouts

#pragma once
// The two-player game menu (screen 90): the shop, the player's stats beside the opponent's, the
// volumes with mute, the word look-up, the resign, leaderboard and achievements icons, and a row
// of four red-bordered buttons. Tagged buttons reach the opener through buttonPressed:; the three
// icon buttons also sound through the game on touch down and on touch up inside or outside.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kPanelGamemenu2PViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background", .frame = {0, 0, 768, 760}, .image = kPanelPicture},
    {.n = 2, .kind = Kind::Slider, .outlet = Outlet::sfxVolSlider, .frame = {67, 339, 250, 23}},
    {.n = 3, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_numWordsWelded, .frame = {412, 167, 230, 30}, .text = "999", .colour = kRed, .font = sys(25)},
    {.n = 4, .kind = Kind::Label, .role = "best-word caption", .frame = {95, 103, 382, 36}, .text = "YOUR BEST WORD:", .colour = kBlack, .font = sys(25)},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_HSW_string, .frame = {355, 104, 377, 36}, .text = "HIGHEST SCORED WORD:", .colour = kRed, .font = sys(25)},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_HSW_score, .frame = {412, 133, 306, 37}, .text = "9999", .colour = kRed, .font = sys(25)},
    {.n = 7, .kind = Kind::Label, .role = "effects-volume caption", .frame = {67, 369, 251, 56}, .text = "SFX VOLUME", .colour = kBlack, .align = 1, .font = sys(22)},
    {.n = 8, .kind = Kind::Slider, .outlet = Outlet::ambVolSlider, .frame = {453, 339, 250, 23}},
    {.n = 9, .kind = Kind::Label, .role = "ambience-volume caption", .frame = {448, 369, 260, 56}, .text = "AMBIENCE VOLUME", .colour = kBlack, .align = 1, .font = sys(22)},
    {.n = 10, .kind = Kind::Button, .role = "play button", .frame = {566, 664, 168, 40}, .text = "PLAY", .background = kRed, .tag = 9},
    {.n = 11, .kind = Kind::ImageView, .role = "search entry image", .frame = {199, 441, 372, 64}, .image = "ui-search-entry.png"},
    {.n = 12, .kind = Kind::TextField, .outlet = Outlet::searchForWord, .frame = {214, 451, 268, 44}, .placeholder = "WORD LOOKUP", .colour = white(0), .align = 1, .font = boldSys(28)},
    {.n = 13, .kind = Kind::Button, .role = "scoring button", .frame = {212, 664, 168, 40}, .text = "SCORING", .background = kRed, .tag = 6},
    {.n = 14, .kind = Kind::Button, .role = "exit button", .frame = {35, 665, 168, 40}, .text = "EXIT", .background = kRed, .tag = 8},
    {.n = 15, .kind = Kind::Button, .role = "tutorial button", .frame = {389, 664, 168, 40}, .text = "TUTORIAL", .background = kRed, .tag = 7},
    {.n = 16, .kind = Kind::Button, .role = "spare button", .frame = {88, 550, 62, 62}, .hidden = true, .tag = 3},
    {.n = 17, .kind = Kind::Button, .role = "resign button", .frame = {180, 550, 62, 62}, .image = "shared-gs-2p-btn-resign.png", .tag = 2},
    {.n = 18, .kind = Kind::Button, .role = "leaderboard button", .frame = {357, 550, 62, 62}, .image = "shared-gs-uni-btn-leaderboard.png", .tag = 4},
    {.n = 19, .kind = Kind::Button, .role = "achievements button", .frame = {535, 550, 62, 62}, .image = "shared-gs-uni-btn-achievements.png", .tag = 5},
    {.n = 20, .kind = Kind::Button, .outlet = Outlet::gameMenu_muteButton, .frame = {335, 301, 100, 98}, .image = "wv-ui-iphone-btn-mute.png"},
    {.n = 21, .kind = Kind::Label, .role = "own-words caption", .frame = {95, 167, 382, 30}, .text = "YOUR WORDS WELDED:", .colour = kBlack, .font = sys(25)},
    {.n = 22, .kind = Kind::Label, .role = "opponent-words caption", .frame = {93, 203, 382, 30}, .text = "OPPONENT WORDS WELDED:", .colour = kBlack, .font = sys(25)},
    {.n = 23, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_numWordsWeldedOpponent, .frame = {472, 203, 230, 30}, .text = "999", .colour = kRed, .font = sys(25)},
    {.n = 24, .kind = Kind::Label, .role = "gigawatts caption", .frame = {93, 238, 382, 30}, .text = "CURRENT GIGAWATTS:", .colour = kBlack, .font = sys(25)},
    {.n = 25, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_numGigawatts, .frame = {398, 238, 230, 30}, .text = "9999999", .colour = kRed, .font = sys(25)},
    {.n = 26, .kind = Kind::Button, .role = "search button", .frame = {510, 443, 61, 64}},
    {.n = 27, .kind = Kind::ImageView, .role = "divider 4", .frame = {37, 647, 695, 2}, .image = "ipad-ig-2p-divider.png"},
    {.n = 28, .kind = Kind::ImageView, .role = "divider 3", .frame = {37, 531, 695, 2}, .image = "ipad-ig-2p-divider.png"},
    {.n = 29, .kind = Kind::ImageView, .role = "divider 2", .frame = {37, 281, 695, 2}, .image = "ipad-ig-2p-divider.png"},
    {.n = 30, .kind = Kind::ImageView, .role = "divider 1", .frame = {37, 90, 695, 2}, .image = "ipad-ig-2p-divider.png"},
    {.n = 31, .kind = Kind::Button, .role = "shop button", .frame = {172, 25, 426, 50}, .image = "shared-ig-2p-btn-shop-wide-blue.png", .tag = 1},
    {.n = 32, .kind = Kind::Label, .role = "leaderboard caption", .frame = {322, 608, 125, 25}, .text = "LEADERBOARD", .colour = kBlack, .align = 1, .font = sys(12), .flags = NoFontFit | BaselineAligned},
    {.n = 33, .kind = Kind::Label, .role = "achievements caption", .frame = {499, 608, 125, 25}, .text = "ACHIEVEMENTS", .colour = kBlack, .align = 1, .font = sys(12), .flags = NoFontFit | BaselineAligned},
    {.n = 34, .kind = Kind::Label, .role = "resign caption", .frame = {144, 608, 125, 25}, .text = "RESIGN", .colour = kBlack, .align = 1, .font = sys(12), .flags = NoFontFit | BaselineAligned},
};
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
inline constexpr Op kPanelGamemenu2POps[] = {
    nudge(12, 0, 5), redBorder(13), redBorder(15), redBorder(14), redBorder(10), focusAfter(12, 0.2), textFieldDelegate(12),
};
inline constexpr Layout kPanelGamemenu2P{
    .name = "panel_gamemenu_2P", .root = {768, 760},
    .views = kPanelGamemenu2PViews, .targets = kPanelGamemenu2PTargets, .ops = kPanelGamemenu2POps};

}  // namespace layouts

#pragma once
// The end of a two-player game (screen 119): the winner's header, a headline, both players side
// by side with seven statistics each, the stamps and the badge, a Twitter button, GAMES LIST
// and SHOP. REMATCH!, the profile and Game Center buttons and their captions are built hidden.
// The bottom divider is added first and lies under the background. Buttons send buttonPressed:
// by tag (1 GAMES LIST and REMATCH!, 7 Twitter, 6 Facebook); SHOP also opens the power plant.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kPanelGamecomplete2PViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "bottom divider", .frame = {59, 600, 650, 2}, .image = "iphone-ig-2p-divider.png"},
    {.n = 2, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}, .image = kPanelPicture},
    {.n = 3, .kind = Kind::ImageView, .role = "header image", .frame = {45, 38, 678, 120}, .image = kHeaderPicture},
    {.n = 4, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {45, 38, 678, 120}, .text = "PLAYERNAME WINS!", .colour = kCream, .background = kClear, .align = 1, .font = neueBold(57)},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::alert_genericText2, .outlet2 = Outlet::gameOverLabel_2P_localPlayer_alias, .frame = {128, 260, 215, 55}, .text = "PLAYERNAME", .colour = kBlack, .font = boldSys(22), .flags = BaselineAligned},
    {.n = 6, .kind = Kind::Button, .role = "Twitter button", .frame = {43, 443, 65, 65}, .text = "Twitter", .image = "shared-og-2p-launchscreen-footer-btn-icon-twitter.png", .background_image = "shared-og-2p-launchscreen-footer-btn-bg.png", .tag = 7},
    {.n = 7, .kind = Kind::Button, .role = "Facebook button", .frame = {43, 378, 65, 65}, .text = "Facebook", .image = "shared-og-2p-launchscreen-footer-btn-icon-fb.png", .background_image = "shared-og-2p-launchscreen-footer-btn-bg.png", .tag = 6},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_remotePlayer_minesTriggered, .frame = {624, 550, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 9, .kind = Kind::Label, .outlet = Outlet::alert_genericText15, .frame = {476, 550, 154, 22}, .text = "MINES TRIGGERED", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 10, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_remotePlayer_minesPlanted, .frame = {624, 518, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 11, .kind = Kind::Label, .outlet = Outlet::alert_genericText14, .frame = {476, 518, 154, 22}, .text = "MINES PLANTED", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 12, .kind = Kind::ImageView, .role = "right lower divider", .frame = {477, 500, 215, 2}, .image = "iphone-ig-2p-divider.png"},
    {.n = 13, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_remotePlayer_bestWordScore, .frame = {587, 464, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 14, .kind = Kind::Label, .outlet = Outlet::alert_genericText13, .frame = {476, 432, 154, 22}, .text = "BEST WORD", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 15, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_remotePlayer_bestTurn, .frame = {624, 400, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 16, .kind = Kind::Label, .outlet = Outlet::alert_genericText12, .frame = {476, 400, 154, 22}, .text = "BEST TURN", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 17, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_remotePlayer_wordsWelded, .frame = {624, 368, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 18, .kind = Kind::Label, .outlet = Outlet::alert_genericText11, .frame = {476, 368, 154, 22}, .text = "WORDS WELDED", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 19, .kind = Kind::Label, .outlet = Outlet::alert_genericText3, .outlet2 = Outlet::gameOverLabel_2P_remotePlayer_alias, .frame = {476, 260, 215, 55}, .text = "OPPONENT", .colour = kBlack, .font = boldSys(22), .flags = BaselineAligned},
    {.n = 20, .kind = Kind::ImageView, .role = "right upper divider", .frame = {477, 352, 215, 2}, .image = "iphone-ig-2p-divider.png"},
    {.n = 21, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_remotePlayer_score, .frame = {624, 316, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 22, .kind = Kind::Label, .outlet = Outlet::alert_genericText10, .frame = {476, 316, 154, 22}, .text = "SCORE", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 23, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_localPlayer_minesTriggered, .frame = {276, 550, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 24, .kind = Kind::Label, .outlet = Outlet::alert_genericText9, .frame = {128, 550, 154, 22}, .text = "MINES TRIGGERED", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 25, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_localPlayer_minesPlanted, .frame = {276, 518, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 26, .kind = Kind::Label, .outlet = Outlet::alert_genericText8, .frame = {128, 518, 154, 22}, .text = "MINES PLANTED", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 27, .kind = Kind::ImageView, .role = "left lower divider", .frame = {129, 500, 215, 2}, .image = "iphone-ig-2p-divider.png"},
    {.n = 28, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_localPlayer_bestWordScore, .frame = {237, 464, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 29, .kind = Kind::Label, .outlet = Outlet::alert_genericText7, .frame = {128, 432, 154, 22}, .text = "BEST WORD", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 30, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_localPlayer_bestTurn, .frame = {276, 400, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 31, .kind = Kind::Label, .outlet = Outlet::alert_genericText6, .frame = {128, 400, 154, 22}, .text = "BEST TURN", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 32, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_localPlayer_wordsWelded, .frame = {276, 368, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 33, .kind = Kind::Label, .outlet = Outlet::alert_genericText5, .frame = {128, 368, 154, 22}, .text = "WORDS WELDED", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 34, .kind = Kind::ImageView, .role = "left upper divider", .frame = {129, 352, 215, 2}, .image = "iphone-ig-2p-divider.png"},
    {.n = 35, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_localPlayer_score, .frame = {276, 316, 70, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 36, .kind = Kind::Label, .outlet = Outlet::alert_genericText4, .frame = {128, 316, 154, 22}, .text = "SCORE", .colour = kBlack, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 37, .kind = Kind::ImageView, .role = "footer divider", .frame = {59, 609, 650, 2}, .image = "iphone-ig-2p-divider.png"},
    {.n = 38, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {37, 166, 694, 51}, .text = "YOU HAVE ACHIEVED EXTRACTION VICTORY", .colour = kBlack, .align = 1, .font = boldSys(30), .flags = BaselineAligned},
    {.n = 39, .kind = Kind::ImageView, .role = "top divider", .frame = {59, 225, 650, 2}, .image = "iphone-ig-2p-divider.png"},
    {.n = 40, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_localPlayer_bestWord, .frame = {192, 428, 154, 30}, .text = "ABCDEFGH", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 41, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_2P_remotePlayer_bestWord, .frame = {540, 428, 154, 30}, .text = "ABCDEFGH", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 42, .kind = Kind::Avatar, .outlet = Outlet::avatar_1P_imageView, .frame = {41, 270, 65, 65}},
    {.n = 43, .kind = Kind::Avatar, .outlet = Outlet::avatar_2P_imageView, .frame = {390, 270, 65, 65}},
    {.n = 44, .kind = Kind::Label, .role = "post caption", .frame = {40, 351, 66, 21}, .text = "POST", .colour = kBlack, .align = 1, .font = sys(17), .flags = BaselineAligned},
    {.n = 45, .kind = Kind::Button, .role = "REMATCH! button", .frame = {509, 635, 200, 47}, .text = "REMATCH!", .background = kRed, .hidden = true, .tag = 1},
    {.n = 46, .kind = Kind::Button, .role = "GAMES LIST button", .frame = {159, 635, 200, 47}, .text = "GAMES LIST", .background = kRed, .tag = 1},
    {.n = 47, .kind = Kind::Button, .role = "right profile button", .frame = {392, 380, 65, 65}, .text = "Shop", .image = "shared-og-2p-launchscreen-footer-btn-icon-profile.png", .background_image = "shared-og-2p-launchscreen-footer-btn-bg.png", .hidden = true, .tag = 4},
    {.n = 48, .kind = Kind::Label, .role = "right profile caption", .frame = {377, 354, 90, 21}, .text = "Profile", .colour = kBlack, .align = 1, .font = sys(17), .hidden = true, .flags = BaselineAligned},
    {.n = 49, .kind = Kind::Label, .role = "invite caption", .frame = {377, 354, 90, 21}, .text = "Invite", .colour = kBlack, .align = 1, .font = sys(17), .hidden = true, .flags = BaselineAligned},
    {.n = 50, .kind = Kind::Button, .role = "left profile button", .frame = {43, 380, 65, 65}, .text = "Twitter", .image = "shared-og-2p-launchscreen-footer-btn-icon-profile.png", .background_image = "shared-og-2p-launchscreen-footer-btn-bg.png", .hidden = true, .tag = 3},
    {.n = 51, .kind = Kind::Label, .role = "left profile caption", .frame = {40, 354, 66, 21}, .text = "Profile", .colour = kBlack, .align = 1, .font = sys(17), .hidden = true, .flags = BaselineAligned},
    {.n = 52, .kind = Kind::Button, .role = "Game Center button", .frame = {392, 381, 65, 65}, .text = "Game Center", .image = "shared-og-2p-launchscreen-footer-btn-icon-gc.png", .background_image = "shared-og-2p-launchscreen-footer-btn-bg.png", .hidden = true, .tag = 8},
    {.n = 53, .kind = Kind::ImageView, .role = "right avatar bezel", .frame = {387, 266, 75, 75}, .image = "shared-ig-2p-avatar-bezel.png"},
    {.n = 54, .kind = Kind::ImageView, .role = "left avatar bezel", .frame = {38, 266, 75, 75}, .image = "shared-ig-2p-avatar-bezel.png"},
    {.n = 55, .kind = Kind::ImageView, .outlet = Outlet::gameOverImgView_2P_loseBadge, .frame = {634, 227, 115, 85}, .image = "shared-ig-2p-stamp-defeated.png"},
    // The victory stamp and the +100 badge sit side by side, the badge's right edge where the
    // stamp's was: laid over each other, the badge hid the stamp's words.
    {.n = 56, .kind = Kind::ImageView, .outlet = Outlet::gameOverImgView_2P_winBadge, .frame = {220, 231, 97, 78}, .image = "shared-ig-2p-stamp-victory-bonus.png"},
    {.n = 57, .kind = Kind::ImageView, .outlet = Outlet::gameOverImgView_2P_100gigawattsBadge, .frame = {317, 203, 75, 75}, .image = "shared-ig-uni-badge-100gigawatts.png"},
    {.n = 58, .kind = Kind::Button, .role = "SHOP button", .frame = {395, 635, 200, 47}, .text = "SHOP", .background = kRed, .tag = 5},
    {.n = 59, .kind = Kind::Label, .role = "left points caption", .frame = {256, 464, 88, 22}, .text = "PTS", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
    {.n = 60, .kind = Kind::Label, .role = "right points caption", .frame = {606, 464, 88, 22}, .text = "PTS", .colour = kRed, .align = 2, .font = boldSys(16), .flags = BaselineAligned | NoFontFit},
};
inline constexpr Target kPanelGamecomplete2PTargets[] = {
    on(7, Action::buttonPressed),  on(6, Action::buttonPressed),  on(52, Action::buttonPressed),
    on(47, Action::buttonPressed), on(50, Action::buttonPressed), on(45, Action::buttonPressed),
    on(58, Action::buttonPressed), on(58, Action::doPowerplant),  on(46, Action::buttonPressed),
};
// Twitter takes the hidden Facebook button's place under "POST".
inline constexpr Op kPanelGamecomplete2POps[] = {redBorder(45), redBorder(58), redBorder(46), takeFrame(6, 7), hide(7)};
inline constexpr Layout kPanelGamecomplete2P{
    .name = "panel_gamecomplete_2P", .root = {768, 760},
    .views = kPanelGamecomplete2PViews, .targets = kPanelGamecomplete2PTargets, .ops = kPanelGamecomplete2POps};

}  // namespace layouts

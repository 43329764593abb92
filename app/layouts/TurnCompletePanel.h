#pragma once
// The panel that closes the local player's turn (screen 117): avatar and name under "TURN OVER",
// the turn's stats, three standing lines sharing one frame (the content step picks), to whom the
// turn went, a Twitter post button and OKAY. Buttons send buttonPressed: by tag: 2 OKAY,
// 4 Facebook, 5 Twitter.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kPanelTurncompleteViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}, .image = kPanelPicture},
    {.n = 2, .kind = Kind::Avatar, .outlet = Outlet::avatar_1P_imageView, .frame = {92, 195, 65, 65}},
    {.n = 3, .kind = Kind::ImageView, .role = "avatar bezel", .frame = {86, 189, 80, 80}, .image = "shared-ig-2p-avatar-bezel.png"},
    {.n = 4, .kind = Kind::ImageView, .role = "header image", .frame = {45, 38, 678, 120}, .image = kHeaderPicture},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {45, 38, 678, 120}, .text = "TURN OVER", .colour = kCream, .background = kClear, .align = 1, .font = neueBold(57)},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::alert_genericText5, .frame = {157, 569, 455, 22}, .text = "SENT TO PLAYERNAME", .colour = kBlack, .align = 1, .font = sys(24), .flags = BaselineAligned | NoFontFit},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::alert_genericText4, .frame = {133, 516, 503, 22}, .text = "YOU ARE AHEAD BY 43 POINTS", .colour = kBlack, .align = 1, .font = sys(24), .flags = BaselineAligned | NoFontFit},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::alert_genericText11, .frame = {133, 516, 503, 22}, .text = "YOU PULLED AHEAD!", .colour = kBlack, .align = 1, .font = sys(24), .flags = BaselineAligned | NoFontFit},
    {.n = 9, .kind = Kind::ImageView, .role = "lower divider", .frame = {59, 492, 650, 2}, .image = "iphone-ig-2p-divider.png"},
    {.n = 10, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {235, 177, 404, 55}, .text = "PLAYERNAME", .colour = kBlack, .font = boldSys(37), .flags = BaselineAligned},
    {.n = 11, .kind = Kind::Label, .outlet = Outlet::alert_genericText2, .frame = {235, 338, 252, 22}, .text = "POINTS SCORED", .colour = kBlack, .font = boldSys(26), .flags = BaselineAligned | NoFontFit},
    {.n = 12, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_numPointsScored, .frame = {502, 338, 117, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(26), .flags = BaselineAligned | NoFontFit},
    {.n = 13, .kind = Kind::Label, .outlet = Outlet::alert_genericText3, .frame = {235, 374, 246, 22}, .text = "WORDS WELDED", .colour = kBlack, .font = boldSys(26), .flags = BaselineAligned | NoFontFit},
    {.n = 14, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_numWordsWelded, .frame = {511, 374, 108, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(26), .flags = BaselineAligned | NoFontFit},
    {.n = 15, .kind = Kind::Label, .outlet = Outlet::alert_genericText6, .frame = {235, 411, 230, 22}, .text = "BEST WORD", .colour = kBlack, .font = boldSys(26), .flags = BaselineAligned | NoFontFit},
    {.n = 16, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_HSW_string, .frame = {419, 403, 200, 38}, .text = "ABCDEFGH", .colour = kRed, .align = 2, .font = boldSys(26), .flags = BaselineAligned | NoFontFit},
    {.n = 17, .kind = Kind::Label, .outlet = Outlet::alert_genericText7, .frame = {531, 441, 88, 22}, .text = "PTS", .colour = kRed, .align = 2, .font = boldSys(26), .flags = BaselineAligned | NoFontFit},
    {.n = 18, .kind = Kind::Button, .role = "Facebook button", .frame = {112, 336, 64, 64}, .image = "shared-og-2p-launchscreen-footer-btn-icon-fb.png", .background_image = "shared-og-2p-launchscreen-footer-btn-bg.png", .tag = 4},
    {.n = 19, .kind = Kind::Button, .role = "Twitter button", .frame = {112, 410, 64, 64}, .image = "shared-og-2p-launchscreen-footer-btn-icon-twitter.png", .background_image = "shared-og-2p-launchscreen-footer-btn-bg.png", .tag = 5},
    {.n = 20, .kind = Kind::Button, .role = "OKAY button", .frame = {254, 618, 260, 62}, .text = "OKAY", .background = kRed, .tag = 2},
    {.n = 21, .kind = Kind::ImageView, .role = "upper divider", .frame = {59, 293, 650, 2}, .image = "iphone-ig-2p-divider.png"},
    {.n = 22, .kind = Kind::Label, .outlet = Outlet::gameMenu_statsLabel_HSW_score, .frame = {451, 441, 112, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(26), .flags = BaselineAligned | NoFontFit},
    {.n = 23, .kind = Kind::Label, .outlet = Outlet::alert_genericText8, .frame = {102, 302, 84, 30}, .text = "POST", .colour = kBlack, .align = 1, .font = boldSys(17), .flags = BaselineAligned},
    {.n = 24, .kind = Kind::Label, .role = "statistics caption", .frame = {235, 247, 252, 22}, .text = "TURN STATS:", .colour = kBlack, .font = boldSys(26), .flags = BaselineAligned | NoFontFit},
    {.n = 25, .kind = Kind::Label, .outlet = Outlet::alert_genericText12, .frame = {133, 516, 503, 22}, .text = "WORDS REMAINING: 4", .colour = kBlack, .align = 1, .font = sys(24), .flags = BaselineAligned | NoFontFit},
    {.n = 26, .kind = Kind::Label, .outlet = Outlet::turnComplete_remoteMult, .frame = {20, 663, 117, 22}, .text = "1400", .colour = kRed, .align = 2, .font = boldSys(26), .hidden = true, .flags = BaselineAligned | NoFontFit},
    {.n = 27, .kind = Kind::Label, .outlet = Outlet::turnComplete_localMult, .frame = {29, 629, 108, 22}, .text = "1400", .colour = rgba(0.0, 0.046, 0.62, 1.0), .align = 2, .font = boldSys(26), .hidden = true, .flags = BaselineAligned | NoFontFit},
};
inline constexpr Target kPanelTurncompleteTargets[] = {
    on(19, Action::buttonPressed), on(18, Action::buttonPressed), on(20, Action::buttonPressed)};
// Twitter takes the hidden Facebook button's place under "POST".
inline constexpr Op kPanelTurncompleteOps[] = {redBorder(20), takeFrame(19, 18), hide(18)};
inline constexpr Layout kPanelTurncomplete{
    .name = "panel_turncomplete", .root = {768, 760},
    .views = kPanelTurncompleteViews, .targets = kPanelTurncompleteTargets, .ops = kPanelTurncompleteOps};

}  // namespace layouts

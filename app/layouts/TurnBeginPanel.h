#pragma once
// The two-player turn-begin panel (screen 91): over a dimmer, the player's avatar and name, the
// turn's stats and one of four notice boxes sharing one frame (the usual score notice shown,
// lost lead, mine and toxic hidden). Its three buttons send buttonPressed: by tag: 1 the mine
// question, 2 the toxic question, 3 play. Each question button lies over its question mark.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kAlertPopupTurnbegin2pViews[] = {
    {.n = 1, .kind = Kind::View, .role = "dimmer", .frame = {0, 0, 768, 1024}, .background = white(0.0, 1.0), .alpha = 0.4, .flags = NotOpaque},
    {.n = 2, .kind = Kind::ImageView, .role = "panel background", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 3, .kind = Kind::ImageView, .role = "header image", .frame = {146, 149, 476, 84}, .image = kHeaderPicture},
    {.n = 4, .kind = Kind::ImageView, .role = "divider", .frame = {146, 362, 476, 2}, .image = "iphone-ig-2p-divider.png"},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::turnstartPointsScored, .frame = {464, 296, 72, 28}, .text = "1400", .colour = kBlack, .align = 2, .font = sys(18), .flags = BaselineAligned},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {278, 243, 300, 35}, .text = "PLAYERNAME", .colour = kBlack, .font = sys(24), .flags = BaselineAligned},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {201, 150, 360, 83}, .text = "YOUR TURN", .colour = white(1.0, 1.0), .align = 1, .font = sys(43)},
    {.n = 8, .kind = Kind::Button, .role = "play button", .frame = {305, 556, 159, 60}, .text = "CLOSE", .image = "wv-ui-ipad-vert-in-game-menu-btn-play.png", .tag = 3},
    {.n = 9, .kind = Kind::Label, .outlet = Outlet::alert_genericText3, .frame = {278, 319, 254, 28}, .text = "WORDS WELDED", .colour = kBlack, .font = sys(18), .flags = BaselineAligned},
    {.n = 10, .kind = Kind::Label, .outlet = Outlet::turnstartWordsWelded, .frame = {464, 319, 72, 28}, .text = "1400", .colour = kBlack, .align = 2, .font = sys(18), .flags = BaselineAligned},
    {.n = 11, .kind = Kind::Label, .outlet = Outlet::alert_genericText2, .frame = {278, 296, 254, 28}, .text = "POINTS SCORED", .colour = kBlack, .font = sys(18), .flags = BaselineAligned},
    {.n = 12, .kind = Kind::View, .outlet = Outlet::turnstartOtherView, .frame = {146, 367, 476, 174}, .background = kClear},
    {.n = 13, .kind = Kind::Label, .outlet = Outlet::alert_genericText12, .parent = 12, .frame = {13, 35, 450, 22}, .text = "YOU ARE AHEAD BY %i POINTS", .colour = kBlack, .align = 1, .font = sys(20), .flags = BaselineAligned},
    {.n = 14, .kind = Kind::Label, .outlet = Outlet::alert_genericText15, .parent = 12, .frame = {63, 98, 350, 22}, .text = "WORDS REMAINING", .colour = kBlack, .align = 1, .font = sys(20), .flags = BaselineAligned},
    {.n = 15, .kind = Kind::Label, .outlet = Outlet::alert_genericText17, .parent = 12, .frame = {63, 98, 350, 22}, .text = "YOU HELD OVER A SWAP", .colour = kBlack, .align = 1, .font = sys(20), .flags = BaselineAligned},
    {.n = 16, .kind = Kind::View, .outlet = Outlet::turnstartLostLeadView, .frame = {146, 367, 476, 174}, .background = kClear, .hidden = true},
    {.n = 17, .kind = Kind::Label, .outlet = Outlet::alert_genericText9, .parent = 16, .frame = {88, 120, 300, 22}, .text = "YOU LOST THE LEAD", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned | NoFontFit},
    {.n = 18, .kind = Kind::Label, .outlet = Outlet::alert_genericText5, .parent = 16, .frame = {88, 70, 300, 22}, .text = "WORDS REMAINING", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned},
    {.n = 19, .kind = Kind::Label, .outlet = Outlet::alert_genericText4, .parent = 16, .frame = {13, 20, 450, 22}, .text = "YOU ARE AHEAD BY %i POINTS", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned},
    {.n = 20, .kind = Kind::Label, .outlet = Outlet::alert_genericText18, .parent = 16, .frame = {63, 70, 350, 22}, .text = "YOU HELD OVER A SWAP", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned},
    {.n = 21, .kind = Kind::View, .outlet = Outlet::turnstartMineView, .frame = {146, 367, 476, 174}, .background = kClear, .hidden = true},
    {.n = 22, .kind = Kind::Label, .outlet = Outlet::alert_genericText7, .parent = 21, .frame = {88, 70, 300, 22}, .text = "WATCH OUT FOR THE MINE!", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned | NoFontFit},
    {.n = 23, .kind = Kind::Label, .outlet = Outlet::alert_genericText13, .parent = 21, .frame = {88, 40, 300, 22}, .text = "WORDS REMAINING", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned},
    {.n = 24, .kind = Kind::Label, .outlet = Outlet::alert_genericText10, .parent = 21, .frame = {13, 10, 450, 22}, .text = "YOU ARE AHEAD BY %i POINTS", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned},
    {.n = 25, .kind = Kind::ImageView, .role = "mine question-mark image", .parent = 21, .frame = {370, 68, 24, 24}, .image = "shared-ig-uni-btn-question-mark.png"},
    {.n = 26, .kind = Kind::Button, .role = "mine question button", .parent = 21, .frame = {366, 64, 30, 30}, .tag = 1},
    {.n = 27, .kind = Kind::ImageView, .role = "mine icon", .parent = 21, .frame = {193, 93, 90, 90}, .image = "ipad-ig-2p-powerup-icon-mine.png"},
    {.n = 28, .kind = Kind::Label, .outlet = Outlet::alert_genericText19, .parent = 21, .frame = {63, 40, 350, 22}, .text = "YOU HELD OVER A SWAP", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned},
    {.n = 29, .kind = Kind::View, .outlet = Outlet::turnstartToxicView, .frame = {146, 367, 476, 174}, .background = kClear, .hidden = true},
    {.n = 30, .kind = Kind::Label, .outlet = Outlet::alert_genericText6, .parent = 29, .frame = {88, 70, 300, 22}, .text = "A TOXIC TILE IS COMING!", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned | NoFontFit},
    {.n = 31, .kind = Kind::ImageView, .role = "toxic tile image", .parent = 29, .frame = {201, 102, 74, 74}, .image = "letter-toxic-q.png"},
    {.n = 32, .kind = Kind::Label, .outlet = Outlet::alert_genericText14, .parent = 29, .frame = {88, 40, 300, 22}, .text = "WORDS REMAINING", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned},
    {.n = 33, .kind = Kind::Label, .outlet = Outlet::alert_genericText11, .parent = 29, .frame = {13, 10, 450, 22}, .text = "YOU ARE AHEAD BY %i POINTS", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned},
    {.n = 34, .kind = Kind::ImageView, .role = "toxic question-mark image", .parent = 29, .frame = {357, 68, 24, 24}, .image = "shared-ig-uni-btn-question-mark.png"},
    {.n = 35, .kind = Kind::Button, .role = "toxic question button", .parent = 29, .frame = {353, 64, 30, 30}, .tag = 2},
    {.n = 36, .kind = Kind::Label, .outlet = Outlet::alert_genericText16, .parent = 29, .frame = {63, 40, 350, 22}, .text = "YOU HELD OVER A SWAP", .colour = kBlack, .align = 1, .font = sys(18), .flags = BaselineAligned},
    {.n = 37, .kind = Kind::Avatar, .outlet = Outlet::avatar_2P_imageView, .frame = {170, 253, 65, 65}},
    {.n = 38, .kind = Kind::ImageView, .role = "avatar bezel", .frame = {164, 247, 80, 80}, .image = "shared-ig-2p-avatar-bezel.png"},
    {.n = 39, .kind = Kind::Label, .outlet = Outlet::alert_genericText8, .frame = {278, 276, 254, 28}, .text = "TURN STATS:", .colour = kBlack, .font = sys(13), .flags = BaselineAligned},
};
inline constexpr Target kAlertPopupTurnbegin2pTargets[] = {
    on(26, Action::buttonPressed), on(35, Action::buttonPressed), on(8, Action::buttonPressed)};
// The dimmer grows to the whole 1440 by 810 window and centres on the root: x = 384 - 720.
inline constexpr Op kAlertPopupTurnbegin2pOps[] = {resizeTo(1, 1440, 810), placeX(1, 0, 0.5, -720)};
inline constexpr Layout kAlertPopupTurnbegin2p{
    .name = "alert_popup_turnbegin_2p", .root = {768, 1024},
    .views = kAlertPopupTurnbegin2pViews, .targets = kAlertPopupTurnbegin2pTargets, .ops = kAlertPopupTurnbegin2pOps};

}  // namespace layouts

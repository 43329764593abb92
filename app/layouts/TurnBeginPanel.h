/*
 * Builds a panel from a flat list of rows in which .parent names the row a view sits inside. Rows
 * without a parent form the fixed part: dimmer, card, title, avatar, statistics and play button.
 * Rows 12, 16, 21 and 29 are clear boxes, each holding its own labels, and of these row 12 alone
 * starts visible. Outlets give names to the boxes and to the labels whose text can change, targets
 * send the three buttons to one action, and two ops fit the dimmer to the window.
 */
#pragma once
// The two-player turn-begin panel (screen 91): over a dimmer, the player's avatar and name, the
// turn's stats and one of four notice boxes sharing one frame (the usual score notice shown,
// lost lead, mine and toxic hidden). Its three buttons send buttonPressed: by tag: 1 the mine
// question, 2 the toxic question, 3 play. Each question button lies over its question mark.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// The boxes are clear and share a frame, so showing another one calls for hiding row 12 as well,
// or their lines print over each other. In each box the WORDS REMAINING and HELD OVER lines also
// share a y position, and neither is marked hidden. Child frames count from the box: the mine
// question mark at (370, 68) in row 21, which starts at (146, 367), lands at (516, 435). Its
// button begins 4 units further left and up and ends 2 past the mark; having no picture, it must
// move with the mark. Rows 34 and 35 repeat this spacing.
inline constexpr View kAlertPopupTurnbegin2pViews[] = {
    {.n = 1, .view = {.kind = ViewKind::View, .frame = {{0, 0}, {768, 1024}}, .background = white(0.0, 1.0), .alpha = 0.4, .flags = NotOpaque, .role = "dimmer"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "panel background"}},
    {.n = 3, .view = {.kind = ViewKind::Image, .frame = {{146, 149}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 4, .view = {.kind = ViewKind::Image, .frame = {{146, 362}, {476, 2}}, .image = "iphone-ig-2p-divider.png", .role = "divider"}},
    {.n = 5, .outlet = Outlet::turnstartPointsScored, .view = {.kind = ViewKind::Label, .frame = {{464, 296}, {72, 28}}, .text = "1400", .font = sys(18), .colour = kBlack, .align = 2, .flags = BaselineAligned}},
    {.n = 6, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{278, 243}, {300, 35}}, .text = "PLAYERNAME", .font = sys(24), .colour = kBlack, .flags = BaselineAligned}},
    {.n = 7, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{201, 150}, {360, 83}}, .text = "YOUR TURN", .font = sys(43), .colour = white(1.0, 1.0), .align = 1}},
    {.n = 8, .view = {.kind = ViewKind::Button, .frame = {{305, 556}, {159, 60}}, .image = "wv-ui-ipad-vert-in-game-menu-btn-play.png", .text = "CLOSE", .tag = 3, .role = "play button"}},
    {.n = 9, .outlet = Outlet::alert_genericText3, .view = {.kind = ViewKind::Label, .frame = {{278, 319}, {254, 28}}, .text = "WORDS WELDED", .font = sys(18), .colour = kBlack, .flags = BaselineAligned}},
    {.n = 10, .outlet = Outlet::turnstartWordsWelded, .view = {.kind = ViewKind::Label, .frame = {{464, 319}, {72, 28}}, .text = "1400", .font = sys(18), .colour = kBlack, .align = 2, .flags = BaselineAligned}},
    {.n = 11, .outlet = Outlet::alert_genericText2, .view = {.kind = ViewKind::Label, .frame = {{278, 296}, {254, 28}}, .text = "POINTS SCORED", .font = sys(18), .colour = kBlack, .flags = BaselineAligned}},
    {.n = 12, .outlet = Outlet::turnstartOtherView, .view = {.kind = ViewKind::View, .frame = {{146, 367}, {476, 174}}, .background = kClear}},
    {.n = 13, .parent = 12, .outlet = Outlet::alert_genericText12, .view = {.kind = ViewKind::Label, .frame = {{13, 35}, {450, 22}}, .text = "YOU ARE AHEAD BY %i POINTS", .font = sys(20), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 14, .parent = 12, .outlet = Outlet::alert_genericText15, .view = {.kind = ViewKind::Label, .frame = {{63, 98}, {350, 22}}, .text = "WORDS REMAINING", .font = sys(20), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 15, .parent = 12, .outlet = Outlet::alert_genericText17, .view = {.kind = ViewKind::Label, .frame = {{63, 98}, {350, 22}}, .text = "YOU HELD OVER A SWAP", .font = sys(20), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 16, .outlet = Outlet::turnstartLostLeadView, .view = {.kind = ViewKind::View, .frame = {{146, 367}, {476, 174}}, .background = kClear, .hidden = true}},
    {.n = 17, .parent = 16, .outlet = Outlet::alert_genericText9, .view = {.kind = ViewKind::Label, .frame = {{88, 120}, {300, 22}}, .text = "YOU LOST THE LEAD", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned | NoFontFit}},
    {.n = 18, .parent = 16, .outlet = Outlet::alert_genericText5, .view = {.kind = ViewKind::Label, .frame = {{88, 70}, {300, 22}}, .text = "WORDS REMAINING", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 19, .parent = 16, .outlet = Outlet::alert_genericText4, .view = {.kind = ViewKind::Label, .frame = {{13, 20}, {450, 22}}, .text = "YOU ARE AHEAD BY %i POINTS", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 20, .parent = 16, .outlet = Outlet::alert_genericText18, .view = {.kind = ViewKind::Label, .frame = {{63, 70}, {350, 22}}, .text = "YOU HELD OVER A SWAP", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 21, .outlet = Outlet::turnstartMineView, .view = {.kind = ViewKind::View, .frame = {{146, 367}, {476, 174}}, .background = kClear, .hidden = true}},
    {.n = 22, .parent = 21, .outlet = Outlet::alert_genericText7, .view = {.kind = ViewKind::Label, .frame = {{88, 70}, {300, 22}}, .text = "WATCH OUT FOR THE MINE!", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned | NoFontFit}},
    {.n = 23, .parent = 21, .outlet = Outlet::alert_genericText13, .view = {.kind = ViewKind::Label, .frame = {{88, 40}, {300, 22}}, .text = "WORDS REMAINING", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 24, .parent = 21, .outlet = Outlet::alert_genericText10, .view = {.kind = ViewKind::Label, .frame = {{13, 10}, {450, 22}}, .text = "YOU ARE AHEAD BY %i POINTS", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 25, .parent = 21, .view = {.kind = ViewKind::Image, .frame = {{370, 68}, {24, 24}}, .image = "shared-ig-uni-btn-question-mark.png", .role = "mine question-mark image"}},
    {.n = 26, .parent = 21, .view = {.kind = ViewKind::Button, .frame = {{366, 64}, {30, 30}}, .tag = 1, .role = "mine question button"}},
    {.n = 27, .parent = 21, .view = {.kind = ViewKind::Image, .frame = {{193, 93}, {90, 90}}, .image = "ipad-ig-2p-powerup-icon-mine.png", .role = "mine icon"}},
    {.n = 28, .parent = 21, .outlet = Outlet::alert_genericText19, .view = {.kind = ViewKind::Label, .frame = {{63, 40}, {350, 22}}, .text = "YOU HELD OVER A SWAP", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 29, .outlet = Outlet::turnstartToxicView, .view = {.kind = ViewKind::View, .frame = {{146, 367}, {476, 174}}, .background = kClear, .hidden = true}},
    {.n = 30, .parent = 29, .outlet = Outlet::alert_genericText6, .view = {.kind = ViewKind::Label, .frame = {{88, 70}, {300, 22}}, .text = "A TOXIC TILE IS COMING!", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned | NoFontFit}},
    {.n = 31, .parent = 29, .view = {.kind = ViewKind::Image, .frame = {{201, 102}, {74, 74}}, .image = "letter-toxic-q.png", .role = "toxic tile image"}},
    {.n = 32, .parent = 29, .outlet = Outlet::alert_genericText14, .view = {.kind = ViewKind::Label, .frame = {{88, 40}, {300, 22}}, .text = "WORDS REMAINING", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 33, .parent = 29, .outlet = Outlet::alert_genericText11, .view = {.kind = ViewKind::Label, .frame = {{13, 10}, {450, 22}}, .text = "YOU ARE AHEAD BY %i POINTS", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 34, .parent = 29, .view = {.kind = ViewKind::Image, .frame = {{357, 68}, {24, 24}}, .image = "shared-ig-uni-btn-question-mark.png", .role = "toxic question-mark image"}},
    {.n = 35, .parent = 29, .view = {.kind = ViewKind::Button, .frame = {{353, 64}, {30, 30}}, .tag = 2, .role = "toxic question button"}},
    {.n = 36, .parent = 29, .outlet = Outlet::alert_genericText16, .view = {.kind = ViewKind::Label, .frame = {{63, 40}, {350, 22}}, .text = "YOU HELD OVER A SWAP", .font = sys(18), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 37, .outlet = Outlet::avatar_2P_imageView, .view = {.kind = ViewKind::Image, .frame = {{170, 253}, {65, 65}}, .marks = kAvatar, .mask = kInterfaceMask}},
    {.n = 38, .view = {.kind = ViewKind::Image, .frame = {{164, 247}, {80, 80}}, .image = "shared-ig-2p-avatar-bezel.png", .role = "avatar bezel"}},
    {.n = 39, .outlet = Outlet::alert_genericText8, .view = {.kind = ViewKind::Label, .frame = {{278, 276}, {254, 28}}, .text = "TURN STATS:", .font = sys(13), .colour = kBlack, .flags = BaselineAligned}},
};
// The shared action leaves the tag to tell the buttons apart: row 26 carries 1, row 35 carries 2
// and row 8 carries 3. Rows 26 and 35 lie in boxes that start hidden, while play belongs to the
// root. If rows are renumbered, the numbers here must follow, and so must .parent and the ops. The
// number in an outlet's name is no guide to the row: alert_genericText12 is row 13, and row 12 is
// the box turnstartOtherView.
inline constexpr Target kAlertPopupTurnbegin2pTargets[] = {
    on(26, Action::buttonPressed), on(35, Action::buttonPressed), on(8, Action::buttonPressed)};
// The dimmer grows to the whole 1440 by 810 window and centres on the root: x = 384 - 720.
inline constexpr Op kAlertPopupTurnbegin2pOps[] = {resizeTo(1, 1440, 810), placeX(1, 0, 0.5, -720)};
// After placeX the dimmer's left edge is 768 * 0.5 - 720 = -336 and its right edge is -336 + 1440
// = 1104, which is 336 past the root on both sides. Its height goes from the 1024 in the row to
// 810, still well below the card's bottom edge at 132 + 505 = 637. The black fill itself is
// opaque; the view's alpha of 0.4 does the dimming, so what lies behind shows through at 60
// percent. As row 1 the dimmer stays under the rest of the panel, and moving it later in the table
// would darken the rows before it.
inline constexpr Layout kAlertPopupTurnbegin2p{
    .name = "alert_popup_turnbegin_2p", .root = {768, 1024},
    .views = kAlertPopupTurnbegin2pViews, .targets = kAlertPopupTurnbegin2pTargets, .ops = kAlertPopupTurnbegin2pOps};

}  // namespace layouts

/*
 * Constant tables describe the panel: a list of views from back to front, the actions of its
 * buttons, and a few ops that adjust the listed views. The sample names, words and figures sit in
 * labels with outlets, through which other code can put the real results. The left column belongs
 * to the local player and the right one to the remote player, and their rows share the same
 * heights, so a row moved on one side must be moved on the other. Targets and ops find views by n,
 * while the receiver of buttonPressed tells buttons apart by tag.
 */
#pragma once
// The end of a two-player game (screen 119): the winner's header, a headline, both players side
// by side with seven statistics each, the stamps and the badge, a Twitter button, GAMES LIST
// and SHOP. REMATCH!, the profile and Game Center buttons and their captions are built hidden.
// The bottom divider is added first and lies under the background. Buttons send buttonPressed:
// by tag (1 GAMES LIST and REMATCH!, 7 Twitter, 6 Facebook); SHOP also opens the power plant.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Most statistics pair a caption with a value, and the right column is the left one moved by 348:
// captions go from 128 to 476, values from 276 to 624. The best-word points and their PTS captions
// move by 350 instead. Rows within a group are 32 apart, as in 368, 400, 432 and 464. Each name
// label fills two outlets, so a write through either changes the same label. The bezels follow the
// avatars in the list so that they are drawn over the edges of the pictures. Both stamps and the
// badge are built visible; this table does not choose among them by result.
inline constexpr View kPanelGamecomplete2PViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{59, 600}, {650, 2}}, .image = "iphone-ig-2p-divider.png", .role = "bottom divider"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = kPanelPicture, .role = "background image"}},
    {.n = 3, .view = {.kind = ViewKind::Image, .frame = {{45, 38}, {678, 120}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 4, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{45, 38}, {678, 120}}, .text = "PLAYERNAME WINS!", .font = neueBold(57), .colour = kCream, .background = kClear, .align = 1}},
    {.n = 5, .outlet = Outlet::alert_genericText2, .outlet2 = Outlet::gameOverLabel_2P_localPlayer_alias, .view = {.kind = ViewKind::Label, .frame = {{128, 260}, {215, 55}}, .text = "PLAYERNAME", .font = boldSys(22), .colour = kBlack, .flags = BaselineAligned}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{43, 443}, {65, 65}}, .image = "shared-og-2p-launchscreen-footer-btn-icon-twitter.png", .backgroundImage = "shared-og-2p-launchscreen-footer-btn-bg.png", .text = "Twitter", .tag = 7, .role = "Twitter button"}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{43, 378}, {65, 65}}, .image = "shared-og-2p-launchscreen-footer-btn-icon-fb.png", .backgroundImage = "shared-og-2p-launchscreen-footer-btn-bg.png", .text = "Facebook", .tag = 6, .role = "Facebook button"}},
    {.n = 8, .outlet = Outlet::gameOverLabel_2P_remotePlayer_minesTriggered, .view = {.kind = ViewKind::Label, .frame = {{624, 550}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 9, .outlet = Outlet::alert_genericText15, .view = {.kind = ViewKind::Label, .frame = {{476, 550}, {154, 22}}, .text = "MINES TRIGGERED", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 10, .outlet = Outlet::gameOverLabel_2P_remotePlayer_minesPlanted, .view = {.kind = ViewKind::Label, .frame = {{624, 518}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 11, .outlet = Outlet::alert_genericText14, .view = {.kind = ViewKind::Label, .frame = {{476, 518}, {154, 22}}, .text = "MINES PLANTED", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 12, .view = {.kind = ViewKind::Image, .frame = {{477, 500}, {215, 2}}, .image = "iphone-ig-2p-divider.png", .role = "right lower divider"}},
    {.n = 13, .outlet = Outlet::gameOverLabel_2P_remotePlayer_bestWordScore, .view = {.kind = ViewKind::Label, .frame = {{587, 464}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 14, .outlet = Outlet::alert_genericText13, .view = {.kind = ViewKind::Label, .frame = {{476, 432}, {154, 22}}, .text = "BEST WORD", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 15, .outlet = Outlet::gameOverLabel_2P_remotePlayer_bestTurn, .view = {.kind = ViewKind::Label, .frame = {{624, 400}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 16, .outlet = Outlet::alert_genericText12, .view = {.kind = ViewKind::Label, .frame = {{476, 400}, {154, 22}}, .text = "BEST TURN", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 17, .outlet = Outlet::gameOverLabel_2P_remotePlayer_wordsWelded, .view = {.kind = ViewKind::Label, .frame = {{624, 368}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 18, .outlet = Outlet::alert_genericText11, .view = {.kind = ViewKind::Label, .frame = {{476, 368}, {154, 22}}, .text = "WORDS WELDED", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 19, .outlet = Outlet::alert_genericText3, .outlet2 = Outlet::gameOverLabel_2P_remotePlayer_alias, .view = {.kind = ViewKind::Label, .frame = {{476, 260}, {215, 55}}, .text = "OPPONENT", .font = boldSys(22), .colour = kBlack, .flags = BaselineAligned}},
    {.n = 20, .view = {.kind = ViewKind::Image, .frame = {{477, 352}, {215, 2}}, .image = "iphone-ig-2p-divider.png", .role = "right upper divider"}},
    {.n = 21, .outlet = Outlet::gameOverLabel_2P_remotePlayer_score, .view = {.kind = ViewKind::Label, .frame = {{624, 316}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 22, .outlet = Outlet::alert_genericText10, .view = {.kind = ViewKind::Label, .frame = {{476, 316}, {154, 22}}, .text = "SCORE", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 23, .outlet = Outlet::gameOverLabel_2P_localPlayer_minesTriggered, .view = {.kind = ViewKind::Label, .frame = {{276, 550}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 24, .outlet = Outlet::alert_genericText9, .view = {.kind = ViewKind::Label, .frame = {{128, 550}, {154, 22}}, .text = "MINES TRIGGERED", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 25, .outlet = Outlet::gameOverLabel_2P_localPlayer_minesPlanted, .view = {.kind = ViewKind::Label, .frame = {{276, 518}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 26, .outlet = Outlet::alert_genericText8, .view = {.kind = ViewKind::Label, .frame = {{128, 518}, {154, 22}}, .text = "MINES PLANTED", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 27, .view = {.kind = ViewKind::Image, .frame = {{129, 500}, {215, 2}}, .image = "iphone-ig-2p-divider.png", .role = "left lower divider"}},
    {.n = 28, .outlet = Outlet::gameOverLabel_2P_localPlayer_bestWordScore, .view = {.kind = ViewKind::Label, .frame = {{237, 464}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 29, .outlet = Outlet::alert_genericText7, .view = {.kind = ViewKind::Label, .frame = {{128, 432}, {154, 22}}, .text = "BEST WORD", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 30, .outlet = Outlet::gameOverLabel_2P_localPlayer_bestTurn, .view = {.kind = ViewKind::Label, .frame = {{276, 400}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 31, .outlet = Outlet::alert_genericText6, .view = {.kind = ViewKind::Label, .frame = {{128, 400}, {154, 22}}, .text = "BEST TURN", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 32, .outlet = Outlet::gameOverLabel_2P_localPlayer_wordsWelded, .view = {.kind = ViewKind::Label, .frame = {{276, 368}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 33, .outlet = Outlet::alert_genericText5, .view = {.kind = ViewKind::Label, .frame = {{128, 368}, {154, 22}}, .text = "WORDS WELDED", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 34, .view = {.kind = ViewKind::Image, .frame = {{129, 352}, {215, 2}}, .image = "iphone-ig-2p-divider.png", .role = "left upper divider"}},
    {.n = 35, .outlet = Outlet::gameOverLabel_2P_localPlayer_score, .view = {.kind = ViewKind::Label, .frame = {{276, 316}, {70, 22}}, .text = "1400", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 36, .outlet = Outlet::alert_genericText4, .view = {.kind = ViewKind::Label, .frame = {{128, 316}, {154, 22}}, .text = "SCORE", .font = boldSys(16), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 37, .view = {.kind = ViewKind::Image, .frame = {{59, 609}, {650, 2}}, .image = "iphone-ig-2p-divider.png", .role = "footer divider"}},
    {.n = 38, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{37, 166}, {694, 51}}, .text = "YOU HAVE ACHIEVED EXTRACTION VICTORY", .font = boldSys(30), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 39, .view = {.kind = ViewKind::Image, .frame = {{59, 225}, {650, 2}}, .image = "iphone-ig-2p-divider.png", .role = "top divider"}},
    {.n = 40, .outlet = Outlet::gameOverLabel_2P_localPlayer_bestWord, .view = {.kind = ViewKind::Label, .frame = {{192, 428}, {154, 30}}, .text = "ABCDEFGH", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 41, .outlet = Outlet::gameOverLabel_2P_remotePlayer_bestWord, .view = {.kind = ViewKind::Label, .frame = {{540, 428}, {154, 30}}, .text = "ABCDEFGH", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 42, .outlet = Outlet::avatar_1P_imageView, .view = {.kind = ViewKind::Image, .frame = {{41, 270}, {65, 65}}, .marks = kAvatar, .mask = kInterfaceMask}},
    {.n = 43, .outlet = Outlet::avatar_2P_imageView, .view = {.kind = ViewKind::Image, .frame = {{390, 270}, {65, 65}}, .marks = kAvatar, .mask = kInterfaceMask}},
    {.n = 44, .view = {.kind = ViewKind::Label, .frame = {{40, 351}, {66, 21}}, .text = "POST", .font = sys(17), .colour = kBlack, .align = 1, .flags = BaselineAligned, .role = "post caption"}},
    {.n = 45, .view = {.kind = ViewKind::Button, .frame = {{509, 635}, {200, 47}}, .text = "REMATCH!", .background = kRed, .hidden = true, .tag = 1, .role = "REMATCH! button"}},
    {.n = 46, .view = {.kind = ViewKind::Button, .frame = {{159, 635}, {200, 47}}, .text = "GAMES LIST", .background = kRed, .tag = 1, .role = "GAMES LIST button"}},
    {.n = 47, .view = {.kind = ViewKind::Button, .frame = {{392, 380}, {65, 65}}, .image = "shared-og-2p-launchscreen-footer-btn-icon-profile.png", .backgroundImage = "shared-og-2p-launchscreen-footer-btn-bg.png", .text = "Shop", .hidden = true, .tag = 4, .role = "right profile button"}},
    {.n = 48, .view = {.kind = ViewKind::Label, .frame = {{377, 354}, {90, 21}}, .text = "Profile", .font = sys(17), .colour = kBlack, .align = 1, .hidden = true, .flags = BaselineAligned, .role = "right profile caption"}},
    {.n = 49, .view = {.kind = ViewKind::Label, .frame = {{377, 354}, {90, 21}}, .text = "Invite", .font = sys(17), .colour = kBlack, .align = 1, .hidden = true, .flags = BaselineAligned, .role = "invite caption"}},
    {.n = 50, .view = {.kind = ViewKind::Button, .frame = {{43, 380}, {65, 65}}, .image = "shared-og-2p-launchscreen-footer-btn-icon-profile.png", .backgroundImage = "shared-og-2p-launchscreen-footer-btn-bg.png", .text = "Twitter", .hidden = true, .tag = 3, .role = "left profile button"}},
    {.n = 51, .view = {.kind = ViewKind::Label, .frame = {{40, 354}, {66, 21}}, .text = "Profile", .font = sys(17), .colour = kBlack, .align = 1, .hidden = true, .flags = BaselineAligned, .role = "left profile caption"}},
    {.n = 52, .view = {.kind = ViewKind::Button, .frame = {{392, 381}, {65, 65}}, .image = "shared-og-2p-launchscreen-footer-btn-icon-gc.png", .backgroundImage = "shared-og-2p-launchscreen-footer-btn-bg.png", .text = "Game Center", .hidden = true, .tag = 8, .role = "Game Center button"}},
    {.n = 53, .view = {.kind = ViewKind::Image, .frame = {{387, 266}, {75, 75}}, .image = "shared-ig-2p-avatar-bezel.png", .role = "right avatar bezel"}},
    {.n = 54, .view = {.kind = ViewKind::Image, .frame = {{38, 266}, {75, 75}}, .image = "shared-ig-2p-avatar-bezel.png", .role = "left avatar bezel"}},
    {.n = 55, .outlet = Outlet::gameOverImgView_2P_loseBadge, .view = {.kind = ViewKind::Image, .frame = {{634, 227}, {115, 85}}, .image = "shared-ig-2p-stamp-defeated.png"}},
    // The victory stamp and the +100 badge sit side by side, the badge's right edge where the
    // stamp's was: laid over each other, the badge hid the stamp's words.
    {.n = 56, .outlet = Outlet::gameOverImgView_2P_winBadge, .view = {.kind = ViewKind::Image, .frame = {{220, 231}, {97, 78}}, .image = "shared-ig-2p-stamp-victory-bonus.png"}},
    {.n = 57, .outlet = Outlet::gameOverImgView_2P_100gigawattsBadge, .view = {.kind = ViewKind::Image, .frame = {{317, 203}, {75, 75}}, .image = "shared-ig-uni-badge-100gigawatts.png"}},
    {.n = 58, .view = {.kind = ViewKind::Button, .frame = {{395, 635}, {200, 47}}, .text = "SHOP", .background = kRed, .tag = 5, .role = "SHOP button"}},
    {.n = 59, .view = {.kind = ViewKind::Label, .frame = {{256, 464}, {88, 22}}, .text = "PTS", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit, .role = "left points caption"}},
    {.n = 60, .view = {.kind = ViewKind::Label, .frame = {{606, 464}, {88, 22}}, .text = "PTS", .font = boldSys(16), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit, .role = "right points caption"}},
};
// The n and the tag of the two social buttons are crossed: view 6 is Twitter with tag 7, and view
// 7 is Facebook with tag 6. SHOP, view 58, is listed twice because one press sends two actions.
// The hidden buttons 45, 47, 50 and 52 are wired too, so they would respond as soon as they were
// shown. GAMES LIST and REMATCH! both carry tag 1, so a receiver that looks only at the tag treats
// them alike; REMATCH! needs its own tag before it can mean something else.
inline constexpr Target kPanelGamecomplete2PTargets[] = {
    on(7, Action::buttonPressed),  on(6, Action::buttonPressed),  on(52, Action::buttonPressed),
    on(47, Action::buttonPressed), on(50, Action::buttonPressed), on(45, Action::buttonPressed),
    on(58, Action::buttonPressed), on(58, Action::doPowerplant),  on(46, Action::buttonPressed),
};
// Twitter takes the hidden Facebook button's place under "POST".
inline constexpr Op kPanelGamecomplete2POps[] = {redBorder(45), redBorder(58), redBorder(46), takeFrame(6, 7), hide(7)};
// The root has the same 768 by 760 size as the background. The ops change what the view table
// says: Twitter is listed at height 443 but takes Facebook's frame at 378, just below the POST
// caption that ends at 372. Several hidden views share space with others, so showing one means
// moving something. REMATCH! starts at 509 while SHOP reaches 595, an overlap of 86 points; the
// left profile button at 380 would cover the moved Twitter button; and the right profile and Game
// Center buttons lie one point apart.
inline constexpr Layout kPanelGamecomplete2P{
    .name = "panel_gamecomplete_2P", .root = {768, 760},
    .views = kPanelGamecomplete2PViews, .targets = kPanelGamecomplete2PTargets, .ops = kPanelGamecomplete2POps};

}  // namespace layouts

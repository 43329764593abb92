/*
 * Places a flat set of rows, without nesting, on the panel picture and lets outlets name the
 * labels whose values change. Rows 7, 8 and 25 occupy the same frame and all start visible, so the
 * step that fills the panel has to leave just one of them showing. The ops adjust the built rows:
 * they outline OKAY, move the Twitter button and hide the Facebook one. These three buttons go to
 * one shared action and differ by tag.
 */
#pragma once
// The panel that closes the local player's turn (screen 117): avatar and name under "TURN OVER",
// the turn's stats, three standing lines sharing one frame (the content step picks), to whom the
// turn went, a Twitter post button and OKAY. Buttons send buttonPressed: by tag: 2 OKAY,
// 4 Facebook, 5 Twitter.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// The title (5) has exactly the header picture's frame and comes after it, so it shows on top; the
// bezel (3) likewise follows the avatar (2) and starts 6 units above and left of it. The
// statistics values end on a common right edge: 502 + 117, 511 + 108 and 419 + 200 all give 619,
// as does PTS at 531 + 88. Changing a width needs a matching change of x to keep that edge. The
// best-word frame starts at x 419, inside its caption's frame, which runs to 465, so a longer
// caption or word can make the two meet.
inline constexpr View kPanelTurncompleteViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = kPanelPicture, .role = "background image"}},
    {.n = 2, .outlet = Outlet::avatar_1P_imageView, .view = {.kind = ViewKind::Image, .frame = {{92, 195}, {65, 65}}, .marks = kAvatar, .mask = kInterfaceMask}},
    {.n = 3, .view = {.kind = ViewKind::Image, .frame = {{86, 189}, {80, 80}}, .image = "shared-ig-2p-avatar-bezel.png", .role = "avatar bezel"}},
    {.n = 4, .view = {.kind = ViewKind::Image, .frame = {{45, 38}, {678, 120}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 5, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{45, 38}, {678, 120}}, .text = "TURN OVER", .font = neueBold(57), .colour = kCream, .background = kClear, .align = 1}},
    {.n = 6, .outlet = Outlet::alert_genericText5, .view = {.kind = ViewKind::Label, .frame = {{157, 569}, {455, 22}}, .text = "SENT TO PLAYERNAME", .font = sys(24), .colour = kBlack, .align = 1, .flags = BaselineAligned | NoFontFit}},
    {.n = 7, .outlet = Outlet::alert_genericText4, .view = {.kind = ViewKind::Label, .frame = {{133, 516}, {503, 22}}, .text = "YOU ARE AHEAD BY 43 POINTS", .font = sys(24), .colour = kBlack, .align = 1, .flags = BaselineAligned | NoFontFit}},
    {.n = 8, .outlet = Outlet::alert_genericText11, .view = {.kind = ViewKind::Label, .frame = {{133, 516}, {503, 22}}, .text = "YOU PULLED AHEAD!", .font = sys(24), .colour = kBlack, .align = 1, .flags = BaselineAligned | NoFontFit}},
    {.n = 9, .view = {.kind = ViewKind::Image, .frame = {{59, 492}, {650, 2}}, .image = "iphone-ig-2p-divider.png", .role = "lower divider"}},
    {.n = 10, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{235, 177}, {404, 55}}, .text = "PLAYERNAME", .font = boldSys(37), .colour = kBlack, .flags = BaselineAligned}},
    {.n = 11, .outlet = Outlet::alert_genericText2, .view = {.kind = ViewKind::Label, .frame = {{235, 338}, {252, 22}}, .text = "POINTS SCORED", .font = boldSys(26), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 12, .outlet = Outlet::gameMenu_statsLabel_numPointsScored, .view = {.kind = ViewKind::Label, .frame = {{502, 338}, {117, 22}}, .text = "1400", .font = boldSys(26), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 13, .outlet = Outlet::alert_genericText3, .view = {.kind = ViewKind::Label, .frame = {{235, 374}, {246, 22}}, .text = "WORDS WELDED", .font = boldSys(26), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 14, .outlet = Outlet::gameMenu_statsLabel_numWordsWelded, .view = {.kind = ViewKind::Label, .frame = {{511, 374}, {108, 22}}, .text = "1400", .font = boldSys(26), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 15, .outlet = Outlet::alert_genericText6, .view = {.kind = ViewKind::Label, .frame = {{235, 411}, {230, 22}}, .text = "BEST WORD", .font = boldSys(26), .colour = kBlack, .flags = BaselineAligned | NoFontFit}},
    {.n = 16, .outlet = Outlet::gameMenu_statsLabel_HSW_string, .view = {.kind = ViewKind::Label, .frame = {{419, 403}, {200, 38}}, .text = "ABCDEFGH", .font = boldSys(26), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 17, .outlet = Outlet::alert_genericText7, .view = {.kind = ViewKind::Label, .frame = {{531, 441}, {88, 22}}, .text = "PTS", .font = boldSys(26), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 18, .view = {.kind = ViewKind::Button, .frame = {{112, 336}, {64, 64}}, .image = "shared-og-2p-launchscreen-footer-btn-icon-fb.png", .backgroundImage = "shared-og-2p-launchscreen-footer-btn-bg.png", .tag = 4, .role = "Facebook button"}},
    {.n = 19, .view = {.kind = ViewKind::Button, .frame = {{112, 410}, {64, 64}}, .image = "shared-og-2p-launchscreen-footer-btn-icon-twitter.png", .backgroundImage = "shared-og-2p-launchscreen-footer-btn-bg.png", .tag = 5, .role = "Twitter button"}},
    {.n = 20, .view = {.kind = ViewKind::Button, .frame = {{254, 618}, {260, 62}}, .text = "OKAY", .background = kRed, .tag = 2, .role = "OKAY button"}},
    {.n = 21, .view = {.kind = ViewKind::Image, .frame = {{59, 293}, {650, 2}}, .image = "iphone-ig-2p-divider.png", .role = "upper divider"}},
    {.n = 22, .outlet = Outlet::gameMenu_statsLabel_HSW_score, .view = {.kind = ViewKind::Label, .frame = {{451, 441}, {112, 22}}, .text = "1400", .font = boldSys(26), .colour = kRed, .align = 2, .flags = BaselineAligned | NoFontFit}},
    {.n = 23, .outlet = Outlet::alert_genericText8, .view = {.kind = ViewKind::Label, .frame = {{102, 302}, {84, 30}}, .text = "POST", .font = boldSys(17), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
    {.n = 24, .view = {.kind = ViewKind::Label, .frame = {{235, 247}, {252, 22}}, .text = "TURN STATS:", .font = boldSys(26), .colour = kBlack, .flags = BaselineAligned | NoFontFit, .role = "statistics caption"}},
    {.n = 25, .outlet = Outlet::alert_genericText12, .view = {.kind = ViewKind::Label, .frame = {{133, 516}, {503, 22}}, .text = "WORDS REMAINING: 4", .font = sys(24), .colour = kBlack, .align = 1, .flags = BaselineAligned | NoFontFit}},
    {.n = 26, .outlet = Outlet::turnComplete_remoteMult, .view = {.kind = ViewKind::Label, .frame = {{20, 663}, {117, 22}}, .text = "1400", .font = boldSys(26), .colour = kRed, .align = 2, .hidden = true, .flags = BaselineAligned | NoFontFit}},
    {.n = 27, .outlet = Outlet::turnComplete_localMult, .view = {.kind = ViewKind::Label, .frame = {{29, 629}, {108, 22}}, .text = "1400", .font = boldSys(26), .colour = rgba(0.0, 0.046, 0.62, 1.0), .align = 2, .hidden = true, .flags = BaselineAligned | NoFontFit}},
};
// A tag has meaning within its own panel: 2 is OKAY here, but it is skip on the start panel and
// the toxic question on the turn-begin panel, and those send the same buttonPressed. The tag alone
// therefore does not identify a button; the receiver has to know which panel is up. The Facebook
// button (18) stays wired although an op hides it.
inline constexpr Target kPanelTurncompleteTargets[] = {
    on(19, Action::buttonPressed), on(18, Action::buttonPressed), on(20, Action::buttonPressed)};
// Twitter takes the hidden Facebook button's place under "POST".
inline constexpr Op kPanelTurncompleteOps[] = {redBorder(20), takeFrame(19, 18), hide(18)};
// takeFrame(19, 18) moves the Twitter button from y 410 to y 336 at the same x and size. Row 18
// has to stay in the table although it is hidden, because it supplies that frame. The moved button
// is centred under the POST label, since 112 + 32 and 102 + 42 both give 144, and starts 4 below
// the label's bottom edge at 332. Outlets are reused between panels for different lines:
// alert_genericText12 is the words-remaining line here and the points-ahead line on the turn-begin
// panel.
inline constexpr Layout kPanelTurncomplete{
    .name = "panel_turncomplete", .root = {768, 760},
    .views = kPanelTurncompleteViews, .targets = kPanelTurncompleteTargets, .ops = kPanelTurncompleteOps};

}  // namespace layouts

/*
 * Describes the guide as constant data: a table of views, the button actions, the adjustments made
 * to the built views, and one Layout record that ties them together. Everything refers to a view
 * by its row number n, so parent links, targets and ops all depend on the numbering in the view
 * table. Outlets name the views that other code must reach while the panel is open, such as the
 * pages, the animation areas and the checkbox.
 */
#pragma once
// The paged rules panel of the one-player game (screens 29, 30): six pages built at once,
// visible and stacked; the dialog's pager shows one at a time. Rows 15 on are the pages'
// children, their frames in their page's coordinates.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Rows 9 to 14 hold pages 4, 2, 1, 5, 3 and 6 in that order, so a page must be found by its outlet
// and not by its place in the table. A child's frame is relative to its page: the undo icon of row
// 22 at {175, 182} inside page 5 at {150, 227} lands at {325, 409} on the root. Offsets may be
// negative, as in row 23, whose label starts at 227 - 63 = 164. The lowest pages end at 554, just
// above the buttons at 556; a taller page would overlap them.
inline constexpr View kTutorialGuideViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{132, 126}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .outlet = Outlet::tutorial_backButton, .view = {.kind = ViewKind::Button, .frame = {{339, 556}, {129, 50}}, .image = "wv-ui-ipad-vert-tutorial-btn-back.png", .text = "BACK", .font = helveticaBold(15)}},
    {.n = 3, .outlet = Outlet::tutorial_nextButton, .view = {.kind = ViewKind::Button, .frame = {{476, 556}, {129, 50}}, .image = "wv-ui-ipad-vert-tutorial-btn-next.png", .text = "NEXT", .font = helveticaBold(15)}},
    {.n = 4, .outlet = Outlet::tutorial_skipButton, .view = {.kind = ViewKind::Button, .frame = {{158, 556}, {129, 50}}, .image = "wv-ui-ipad-vert-tutorial-btn-skip.png", .text = "CLOSE", .font = helveticaBold(15)}},
    {.n = 5, .view = {.kind = ViewKind::Image, .frame = {{145, 140}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 6, .view = {.kind = ViewKind::Label, .frame = {{145, 140}, {476, 84}}, .text = "TUTORIAL", .font = neueBold(42), .colour = kWhite, .align = 1, .minFontSize = 15, .role = "title label"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{193, 532}, {211, 21}}, .text = "Do not show tutorial next time", .colour = kBlack, .role = "do-not-show label"}},
    {.n = 8, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{153, 526}, {35, 35}}, .image = "checkbox_on.png"}},
    {.n = 9, .outlet = Outlet::tutorial_page4, .view = {.kind = ViewKind::View, .frame = {{153, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 10, .outlet = Outlet::tutorial_page2, .view = {.kind = ViewKind::View, .frame = {{145, 227}, {476, 327}}, .background = kClear}},
    {.n = 11, .outlet = Outlet::tutorial_page1, .view = {.kind = ViewKind::View, .frame = {{158, 239}, {454, 212}}, .background = kClear}},
    {.n = 12, .outlet = Outlet::tutorial_page5, .view = {.kind = ViewKind::View, .frame = {{150, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 13, .outlet = Outlet::tutorial_page3, .view = {.kind = ViewKind::View, .frame = {{145, 232}, {476, 322}}, .background = kClear}},
    {.n = 14, .outlet = Outlet::tutorial_page6, .view = {.kind = ViewKind::View, .frame = {{150, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 15, .parent = 9, .outlet = Outlet::tutorial_page4_anim, .view = {.kind = ViewKind::View, .frame = {{149, 20}, {360, 288}}, .background = kClear}},  // 9.1
    {.n = 16, .parent = 9, .view = {.kind = ViewKind::Label, .frame = {{40, 6}, {362, 149}}, .text = "WORDS CAN BE FORMED\nCROSSWORD STYLE:\n\nLEFT TO RIGHT\nTOP TO BOTTOM", .font = sys(18), .colour = kBlack, .lines = 15, .role = "page 4 text"}},  // 9.2
    {.n = 17, .parent = 10, .outlet = Outlet::tutorial_page2_anim, .view = {.kind = ViewKind::View, .frame = {{59, 197}, {450, 120}}, .background = kClear}},  // 10.1
    {.n = 18, .parent = 10, .view = {.kind = ViewKind::Label, .frame = {{31, 20}, {415, 149}}, .text = "DOUBLE TAP A BLANK WOODEN TILE TO PERMANENTLY STAMP A LETTER ONTO IT.\n\nTHIS ACTION USES A SWAP.\n\nWOODEN TILES EARN NO POINTS.", .font = sys(18), .colour = kBlack, .align = 1, .lines = 15, .role = "page 2 text"}},  // 10.2
    {.n = 19, .parent = 11, .outlet = Outlet::tutorial_page1_anim, .view = {.kind = ViewKind::View, .frame = {{194, 74}, {260, 190}}, .background = kClear}},  // 11.1
    {.n = 20, .parent = 11, .view = {.kind = ViewKind::Label, .frame = {{20, 112}, {370, 86}}, .text = "VERTICALLY\nHORIZONTALLY\nDIAGONALLY", .font = sys(18), .colour = kBlack, .lines = 15, .role = "page 1 list"}},  // 11.2
    {.n = 21, .parent = 11, .view = {.kind = ViewKind::Label, .frame = {{23, -9}, {408, 46}}, .text = "TAP ADJACENT TILES TO SWAP LETTERS:", .font = sys(18), .colour = kBlack, .align = 1, .lines = 15, .role = "page 1 heading"}},  // 11.3
    {.n = 22, .parent = 12, .view = {.kind = ViewKind::Image, .frame = {{175, 182}, {119, 111}}, .image = "tutorial-undo-icon-ipad.png", .role = "undo icon"}},  // 12.1
    {.n = 23, .parent = 12, .view = {.kind = ViewKind::Label, .frame = {{41, -63}, {383, 303}}, .text = "YOU CAN UNDO A SWAP AS LONG AS YOU HAVE NOT FORMED A WORD.\n\nTO UNDO A SWAP, SHAKE YOUR DEVICE, AND CONFIRM THE UNDO.\n\nYOU ONLY GET 3 UNDOS PER LEVEL. USE THEM CAREFULLY!  THERE IS ONLY 1 LEVEL OF UNDO.", .font = sys(15), .colour = kBlack, .align = 1, .lines = 15, .role = "page 5 text"}},  // 12.2
    {.n = 24, .parent = 13, .view = {.kind = ViewKind::Label, .frame = {{28, 9}, {420, 132}}, .text = "REARRANGE TILES TO FORM WORDS THAT ARE AT LEAST FOUR LETTERS LONG.\n\nPROPER NOUNS SUCH AS ‘PARIS’ AND ‘TUESDAY’ ARE NOT ALLOWED UNLESS THEY HAVE A VALID ALTERNATIVE MEANING.", .font = sys(18), .colour = kBlack, .align = 1, .lines = 15, .role = "page 3 text"}},  // 13.1
    {.n = 25, .parent = 13, .outlet = Outlet::tutorial_page3_anim, .view = {.kind = ViewKind::View, .frame = {{49, 163}, {450, 120}}, .background = kClear}},  // 13.2
    {.n = 26, .parent = 14, .view = {.kind = ViewKind::Label, .frame = {{55, 2}, {362, 303}}, .text = "EVERY 250 POINTS YOU SCORE, THE MACHINE GIVES YOU 5 MORE SWAPS.\n\n\n\n\n\n\n\nDONT RUN OUT OF SWAPS OR YOUR SHIFT WILL END.\n\nHAVE FUN!", .font = sys(18), .colour = kBlack, .align = 1, .lines = 15, .role = "page 6 text"}},  // 14.1
    {.n = 27, .parent = 14, .view = {.kind = ViewKind::Image, .frame = {{167, 61}, {135, 135}}, .image = "special-swap-gauge~ipad.png", .role = "swap gauge image"}},  // 14.2
};
// Each entry binds a row number to an action, so the order here need not follow the table. Row 4
// reads CLOSE on screen but runs the skip action. The checkbox, row 8, has no entry and is
// reachable only through its outlet alert_checkBox.
inline constexpr Target kTutorialGuideTargets[] = {
    on(4, Action::doTutorialSkip), on(2, Action::doTutorialBack), on(3, Action::doTutorialNext)};
// The table's wording speaks of tapping and shaking the device, so the page 1 heading, the page 2
// text and the page 5 text are given Mac wording by string key. Row 22, the undo icon under the
// page 5 text, is hidden. These numbers must follow their rows if the table is renumbered.
inline constexpr Op kTutorialGuideOps[] = {
    macText(21, "tutorial_guide_138_mac"), macText(18, "tutorial_guide_139_mac"), macText(23, "tutorial_guide_144_mac"), hide(22)};
// The root is the full 768 by 1024 design area, not the card, so the frames of rows 1 to 14 are
// screen positions in that area. The card itself covers only 132 to 638 across and 126 to 631
// down.
inline constexpr Layout kTutorialGuide{
    .name = "tutorial_guide", .root = {768, 1024},
    .views = kTutorialGuideViews, .targets = kTutorialGuideTargets, .ops = kTutorialGuideOps};

}  // namespace layouts

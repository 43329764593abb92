/*
 * Keeps two sets of pages and the panel around them in one flat list, so the same pictures,
 * buttons and Layout serve both guides. Rows 1 to 13 are clear page containers, rows 14 to 21 are
 * the pictures, title, pager buttons and check box, and later rows place text and pictures inside
 * a page through .parent. Table order puts the panel pictures over the pages, which is why the
 * current page has to be added again on top to be seen. Targets wire skip, back and next, and the
 * two ops adjust page 5 alone.
 */
#pragma once
// The paged rules panel of the two-player game (screens 86-88): thirteen pages built at once,
// visible and stacked under the panel pictures, the long guide (1-8) and the short one (1U-5U);
// the dialog picks the list and its pager re-adds the current page on top. Rows 22 on are the
// pages' children, their frames in their page's coordinates; page 3U repeats page 7.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Page names and row numbers part after row 8: page 1U is row 9, and page 3U is row 8 + 3 = 11.
// The trailing marks follow the row, so 11.2 is the second child of page 3U. Child frames may
// leave their page: row 25 runs to 59 + 450 = 509 in a page 476 wide, and row 32 starts at y -63,
// so clipping pages to their frames would cut such views. Blank lines in texts such as row 33
// leave room for a picture with its own frame; changing text, font or width can slide words under
// it.
inline constexpr View kTutorialGuide2PViews[] = {
    {.n = 1, .outlet = Outlet::tutorial_page1, .view = {.kind = ViewKind::View, .frame = {{158, 239}, {454, 212}}, .background = kClear}},
    {.n = 2, .outlet = Outlet::tutorial_page2, .view = {.kind = ViewKind::View, .frame = {{145, 227}, {476, 327}}, .background = kClear}},
    {.n = 3, .outlet = Outlet::tutorial_page3, .view = {.kind = ViewKind::View, .frame = {{145, 232}, {476, 322}}, .background = kClear}},
    {.n = 4, .outlet = Outlet::tutorial_page4, .view = {.kind = ViewKind::View, .frame = {{153, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 5, .outlet = Outlet::tutorial_page5, .view = {.kind = ViewKind::View, .frame = {{150, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 6, .outlet = Outlet::tutorial_page6, .view = {.kind = ViewKind::View, .frame = {{150, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 7, .outlet = Outlet::tutorial_page7, .view = {.kind = ViewKind::View, .frame = {{150, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 8, .outlet = Outlet::tutorial_page8, .view = {.kind = ViewKind::View, .frame = {{150, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 9, .outlet = Outlet::tutorial_page1U, .view = {.kind = ViewKind::View, .frame = {{157, 239}, {454, 291}}, .background = kClear}},
    {.n = 10, .outlet = Outlet::tutorial_page2U, .view = {.kind = ViewKind::View, .frame = {{150, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 11, .outlet = Outlet::tutorial_page3U, .view = {.kind = ViewKind::View, .frame = {{150, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 12, .outlet = Outlet::tutorial_page4U, .view = {.kind = ViewKind::View, .frame = {{150, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 13, .outlet = Outlet::tutorial_page5U, .view = {.kind = ViewKind::View, .frame = {{150, 227}, {468, 315}}, .background = kClear, .flags = NotTouchable}},
    {.n = 14, .view = {.kind = ViewKind::Image, .frame = {{132, 126}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 15, .view = {.kind = ViewKind::Image, .frame = {{145, 140}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 16, .outlet = Outlet::tutorial_skipButton, .view = {.kind = ViewKind::Button, .frame = {{158, 556}, {129, 50}}, .image = "wv-ui-ipad-vert-tutorial-btn-skip.png", .text = "CLOSE"}},
    {.n = 17, .view = {.kind = ViewKind::Label, .frame = {{145, 140}, {476, 84}}, .text = "TUTORIAL", .font = neueBold(42), .colour = kWhite, .align = 1, .minFontSize = 15, .role = "title label"}},
    {.n = 18, .outlet = Outlet::tutorial_backButton, .view = {.kind = ViewKind::Button, .frame = {{339, 556}, {129, 50}}, .image = "wv-ui-ipad-vert-tutorial-btn-back.png", .text = "BACK"}},
    {.n = 19, .outlet = Outlet::tutorial_nextButton, .view = {.kind = ViewKind::Button, .frame = {{476, 556}, {129, 50}}, .image = "wv-ui-ipad-vert-tutorial-btn-next.png", .text = "NEXT"}},
    {.n = 20, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{153, 526}, {35, 35}}, .image = "checkbox_on.png"}},
    {.n = 21, .view = {.kind = ViewKind::Label, .frame = {{193, 532}, {211, 21}}, .text = "Do not show tutorial next time", .colour = white(0), .role = "do-not-show label"}},
    {.n = 22, .parent = 1, .outlet = Outlet::tutorial_page1_anim, .view = {.kind = ViewKind::View, .frame = {{194, 88}, {260, 190}}, .background = kClear}},  // 1.1
    {.n = 23, .parent = 1, .view = {.kind = ViewKind::Label, .frame = {{20, 112}, {370, 86}}, .text = "VERTICALLY\nHORIZONTALLY\nDIAGONALLY", .font = sys(18), .colour = white(0), .lines = 15, .role = "page 1 list"}},  // 1.2
    {.n = 24, .parent = 1, .view = {.kind = ViewKind::Label, .frame = {{23, -9}, {408, 75}}, .text = "WELCOME TO V.O.R.L.I.X. WARS!\n\nTAP ADJACENT TILES TO SWAP LETTERS:", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 1 heading"}},  // 1.3
    {.n = 25, .parent = 2, .outlet = Outlet::tutorial_page2_anim, .view = {.kind = ViewKind::View, .frame = {{59, 197}, {450, 120}}, .background = kClear}},  // 2.1
    {.n = 26, .parent = 2, .view = {.kind = ViewKind::Label, .frame = {{31, 20}, {415, 149}}, .text = "DOUBLE TAP A BLANK WOODEN TILE TO PERMANENTLY STAMP A LETTER ONTO IT.\n\nTHIS ACTION USES A SWAP.\n\nWOODEN TILES EARN NO POINTS.", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 2 text"}},  // 2.2
    {.n = 27, .parent = 3, .view = {.kind = ViewKind::Label, .frame = {{28, 9}, {420, 132}}, .text = "REARRANGE TILES TO FORM WORDS THAT ARE AT LEAST FOUR LETTERS LONG.\n\nPROPER NOUNS SUCH AS ‘PARIS’ AND ‘TUESDAY’ ARE NOT ALLOWED UNLESS THEY HAVE A VALID ALTERNATIVE MEANING.", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 3 text"}},  // 3.1
    {.n = 28, .parent = 3, .outlet = Outlet::tutorial_page3_anim, .view = {.kind = ViewKind::View, .frame = {{49, 163}, {450, 120}}, .background = kClear}},  // 3.2
    {.n = 29, .parent = 4, .outlet = Outlet::tutorial_page4_anim, .view = {.kind = ViewKind::View, .frame = {{149, 20}, {360, 288}}, .background = kClear}},  // 4.1
    {.n = 30, .parent = 4, .view = {.kind = ViewKind::Label, .frame = {{40, 6}, {362, 149}}, .text = "WORDS CAN BE FORMED\nCROSSWORD STYLE:\n\nLEFT TO RIGHT\nTOP TO BOTTOM", .font = sys(18), .colour = white(0), .lines = 15, .role = "page 4 text"}},  // 4.2
    {.n = 31, .parent = 5, .view = {.kind = ViewKind::Image, .frame = {{175, 182}, {119, 111}}, .image = "tutorial-undo-icon-ipad.png", .role = "undo icon"}},  // 5.1
    {.n = 32, .parent = 5, .view = {.kind = ViewKind::Label, .frame = {{41, -63}, {383, 303}}, .text = "YOU CAN UNDO A SWAP AS LONG AS YOU HAVE NOT FORMED A WORD.\n\nTO UNDO A SWAP, TAP THE 'UNDO' BUTTON, OR SHAKE YOUR DEVICE.\n\nYOU GET 2 UNDOS PER TURN.  THERE IS ONLY 1 LEVEL OF UNDO.", .font = sys(15), .colour = white(0), .align = 1, .lines = 15, .role = "page 5 text"}},  // 5.2
    {.n = 33, .parent = 6, .view = {.kind = ViewKind::Label, .frame = {{55, 0}, {362, 303}}, .text = "EVERY TURN YOU GET 5 SWAPS.\n\n\n\n\n\n\nWHEN YOU USE ALL YOUR SWAPS IT IS YOUR OPPONENT'S TURN.\n\nHOLD OVER A SWAP FOR YOUR\nNEXT TURN BY TAPPING\n 'END TURN' EARLY.", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 6 text"}},  // 6.1
    {.n = 34, .parent = 6, .view = {.kind = ViewKind::Image, .frame = {{186, 45}, {100, 100}}, .image = "ipad-gs-2p-gauge-swaps.png", .role = "swap gauge image"}},  // 6.2
    {.n = 35, .parent = 7, .view = {.kind = ViewKind::Label, .frame = {{41, 0}, {383, 61}}, .text = "USE POWERUPS TO ENHANCE YOUR GAME AND GET MORE SWAPS.", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 7 upper text"}},  // 7.1
    {.n = 36, .parent = 7, .view = {.kind = ViewKind::Image, .frame = {{240, 58}, {94, 90}}, .image = "ipad-ig-2p-powerup-icon-1-special-swap.png", .role = "one-special-swap icon"}},  // 7.2
    {.n = 37, .parent = 7, .view = {.kind = ViewKind::Image, .frame = {{133, 64}, {85, 84}}, .image = "ipad-ig-2p-powerup-icon-2-special-swaps.png", .role = "two-special-swaps icon"}},  // 7.3
    {.n = 38, .parent = 7, .view = {.kind = ViewKind::Image, .frame = {{179, 146}, {98, 98}}, .image = "ipad-ig-2p-powerup-icon-mine.png", .role = "mine icon"}},  // 7.4
    {.n = 39, .parent = 7, .view = {.kind = ViewKind::Image, .frame = {{287, 167}, {100, 55}}, .image = "ipad-ig-2p-powerup-icon-wrench.png", .role = "wrench icon"}},  // 7.5
    {.n = 40, .parent = 7, .view = {.kind = ViewKind::Image, .frame = {{81, 158}, {76, 76}}, .image = "ipad-ig-2p-powerup-icon-toxic-power.png", .role = "toxic power icon"}},  // 7.6
    {.n = 41, .parent = 7, .view = {.kind = ViewKind::Label, .frame = {{42, 239}, {383, 61}}, .text = "YOU GET A DIFFERENT POWER-UP\nEVERY TURN.", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 7 lower text"}},  // 7.7
    {.n = 42, .parent = 8, .view = {.kind = ViewKind::Label, .frame = {{55, 2}, {362, 303}}, .text = "TAP ON BROKEN, HOT, AND TOXIC TILES TO LEARN ABOUT THEM.\n\n\n\n\n\n\nWHOEVER HAS THE HIGHEST SCORE WHEN THE WORDS COUNT HITS ZERO WINS THE VURO.\n\nHAVE FUN!", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 8 text"}},  // 8.1
    {.n = 43, .parent = 8, .view = {.kind = ViewKind::Image, .frame = {{191, 75}, {86, 86}}, .image = "ipad-8x8-letter-anchor-q.png", .role = "anchor tile image"}},  // 8.2
    {.n = 44, .parent = 8, .view = {.kind = ViewKind::Image, .frame = {{303, 75}, {86, 86}}, .image = "letter-toxic-t.png", .role = "toxic tile image"}},  // 8.3
    {.n = 45, .parent = 8, .view = {.kind = ViewKind::Image, .frame = {{79, 75}, {86, 86}}, .image = "ipad-8x8-letter-broken-h.png", .role = "broken tile image"}},  // 8.4
    {.n = 46, .parent = 9, .outlet = Outlet::tutorial_page1U_anim, .view = {.kind = ViewKind::View, .frame = {{232, 84}, {260, 190}}, .background = kClear}},  // 9.1
    {.n = 47, .parent = 9, .view = {.kind = ViewKind::Label, .frame = {{23, 12}, {408, 75}}, .text = "WELCOME TO V.O.R.L.I.X. WARS!", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 1U heading"}},  // 9.2
    {.n = 48, .parent = 9, .view = {.kind = ViewKind::Label, .frame = {{4, 105}, {220, 147}}, .text = "A 2 PLAYER\n\nWORD WELDING\n\nBATTLE.", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 1U text"}},  // 9.3
    {.n = 49, .parent = 10, .view = {.kind = ViewKind::Label, .frame = {{41, -36}, {383, 303}}, .text = "YOU GET 5 SWAPS ON EACH TURN.\n\n\n\n\n\nWHEN YOU USE ALL YOUR SWAPS YOUR OPPONENT TAKES A TURN.\n\nHOLD OVER A SWAP FOR YOUR NEXT TURN BY TAPPING 'END TURN' EARLY.", .font = sys(15), .colour = white(0), .align = 1, .lines = 15, .role = "page 2U text"}},  // 10.1
    {.n = 50, .parent = 10, .view = {.kind = ViewKind::Image, .frame = {{187, 35}, {90, 90}}, .image = "ipad-gs-2p-gauge-swaps.png", .role = "swap gauge image"}},  // 10.2
    {.n = 51, .parent = 10, .view = {.kind = ViewKind::Image, .frame = {{214, 239}, {40, 64}}, .image = "ipad-gs-2p-btn-end-turn.png", .role = "end-turn icon"}},  // 10.3
    {.n = 52, .parent = 10, .view = {.kind = ViewKind::Image, .frame = {{199, 231}, {68, 75}}, .image = "ipad-gs-uni-btn-bg.png", .role = "button background image"}},  // 10.4
    {.n = 53, .parent = 11, .view = {.kind = ViewKind::Label, .frame = {{41, 0}, {383, 61}}, .text = "USE POWERUPS TO ENHANCE YOUR GAME AND GET MORE SWAPS.", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 3U upper text"}},  // 11.1
    {.n = 54, .parent = 11, .view = {.kind = ViewKind::Image, .frame = {{240, 58}, {94, 90}}, .image = "ipad-ig-2p-powerup-icon-1-special-swap.png", .role = "page 3U one-special-swap icon"}},  // 11.2
    {.n = 55, .parent = 11, .view = {.kind = ViewKind::Image, .frame = {{133, 64}, {85, 84}}, .image = "ipad-ig-2p-powerup-icon-2-special-swaps.png", .role = "page 3U two-special-swaps icon"}},  // 11.3
    {.n = 56, .parent = 11, .view = {.kind = ViewKind::Image, .frame = {{179, 146}, {98, 98}}, .image = "ipad-ig-2p-powerup-icon-mine.png", .role = "page 3U mine icon"}},  // 11.4
    {.n = 57, .parent = 11, .view = {.kind = ViewKind::Image, .frame = {{287, 167}, {100, 55}}, .image = "ipad-ig-2p-powerup-icon-wrench.png", .role = "page 3U wrench icon"}},  // 11.5
    {.n = 58, .parent = 11, .view = {.kind = ViewKind::Image, .frame = {{81, 158}, {76, 76}}, .image = "ipad-ig-2p-powerup-icon-toxic-power.png", .role = "page 3U toxic power icon"}},  // 11.6
    {.n = 59, .parent = 11, .view = {.kind = ViewKind::Label, .frame = {{42, 239}, {383, 61}}, .text = "YOU GET A DIFFERENT POWER-UP\nEVERY TURN.", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 3U lower text"}},  // 11.7
    {.n = 60, .parent = 12, .view = {.kind = ViewKind::Label, .frame = {{55, -23}, {362, 303}}, .text = "FORM WORDS UNDER BROKEN TILES TO STYMIE YOUR OPPONENT.\n\n\n\n\n\n\n\nYOU GET 2 UNDOS PER TURN. ", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 4U text"}},  // 12.1
    {.n = 61, .parent = 12, .view = {.kind = ViewKind::Image, .frame = {{191, 90}, {86, 86}}, .image = "ipad-8x8-letter-anchor-q.png", .role = "anchor tile image"}},  // 12.2
    {.n = 62, .parent = 13, .view = {.kind = ViewKind::Label, .frame = {{55, 2}, {362, 303}}, .text = "WHOEVER HAS THE HIGHEST SCORE WHEN THE WORD COUNT HITS ZERO WINS THE VURO.\n\n\n\n\n\n\n\nHAVE FUN!", .font = sys(18), .colour = white(0), .align = 1, .lines = 15, .role = "page 5U text"}},  // 13.1
    {.n = 63, .parent = 13, .view = {.kind = ViewKind::Image, .frame = {{181, 124}, {110, 110}}, .image = "ipad-gs-2p-gauge-swaps.png", .role = "swap gauge image"}},  // 13.2
};
// The current page is put on top, so pages must stay clear of these buttons or they would cover
// them. The lowest pages, rows 2 and 3, end at 227 + 327 and 232 + 322, both 554, and the buttons
// start at y 556, which leaves 2 units. At the other end no page starts above y 227, just under
// the header picture's bottom edge at 140 + 84 = 224. A taller page or a higher button row breaks
// this spacing. The numbers jump from 16 to 18 because row 17 is the title label.
inline constexpr Target kTutorialGuide2PTargets[] = {
    on(16, Action::doTutorialSkip), on(18, Action::doTutorialBack), on(19, Action::doTutorialNext)};
// Both ops act on children of page 5 in the long guide. macText points row 32 at the text key for
// the Mac, in place of wording that speaks of tapping and shaking the device, and hide removes the
// undo icon. The icon's frame starts at y 182 and the text's frame ends at -63 + 303 = 240, so the
// two overlap by 58 units and a longer text could run into the icon if it were shown. The short
// guide mentions undos in row 60, on page 4U, and no op touches that text.
inline constexpr Op kTutorialGuide2POps[] = {macText(32, "tutorial_mpfull_pg5_mac"), hide(31)};
// Pages 7 and 3U do not share rows: 53 to 59 repeat 35 to 41 with the same frames, texts and
// pictures, each number 18 higher, and differ in .parent and .role. An edit to one page has to be
// made in the other as well, or the two guides drift apart. Rows 22, 25, 28, 29 and 46 are clear
// views with an outlet and no content of their own in the table, so a page that looks half empty
// here has its space reserved by one of them.
inline constexpr Layout kTutorialGuide2P{
    .name = "tutorial_guide_2P", .root = {768, 1024},
    .views = kTutorialGuide2PViews, .targets = kTutorialGuide2PTargets, .ops = kTutorialGuide2POps};

}  // namespace layouts

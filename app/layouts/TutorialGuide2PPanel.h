#pragma once
// The paged rules panel of the two-player game (screens 86-88): thirteen pages built at once,
// visible and stacked under the panel pictures, the long guide (1-8) and the short one (1U-5U);
// the dialog picks the list and its pager re-adds the current page on top. Rows 22 on are the
// pages' children, their frames in their page's coordinates; page 3U repeats page 7.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kTutorialGuide2PViews[] = {
    {.n = 1, .kind = Kind::View, .outlet = Outlet::tutorial_page1, .frame = {158, 239, 454, 212}, .background = kClear},
    {.n = 2, .kind = Kind::View, .outlet = Outlet::tutorial_page2, .frame = {145, 227, 476, 327}, .background = kClear},
    {.n = 3, .kind = Kind::View, .outlet = Outlet::tutorial_page3, .frame = {145, 232, 476, 322}, .background = kClear},
    {.n = 4, .kind = Kind::View, .outlet = Outlet::tutorial_page4, .frame = {153, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 5, .kind = Kind::View, .outlet = Outlet::tutorial_page5, .frame = {150, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 6, .kind = Kind::View, .outlet = Outlet::tutorial_page6, .frame = {150, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 7, .kind = Kind::View, .outlet = Outlet::tutorial_page7, .frame = {150, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 8, .kind = Kind::View, .outlet = Outlet::tutorial_page8, .frame = {150, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 9, .kind = Kind::View, .outlet = Outlet::tutorial_page1U, .frame = {157, 239, 454, 291}, .background = kClear},
    {.n = 10, .kind = Kind::View, .outlet = Outlet::tutorial_page2U, .frame = {150, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 11, .kind = Kind::View, .outlet = Outlet::tutorial_page3U, .frame = {150, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 12, .kind = Kind::View, .outlet = Outlet::tutorial_page4U, .frame = {150, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 13, .kind = Kind::View, .outlet = Outlet::tutorial_page5U, .frame = {150, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 14, .kind = Kind::ImageView, .role = "background image", .frame = {132, 126, 506, 505}, .image = kCardPicture},
    {.n = 15, .kind = Kind::ImageView, .role = "header image", .frame = {145, 140, 476, 84}, .image = kHeaderPicture},
    {.n = 16, .kind = Kind::Button, .outlet = Outlet::tutorial_skipButton, .frame = {158, 556, 129, 50}, .text = "CLOSE", .image = "wv-ui-ipad-vert-tutorial-btn-skip.png"},
    {.n = 17, .kind = Kind::Label, .role = "title label", .frame = {145, 140, 476, 84}, .text = "TUTORIAL", .colour = kWhite, .align = 1, .font = neueBold(42), .minFontSize = 15},
    {.n = 18, .kind = Kind::Button, .outlet = Outlet::tutorial_backButton, .frame = {339, 556, 129, 50}, .text = "BACK", .image = "wv-ui-ipad-vert-tutorial-btn-back.png"},
    {.n = 19, .kind = Kind::Button, .outlet = Outlet::tutorial_nextButton, .frame = {476, 556, 129, 50}, .text = "NEXT", .image = "wv-ui-ipad-vert-tutorial-btn-next.png"},
    {.n = 20, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {153, 526, 35, 35}, .image = "checkbox_on.png"},
    {.n = 21, .kind = Kind::Label, .role = "do-not-show label", .frame = {193, 532, 211, 21}, .text = "Do not show tutorial next time", .colour = white(0)},
    {.n = 22, .kind = Kind::View, .outlet = Outlet::tutorial_page1_anim, .parent = 1, .frame = {194, 88, 260, 190}, .background = kClear},  // 1.1
    {.n = 23, .kind = Kind::Label, .role = "page 1 list", .parent = 1, .frame = {20, 112, 370, 86}, .text = "VERTICALLY\nHORIZONTALLY\nDIAGONALLY", .colour = white(0), .lines = 15, .font = sys(18)},  // 1.2
    {.n = 24, .kind = Kind::Label, .role = "page 1 heading", .parent = 1, .frame = {23, -9, 408, 75}, .text = "WELCOME TO V.O.R.L.I.X. WARS!\n\nTAP ADJACENT TILES TO SWAP LETTERS:", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 1.3
    {.n = 25, .kind = Kind::View, .outlet = Outlet::tutorial_page2_anim, .parent = 2, .frame = {59, 197, 450, 120}, .background = kClear},  // 2.1
    {.n = 26, .kind = Kind::Label, .role = "page 2 text", .parent = 2, .frame = {31, 20, 415, 149}, .text = "DOUBLE TAP A BLANK WOODEN TILE TO PERMANENTLY STAMP A LETTER ONTO IT.\n\nTHIS ACTION USES A SWAP.\n\nWOODEN TILES EARN NO POINTS.", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 2.2
    {.n = 27, .kind = Kind::Label, .role = "page 3 text", .parent = 3, .frame = {28, 9, 420, 132}, .text = "REARRANGE TILES TO FORM WORDS THAT ARE AT LEAST FOUR LETTERS LONG.\n\nPROPER NOUNS SUCH AS ‘PARIS’ AND ‘TUESDAY’ ARE NOT ALLOWED UNLESS THEY HAVE A VALID ALTERNATIVE MEANING.", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 3.1
    {.n = 28, .kind = Kind::View, .outlet = Outlet::tutorial_page3_anim, .parent = 3, .frame = {49, 163, 450, 120}, .background = kClear},  // 3.2
    {.n = 29, .kind = Kind::View, .outlet = Outlet::tutorial_page4_anim, .parent = 4, .frame = {149, 20, 360, 288}, .background = kClear},  // 4.1
    {.n = 30, .kind = Kind::Label, .role = "page 4 text", .parent = 4, .frame = {40, 6, 362, 149}, .text = "WORDS CAN BE FORMED\nCROSSWORD STYLE:\n\nLEFT TO RIGHT\nTOP TO BOTTOM", .colour = white(0), .lines = 15, .font = sys(18)},  // 4.2
    {.n = 31, .kind = Kind::ImageView, .role = "undo icon", .parent = 5, .frame = {175, 182, 119, 111}, .image = "tutorial-undo-icon-ipad.png"},  // 5.1
    {.n = 32, .kind = Kind::Label, .role = "page 5 text", .parent = 5, .frame = {41, -63, 383, 303}, .text = "YOU CAN UNDO A SWAP AS LONG AS YOU HAVE NOT FORMED A WORD.\n\nTO UNDO A SWAP, TAP THE 'UNDO' BUTTON, OR SHAKE YOUR DEVICE.\n\nYOU GET 2 UNDOS PER TURN.  THERE IS ONLY 1 LEVEL OF UNDO.", .colour = white(0), .align = 1, .lines = 15, .font = sys(15)},  // 5.2
    {.n = 33, .kind = Kind::Label, .role = "page 6 text", .parent = 6, .frame = {55, 0, 362, 303}, .text = "EVERY TURN YOU GET 5 SWAPS.\n\n\n\n\n\n\nWHEN YOU USE ALL YOUR SWAPS IT IS YOUR OPPONENT'S TURN.\n\nHOLD OVER A SWAP FOR YOUR\nNEXT TURN BY TAPPING\n 'END TURN' EARLY.", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 6.1
    {.n = 34, .kind = Kind::ImageView, .role = "swap gauge image", .parent = 6, .frame = {186, 45, 100, 100}, .image = "ipad-gs-2p-gauge-swaps.png"},  // 6.2
    {.n = 35, .kind = Kind::Label, .role = "page 7 upper text", .parent = 7, .frame = {41, 0, 383, 61}, .text = "USE POWERUPS TO ENHANCE YOUR GAME AND GET MORE SWAPS.", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 7.1
    {.n = 36, .kind = Kind::ImageView, .role = "one-special-swap icon", .parent = 7, .frame = {240, 58, 94, 90}, .image = "ipad-ig-2p-powerup-icon-1-special-swap.png"},  // 7.2
    {.n = 37, .kind = Kind::ImageView, .role = "two-special-swaps icon", .parent = 7, .frame = {133, 64, 85, 84}, .image = "ipad-ig-2p-powerup-icon-2-special-swaps.png"},  // 7.3
    {.n = 38, .kind = Kind::ImageView, .role = "mine icon", .parent = 7, .frame = {179, 146, 98, 98}, .image = "ipad-ig-2p-powerup-icon-mine.png"},  // 7.4
    {.n = 39, .kind = Kind::ImageView, .role = "wrench icon", .parent = 7, .frame = {287, 167, 100, 55}, .image = "ipad-ig-2p-powerup-icon-wrench.png"},  // 7.5
    {.n = 40, .kind = Kind::ImageView, .role = "toxic power icon", .parent = 7, .frame = {81, 158, 76, 76}, .image = "ipad-ig-2p-powerup-icon-toxic-power.png"},  // 7.6
    {.n = 41, .kind = Kind::Label, .role = "page 7 lower text", .parent = 7, .frame = {42, 239, 383, 61}, .text = "YOU GET A DIFFERENT POWER-UP\nEVERY TURN.", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 7.7
    {.n = 42, .kind = Kind::Label, .role = "page 8 text", .parent = 8, .frame = {55, 2, 362, 303}, .text = "TAP ON BROKEN, HOT, AND TOXIC TILES TO LEARN ABOUT THEM.\n\n\n\n\n\n\nWHOEVER HAS THE HIGHEST SCORE WHEN THE WORDS COUNT HITS ZERO WINS THE VURO.\n\nHAVE FUN!", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 8.1
    {.n = 43, .kind = Kind::ImageView, .role = "anchor tile image", .parent = 8, .frame = {191, 75, 86, 86}, .image = "ipad-8x8-letter-anchor-q.png"},  // 8.2
    {.n = 44, .kind = Kind::ImageView, .role = "toxic tile image", .parent = 8, .frame = {303, 75, 86, 86}, .image = "letter-toxic-t.png"},  // 8.3
    {.n = 45, .kind = Kind::ImageView, .role = "broken tile image", .parent = 8, .frame = {79, 75, 86, 86}, .image = "ipad-8x8-letter-broken-h.png"},  // 8.4
    {.n = 46, .kind = Kind::View, .outlet = Outlet::tutorial_page1U_anim, .parent = 9, .frame = {232, 84, 260, 190}, .background = kClear},  // 9.1
    {.n = 47, .kind = Kind::Label, .role = "page 1U heading", .parent = 9, .frame = {23, 12, 408, 75}, .text = "WELCOME TO V.O.R.L.I.X. WARS!", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 9.2
    {.n = 48, .kind = Kind::Label, .role = "page 1U text", .parent = 9, .frame = {4, 105, 220, 147}, .text = "A 2 PLAYER\n\nWORD WELDING\n\nBATTLE.", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 9.3
    {.n = 49, .kind = Kind::Label, .role = "page 2U text", .parent = 10, .frame = {41, -36, 383, 303}, .text = "YOU GET 5 SWAPS ON EACH TURN.\n\n\n\n\n\nWHEN YOU USE ALL YOUR SWAPS YOUR OPPONENT TAKES A TURN.\n\nHOLD OVER A SWAP FOR YOUR NEXT TURN BY TAPPING 'END TURN' EARLY.", .colour = white(0), .align = 1, .lines = 15, .font = sys(15)},  // 10.1
    {.n = 50, .kind = Kind::ImageView, .role = "swap gauge image", .parent = 10, .frame = {187, 35, 90, 90}, .image = "ipad-gs-2p-gauge-swaps.png"},  // 10.2
    {.n = 51, .kind = Kind::ImageView, .role = "end-turn icon", .parent = 10, .frame = {214, 239, 40, 64}, .image = "ipad-gs-2p-btn-end-turn.png"},  // 10.3
    {.n = 52, .kind = Kind::ImageView, .role = "button background image", .parent = 10, .frame = {199, 231, 68, 75}, .image = "ipad-gs-uni-btn-bg.png"},  // 10.4
    {.n = 53, .kind = Kind::Label, .role = "page 3U upper text", .parent = 11, .frame = {41, 0, 383, 61}, .text = "USE POWERUPS TO ENHANCE YOUR GAME AND GET MORE SWAPS.", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 11.1
    {.n = 54, .kind = Kind::ImageView, .role = "page 3U one-special-swap icon", .parent = 11, .frame = {240, 58, 94, 90}, .image = "ipad-ig-2p-powerup-icon-1-special-swap.png"},  // 11.2
    {.n = 55, .kind = Kind::ImageView, .role = "page 3U two-special-swaps icon", .parent = 11, .frame = {133, 64, 85, 84}, .image = "ipad-ig-2p-powerup-icon-2-special-swaps.png"},  // 11.3
    {.n = 56, .kind = Kind::ImageView, .role = "page 3U mine icon", .parent = 11, .frame = {179, 146, 98, 98}, .image = "ipad-ig-2p-powerup-icon-mine.png"},  // 11.4
    {.n = 57, .kind = Kind::ImageView, .role = "page 3U wrench icon", .parent = 11, .frame = {287, 167, 100, 55}, .image = "ipad-ig-2p-powerup-icon-wrench.png"},  // 11.5
    {.n = 58, .kind = Kind::ImageView, .role = "page 3U toxic power icon", .parent = 11, .frame = {81, 158, 76, 76}, .image = "ipad-ig-2p-powerup-icon-toxic-power.png"},  // 11.6
    {.n = 59, .kind = Kind::Label, .role = "page 3U lower text", .parent = 11, .frame = {42, 239, 383, 61}, .text = "YOU GET A DIFFERENT POWER-UP\nEVERY TURN.", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 11.7
    {.n = 60, .kind = Kind::Label, .role = "page 4U text", .parent = 12, .frame = {55, -23, 362, 303}, .text = "FORM WORDS UNDER BROKEN TILES TO STYMIE YOUR OPPONENT.\n\n\n\n\n\n\n\nYOU GET 2 UNDOS PER TURN. ", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 12.1
    {.n = 61, .kind = Kind::ImageView, .role = "anchor tile image", .parent = 12, .frame = {191, 90, 86, 86}, .image = "ipad-8x8-letter-anchor-q.png"},  // 12.2
    {.n = 62, .kind = Kind::Label, .role = "page 5U text", .parent = 13, .frame = {55, 2, 362, 303}, .text = "WHOEVER HAS THE HIGHEST SCORE WHEN THE WORD COUNT HITS ZERO WINS THE VURO.\n\n\n\n\n\n\n\nHAVE FUN!", .colour = white(0), .align = 1, .lines = 15, .font = sys(18)},  // 13.1
    {.n = 63, .kind = Kind::ImageView, .role = "swap gauge image", .parent = 13, .frame = {181, 124, 110, 110}, .image = "ipad-gs-2p-gauge-swaps.png"},  // 13.2
};
inline constexpr Target kTutorialGuide2PTargets[] = {
    on(16, Action::doTutorialSkip), on(18, Action::doTutorialBack), on(19, Action::doTutorialNext)};
inline constexpr Op kTutorialGuide2POps[] = {macText(32, "tutorial_mpfull_pg5_mac"), hide(31)};
inline constexpr Layout kTutorialGuide2P{
    .name = "tutorial_guide_2P", .root = {768, 1024},
    .views = kTutorialGuide2PViews, .targets = kTutorialGuide2PTargets, .ops = kTutorialGuide2POps};

}  // namespace layouts

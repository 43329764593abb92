#pragma once
// The paged rules panel of the one-player game (screens 29, 30): six pages built at once,
// visible and stacked; the dialog's pager shows one at a time. Rows 15 on are the pages'
// children, their frames in their page's coordinates.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kTutorialGuideViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {132, 126, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::Button, .outlet = Outlet::tutorial_backButton, .frame = {339, 556, 129, 50}, .text = "BACK", .font = helveticaBold(15), .image = "wv-ui-ipad-vert-tutorial-btn-back.png"},
    {.n = 3, .kind = Kind::Button, .outlet = Outlet::tutorial_nextButton, .frame = {476, 556, 129, 50}, .text = "NEXT", .font = helveticaBold(15), .image = "wv-ui-ipad-vert-tutorial-btn-next.png"},
    {.n = 4, .kind = Kind::Button, .outlet = Outlet::tutorial_skipButton, .frame = {158, 556, 129, 50}, .text = "CLOSE", .font = helveticaBold(15), .image = "wv-ui-ipad-vert-tutorial-btn-skip.png"},
    {.n = 5, .kind = Kind::ImageView, .role = "header image", .frame = {145, 140, 476, 84}, .image = kHeaderPicture},
    {.n = 6, .kind = Kind::Label, .role = "title label", .frame = {145, 140, 476, 84}, .text = "TUTORIAL", .colour = kWhite, .align = 1, .font = neueBold(42), .minFontSize = 15},
    {.n = 7, .kind = Kind::Label, .role = "do-not-show label", .frame = {193, 532, 211, 21}, .text = "Do not show tutorial next time", .colour = kBlack},
    {.n = 8, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {153, 526, 35, 35}, .image = "checkbox_on.png"},
    {.n = 9, .kind = Kind::View, .outlet = Outlet::tutorial_page4, .frame = {153, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 10, .kind = Kind::View, .outlet = Outlet::tutorial_page2, .frame = {145, 227, 476, 327}, .background = kClear},
    {.n = 11, .kind = Kind::View, .outlet = Outlet::tutorial_page1, .frame = {158, 239, 454, 212}, .background = kClear},
    {.n = 12, .kind = Kind::View, .outlet = Outlet::tutorial_page5, .frame = {150, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 13, .kind = Kind::View, .outlet = Outlet::tutorial_page3, .frame = {145, 232, 476, 322}, .background = kClear},
    {.n = 14, .kind = Kind::View, .outlet = Outlet::tutorial_page6, .frame = {150, 227, 468, 315}, .background = kClear, .flags = Inert},
    {.n = 15, .kind = Kind::View, .outlet = Outlet::tutorial_page4_anim, .parent = 9, .frame = {149, 20, 360, 288}, .background = kClear},  // 9.1
    {.n = 16, .kind = Kind::Label, .role = "page 4 text", .parent = 9, .frame = {40, 6, 362, 149}, .text = "WORDS CAN BE FORMED\nCROSSWORD STYLE:\n\nLEFT TO RIGHT\nTOP TO BOTTOM", .colour = kBlack, .lines = 15, .font = sys(18)},  // 9.2
    {.n = 17, .kind = Kind::View, .outlet = Outlet::tutorial_page2_anim, .parent = 10, .frame = {59, 197, 450, 120}, .background = kClear},  // 10.1
    {.n = 18, .kind = Kind::Label, .role = "page 2 text", .parent = 10, .frame = {31, 20, 415, 149}, .text = "DOUBLE TAP A BLANK WOODEN TILE TO PERMANENTLY STAMP A LETTER ONTO IT.\n\nTHIS ACTION USES A SWAP.\n\nWOODEN TILES EARN NO POINTS.", .colour = kBlack, .align = 1, .lines = 15, .font = sys(18)},  // 10.2
    {.n = 19, .kind = Kind::View, .outlet = Outlet::tutorial_page1_anim, .parent = 11, .frame = {194, 74, 260, 190}, .background = kClear},  // 11.1
    {.n = 20, .kind = Kind::Label, .role = "page 1 list", .parent = 11, .frame = {20, 112, 370, 86}, .text = "VERTICALLY\nHORIZONTALLY\nDIAGONALLY", .colour = kBlack, .lines = 15, .font = sys(18)},  // 11.2
    {.n = 21, .kind = Kind::Label, .role = "page 1 heading", .parent = 11, .frame = {23, -9, 408, 46}, .text = "TAP ADJACENT TILES TO SWAP LETTERS:", .colour = kBlack, .align = 1, .lines = 15, .font = sys(18)},  // 11.3
    {.n = 22, .kind = Kind::ImageView, .role = "undo icon", .parent = 12, .frame = {175, 182, 119, 111}, .image = "tutorial-undo-icon-ipad.png"},  // 12.1
    {.n = 23, .kind = Kind::Label, .role = "page 5 text", .parent = 12, .frame = {41, -63, 383, 303}, .text = "YOU CAN UNDO A SWAP AS LONG AS YOU HAVE NOT FORMED A WORD.\n\nTO UNDO A SWAP, SHAKE YOUR DEVICE, AND CONFIRM THE UNDO.\n\nYOU ONLY GET 3 UNDOS PER LEVEL. USE THEM CAREFULLY!  THERE IS ONLY 1 LEVEL OF UNDO.", .colour = kBlack, .align = 1, .lines = 15, .font = sys(15)},  // 12.2
    {.n = 24, .kind = Kind::Label, .role = "page 3 text", .parent = 13, .frame = {28, 9, 420, 132}, .text = "REARRANGE TILES TO FORM WORDS THAT ARE AT LEAST FOUR LETTERS LONG.\n\nPROPER NOUNS SUCH AS ‘PARIS’ AND ‘TUESDAY’ ARE NOT ALLOWED UNLESS THEY HAVE A VALID ALTERNATIVE MEANING.", .colour = kBlack, .align = 1, .lines = 15, .font = sys(18)},  // 13.1
    {.n = 25, .kind = Kind::View, .outlet = Outlet::tutorial_page3_anim, .parent = 13, .frame = {49, 163, 450, 120}, .background = kClear},  // 13.2
    {.n = 26, .kind = Kind::Label, .role = "page 6 text", .parent = 14, .frame = {55, 2, 362, 303}, .text = "EVERY 250 POINTS YOU SCORE, THE MACHINE GIVES YOU 5 MORE SWAPS.\n\n\n\n\n\n\n\nDONT RUN OUT OF SWAPS OR YOUR SHIFT WILL END.\n\nHAVE FUN!", .colour = kBlack, .align = 1, .lines = 15, .font = sys(18)},  // 14.1
    {.n = 27, .kind = Kind::ImageView, .role = "swap gauge image", .parent = 14, .frame = {167, 61, 135, 135}, .image = "special-swap-gauge~ipad.png"},  // 14.2
};
inline constexpr Target kTutorialGuideTargets[] = {
    on(4, Action::doTutorialSkip), on(2, Action::doTutorialBack), on(3, Action::doTutorialNext)};
inline constexpr Op kTutorialGuideOps[] = {
    macText(21, "tutorial_guide_138_mac"), macText(18, "tutorial_guide_139_mac"), macText(23, "tutorial_guide_144_mac"), hide(22)};
inline constexpr Layout kTutorialGuide{
    .name = "tutorial_guide", .root = {768, 1024},
    .views = kTutorialGuideViews, .targets = kTutorialGuideTargets, .ops = kTutorialGuideOps};

}  // namespace layouts

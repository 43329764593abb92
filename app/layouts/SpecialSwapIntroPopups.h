/*
 * Builds three tutorial popups of the same shape: card, header, title, tick box, OK button, three
 * texts and a picture area. Each view array lists its views from back to front, a target array
 * shared by the three wires the OK button, and a one-step op array per popup then replaces the
 * body text. The picture goes into a different outlet in each popup, which is how later code can
 * reach it. View numbers tie the arrays together, so a change of order in one has to be carried
 * into the others.
 */
#pragma once
// The popups that introduce a special swap kind: jump (18, 95), group (19, 93) and reverse
// (20, 94). The picture area holds a still; the content step may play an animation over it.
// The bodies show the bundle's Mac texts. OK closes through doClose.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// The still lies under the texts here; in the other two it is added last, on top.
inline constexpr View kTutorialIntroJumpViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{145, 143}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{146, 143}, {476, 84}}, .text = "TUTORIAL", .font = neueBold(43), .colour = kWhite, .align = 1, .role = "title label"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{144, 586}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{184, 593}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{319, 557}, {129, 50}}, .image = kSmallOkPicture, .role = "OK button"}},
    {.n = 7, .outlet = Outlet::tutorial_jumpSwaps_anim, .view = {.kind = ViewKind::Image, .frame = {{193, 385}, {450, 120}}, .image = "tutorial-anim-jump0001.png"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{176, 270}, {416, 119}}, .text = "JUMP SWAPS ARE SWAPS OF ANY TWO MOVABLE TILES ON THE BOARD.  TAP ANY TWO MOVABLE TILES ON THE BOARD TO SWAP THEM.", .font = sys(18), .colour = kBlack, .align = 1, .lines = 0, .role = "body label"}},
    {.n = 9, .view = {.kind = ViewKind::Label, .frame = {{161, 244}, {444, 31}}, .text = "YOU HAVE EARNED JUMP SWAPS", .font = sys(18), .colour = kRed, .align = 1, .role = "heading label"}},
    {.n = 10, .view = {.kind = ViewKind::Label, .frame = {{175, 489}, {416, 66}}, .text = "YOU RECEIVE 1 JUMP SWAP EVERY 500 POINTS SCORED.", .font = sys(18), .colour = kBlack, .align = 1, .lines = 0, .role = "rate label"}},
};
// Shared by the three popups, which works only because each of them has its OK button at number 6.
// Inserting a view ahead of it in one array, with renumbering, would attach doClose to something
// else there.
inline constexpr Target kTutorialIntroSwapTargets[] = {on(6, Action::doClose)};
// Number 8 is the body label here, since the still takes 7. Only this label gets a bundle text;
// the red heading and the rate text keep the wording in the array.
inline constexpr Op kTutorialIntroJumpOps[] = {macText(8, "tutorial_jump_38_mac")};
// The still covers y 385 to 505, while the body frame ends at 389 and the rate frame starts at
// 489. Both texts therefore overlap it slightly and depend on being added after it to stay in
// front.
inline constexpr Layout kTutorialIntroJump{
    .name = "tutorial_intro_jump", .root = {768, 800},
    .views = kTutorialIntroJumpViews, .targets = kTutorialIntroSwapTargets, .ops = kTutorialIntroJumpOps};

// The body is view 7 and the heading view 8, the reverse of the order in the popup for reverse
// swaps. The still, added last, overlaps the foot of the body frame (270 + 121 = 391 against 385)
// and the top of the rate frame (485 against 505), so text reaching those strips would be covered.
inline constexpr View kTutorialIntroGroupViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{145, 143}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{146, 144}, {476, 83}}, .text = "TUTORIAL", .font = neueBold(43), .colour = kWhite, .align = 1, .role = "title label"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{144, 586}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{184, 593}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{319, 557}, {129, 50}}, .image = kSmallOkPicture, .role = "OK button"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{155, 270}, {445, 121}}, .text = "SELECT A GROUP OF LETTERS BY SWIPING YOUR FINGER ACROSS MULTIPLE TILES.\nTHEN TOUCH AND DRAG THE SELECTION TO MOVE THEM ONE SPACE IN ANY DIRECTION.", .font = sys(18), .colour = kBlack, .align = 1, .lines = 0, .role = "body label"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{148, 251}, {471, 21}}, .text = "YOU HAVE EARNED GROUP SWAPS", .font = sys(18), .colour = kRed, .align = 1, .role = "heading label"}},
    {.n = 9, .view = {.kind = ViewKind::Label, .frame = {{159, 485}, {445, 79}}, .text = "YOU RECEIVE 1 GROUP SWAP EVERY 500 POINTS SCORED.", .font = sys(18), .colour = kBlack, .align = 1, .lines = 0, .role = "rate label"}},
    {.n = 10, .outlet = Outlet::tutorial_groupSwaps_anim, .view = {.kind = ViewKind::Image, .frame = {{193, 385}, {450, 120}}, .image = "tutorial-anim-group0001.png"}},
};
// The number must be 7 here, not 8 as in the other two popups: 8 is the red heading, which would
// be overwritten by the body text.
inline constexpr Op kTutorialIntroGroupOps[] = {macText(7, "tutorial_group_35_mac")};
// The root is 800 high although the card ends at 132 + 505 = 637; the views are placed in the
// root's coordinates, not the card's.
inline constexpr Layout kTutorialIntroGroup{
    .name = "tutorial_intro_group", .root = {768, 800},
    .views = kTutorialIntroGroupViews, .targets = kTutorialIntroSwapTargets, .ops = kTutorialIntroGroupOps};

// The reverse still is the jump film's first frame, and its box is built ticked.
inline constexpr View kTutorialIntroReverseViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{145, 143}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{146, 143}, {476, 84}}, .text = "TUTORIAL", .font = neueBold(43), .colour = kWhite, .align = 1, .role = "title label"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{144, 586}, {35, 35}}, .image = "checkbox_on.png"}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{184, 593}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{319, 556}, {129, 50}}, .image = kSmallOkPicture, .role = "OK button"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{151, 244}, {465, 31}}, .text = "YOU HAVE EARNED REVERSE SWAPS", .font = sys(18), .colour = kRed, .align = 1, .minFontSize = 11, .role = "heading label"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{158, 277}, {458, 108}}, .text = "SELECT A GROUP OF LETTERS BY SWIPING YOUR FINGER ACROSS MULTIPLE TILES.\nTHEN DOUBLE TAP THE SELECTION TO REVERSE THEIR ORDER.", .font = sys(18), .colour = kBlack, .align = 1, .lines = 0, .minFontSize = 11, .role = "body label"}},
    {.n = 9, .view = {.kind = ViewKind::Label, .frame = {{158, 492}, {458, 64}}, .text = "YOU RECEIVE 1 REVERSE SWAP EVERY 500 POINTS SCORED.", .font = sys(18), .colour = kBlack, .align = 1, .lines = 0, .minFontSize = 11, .role = "rate label"}},
    {.n = 10, .outlet = Outlet::tutorial_reverseSwaps_anim, .view = {.kind = ViewKind::Image, .frame = {{193, 385}, {450, 120}}, .image = "tutorial-anim-jump0001.png"}},
};
// The body is view 8 again because the heading precedes it. The array's own wording speaks of
// swiping a finger, so a change made only there does not alter the bundle text named by this key.
inline constexpr Op kTutorialIntroReverseOps[] = {macText(8, "tutorial_reverse_30_mac")};
// Beyond the still and the ticked box, this popup differs from its sisters in small ways that are
// easy to lose when copying: OK stands at y 556 instead of 557, and the three texts set a
// minFontSize of 11. The body frame ends at 277 + 108 = 385, exactly where the still begins.
inline constexpr Layout kTutorialIntroReverse{
    .name = "tutorial_intro_reverse", .root = {768, 800},
    .views = kTutorialIntroReverseViews, .targets = kTutorialIntroSwapTargets, .ops = kTutorialIntroReverseOps};

}  // namespace layouts

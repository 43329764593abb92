/*
 * Describes six popups as compile-time tables, with no code of their own. Each Layout joins a 768
 * by 1024 root, a table of views, a table of targets and, in two of them, a table of operations.
 * Targets and operations point at a view by the number in its .n field, so renumbering a row means
 * changing them as well. Each row carries either an outlet or a role, never both. The card comes
 * first in every table, and its frame encloses all the other frames of that popup.
 */
#pragma once
// The alert and confirm popups: a card with a header bar and white title, a body text, one or
// two buttons and, in most, the "Do not show again" checkbox.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screens 1, 6, 10, 39, 43-46, 48, 51, 52, 60, 62, 68, 70, 72, 73, 116, 118, 124, 126, 129, 130.
inline constexpr View kTutorialPopupGenericViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header bar"}},
    {.n = 3, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = rgba(1, 1, 1, 1), .align = 1}},
    {.n = 4, .outlet = Outlet::alert_OKButton, .view = {.kind = ViewKind::Button, .frame = {{308, 482}, {159, 60}}, .image = kOkPicture, .text = "CLOSE"}},
    {.n = 5, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{204, 280}, {360, 206}}, .text = kPlaceholder, .font = helvetica(18), .colour = rgba(0, 0, 0, 1), .align = 1, .lines = 28}},
    {.n = 6, .outlet = Outlet::alert_doNotShowLabel, .view = {.kind = ViewKind::Label, .frame = {{237, 552}, {116, 21}}, .text = kDoNotShow, .colour = white(0.0)}},
    {.n = 7, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{194, 545}, {35, 35}}, .image = kCheckboxPicture}},
};
// The number 4 is the .n of the CLOSE button, the one view wired here. The checkbox, number 7, has
// an outlet but no target, so this table gives its taps no action.
inline constexpr Target kTutorialPopupGenericTargets[] = {on(4, Action::doAlertOK)};
// Numbering of the views starts at 1, so the 0 here matches none of the seven rows. Of the six
// layouts this is the one that uses this operation.
inline constexpr Op kTutorialPopupGenericOps[] = {centreWithoutGame(0)};
// As laid out, the card is centred across the root but not down it: its middle is at 172 + 425 / 2
// = 384.5 of 768 across, and at 169 + 430 / 2 = 384 of 1024 down.
inline constexpr Layout kTutorialPopupGeneric{
    .name = "tutorial_popup_generic", .root = {768, 1024},
    .views = kTutorialPopupGenericViews, .targets = kTutorialPopupGenericTargets, .ops = kTutorialPopupGenericOps};

// Screens 4, 8, 9, 40-42, 47, 57-59, 69, 79, 92, 120, 123, 127. The checkbox and its caption are
// hidden and stored nowhere, so the checkbox code binds nothing here.
inline constexpr View kTutorialPopupGenericConfirmViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header bar"}},
    {.n = 3, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = rgba(1, 1, 1, 1), .align = 1}},
    {.n = 4, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{204, 280}, {360, 219}}, .text = kPlaceholder, .font = helvetica(18), .colour = rgba(0, 0, 0, 1), .align = 1, .lines = 28}},
    {.n = 5, .view = {.kind = ViewKind::Button, .frame = {{400, 508}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "confirm button"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{209, 508}, {161, 62}}, .image = kCancelPicture, .role = "cancel button"}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{302, 465}, {35, 35}}, .hidden = true, .role = "checkbox"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{340, 470}, {129, 21}}, .text = kDoNotShow, .colour = white(0.0), .hidden = true, .role = "checkbox caption"}},
};
// Both buttons lack an outlet, so these numbers are what ties them to their actions. Number 5, on
// the right, confirms although its text is CLOSE; number 6, on the left, cancels. Swapping the
// numbers would swap the player's answers.
inline constexpr Target kTutorialPopupGenericConfirmTargets[] = {on(5, Action::doAlertOK), on(6, Action::doAlertCANCEL)};
// The checkbox and its caption must stay hidden with these frames. The body text runs down to 280
// + 219 = 499, while the checkbox starts at 465 and the caption at 470, so showing them would put
// them on top of the text's area.
inline constexpr Layout kTutorialPopupGenericConfirm{
    .name = "tutorial_popup_generic_confirm", .root = {768, 1024},
    .views = kTutorialPopupGenericConfirmViews, .targets = kTutorialPopupGenericConfirmTargets};

// Screen 0. The checkbox gets no picture and no outlet: an invisible, inactive area beside a
// caption that shows. Both stand 47 points further left than first given, where the caption
// ran under the ACTIVATE button.
inline constexpr View kTutorialPopupWrenchIntroViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{145, 143}, {476, 84}}, .image = kHeaderPicture, .role = "header bar"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{190, 552}, {116, 21}}, .text = kDoNotShow, .colour = white(0.0), .role = "checkbox caption"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{147, 545}, {35, 35}}, .role = "checkbox"}},
    {.n = 5, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{204, 235}, {360, 237}}, .text = "WITH THE WRENCH, USE YOUR SWAPS TO MOVE 5 HOT, BROKEN, OR TOXIC TILES.\n\nTHE WRENCH RESETS AT THE END OF A GAME.\n\nYOUR FIRST ACTIVATION: FREE!\n\nNEXT ACTIVATION: 90 GIGAWATTS\n", .font = helvetica(18), .colour = rgba(0, 0, 0, 1), .align = 1, .lines = 28}},
    {.n = 6, .outlet = Outlet::alert_OKButton, .view = {.kind = ViewKind::Button, .frame = {{305, 545}, {159, 60}}, .text = "ACTIVATE", .background = rgba(0.62, 0.043, 0.059, 1.0)}},
    {.n = 7, .view = {.kind = ViewKind::Image, .frame = {{323, 480}, {122, 46}}, .image = "alert-wrench-ipad.png", .role = "wrench picture"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{157, 143}, {476, 84}}, .text = "THE WRENCH", .font = neueBold(43), .colour = white(1.0), .align = 1, .role = "title"}},
};
// ACTIVATE is the popup's single target, and there is no cancel button, so this table offers no
// way to decline. The checkbox, number 4, is left out on purpose to match its inactive state.
inline constexpr Target kTutorialPopupWrenchIntroTargets[] = {on(6, Action::doAlertOK)};
// Aimed at the same view as the target above, the ACTIVATE button, which has a background colour
// in place of a picture. If the rows are renumbered, both numbers have to follow.
inline constexpr Op kTutorialPopupWrenchIntroOps[] = {redBorder(6)};
// The caption's frame ends at 190 + 116 = 306, right at the button's left edge of 305; 47 points
// further right it would reach 353, well under the button. The 5 tiles and 90 gigawatts in the
// body are plain text tied to no constant here, so a change of those rules has to be made in the
// text too.
inline constexpr Layout kTutorialPopupWrenchIntro{
    .name = "tutorial_popup_wrench_intro", .root = {768, 1024},
    .views = kTutorialPopupWrenchIntroViews, .targets = kTutorialPopupWrenchIntroTargets, .ops = kTutorialPopupWrenchIntroOps};

// Screen 2.
inline constexpr View kTutorialPopup5GapsViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{144, 145}, {476, 84}}, .image = kHeaderPicture, .role = "header bar"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{145, 146}, {476, 83}}, .text = "ALERT", .font = neueBold(43), .colour = white(1.0), .align = 1, .role = "title"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{400, 541}, {159, 60}}, .image = kActivatePicture, .text = "CLOSE", .role = "activate button"}},
    {.n = 5, .view = {.kind = ViewKind::Button, .frame = {{209, 541}, {161, 62}}, .image = kCancelPicture, .role = "cancel button"}},
    {.n = 6, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{156, 232}, {450, 200}}, .text = "YOU HAVE MANY GAPS IN YOUR MACHINE.\n\nACTIVATE THE WRENCH TO USE YOUR SWAPS TO MOVE FIVE HOT, BROKEN, OR TOXIC TILES.", .font = helvetica(18), .colour = rgba(0, 0, 0, 1), .align = 1, .lines = 28}},
    {.n = 7, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{301, 499}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 8, .outlet = Outlet::alert_doNotShowLabel, .view = {.kind = ViewKind::Label, .frame = {{339, 504}, {129, 21}}, .text = kDoNotShow, .colour = white(0.0)}},
    {.n = 9, .view = {.kind = ViewKind::Image, .frame = {{320, 449}, {122, 46}}, .image = "alert-wrench-ipad.png", .role = "wrench picture"}},
};
// The confirming button is number 4 and the cancelling one 5, one lower than in the generic
// confirm popup, because here the body text comes after the buttons. Targets can't be copied from
// one layout to another without checking the numbers.
inline constexpr Target kTutorialPopup5GapsTargets[] = {on(4, Action::doAlertOK), on(5, Action::doAlertCANCEL)};
// The column is packed tightly: the body ends at 432, the wrench picture runs from 449 to 495, the
// checkbox from 499 to 534, and the buttons start at 541. Making one of them taller means moving
// everything below it.
inline constexpr Layout kTutorialPopup5Gaps{
    .name = "tutorial_popup_5_gaps", .root = {768, 1024},
    .views = kTutorialPopup5GapsViews, .targets = kTutorialPopup5GapsTargets};

// Screen 3. The body text is the layout's own: no outlet reaches it.
inline constexpr View kAlertPopup1SwapRemainViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{146, 145}, {476, 84}}, .image = kHeaderPicture, .role = "header bar"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{159, 247}, {450, 166}}, .text = "YOU ARE ABOUT TO RUN OUT OF SWAPS AND YOUR GAME WILL BE OVER.\n\nWOULD YOU LIKE TO ACTIVATE THE INSTANT SWAP REFILL AND RECEIVE 5 MORE SWAPS?\n\n", .font = helvetica(18), .colour = rgba(0, 0, 0, 1), .align = 1, .lines = 28, .role = "body text"}},
    {.n = 4, .view = {.kind = ViewKind::Label, .frame = {{209, 146}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = rgba(1, 1, 1, 1), .align = 1, .role = "title"}},
    {.n = 5, .view = {.kind = ViewKind::Button, .frame = {{410, 557}, {159, 60}}, .image = kActivatePicture, .text = "CLOSE", .role = "activate button"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{209, 556}, {161, 62}}, .image = kCancelPicture, .role = "cancel button"}},
    {.n = 7, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{306, 513}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 8, .outlet = Outlet::alert_doNotShowLabel, .view = {.kind = ViewKind::Label, .frame = {{344, 518}, {129, 21}}, .text = kDoNotShow, .colour = white(0.0)}},
    {.n = 9, .view = {.kind = ViewKind::Image, .frame = {{285, 390}, {193, 101}}, .image = "isr-alert-img-lowswaps-ipad.png", .role = "low-swaps picture"}},
};
// As in the generic confirm popup, 5 confirms and 6 cancels. The checkbox, number 7, is reached
// through its outlet and has no entry here.
inline constexpr Target kAlertPopup1SwapRemainTargets[] = {on(5, Action::doAlertOK), on(6, Action::doAlertCANCEL)};
// A different number of refilled swaps means editing the string, since the 5 is written into it.
// The body's frame ends at 247 + 166 = 413 and the picture starts at 390, so the two share 23
// points and longer text could run into the picture.
inline constexpr Layout kAlertPopup1SwapRemain{
    .name = "alert_popup_1_swap_remain", .root = {768, 1024},
    .views = kAlertPopup1SwapRemainViews, .targets = kAlertPopup1SwapRemainTargets};

// Screen 7.
inline constexpr View kTutorialPopupNoGigawattsConfirmViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "card"}},
    {.n = 2, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{156, 236}, {450, 292}}, .text = "YOU DO NOT HAVE ENOUGH GIGAWATTS AVAILABLE.", .font = helvetica(18), .colour = rgba(0, 0, 0, 1), .align = 1, .lines = 28}},
    {.n = 3, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{301, 498}, {35, 35}}, .image = kCheckboxPicture, .hidden = true}},
    {.n = 4, .outlet = Outlet::alert_doNotShowLabel, .view = {.kind = ViewKind::Label, .frame = {{339, 503}, {129, 21}}, .text = kDoNotShow, .colour = white(0.0), .hidden = true}},
    {.n = 5, .view = {.kind = ViewKind::Image, .frame = {{143, 144}, {476, 84}}, .image = kHeaderPicture, .role = "header bar"}},
    {.n = 6, .view = {.kind = ViewKind::Label, .frame = {{143, 145}, {476, 83}}, .text = "ALERT", .font = neueBold(43), .colour = white(1.0), .align = 1, .role = "title"}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{173, 536}, {161, 62}}, .image = kCancelPicture, .role = "cancel button"}},
    {.n = 8, .view = {.kind = ViewKind::Button, .frame = {{436, 537}, {159, 60}}, .image = kShopPicture, .role = "shop button"}},
};
// The only popup here without doAlertOK: the right-hand button is the shop button and has an
// action of its own, so code that waits for an OK gets none from this layout.
inline constexpr Target kTutorialPopupNoGigawattsConfirmTargets[] = {on(7, Action::doAlertCANCEL), on(8, Action::doPowerplantDismiss)};
// The checkbox and caption are hidden but keep their outlets, unlike in the generic confirm popup,
// so code can still reach them. Their frames lie inside the body text's area, which runs from 236
// to 528 while the checkbox starts at 498; showing them calls for a shorter body frame.
inline constexpr Layout kTutorialPopupNoGigawattsConfirm{
    .name = "tutorial_popup_no_gigawatts_confirm", .root = {768, 1024},
    .views = kTutorialPopupNoGigawattsConfirmViews, .targets = kTutorialPopupNoGigawattsConfirmTargets};

}  // namespace layouts

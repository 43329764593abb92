/*
 * Constant tables describe four alerts that share one card frame, one header frame and a 768 by
 * 1024 root, so they look like one family. The header and body labels have outlets, which lets
 * other code replace the built text, and in three of the four the body starts as a placeholder.
 * Answers leave in two ways: doAlertOK and doAlertCANCEL say by themselves what was chosen, while
 * buttonPressed depends on the tag of the button. Targets and ops name views by n, so the numbers
 * in a table must stay in step with them.
 */
#pragma once
// The two-player alerts around the end of a turn: one swap left (108), end-turn confirmation
// (109, 111), undo or end turn (110), and the end of a toxic-power (113) or mine (114) turn.
// Tagged buttons reach the opener through buttonPressed:.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Views 8 and 9 together draw an end-turn button, but both are images and have no target, so
// pressing them does nothing. The picture comes after its backing so that it is drawn on top, and
// it lies inside it: 357 to 413 within 336 to 433 across, and 435 to 527 within 426 to 533 down.
// The body label ends at 243 + 169 = 412, which leaves 14 points above the backing.
inline constexpr View kAlertPopup1SwapRemain2pViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{146, 149}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{145, 243}, {473, 169}}, .text = kSandboxPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 4, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{201, 150}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = kWhite, .align = 1}},
    {.n = 5, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{146, 576}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 6, .outlet = Outlet::alert_doNotShowLabel, .view = {.kind = ViewKind::Label, .frame = {{184, 581}, {129, 21}}, .text = kDoNotShow, .colour = white(0)}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{433, 551}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "OK button"}},
    {.n = 8, .view = {.kind = ViewKind::Image, .frame = {{336, 426}, {97, 107}}, .image = "ipad-gs-uni-btn-bg.png", .role = "button backing image"}},
    {.n = 9, .view = {.kind = ViewKind::Image, .frame = {{357, 435}, {56, 92}}, .image = "ipad-gs-2p-btn-end-turn.png", .role = "end-turn picture"}},
};
// CLOSE is the only button wired, so this alert tells the player something and asks for no choice.
inline constexpr Target kAlertPopup1SwapRemain2pTargets[] = {on(7, Action::doAlertOK)};
// The check box and its caption are visible here and stored in outlets, unlike the hidden pair of
// the confirmation below. The body is a placeholder, so the real message has to arrive through
// alert_genericText.
inline constexpr Layout kAlertPopup1SwapRemain2p{
    .name = "alert_popup_1_swap_remain_2p", .root = {768, 1024},
    .views = kAlertPopup1SwapRemain2pViews, .targets = kAlertPopup1SwapRemain2pTargets};

// Screens 109, 111: the checkbox and its caption stay hidden and take no clicks.
inline constexpr View kAlertPopupEndturnConfirm2pViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{146, 149}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Button, .frame = {{400, 513}, {159, 60}}, .image = "shared-ig-2p-btn-end-turn.png", .text = "CLOSE", .role = "end-turn button"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{209, 512}, {161, 62}}, .image = kCancelPicture, .role = "cancel button"}},
    {.n = 5, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{302, 465}, {35, 35}}, .image = kCheckboxPicture, .hidden = true}},
    {.n = 6, .outlet = Outlet::alert_doNotShowLabel, .view = {.kind = ViewKind::Label, .frame = {{340, 470}, {129, 21}}, .text = kDoNotShow, .colour = white(0), .hidden = true}},
    {.n = 7, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{165, 249}, {438, 229}}, .text = kSandboxPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 8, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{201, 150}, {360, 83}}, .text = "END TURN", .font = sys(43), .colour = kWhite, .align = 1}},
};
// Each button has an action of its own, so neither needs a tag. View 3, on the right, confirms the
// end of the turn; view 4, on the left, cancels. Exchanging the two numbers would make the cancel
// picture end the turn.
inline constexpr Target kAlertPopupEndturnConfirm2pTargets[] = {on(3, Action::doAlertOK), on(4, Action::doAlertCANCEL)};
// One layout serves both screens, so a moved frame or a changed picture shows on both. Text that
// differs between them has to go through the header and body outlets and not into this table.
inline constexpr Layout kAlertPopupEndturnConfirm2p{
    .name = "alert_popup_endturn_confirm_2p", .root = {768, 1024},
    .views = kAlertPopupEndturnConfirm2pViews, .targets = kAlertPopupEndturnConfirm2pTargets};

// Screen 110 keeps its built header and question: the content step writes no text here.
inline constexpr View kAlertPopupEndturnUndo2PViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{146, 149}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Button, .frame = {{400, 513}, {159, 60}}, .text = "UNDO", .background = kRed, .tag = 2, .role = "UNDO button"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{209, 512}, {161, 62}}, .text = "END TURN", .background = kRed, .tag = 1, .role = "END TURN button"}},
    {.n = 5, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{302, 465}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 6, .outlet = Outlet::alert_doNotShowLabel, .view = {.kind = ViewKind::Label, .frame = {{340, 470}, {129, 21}}, .text = kDoNotShow, .colour = white(0)}},
    {.n = 7, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{165, 249}, {438, 229}}, .text = "WOULD YOU LIKE TO UNDO YOUR LAST MOVE?\n\nYOU ARE OUT OF SWAPS AND YOUR TURN IS ABOUT TO END.", .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 8, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{201, 150}, {360, 83}}, .text = "UNDO", .font = sys(43), .colour = kWhite, .align = 1}},
};
// Both buttons send the same action, and the tag tells the choice: 2 for UNDO, 1 for END TURN. The
// numbers in on() are n, not tags: on(3) wires UNDO, which carries tag 2, and on(4) wires END
// TURN, which carries tag 1. Changing a tag changes which answer the opener receives, even though
// the caption stays the same.
inline constexpr Target kAlertPopupEndturnUndo2PTargets[] = {on(3, Action::buttonPressed), on(4, Action::buttonPressed)};
// These two are the only buttons in these alerts without a picture; they are a caption on a red
// background, so they get the border step. The arguments are again n, and must follow the buttons
// if the views are renumbered.
inline constexpr Op kAlertPopupEndturnUndo2POps[] = {redBorder(3), redBorder(4)};
// This is the only one of the four layouts with ops. Its name ends in a capital 2P where the other
// three end in 2p, so code that compares names exactly must keep that spelling.
inline constexpr Layout kAlertPopupEndturnUndo2P{
    .name = "alert_popup_endturn_undo_2P", .root = {768, 1024},
    .views = kAlertPopupEndturnUndo2PViews, .targets = kAlertPopupEndturnUndo2PTargets, .ops = kAlertPopupEndturnUndo2POps};

// The check box names its picture directly instead of using kCheckboxPicture, so a change to that
// constant does not reach this screen. The views form one column: the body ends at 240 + 157 =
// 397, exactly where the icon starts, the icon ends at 473, the box runs from 490 to 525, and
// CLOSE starts at 542. A longer body needs the rest moved down, and the card ends at 637.
inline constexpr View kAlertPopupEndturnPowerupToxic2pViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{146, 149}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{298, 490}, {35, 35}}, .image = "checkbox_on.png"}},
    {.n = 4, .outlet = Outlet::alert_doNotShowLabel, .view = {.kind = ViewKind::Label, .frame = {{336, 495}, {129, 21}}, .text = kDoNotShow, .colour = white(0)}},
    {.n = 5, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{201, 150}, {360, 83}}, .text = "TOXIC POWER", .font = sys(43), .colour = kWhite, .align = 1}},
    {.n = 6, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{173, 240}, {417, 157}}, .text = kSandboxPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{302, 542}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "OK button"}},
    {.n = 8, .view = {.kind = ViewKind::Image, .frame = {{346, 397}, {76, 76}}, .image = "ipad-ig-2p-powerup-icon-toxic-power.png", .role = "toxic-power icon"}},
};
// CLOSE is view 7 and the only way to answer. The icon after it in the table is an image and has
// no target.
inline constexpr Target kAlertPopupEndturnPowerupToxic2pTargets[] = {on(7, Action::doAlertOK)};
// The header is built with its final-looking words but also has an outlet, so text written there
// replaces TOXIC POWER. The body has only the placeholder until alert_genericText is written.
inline constexpr Layout kAlertPopupEndturnPowerupToxic2p{
    .name = "alert_popup_endturn_powerup_toxic_2p", .root = {768, 1024},
    .views = kAlertPopupEndturnPowerupToxic2pViews, .targets = kAlertPopupEndturnPowerupToxic2pTargets};

// Screen 114: the checkbox and its caption stay hidden.
inline constexpr View kAlertPopupEndturnPowerupMine2pViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{146, 149}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Image, .frame = {{334, 402}, {100, 100}}, .image = "ipad-ig-2p-powerup-icon-mine.png", .role = "mine icon"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{400, 544}, {159, 60}}, .image = "shared-ig-2p-btn-plant-mine.png", .text = "CLOSE", .tag = 2, .role = "plant button"}},
    {.n = 5, .view = {.kind = ViewKind::Button, .frame = {{209, 544}, {159, 60}}, .image = "shared-ig-2p-btn-auto.png", .text = "RANDOM", .tag = 1, .role = "RANDOM button"}},
    {.n = 6, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{302, 465}, {35, 35}}, .image = kCheckboxPicture, .hidden = true}},
    {.n = 7, .outlet = Outlet::alert_doNotShowLabel, .view = {.kind = ViewKind::Label, .frame = {{340, 470}, {129, 21}}, .text = kDoNotShow, .colour = white(0), .hidden = true}},
    {.n = 8, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{145, 236}, {473, 160}}, .text = kSandboxPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 9, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{201, 150}, {360, 83}}, .text = "PLANT A MINE", .font = sys(43), .colour = kWhite, .align = 1}},
};
// As in the undo alert, the tag carries the answer: the plant button, view 4, sends 2 and RANDOM,
// view 5, sends 1. No button here uses doAlertOK or doAlertCANCEL, so the opener has to handle
// buttonPressed for the player's choice to have an effect.
inline constexpr Target kAlertPopupEndturnPowerupMine2pTargets[] = {on(4, Action::buttonPressed), on(5, Action::buttonPressed)};
// Showing the hidden check box would take more than clearing its flag. Its caption covers 340 to
// 469 across and 470 to 491 down, while the mine icon covers 334 to 434 and 402 to 502, so the
// caption would be drawn across the icon. There is room between the icon's lower edge at 502 and
// the buttons at 544.
inline constexpr Layout kAlertPopupEndturnPowerupMine2p{
    .name = "alert_popup_endturn_powerup_mine_2p", .root = {768, 1024},
    .views = kAlertPopupEndturnPowerupMine2pViews, .targets = kAlertPopupEndturnPowerupMine2pTargets};

}  // namespace layouts

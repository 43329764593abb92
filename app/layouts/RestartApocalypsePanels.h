/*
 * Holds constant tables for two 768 by 760 panels and two 768 by 1024 confirmation popups. Each
 * Layout joins a view array to its root size, and the popups add a target array that picks views
 * by their n and names the action for a press. Array order is also stacking order, so the card
 * picture has to come first or it would cover the rest. Nothing runs here; the tables are
 * compile-time constants for whatever code builds the screens.
 */
#pragma once
// The restart panel (34), which shows nothing and closes at once; the apocalypse board cover
// (35); and the wrench (36) and apocalypse (37, 38) confirmations.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 34 keeps nothing: its dialog has no content view, and whatever root it had stays.
inline constexpr View kPanelRestartViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .role = "background image"}},
};
// The one view names no picture and there are no targets, so the table supplies neither anything
// to see nor a button to press. The other three layouts here leave storesRoot at its default;
// dropping the false would lose the exception described above.
inline constexpr Layout kPanelRestart{
    .name = "panel_restart", .root = {768, 760}, .storesRoot = false, .views = kPanelRestartViews};

// The icon is centred across the panel, with 116 points free on its left and 768 - (116 + 537) =
// 115 on its right. It sits a little low: 145 points above it and 760 - (145 + 502) = 113 below.
inline constexpr View kPanelApocalypseViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = kPanelPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{116, 145}, {537, 502}}, .image = "ui-as-boardcover-icon.png", .role = "board-cover icon"}},
};
// The cover has no button and no targets, so this table offers no way to dismiss it.
inline constexpr Layout kPanelApocalypse{.name = "panel_apocalypse", .root = {768, 760}, .views = kPanelApocalypseViews};

// Screen 36: the activate button shows "CLOSE" over its picture; the box and its caption hide.
inline constexpr View kTutorialPopupWrenchConfirmViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{146, 149}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Button, .frame = {{400, 551}, {159, 60}}, .image = kActivatePicture, .text = "CLOSE", .role = "activate button"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{209, 551}, {161, 62}}, .image = kCancelPicture, .role = "cancel button"}},
    {.n = 5, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{302, 465}, {35, 35}}, .hidden = true}},
    {.n = 6, .view = {.kind = ViewKind::Label, .frame = {{340, 470}, {129, 21}}, .text = kDoNotShow, .colour = white(0), .hidden = true, .role = "do-not-show label"}},
    {.n = 7, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{145, 249}, {473, 229}}, .text = "YOU HAVE UNLIMITED APOCALYPSE SWAPS IN THE V.O.R.L.I.X. SANDBOX!", .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 8, .view = {.kind = ViewKind::Image, .frame = {{323, 493}, {122, 46}}, .image = "alert-wrench-ipad.png", .role = "wrench image"}},
    {.n = 9, .view = {.kind = ViewKind::Label, .frame = {{201, 150}, {360, 83}}, .text = "ACTIVATE THE WRENCH", .font = sys(28), .colour = kWhite, .align = 1, .role = "title label"}},
};
// View 3 confirms even though its caption reads "CLOSE"; view 4 is the one that cancels. The check
// box, view 5, has an outlet but no entry here.
inline constexpr Target kTutorialPopupWrenchConfirmTargets[] = {on(3, Action::doAlertOK), on(4, Action::doAlertCANCEL)};
// The message frame runs from y 249 to 478 and so reaches into the box's frame, which starts at
// 465. That goes unseen only while the box is hidden.
inline constexpr Layout kTutorialPopupWrenchConfirm{
    .name = "tutorial_popup_wrench_confirm", .root = {768, 1024},
    .views = kTutorialPopupWrenchConfirmViews, .targets = kTutorialPopupWrenchConfirmTargets};

// Screens 37, 38: the hidden box is stored nowhere and bound to nothing.
inline constexpr View kTutorialPopupApocalypseConfirmViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Button, .frame = {{401, 542}, {159, 60}}, .image = kActivatePicture, .role = "activate button"}},
    {.n = 3, .view = {.kind = ViewKind::Button, .frame = {{210, 542}, {159, 60}}, .image = kCancelPicture, .role = "cancel button"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{302, 465}, {35, 35}}, .hidden = true, .role = "check box"}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{340, 470}, {129, 21}}, .text = kDoNotShow, .colour = white(0), .hidden = true, .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Image, .frame = {{319, 399}, {129, 119}}, .image = "ui-as-boardcover-icon.png", .role = "board-cover icon"}},
    {.n = 7, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{156, 151}, {450, 252}}, .text = "YOU HAVE UNLIMITED APOCALYPSE SWAPS IN THE V.O.R.L.I.X. SANDBOX!", .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
};
// These numbers are one lower than in the wrench popup, because there is no header picture at 2
// here. Reusing the wrench table would send doAlertOK from view 3, which is the cancel button on
// this card.
inline constexpr Target kTutorialPopupApocalypseConfirmTargets[] = {on(2, Action::doAlertOK), on(3, Action::doAlertCANCEL)};
// The icon covers y 399 to 518 and is added after the hidden box at y 465, so a box made visible
// would lie partly beneath it. Move one of the two before showing the box.
inline constexpr Layout kTutorialPopupApocalypseConfirm{
    .name = "tutorial_popup_apocalypse_confirm", .root = {768, 1024},
    .views = kTutorialPopupApocalypseConfirmViews, .targets = kTutorialPopupApocalypseConfirmTargets};

}  // namespace layouts

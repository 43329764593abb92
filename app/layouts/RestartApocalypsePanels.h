#pragma once
// The restart panel (34), which shows nothing and closes at once; the apocalypse board cover
// (35); and the wrench (36) and apocalypse (37, 38) confirmations.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 34 keeps nothing: its dialog has no content view, and whatever root it had stays.
inline constexpr View kPanelRestartViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}},
};
inline constexpr Layout kPanelRestart{
    .name = "panel_restart", .root = {768, 760}, .storesRoot = false, .views = kPanelRestartViews};

inline constexpr View kPanelApocalypseViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}, .image = kPanelPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "board-cover icon", .frame = {116, 145, 537, 502}, .image = "ui-as-boardcover-icon.png"},
};
inline constexpr Layout kPanelApocalypse{.name = "panel_apocalypse", .root = {768, 760}, .views = kPanelApocalypseViews};

// Screen 36: the activate button shows "CLOSE" over its picture; the box and its caption hide.
inline constexpr View kTutorialPopupWrenchConfirmViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {146, 149, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Button, .role = "activate button", .frame = {400, 551, 159, 60}, .text = "CLOSE", .image = kActivatePicture},
    {.n = 4, .kind = Kind::Button, .role = "cancel button", .frame = {209, 551, 161, 62}, .image = kCancelPicture},
    {.n = 5, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {302, 465, 35, 35}, .hidden = true},
    {.n = 6, .kind = Kind::Label, .role = "do-not-show label", .frame = {340, 470, 129, 21}, .text = kDoNotShow, .colour = white(0), .hidden = true},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {145, 249, 473, 229}, .text = "YOU HAVE UNLIMITED APOCALYPSE SWAPS IN THE V.O.R.L.I.X. SANDBOX!", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 8, .kind = Kind::ImageView, .role = "wrench image", .frame = {323, 493, 122, 46}, .image = "alert-wrench-ipad.png"},
    {.n = 9, .kind = Kind::Label, .role = "title label", .frame = {201, 150, 360, 83}, .text = "ACTIVATE THE WRENCH", .colour = kWhite, .align = 1, .font = sys(28)},
};
inline constexpr Target kTutorialPopupWrenchConfirmTargets[] = {on(3, Action::doAlertOK), on(4, Action::doAlertCANCEL)};
inline constexpr Layout kTutorialPopupWrenchConfirm{
    .name = "tutorial_popup_wrench_confirm", .root = {768, 1024},
    .views = kTutorialPopupWrenchConfirmViews, .targets = kTutorialPopupWrenchConfirmTargets};

// Screens 37, 38: the hidden box is stored nowhere and bound to nothing.
inline constexpr View kTutorialPopupApocalypseConfirmViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::Button, .role = "activate button", .frame = {401, 542, 159, 60}, .image = kActivatePicture},
    {.n = 3, .kind = Kind::Button, .role = "cancel button", .frame = {210, 542, 159, 60}, .image = kCancelPicture},
    {.n = 4, .kind = Kind::Button, .role = "check box", .frame = {302, 465, 35, 35}, .hidden = true},
    {.n = 5, .kind = Kind::Label, .role = "do-not-show label", .frame = {340, 470, 129, 21}, .text = kDoNotShow, .colour = white(0), .hidden = true},
    {.n = 6, .kind = Kind::ImageView, .role = "board-cover icon", .frame = {319, 399, 129, 119}, .image = "ui-as-boardcover-icon.png"},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {156, 151, 450, 252}, .text = "YOU HAVE UNLIMITED APOCALYPSE SWAPS IN THE V.O.R.L.I.X. SANDBOX!", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
};
inline constexpr Target kTutorialPopupApocalypseConfirmTargets[] = {on(2, Action::doAlertOK), on(3, Action::doAlertCANCEL)};
inline constexpr Layout kTutorialPopupApocalypseConfirm{
    .name = "tutorial_popup_apocalypse_confirm", .root = {768, 1024},
    .views = kTutorialPopupApocalypseConfirmViews, .targets = kTutorialPopupApocalypseConfirmTargets};

}  // namespace layouts

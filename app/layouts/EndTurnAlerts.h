#pragma once
// The two-player alerts around the end of a turn: one swap left (108), end-turn confirmation
// (109, 111), undo or end turn (110), and the end of a toxic-power (113) or mine (114) turn.
// Tagged buttons reach the opener through buttonPressed:.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kAlertPopup1SwapRemain2pViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {146, 149, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {145, 243, 473, 169}, .text = kSandboxPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 4, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {201, 150, 360, 83}, .text = "ALERT", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 5, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {146, 576, 35, 35}, .image = kCheckboxPicture},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::alert_doNotShowLabel, .frame = {184, 581, 129, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 7, .kind = Kind::Button, .role = "OK button", .frame = {433, 551, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 8, .kind = Kind::ImageView, .role = "button backing image", .frame = {336, 426, 97, 107}, .image = "ipad-gs-uni-btn-bg.png"},
    {.n = 9, .kind = Kind::ImageView, .role = "end-turn picture", .frame = {357, 435, 56, 92}, .image = "ipad-gs-2p-btn-end-turn.png"},
};
inline constexpr Target kAlertPopup1SwapRemain2pTargets[] = {on(7, Action::doAlertOK)};
inline constexpr Layout kAlertPopup1SwapRemain2p{
    .name = "alert_popup_1_swap_remain_2p", .root = {768, 1024},
    .views = kAlertPopup1SwapRemain2pViews, .targets = kAlertPopup1SwapRemain2pTargets};

// Screens 109, 111: the checkbox and its caption stay hidden and take no clicks.
inline constexpr View kAlertPopupEndturnConfirm2pViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {146, 149, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Button, .role = "end-turn button", .frame = {400, 513, 159, 60}, .text = "CLOSE", .image = "shared-ig-2p-btn-end-turn.png"},
    {.n = 4, .kind = Kind::Button, .role = "cancel button", .frame = {209, 512, 161, 62}, .image = kCancelPicture},
    {.n = 5, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {302, 465, 35, 35}, .image = kCheckboxPicture, .hidden = true},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::alert_doNotShowLabel, .frame = {340, 470, 129, 21}, .text = kDoNotShow, .colour = white(0), .hidden = true},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {165, 249, 438, 229}, .text = kSandboxPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {201, 150, 360, 83}, .text = "END TURN", .colour = kWhite, .align = 1, .font = sys(43)},
};
inline constexpr Target kAlertPopupEndturnConfirm2pTargets[] = {on(3, Action::doAlertOK), on(4, Action::doAlertCANCEL)};
inline constexpr Layout kAlertPopupEndturnConfirm2p{
    .name = "alert_popup_endturn_confirm_2p", .root = {768, 1024},
    .views = kAlertPopupEndturnConfirm2pViews, .targets = kAlertPopupEndturnConfirm2pTargets};

// Screen 110 keeps its built header and question: the content step writes no text here.
inline constexpr View kAlertPopupEndturnUndo2PViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {146, 149, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Button, .role = "UNDO button", .frame = {400, 513, 159, 60}, .text = "UNDO", .background = kRed, .tag = 2},
    {.n = 4, .kind = Kind::Button, .role = "END TURN button", .frame = {209, 512, 161, 62}, .text = "END TURN", .background = kRed, .tag = 1},
    {.n = 5, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {302, 465, 35, 35}, .image = kCheckboxPicture},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::alert_doNotShowLabel, .frame = {340, 470, 129, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {165, 249, 438, 229}, .text = "WOULD YOU LIKE TO UNDO YOUR LAST MOVE?\n\nYOU ARE OUT OF SWAPS AND YOUR TURN IS ABOUT TO END.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {201, 150, 360, 83}, .text = "UNDO", .colour = kWhite, .align = 1, .font = sys(43)},
};
inline constexpr Target kAlertPopupEndturnUndo2PTargets[] = {on(3, Action::buttonPressed), on(4, Action::buttonPressed)};
inline constexpr Op kAlertPopupEndturnUndo2POps[] = {redBorder(3), redBorder(4)};
inline constexpr Layout kAlertPopupEndturnUndo2P{
    .name = "alert_popup_endturn_undo_2P", .root = {768, 1024},
    .views = kAlertPopupEndturnUndo2PViews, .targets = kAlertPopupEndturnUndo2PTargets, .ops = kAlertPopupEndturnUndo2POps};

inline constexpr View kAlertPopupEndturnPowerupToxic2pViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {146, 149, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {298, 490, 35, 35}, .image = "checkbox_on.png"},
    {.n = 4, .kind = Kind::Label, .outlet = Outlet::alert_doNotShowLabel, .frame = {336, 495, 129, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {201, 150, 360, 83}, .text = "TOXIC POWER", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {173, 240, 417, 157}, .text = kSandboxPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 7, .kind = Kind::Button, .role = "OK button", .frame = {302, 542, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 8, .kind = Kind::ImageView, .role = "toxic-power icon", .frame = {346, 397, 76, 76}, .image = "ipad-ig-2p-powerup-icon-toxic-power.png"},
};
inline constexpr Target kAlertPopupEndturnPowerupToxic2pTargets[] = {on(7, Action::doAlertOK)};
inline constexpr Layout kAlertPopupEndturnPowerupToxic2p{
    .name = "alert_popup_endturn_powerup_toxic_2p", .root = {768, 1024},
    .views = kAlertPopupEndturnPowerupToxic2pViews, .targets = kAlertPopupEndturnPowerupToxic2pTargets};

// Screen 114: the checkbox and its caption stay hidden.
inline constexpr View kAlertPopupEndturnPowerupMine2pViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {146, 149, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::ImageView, .role = "mine icon", .frame = {334, 402, 100, 100}, .image = "ipad-ig-2p-powerup-icon-mine.png"},
    {.n = 4, .kind = Kind::Button, .role = "plant button", .frame = {400, 544, 159, 60}, .text = "CLOSE", .image = "shared-ig-2p-btn-plant-mine.png", .tag = 2},
    {.n = 5, .kind = Kind::Button, .role = "RANDOM button", .frame = {209, 544, 159, 60}, .text = "RANDOM", .image = "shared-ig-2p-btn-auto.png", .tag = 1},
    {.n = 6, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {302, 465, 35, 35}, .image = kCheckboxPicture, .hidden = true},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::alert_doNotShowLabel, .frame = {340, 470, 129, 21}, .text = kDoNotShow, .colour = white(0), .hidden = true},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {145, 236, 473, 160}, .text = kSandboxPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 9, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {201, 150, 360, 83}, .text = "PLANT A MINE", .colour = kWhite, .align = 1, .font = sys(43)},
};
inline constexpr Target kAlertPopupEndturnPowerupMine2pTargets[] = {on(4, Action::buttonPressed), on(5, Action::buttonPressed)};
inline constexpr Layout kAlertPopupEndturnPowerupMine2p{
    .name = "alert_popup_endturn_powerup_mine_2p", .root = {768, 1024},
    .views = kAlertPopupEndturnPowerupMine2pViews, .targets = kAlertPopupEndturnPowerupMine2pTargets};

}  // namespace layouts

#pragma once
// The two-player power-up popups: confirming a pick (96-100), explaining the power-up in force
// (101-105) and the mine and toxic questions (106, 107). Two button bars share one place: the
// activate bar (activate, cancel) and the inquire bar (OK); both are built shown and the content
// step hides one. Each bar is listed after the buttons added to it.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kTutorialPopupPowerups2pViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {146, 149, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {201, 150, 360, 83}, .text = "THE MINE", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 4, .kind = Kind::Button, .role = "activate button", .parent = 6, .frame = {285, 20, 159, 60}, .text = "CLOSE", .image = kActivatePicture},
    {.n = 5, .kind = Kind::Button, .role = "cancel button", .parent = 6, .frame = {44, 19, 161, 62}, .image = kCancelPicture},
    {.n = 6, .kind = Kind::View, .outlet = Outlet::powerupTutorialView_activate, .frame = {139, 513, 490, 100}, .background = kClear},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::alert_genericText2, .frame = {171, 384, 420, 130}, .text = kSandboxPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {171, 261, 420, 130}, .text = kSandboxPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 9, .kind = Kind::Button, .role = "OK button", .parent = 10, .frame = {165, 43, 161, 62}, .image = kOkPicture},
    {.n = 10, .kind = Kind::View, .outlet = Outlet::powerupTutorialView_inquire, .frame = {139, 512, 490, 112}, .background = kClear},
};
inline constexpr Target kTutorialPopupPowerups2pTargets[] = {
    on(9, Action::doAlertOK), on(4, Action::doAlertOK), on(5, Action::doAlertCANCEL)};
inline constexpr Layout kTutorialPopupPowerups2p{
    .name = "tutorial_popup_powerups_2p", .root = {768, 1024},
    .views = kTutorialPopupPowerups2pViews, .targets = kTutorialPopupPowerups2pTargets};

// Screens 99, 102: three more buttons open the special-swap tutorials over this popup; the
// activate bar lies on top.
inline constexpr View kTutorialPopupPowerupsSpecial2pViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {145, 143, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {145, 229, 473, 87}, .text = kSandboxPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 4, .kind = Kind::Button, .role = "jump button", .frame = {473, 454, 129, 50}, .text = "Jump", .image = "shared-ig-2p-btn-jump.png"},
    {.n = 5, .kind = Kind::Button, .role = "group button", .frame = {319, 454, 129, 50}, .text = "Group", .image = "shared-ig-2p-btn-group.png"},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {200, 144, 360, 83}, .text = "SPECIAL SWAPS", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 7, .kind = Kind::Button, .role = "reverse button", .frame = {159, 455, 129, 50}, .text = "Reverse", .image = "shared-ig-2p-btn-reverse.png"},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::alert_genericText2, .frame = {145, 321, 473, 127}, .text = kSandboxPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 9, .kind = Kind::Button, .role = "OK button", .parent = 10, .frame = {165, 43, 161, 62}, .image = kOkPicture},
    {.n = 10, .kind = Kind::View, .outlet = Outlet::powerupTutorialView_inquire, .frame = {139, 494, 490, 112}, .background = kClear},
    {.n = 11, .kind = Kind::Button, .role = "activate button", .parent = 13, .frame = {261, 20, 159, 60}, .text = "CLOSE", .image = kActivatePicture},
    {.n = 12, .kind = Kind::Button, .role = "cancel button", .parent = 13, .frame = {69, 19, 161, 62}, .image = kCancelPicture},
    {.n = 13, .kind = Kind::View, .outlet = Outlet::powerupTutorialView_activate, .frame = {139, 518, 490, 100}, .background = kClear},
};
inline constexpr Target kTutorialPopupPowerupsSpecial2pTargets[] = {
    on(7, Action::doReverseSwapTutorial), on(5, Action::doGroupSwapTutorial), on(4, Action::doJumpSwapTutorial),
    on(12, Action::doAlertCANCEL),        on(11, Action::doAlertOK),          on(9, Action::doAlertOK),
};
// The reverse button comes up one point, level with the other two.
inline constexpr Op kTutorialPopupPowerupsSpecial2pOps[] = {nudge(7, 0, -1)};
inline constexpr Layout kTutorialPopupPowerupsSpecial2p{
    .name = "tutorial_popup_powerups_special_2p", .root = {768, 1024},
    .views = kTutorialPopupPowerupsSpecial2pViews, .targets = kTutorialPopupPowerupsSpecial2pTargets,
    .ops = kTutorialPopupPowerupsSpecial2pOps};

}  // namespace layouts

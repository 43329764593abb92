/*
 * Describes two popups, a plain one and one with buttons for the special-swap tutorials, each as a
 * view table, a target table and a Layout. Both fill the same outlets for header, two texts and
 * two button bars, so one content step can serve either without knowing the view numbers. Those
 * numbers do differ between the two, which is why each has its own targets. A button in a bar has
 * a frame relative to that bar.
 */
#pragma once
// The two-player power-up popups: confirming a pick (96-100), explaining the power-up in force
// (101-105) and the mine and toxic questions (106, 107). Two button bars share one place: the
// activate bar (activate, cancel) and the inquire bar (OK); both are built shown and the content
// step hides one. Each bar is listed after the buttons added to it.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Rows 4 and 5 name parent 6 and row 9 names parent 10, so a parent may come later in the table
// than its children. With bar 6 at 139, 513, the activate button lands at 424, 533 and cancel at
// 183, 532; OK lands at 304, 555 and overlaps both, so only one bar may stay visible. The texts
// are listed in reverse: alert_genericText, view 8, is the upper one at y 261, and
// alert_genericText2, view 7, the lower one at 384.
inline constexpr View kTutorialPopupPowerups2pViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{146, 149}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{201, 150}, {360, 83}}, .text = "THE MINE", .font = sys(43), .colour = kWhite, .align = 1}},
    {.n = 4, .parent = 6, .view = {.kind = ViewKind::Button, .frame = {{285, 20}, {159, 60}}, .image = kActivatePicture, .text = "CLOSE", .role = "activate button"}},
    {.n = 5, .parent = 6, .view = {.kind = ViewKind::Button, .frame = {{44, 19}, {161, 62}}, .image = kCancelPicture, .role = "cancel button"}},
    {.n = 6, .outlet = Outlet::powerupTutorialView_activate, .view = {.kind = ViewKind::View, .frame = {{139, 513}, {490, 100}}, .background = kClear}},
    {.n = 7, .outlet = Outlet::alert_genericText2, .view = {.kind = ViewKind::Label, .frame = {{171, 384}, {420, 130}}, .text = kSandboxPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 8, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{171, 261}, {420, 130}}, .text = kSandboxPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 9, .parent = 10, .view = {.kind = ViewKind::Button, .frame = {{165, 43}, {161, 62}}, .image = kOkPicture, .role = "OK button"}},
    {.n = 10, .outlet = Outlet::powerupTutorialView_inquire, .view = {.kind = ViewKind::View, .frame = {{139, 512}, {490, 112}}, .background = kClear}},
};
// OK and activate both send doAlertOK, so the action alone does not tell whether a pick was
// confirmed or an explanation closed; the handler has to know which popup is up.
inline constexpr Target kTutorialPopupPowerups2pTargets[] = {
    on(9, Action::doAlertOK), on(4, Action::doAlertOK), on(5, Action::doAlertCANCEL)};
// Without ops, the frames in the table are the ones to edit when this popup's parts need moving.
inline constexpr Layout kTutorialPopupPowerups2p{
    .name = "tutorial_popup_powerups_2p", .root = {768, 1024},
    .views = kTutorialPopupPowerups2pViews, .targets = kTutorialPopupPowerups2pTargets};

// Screens 99, 102: three more buttons open the special-swap tutorials over this popup; the
// activate bar lies on top.
inline constexpr View kTutorialPopupPowerupsSpecial2pViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{145, 143}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{145, 229}, {473, 87}}, .text = kSandboxPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{473, 454}, {129, 50}}, .image = "shared-ig-2p-btn-jump.png", .text = "Jump", .role = "jump button"}},
    {.n = 5, .view = {.kind = ViewKind::Button, .frame = {{319, 454}, {129, 50}}, .image = "shared-ig-2p-btn-group.png", .text = "Group", .role = "group button"}},
    {.n = 6, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{200, 144}, {360, 83}}, .text = "SPECIAL SWAPS", .font = sys(43), .colour = kWhite, .align = 1}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{159, 455}, {129, 50}}, .image = "shared-ig-2p-btn-reverse.png", .text = "Reverse", .role = "reverse button"}},
    {.n = 8, .outlet = Outlet::alert_genericText2, .view = {.kind = ViewKind::Label, .frame = {{145, 321}, {473, 127}}, .text = kSandboxPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 9, .parent = 10, .view = {.kind = ViewKind::Button, .frame = {{165, 43}, {161, 62}}, .image = kOkPicture, .role = "OK button"}},
    {.n = 10, .outlet = Outlet::powerupTutorialView_inquire, .view = {.kind = ViewKind::View, .frame = {{139, 494}, {490, 112}}, .background = kClear}},
    {.n = 11, .parent = 13, .view = {.kind = ViewKind::Button, .frame = {{261, 20}, {159, 60}}, .image = kActivatePicture, .text = "CLOSE", .role = "activate button"}},
    {.n = 12, .parent = 13, .view = {.kind = ViewKind::Button, .frame = {{69, 19}, {161, 62}}, .image = kCancelPicture, .role = "cancel button"}},
    {.n = 13, .outlet = Outlet::powerupTutorialView_activate, .view = {.kind = ViewKind::View, .frame = {{139, 518}, {490, 100}}, .background = kClear}},
};
// Only the OK button keeps its number, 9, from the plain popup; activate is 11 and cancel 12 here.
// From left to right the tutorial buttons are 7, 5 and 4, at x 159, 319 and 473, so the order of
// the numbers is the reverse of the order on screen.
inline constexpr Target kTutorialPopupPowerupsSpecial2pTargets[] = {
    on(7, Action::doReverseSwapTutorial), on(5, Action::doGroupSwapTutorial), on(4, Action::doJumpSwapTutorial),
    on(12, Action::doAlertCANCEL),        on(11, Action::doAlertOK),          on(9, Action::doAlertOK),
};
// The reverse button comes up one point, level with the other two.
inline constexpr Op kTutorialPopupPowerupsSpecial2pOps[] = {nudge(7, 0, -1)};
// The ops must stay listed here for the nudge to take effect: it brings view 7 from y 455 to the
// 454 of views 4 and 5. Correcting the frame in the table instead would mean dropping the nudge.
inline constexpr Layout kTutorialPopupPowerupsSpecial2p{
    .name = "tutorial_popup_powerups_special_2p", .root = {768, 1024},
    .views = kTutorialPopupPowerupsSpecial2pViews, .targets = kTutorialPopupPowerupsSpecial2pTargets,
    .ops = kTutorialPopupPowerupsSpecial2pOps};

}  // namespace layouts

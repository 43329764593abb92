#pragma once
// The mine placement confirmation (screen 115), put on the game view in front of the board. The
// portrait popup becomes a small panel at the window's lower left, and a transparent button over
// the whole window, under the panel, cancels every click that misses the panel's two buttons.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kAlertPlantmineConfirmViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Button, .frame = {{0, 0}, {768, 1024}}, .role = "outside-click button"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{0, 805}, {768, 219}}, .image = "mac-gs-uni-keyboard-bkg.png", .mask = 18, .role = "keyboard backdrop"}},
    {.n = 3, .view = {.kind = ViewKind::Image, .frame = {{172, 829}, {425, 170}}, .image = kCardPicture, .role = "popup background"}},
    {.n = 4, .view = {.kind = ViewKind::Image, .frame = {{181, 835}, {405, 40}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 5, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{204, 834}, {360, 42}}, .text = "ALERT", .font = sys(20), .colour = kWhite, .align = 1}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{404, 943}, {160, 40}}, .text = "PLANT IT!", .background = kRed, .role = "PLANT IT! button"}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{204, 943}, {160, 40}}, .text = "PLANT AGAIN", .background = kRed, .role = "PLANT AGAIN button"}},
    {.n = 8, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{203, 876}, {360, 61}}, .text = "ARE YOU SATISFIED WITH YOUR\nMINE PLACEMENT?", .font = helvetica(14), .colour = kBlack, .align = 1, .lines = 28}},
};
inline constexpr Target kAlertPlantmineConfirmTargets[] = {
    on(1, Action::doAlertCANCEL), on(6, Action::doAlertOK), on(7, Action::doAlertCANCEL)};
// The root does not autoresize its subviews, so growing it to the window leaves the panel's
// frames as set; the panel then gathers at 188, 570 with PLANT AGAIN above PLANT IT!.
inline constexpr Op kAlertPlantmineConfirmOps[] = {
    redBorder(6),         redBorder(7),
    resizeTo(0, 1440, 810), resizeTo(1, 1440, 810),
    resizeTo(2, 261, 756), moveTo(2, 170, 540),
    resizeTo(3, 208, -1), resizeBy(3, 0, 60), resizeTo(4, 189, -1), resizeTo(5, 150, -1), resizeTo(8, 150, -1),
    nudge(5, -4, 0),      nudge(8, -4, 0),      nudge(6, -208, 50),    nudge(7, -8, 0),
    moveWith(3, 188, 570, {4, 5, 8, 6, 7}),
};
inline constexpr Layout kAlertPlantmineConfirm{
    .name = "alert_plantmine_confirm", .root = {768, 1024}, .rootAutoresizesSubviews = false,
    .views = kAlertPlantmineConfirmViews, .targets = kAlertPlantmineConfirmTargets, .ops = kAlertPlantmineConfirmOps};

}  // namespace layouts

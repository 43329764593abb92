#pragma once
// The mine placement confirmation (screen 115), put on the game view in front of the board. The
// portrait popup becomes a small panel at the window's lower left, and a transparent button over
// the whole window, under the panel, cancels every click that misses the panel's two buttons.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kAlertPlantmineConfirmViews[] = {
    {.n = 1, .kind = Kind::Button, .role = "outside-click button", .frame = {0, 0, 768, 1024}},
    {.n = 2, .kind = Kind::ImageView, .role = "keyboard backdrop", .frame = {0, 805, 768, 219}, .mask = 18, .image = "mac-gs-uni-keyboard-bkg.png"},
    {.n = 3, .kind = Kind::ImageView, .role = "popup background", .frame = {172, 829, 425, 170}, .image = kCardPicture},
    {.n = 4, .kind = Kind::ImageView, .role = "header image", .frame = {181, 835, 405, 40}, .image = kHeaderPicture},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {204, 834, 360, 42}, .text = "ALERT", .colour = kWhite, .align = 1, .font = sys(20)},
    {.n = 6, .kind = Kind::Button, .role = "PLANT IT! button", .frame = {404, 943, 160, 40}, .text = "PLANT IT!", .background = kRed},
    {.n = 7, .kind = Kind::Button, .role = "PLANT AGAIN button", .frame = {204, 943, 160, 40}, .text = "PLANT AGAIN", .background = kRed},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {203, 876, 360, 61}, .text = "ARE YOU SATISFIED WITH YOUR\nMINE PLACEMENT?", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(14)},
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

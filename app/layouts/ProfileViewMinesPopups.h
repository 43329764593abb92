#pragma once
// The profile selector (125), whose two buttons report by tag, and the notice that the
// opponent's mines are shown (128), shrunk to a small panel at the window's lower left over a
// backdrop, like the mine placement confirmation.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kProfileSelector2pViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 195}, {374, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{203, 197}, {357, 80}}, .text = "PROFILE", .font = neueBold(43), .colour = kWhite, .align = 1, .role = "title label"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{254, 322}, {261, 92}}, .image = "shared-ig-2p-btn-your-profile.png", .tag = 1, .role = "your-profile button"}},
    {.n = 5, .view = {.kind = ViewKind::Button, .frame = {{254, 421}, {261, 92}}, .image = "shared-ig-2p-btn-opponent-profile.png", .tag = 2, .role = "opponent-profile button"}},
};
inline constexpr Target kProfileSelector2pTargets[] = {on(5, Action::buttonPressed), on(4, Action::buttonPressed)};
inline constexpr Layout kProfileSelector2p{
    .name = "profile_selector_2p", .root = {768, 800}, .views = kProfileSelector2pViews, .targets = kProfileSelector2pTargets};

inline constexpr View kAlertViewminesViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 807}, {768, 219}}, .image = "mac-gs-uni-keyboard-bkg.png", .mask = 18, .role = "keyboard backdrop"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{172, 831}, {425, 170}}, .image = kCardPicture, .role = "popup background"}},
    {.n = 3, .view = {.kind = ViewKind::Image, .frame = {{181, 837}, {405, 40}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 4, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{204, 836}, {360, 42}}, .text = "ALERT", .font = sys(24), .colour = kWhite, .align = 1}},
    {.n = 5, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{203, 878}, {360, 61}}, .text = "UNTRIGGERED MINES REVEALED...\nWATCH THE BOARD!", .font = helvetica(14), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{303, 942}, {160, 40}}, .text = "DONE", .background = kRed, .role = "DONE button"}},
};
inline constexpr Target kAlertViewminesTargets[] = {on(6, Action::doAlertOK)};
// The widths are set before the group move, which keeps the four views where they stand on the
// popup: DONE ends at 209, 711.
inline constexpr Op kAlertViewminesOps[] = {
    redBorder(6),
    resizeTo(0, 1440, 810),
    resizeTo(1, 261, 756), moveTo(1, 170, 540),
    resizeTo(2, 208, -1), resizeTo(3, 189, -1), resizeTo(4, 150, -1), resizeTo(5, 150, -1),
    nudge(4, -4, 0),      nudge(5, -4, 0),      nudge(6, -110, 0),
    moveWith(2, 188, 600, {3, 4, 5, 6}),
};
inline constexpr Layout kAlertViewmines{
    .name = "alert_viewmines", .root = {768, 1024}, .rootAutoresizesSubviews = false,
    .views = kAlertViewminesViews, .targets = kAlertViewminesTargets, .ops = kAlertViewminesOps};

}  // namespace layouts

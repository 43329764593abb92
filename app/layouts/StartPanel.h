/*
 * Stacks three buttons over a panel picture and wires each by its .n to an action of its own, so
 * no tags are needed; one op hides the third button.
 */
#pragma once
// The start choices of a one-player game (screen 65): new game, continue, and an iCloud button
// that never shows here.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// The buttons start at y 269, 349 and 431, so hiding row 4 leaves the other two where they are and
// y 431 to 493 empty.
inline constexpr View kPanelStartViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = kPanelPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Button, .frame = {{255, 269}, {256, 62}}, .image = "button new game.png", .role = "new-game button"}},
    {.n = 3, .outlet = Outlet::startMenu_continueButton, .view = {.kind = ViewKind::Button, .frame = {{255, 349}, {256, 62}}, .image = "button continue game.png"}},
    {.n = 4, .outlet = Outlet::startMenu_iCloudButton, .view = {.kind = ViewKind::Button, .frame = {{255, 431}, {256, 62}}, .image = "wv-ui-btn-icloud.png"}},
};
inline constexpr Target kPanelStartTargets[] = {
    on(2, Action::doStartPlayNew), on(3, Action::doStartContinue), on(4, Action::doStartIcloud)};
// Row 4 keeps its outlet and target while hidden. Deleting the row would leave on(4, ...) and
// hide(4) naming a row that does not exist.
inline constexpr Op kPanelStartOps[] = {hide(4)};
inline constexpr Layout kPanelStart{
    .name = "panel_start", .root = {768, 760},
    .views = kPanelStartViews, .targets = kPanelStartTargets, .ops = kPanelStartOps};

}  // namespace layouts

#pragma once
// The start choices of a one-player game (screen 65): new game, continue, and an iCloud button
// that never shows here.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kPanelStartViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}, .image = kPanelPicture},
    {.n = 2, .kind = Kind::Button, .role = "new-game button", .frame = {255, 269, 256, 62}, .image = "button new game.png"},
    {.n = 3, .kind = Kind::Button, .outlet = Outlet::startMenu_continueButton, .frame = {255, 349, 256, 62}, .image = "button continue game.png"},
    {.n = 4, .kind = Kind::Button, .outlet = Outlet::startMenu_iCloudButton, .frame = {255, 431, 256, 62}, .image = "wv-ui-btn-icloud.png"},
};
inline constexpr Target kPanelStartTargets[] = {
    on(2, Action::doStartPlayNew), on(3, Action::doStartContinue), on(4, Action::doStartIcloud)};
inline constexpr Op kPanelStartOps[] = {hide(4)};
inline constexpr Layout kPanelStart{
    .name = "panel_start", .root = {768, 760},
    .views = kPanelStartViews, .targets = kPanelStartTargets, .ops = kPanelStartOps};

}  // namespace layouts

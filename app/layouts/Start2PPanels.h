#pragma once
// The two-player start panel (85), watch the replay (tag 1) or skip it (tag 2), and the
// no-basic-swaps popup (80) with its three special-swap tutorials.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kPanelStart2PViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}, .image = kPanelPicture},
    {.n = 2, .kind = Kind::Button, .role = "skip button", .frame = {255, 367, 261, 62}, .image = "shared-ig-2p-btn-skip.png", .tag = 2},
    {.n = 3, .kind = Kind::Button, .role = "watch button", .frame = {255, 269, 261, 62}, .image = "shared-ig-2p-btn-watch.png", .tag = 1},
    {.n = 4, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {190, 198, 390, 36}, .text = "Label", .colour = kBlack, .align = 1, .font = sys(21), .flags = BaselineAligned},
};
inline constexpr Target kPanelStart2PTargets[] = {on(3, Action::buttonPressed), on(2, Action::buttonPressed)};
inline constexpr Layout kPanelStart2P{
    .name = "panel_start_2P", .root = {768, 760}, .views = kPanelStart2PViews, .targets = kPanelStart2PTargets};

// Screen 80: the header picture lies over its title, and the jump button keeps the built title
// "CLOSE" beside its picture.
inline constexpr View kTutorialPopupNobasic2PViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {145, 254, 473, 170}, .text = kSandboxPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 3, .kind = Kind::Label, .outlet = Outlet::alert_genericText_header, .frame = {200, 144, 360, 83}, .text = "ALERT", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 4, .kind = Kind::ImageView, .role = "header image", .frame = {145, 143, 476, 84}, .image = kHeaderPicture},
    {.n = 5, .kind = Kind::Button, .role = "group-swap button", .frame = {320, 442, 129, 50}, .text = "Group", .image = "shared-ig-2p-btn-group.png"},
    {.n = 6, .kind = Kind::Button, .role = "jump-swap button", .frame = {474, 442, 129, 50}, .text = "CLOSE", .image = "shared-ig-2p-btn-jump.png"},
    {.n = 7, .kind = Kind::Button, .role = "reverse-swap button", .frame = {160, 443, 129, 50}, .text = "Reverse", .image = "shared-ig-2p-btn-reverse.png"},
    {.n = 8, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {146, 577, 35, 35}, .image = kCheckboxPicture},
    {.n = 9, .kind = Kind::Button, .role = "OK button", .frame = {321, 530, 127, 48}, .text = "CLOSE", .image = kOkPicture},
    {.n = 10, .kind = Kind::Label, .role = "do-not-show label", .frame = {184, 582, 129, 21}, .text = kDoNotShow, .colour = white(0)},
};
inline constexpr Target kTutorialPopupNobasic2PTargets[] = {
    on(9, Action::doAlertOK), on(7, Action::doReverseSwapTutorial), on(5, Action::doGroupSwapTutorial),
    on(6, Action::doJumpSwapTutorial)};
inline constexpr Layout kTutorialPopupNobasic2P{
    .name = "tutorial_popup_nobasic_2P", .root = {768, 1024},
    .views = kTutorialPopupNobasic2PViews, .targets = kTutorialPopupNobasic2PTargets};

}  // namespace layouts

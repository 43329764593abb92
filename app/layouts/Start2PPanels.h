/*
 * Lays out two screens as compile-time data: a table of view rows, a table of button targets, and
 * a Layout that joins them with a name and root size. A later row lies over an earlier one, and
 * targets find a button by its row's .n. The start panel sends one shared action and relies on
 * tags, while the popup gives its four wired buttons an action each.
 */
#pragma once
// The two-player start panel (85), watch the replay (tag 1) or skip it (tag 2), and the
// no-basic-swaps popup (80) with its three special-swap tutorials.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Row numbers are neither tags nor reading order: skip is row 2 with tag 2 but sits lower, from y
// 367 to 429, while watch is row 3 with tag 1, from y 269 to 331.
inline constexpr View kPanelStart2PViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = kPanelPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Button, .frame = {{255, 367}, {261, 62}}, .image = "shared-ig-2p-btn-skip.png", .tag = 2, .role = "skip button"}},
    {.n = 3, .view = {.kind = ViewKind::Button, .frame = {{255, 269}, {261, 62}}, .image = "shared-ig-2p-btn-watch.png", .tag = 1, .role = "watch button"}},
    {.n = 4, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{190, 198}, {390, 36}}, .text = "Label", .font = sys(21), .colour = kBlack, .align = 1, .flags = BaselineAligned}},
};
// on() takes a row's .n, not its tag or array index, so on(3, ...) is the watch button, which
// carries tag 1. Both rows share buttonPressed, so their tags must stay distinct or the receiver
// could not tell watch from skip by tag.
inline constexpr Target kPanelStart2PTargets[] = {on(3, Action::buttonPressed), on(2, Action::buttonPressed)};
inline constexpr Layout kPanelStart2P{
    .name = "panel_start_2P", .root = {768, 760}, .views = kPanelStart2PViews, .targets = kPanelStart2PTargets};

// Screen 80: the header picture lies over its title, and the jump button keeps the built title
// "CLOSE" beside its picture.
inline constexpr View kTutorialPopupNobasic2PViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{145, 254}, {473, 170}}, .text = kSandboxPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 3, .outlet = Outlet::alert_genericText_header, .view = {.kind = ViewKind::Label, .frame = {{200, 144}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = kWhite, .align = 1}},
    {.n = 4, .view = {.kind = ViewKind::Image, .frame = {{145, 143}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 5, .view = {.kind = ViewKind::Button, .frame = {{320, 442}, {129, 50}}, .image = "shared-ig-2p-btn-group.png", .text = "Group", .role = "group-swap button"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{474, 442}, {129, 50}}, .image = "shared-ig-2p-btn-jump.png", .text = "CLOSE", .role = "jump-swap button"}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{160, 443}, {129, 50}}, .image = "shared-ig-2p-btn-reverse.png", .text = "Reverse", .role = "reverse-swap button"}},
    {.n = 8, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{146, 577}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 9, .view = {.kind = ViewKind::Button, .frame = {{321, 530}, {127, 48}}, .image = kOkPicture, .text = "CLOSE", .role = "OK button"}},
    {.n = 10, .view = {.kind = ViewKind::Label, .frame = {{184, 582}, {129, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
};
// Apart from OK (9), these are the tutorial buttons, which need no tags because each has its own
// action. Across the screen they run row 7 (x 160), row 5 (x 320), row 6 (x 474), so renumbering
// them by position means changing this table too.
inline constexpr Target kTutorialPopupNobasic2PTargets[] = {
    on(9, Action::doAlertOK), on(7, Action::doReverseSwapTutorial), on(5, Action::doGroupSwapTutorial),
    on(6, Action::doJumpSwapTutorial)};
// The root is larger than the card here, which covers x 131 to 637 and y 132 to 637. Frames count
// from the root, not the card: the OK button at y 530 sits 398 below the card's top edge.
inline constexpr Layout kTutorialPopupNobasic2P{
    .name = "tutorial_popup_nobasic_2P", .root = {768, 1024},
    .views = kTutorialPopupNobasic2PViews, .targets = kTutorialPopupNobasic2PTargets};

}  // namespace layouts

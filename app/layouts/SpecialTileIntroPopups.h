/*
 * Lays out three announcement popups on the same card, each with a title, a tick box, a red
 * heading, a tile picture, a body text and an OK button. The view arrays run from back to front
 * and the target arrays attach an action to the OK button by its view number. The two multiplier
 * popups share one target array, while the toxic one has its own because its button has another
 * number and another action. There are no ops, so the texts appear as written in the arrays.
 */
#pragma once
// The popups that announce a new kind of special tile: 3x (15) and 4x (16) multiplier tiles and
// toxic tiles (17). The header picture is added before the card and so lies under it; the title
// shows on top. The body texts separate sentences with a blank and a no-break space.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kTutorialPopupMultplier3xViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{144, 140}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{132, 126}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{144, 140}, {476, 83}}, .text = "TUTORIAL", .font = neueBold(43), .colour = white(1.0, 1.0), .align = 1, .role = "title label"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{142, 582}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{180, 587}, {116, 21}}, .text = kDoNotShow, .colour = white(0.0, 1.0), .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{318, 551}, {129, 50}}, .image = kSmallOkPicture, .role = "OK button"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{149, 252}, {471, 21}}, .text = "YOU HAVE EARNED 3X MULTIPLIER TILES", .font = sys(18), .colour = kRed, .align = 1, .role = "heading label"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{163, 416}, {445, 121}}, .text = "KEEP AN EYE OUT FOR THE DIAMOND CRUSTED 3X TILE. \u00a0IF YOU MAKE LARGER WORDS, THE TILE WILL APPEAR FASTER. \u00a0USE THE 3X MULTIPLIER TILE IN A WORD TO SCORE HIGHER POINTS!", .font = sys(18), .colour = kBlack, .align = 1, .lines = 0, .role = "body label"}},
    {.n = 9, .view = {.kind = ViewKind::Image, .frame = {{342, 311}, {86, 86}}, .image = "ipad-8x8-letter-3x-e.png", .role = "tile image"}},
};
// Used by both multiplier popups, so their OK buttons must both stay at number 6. The action is
// doAlertOK, unlike the toxic popup's doClose.
inline constexpr Target kTutorialPopupMultplierTargets[] = {on(6, Action::doAlertOK)};
// The views run down the card without touching: heading to y 273, tile 311 to 397, body 416 to
// 537, OK from 551. A longer body has 14 points to grow before it meets the button.
inline constexpr Layout kTutorialPopupMultplier3x{
    .name = "tutorial_popup_multplier3x", .root = {768, 800},
    .views = kTutorialPopupMultplier3xViews, .targets = kTutorialPopupMultplierTargets};

// As the 3x popup but for its two texts, the body one point higher and the tile picture.
inline constexpr View kTutorialPopupMultplier4xViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{144, 140}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{132, 126}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{144, 140}, {476, 83}}, .text = "TUTORIAL", .font = neueBold(43), .colour = white(1.0, 1.0), .align = 1, .role = "title label"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{142, 582}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{180, 587}, {116, 21}}, .text = kDoNotShow, .colour = white(0.0, 1.0), .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{318, 551}, {129, 50}}, .image = kSmallOkPicture, .role = "OK button"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{149, 252}, {471, 21}}, .text = "YOU HAVE EARNED 4X MULTIPLIER TILES", .font = sys(18), .colour = kRed, .align = 1, .role = "heading label"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{163, 415}, {445, 121}}, .text = "KEEP AN EYE OUT FOR THE SHINY 4X TILE. \u00a0IF YOU MAKE LARGER WORDS, THE TILE WILL APPEAR FASTER. \u00a0USE THE 4X MULTIPLIER TILE IN A WORD TO SCORE HIGHER POINTS!", .font = sys(18), .colour = kBlack, .align = 1, .lines = 0, .role = "body label"}},
    {.n = 9, .view = {.kind = ViewKind::Image, .frame = {{342, 311}, {86, 86}}, .image = "ipad-8x8-letter-4x-e.png", .role = "tile image"}},
};
// The view numbers match the 3x popup one for one, which is what lets the targets be shared. A
// change to the common parts, such as the card, title, tick box or button, has to be made in both
// arrays, since nothing links them.
inline constexpr Layout kTutorialPopupMultplier4x{
    .name = "tutorial_popup_multplier4x", .root = {768, 800},
    .views = kTutorialPopupMultplier4xViews, .targets = kTutorialPopupMultplierTargets};

// Screen 17: the toxic tile's picture is stored in the group-swap animation outlet; OK closes
// through doClose.
inline constexpr View kTutorialIntroToxicViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{144, 140}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{132, 126}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{144, 140}, {476, 83}}, .text = "TUTORIAL", .font = neueBold(43), .colour = white(1.0, 1.0), .align = 1, .role = "title label"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{142, 582}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{180, 587}, {116, 21}}, .text = kDoNotShow, .colour = white(0.0, 1.0), .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Label, .frame = {{149, 231}, {471, 21}}, .text = "TOXIC TILES AHEAD!", .font = sys(18), .colour = kRed, .align = 1, .role = "heading label"}},
    {.n = 7, .outlet = Outlet::tutorial_groupSwaps_anim, .view = {.kind = ViewKind::Image, .frame = {{351, 260}, {69, 69}}, .image = "letter-toxic-e.png", .background = white(0.0, 1.0)}},
    {.n = 8, .view = {.kind = ViewKind::Button, .frame = {{321, 551}, {129, 50}}, .image = kSmallOkPicture, .role = "OK button"}},
    {.n = 9, .view = {.kind = ViewKind::Image, .frame = {{324, 497}, {122, 46}}, .image = "alert-wrench-ipad.png", .role = "wrench image"}},
    {.n = 10, .view = {.kind = ViewKind::Label, .frame = {{160, 309}, {445, 207}}, .text = "WHEN THE TOXIC TILE APPEARS ON THE BOARD, YOUR MACHINE STOPS COUNTING POINTS.\n\nIF NECESSARY, USE THE WRENCH TO SWAP TOXIC TILES.  CLEARING TOXIC TILES EARNS YOU 30 POINTS AND 30 GIGAWATTS.", .font = sys(18), .colour = kBlack, .align = 1, .lines = 0, .role = "body label"}},
};
// OK is number 8 here; 6 is the red heading. The multiplier table would therefore put its action
// on a label, besides naming the wrong action.
inline constexpr Target kTutorialIntroToxicTargets[] = {on(8, Action::doClose)};
// This card is fuller than the multiplier ones, so the heading starts 21 points higher, at y 231.
// The body frame, 309 to 516, overlaps the tile picture, which ends at 329, and the wrench, which
// starts at 497; being added last, the text lies in front of both. The tile picture has a black
// background of its own. Since it shares its outlet with the group-swap still, code that uses that
// outlet has to know which popup is up.
inline constexpr Layout kTutorialIntroToxic{
    .name = "tutorial_intro_toxic", .root = {768, 800},
    .views = kTutorialIntroToxicViews, .targets = kTutorialIntroToxicTargets};

}  // namespace layouts

/*
 * Describes two separate popups, each as a view table, a target table and a Layout that joins
 * them. Both draw a card smaller than the root instead of a full background, so the area around
 * the card is left to whatever lies behind. View numbers start again at 1 in each popup, so a
 * target must be read against the table just above it.
 */
#pragma once
// Two popups on a 768 by 800 root: the gigawatt-tile introduction with a way into the shop
// (screen 5), and the choice between the last level played and the beginning (screen 11).
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 5. The checkbox is stored, its caption is not; the texts are the layout's own.
inline constexpr View kTutorialPopupGigawattTileViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{132, 126}, {506, 505}}, .image = kCardPicture, .role = "card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{144, 140}, {476, 84}}, .image = kHeaderPicture, .role = "header bar"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{144, 140}, {476, 83}}, .text = "TUTORIAL", .font = neueBold(43), .colour = white(1.0), .align = 1, .role = "title"}},
    {.n = 4, .view = {.kind = ViewKind::Label, .frame = {{149, 242}, {471, 21}}, .text = "VURO THE GIGAWATT TILES!", .font = sys(18), .colour = kRed, .align = 1, .role = "subtitle"}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{163, 378}, {445, 150}}, .text = "VURO GIGAWATT TILES TO EARN GIGAWATTS.  THEY VANISH AFTER ANY WORD IS FORMED.  COMBINE MULTIPLE TILES IN A WORD TO INCREASE THEIR VALUE.\n\nYOU CAN SPEND GIGAWATTS TO SUPERCHARGE YOUR GAME.", .font = sys(18), .colour = rgba(0, 0, 0, 1), .align = 1, .lines = 0, .role = "body text"}},
    {.n = 6, .view = {.kind = ViewKind::Image, .frame = {{342, 275}, {86, 86}}, .image = "gw-tile-alert.png", .role = "gigawatt tile picture"}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{479, 545}, {129, 50}}, .image = kSmallOkPicture, .role = "OK button"}},
    {.n = 8, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{144, 554}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 9, .view = {.kind = ViewKind::Label, .frame = {{182, 559}, {116, 21}}, .text = kDoNotShow, .colour = white(0.0), .role = "checkbox caption"}},
    {.n = 10, .view = {.kind = ViewKind::Button, .frame = {{315, 543}, {135, 53}}, .image = kShopPicture, .role = "shop button"}},
};
// Checkbox 8 has no action in this table and is reached through its outlet alert_checkBox. The
// shop button uses doPowerplantDismiss, unlike the one-player panels, whose shop buttons use
// doPowerplant.
inline constexpr Target kTutorialPopupGigawattTileTargets[] = {on(7, Action::doAlertOK), on(10, Action::doPowerplantDismiss)};
// No ops are given, so the frames in the table are the final ones. The body text may wrap freely
// (lines is 0), but its label ends at y 528 and the shop button starts at 543, which limits how
// much longer the text can get.
inline constexpr Layout kTutorialPopupGigawattTile{
    .name = "tutorial_popup_gigawatt_tile", .root = {768, 800},
    .views = kTutorialPopupGigawattTileViews, .targets = kTutorialPopupGigawattTileTargets};

// Screen 11. The last-level button lies below the beginning button.
inline constexpr View kTutorialPopupStartfromlastlevelViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 195}, {374, 84}}, .image = kHeaderPicture, .role = "header bar"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{203, 197}, {357, 80}}, .text = "ALERT", .font = neueBold(43), .colour = white(1.0), .align = 1, .role = "title"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{254, 435}, {261, 92}}, .image = "ui-btn-play-from-last-level.png", .role = "last-level button"}},
    {.n = 5, .view = {.kind = ViewKind::Button, .frame = {{254, 338}, {261, 92}}, .image = "ui-btn-play-from-beginning.png", .role = "beginning button"}},
};
// These two choices are the popup's only buttons; it has no OK or close button.
inline constexpr Target kTutorialPopupStartfromlastlevelTargets[] = {on(4, Action::doStartLastLevel), on(5, Action::doStartBeginning)};
// The buttons are 92 high and start at y 338 and 435, which leaves a gap of 5; a taller picture
// needs one of them moved.
inline constexpr Layout kTutorialPopupStartfromlastlevel{
    .name = "tutorial_popup_startfromlastlevel", .root = {768, 800},
    .views = kTutorialPopupStartfromlastlevelViews, .targets = kTutorialPopupStartfromlastlevelTargets};

}  // namespace layouts

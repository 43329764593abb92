#pragma once
// Two popups on a 768 by 800 root: the gigawatt-tile introduction with a way into the shop
// (screen 5), and the choice between the last level played and the beginning (screen 11).
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 5. The checkbox is stored, its caption is not; the texts are the layout's own.
inline constexpr View kTutorialPopupGigawattTileViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "card", .frame = {132, 126, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header bar", .frame = {144, 140, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "title", .frame = {144, 140, 476, 83}, .text = "TUTORIAL", .colour = white(1.0), .align = 1, .font = neueBold(43)},
    {.n = 4, .kind = Kind::Label, .role = "subtitle", .frame = {149, 242, 471, 21}, .text = "VURO THE GIGAWATT TILES!", .colour = kRed, .align = 1, .font = sys(18)},
    {.n = 5, .kind = Kind::Label, .role = "body text", .frame = {163, 378, 445, 150}, .text = "VURO GIGAWATT TILES TO EARN GIGAWATTS.  THEY VANISH AFTER ANY WORD IS FORMED.  COMBINE MULTIPLE TILES IN A WORD TO INCREASE THEIR VALUE.\n\nYOU CAN SPEND GIGAWATTS TO SUPERCHARGE YOUR GAME.", .colour = rgba(0, 0, 0, 1), .align = 1, .lines = 0, .font = sys(18)},
    {.n = 6, .kind = Kind::ImageView, .role = "gigawatt tile picture", .frame = {342, 275, 86, 86}, .image = "gw-tile-alert.png"},
    {.n = 7, .kind = Kind::Button, .role = "OK button", .frame = {479, 545, 129, 50}, .image = kSmallOkPicture},
    {.n = 8, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {144, 554, 35, 35}, .image = kCheckboxPicture},
    {.n = 9, .kind = Kind::Label, .role = "checkbox caption", .frame = {182, 559, 116, 21}, .text = kDoNotShow, .colour = white(0.0)},
    {.n = 10, .kind = Kind::Button, .role = "shop button", .frame = {315, 543, 135, 53}, .image = kShopPicture},
};
inline constexpr Target kTutorialPopupGigawattTileTargets[] = {on(7, Action::doAlertOK), on(10, Action::doPowerplantDismiss)};
inline constexpr Layout kTutorialPopupGigawattTile{
    .name = "tutorial_popup_gigawatt_tile", .root = {768, 800},
    .views = kTutorialPopupGigawattTileViews, .targets = kTutorialPopupGigawattTileTargets};

// Screen 11. The last-level button lies below the beginning button.
inline constexpr View kTutorialPopupStartfromlastlevelViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "card", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header bar", .frame = {197, 195, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "title", .frame = {203, 197, 357, 80}, .text = "ALERT", .colour = white(1.0), .align = 1, .font = neueBold(43)},
    {.n = 4, .kind = Kind::Button, .role = "last-level button", .frame = {254, 435, 261, 92}, .image = "ui-btn-play-from-last-level.png"},
    {.n = 5, .kind = Kind::Button, .role = "beginning button", .frame = {254, 338, 261, 92}, .image = "ui-btn-play-from-beginning.png"},
};
inline constexpr Target kTutorialPopupStartfromlastlevelTargets[] = {on(4, Action::doStartLastLevel), on(5, Action::doStartBeginning)};
inline constexpr Layout kTutorialPopupStartfromlastlevel{
    .name = "tutorial_popup_startfromlastlevel", .root = {768, 800},
    .views = kTutorialPopupStartfromlastlevelViews, .targets = kTutorialPopupStartfromlastlevelTargets};

}  // namespace layouts

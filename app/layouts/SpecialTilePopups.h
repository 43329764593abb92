#pragma once
// The "ALERT" popups that explain a special tile: toxic (24), super-anchor (25), anchor (26) on
// the small card, and the wooden tile (27) on the large one with an animation area.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 24: the wrench icon, added last, lies over the wrench picture.
inline constexpr View kTutorialPopupToxicViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {197, 196, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "title label", .frame = {204, 196, 360, 83}, .text = "ALERT", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 4, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {196, 543, 35, 35}, .image = kCheckboxPicture},
    {.n = 5, .kind = Kind::Label, .role = "do-not-show label", .frame = {238, 549, 116, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 6, .kind = Kind::Button, .role = "close button", .frame = {308, 482, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 7, .kind = Kind::Label, .role = "first body label", .frame = {210, 281, 354, 73}, .text = "THIS IS A TOXIC TILE.  WHEN IT APPEARS ON THE BOARD, YOUR MACHINE STOPS COUNTNG POINTS.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(15)},
    {.n = 8, .kind = Kind::Label, .role = "second body label", .frame = {210, 343, 354, 73}, .text = "TOXIC TILES CAN ONLY BE SWAPPED WITH THE WRENCH.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(15)},
    {.n = 9, .kind = Kind::ImageView, .role = "wrench picture", .frame = {326, 428, 122, 46}, .image = "alert-wrench-ipad.png"},
    {.n = 10, .kind = Kind::ImageView, .role = "wrench icon", .frame = {334, 415, 100, 55}, .image = "ipad-ig-2p-powerup-icon-wrench.png"},
};
inline constexpr Target kTutorialPopupToxicTargets[] = {on(6, Action::doAlertOK)};
inline constexpr Layout kTutorialPopupToxic{
    .name = "tutorial_popup_toxic", .root = {768, 1024},
    .views = kTutorialPopupToxicViews, .targets = kTutorialPopupToxicTargets};

// Screen 25: here the wrench picture lies over the icon. The third text keeps its leading blank.
inline constexpr View kTutorialPopupAnchorViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "wrench icon", .frame = {334, 394, 100, 55}, .image = "ipad-ig-2p-powerup-icon-wrench.png"},
    {.n = 3, .kind = Kind::ImageView, .role = "header image", .frame = {197, 196, 374, 84}, .image = kHeaderPicture},
    {.n = 4, .kind = Kind::Label, .role = "title label", .frame = {204, 196, 360, 83}, .text = "ALERT", .colour = white(1.0, 1.0), .align = 1, .font = sys(43)},
    {.n = 5, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {196, 543, 35, 35}, .image = kCheckboxPicture},
    {.n = 6, .kind = Kind::Label, .role = "do-not-show label", .frame = {238, 549, 116, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 7, .kind = Kind::Button, .role = "close button", .frame = {308, 482, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 8, .kind = Kind::Label, .role = "first body label", .frame = {207, 279, 354, 72}, .text = "THIS IS A BROKEN TILE.  IT LOCKS IN PLACE WHERE IT LANDS, AND IT WILL NOT MOVE WHEN LETTERS CASCADE.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(15)},
    {.n = 9, .kind = Kind::Label, .role = "second body label", .frame = {207, 337, 354, 72}, .text = "BROKEN TILES CAN ONLY BE SWAPPED BY ACTIVATING THE WRENCH.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(15)},
    {.n = 10, .kind = Kind::Label, .role = "third body label", .frame = {207, 445, 354, 38}, .text = " USE A BROKEN TILE IN A WORD TO CLEAR IT.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(15)},
    {.n = 11, .kind = Kind::ImageView, .role = "wrench picture", .frame = {326, 400, 122, 46}, .image = "alert-wrench-ipad.png"},
};
inline constexpr Target kTutorialPopupAnchorTargets[] = {on(7, Action::doAlertOK)};
inline constexpr Layout kTutorialPopupAnchor{
    .name = "tutorial_popup_anchor", .root = {768, 1024},
    .views = kTutorialPopupAnchorViews, .targets = kTutorialPopupAnchorTargets};

// Screen 26: the card one point lower, the close button 14 lower. The first body label takes the
// body font of its two sisters on this card.
inline constexpr View kTutorialPopupBrokenViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {172, 170, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "wrench icon", .frame = {334, 388, 100, 55}, .image = "ipad-ig-2p-powerup-icon-wrench.png"},
    {.n = 3, .kind = Kind::ImageView, .role = "header image", .frame = {197, 197, 374, 84}, .image = kHeaderPicture},
    {.n = 4, .kind = Kind::Label, .role = "title label", .frame = {204, 197, 360, 83}, .text = "ALERT", .colour = white(1.0, 1.0), .align = 1, .font = sys(43)},
    {.n = 5, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {196, 551, 35, 35}, .image = kCheckboxPicture},
    {.n = 6, .kind = Kind::Label, .role = "do-not-show label", .frame = {237, 557, 116, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 7, .kind = Kind::ImageView, .role = "wrench picture", .frame = {326, 394, 122, 46}, .image = "alert-wrench-ipad.png"},
    {.n = 8, .kind = Kind::Button, .role = "close button", .frame = {308, 496, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 9, .kind = Kind::Label, .role = "first body label", .frame = {207, 287, 360, 49}, .text = "THIS IS A HOT TILE.  IT IS TOO HOT TO TOUCH.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 10, .kind = Kind::Label, .role = "second body label", .frame = {204, 340, 360, 49}, .text = "HOT TILES CAN ONLY BE SWAPPED BY ACTIVATING THE WRENCH.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 11, .kind = Kind::Label, .role = "third body label", .frame = {204, 439, 360, 61}, .text = "USE A HOT TILE IN A WORD TO CLEAR IT.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
};
inline constexpr Target kTutorialPopupBrokenTargets[] = {on(8, Action::doAlertOK)};
inline constexpr Layout kTutorialPopupBroken{
    .name = "tutorial_popup_broken", .root = {768, 1024},
    .views = kTutorialPopupBrokenViews, .targets = kTutorialPopupBrokenTargets};

// Screen 27: the body shows the bundle's Mac text; the animation area stays empty for later code.
inline constexpr View kTutorialPopupBlankViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {131, 132, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {144, 144, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "title label", .frame = {144, 145, 476, 83}, .text = "ALERT", .colour = white(1.0, 1.0), .align = 1, .font = neueBold(43)},
    {.n = 4, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {144, 588, 35, 35}, .image = kCheckboxPicture},
    {.n = 5, .kind = Kind::Label, .role = "do-not-show label", .frame = {184, 594, 116, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 6, .kind = Kind::Button, .role = "close button", .frame = {451, 553, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 7, .kind = Kind::Label, .role = "body label", .frame = {185, 254, 395, 136}, .text = "REMEMBER, WOODEN TILES CAN BECOME ANY LETTER.\n\nDOUBLE TAP THE WOODEN TILE TO PERMANENTLY STAMP A LETTER ONTO IT.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 8, .kind = Kind::View, .outlet = Outlet::tutorial_page2_anim, .frame = {193, 408, 450, 120}, .colour = white(0.0, 0.0), .background = kClear},
};
inline constexpr Target kTutorialPopupBlankTargets[] = {on(6, Action::doAlertOK)};
inline constexpr Op kTutorialPopupBlankOps[] = {macText(7, "tutorial_popupblank_10_mac")};
inline constexpr Layout kTutorialPopupBlank{
    .name = "tutorial_popup_blank", .root = {768, 1024},
    .views = kTutorialPopupBlankViews, .targets = kTutorialPopupBlankTargets, .ops = kTutorialPopupBlankOps};

}  // namespace layouts

/*
 * Describes four explanatory popups that close through the same action, doAlertOK. Each has a view
 * array in stacking order and a target array that finds the close button by number; the
 * wooden-tile popup also has an op that replaces its body text. The button's number differs
 * between popups, so the target arrays are not interchangeable as a set. The layout names do not
 * match the wording on screen: the one named anchor speaks of a broken tile and the one named
 * broken of a hot tile, so look a popup up by its screen number.
 */
#pragma once
// The "ALERT" popups that explain a special tile: toxic (24), super-anchor (25), anchor (26) on
// the small card, and the wooden tile (27) on the large one with an animation area.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 24: the wrench icon, added last, lies over the wrench picture.
inline constexpr View kTutorialPopupToxicViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = kWhite, .align = 1, .role = "title label"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{196, 543}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{238, 549}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{308, 482}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "close button"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{210, 281}, {354, 73}}, .text = "THIS IS A TOXIC TILE.  WHEN IT APPEARS ON THE BOARD, YOUR MACHINE STOPS COUNTNG POINTS.", .font = helvetica(15), .colour = kBlack, .align = 1, .lines = 28, .role = "first body label"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{210, 343}, {354, 73}}, .text = "TOXIC TILES CAN ONLY BE SWAPPED WITH THE WRENCH.", .font = helvetica(15), .colour = kBlack, .align = 1, .lines = 28, .role = "second body label"}},
    {.n = 9, .view = {.kind = ViewKind::Image, .frame = {{326, 428}, {122, 46}}, .image = "alert-wrench-ipad.png", .role = "wrench picture"}},
    {.n = 10, .view = {.kind = ViewKind::Image, .frame = {{334, 415}, {100, 55}}, .image = "ipad-ig-2p-powerup-icon-wrench.png", .role = "wrench icon"}},
};
// View 6 is the close button, which draws its "CLOSE" caption over the OK picture. The tick box,
// view 4, is not wired here.
inline constexpr Target kTutorialPopupToxicTargets[] = {on(6, Action::doAlertOK)};
// The two wrench pictures share one spot: the icon covers x 334 to 434 and y 415 to 470, the wider
// picture x 326 to 448 and y 428 to 474. Their order in the array decides which is in front, so
// swapping the entries changes the look. The two body frames overlap as well, 281 to 354 and 343
// to 416, which leaves the first text 62 points before it enters the second frame.
inline constexpr Layout kTutorialPopupToxic{
    .name = "tutorial_popup_toxic", .root = {768, 1024},
    .views = kTutorialPopupToxicViews, .targets = kTutorialPopupToxicTargets};

// Screen 25: here the wrench picture lies over the icon. The third text keeps its leading blank.
inline constexpr View kTutorialPopupAnchorViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{334, 394}, {100, 55}}, .image = "ipad-ig-2p-powerup-icon-wrench.png", .role = "wrench icon"}},
    {.n = 3, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 4, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = white(1.0, 1.0), .align = 1, .role = "title label"}},
    {.n = 5, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{196, 543}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 6, .view = {.kind = ViewKind::Label, .frame = {{238, 549}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{308, 482}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "close button"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{207, 279}, {354, 72}}, .text = "THIS IS A BROKEN TILE.  IT LOCKS IN PLACE WHERE IT LANDS, AND IT WILL NOT MOVE WHEN LETTERS CASCADE.", .font = helvetica(15), .colour = kBlack, .align = 1, .lines = 28, .role = "first body label"}},
    {.n = 9, .view = {.kind = ViewKind::Label, .frame = {{207, 337}, {354, 72}}, .text = "BROKEN TILES CAN ONLY BE SWAPPED BY ACTIVATING THE WRENCH.", .font = helvetica(15), .colour = kBlack, .align = 1, .lines = 28, .role = "second body label"}},
    {.n = 10, .view = {.kind = ViewKind::Label, .frame = {{207, 445}, {354, 38}}, .text = " USE A BROKEN TILE IN A WORD TO CLEAR IT.", .font = helvetica(15), .colour = kBlack, .align = 1, .lines = 28, .role = "third body label"}},
    {.n = 11, .view = {.kind = ViewKind::Image, .frame = {{326, 400}, {122, 46}}, .image = "alert-wrench-ipad.png", .role = "wrench picture"}},
};
// The close button is 7, one more than in the toxic popup, because the wrench icon comes in early
// as view 2 and pushes the later views up. Number 6 is the do-not-show label here.
inline constexpr Target kTutorialPopupAnchorTargets[] = {on(7, Action::doAlertOK)};
// A third text has to fit below the wrench, so the icon stands at y 394, 21 points higher than in
// the toxic popup. That text ends at 445 + 38 = 483, one point into the close button's frame at
// 482, so it has no room to grow downwards.
inline constexpr Layout kTutorialPopupAnchor{
    .name = "tutorial_popup_anchor", .root = {768, 1024},
    .views = kTutorialPopupAnchorViews, .targets = kTutorialPopupAnchorTargets};

// Screen 26: the card one point lower, the close button 14 lower. The first body label takes the
// body font of its two sisters on this card.
inline constexpr View kTutorialPopupBrokenViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 170}, {425, 430}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{334, 388}, {100, 55}}, .image = "ipad-ig-2p-powerup-icon-wrench.png", .role = "wrench icon"}},
    {.n = 3, .view = {.kind = ViewKind::Image, .frame = {{197, 197}, {374, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 4, .view = {.kind = ViewKind::Label, .frame = {{204, 197}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = white(1.0, 1.0), .align = 1, .role = "title label"}},
    {.n = 5, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{196, 551}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 6, .view = {.kind = ViewKind::Label, .frame = {{237, 557}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 7, .view = {.kind = ViewKind::Image, .frame = {{326, 394}, {122, 46}}, .image = "alert-wrench-ipad.png", .role = "wrench picture"}},
    {.n = 8, .view = {.kind = ViewKind::Button, .frame = {{308, 496}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "close button"}},
    {.n = 9, .view = {.kind = ViewKind::Label, .frame = {{207, 287}, {360, 49}}, .text = "THIS IS A HOT TILE.  IT IS TOO HOT TO TOUCH.", .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28, .role = "first body label"}},
    {.n = 10, .view = {.kind = ViewKind::Label, .frame = {{204, 340}, {360, 49}}, .text = "HOT TILES CAN ONLY BE SWAPPED BY ACTIVATING THE WRENCH.", .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28, .role = "second body label"}},
    {.n = 11, .view = {.kind = ViewKind::Label, .frame = {{204, 439}, {360, 61}}, .text = "USE A HOT TILE IN A WORD TO CLEAR IT.", .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28, .role = "third body label"}},
};
// The close button is 8 here because the wrench picture is added before it as view 7. Carrying
// over the 7 from the popup above would attach the action to that picture.
inline constexpr Target kTutorialPopupBrokenTargets[] = {on(8, Action::doAlertOK)};
// The lower close button is why the tick box row moved down too. The button ends at 496 + 60 = 556
// and spans x 308 to 467, while the do-not-show label reaches x 237 + 116 = 353, so the two share
// some width. At y 557 the label just clears the button; at the 549 used by the other two small
// cards it would run into it. As on the screen 25 card, the wrench picture comes after the icon
// and lies over it.
inline constexpr Layout kTutorialPopupBroken{
    .name = "tutorial_popup_broken", .root = {768, 1024},
    .views = kTutorialPopupBrokenViews, .targets = kTutorialPopupBrokenTargets};

// Screen 27: the body shows the bundle's Mac text; the animation area stays empty for later code.
inline constexpr View kTutorialPopupBlankViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{131, 132}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{144, 144}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{144, 145}, {476, 83}}, .text = "ALERT", .font = neueBold(43), .colour = white(1.0, 1.0), .align = 1, .role = "title label"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{144, 588}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{184, 594}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{451, 553}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "close button"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{185, 254}, {395, 136}}, .text = "REMEMBER, WOODEN TILES CAN BECOME ANY LETTER.\n\nDOUBLE TAP THE WOODEN TILE TO PERMANENTLY STAMP A LETTER ONTO IT.", .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28, .role = "body label"}},
    {.n = 8, .outlet = Outlet::tutorial_page2_anim, .view = {.kind = ViewKind::View, .frame = {{193, 408}, {450, 120}}, .colour = white(0.0, 0.0), .background = kClear}},
};
// Equal in content to the toxic popup's table but kept apart, so that either popup can be
// renumbered without touching the other.
inline constexpr Target kTutorialPopupBlankTargets[] = {on(6, Action::doAlertOK)};
// Number 7 is the body label. The op replaces its text, so a new wording belongs under this key in
// the bundle; editing the string in the array alone does not change that text.
inline constexpr Op kTutorialPopupBlankOps[] = {macText(7, "tutorial_popupblank_10_mac")};
// The large card puts the close button at the right, x 451 to 610, well clear of the do-not-show
// label, which ends at 300. The animation area fills the gap between the body, which ends at 254 +
// 136 = 390, and the button at 553: it runs from 408 to 528. Its background is clear, so the card
// shows through until something is put into the tutorial_page2_anim outlet.
inline constexpr Layout kTutorialPopupBlank{
    .name = "tutorial_popup_blank", .root = {768, 1024},
    .views = kTutorialPopupBlankViews, .targets = kTutorialPopupBlankTargets, .ops = kTutorialPopupBlankOps};

}  // namespace layouts

/*
 * Describes five notices as constant tables, each a list of numbered views and a Layout that pairs
 * it with the target for its close button. All five use the same card frame and root size, so a
 * change to the card has to be made in each table. The two swap warnings hold their whole message
 * as fixed text and share one target table. The other three expose the message through
 * alert_genericText, so it can be replaced after the popup is built.
 */
#pragma once
// One-player notices on the small card: few swaps left (49, 50), a special swap used for the first
// time (53-55), the high-scoring letters (56) and tap-tap swapping (67). Each closes through
// doAlertOK.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// The message frame runs from x 213 to 478 and the gauge picture starts at 430, so the two share
// 48 points. The line breaks placed by hand in the text keep the lines beside the picture short;
// check them again when the wording, font or picture changes. The figures 15, 5 and 250 are plain
// text, so a change to the game's swap rules does not reach them. The checkbox is reached through
// its outlet, as no target in this header names it.
inline constexpr View kTutorialPopup15swapsViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header band"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = kWhite, .align = 1, .role = "title"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{194, 555}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{237, 560}, {116, 21}}, .text = kDoNotShow, .colour = kBlack, .role = "checkbox caption"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{323, 502}, {129, 50}}, .image = kSmallOkPicture, .text = "CLOSE", .role = "close button"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{213, 289}, {265, 207}}, .text = "YOU ONLY HAVE 15 SWAPS REMAINING.  USE YOUR SWAPS CAREFULLY!\n\nKEEP AN EYE ON YOUR\nSWAP METER GAUGE\nBELOW.\n\nYOU RECEIVE 5 MORE SWAPS EVERY 250 POINTS SCORED.", .font = helvetica(15), .colour = kBlack, .lines = 28, .role = "message"}},
    {.n = 8, .view = {.kind = ViewKind::Image, .frame = {{430, 320}, {145, 145}}, .image = "special-swap-gauge~ipad.png", .role = "gauge picture"}},
};
// The 5-swaps layout below uses this table as well, because the close button is view 6 in both.
// Renumber the views of one popup and the other must follow, or it needs a target table of its
// own.
inline constexpr Target kTutorialPopup15swapsTargets[] = {on(6, Action::doAlertOK)};
inline constexpr Layout kTutorialPopup15swaps{
    .name = "tutorial_popup_15swaps", .root = {768, 1024},
    .views = kTutorialPopup15swapsViews, .targets = kTutorialPopup15swapsTargets};

// Unlike the 15-swaps card, this one stacks its parts down the middle: the message ends at y 406
// (298 + 108), the picture runs from 413 to 494 and the close button starts at 502. Only 7 and 8
// points lie between them, so a taller message or picture means moving what is below it.
inline constexpr View kTutorialPopup5swapsViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header band"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = kWhite, .align = 1, .role = "title"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{194, 555}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{237, 560}, {116, 21}}, .text = kDoNotShow, .colour = kBlack, .role = "checkbox caption"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{323, 502}, {129, 50}}, .image = kSmallOkPicture, .text = "CLOSE", .role = "close button"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{204, 298}, {360, 108}}, .text = "YOU ONLY HAVE 5 SWAPS REMAINING. DON'T RUN OUT OF SWAPS, OR THE GAME WILL END!\n\nUSE AN INSTANT SWAP REFILL TO GET MORE SWAPS!", .font = helvetica(15), .colour = kBlack, .align = 1, .lines = 28, .role = "message"}},
    {.n = 8, .view = {.kind = ViewKind::Image, .frame = {{310, 413}, {154, 81}}, .image = "isr-alert-img-ipad.png", .role = "refill picture"}},
};
// Takes its targets from the 15-swaps popup, which is right only while view 6 is the close button
// here too. A wrong number would tie doAlertOK to some other view of this card.
inline constexpr Layout kTutorialPopup5swaps{
    .name = "tutorial_popup_5swaps", .root = {768, 1024},
    .views = kTutorialPopup5swapsViews, .targets = kTutorialPopup15swapsTargets};

// Screens 53-55: the content step writes the swap kind's message. The 154 by 154 picture beside
// it stays empty.
inline constexpr View kTutorialPopupUsedSpecialGenericViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header band"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{204, 209}, {360, 58}}, .text = "ALERT", .font = sys(43), .colour = kWhite, .align = 1, .role = "title"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{195, 547}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{238, 552}, {116, 21}}, .text = kDoNotShow, .colour = kBlack, .role = "checkbox caption"}},
    {.n = 6, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{204, 282}, {360, 212}}, .text = "WELL DONE! \u00a0YOU USED A GROUP SWAP.\nKEEP AN EYE ON THE NUMBER\nOF GROUP SWAPS REMAINING\nIN THE SPECIALTY SWAP\nGAUGE BELOW.\n\nYOU RECEIVE ANOTHER\nGROUP SWAP EVERY\n500 POINTS SCORED.", .font = helvetica(16), .colour = kBlack, .lines = 28}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{320, 499}, {129, 50}}, .image = kOkPicture, .text = "CLOSE", .role = "close button"}},
    {.n = 8, .view = {.kind = ViewKind::Image, .frame = {{426, 355}, {154, 154}}, .role = "picture"}},
};
// The close button is view 7 here, not 6, so the swap warnings' table cannot be reused. In the
// rows above, the message text is a group-swap sample that stands until it is overwritten. The
// picture frame (x 426 to 580, y 355 to 509) crosses both the message and a corner of the close
// button, so an image placed there would need a new frame first.
inline constexpr Target kTutorialPopupUsedSpecialGenericTargets[] = {on(7, Action::doAlertOK)};
// The same layout serves every kind of special swap, so nothing in it but the sample message
// depends on the kind.
inline constexpr Layout kTutorialPopupUsedSpecialGeneric{
    .name = "tutorial_popup_usedSpecial_generic", .root = {768, 1024},
    .views = kTutorialPopupUsedSpecialGenericViews, .targets = kTutorialPopupUsedSpecialGenericTargets};

// Screen 56: no header band; the checkbox and its caption are hidden and stored nowhere. The
// letter tiles lie over the top of the message.
inline constexpr View kTutorialPopupTier4Views[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background card"}},
    {.n = 2, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = kWhite, .align = 1, .role = "title"}},
    {.n = 3, .view = {.kind = ViewKind::Button, .frame = {{308, 482}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "close button"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{194, 547}, {35, 35}}, .hidden = true, .role = "checkbox"}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{237, 552}, {116, 21}}, .text = kDoNotShow, .colour = kBlack, .hidden = true, .role = "checkbox caption"}},
    {.n = 6, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{204, 351}, {360, 135}}, .text = "THESE TILES ARE HIGH SCORING LETTERS. \u00a0USE THEM IN WORDS TO SCORE MORE POINTS!", .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 7, .view = {.kind = ViewKind::Image, .frame = {{267, 322}, {43, 43}}, .image = "ipad-8x8-letter-j.png", .role = "letter J tile"}},
    {.n = 8, .view = {.kind = ViewKind::Image, .frame = {{315, 322}, {43, 43}}, .image = "ipad-8x8-letter-q.png", .role = "letter Q tile"}},
    {.n = 9, .view = {.kind = ViewKind::Image, .frame = {{363, 322}, {43, 43}}, .image = "ipad-8x8-letter-v.png", .role = "letter V tile"}},
    {.n = 10, .view = {.kind = ViewKind::Image, .frame = {{411, 322}, {43, 43}}, .image = "ipad-8x8-letter-x.png", .role = "letter X tile"}},
    {.n = 11, .view = {.kind = ViewKind::Image, .frame = {{459, 322}, {43, 43}}, .image = "ipad-8x8-letter-w.png", .role = "letter W tile"}},
};
// The close button is view 3, since this card has no header row before it. The five tiles above
// are 43 wide and placed every 48 points from x 267, which leaves gaps of 5 and ends the row at
// 502. Its middle, 384.5, is also the card's middle (172 + 425 / 2), so adding or dropping a tile
// means working out a new starting x.
inline constexpr Target kTutorialPopupTier4Targets[] = {on(3, Action::doAlertOK)};
// No view of this layout fills alert_checkBox, unlike the other four notices, so code that handles
// them all must not count on finding a checkbox here.
inline constexpr Layout kTutorialPopupTier4{
    .name = "tutorial_popup_tier4", .root = {768, 1024},
    .views = kTutorialPopupTier4Views, .targets = kTutorialPopupTier4Targets};

// Screen 67: the content step plays the tap animation over the empty area.
inline constexpr View kTutorialPopupTaptapViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background card"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header band"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = kWhite, .align = 1, .role = "title"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{305, 485}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "close button"}},
    {.n = 5, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{194, 547}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 6, .view = {.kind = ViewKind::Label, .frame = {{237, 552}, {116, 21}}, .text = kDoNotShow, .colour = kBlack, .role = "checkbox caption"}},
    {.n = 7, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{204, 290}, {177, 181}}, .text = "TAP TAP! \u00a0YOU CAN SWAP TILES BY TAPPING ONE AND THEN TAPPING AN ADJACENT ONE.", .font = helvetica(16), .colour = kBlack, .lines = 28}},
    {.n = 8, .outlet = Outlet::tutorial_page1_anim, .view = {.kind = ViewKind::View, .frame = {{378, 289}, {260, 190}}, .background = kClear}},
};
// View 4 is the close button in this popup, whereas 4 is the checkbox in the three popups that
// show one above. Copying a target line from one popup to another without checking the number
// would bind the wrong control.
inline constexpr Target kTutorialPopupTaptapTargets[] = {on(4, Action::doAlertOK)};
// View 7 is the message label, the same one that alert_genericText reaches. The number has to
// follow the label if the rows are reordered.
inline constexpr Op kTutorialPopupTaptapOps[] = {macText(7, "tutorial_taptap_4_mac")};
// The animation area is clear, so the card shows through it, and it runs from x 378 to 638, 41
// points past the card's right edge at 597. It ends at y 479, just above the close button at 485.
inline constexpr Layout kTutorialPopupTaptap{
    .name = "tutorial_popup_taptap", .root = {768, 1024},
    .views = kTutorialPopupTaptapViews, .targets = kTutorialPopupTaptapTargets, .ops = kTutorialPopupTaptapOps};

}  // namespace layouts

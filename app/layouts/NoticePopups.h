#pragma once
// One-player notices on the small card: few swaps left (49, 50), a special swap used for the first
// time (53-55), the high-scoring letters (56) and tap-tap swapping (67). Each closes through
// doAlertOK.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kTutorialPopup15swapsViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background card", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header band", .frame = {197, 196, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "title", .frame = {204, 196, 360, 83}, .text = "ALERT", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 4, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {194, 555, 35, 35}, .image = kCheckboxPicture},
    {.n = 5, .kind = Kind::Label, .role = "checkbox caption", .frame = {237, 560, 116, 21}, .text = kDoNotShow, .colour = kBlack},
    {.n = 6, .kind = Kind::Button, .role = "close button", .frame = {323, 502, 129, 50}, .text = "CLOSE", .image = kSmallOkPicture},
    {.n = 7, .kind = Kind::Label, .role = "message", .frame = {213, 289, 265, 207}, .text = "YOU ONLY HAVE 15 SWAPS REMAINING.  USE YOUR SWAPS CAREFULLY!\n\nKEEP AN EYE ON YOUR\nSWAP METER GAUGE\nBELOW.\n\nYOU RECEIVE 5 MORE SWAPS EVERY 250 POINTS SCORED.", .colour = kBlack, .lines = 28, .font = helvetica(15)},
    {.n = 8, .kind = Kind::ImageView, .role = "gauge picture", .frame = {430, 320, 145, 145}, .image = "special-swap-gauge~ipad.png"},
};
inline constexpr Target kTutorialPopup15swapsTargets[] = {on(6, Action::doAlertOK)};
inline constexpr Layout kTutorialPopup15swaps{
    .name = "tutorial_popup_15swaps", .root = {768, 1024},
    .views = kTutorialPopup15swapsViews, .targets = kTutorialPopup15swapsTargets};

inline constexpr View kTutorialPopup5swapsViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background card", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header band", .frame = {197, 196, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "title", .frame = {204, 196, 360, 83}, .text = "ALERT", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 4, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {194, 555, 35, 35}, .image = kCheckboxPicture},
    {.n = 5, .kind = Kind::Label, .role = "checkbox caption", .frame = {237, 560, 116, 21}, .text = kDoNotShow, .colour = kBlack},
    {.n = 6, .kind = Kind::Button, .role = "close button", .frame = {323, 502, 129, 50}, .text = "CLOSE", .image = kSmallOkPicture},
    {.n = 7, .kind = Kind::Label, .role = "message", .frame = {204, 298, 360, 108}, .text = "YOU ONLY HAVE 5 SWAPS REMAINING. DON'T RUN OUT OF SWAPS, OR THE GAME WILL END!\n\nUSE AN INSTANT SWAP REFILL TO GET MORE SWAPS!", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(15)},
    {.n = 8, .kind = Kind::ImageView, .role = "refill picture", .frame = {310, 413, 154, 81}, .image = "isr-alert-img-ipad.png"},
};
inline constexpr Layout kTutorialPopup5swaps{
    .name = "tutorial_popup_5swaps", .root = {768, 1024},
    .views = kTutorialPopup5swapsViews, .targets = kTutorialPopup15swapsTargets};

// Screens 53-55: the content step writes the swap kind's message. The 154 by 154 picture beside
// it stays empty.
inline constexpr View kTutorialPopupUsedSpecialGenericViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background card", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header band", .frame = {197, 196, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "title", .frame = {204, 209, 360, 58}, .text = "ALERT", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 4, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {195, 547, 35, 35}, .image = kCheckboxPicture},
    {.n = 5, .kind = Kind::Label, .role = "checkbox caption", .frame = {238, 552, 116, 21}, .text = kDoNotShow, .colour = kBlack},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {204, 282, 360, 212}, .text = "WELL DONE! \u00a0YOU USED A GROUP SWAP.\nKEEP AN EYE ON THE NUMBER\nOF GROUP SWAPS REMAINING\nIN THE SPECIALTY SWAP\nGAUGE BELOW.\n\nYOU RECEIVE ANOTHER\nGROUP SWAP EVERY\n500 POINTS SCORED.", .colour = kBlack, .lines = 28, .font = helvetica(16)},
    {.n = 7, .kind = Kind::Button, .role = "close button", .frame = {320, 499, 129, 50}, .text = "CLOSE", .image = kOkPicture},
    {.n = 8, .kind = Kind::ImageView, .role = "picture", .frame = {426, 355, 154, 154}},
};
inline constexpr Target kTutorialPopupUsedSpecialGenericTargets[] = {on(7, Action::doAlertOK)};
inline constexpr Layout kTutorialPopupUsedSpecialGeneric{
    .name = "tutorial_popup_usedSpecial_generic", .root = {768, 1024},
    .views = kTutorialPopupUsedSpecialGenericViews, .targets = kTutorialPopupUsedSpecialGenericTargets};

// Screen 56: no header band; the checkbox and its caption are hidden and stored nowhere. The
// letter tiles lie over the top of the message.
inline constexpr View kTutorialPopupTier4Views[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background card", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::Label, .role = "title", .frame = {204, 196, 360, 83}, .text = "ALERT", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 3, .kind = Kind::Button, .role = "close button", .frame = {308, 482, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 4, .kind = Kind::Button, .role = "checkbox", .frame = {194, 547, 35, 35}, .hidden = true},
    {.n = 5, .kind = Kind::Label, .role = "checkbox caption", .frame = {237, 552, 116, 21}, .text = kDoNotShow, .colour = kBlack, .hidden = true},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {204, 351, 360, 135}, .text = "THESE TILES ARE HIGH SCORING LETTERS. \u00a0USE THEM IN WORDS TO SCORE MORE POINTS!", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 7, .kind = Kind::ImageView, .role = "letter J tile", .frame = {267, 322, 43, 43}, .image = "ipad-8x8-letter-j.png"},
    {.n = 8, .kind = Kind::ImageView, .role = "letter Q tile", .frame = {315, 322, 43, 43}, .image = "ipad-8x8-letter-q.png"},
    {.n = 9, .kind = Kind::ImageView, .role = "letter V tile", .frame = {363, 322, 43, 43}, .image = "ipad-8x8-letter-v.png"},
    {.n = 10, .kind = Kind::ImageView, .role = "letter X tile", .frame = {411, 322, 43, 43}, .image = "ipad-8x8-letter-x.png"},
    {.n = 11, .kind = Kind::ImageView, .role = "letter W tile", .frame = {459, 322, 43, 43}, .image = "ipad-8x8-letter-w.png"},
};
inline constexpr Target kTutorialPopupTier4Targets[] = {on(3, Action::doAlertOK)};
inline constexpr Layout kTutorialPopupTier4{
    .name = "tutorial_popup_tier4", .root = {768, 1024},
    .views = kTutorialPopupTier4Views, .targets = kTutorialPopupTier4Targets};

// Screen 67: the content step plays the tap animation over the empty area.
inline constexpr View kTutorialPopupTaptapViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background card", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header band", .frame = {197, 196, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "title", .frame = {204, 196, 360, 83}, .text = "ALERT", .colour = kWhite, .align = 1, .font = sys(43)},
    {.n = 4, .kind = Kind::Button, .role = "close button", .frame = {305, 485, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 5, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {194, 547, 35, 35}, .image = kCheckboxPicture},
    {.n = 6, .kind = Kind::Label, .role = "checkbox caption", .frame = {237, 552, 116, 21}, .text = kDoNotShow, .colour = kBlack},
    {.n = 7, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {204, 290, 177, 181}, .text = "TAP TAP! \u00a0YOU CAN SWAP TILES BY TAPPING ONE AND THEN TAPPING AN ADJACENT ONE.", .colour = kBlack, .lines = 28, .font = helvetica(16)},
    {.n = 8, .kind = Kind::View, .outlet = Outlet::tutorial_page1_anim, .frame = {378, 289, 260, 190}, .background = kClear},
};
inline constexpr Target kTutorialPopupTaptapTargets[] = {on(4, Action::doAlertOK)};
inline constexpr Op kTutorialPopupTaptapOps[] = {macText(7, "tutorial_taptap_4_mac")};
inline constexpr Layout kTutorialPopupTaptap{
    .name = "tutorial_popup_taptap", .root = {768, 1024},
    .views = kTutorialPopupTaptapViews, .targets = kTutorialPopupTaptapTargets, .ops = kTutorialPopupTaptapOps};

}  // namespace layouts

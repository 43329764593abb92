#pragma once
// The broken-challenge unlocked notice (71) and the toxic-tile warning (75).
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 71: the box and its caption hide and are stored nowhere, so nothing can tick them.
inline constexpr View kTutorialPopupBrokenChallengeUnlockedViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {197, 195, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "title label", .frame = {203, 197, 357, 80}, .text = "ALERT", .colour = kWhite, .align = 1, .font = neueBold(43)},
    {.n = 4, .kind = Kind::Label, .role = "hint label", .frame = {175, 447, 416, 71}, .text = "VISIT BONUS MODES TO PLAY!", .colour = kBlack, .align = 1, .lines = 0, .font = sys(18)},
    {.n = 5, .kind = Kind::Label, .role = "do-not-show label", .frame = {228, 524, 116, 21}, .text = kDoNotShow, .colour = white(0), .hidden = true},
    {.n = 6, .kind = Kind::Button, .role = "check box button", .frame = {193, 517, 35, 35}, .hidden = true},
    {.n = 7, .kind = Kind::Label, .role = "message label", .frame = {217, 285, 343, 82}, .text = "YOU HAVE UNLOCKED THE BROKEN CHALLENGE!", .colour = kRed, .align = 1, .lines = 2, .font = sys(18)},
    {.n = 8, .kind = Kind::ImageView, .role = "challenge title image", .frame = {202, 376, 365, 60}, .image = "broken-challenge-broken-title.png"},
    {.n = 9, .kind = Kind::Button, .role = "OK button", .frame = {320, 517, 129, 50}, .image = kSmallOkPicture},
};
inline constexpr Target kTutorialPopupBrokenChallengeUnlockedTargets[] = {on(9, Action::doClose)};
inline constexpr Layout kTutorialPopupBrokenChallengeUnlocked{
    .name = "tutorial_popup_broken_challenge_unlocked", .root = {768, 800},
    .views = kTutorialPopupBrokenChallengeUnlockedViews, .targets = kTutorialPopupBrokenChallengeUnlockedTargets};

// Screen 75: the tile picture stands on an opaque black square.
inline constexpr View kTutorialPopupToxicWarningViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {197, 196, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "message label", .frame = {210, 278, 354, 106}, .text = "WATCH OUT... THERE IS A TOXIC TILE ON THE BOARD!\n \nANY WORDS FORMED BEFORE CLEARING THE TOXIC TILE WILL SCORE NO POINTS.", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(15)},
    {.n = 4, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {196, 543, 35, 35}, .image = kCheckboxPicture},
    {.n = 5, .kind = Kind::Label, .role = "do-not-show label", .frame = {238, 549, 116, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 6, .kind = Kind::Button, .role = "OK button", .frame = {308, 482, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 7, .kind = Kind::ImageView, .role = "toxic tile image", .frame = {344, 384, 86, 86}, .background = white(0), .image = "letter-toxic-e.png"},
    {.n = 8, .kind = Kind::Label, .role = "title label", .frame = {204, 196, 360, 83}, .text = "ALERT", .colour = kWhite, .align = 1, .font = sys(43)},
};
inline constexpr Target kTutorialPopupToxicWarningTargets[] = {on(6, Action::doAlertOK)};
inline constexpr Layout kTutorialPopupToxicWarning{
    .name = "tutorial_popup_toxic_warning", .root = {768, 1024},
    .views = kTutorialPopupToxicWarningViews, .targets = kTutorialPopupToxicWarningTargets};

}  // namespace layouts

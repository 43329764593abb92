/*
 * Two constant tables describe the popups, and no code here runs by itself. Each table lists its
 * views from back to front, and each view carries a number n. The targets refer to a button by
 * that n, and the Layout at the end ties a name, a root size, the views and the targets together
 * for the builder. Changing an n therefore means changing the matching on() entry too.
 */
#pragma once
// The broken-challenge unlocked notice (71) and the toxic-tile warning (75).
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 71: the box and its caption hide and are stored nowhere, so nothing can tick them.
inline constexpr View kTutorialPopupBrokenChallengeUnlockedViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 195}, {374, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{203, 197}, {357, 80}}, .text = "ALERT", .font = neueBold(43), .colour = kWhite, .align = 1, .role = "title label"}},
    {.n = 4, .view = {.kind = ViewKind::Label, .frame = {{175, 447}, {416, 71}}, .text = "VISIT BONUS MODES TO PLAY!", .font = sys(18), .colour = kBlack, .align = 1, .lines = 0, .role = "hint label"}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{228, 524}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .hidden = true, .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{193, 517}, {35, 35}}, .hidden = true, .role = "check box button"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{217, 285}, {343, 82}}, .text = "YOU HAVE UNLOCKED THE BROKEN CHALLENGE!", .font = sys(18), .colour = kRed, .align = 1, .lines = 2, .role = "message label"}},
    {.n = 8, .view = {.kind = ViewKind::Image, .frame = {{202, 376}, {365, 60}}, .image = "broken-challenge-broken-title.png", .role = "challenge title image"}},
    {.n = 9, .view = {.kind = ViewKind::Button, .frame = {{320, 517}, {129, 50}}, .image = kSmallOkPicture, .role = "OK button"}},
};
// The 9 is the n of the OK button, not its index in the array, which is 8. OK is the only control
// wired on this screen, and it goes through doClose, where the toxic warning uses doAlertOK. The
// hidden box, view 6, gets no target.
inline constexpr Target kTutorialPopupBrokenChallengeUnlockedTargets[] = {on(9, Action::doClose)};
// The root is 768 by 800, shorter than the 768 by 1024 of the toxic warning, and still holds the
// whole card: its lower edge is at 169 + 430 = 599. No view has an outlet, so the wording a player
// sees is the wording in the table.
inline constexpr Layout kTutorialPopupBrokenChallengeUnlocked{
    .name = "tutorial_popup_broken_challenge_unlocked", .root = {768, 800},
    .views = kTutorialPopupBrokenChallengeUnlockedViews, .targets = kTutorialPopupBrokenChallengeUnlockedTargets};

// Screen 75: the tile picture stands on an opaque black square.
inline constexpr View kTutorialPopupToxicWarningViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{210, 278}, {354, 106}}, .text = "WATCH OUT... THERE IS A TOXIC TILE ON THE BOARD!\n \nANY WORDS FORMED BEFORE CLEARING THE TOXIC TILE WILL SCORE NO POINTS.", .font = helvetica(15), .colour = kBlack, .align = 1, .lines = 28, .role = "message label"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{196, 543}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{238, 549}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{308, 482}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "OK button"}},
    {.n = 7, .view = {.kind = ViewKind::Image, .frame = {{344, 384}, {86, 86}}, .image = "letter-toxic-e.png", .background = white(0), .role = "toxic tile image"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = kWhite, .align = 1, .role = "title label"}},
};
// View 6 reads CLOSE but sends doAlertOK. The check box is not wired here; what this layout offers
// of it is the alert_checkBox outlet on view 4.
inline constexpr Target kTutorialPopupToxicWarningTargets[] = {on(6, Action::doAlertOK)};
// The middle of the card is packed tightly, so a taller message needs the views below it moved as
// well. The message ends at 278 + 106 = 384, exactly where the tile starts; the tile ends at 470,
// CLOSE runs from 482 to 542, and the check box starts at 543. The title is the last view so that
// it is drawn over the header picture.
inline constexpr Layout kTutorialPopupToxicWarning{
    .name = "tutorial_popup_toxic_warning", .root = {768, 1024},
    .views = kTutorialPopupToxicWarningViews, .targets = kTutorialPopupToxicWarningTargets};

}  // namespace layouts

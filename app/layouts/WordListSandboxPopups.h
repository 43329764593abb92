/*
 * Holds four popups as constant tables, each joined into a Layout by name, root size, views and,
 * where needed, targets and ops. Rows are numbered from 1 within their own table, and the targets
 * and ops beside a table use those numbers. Later rows lie over earlier ones, which is why card
 * and header pictures come before the text on them. A view that other code has to reach carries an
 * outlet; the rest are described only by a role.
 */
#pragma once
// Popups apart from the in-game tutorials: the word-list confirmation (12), the sandbox welcome
// (13), the broken-tile challenge introduction (14) and the launch page (28), which no code
// opens and whose dialog keeps nothing.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 12 centres itself whether or not a game runs; its checkbox hides and binds nothing.
inline constexpr View kTutorialPopupWordlistConfirmViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{134, 133}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{146, 145}, {476, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{159, 237}, {451, 301}}, .text = "KJSHDGF KJSDHFG FJSHDGF LKASJ DLKDFS GLKJDFS KJGHDS KJFGH SKLDJG KLSJDG KJLSDHFG KLJSDFG LKJSHDF GLKJDS FGLKJDS FLKGJH KDFSG DSFLG HLSDFG HLDS FHG HSDLFG H SDFGKL KSDF G SFKDJG SHKDFG HKSDF GS DFGH SDF GSGHDFS GH SDF HS", .font = helvetica(18), .colour = rgba(0, 0, 0, 1.0), .align = 1, .lines = 28}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{302, 465}, {35, 35}}, .hidden = true, .role = "hidden checkbox"}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{340, 470}, {129, 21}}, .text = kDoNotShow, .colour = white(0), .hidden = true, .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Label, .frame = {{205, 146}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = rgba(1.0, 1.0, 1.0, 1.0), .align = 1, .role = "title label"}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{404, 546}, {159, 60}}, .image = "wv-ui-ipad-vert-btn-wordnik.png", .text = "CLOSE", .role = "OK button"}},
    {.n = 8, .view = {.kind = ViewKind::Button, .frame = {{213, 546}, {161, 62}}, .image = kCancelPicture, .role = "cancel button"}},
};
// Row 7 reads CLOSE but gives the OK answer, while row 8 gives the cancel answer. On screen their
// order is reversed: cancel spans 213 to 374 and OK spans 404 to 563, leaving a gap of 30 points.
inline constexpr Target kTutorialPopupWordlistConfirmTargets[] = {on(7, Action::doAlertOK), on(8, Action::doAlertCANCEL)};
// Rows start at 1, so 0 stands for the root itself and the whole popup moves as one. Centring a
// single row instead would pull it away from the card.
inline constexpr Op kTutorialPopupWordlistConfirmOps[] = {centre(0)};
// Row 3 is the one view here with an outlet, and its table text is mere filler; the real message
// has to be put in through alert_genericText. Its 28 lines allow messages of differing length
// inside the 301 point height.
inline constexpr Layout kTutorialPopupWordlistConfirm{
    .name = "tutorial_popup_wordlist_confirm", .root = {768, 1024},
    .views = kTutorialPopupWordlistConfirmViews, .targets = kTutorialPopupWordlistConfirmTargets,
    .ops = kTutorialPopupWordlistConfirmOps};

// Screen 13: the body, added last, lies over the gauge; it shows the Mac text 30 points higher.
inline constexpr View kTutorialPopupSandboxViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "ALERT", .font = sys(43), .colour = rgba(1.0, 1.0, 1.0, 1.0), .align = 1, .role = "title label"}},
    {.n = 4, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{194, 555}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{237, 560}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{323, 505}, {129, 50}}, .image = kSmallOkPicture, .text = "CLOSE", .role = "OK button"}},
    {.n = 7, .view = {.kind = ViewKind::Image, .frame = {{422, 362}, {154, 154}}, .image = "special-swap-gauge~ipad.png", .role = "gauge image"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{205, 290}, {276, 207}}, .text = "WELCOME TO SANDBOX MODE!\n\nYOU HAVE UNLIMITED BASIC AND SPECIAL SWAPS, AND UNLIMITED UNDOS. TAP THE ? SYMBOL\nTO SEE THE SPECIAL SWAPS TUTORIAL.\n\n\n HAVE FUN!", .font = helvetica(15), .colour = rgba(0, 0, 0, 1.0), .lines = 28, .role = "body label"}},
};
// Closing is the only action bound here. The checkbox in row 4 has an outlet instead of a target,
// so its handling is not set by this table.
inline constexpr Target kTutorialPopupSandboxTargets[] = {on(6, Action::doAlertOK)};
// Both ops act on row 8, the body label. The nudge is an offset, not a position: 0 across and -30
// down takes its top from 290 to 260 and its bottom from 497 to 467. The gauge starts at 362, so
// the two frames still overlap, and the label must stay after the gauge in the table to remain on
// top.
inline constexpr Op kTutorialPopupSandboxOps[] = {macText(8, "tutorial_sandbox_21a_mac"), nudge(8, 0, -30)};
// The card spans 172 to 597 across, which is already the middle of the 768 point root, and no op
// centres it further.
inline constexpr Layout kTutorialPopupSandbox{
    .name = "tutorial_popup_sandbox", .root = {768, 1024},
    .views = kTutorialPopupSandboxViews, .targets = kTutorialPopupSandboxTargets, .ops = kTutorialPopupSandboxOps};

// Screen 14: no header picture; the dark red heading tops the card. OK closes through doClose.
inline constexpr View kTutorialPopupBrokenChallengeIntroViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{132, 126}, {506, 505}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Label, .frame = {{157, 150}, {451, 40}}, .text = "WELCOME TO THE BROKEN TILE CHALLENGE!", .font = sys(18), .colour = kRed, .align = 1, .lines = 2, .role = "heading label"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{157, 198}, {451, 263}}, .text = "CLEAR ALL THE BROKEN TILES ON ALL 10 LEVELS TO COMPLETE THE CHALLENGE.\n\nYOU ONLY SCORE POINTS BY WELDING WORDS THAT HAVE BROKEN TILES.\n\nYOU ONLY HAVE JUMP SWAPS, BUT JUMP SWAPS CAN BE USED LIKE REGULAR SWAPS OR TO STAMP A LETTER INTO A BLANK.\n\nCOMPETE AGAINST YOUR FRIENDS ON THE GAME CENTER LEADER BOARDS!", .font = sys(18), .colour = rgba(0, 0, 0, 1.0), .align = 1, .lines = 14, .role = "body label"}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{474, 555}, {129, 50}}, .image = kSmallOkPicture, .role = "OK button"}},
    {.n = 5, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{172, 562}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 6, .view = {.kind = ViewKind::Label, .frame = {{207, 569}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 7, .view = {.kind = ViewKind::Image, .frame = {{203, 479}, {359, 60}}, .image = "broken-challenge-broken-title.png", .role = "challenge title image"}},
};
// This popup uses doClose where the other popups here use doAlertOK, so the two button actions are
// not interchangeable. Row 4 also sets no text over the picture that the sandbox popup labels
// CLOSE.
inline constexpr Target kTutorialPopupBrokenChallengeIntroTargets[] = {on(4, Action::doClose)};
// The root is 800 points high rather than 1024, which still holds the card, whose lower edge is at
// 126 + 505 = 631. There are no ops, so the views stay as the table places them.
inline constexpr Layout kTutorialPopupBrokenChallengeIntro{
    .name = "tutorial_popup_broken_challenge_intro", .root = {768, 800},
    .views = kTutorialPopupBrokenChallengeIntroViews, .targets = kTutorialPopupBrokenChallengeIntroTargets};

// Screen 28: built and dropped; no picture, font or target is set.
inline constexpr View kTutorialLaunchViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Label, .frame = {{148, 214}, {499, 310}}, .text = "THE V.O.R.L.I.X. MACHINE IS LOOKING FOR WORDS TO DYNAMICALLY EXTRACT.\n\nSWAP METAL TILES TO FORM WORDS.\n\nIF YOU DO WELL, THE MACHINE GIVES YOU MORE SWAPS.\n\nDON’T RUN OUT OF SWAPS OR YOUR SHIFT WILL BE TERMINATED.", .colour = rgba(0, 0, 0, 1.0), .align = 1, .lines = 28, .role = "body label"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{135, 97}, {541, 61}}, .text = "WELCOME TO V.O.R.L.I.X.", .colour = kRed, .align = 1, .role = "welcome label"}},
    {.n = 4, .view = {.kind = ViewKind::Label, .frame = {{71, 122}, {652, 61}}, .text = "VOLTAGE OPERATED RECLAMATION OF LEXICAL INGOTS BY EXTRACTION", .colour = kRed, .align = 1, .role = "acronym label"}},
};
// With storesRoot false the dialog does not keep the root view it builds. The root has the same
// 768 by 760 size as the background row. The two red labels overlap by frame, from 122 to 158, but
// each centres its line vertically, so the lines sit 25 points apart, at about 127 and 152.
inline constexpr Layout kTutorialLaunch{
    .name = "tutorial_launch", .root = {768, 760}, .storesRoot = false, .views = kTutorialLaunchViews};

}  // namespace layouts

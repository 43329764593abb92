#pragma once
// Popups apart from the in-game tutorials: the word-list confirmation (12), the sandbox welcome
// (13), the broken-tile challenge introduction (14) and the launch page (28), which no code
// opens and whose dialog keeps nothing.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 12 centres itself whether or not a game runs; its checkbox hides and binds nothing.
inline constexpr View kTutorialPopupWordlistConfirmViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {134, 133, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {146, 145, 476, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {159, 237, 451, 301}, .text = "KJSHDGF KJSDHFG FJSHDGF LKASJ DLKDFS GLKJDFS KJGHDS KJFGH SKLDJG KLSJDG KJLSDHFG KLJSDFG LKJSHDF GLKJDS FGLKJDS FLKGJH KDFSG DSFLG HLSDFG HLDS FHG HSDLFG H SDFGKL KSDF G SFKDJG SHKDFG HKSDF GS DFGH SDF GSGHDFS GH SDF HS", .colour = rgba(0, 0, 0, 1.0), .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 4, .kind = Kind::Button, .role = "hidden checkbox", .frame = {302, 465, 35, 35}, .hidden = true},
    {.n = 5, .kind = Kind::Label, .role = "do-not-show label", .frame = {340, 470, 129, 21}, .text = kDoNotShow, .colour = white(0), .hidden = true},
    {.n = 6, .kind = Kind::Label, .role = "title label", .frame = {205, 146, 360, 83}, .text = "ALERT", .colour = rgba(1.0, 1.0, 1.0, 1.0), .align = 1, .font = sys(43)},
    {.n = 7, .kind = Kind::Button, .role = "OK button", .frame = {404, 546, 159, 60}, .text = "CLOSE", .image = "wv-ui-ipad-vert-btn-wordnik.png"},
    {.n = 8, .kind = Kind::Button, .role = "cancel button", .frame = {213, 546, 161, 62}, .image = kCancelPicture},
};
inline constexpr Target kTutorialPopupWordlistConfirmTargets[] = {on(7, Action::doAlertOK), on(8, Action::doAlertCANCEL)};
inline constexpr Op kTutorialPopupWordlistConfirmOps[] = {centre(0)};
inline constexpr Layout kTutorialPopupWordlistConfirm{
    .name = "tutorial_popup_wordlist_confirm", .root = {768, 1024},
    .views = kTutorialPopupWordlistConfirmViews, .targets = kTutorialPopupWordlistConfirmTargets,
    .ops = kTutorialPopupWordlistConfirmOps};

// Screen 13: the body, added last, lies over the gauge; it shows the Mac text 30 points higher.
inline constexpr View kTutorialPopupSandboxViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {197, 196, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "title label", .frame = {204, 196, 360, 83}, .text = "ALERT", .colour = rgba(1.0, 1.0, 1.0, 1.0), .align = 1, .font = sys(43)},
    {.n = 4, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {194, 555, 35, 35}, .image = kCheckboxPicture},
    {.n = 5, .kind = Kind::Label, .role = "do-not-show label", .frame = {237, 560, 116, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 6, .kind = Kind::Button, .role = "OK button", .frame = {323, 505, 129, 50}, .text = "CLOSE", .image = kSmallOkPicture},
    {.n = 7, .kind = Kind::ImageView, .role = "gauge image", .frame = {422, 362, 154, 154}, .image = "special-swap-gauge~ipad.png"},
    {.n = 8, .kind = Kind::Label, .role = "body label", .frame = {205, 290, 276, 207}, .text = "WELCOME TO SANDBOX MODE!\n\nYOU HAVE UNLIMITED BASIC AND SPECIAL SWAPS, AND UNLIMITED UNDOS. TAP THE ? SYMBOL\nTO SEE THE SPECIAL SWAPS TUTORIAL.\n\n\n HAVE FUN!", .colour = rgba(0, 0, 0, 1.0), .lines = 28, .font = helvetica(15)},
};
inline constexpr Target kTutorialPopupSandboxTargets[] = {on(6, Action::doAlertOK)};
inline constexpr Op kTutorialPopupSandboxOps[] = {macText(8, "tutorial_sandbox_21a_mac"), nudge(8, 0, -30)};
inline constexpr Layout kTutorialPopupSandbox{
    .name = "tutorial_popup_sandbox", .root = {768, 1024},
    .views = kTutorialPopupSandboxViews, .targets = kTutorialPopupSandboxTargets, .ops = kTutorialPopupSandboxOps};

// Screen 14: no header picture; the dark red heading tops the card. OK closes through doClose.
inline constexpr View kTutorialPopupBrokenChallengeIntroViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {132, 126, 506, 505}, .image = kCardPicture},
    {.n = 2, .kind = Kind::Label, .role = "heading label", .frame = {157, 150, 451, 40}, .text = "WELCOME TO THE BROKEN TILE CHALLENGE!", .colour = kRed, .align = 1, .lines = 2, .font = sys(18)},
    {.n = 3, .kind = Kind::Label, .role = "body label", .frame = {157, 198, 451, 263}, .text = "CLEAR ALL THE BROKEN TILES ON ALL 10 LEVELS TO COMPLETE THE CHALLENGE.\n\nYOU ONLY SCORE POINTS BY WELDING WORDS THAT HAVE BROKEN TILES.\n\nYOU ONLY HAVE JUMP SWAPS, BUT JUMP SWAPS CAN BE USED LIKE REGULAR SWAPS OR TO STAMP A LETTER INTO A BLANK.\n\nCOMPETE AGAINST YOUR FRIENDS ON THE GAME CENTER LEADER BOARDS!", .colour = rgba(0, 0, 0, 1.0), .align = 1, .lines = 14, .font = sys(18)},
    {.n = 4, .kind = Kind::Button, .role = "OK button", .frame = {474, 555, 129, 50}, .image = kSmallOkPicture},
    {.n = 5, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {172, 562, 35, 35}, .image = kCheckboxPicture},
    {.n = 6, .kind = Kind::Label, .role = "do-not-show label", .frame = {207, 569, 116, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 7, .kind = Kind::ImageView, .role = "challenge title image", .frame = {203, 479, 359, 60}, .image = "broken-challenge-broken-title.png"},
};
inline constexpr Target kTutorialPopupBrokenChallengeIntroTargets[] = {on(4, Action::doClose)};
inline constexpr Layout kTutorialPopupBrokenChallengeIntro{
    .name = "tutorial_popup_broken_challenge_intro", .root = {768, 800},
    .views = kTutorialPopupBrokenChallengeIntroViews, .targets = kTutorialPopupBrokenChallengeIntroTargets};

// Screen 28: built and dropped; no picture, font or target is set.
inline constexpr View kTutorialLaunchViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}},
    {.n = 2, .kind = Kind::Label, .role = "body label", .frame = {148, 214, 499, 310}, .text = "THE V.O.R.L.I.X. MACHINE IS LOOKING FOR WORDS TO DYNAMICALLY EXTRACT.\n\nSWAP METAL TILES TO FORM WORDS.\n\nIF YOU DO WELL, THE MACHINE GIVES YOU MORE SWAPS.\n\nDON’T RUN OUT OF SWAPS OR YOUR SHIFT WILL BE TERMINATED.", .colour = rgba(0, 0, 0, 1.0), .align = 1, .lines = 28},
    {.n = 3, .kind = Kind::Label, .role = "welcome label", .frame = {135, 97, 541, 61}, .text = "WELCOME TO V.O.R.L.I.X.", .colour = kRed, .align = 1},
    {.n = 4, .kind = Kind::Label, .role = "acronym label", .frame = {71, 122, 652, 61}, .text = "VOLTAGE OPERATED RECLAMATION OF LEXICAL INGOTS BY EXTRACTION", .colour = kRed, .align = 1},
};
inline constexpr Layout kTutorialLaunch{
    .name = "tutorial_launch", .root = {768, 760}, .storesRoot = false, .views = kTutorialLaunchViews};

}  // namespace layouts

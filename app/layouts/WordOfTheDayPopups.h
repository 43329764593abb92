#pragma once
// The word-of-the-day question (76) and award (77), and the word look-up (78) with its field.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 76 centres itself on the design width when shown outside a game.
inline constexpr View kWeldofthedayquestionViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {195, 195, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {204, 280, 360, 206}, .text = kPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 4, .kind = Kind::Button, .role = "OK button", .frame = {308, 498, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 5, .kind = Kind::Label, .role = "title label", .frame = {204, 196, 360, 83}, .text = "VURO OF THE DAY", .colour = kWhite, .align = 1, .font = sys(37)},
};
inline constexpr Target kWeldofthedayquestionTargets[] = {on(4, Action::doAlertOK)};
inline constexpr Op kWeldofthedayquestionOps[] = {centreWithoutGame(0)};
inline constexpr Layout kWeldofthedayquestion{
    .name = "weldofthedayquestion", .root = {768, 1024},
    .views = kWeldofthedayquestionViews, .targets = kWeldofthedayquestionTargets, .ops = kWeldofthedayquestionOps};

inline constexpr View kWeldofthedayViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {172, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {195, 195, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Button, .outlet = Outlet::alert_checkBox, .frame = {194, 545, 35, 35}, .image = kCheckboxPicture},
    {.n = 4, .kind = Kind::Label, .role = "do-not-show label", .frame = {237, 552, 116, 21}, .text = kDoNotShow, .colour = white(0)},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::alert_genericText, .frame = {204, 280, 360, 206}, .text = kPlaceholder, .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 6, .kind = Kind::Button, .role = "OK button", .frame = {308, 482, 159, 60}, .text = "CLOSE", .image = kOkPicture},
    {.n = 7, .kind = Kind::Label, .role = "title label", .frame = {204, 196, 360, 83}, .text = "VURO OF THE DAY", .colour = kWhite, .align = 1, .font = sys(36)},
};
inline constexpr Target kWeldofthedayTargets[] = {on(6, Action::doAlertOK)};
inline constexpr Layout kWeldoftheday{
    .name = "weldoftheday", .root = {768, 1024}, .views = kWeldofthedayViews, .targets = kWeldofthedayTargets};

// Screen 78: the search button is an invisible hit area over the right end of the entry
// picture; the field takes the focus once the popup is up.
inline constexpr View kDictLookupViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {171, 169, 425, 430}, .image = kCardPicture},
    {.n = 2, .kind = Kind::ImageView, .role = "header image", .frame = {197, 196, 374, 84}, .image = kHeaderPicture},
    {.n = 3, .kind = Kind::Label, .role = "prompt label", .frame = {191, 303, 385, 88}, .text = "Check to see if a word\nis available to be welded!", .colour = kBlack, .align = 1, .lines = 28, .font = helvetica(18)},
    {.n = 4, .kind = Kind::Label, .role = "title label", .frame = {203, 196, 360, 83}, .text = "WORD LOOKUP", .colour = kWhite, .align = 1, .font = sys(38)},
    {.n = 5, .kind = Kind::ImageView, .role = "search entry image", .frame = {211, 402, 352, 61}, .image = "ui-search-entry.png"},
    {.n = 6, .kind = Kind::TextField, .outlet = Outlet::searchForWord, .frame = {229, 416, 247, 37}, .colour = white(0), .align = 1, .font = boldSys(28)},
    {.n = 7, .kind = Kind::Button, .role = "search button", .frame = {502, 399, 61, 64}},
    {.n = 8, .kind = Kind::Button, .role = "OK button", .frame = {304, 498, 161, 62}, .image = "wv-ui-ipad-vert-in-game-menu-btn-play.png"},
};
inline constexpr Target kDictLookupTargets[] = {on(7, Action::doGameMenu_search), on(8, Action::doAlertOK)};
inline constexpr Op kDictLookupOps[] = {focusAfter(6, 0.2), textFieldDelegate(6)};
inline constexpr Layout kDictLookup{
    .name = "dictLookup", .root = {768, 1024}, .rootMask = kUsualMask,
    .views = kDictLookupViews, .targets = kDictLookupTargets, .ops = kDictLookupOps};

}  // namespace layouts

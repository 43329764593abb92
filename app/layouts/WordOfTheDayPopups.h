/*
 * Describes three popups that share one look, a card with a header picture and a title, as
 * constant tables of views, targets and ops. The question and the award take their message through
 * the outlet alert_genericText, because the table holds just a placeholder. The look-up instead
 * exposes its text field, which the search action depends on for the typed word. Targets and ops
 * name views by row number within their own table.
 */
#pragma once
// The word-of-the-day question (76) and award (77), and the word look-up (78) with its field.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Screen 76 centres itself on the design width when shown outside a game.
inline constexpr View kWeldofthedayquestionViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{195, 195}, {374, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{204, 280}, {360, 206}}, .text = kPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 4, .view = {.kind = ViewKind::Button, .frame = {{308, 498}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "OK button"}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "VURO OF THE DAY", .font = sys(37), .colour = kWhite, .align = 1, .role = "title label"}},
};
inline constexpr Target kWeldofthedayquestionTargets[] = {on(4, Action::doAlertOK)};
// 0 means the root, as rows start at 1. The card runs from 172 to 597, so its middle, 384.5,
// already matches half of the 768 point design width.
inline constexpr Op kWeldofthedayquestionOps[] = {centreWithoutGame(0)};
inline constexpr Layout kWeldofthedayquestion{
    .name = "weldofthedayquestion", .root = {768, 1024},
    .views = kWeldofthedayquestionViews, .targets = kWeldofthedayquestionTargets, .ops = kWeldofthedayquestionOps};

// Screen 77 is the question's card with a checkbox row added. The button therefore sits at 482
// instead of 498: at 498 it would reach down to 558 and cover part of the do-not-show label, which
// starts at 552 and shares the span from 308 to 353. The message frame ends at 486, so the button
// has to come after it to stay on top.
inline constexpr View kWeldofthedayViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{172, 169}, {425, 430}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{195, 195}, {374, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .outlet = Outlet::alert_checkBox, .view = {.kind = ViewKind::Button, .frame = {{194, 545}, {35, 35}}, .image = kCheckboxPicture}},
    {.n = 4, .view = {.kind = ViewKind::Label, .frame = {{237, 552}, {116, 21}}, .text = kDoNotShow, .colour = white(0), .role = "do-not-show label"}},
    {.n = 5, .outlet = Outlet::alert_genericText, .view = {.kind = ViewKind::Label, .frame = {{204, 280}, {360, 206}}, .text = kPlaceholder, .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28}},
    {.n = 6, .view = {.kind = ViewKind::Button, .frame = {{308, 482}, {159, 60}}, .image = kOkPicture, .text = "CLOSE", .role = "OK button"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{204, 196}, {360, 83}}, .text = "VURO OF THE DAY", .font = sys(36), .colour = kWhite, .align = 1, .role = "title label"}},
};
inline constexpr Target kWeldofthedayTargets[] = {on(6, Action::doAlertOK)};
// Unlike the question, the award has no ops and so is not centred when shown outside a game.
inline constexpr Layout kWeldoftheday{
    .name = "weldoftheday", .root = {768, 1024}, .views = kWeldofthedayViews, .targets = kWeldofthedayTargets};

// Screen 78: the search button is an invisible hit area over the right end of the entry
// picture; the field takes the focus once the popup is up.
inline constexpr View kDictLookupViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{171, 169}, {425, 430}}, .image = kCardPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Image, .frame = {{197, 196}, {374, 84}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{191, 303}, {385, 88}}, .text = "Check to see if a word\nis available to be welded!", .font = helvetica(18), .colour = kBlack, .align = 1, .lines = 28, .role = "prompt label"}},
    {.n = 4, .view = {.kind = ViewKind::Label, .frame = {{203, 196}, {360, 83}}, .text = "WORD LOOKUP", .font = sys(38), .colour = kWhite, .align = 1, .role = "title label"}},
    {.n = 5, .view = {.kind = ViewKind::Image, .frame = {{211, 402}, {352, 61}}, .image = "ui-search-entry.png", .role = "search entry image"}},
    {.n = 6, .outlet = Outlet::searchForWord, .view = {.kind = ViewKind::TextField, .frame = {{229, 416}, {247, 37}}, .font = boldSys(28), .colour = white(0), .align = 1}},
    {.n = 7, .view = {.kind = ViewKind::Button, .frame = {{502, 399}, {61, 64}}, .role = "search button"}},
    {.n = 8, .view = {.kind = ViewKind::Button, .frame = {{304, 498}, {161, 62}}, .image = "wv-ui-ipad-vert-in-game-menu-btn-play.png", .role = "OK button"}},
};
// Row 7 has neither picture nor text, so this binding is all that makes it useful. It ends at 563,
// the same right edge as the entry picture, and starts at 502, clear of the field's end at 476, so
// a tap in the field does not start a search.
inline constexpr Target kDictLookupTargets[] = {on(7, Action::doGameMenu_search), on(8, Action::doAlertOK)};
// Both ops name row 6, the text field. The 0.2 delay lets the popup appear before the field takes
// the focus, and the delegate receives the field's editing events.
inline constexpr Op kDictLookupOps[] = {focusAfter(6, 0.2), textFieldDelegate(6)};
inline constexpr Layout kDictLookup{
    .name = "dictLookup", .root = {768, 1024}, .rootMask = kInterfaceMask,
    .views = kDictLookupViews, .targets = kDictLookupTargets, .ops = kDictLookupOps};

}  // namespace layouts

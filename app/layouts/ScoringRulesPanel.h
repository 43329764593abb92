/*
 * Describes one static legend panel with a single button that closes it. The tables are read by
 * the code that builds the screen: the view array gives pictures and texts in stacking order, and
 * the target array ties the OK button to its action. Tiles and values are separate views matched
 * only by position, so moving a tile means moving its label as well. The figures are plain text,
 * not taken from the scoring code, and must be edited by hand if the rules change.
 */
#pragma once
// The scoring-rules legend (screen 61): what each tile is worth, the word-score rule and the
// bonuses, every text fixed here. A grid of tiles in three columns and four rows, each with its
// value to the right; the values stand at the rows' own y, which is not always the tile's y + 11.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// Tiles stand at x 111, 329 and 540 with their values 74 points to the right, at 185, 403 and 614;
// rows start at y 220 and step by 51. View numbers do not follow the rows: values 5 to 8 run
// upwards from "8 POINTS" to "1 POINT", so pair them by y. That gives A 1, T 2, W 4 and X 8. By
// the printed rule WAX scores (4 + 1 + 8) x 3 = 39, or 54 with the +15 bonus.
inline constexpr View kTutorialScoringViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = kPanelPicture, .role = "background image"}},
    {.n = 2, .view = {.kind = ViewKind::Label, .frame = {{52, 495}, {681, 115}}, .text = "LONGER WORDS SCORE MANY MORE POINTS:\n\nWORD SCORE =\nTILE TOTAL X WORD LENGTH + BONUSES.\n", .font = neueBold(20), .colour = kBlack, .align = 1, .lines = 28, .role = "word-score rule"}},
    {.n = 3, .view = {.kind = ViewKind::Label, .frame = {{403, 231}, {105, 21}}, .text = "0 POINTS", .font = neueBold(14), .colour = kBlack, .role = "blank-tile value"}},
    {.n = 4, .view = {.kind = ViewKind::Image, .frame = {{329, 220}, {43, 43}}, .image = "ipad-8x8-letter-blank.png", .role = "blank tile"}},
    {.n = 5, .view = {.kind = ViewKind::Label, .frame = {{185, 384}, {105, 21}}, .text = "8 POINTS", .font = neueBold(14), .colour = kBlack, .role = "fourth letter value"}},
    {.n = 6, .view = {.kind = ViewKind::Label, .frame = {{185, 333}, {105, 21}}, .text = "4 POINTS", .font = neueBold(14), .colour = kBlack, .role = "third letter value"}},
    {.n = 7, .view = {.kind = ViewKind::Label, .frame = {{185, 282}, {105, 21}}, .text = "2 POINTS", .font = neueBold(14), .colour = kBlack, .role = "second letter value"}},
    {.n = 8, .view = {.kind = ViewKind::Label, .frame = {{185, 231}, {105, 21}}, .text = "1 POINT", .font = neueBold(14), .colour = kBlack, .role = "first letter value"}},
    {.n = 9, .view = {.kind = ViewKind::Image, .frame = {{111, 220}, {43, 43}}, .image = "ipad-8x8-letter-a.png", .role = "letter A tile"}},
    {.n = 10, .view = {.kind = ViewKind::Image, .frame = {{111, 373}, {43, 43}}, .image = "ipad-8x8-letter-x.png", .role = "letter X tile"}},
    {.n = 11, .view = {.kind = ViewKind::Image, .frame = {{111, 322}, {43, 43}}, .image = "ipad-8x8-letter-w.png", .role = "letter W tile"}},
    {.n = 12, .view = {.kind = ViewKind::Image, .frame = {{111, 271}, {43, 43}}, .image = "ipad-8x8-letter-t.png", .role = "letter T tile"}},
    {.n = 13, .view = {.kind = ViewKind::Label, .frame = {{93, 165}, {609, 50}}, .text = "EACH TILE TYPE CARRIES A DIFFERENT SCORE OR BONUS.", .font = neueBold(20), .colour = kBlack, .lines = 28, .role = "legend heading"}},
    {.n = 14, .view = {.kind = ViewKind::Image, .frame = {{45, 37}, {678, 120}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 15, .view = {.kind = ViewKind::Label, .frame = {{45, 69}, {678, 56}}, .text = "TUTORIAL", .font = neueBold(42), .colour = kWhite, .align = 1, .minFontSize = 15, .role = "title"}},
    {.n = 16, .view = {.kind = ViewKind::Image, .frame = {{329, 271}, {43, 43}}, .image = "ipad-8x8-letter-2x-c.png", .role = "2x tile"}},
    {.n = 17, .view = {.kind = ViewKind::Image, .frame = {{329, 322}, {43, 43}}, .image = "ipad-8x8-letter-3x-d.png", .role = "3x tile"}},
    {.n = 18, .view = {.kind = ViewKind::Label, .frame = {{403, 280}, {105, 21}}, .text = "2X POINTS", .font = neueBold(14), .colour = kBlack, .role = "2x value"}},
    {.n = 19, .view = {.kind = ViewKind::Label, .frame = {{403, 331}, {105, 21}}, .text = "3X POINTS", .font = neueBold(14), .colour = kBlack, .role = "3x value"}},
    {.n = 20, .view = {.kind = ViewKind::Image, .frame = {{329, 373}, {43, 43}}, .image = "ipad-8x8-letter-4x-e.png", .role = "4x tile"}},
    {.n = 21, .view = {.kind = ViewKind::Label, .frame = {{403, 382}, {105, 21}}, .text = "4X POINTS", .font = neueBold(14), .colour = kBlack, .role = "4x value"}},
    {.n = 22, .view = {.kind = ViewKind::Label, .frame = {{213, 422}, {358, 74}}, .text = "+15 POINTS : FORM MULTIPLE WORDS AT ONCE\n+5 POINTS : FORM CASCADED WORDS\n", .font = neueBold(14), .colour = kBlack, .align = 1, .lines = 3, .role = "bonus rules"}},
    {.n = 23, .view = {.kind = ViewKind::Image, .frame = {{540, 220}, {43, 43}}, .image = "ipad-8x8-letter-broken-f.png", .role = "broken tile"}},
    {.n = 24, .view = {.kind = ViewKind::Image, .frame = {{540, 271}, {43, 43}}, .image = "ipad-8x8-letter-anchor-d.png", .role = "anchor tile"}},
    {.n = 25, .view = {.kind = ViewKind::Label, .frame = {{614, 229}, {105, 21}}, .text = "+10 POINTS", .font = neueBold(14), .colour = kBlack, .role = "broken-tile value"}},
    {.n = 26, .view = {.kind = ViewKind::Label, .frame = {{614, 280}, {105, 21}}, .text = "+20 POINTS", .font = neueBold(14), .colour = kBlack, .role = "anchor-tile value"}},
    {.n = 27, .view = {.kind = ViewKind::Image, .frame = {{540, 322}, {43, 43}}, .image = "letter-toxic-q.png", .background = kBlack, .role = "toxic tile"}},
    {.n = 28, .view = {.kind = ViewKind::Image, .frame = {{540, 373}, {43, 43}}, .image = "gw-tile-alert.png", .role = "Gigawatt tile"}},
    {.n = 29, .view = {.kind = ViewKind::Label, .frame = {{614, 374}, {105, 21}}, .text = "EARN", .font = neueBold(14), .colour = kBlack, .role = "Gigawatt value, first line"}},
    {.n = 30, .view = {.kind = ViewKind::Label, .frame = {{614, 391}, {105, 21}}, .text = "GIGAWATTS", .font = neueBold(14), .colour = kBlack, .role = "Gigawatt value, second line"}},
    {.n = 31, .view = {.kind = ViewKind::Button, .frame = {{305, 634}, {159, 60}}, .image = kOkPicture, .role = "OK button"}},
    {.n = 32, .view = {.kind = ViewKind::Label, .frame = {{614, 325}, {105, 21}}, .text = "+30 POINTS &", .font = neueBold(14), .colour = kBlack, .role = "toxic value, first line"}},
    {.n = 33, .view = {.kind = ViewKind::Label, .frame = {{614, 342}, {105, 21}}, .text = "GIGAWATTS", .font = neueBold(14), .colour = kBlack, .role = "toxic value, second line"}},
};
// The OK button is view 31, not the last entry: the two lines of the toxic value follow it as 32
// and 33. The target goes by that number, so renumbering the views means changing it here too.
inline constexpr Target kTutorialScoringTargets[] = {on(31, Action::doClose)};
// A value that needs two lines is built from two labels 17 points apart: the toxic pair at y 325
// and 342, the Gigawatt pair at 374 and 391. Each label is 21 tall, so the two frames overlap by 4
// points; neither has a background set here that would cover the other's text. The root is exactly
// the size of the background picture, and no ops follow, so frames and texts stand as listed.
inline constexpr Layout kTutorialScoring{
    .name = "tutorial_scoring", .root = {768, 760}, .rootMask = kInterfaceMask,
    .views = kTutorialScoringViews, .targets = kTutorialScoringTargets};

}  // namespace layouts

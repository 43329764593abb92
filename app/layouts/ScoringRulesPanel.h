#pragma once
// The scoring-rules legend (screen 61): what each tile is worth, the word-score rule and the
// bonuses, every text fixed here. A grid of tiles in three columns and four rows, each with its
// value to the right; the values stand at the rows' own y, which is not always the tile's y + 11.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kTutorialScoringViews[] = {
    {.n = 1, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}, .image = kPanelPicture},
    {.n = 2, .kind = Kind::Label, .role = "word-score rule", .frame = {52, 495, 681, 115}, .text = "LONGER WORDS SCORE MANY MORE POINTS:\n\nWORD SCORE =\nTILE TOTAL X WORD LENGTH + BONUSES.\n", .colour = kBlack, .align = 1, .lines = 28, .font = neueBold(20)},
    {.n = 3, .kind = Kind::Label, .role = "blank-tile value", .frame = {403, 231, 105, 21}, .text = "0 POINTS", .colour = kBlack, .font = neueBold(14)},
    {.n = 4, .kind = Kind::ImageView, .role = "blank tile", .frame = {329, 220, 43, 43}, .image = "ipad-8x8-letter-blank.png"},
    {.n = 5, .kind = Kind::Label, .role = "fourth letter value", .frame = {185, 384, 105, 21}, .text = "8 POINTS", .colour = kBlack, .font = neueBold(14)},
    {.n = 6, .kind = Kind::Label, .role = "third letter value", .frame = {185, 333, 105, 21}, .text = "4 POINTS", .colour = kBlack, .font = neueBold(14)},
    {.n = 7, .kind = Kind::Label, .role = "second letter value", .frame = {185, 282, 105, 21}, .text = "2 POINTS", .colour = kBlack, .font = neueBold(14)},
    {.n = 8, .kind = Kind::Label, .role = "first letter value", .frame = {185, 231, 105, 21}, .text = "1 POINT", .colour = kBlack, .font = neueBold(14)},
    {.n = 9, .kind = Kind::ImageView, .role = "letter A tile", .frame = {111, 220, 43, 43}, .image = "ipad-8x8-letter-a.png"},
    {.n = 10, .kind = Kind::ImageView, .role = "letter X tile", .frame = {111, 373, 43, 43}, .image = "ipad-8x8-letter-x.png"},
    {.n = 11, .kind = Kind::ImageView, .role = "letter W tile", .frame = {111, 322, 43, 43}, .image = "ipad-8x8-letter-w.png"},
    {.n = 12, .kind = Kind::ImageView, .role = "letter T tile", .frame = {111, 271, 43, 43}, .image = "ipad-8x8-letter-t.png"},
    {.n = 13, .kind = Kind::Label, .role = "legend heading", .frame = {93, 165, 609, 50}, .text = "EACH TILE TYPE CARRIES A DIFFERENT SCORE OR BONUS.", .colour = kBlack, .lines = 28, .font = neueBold(20)},
    {.n = 14, .kind = Kind::ImageView, .role = "header image", .frame = {45, 37, 678, 120}, .image = kHeaderPicture},
    {.n = 15, .kind = Kind::Label, .role = "title", .frame = {45, 69, 678, 56}, .text = "TUTORIAL", .colour = kWhite, .align = 1, .font = neueBold(42), .minFontSize = 15},
    {.n = 16, .kind = Kind::ImageView, .role = "2x tile", .frame = {329, 271, 43, 43}, .image = "ipad-8x8-letter-2x-c.png"},
    {.n = 17, .kind = Kind::ImageView, .role = "3x tile", .frame = {329, 322, 43, 43}, .image = "ipad-8x8-letter-3x-d.png"},
    {.n = 18, .kind = Kind::Label, .role = "2x value", .frame = {403, 280, 105, 21}, .text = "2X POINTS", .colour = kBlack, .font = neueBold(14)},
    {.n = 19, .kind = Kind::Label, .role = "3x value", .frame = {403, 331, 105, 21}, .text = "3X POINTS", .colour = kBlack, .font = neueBold(14)},
    {.n = 20, .kind = Kind::ImageView, .role = "4x tile", .frame = {329, 373, 43, 43}, .image = "ipad-8x8-letter-4x-e.png"},
    {.n = 21, .kind = Kind::Label, .role = "4x value", .frame = {403, 382, 105, 21}, .text = "4X POINTS", .colour = kBlack, .font = neueBold(14)},
    {.n = 22, .kind = Kind::Label, .role = "bonus rules", .frame = {213, 422, 358, 74}, .text = "+15 POINTS : FORM MULTIPLE WORDS AT ONCE\n+5 POINTS : FORM CASCADED WORDS\n", .colour = kBlack, .align = 1, .lines = 3, .font = neueBold(14)},
    {.n = 23, .kind = Kind::ImageView, .role = "broken tile", .frame = {540, 220, 43, 43}, .image = "ipad-8x8-letter-broken-f.png"},
    {.n = 24, .kind = Kind::ImageView, .role = "anchor tile", .frame = {540, 271, 43, 43}, .image = "ipad-8x8-letter-anchor-d.png"},
    {.n = 25, .kind = Kind::Label, .role = "broken-tile value", .frame = {614, 229, 105, 21}, .text = "+10 POINTS", .colour = kBlack, .font = neueBold(14)},
    {.n = 26, .kind = Kind::Label, .role = "anchor-tile value", .frame = {614, 280, 105, 21}, .text = "+20 POINTS", .colour = kBlack, .font = neueBold(14)},
    {.n = 27, .kind = Kind::ImageView, .role = "toxic tile", .frame = {540, 322, 43, 43}, .background = kBlack, .image = "letter-toxic-q.png"},
    {.n = 28, .kind = Kind::ImageView, .role = "Gigawatt tile", .frame = {540, 373, 43, 43}, .image = "gw-tile-alert.png"},
    {.n = 29, .kind = Kind::Label, .role = "Gigawatt value, first line", .frame = {614, 374, 105, 21}, .text = "EARN", .colour = kBlack, .font = neueBold(14)},
    {.n = 30, .kind = Kind::Label, .role = "Gigawatt value, second line", .frame = {614, 391, 105, 21}, .text = "GIGAWATTS", .colour = kBlack, .font = neueBold(14)},
    {.n = 31, .kind = Kind::Button, .role = "OK button", .frame = {305, 634, 159, 60}, .image = kOkPicture},
    {.n = 32, .kind = Kind::Label, .role = "toxic value, first line", .frame = {614, 325, 105, 21}, .text = "+30 POINTS &", .colour = kBlack, .font = neueBold(14)},
    {.n = 33, .kind = Kind::Label, .role = "toxic value, second line", .frame = {614, 342, 105, 21}, .text = "GIGAWATTS", .colour = kBlack, .font = neueBold(14)},
};
inline constexpr Target kTutorialScoringTargets[] = {on(31, Action::doClose)};
inline constexpr Layout kTutorialScoring{
    .name = "tutorial_scoring", .root = {768, 760}, .rootMask = kUsualMask,
    .views = kTutorialScoringViews, .targets = kTutorialScoringTargets};

}  // namespace layouts

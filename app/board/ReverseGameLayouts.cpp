/*
 * Holds the reverse game's hot tiles and blank cells as constant tables and answers them by meta
 * level. The two look-ups must agree: a cell that holds a hot tile on a level may not be in the
 * blank pattern chosen for it.
 */
#include "board/ReverseGameLayouts.h"

#include <array>

namespace board {
namespace {

constexpr Cell kReverseLevel1[] = {{4, 1}};
constexpr Cell kReverseLevel2[] = {{3, 1}, {6, 1}};
constexpr Cell kReverseLevel3[] = {{4, 1}, {7, 1}};
constexpr Cell kReverseLevel4[] = {{4, 1}, {7, 1}, {1, 2}};
constexpr Cell kReverseLevel5[] = {{1, 1}, {7, 1}, {6, 2}};
constexpr Cell kReverseLevel6[] = {{1, 1}, {2, 1}, {5, 1}, {7, 1}, {6, 2}};
constexpr Cell kReverseLevel7[] = {{1, 1}, {2, 1}, {7, 1}, {8, 1}, {3, 2}, {6, 2}};
constexpr Cell kReverseLevel8[] = {{2, 1}, {4, 1}, {5, 1}, {7, 1}, {8, 1}, {1, 2}, {6, 2}};
constexpr Cell kReverseLevel9[] = {{1, 1}, {2, 1}, {4, 1}, {8, 1}, {3, 2}, {6, 2}, {7, 2}};
constexpr Cell kReverseLevel10[] = {{1, 1}, {2, 1}, {4, 1}, {5, 1}, {8, 1}, {3, 2}, {6, 2}, {7, 2}};
constexpr Cell kLevel11[] = {{2, 1}, {4, 1}, {6, 1}, {8, 1}, {1, 2}, {3, 2}, {5, 2}, {7, 2}};
constexpr Cell kLevel12[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}};

// Row 0 is meta level 1; the spans let lists of 1 to 8 cells share one array.
constexpr std::array<std::span<const Cell>, 12> kHotTiles = {kReverseLevel1, kReverseLevel2, kReverseLevel3,  kReverseLevel4,
                                                             kReverseLevel5, kReverseLevel6, kReverseLevel7,  kReverseLevel8,
                                                             kReverseLevel9, kReverseLevel10, kLevel11, kLevel12};

constexpr Cell kPatternA[] = {{2, 2}, {7, 2}, {3, 3}, {6, 3}, {4, 4}, {5, 4}, {2, 5}, {7, 5}, {3, 7}, {6, 7}};
constexpr Cell kPatternB[] = {{2, 2}, {3, 3}, {6, 3}, {4, 4}, {5, 4}, {2, 5}, {7, 5}, {3, 7}, {6, 7}};

}  // namespace

// The range test has to precede the cast: meta level 0 would otherwise become a huge unsigned
// index.
std::span<const Cell> hotTileCells(int metaLevel) {
  if (metaLevel < 1 || metaLevel > static_cast<int>(kHotTiles.size())) return {};
  return kHotTiles[static_cast<std::size_t>(metaLevel - 1)];
}

// Meta levels 9, 10 and 11 all have a hot tile at (7, 2); level 12 fills only row 1 and so returns
// to pattern A. Unlike hotTileCells, a level outside 1 to 12 gets pattern A too, not an empty
// span.
std::span<const Cell> reverseBlankCells(int metaLevel) {
  return metaLevel >= 9 && metaLevel <= 11 ? std::span<const Cell>(kPatternB) : std::span<const Cell>(kPatternA);
}

}  // namespace board

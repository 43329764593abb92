#include "board/ReverseGameLayouts.h"

#include <array>

namespace board {
namespace {

constexpr Cell kLevel1[] = {{4, 1}};
constexpr Cell kLevel2[] = {{3, 1}, {6, 1}};
constexpr Cell kLevel3[] = {{4, 1}, {7, 1}};
constexpr Cell kLevel4[] = {{4, 1}, {7, 1}, {1, 2}};
constexpr Cell kLevel5[] = {{1, 1}, {7, 1}, {6, 2}};
constexpr Cell kLevel6[] = {{1, 1}, {2, 1}, {5, 1}, {7, 1}, {6, 2}};
constexpr Cell kLevel7[] = {{1, 1}, {2, 1}, {7, 1}, {8, 1}, {3, 2}, {6, 2}};
constexpr Cell kLevel8[] = {{2, 1}, {4, 1}, {5, 1}, {7, 1}, {8, 1}, {1, 2}, {6, 2}};
constexpr Cell kLevel9[] = {{1, 1}, {2, 1}, {4, 1}, {8, 1}, {3, 2}, {6, 2}, {7, 2}};
constexpr Cell kLevel10[] = {{1, 1}, {2, 1}, {4, 1}, {5, 1}, {8, 1}, {3, 2}, {6, 2}, {7, 2}};
constexpr Cell kLevel11[] = {{2, 1}, {4, 1}, {6, 1}, {8, 1}, {1, 2}, {3, 2}, {5, 2}, {7, 2}};
constexpr Cell kLevel12[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}};

constexpr std::array<std::span<const Cell>, 12> kHotTiles = {kLevel1, kLevel2, kLevel3,  kLevel4,
                                                             kLevel5, kLevel6, kLevel7,  kLevel8,
                                                             kLevel9, kLevel10, kLevel11, kLevel12};

constexpr Cell kPatternA[] = {{2, 2}, {7, 2}, {3, 3}, {6, 3}, {4, 4}, {5, 4}, {2, 5}, {7, 5}, {3, 7}, {6, 7}};
constexpr Cell kPatternB[] = {{2, 2}, {3, 3}, {6, 3}, {4, 4}, {5, 4}, {2, 5}, {7, 5}, {3, 7}, {6, 7}};

}  // namespace

std::span<const Cell> hotTileCells(int metaLevel) {
  if (metaLevel < 1 || metaLevel > static_cast<int>(kHotTiles.size())) return {};
  return kHotTiles[static_cast<std::size_t>(metaLevel - 1)];
}

std::span<const Cell> reverseBlankCells(int metaLevel) {
  return metaLevel >= 9 && metaLevel <= 11 ? std::span<const Cell>(kPatternB) : std::span<const Cell>(kPatternA);
}

}  // namespace board

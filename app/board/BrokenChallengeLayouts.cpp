/*
 * Holds the broken challenge's boards as constant tables and looks them up by level. Each row of
 * the layout table pairs a level's broken cells with its empty ones; layoutOf turns a level into
 * its row or null, and the two public look-ups turn null into an empty span. The spans view
 * constants that last as long as the program, so callers may keep them. The blank cells are one
 * list for every level.
 */
#include "board/BrokenChallengeLayouts.h"

#include <array>

namespace board {
namespace {

// The boards grow from 8 broken tiles here to 32 on level 9; level 10 has 31.
constexpr Cell kLevel1[] = {{3, 1}, {6, 1}, {1, 4}, {8, 4}, {3, 5}, {6, 5}, {2, 8}, {7, 8}};
constexpr Cell kLevel2[] = {{3, 1}, {6, 1}, {1, 4}, {8, 4}, {4, 5}, {5, 5}, {3, 6}, {6, 6}, {1, 7}, {8, 7}, {2, 8}, {7, 8}};
constexpr Cell kLevel3[] = {{4, 1}, {5, 1}, {3, 2}, {6, 2}, {2, 3}, {7, 3}, {1, 5}, {4, 5},
                            {5, 5}, {8, 5}, {3, 6}, {6, 6}, {1, 7}, {8, 7}, {2, 8}, {7, 8}};
constexpr Cell kLevel4[] = {{1, 1}, {4, 1}, {5, 1}, {8, 1}, {3, 2}, {6, 2}, {1, 3}, {7, 3}, {1, 5}, {4, 5},
                            {5, 5}, {8, 5}, {3, 6}, {6, 6}, {1, 7}, {4, 7}, {5, 7}, {8, 7}, {2, 8}, {7, 8}};
constexpr Cell kLevel5[] = {{1, 1}, {4, 1}, {5, 1}, {8, 1}, {3, 2}, {6, 2}, {2, 3}, {7, 3}, {3, 4}, {6, 4}, {1, 5},
                            {4, 5}, {5, 5}, {8, 5}, {2, 6}, {7, 6}, {4, 7}, {5, 7}, {1, 8}, {3, 8}, {6, 8}, {8, 8}};
constexpr Cell kLevel7[] = {{1, 1}, {4, 1}, {5, 1}, {8, 1}, {3, 2}, {6, 2}, {2, 3}, {4, 3}, {5, 3},
                            {7, 3}, {3, 4}, {6, 4}, {1, 5}, {4, 5}, {5, 5}, {8, 5}, {2, 6}, {7, 6},
                            {1, 7}, {4, 7}, {5, 7}, {8, 7}, {2, 8}, {3, 8}, {6, 8}, {7, 8}};
constexpr Cell kLevel8[] = {{2, 1}, {4, 1}, {6, 1}, {8, 1}, {1, 2}, {3, 2}, {5, 2}, {2, 3}, {4, 3}, {7, 3},
                            {1, 4}, {3, 4}, {6, 4}, {8, 4}, {4, 5}, {5, 5}, {6, 5}, {1, 6}, {2, 6}, {7, 6},
                            {8, 6}, {2, 7}, {4, 7}, {5, 7}, {7, 7}, {1, 8}, {3, 8}, {6, 8}, {8, 8}};
constexpr Cell kLevel9[] = {{2, 1}, {4, 1}, {6, 1}, {8, 1}, {1, 2}, {3, 2}, {5, 2}, {2, 3}, {4, 3}, {7, 3}, {1, 4},
                            {3, 4}, {6, 4}, {8, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {1, 6}, {2, 6}, {3, 6}, {6, 6},
                            {7, 6}, {8, 6}, {2, 7}, {4, 7}, {5, 7}, {7, 7}, {1, 8}, {3, 8}, {6, 8}, {8, 8}};
// Level 9's cells without (3, 5), which level 10 leaves empty through kEmpty8. A cell added here
// must stay out of that list, or it would be both broken and empty.
constexpr Cell kLevel10[] = {{2, 1}, {4, 1}, {6, 1}, {8, 1}, {1, 2}, {3, 2}, {5, 2}, {2, 3}, {4, 3}, {7, 3}, {1, 4},
                             {3, 4}, {6, 4}, {8, 4}, {4, 5}, {5, 5}, {6, 5}, {1, 6}, {2, 6}, {3, 6}, {6, 6}, {7, 6},
                             {8, 6}, {2, 7}, {4, 7}, {5, 7}, {7, 7}, {1, 8}, {3, 8}, {6, 8}, {8, 8}};

// No empty cell is also a broken one on a level that uses the list; a change to either table has
// to keep them apart.
constexpr Cell kEmpty5[] = {{3, 5}, {6, 5}};
constexpr Cell kEmpty6[] = {{1, 2}, {1, 3}, {3, 5}, {6, 5}, {7, 7}, {7, 8}};
constexpr Cell kEmpty7[] = {{1, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}};
constexpr Cell kEmpty8[] = {{1, 3}, {2, 4}, {3, 5}, {4, 6}};

// These cells appear in no level's broken or empty list, so the one list fits all ten boards.
constexpr Cell kBlankCells[] = {{2, 2}, {7, 2}, {3, 3}, {6, 3}, {4, 4}, {5, 4}, {2, 5}, {7, 5}, {3, 7}, {6, 7}};

// Views of the arrays above, not copies: level 5 and level 6 can name the same broken tiles
// without repeating them.
struct Layout {
  std::span<const Cell> broken, empty;
};
// Levels 5 and 6 share their broken tiles; 8 and 10 their empty cells.
constexpr std::array<Layout, 10> kLayouts = {{{kLevel1, {}},
                                              {kLevel2, {}},
                                              {kLevel3, {}},
                                              {kLevel4, {}},
                                              {kLevel5, kEmpty5},
                                              {kLevel5, kEmpty6},
                                              {kLevel7, kEmpty7},
                                              {kLevel8, kEmpty8},
                                              {kLevel9, {}},
                                              {kLevel10, kEmpty8}}};

// Levels count from 1 and rows from 0, so level 10 reads row 9, while 0 and 11 give null. The
// range is tested before the row's address is taken.
const Layout* layoutOf(int level) {
  return level >= 1 && level <= static_cast<int>(kLayouts.size()) ? &kLayouts[level - 1] : nullptr;
}

}  // namespace

std::span<const Cell> brokenTileCells(int level) {
  const Layout* l = layoutOf(level);
  return l ? l->broken : std::span<const Cell>();
}

// An empty span has two meanings here: a level outside 1 to 10, or a level such as 1 or 9 that
// starts with no empty cells.
std::span<const Cell> emptyCells(int level) {
  const Layout* l = layoutOf(level);
  return l ? l->empty : std::span<const Cell>();
}

std::span<const Cell> blankCells() { return kBlankCells; }

}  // namespace board

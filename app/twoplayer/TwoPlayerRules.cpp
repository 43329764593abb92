/*
 * Computes the decisions of a two-player turn from scores, counts and the board, and returns them
 * without changing the game. Most are pure functions of their arguments. The multipliers, the
 * power-up offer and the mark placements also take values from the shared random source, so the
 * number and order of draws are part of their behaviour. The mark placements first list the
 * eligible cells and then draw an index into that list, which avoids repeated tries on unsuitable
 * tiles.
 */
#include "twoplayer/TwoPlayerRules.h"

#include <algorithm>
#include <cstdlib>

#include "RandomSource.h"
#include "model/shapeBlock.h"
#include "model/gameStateModel.h"

namespace {

// Turn numbers of the late multipliers and the lead that forfeits them.
constexpr int kTripleTurns[] = {10, 11};
constexpr int kQuadrupleTurns[] = {16, 17};
constexpr int kMaxLeadForExtra = 1200;
constexpr std::uint32_t kDoubleChancePercent = 75;
// From this many words in the match, mine and toxic are not given free.
constexpr int kWordsWithoutFreeAttack = 79;
// Super anchors in the top three rows from which the toxic tile drops lower.
constexpr int kCrowdedTop = 5;
constexpr int kTopRows = 3;
constexpr int kLowRowsStart = 4;

struct VerbRow {
  std::int32_t atLeast;
  const char* key;
};
// Highest bracket first; a difference below the last row has no verb.
constexpr VerbRow kVerbs[] = {
    {600, "humiliated"}, {400, "annihilated"},  {200, "crushed"},          {100, "handily_beat"},
    {1, "barely_beat"},  {-99, "barely_beaten"}, {-600, "handily_beaten"},
};

template <std::size_t N>
bool among(int value, const int (&table)[N]) {
  return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

// One draw as the game makes them: a random value modulo the count.
std::size_t draw(std::size_t count) { return RandomSource::arc4random() % count; }

// Lists cells row by row from the top, so a given draw picks the same cell on the same board. A
// firstRow beyond the last row gives an empty list, which callers must test before draw, because
// draw takes a remainder by the count.
std::vector<Cell> eligibleCells(const gameStateModel& game, int firstRow) {
  std::vector<Cell> cells;
  for (int r = std::max(0, firstRow); r < game.numRows; ++r)
    for (int c = 0; c < game.numCols; ++c)
      if (TwoPlayerRules::eligibleForRandomMark(game.getPieceAtRow_andCol(r, c).get())) cells.push_back({r, c});
  return cells;
}

}  // namespace

int TwoPlayerRules::cascadeLimit(int currentCascaded, int opponentCascaded, int numTurns) {
  if (currentCascaded > opponentCascaded) return 1;
  if (currentCascaded < opponentCascaded) return 4;
  if (numTurns < 3) return 1;
  if (numTurns < 8) return 2;
  return 1;
}

ExtraMultipliers TwoPlayerRules::turnStartMultipliers(bool has2x, bool has3x, bool has4x, int numTurns,
                                                      int pointsAhead) {
  ExtraMultipliers extra;
  // Remainders 0 to 74 of 100 add the double. A board that has one takes no random value, which
  // leaves the later draws unshifted.
  if (!has2x) extra.add2x = RandomSource::arc4random() % 100 < kDoubleChancePercent;
  // A player who is level or behind passes as well, since only a lead above the limit fails.
  const bool closeEnough = pointsAhead <= kMaxLeadForExtra;
  extra.add3x = among(numTurns, kTripleTurns) && !has3x && closeEnough;
  extra.add4x = among(numTurns, kQuadrupleTurns) && !has4x && closeEnough;
  return extra;
}

std::array<int, 5> TwoPlayerRules::powerupOffer(int numTurns, int toxicTilesOnBoard, int lastSelected,
                                                int wordsInMatch) {
  std::vector<int> offered = {kTwoSwaps, kSpecialSwap, kWrench, kMine, kToxic};
  std::vector<int> excluded;
  // Moves a number from offered to excluded. One that is not offered is ignored, so the two lists
  // together hold each of the five numbers once.
  const auto exclude = [&](int powerup) {
    const auto at = std::find(offered.begin(), offered.end(), powerup);
    if (at == offered.end()) return;
    offered.erase(at);
    excluded.push_back(powerup);
  };
  // This case fills both excluded places, so the last choice is not considered and the loop below
  // draws nothing.
  if (numTurns == 0 || toxicTilesOnBoard >= 1) {
    exclude(kToxic);
    exclude(kMine);
  } else if (lastSelected != kSkip) {
    exclude(lastSelected);
  }
  while (excluded.size() < 2) exclude(offered[draw(offered.size())]);

  // At most two of the three left are mine or toxic, so the redraw ends.
  int free = offered[draw(offered.size())];
  while (wordsInMatch >= kWordsWithoutFreeAttack && (free == kToxic || free == kMine))
    free = offered[draw(offered.size())];

  // The power-up number is the index. The free one is first marked priced with the others and then
  // overwritten, so the order matters. With 1 and 4 excluded and 2 free the result is 1, 0, 2, 1,
  // 0.
  std::array<int, 5> availability{};
  for (int powerup : offered) availability[powerup] = kPriced;
  availability[free] = kFree;
  for (int powerup : excluded) availability[powerup] = kExcluded;
  return availability;
}

void TwoPlayerRules::setLead(std::int32_t localScore, std::int32_t remoteScore, bool& localLeads, bool& remoteLeads) {
  if (localScore == remoteScore) return;
  localLeads = localScore > remoteScore;
  remoteLeads = !localLeads;
}

bool TwoPlayerRules::localPlayerWins(std::int32_t localScore, std::int32_t remoteScore, std::int32_t localWords,
                                     std::int32_t remoteWords) {
  if (localScore != remoteScore) return localScore > remoteScore;
  return localWords > remoteWords;
}

// Returns the first row the difference reaches, which relies on the descending order of the table.
// A difference of 150 passes over 600, 400 and 200 and stops at 100, "handily_beat"; 0 misses the
// row for 1 and gives "barely_beaten".
std::string TwoPlayerRules::verbForPointDifference(std::int32_t difference) {
  for (const VerbRow& row : kVerbs)
    if (difference >= row.atLeast) return row.key;
  return {};
}

// Counts for each tile the passes that end before a mine is in range, then turns the count into
// seconds. For three tiles with a mine on the last, the counts are 2, 1 and 0 and the delays 0.7,
// 0.6 and 0.5.
std::vector<double> TwoPlayerRules::shatterDelays(const std::vector<bool>& mines) {
  const int length = static_cast<int>(mines.size());
  std::vector<int> passesUnreached(mines.size(), 0);
  std::vector<bool> reached(mines.size(), false);
  // Widening passes: in pass r a tile is reached when a mine lies within r tiles of it.
  for (int r = 0; r <= length; ++r) {
    int reachedNow = 0;
    for (int i = 0; i < length; ++i) {
      // A reached tile stays reached in later passes, so its count is frozen from then on.
      if (!reached[i])
        for (int j = std::max(0, i - r); j <= std::min(length - 1, i + r) && !reached[i]; ++j) reached[i] = mines[j];
      if (reached[i])
        ++reachedNow;
      else
        ++passesUnreached[i];
    }
    // Nothing reached in pass 0 means the word has no mine. Stopping there leaves each count at 1,
    // hence the even 0.6 seconds.
    if (reachedNow == 0 || reachedNow == length) break;
  }
  std::vector<double> delays;
  for (int passes : passesUnreached) delays.push_back(0.5 + 0.1 * passes);
  return delays;
}

// Accepts null as not eligible, so eligibleCells can hand over whatever the board returns for a
// cell.
bool TwoPlayerRules::eligibleForRandomMark(const shapeBlock* tile) {
  return tile && tile->special == 0 && !tile->isBlank;
}

std::vector<Cell> TwoPlayerRules::randomMineCells(const gameStateModel& game) {
  std::vector<Cell> mines;
  std::vector<Cell> cells = eligibleCells(game, 0);
  if (cells.empty()) return mines;
  const Cell first = cells[draw(cells.size())];
  mines.push_back(first);
  // Removes the first cell and its neighbours above, below, left and right. After a first mine at
  // row 3, column 3, the cell at row 4, column 4 can still be drawn.
  std::erase_if(cells, [&](const Cell& c) {
    return (c.column == first.column && std::abs(c.row - first.row) <= 1) ||
           (c.row == first.row && std::abs(c.column - first.column) <= 1);
  });
  if (!cells.empty()) mines.push_back(cells[draw(cells.size())]);
  return mines;
}

std::optional<Cell> TwoPlayerRules::randomToxicCell(const gameStateModel& game) {
  int topSuperAnchors = 0;
  // The bound by numRows keeps the scan on a board with fewer than three rows.
  for (int r = 0; r < std::min(kTopRows, game.numRows); ++r)
    for (int c = 0; c < game.numCols; ++c) {
      const auto tile = game.getPieceAtRow_andCol(r, c);
      topSuperAnchors += tile && tile->superAnchorTile();
    }
  // On a crowded top only rows from 4 down are listed, with no return to the upper rows when they
  // offer nothing.
  const std::vector<Cell> cells = eligibleCells(game, topSuperAnchors >= kCrowdedTop ? kLowRowsStart : 0);
  if (cells.empty()) return std::nullopt;
  return cells[draw(cells.size())];
}

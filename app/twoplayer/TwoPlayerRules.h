#pragma once
// The rules of the two-player game that are plain arithmetic over the game's numbers: the
// cascade limit, the extra multipliers of a turn start, the power-up offer, the lead, the
// winner and the match bonus, the verb of a result, the shatter of a mined word and the places
// a mine or a toxic tile may go. The board screen (multiplayerGameController) applies them;
// every random draw comes from the one seeded source (RandomSource).
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class gameStateModel;
class shapeBlock;

// Power-up numbers, also stored as a player's `lastSelectedPowerUp`.
enum Powerup : int { kTwoSwaps = 0, kSpecialSwap = 1, kWrench = 2, kMine = 3, kToxic = 4, kSkip = 5 };
// Availability of a power-up on one turn.
enum Availability : int { kExcluded = 0, kPriced = 1, kFree = 2 };

struct ExtraMultipliers {
  bool add2x = false;
  bool add3x = false;
  bool add4x = false;
};

struct Cell {
  int row = 0;
  int column = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class TwoPlayerRules {
 public:
  // Words a cascade may form before vowels stop dropping: 1 ahead in cascaded words, 4 behind;
  // on equal counts 1 for turns 0-2, 2 for turns 3-7 and 1 from turn 8 on.
  static int cascadeLimit(int currentCascaded, int opponentCascaded, int numTurns);

  // The extra multipliers of a turn start: a double (75 % chance, one draw) without one on the
  // board, a triple on turns 10 and 11 and a quadruple on turns 16 and 17 when the board has
  // none and the player leads by no more than 1200.
  static ExtraMultipliers turnStartMultipliers(bool has2x, bool has3x, bool has4x, int numTurns, int pointsAhead);
  // The balance check: a double when the opponent has had two or more doubles more.
  static bool balanceDouble(int currentAdded, int opponentAdded) {
    return static_cast<std::int64_t>(opponentAdded) - currentAdded >= 2;
  }

  // The offer of power-ups 0-4 on a turn: two excluded, one free, two priced. Mine and toxic
  // are excluded on turn 0 and while a toxic tile is on the board; otherwise the last choice
  // (unless it was skip) and random ones. From 79 words in the match mine and toxic are never
  // the free one.
  static std::array<int, 5> powerupOffer(int numTurns, int toxicTilesOnBoard, int lastSelected, int wordsInMatch);

  // The lead flags after a score change: the higher score leads; a tie changes nothing.
  static void setLead(std::int32_t localScore, std::int32_t remoteScore, bool& localLeads, bool& remoteLeads);
  // Higher score wins; on equal scores more words; equal in both is a loss.
  static bool localPlayerWins(std::int32_t localScore, std::int32_t remoteScore, std::int32_t localWords,
                              std::int32_t remoteWords);
  // The Gigawatts of the match: the score / 200, toward zero.
  static std::int32_t gigawattGameBonus(std::int32_t localScore) { return localScore / 200; }
  // The most swaps one turn can make: the turn's own, two of the swap power-up, one held over
  // from the last turn, the special swap and one to spare.
  static int maxSwapsInTurn(int swapsPerTurn) { return std::max(swapsPerTurn, 0) + 5; }
  // The string-table key of a result's verb by the point difference; empty below -600.
  static std::string verbForPointDifference(std::int32_t difference);

  // The shatter delay of each tile of a word (seconds), in word order: 0.5 s plus 0.1 s for
  // each tile of distance to the nearest mine of the word (0.6 s each when none holds a mine).
  static std::vector<double> shatterDelays(const std::vector<bool>& mines);

  // Whether a tile can take a random mine or the toxic tile: a plain, lettered tile.
  static bool eligibleForRandomMark(const shapeBlock* tile);
  // Two random mine cells, the second never on the first nor next to it across an edge. A
  // draw is taken from the eligible cells only; none when no cell is eligible (the second
  // missing when none is left for it).
  static std::vector<Cell> randomMineCells(const gameStateModel& game);
  // The cell of the random toxic tile: among the eligible cells, rows 4 and below when the top
  // three rows hold five or more super anchors. None when no cell is eligible.
  static std::optional<Cell> randomToxicCell(const gameStateModel& game);
};

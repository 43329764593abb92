// Word search and scoring: every row left to right and every column top down through the
// dictionary trie, keeping maximal words, scoring them, and scheduling their welds.
#include <algorithm>
#include <string>
#include <string_view>

#include "board/BoardSize.h"
#include "NSKeyedArchiver.h"
#include "board/BoardServices.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "economy/wordOfTheDayManager.h"
#include "model/PlayerMoveData.h"
#include "model/ResourceManager.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;

using board::kCols;
using board::kRows;
// Rows come first in the line buffer, then columns, so an index below kRows is a row and the rest
// are columns. With eight rows, index 10 is column 2.
constexpr int kLines = kRows + kCols;
constexpr int kLineLength = 10;  // the longest line the buffer takes; the board's are 8
constexpr int kMoveWordsFormed = 6;
constexpr float kSummarySoundDelay = 0.83f;

// Achievements for forming one of these words, outside the two-player game.
constexpr struct {
  const char* word;
  const char* achievement;
} kNamedWords[] = {
    {"vorlix", "Namesake"}, {"brooklyn", "GreatestBorough"}, {"chelsea", "Headquarters"}, {"xyzzy", "MagicWord"}};

// One summary sound for a pass, the first rule that applies.
const char* summarySound(bool anyMine, bool anyScored, bool anyTwoSpecials, bool anySpecial, int numCascade,
                         float multiWordBonus) {
  // The order of these tests is the rule: a mine wins even in a pass that scored nothing, and a
  // cascade hides the multi-word sound.
  if (anyMine) return "apocalypseSwap.caf";
  if (!anyScored) return "wordFormed_noPoints.caf";
  if (anyTwoSpecials) return "200pts.caf";
  if (numCascade >= 4) return "CASCADE4.caf";
  if (numCascade == 3) return "CASCADE3.caf";
  if (numCascade == 2) return "CASCADE2.caf";
  if (numCascade == 1) return "CASCADE1.caf";
  if (multiWordBonus > 0) return "multiBonus.caf";
  if (anySpecial) return "reward_word_form_bonus.caf";
  return "reward_word_form.caf";
}

}  // namespace

// Walks from pieceIndex along the word's line: a vertical word of four letters with rowColIndex 2
// and pieceIndex 3 takes rows 3 to 6 of column 2. Callers dereference the entries without a test,
// so the word's cells must still hold tiles.
gameViewController::TileList gameViewController::tilesOfWord(const foundListData& word) const {
  TileList tiles;
  const int length = static_cast<int>(word.asString().size());
  tiles.reserve(length);
  for (int k = 0; k < length; ++k) {
    const int row = word.isVertical ? word.pieceIndex + k : word.rowColIndex;
    const int col = word.isVertical ? word.rowColIndex : word.pieceIndex + k;
    // Leaving the board ends the list early, so it can be shorter than the word.
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) break;
    tiles.push_back(gsm->getPieceAtRow_andCol(row, col));
  }
  return tiles;
}

// Fills tempFoundList, scores its words and sets the timers for their welds. The result is the
// delay until the last weld starts, not a word count, so it is 0 for no word and for a single one.
// numMatches counts trie hits, including those addWordToTempList later drops as part of a longer
// word.
float gameViewController::searchForWords() {
  busy = true;
  numMatches = 0;
  if (!dryRun) ignoreKVOforSwaps = true;
  ResourceManager& rules = *g_ResManager;

  // In playback the pass takes the words already in tempFoundList; the board is not searched and
  // nothing is added to the move record.
  if (playingBackMoves) {
    numMatches = static_cast<int>(tempFoundList.size());
  } else {
    // Zero-filled, with one character to spare, because the string_view made from a line ends at
    // its first null.
    char lines[kLines][kLineLength + 1] = {};
    // A cell is stored twice, once per direction: with eight rows, row 2, column 5 goes to
    // lines[2][5] and to lines[13][2].
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) lines[r][c] = lines[kRows + c][r] = gsm->getLetterAtRow_andCol(r, c);

    const int minimum = rules.level.minimumWordSize;
    for (int i = 0; i < kLines; ++i) {
      const std::string_view line(lines[i]);
      const bool vertical = i >= kRows;
      const int rowCol = vertical ? i - kRows : i;
      rules.dictTrie.forEachWordInLine(line, minimum, [&](int s, int length) {
        ++numMatches;
        if (dryRun) {
          // Break the word up: every letter of it is drawn again.
          for (int k = 0; k < length; ++k) {
            // The line buffer keeps the old letters, so this pass cannot tell whether the new ones
            // form words; that takes another search.
            const int row = vertical ? s + k : rowCol, col = vertical ? rowCol : s + k;
            gsm->setLetterAtRow_andCol_toValue(row, col, rules.level.getRandomChar(dryRun));
          }
        } else {
          addWordToTempList(makeFoundWord(std::string(line.substr(s, length)).c_str(), vertical, s, rowCol));
        }
      });
    }
    if (numMatches > 0 && gsm->playerLastMove) {
      PlayerMoveData& move = *gsm->playerLastMove;
      recordMoveType(kMoveWordsFormed);
      Array kept;
      for (const auto& w : tempFoundList) kept.push_back(Value(w));
      // Adds one archive per pass with a find, so the words of a move's cascades stay grouped by
      // pass. They are archived as makeFoundWord built them, before scoreWord replaces the letter
      // sum in wordScore.
      Array formed = move.wordsFormed.isArray() ? move.wordsFormed.array() : Array();
      formed.push_back(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(std::move(kept)))));
      move.wordsFormed = Value(std::move(formed));
    }
  }

  // Toxic state: while a toxic tile stays on the board, no word of the pass scores.
  const int toxicOnBoard = numToxicTilesOnBoard();
  toxicTileOnBoard = toxicOnBoard > 0;
  activatedList.clear();
  int toxicTaken = 0;
  bool anySuperAnchor = false;
  for (const auto& w : tempFoundList) {
    toxicTaken += w->numToxicTiles;
    anySuperAnchor = anySuperAnchor || w->numAnchorTiles > 0;
  }
  // Has to be settled before the bonus and scoreWord, which both read the flag. With two toxic
  // tiles on the board and one taken, 1 >= 2 fails and the pass scores nothing.
  if (toxicTaken >= toxicOnBoard) toxicTileOnBoard = false;

  const int k = static_cast<int>(tempFoundList.size());
  float bonus = 0;
  if (k >= 2 && !toxicTileOnBoard) {
    // Paid once per pass for the words beyond the first: at 50 a word, three words add 100.
    bonus = static_cast<float>((k - 1) * rules.tuning.multipleWordBonus);
    addToScore(bonus);
  }

  const bool broken = board::gameType() == gameStateModel::kBroken;
  bool anyMine = false, anyScored = false, anyTwoSpecials = false, anySpecial = false, anyToxic = false;
  float delay = 0;
  const auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  for (int i = 0; i < k; ++i) {
    const Ref<foundListData> w = tempFoundList[i];
    const int specials = w->numBrokenTiles + w->numMultipliers + w->numAnchorTiles;
    anyTwoSpecials = anyTwoSpecials || specials >= 2;
    anySpecial = anySpecial || specials >= 1;
    anyToxic = anyToxic || w->numToxicTiles > 0;
    anyMine = anyMine || w->numMines > 0;
    // Must come before the next line: until this call wordScore is the bare letter sum, not the
    // points earned.
    scoreWord(w);
    anyScored = anyScored || w->wordScore > 0;
    // The second word carries the bonus mark for the whole pass, and its extent grows to cover the
    // first word too. Later words leave both alone.
    if (i == 1 && !toxicTileOnBoard) {
      w->wordExtent = CGRectUnion(tempFoundList[0]->wordExtent, w->wordExtent);
      w->hasMultiWordBonus = !broken || anySuperAnchor;
    }
    // The timer holds a shared pointer, which keeps the controller alive until the weld. Three
    // words start at 0, 1 and 2 intervals, and no interval is added after the last.
    board::after(self, delay, [self, w] { self->activateTiles(w); });
    if (i < k - 1) delay += kWeldInterval;
  }
  if (k > 0) {
    // Chosen now because numCascade may have moved on when the timer fires. The pointer stays
    // valid as it points to a string literal.
    const char* sound = summarySound(anyMine, anyScored, anyTwoSpecials, anySpecial, numCascade, bonus);
    board::after(self, delay + kSummarySoundDelay, [sound, anyToxic] {
      board::playSound(sound);
      if (anyToxic) board::playSound("TOXIC_tile_away.caf");
    });
  }
  return delay;
}

// Builds the record from the tiles as they stand. The product starts at 1, so a word without
// multipliers keeps its value, while tiles of 2 and 3 give 6. wordScore is only the letter sum
// here; scoreWord finishes it.
Ref<foundListData> gameViewController::makeFoundWord(const char* word, bool vertical, int start, int rowCol) const {
  auto record = foundListData::initWithWord_andScore(word, 0);
  record->isVertical = vertical;
  record->pieceIndex = start;
  record->rowColIndex = rowCol;
  float sum = 0;
  int product = 1;
  const TileList tiles = tilesOfWord(*record);
  for (const auto& tile : tiles) {
    sum += tile->letterValue();
    if (const int m = tile->multiplier()) {
      product *= m;
      ++record->numMultipliers;
    }
    // Mind the crossed names: superAnchorTile() feeds numAnchorTiles and anchorTile() feeds
    // numBrokenTiles. scoreWord's bonuses use the same pairing.
    record->numAnchorTiles += tile->superAnchorTile();
    record->numBrokenTiles += tile->anchorTile();
    record->numToxicTiles += tile->toxicTile();
    record->numBlanks += tile->wasBlank;
    record->numGigawatts += tile->isGigawattTile();
    record->numMines += tile->isMineTile();
  }
  record->multiplier = product;
  record->wordScore = sum;
  if (!tiles.empty()) {
    const CGRect first = tiles.front()->frame(), last = tiles.back()->frame();
    // Runs from the first tile's near edge to the last one's far edge: three tiles 40 wide at 0,
    // 40 and 80 give 80 - 0 + 40 = 120.
    const float width = vertical ? first.size.width : last.origin.x - first.origin.x + last.size.width;
    const float height = vertical ? last.origin.y - first.origin.y + last.size.height : first.size.height;
    record->wordExtent = CGRectMake(first.origin.x, first.origin.y, width, height);
  }
  return record;
}

// Keeps the list free of words that lie inside another on the same line. Words that cross, or
// overlap only in part, both stay.
void gameViewController::addWordToTempList(const Ref<foundListData>& word) {
  prevMoveType = 0;
  // Tested before the containment check below, so a named word counts even when a longer word
  // swallows it.
  if (board::gameType() != gameStateModel::kTwoPlayer)
    for (const auto& named : kNamedWords)
      if (word->asString() == named.word) board::reportAchievement(named.achievement);

  const int newStart = word->pieceIndex;
  const int newEnd = newStart + static_cast<int>(word->asString().size());
  for (auto it = tempFoundList.begin(); it != tempFoundList.end();) {
    const foundListData& old = **it;
    if (old.isVertical != word->isVertical || old.rowColIndex != word->rowColIndex) {
      ++it;
      continue;
    }
    const int oldStart = old.pieceIndex, oldEnd = oldStart + static_cast<int>(old.asString().size());
    // Ends are exclusive. A word at 1 to 4 is dropped when one at 0 to 4 arrives, and an equal
    // span is replaced. The loop goes on, since a long word can swallow several.
    if (oldStart >= newStart && oldEnd <= newEnd) {
      it = tempFoundList.erase(it);
      continue;
    }
    // Nothing has been erased by this point if the list held only maximal words: a word inside the
    // new one would also lie inside this old one.
    if (newStart >= oldStart && newEnd <= oldEnd) return;
    ++it;
  }
  tempFoundList.push_back(word);
}

// Counts on the board itself rather than from the record, so it has to run before the word's tiles
// leave.
int gameViewController::numAnchorTiles(const foundListData& word) const {
  const TileList tiles = tilesOfWord(word);
  return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [](const auto& t) { return t->superAnchorTile(); }));
}

int gameViewController::numBrokenTiles(const foundListData& word) const {
  const TileList tiles = tilesOfWord(word);
  return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [](const auto& t) { return t->anchorTile(); }));
}

// Turns the letter sum in wordScore into the final score in place, so it must run once per word; a
// second call would start from the score. The result is the number of special tiles counted, not
// points.
int gameViewController::scoreWord(const Ref<foundListData>& word) {
  const PreferenceSet& rules = g_ResManager->tuning;
  const bool normal = board::gameType() == gameStateModel::kNormal;
  const int length = static_cast<int>(word->asString().size());
  float base = word->wordScore;
  if (rules.wordLengthMultiply) base = base * static_cast<float>(length);

  int super = 0;
  float anchorBonus = 0;
  // The setting is both switch and amount: at 0 the tiles are not counted in the statistics or the
  // result either.
  if (rules.useAnchorTileBonus > 0) {
    super = numAnchorTiles(*word);
    gsm->setStat_anchorTilesCleared(gsm->stat_anchorTilesCleared() + super);
    gsm->anchorTilesClearedThisLevel += super;
    if (super == 3 && normal) board::reportAchievement("ScrapMerchant");
    anchorBonus = static_cast<float>(rules.useAnchorTileBonus * super);
  }
  int broken = 0;
  float brokenBonus = 0;
  if (rules.useBrokenTileBonus > 0) {
    broken = numBrokenTiles(*word);
    gsm->setStat_brokenTilesCleared(gsm->stat_brokenTilesCleared() + broken);
    gsm->brokenTilesClearedThisLevel += broken;
    if (broken == 2 && normal) board::reportAchievement("HotStuff");
    brokenBonus = static_cast<float>(broken * rules.useBrokenTileBonus);
  }
  float cascadeBonus = 0;
  if (numCascade > 0) {
    word->hasCascadeBonus = true;
    cascadeBonus = static_cast<float>(rules.bonusCascadeWords);
  }
  float score = 0;
  if (toxicTileOnBoard) {
    word->hasCascadeBonus = false;
  } else {
    numWordsFormedWhileToxicTilePresent = 0;
    // The multiplier acts on the letter base alone; the bonuses are added flat. A base of 10,
    // multiplier 2, one toxic tile and a cascade bonus of 20 give 30 + 20 + 20 = 70.
    score = 30.0f * static_cast<float>(word->numToxicTiles) +
            (((static_cast<float>(word->multiplier) * base + cascadeBonus) + anchorBonus) + brokenBonus);
  }
  // The broken challenge pays only for words that take a broken tile (a super-anchor tile) off
  // the board. The rest weld for nothing, so they are settled before the best word is: a word
  // that paid nothing is never the game's highest scored word.
  if (board::gameType() == gameStateModel::kBroken && word->numAnchorTiles == 0) {
    score = 0;
    word->hasCascadeBonus = false;
  }
  word->wordScore = score;
  if (score > static_cast<float>(gsm->stat_highestScoredWord())) {
    gsm->setStat_highestScoredWord(static_cast<int>(score));
    gsm->setStat_highestScoredWordString(word->asString().c_str());
  }
  // Does not depend on the score, so a word that paid nothing can still win this award. The notice
  // is queued here, not shown.
  if (todaysWordManager && todaysWordManager->todaysWord() == word->asString() &&
      !todaysWordManager->hasPlayedWord(word->asString())) {
    todaysWordManager->awardGigawattsForMatchingTodaysWord();
    waitingAlertList.push_back(kWordOfTheDayNotice);
  }
  return super + broken;
}

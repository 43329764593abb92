// The refill after a weld: welded tiles leave the board bottom up, the tiles above fall into
// the gaps (a broken tile holds fast), new tiles drop in from above each column, and the new
// tiles are balanced (blanks, q's, rare letters, vowels, one u, at most one toxic tile).
#include <algorithm>
#include <string_view>

#include "RandomSource.h"
#include "board/BoardServices.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "board/BoardSize.h"
#include "common/WordValue.h"

namespace {

using board::kCols;
using board::kRows;
// What a surplus rare letter becomes.
constexpr std::string_view kOtherLetters = "abcdefghiklmnoprstuwy";
constexpr int kMaxQs = 3;
constexpr int kMaxRareLetters = 7;
constexpr int kMaxNewBlanks = 2;
constexpr int kLooseTilesPerBlank = 6;
// A redraw that keeps failing gives up and keeps its last letter: a letter table that can
// yield only one letter, or only vowels, would otherwise never let the move end.
constexpr int kMaxRedraws = 64;
// The vowels the new tiles top the board up to. A two-player board wants them in its top half,
// where both players' swaps reach: that half is brought to five, or else the board to twelve.
constexpr int kVowelsInTopHalf2P = 5;
constexpr int kVowelsOnBoard2P = 12;
constexpr int kVowelsOnBoard = 10;
// A new toxic tile stays only while the player holds at least this many basic swaps.
constexpr int kBasicSwapsForToxic = 20;

std::uint32_t pick(std::size_t size) { return RandomSource::arc4random() % static_cast<std::uint32_t>(size); }

}  // namespace

void gameViewController::scanBoardAfterDelay() { collapseTiles(true); }

void gameViewController::stoppedCollapse() { scanBoard(true); }

int gameViewController::getCascadeLimit() const { return board::gameType() == gameStateModel::kBroken ? 1 : 4; }

char gameViewController::setLetter_forPiece(char letter, const Ref<shapeBlock>& tile) {
  tile->setLetter(letter);
  return tile->letter;
}

void gameViewController::balanceMultipliersForPiece_andLetter(const Ref<shapeBlock>& tile, char letter) {
  tile->addExtra2x = tile->addExtra3x = tile->addExtra4x = false;
  setLetter_forPiece(letter, tile);
}

void gameViewController::moveTileOffBoard_inRow_andColumn(const Ref<shapeBlock>& tile, int row, int column) {
  gsm->loosePieceList[column].push_back(tile);
  tile->setHidden(true);
  CGRect f = tile->frame();
  f.origin.y = -gsm->pieceHeight;
  tile->setFrame(f);
  tile->reset();
  gsm->setPieceAtRow_andCol_toValue(row, column, nullptr);
  gsm->setLetterAtRow_andCol_toValue(row, column, ' ');
}

void gameViewController::relabel(const Ref<shapeBlock>& tile, char letter) {
  // The tile may keep another letter than the one asked for: the map takes what it holds.
  gsm->setLetterAtRow_andCol_toValue(tile->yPos, tile->xPos, setLetter_forPiece(letter, tile));
}

void gameViewController::addBlanks_toList(int count, TileList& list) {
  if (list.empty() || count < 1) return;
  for (int n = 0; n < count && !list.empty(); ++n) {
    std::size_t at = pick(list.size());
    for (int tries = 0; list[at]->isBlank && tries < kMaxRedraws; ++tries) at = pick(list.size());
    relabel(list[at], ' ');
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

char gameViewController::drawNewTileLetter() {
  LevelState& level = g_ResManager->level;
  const bool noVowels = cascadeWordCount >= getCascadeLimit();
  char letter = level.getRandomChar(0);
  for (int tries = 0; tries < kMaxRedraws && (letter == previousRandomLetter || (noVowels && isVowel(letter))); ++tries)
    letter = level.getRandomChar(0);
  return letter;
}

void gameViewController::collapseTiles(bool animate) {
  // Word bookkeeping of the pass being cleared.
  const int n = static_cast<int>(tempFoundList.size());
  tempFoundList.clear();
  maxMatchCount = std::max(maxMatchCount, n);
  if (n == 3) board::reportAchievement("Trifecta");
  if (n >= 4) board::reportAchievement("Overachiever");
  if (numCascade > 0) gsm->setStat_cascadedWordCount(gsm->stat_cascadedWordCount() + n);
  if (n >= 2) gsm->setStat_multiwordCount(gsm->stat_multiwordCount() + n);
  cascadeWordCount = numCascade > 0 ? cascadeWordCount + n : 0;
  ++numCascade;
  if (numCascade == 4) board::reportAchievement("LuckOfTheIrish");
  if (numCascade >= 5 && maxMatchCount >= 2) board::reportAchievement("CrazyCascade");

  TileList newTiles;
  int fallDistance = 0, looseLeft = 0;
  const bool normal = board::gameType() == gameStateModel::kNormal;
  for (int c = 0; c < kCols; ++c) {
    int anchorRow = -1;
    for (int r = kRows - 1; r >= 0; --r) {
      const auto tile = gsm->getPieceAtRow_andCol(r, c);
      if (!tile || !tile->active) continue;
      gsm->setStat_tilesUsed(gsm->stat_tilesUsed() + 1);
      gsm->tilesTillGigawatt -= 1;
      if (tile->superAnchorTile()) anchorRow = r;
      moveTileOffBoard_inRow_andColumn(tile, r, c);
    }
    int gap = 0;
    for (int r = kRows - 1; r >= 0; --r) {
      const auto tile = gsm->getPieceAtRow_andCol(r, c);
      if (!tile) {
        ++gap;
      } else if (tile->superAnchorTile()) {
        // A broken tile holds fast: what lies above falls onto it, the cells below stay empty.
        gap = 0;
        continue;
      } else if (gap > 0) {
        const CGRect target = gsm->getRectAtRow_andCol(r + gap, c);
        gsm->setPieceAtRow_andCol_toValue(r, c, nullptr);
        gsm->setLetterAtRow_andCol_toValue(r, c, ' ');
        tile->yPos += gap;
        slidePiece_toSlot_distance(tile, target, gap);
        fallDistance = std::max(fallDistance, gap);
      } else {
        continue;
      }
      if (r == anchorRow && gap >= 7 && normal) board::reportAchievement("Avalanche");
    }
    auto& loose = gsm->loosePieceList[c];
    for (int i = 1; i <= gap && !loose.empty(); ++i) {
      const Ref<shapeBlock> tile = loose.front();
      CGRect f = tile->frame();
      f.origin.y = -i * gsm->pieceHeight;
      tile->setFrame(f);
      tile->setHidden(false);
      tile->reset();
      const CGRect target = gsm->getRectAtRow_andCol(gap - i, c);
      tile->xPos = c;
      tile->yPos = gap - i;
      const char letter = drawNewTileLetter();
      previousRandomLetter = letter;
      balanceMultipliersForPiece_andLetter(tile, letter);
      loose.erase(loose.begin());
      slidePiece_toSlot_distance(tile, target, gap);
      newTiles.push_back(tile);
      fallDistance = std::max(fallDistance, gap);
    }
    looseLeft += static_cast<int>(loose.size());
  }

  const TileList replaced = newTiles;
  if (!newTiles.empty()) balanceNewTiles(newTiles, looseLeft);
  if (!replaced.empty()) replaceTiles(replaced);
  if (fallDistance > 0) fallingSoundRef = board::playSound("TileFalling.caf");
  if (!animate) return;
  busy = true;
  if (animatedList.empty()) {
    stoppedCollapse();
    return;
  }
  if (fallDistance == 0) board::playSound("clearUnderBlackSpace.caf");
  newTilesHaveAnchor = std::any_of(animatedList.begin(), animatedList.end(),
                                   [](const auto& t) { return t->superAnchorTile(); });
  tilesFalling = true;
}

void gameViewController::balanceNewTiles(TileList& newTiles, int looseLeft) {
  const auto countBoard = [](auto test) {
    int count = 0;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        if (test(r, c)) ++count;
    return count;
  };
  const auto letterAt = [this](int r, int c) { return gsm->getLetterAtRow_andCol(r, c); };
  const auto tileAt = [this](int r, int c) { return gsm->getPieceAtRow_andCol(r, c); };
  LevelState& level = g_ResManager->level;
  const int type = board::gameType();

  // 1. Blanks, up to the level's number, fewer while many tiles wait above the board.
  const int blanks = countBoard([&](int r, int c) {
    const auto t = tileAt(r, c);
    return t && (letterAt(r, c) == ' ' || t->wasBlank);
  });
  const int toxicOnBoard = countBoard([&](int r, int c) {
    const auto t = tileAt(r, c);
    return t && t->toxicTile();
  });
  int k = level.percentBlankTiles - looseLeft / kLooseTilesPerBlank - blanks;
  k = std::min({k, kMaxNewBlanks, static_cast<int>(newTiles.size())});
  addBlanks_toList(k, newTiles);

  // 2. At most three q's.
  const int qs = countBoard([&](int r, int c) { return letterAt(r, c) == 'q'; });
  TileList collected;
  for (const auto& t : newTiles)
    if (gsm->getLetterAtRow_andCol(t->yPos, t->xPos) == 'q') collected.push_back(t);
  const int r = std::max(0, std::min(static_cast<int>(collected.size()), qs - kMaxQs));
  for (int i = 0; i < r; ++i) {
    const std::size_t at = pick(collected.size());
    char letter = level.getRandomChar(0);
    for (int tries = 0; letter == 'q' && tries < kMaxRedraws; ++tries) letter = level.getRandomChar(0);
    relabel(collected[at], letter);
    collected.erase(collected.begin() + static_cast<std::ptrdiff_t>(at));
  }

  // 3. At most seven rare letters.
  const int rare = countBoard([&](int r2, int c) { return isRareLetter(letterAt(r2, c)); });
  collected.clear();
  for (const auto& t : newTiles)
    if (isRareLetter(gsm->getLetterAtRow_andCol(t->yPos, t->xPos))) collected.push_back(t);
  const int surplus = std::min(static_cast<int>(collected.size()), rare - kMaxRareLetters);
  for (int i = 0; i < surplus; ++i) {
    const std::size_t at = pick(collected.size());
    relabel(collected[at], kOtherLetters[RandomSource::arc4random() % kOtherLetters.size()]);
    collected.erase(collected.begin() + static_cast<std::ptrdiff_t>(at));
  }

  // 4-6. Vowels and a u for the q's; the broken challenge keeps its letters lean.
  if (type != gameStateModel::kBroken) {
    const int vowels = countBoard([&](int r2, int c) { return isVowel(letterAt(r2, c)); });
    const int vowelsTop = countBoard([&](int r2, int c) { return r2 < kRows / 2 && isVowel(letterAt(r2, c)); });
    int wanted = 0;
    if (type == gameStateModel::kTwoPlayer)
      wanted = vowelsTop < kVowelsInTopHalf2P ? kVowelsInTopHalf2P - vowelsTop
                                              : std::max(kVowelsOnBoard2P - vowels, 0);
    else
      wanted = std::max(kVowelsOnBoard - vowels, 0);
    wanted = std::min(wanted, static_cast<int>(newTiles.size()));
    TileList copy = newTiles;
    for (int i = 0; i < wanted; ++i) {
      const std::size_t at = pick(copy.size());
      relabel(copy[at], kVowels[RandomSource::arc4random() % kVowels.size()]);
      copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const int us = countBoard([&](int r2, int c) { return letterAt(r2, c) == 'u'; });
    const int m = std::min(qs - r - us, static_cast<int>(newTiles.size()));
    if (m >= 1) relabel(newTiles[pick(newTiles.size())], 'u');
  }

  // 7. A new toxic tile stays only as the board's single one, and only with enough basic swaps.
  int kept = 0;
  for (const auto& t : newTiles) {
    if (!t->toxicTile()) continue;
    if (kept + toxicOnBoard <= 1 && gsm->numSwaps >= kBasicSwapsForToxic)
      ++kept;
    else
      t->setSpecial(0);
  }
}

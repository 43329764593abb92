// The end of a move and the way from level to level: the last scan of a move, the swaps that
// arrived during it, the notices it earned, the level test, the end by levels, the end-of-level
// bonus and the level change with its statistics and panel.
#include <algorithm>

#include "board/BoardSize.h"
#include "NSStringFormat.h"
#include "NSUserDefaults.h"
#include "board/BoardServices.h"
#include "board/SwapKind.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "economy/gigawattManager.h"
#include "economy/wordOfTheDayManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "common/AnalyticsFacade.h"
#include "common/ImageCache.h"
#include "common/nagManager.h"
#include "common/radialGuageController.h"
#include "sound/SoundFacade.h"
#include "board/DialogNumbers.h"
#include "board/Unveiling.h"

namespace {

using board::kCols;
using board::kRows;
constexpr double kNewLevelDelay = 0.5;
constexpr int kCascadeNag = 5;
constexpr int kGapsForWrenchHint = 10;
// The levels (gameStateModel::curLevel) whose start introduces the toxic tile and the score
// multipliers.
constexpr int kToxicIntroLevel = 24;
// These are curLevel values, which run one below the number n = curLevel + 1 used for the special
// kinds' startLevel and the wrench level: 10 here is the level where n is 11.
constexpr int kMultiplier3xLevel = 10;
constexpr int kMultiplier4xLevel = 14;

// End-of-level bonus points and the swaps they give, highest first.
constexpr struct {
  // nextLevelBonusSwaps takes the first row the bonus reaches, so a small row placed above a
  // larger one would hide it.
  int points, swaps;
} kBonusSwaps[] = {{3000, 8}, {2500, 7}, {2000, 6}, {1200, 5}, {800, 4}, {500, 3}, {250, 2}};

using namespace dialognumber;

}  // namespace

// Runs once per round of a cascade. While words are found it schedules the collapse and returns
// with busy untouched; the round that finds none does the work of the move's end. previous is read
// before the search because numMatches is then tested as this round's result.
void gameViewController::scanBoard(bool afterCollapse) {
  const int previous = numMatches;
  const float delay = searchForWords();
  if (numMatches > 0) {
    // The callback holds a shared pointer, so the controller outlives the wait even if the screen
    // lets go of it.
    auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
    board::after(self, delay + g_ResManager->tuning.collapseDelay, [self] { self->scanBoardAfterDelay(); });
    return;
  }
  busy = false;
  // Lowered before addNewSwaps, whose setters should run with the flag down.
  ignoreKVOforSwaps = false;
  // A replayed move resets the move's counters and stops here: it earns no swaps, passes no level,
  // shows no notice and saves nothing.
  if (playingBackMoves) {
    moveFinished();
    return;
  }
  addNewSwaps();
  const bool levelChanged = checkForNewLevel();
  // Needs a scan after a collapse, an earlier round that matched, and no level change; a move that
  // formed no words places nothing.
  if (afterCollapse && previous > 0 && !levelChanged) placeGigawatts();
  if (levelChanged) {
    // Drops what the finished move had queued, including the new-swaps notice that addNewSwaps may
    // have pushed just above.
    waitingAlertList.clear();
  } else {
    showEndMoveAlerts(previous > 0);
    scanForSpecialTiles();
  }
  // Must follow showEndMoveAlerts, which still reads usedSwapSinceLastScan; moveFinished clears
  // it.
  moveFinished();
  gameManager::instance()->saveGames();
}

// Closes the books on one move, replayed or played. The cascade count is compared with the nag
// limit and the record before it is zeroed for the next move.
void gameViewController::moveFinished() {
  if (cascadeWordCount >= kCascadeNag) nagManager::instance()->timeToNag_Game = true;
  executingApocalypse = false;
  if (cascadeWordCount > gsm->stat_longestCascade()) gsm->setStat_longestCascade(cascadeWordCount);
  cascadeWordCount = 0;
  usedSwapSinceLastScan = false;
}

// Hands over the swaps earned during the move. Only basic swaps queue a notice, but any of the
// four kinds refreshes the gauges and plays the sound. The waiting counters are zeroed last, so
// the next move starts from none.
void gameViewController::addNewSwaps() {
  if (newSwapsWaiting > 0) waitingAlertList.push_back(kNewSwapsNotice);
  const int type = board::gameType();
  if (newSwapsWaiting > 0 || newJumpSwapsWaiting > 0 || newGroupSwapsWaiting > 0 || newReverseSwapsWaiting > 0) {
    if (type == gameStateModel::kNormal && swapGaugeDial)
      swapGaugeDial->update(static_cast<float>(gsm->pointsTillSwapReset));
    if (type != gameStateModel::kSandbox && specialSwapGaugeDial)
      specialSwapGaugeDial->update(static_cast<float>(gsm->pointsTillReverseSwapReset));
    board::playSound("newSwaps.caf");
  }
  refreshSwapCounts();
  newSwapsWaiting = newJumpSwapsWaiting = newGroupSwapsWaiting = newReverseSwapsWaiting = 0;
  for (const auto& dial : {swapGaugeDial, specialSwapGaugeDial})
    if (dial) dial->maxOut(false);
}

void gameViewController::refreshSwapCounts() {
  // Writes each count back to itself: the value stays the same, and the call through the setter is
  // the point, since a plain assignment would bypass whatever the setter does besides storing.
  for (const SwapKind* kind : swapkinds::kRecordOrder) (gsm.get()->*kind->setCount)((*gsm).*kind->count);
}

// Shows the queued notices first, then hints drawn from the swap counts and the board. Those
// counts must still be the finished move's, so this runs before moveFinished.
void gameViewController::showEndMoveAlerts(bool wordsFormed) {
  auto& queue = waitingAlertList;
  // The blank-tile tutorial and the challenge notice come last, 71 after 27.
  for (int moved : {kBlankHintDialog, kBrokenUnlockedNotice})
    if (queue.size() >= 2)
      if (auto it = std::find(queue.rbegin(), queue.rend(), moved); it != queue.rend()) {
        // A reverse iterator's base is one past its element, so the step by next is what makes
        // erase hit the entry found and not its neighbour.
        queue.erase(std::next(it).base());
        queue.push_back(moved);
      }
  // Taken before the loop shrinks the queue, so the test below knows whether the blank hint had
  // company at the start.
  const std::size_t queued = queue.size();
  while (!queue.empty()) {
    const int entry = queue.front();
    // The blank hint appears only alone and without a cascade. With a new-swaps notice and the
    // hint queued, queued is 2: the notice shows, the loop stops, and the hint waits in the queue
    // for a later move, along with anything behind it.
    if (entry == kBlankHintDialog && (numCascade > 0 || queued > 1)) break;
    // Removed before it is shown, so code that reaches the queue from the dialog does not meet the
    // same entry again.
    queue.erase(queue.begin());
    if (entry == kWordOfTheDayNotice) {
      if (todaysWordManager) todaysWordManager->userMatchedTodaysWord();
    } else {
      showDialog(entry);
    }
  }

  const int type = board::gameType();
  gameStateModel& g = *gsm;
  if (usedSwapSinceLastScan) {
    const int total = swapkinds::total(g);
    // Equality makes the alert fire at one count, and the second test wants it reached from above
    // or held. With a threshold of 5, a previous total of 6 alerts; a previous total of 3 does
    // not, because the player has just gained swaps.
    if (total == lowSwapThreshold && total <= prevTotalNumSwaps) {
      lowSwapAlert(true);
      if (g.numSwaps > 0 && enableDisplay[unveiling::kGigawattFlag]) showDialog(kFiveSwapsDialog);
    }
    if (g.numSwaps == 15 && g.numMetaLevel == 1 && g.numSwaps <= prevNumSwaps) showDialog(kFifteenSwapsDialog);
    if (g.numSwaps == 0 && g.numJumpSwaps == 0 && g.numReverseSwaps + g.numGroupSwaps > 0) showDialog(kOnlySpecialSwapsLeftDialog);
    if (g.numSwapsUsed == 15 && !hasMadeDiagonalSwap) {
      showDialog(kDiagonalSwapDialog);
      AnalyticsFacade::logEvent("Game_PopupDiagonal");
    }
    if (total == 1 && type == gameStateModel::kNormal) {
      const int price = swapRefillPrice();
      const int balance = gigawattManager::instance()->numWatts();
      // The refill is offered once per level, as recordLevelStatistics lowers the flag, and only
      // when the balance covers the price. The flag is raised before the dialog opens.
      if (!seen1swapRemainingThisLevel && balance >= price && g.numMetaLevel >= 2) {
        seen1swapRemainingThisLevel = true;
        auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
        showDialog(kOneSwapLeftDialog, board::dictionary({{"gigawattPrice", price}, {"numAvailableWatts", balance}}),
                   [self] { self->swapRefill(); });
      }
    }
  }
  // Can return after each move with 10 or more gaps until wrenchesUsed leaves zero.
  if (numGaps() >= kGapsForWrenchHint && g.wrenchesUsed < 1 && type == gameStateModel::kNormal && enableDisplay[unveiling::kGigawattFlag]) {
    auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
    showDialog(kManyGapsDialog, Value(), [self] { self->doWrench(); });
  }
  // The old value is tested and then raised, and only for moves that formed words: counting from
  // 0, the first three pass silently and the fourth warns.
  if (wordsFormed && numWordsFormedWhileToxicTilePresent++ >= 3) showDialog(kToxicWarningDialog);
}

// Returns true when the usual end-of-move notices must not follow: the levels have run out, a new
// board is on its way, or checkForGameLoss says so. A level passed on the same board is started
// here at once and does not by itself give true.
bool gameViewController::checkForNewLevel() {
  const int type = board::gameType();
  const LevelState& level = g_ResManager->level;
  gameStateModel& g = *gsm;
  // Words formed since the last level-up. A broken-tile game ignores this figure for its test and
  // asks whether such a tile is left on the board.
  int d = numWordsFormedThisGame() - g.threshholdLastLevelUp;
  bool reached = type == gameStateModel::kBroken ? !boardHoldsBrokenTile() : d >= level.numWordsNextLevel;
  // The panels and tutorials of the level behind have closed, but the board screen stays: what
  // they drew would be held for the rest of the game, each level's adding to the last. A level
  // reached lets it go as a change of screen does; the pictures the board's views hold stay.
  if (reached) trimImageCaches();
  int passed = 0;
  while (reached) {
    // Copied before the level number moves: level is a reference, read again below for the level
    // just reached, while the charge must be the quota of the one left behind.
    const int quota = level.numWordsNextLevel;
    g.setCurLevel(g.curLevel + 1);
    // Tested straight after the number rises, before anything is read for a level beyond the end
    // of the list.
    if (checkForGameOver()) return true;
    g.threshholdLastLevelUp += quota;
    if (level.newBoard) {
      if (swapkinds::total(g) < 1 && type != gameStateModel::kTwoPlayer) board::reportAchievement("Clearinghouse");
      // A new board drops surplus words, where the line above carries them over. With a threshold
      // of 40, a quota of 20 and 65 words formed, carrying gives 60 and leaves 5 toward the next
      // level; here it becomes 65 and leaves none.
      g.threshholdLastLevelUp = numWordsFormedThisGame();
      // Raised before the wait, so the board counts as busy until beginNewLevel runs.
      busy = true;
      board::playSound("endLevelBell.caf");
      auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
      board::after(self, kNewLevelDelay, [self] { self->beginNewLevel(); });
      return true;
    }
    d -= quota;
    ++passed;
    // Only a normal game can pass several levels in one move. With d at 25 and quotas of 10, 12
    // and 20, d falls to 15, then 3, and the loop stops after two levels.
    reached = type == gameStateModel::kNormal && d >= level.numWordsNextLevel;
  }
  if (passed > 0) beginNewLevel();
  return checkForGameLoss();
}

bool gameViewController::boardHoldsBrokenTile() const {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (const auto t = gsm->getPieceAtRow_andCol(r, c); t && t->superAnchorTile()) return true;
  return false;
}

bool gameViewController::checkForGameOver() {
  // curLevel counts from zero: with 30 levels in the list, 29 is the last one playable and 30 ends
  // the game.
  if (gsm->curLevel < static_cast<int>(g_ResManager->tuning.levelList.size())) return false;
  board::playSound("gameEnd.caf");
  busy = true;
  gsm->gameStatus = gameStateModel::kAllLevelsDone;
  destroyBoard();
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  board::after(self, 7.0, [self] { self->processGameOver(); });
  return true;
}

// Values the swaps left over at the end of a level. It reads the live counts, so beginNewLevel
// must call it, directly and through nextLevelBonusSwaps, before writing the new level's counts.
// Three swaps at 50 points and two at 100 make 350, and a factor of 2 makes 700.
int gameViewController::eolSwapBonus() {
  const gameStateModel& g = *gsm;
  if (g.numMetaLevel < 2) return 0;
  const int factor = board::gameType() == gameStateModel::kNormal ? gigawattManager::instance()->upgradeEOL() : 1;
  int bonus = 0;
  for (const SwapKind& kind : swapkinds::kAll) bonus += kind.endOfLevelPoints * g.*kind.count;
  bonus *= factor;
  if (bonus >= 1000) nagManager::instance()->timeToNag_Game = true;
  return bonus;
}

int gameViewController::nextLevelBonusSwaps() {
  const int type = board::gameType();
  if (type == gameStateModel::kReverse || type == gameStateModel::kBroken) return 0;
  const int bonus = eolSwapBonus();
  // The first row reached wins: a bonus of 2000 gives 6 swaps, 1999 gives 5, and anything below
  // 250 falls through to none.
  for (const auto& step : kBonusSwaps)
    if (bonus >= step.points) return step.swaps;
  return 0;
}

// Compares the finished level with the records, clears its counters and reports it. It runs before
// the new swap counts are set, so the event shows what the player really had left.
void gameViewController::recordLevelStatistics() {
  gameStateModel& g = *gsm;
  seen1swapRemainingThisLevel = false;
  // Swaps per word, where lower is better: 12 swaps for 8 words give 1.5. The value -1 stands for
  // no ratio and also avoids dividing by zero.
  const float spw = g.numWordsFormedThisLevel > 0
                        ? static_cast<float>(g.swapsUsedThisLevel) / static_cast<float>(g.numWordsFormedThisLevel)
                        : -1.0f;
  const float pps = g.swapsUsedThisLevel > 0 ? static_cast<float>(g.pointsScoredThisLevel / g.swapsUsedThisLevel) : -1.0f;
  // A negative record means none has been set yet, so the first finished level always sets it.
  if (g.stat_FewestSwapsUsedPerLevel() < 0 || g.swapsUsedThisLevel < g.stat_FewestSwapsUsedPerLevel())
    g.setStat_FewestSwapsUsedPerLevel(g.swapsUsedThisLevel);
  g.setStat_MostTilesClearedPerLevel(std::max(g.stat_MostTilesClearedPerLevel(), g.tilesClearedThisLevel));
  g.setStat_MostAnchorTilesClearedPerLevel(
      std::max(g.stat_MostAnchorTilesClearedPerLevel(), g.anchorTilesClearedThisLevel));
  g.setStat_MostBrokenTilesClearedPerLevel(
      std::max(g.stat_MostBrokenTilesClearedPerLevel(), g.brokenTilesClearedThisLevel));
  // A level without words has no ratio: the best of the earlier levels stays.
  if (spw >= 0 && (g.stat_BestSPWperLevel() < 0 || spw < g.stat_BestSPWperLevel())) g.setStat_BestSPWperLevel(spw);
  // spw and pps had to be computed above, because the counters they come from are gone once this
  // runs.
  g.numBlanksUsedThisLevel = g.swapsUsedThisLevel = g.pointsScoredThisLevel = g.anchorTilesClearedThisLevel =
      g.brokenTilesClearedThisLevel = g.numWordsFormedThisLevel = 0;
  if (board::gameType() == gameStateModel::kNormal) {
    AnalyticsFacade::logEvent_withParameters(
        NSString::stringWithFormat("End of Level Stats, Level #%i", g.numMetaLevel),
        board::dictionary({{"Score", g.score()},
                           {"General Swaps Remaining", g.numSwaps},
                           {"Group Swaps Remaining", g.numGroupSwaps},
                           {"Reverse Swaps Remaining", g.numReverseSwaps},
                           {"Jump Swaps Remaining", g.numJumpSwaps},
                           {"SPW This Level", spw},
                           {"PPS This Level", pps}}));
  }
}

// Works out the swaps for the level just reached. On the same board it applies them, starts the
// level and returns false; for a new board it settles the old level, queues the panels and returns
// true, leaving the start to a panel callback.
bool gameViewController::beginNewLevel(bool firstLevel) {
  const LevelState& level = g_ResManager->level;
  const PreferenceSet& rules = g_ResManager->tuning;
  gameStateModel& g = *gsm;
  const int type = board::gameType();
  const bool newBoardLevel = !firstLevel && level.newBoard;
  int bonusPoints = 0;
  if (newBoardLevel) {
    // Both calls depend on the old level's figures: the bonus needs the leftover swaps, and the
    // statistics need its counters.
    bonusPoints = eolSwapBonus();
    recordLevelStatistics();
  }
  // The counts before the level and the ones it starts with, by the table's rows.
  std::array<int, swapkinds::kAll.size()> before{};
  for (const SwapKind& kind : swapkinds::kAll) before[swapkinds::indexOf(kind)] = g.*kind.count;
  // The new counts are built in this copy, so the game's own counts stay at the old level's values
  // until the setters run.
  auto next = before;
  const auto count = [&next](const SwapKind& kind) -> int& { return next[swapkinds::indexOf(kind)]; };
  g.tilesTillGigawatt = level.gigawattInterval;
  const SwapKind& basic = swapkinds::kBasic;
  // A reset discards leftovers and restarts the countdown from the present score. With 7 swaps
  // left and a level count of 20, a reset gives 20; otherwise the player has 27.
  if (level.*basic.reset) {
    g.*basic.threshold = g.score();
    (this->*basic.showCountdown)(rules.*basic.step);
    count(basic) = 0;
  }
  count(basic) += level.*basic.levelCount;
  // The special kinds: a kind's first level gives its allotment, later levels their counts.
  const int n = g.curLevel + 1;
  for (const SwapKind* kind : swapkinds::kSpecial) {
    const int start = rules.*kind->startLevel;
    if (n < start) continue;
    if (n == start || level.*kind->reset) {
      g.*kind->threshold = g.score();
      (this->*kind->showCountdown)(rules.*kind->step);
      // The first level of a kind replaces the count with the allotment and skips the level count
      // below. With an allotment of 3 and a following level that adds 2 without a reset, the
      // player goes from 3 to 5 if none are used.
      count(*kind) = n == start ? rules.*kind->allotment : 0;
    }
    if (n != start) count(*kind) += level.*kind->levelCount;
  }

  if (!newBoardLevel) {
    for (const SwapKind* kind : {&basic, &swapkinds::kGroup, &swapkinds::kReverse, &swapkinds::kJump})
      (g.*kind->setCount)(count(*kind));
    startNextLevel(firstLevel);
    // Has to come after startNextLevel, which ends by raising busy; the other way round the board
    // would stay busy on a level that brings no new one.
    busy = false;
    return false;
  }

  if (type == gameStateModel::kNormal) {
    if (g.numMetaLevel == 7 && g.stat_totalBlanksUsed() == 0) board::reportAchievement("Dendrophobe");
    if (g.numMetaLevel == 4 && !g.hasUsedSpecialSwap) board::reportAchievement("Masochist");
  }
  busy = true;
  // Still computed from the leftover swaps, since no setter has run yet.
  const int w = nextLevelBonusSwaps();
  Dictionary counts;
  counts["curLevel"] = Value(g.numMetaLevel - 1);
  counts["newBoardBonus"] = Value(bonusPoints);
  counts["pendingBonusSwaps"] = Value(w);
  for (const SwapKind& kind : swapkinds::kAll) {
    counts[kind.countKey] = Value(before[swapkinds::indexOf(kind)]);
    // Excludes the bonus, which is added only after the panel's values are complete. With 7 left,
    // 20 new and 5 pending, the panel gets 7, 27 and 5, while the game receives 32.
    counts[kind.newCountKey] = Value(count(kind));
  }
  const Value panel(std::move(counts));
  // The pending bonus swaps reach the game now; the panel counts them up separately.
  count(basic) += w;
  // Up for just these four writes, so that the jump to the new counts is kept apart from ordinary
  // changes during play.
  ignoreKVOforSwaps = true;
  for (const SwapKind* kind : {&basic, &swapkinds::kGroup, &swapkinds::kJump, &swapkinds::kReverse})
    (g.*kind->setCount)(count(*kind));
  ignoreKVOforSwaps = false;
  setNumApocalypseSwaps(1);
  g.numUndos = type == gameStateModel::kTwoPlayer ? 2 : 3;
  if (!g_ResManager->isOlderDevice) {
    auto engine = SoundFacade::sharedEngine();
    for (std::uint32_t* loop : {&bgLoopAnchor, &bgLoopBroken, &bgLoopLowSwaps, &bgLoopToxic1, &bgLoopToxic2,
                                &bgLoopGigawatt})
      if (*loop != 0) engine->fadeOutEffect(*loop);
  }
  enableNumberSound(true);
  // Stays up while the panels are open; startNextLevel lowers it.
  g.betweenLevels = true;
  showDialog(kLevelCompletedPanel, panel);
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  showDialog(kNextLevelPanel, panel, [self] { self->clickedNextLevelOK(); }, [self] { self->startNextLevel(); }, false);
  if (type == gameStateModel::kNormal && g.numMetaLevel == 5 && !g_ResManager->bonusModeEnabled[1]) {
    // Enabling the mode makes the test above fail from then on, so the notice is not queued again
    // while the mode stays enabled.
    g_ResManager->enableBonusMode(1);
    showDialog(kBrokenUnlockedNotice);
  }
  return true;
}

// Puts the level into play: introductions first, then the board if the level brings one.
// beginNewLevel calls it directly on the same board, and the next-level panel calls it otherwise.
void gameViewController::startNextLevel(bool firstLevel) {
  gameStateModel& g = *gsm;
  const PreferenceSet& rules = g_ResManager->tuning;
  g.betweenLevels = false;
  if (g.curLevel == kToxicIntroLevel) showDialog(kToxicIntro);
  if (board::gameType() == gameStateModel::kNormal) {
    const int n = g.curLevel + 1;
    auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
    if (n >= unveiling::kWrenchLevel) {
      enableDisplayState(unveiling::kWrenchFlag);
      showDialog(kWrenchIntroDialog, Value(), [self] { self->executeWrenchFirst(); });
    }
    const auto onClose = [self] { self->onCloseNextLevelPanel(); };
    for (const SwapKind* kind : swapkinds::kSpecial)
      if (n == rules.*kind->startLevel) showDialog(kind->introDialog, Value(), onClose);
    if (g.curLevel == kMultiplier3xLevel) showDialog(kMultiplier3xIntro);
    if (g.curLevel == kMultiplier4xLevel) showDialog(kMultiplier4xIntro);
  }
  // Order matters: the broken tiles and the gigawatts go onto the new board, so newBoard must come
  // first. The first level of a game skips this block.
  if (!firstLevel && g_ResManager->level.newBoard) {
    newBoard(Value());
    if (board::gameType() == gameStateModel::kBroken) brokenChallengeBoard_setTiles(g.numMetaLevel, true);
    placeGigawatts();
  }
  // As in refreshSwapCounts, the values do not change; the calls are made for what the setters do
  // besides storing.
  g.setNumWordsFormed(g.numWordsFormed());
  g.setNumMetaLevel(g.numMetaLevel);
  busy = true;
}

void gameViewController::clickedNextLevelOK() {
  scanForSpecialTiles();
  nagManager::instance()->nagWindowGame();
}

// Runs when a special kind's introduction closes. The callback carries no kind, so the level
// number is matched against the start levels again.
void gameViewController::onCloseNextLevelPanel() {
  if (board::gameType() != gameStateModel::kNormal) return;
  const PreferenceSet& rules = g_ResManager->tuning;
  const int n = gsm->curLevel + 1;
  for (const SwapKind* kind : swapkinds::kSpecial)
    if (n == rules.*kind->startLevel) board::reportAchievement(kind->achievement);
}

void gameViewController::doTouchedSpecialSwapGauge() {
  if (!takesCommands()) return;
  AnalyticsFacade::logEvent("Game_SpecialSwapsTutorial");
  for (const SwapKind* kind : swapkinds::kSpecial)
    if (swapKindPlayed(*kind)) showDialog(kind->gaugeDialog);
}

// A cell without a piece is a gap; showEndMoveAlerts uses the count to decide on the wrench hint.
int gameViewController::numGaps() const {
  int gaps = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (!gsm->getPieceAtRow_andCol(r, c)) ++gaps;
  return gaps;
}

// Tallies the board for reporting. The categories overlap, as a tile that is both toxic and a 2x
// multiplier adds to both, so the figures need not add up to the number of cells. Only gaps
// exclude the rest.
Value gameViewController::numDifferentSpecialTilesOnBoard() {
  int hot = 0, broken = 0, gigawatt = 0, x2 = 0, x3 = 0, x4 = 0, gaps = 0, toxic = 0, tier4 = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      const auto t = gsm->getPieceAtRow_andCol(r, c);
      if (!t) {
        ++gaps;
        continue;
      }
      hot += t->anchorTile();
      broken += t->superAnchorTile();
      gigawatt += t->isGigawattTile();
      x2 += t->multiplier() == 2;
      x3 += t->multiplier() == 3;
      x4 += t->multiplier() == 4;
      toxic += t->toxicTile();
      tier4 += t->tier() == 4;
    }
  return board::dictionary({{"Number of Hot Tiles", hot},
                            {"Number of Broken Tiles", broken},
                            {"Number of Gigawatt Tiles", gigawatt},
                            {"Number of 2x Multiplier Tiles", x2},
                            {"Number of 3x Multiplier Tiles", x3},
                            {"Number of 4x Multiplier Tiles", x4},
                            {"Number of Gaps", gaps},
                            {"Number of Toxic Tiles", toxic},
                            {"Number of Tier 4 Tiles", tier4},
                            {"Number of Gigawatts", gigawattManager::instance()->numWatts()}});
}

// Snapshot of what the player has left. The wrench figure comes from the controller's
// numSuperSwaps, the others straight from the game state.
Value gameViewController::GameScenario() {
  const gameStateModel& g = *gsm;
  return board::dictionary({{"Number of Basic Swaps", g.numSwaps},
                            {"Number of Reverse Swaps", g.numReverseSwaps},
                            {"Number of Group Swaps", g.numGroupSwaps},
                            {"Number of Jump Swaps", g.numJumpSwaps},
                            {"Number of Wrench Swaps", numSuperSwaps()},
                            {"Number of Undos Remaining", g.numUndos},
                            {"Number of Apocalypse Swaps", g.numApocalypseSwaps},
                            {"Number of Points Until Basic Swap Reset", g.pointsTillSwapReset},
                            {"Number of Points Until Special Swap Reset", g.pointsTillReverseSwapReset},
                            {"Number of Swap Refills Used", g.numRefills}});
}

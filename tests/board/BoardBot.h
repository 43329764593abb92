#pragma once
// A player for headless board tests. It reads the game's letter map, clicks through the window
// a neighbouring pair whose exchange spells a word (or, asked to, one that spells none),
// answers every dialog as a player pressing its OK would, and runs the manual clock until the
// board is still. It stops at a game-over panel (33 or 66) without answering it.
//
// Other board tests reuse it: click, drag and the settling loop work for every game type.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NSRunLoop.h"
#include "NSTimer.h"
#include "UIWindow.h"
#include "board/BoardServices.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogManager.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"

struct BotCell {
  int row = 0, col = 0;
  bool operator==(const BotCell&) const = default;
};

class BoardBot {
 public:
  enum class Aim { kFormWords, kNoWords };
  static constexpr int kGameOverPanel = 33;
  static constexpr int kLastLevelPanel = 66;
  // Clock step of the settling loop: three ticks of the board's timer.
  static constexpr double kStep = 0.1;

  BoardBot(UIWindow& window, Ref<gameViewController> screen) : window_(&window), screen_(std::move(screen)) {}

  gameViewController& screen() const { return *screen_; }
  gameStateModel& game() const { return *screen_->gsm; }

  // ----- Pointer ------------------------------------------------------------------------------
  // The centre of a cell's tile in window points.
  CGPoint centreOf(BotCell cell) const {
    const Ref<shapeBlock> tile = game().getPieceAtRow_andCol(cell.row, cell.col);
    const CGRect f = tile->frame();
    return tile->superview()->convertPoint_toView(
        CGPointMake(f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2), nullptr);
  }
  void click(BotCell cell, int taps = 1) {
    const CGPoint p = centreOf(cell);
    window_->sendMouseDown(p, taps);
    window_->sendMouseUp(p);
  }
  // A single click followed by the second click of a double-click.
  void doubleClick(BotCell cell) {
    click(cell, 1);
    click(cell, 2);
  }
  // Button down on the first cell, dragged through the others, released on the last (or, with
  // `release` NO, still held). The points are those of the cells when the drag begins: a
  // dragged group moves tiles under the pointer.
  void drag(const std::vector<BotCell>& path, bool release = true) {
    std::vector<CGPoint> points;
    for (const BotCell& c : path) points.push_back(centreOf(c));
    if (points.empty()) return;
    window_->sendMouseDown(points.front(), 1);
    for (std::size_t i = 1; i < points.size(); ++i) window_->sendMouseDragged(points[i]);
    if (release) window_->sendMouseUp(points.back());
  }

  // ----- Reading the board ----------------------------------------------------------------------
  char letterAt(BotCell c) const { return game().getLetterAtRow_andCol(c.row, c.col); }
  // The board as eight strings, row 0 first (' ' for a blank or an empty cell).
  std::vector<std::string> letterRows() const {
    std::vector<std::string> rows;
    for (int r = 0; r < gameStateModel::kRows; ++r) {
      std::string row;
      for (int c = 0; c < gameStateModel::kCols; ++c) row += letterAt({r, c});
      rows.push_back(row);
    }
    return rows;
  }
  // Whether a line of letters holds a word of the level's minimum length or more.
  static bool lineHoldsWord(const std::string& line) {
    bool any = false;
    g_ResManager->dictTrie.forEachWordInLine(line, g_ResManager->level.minimumWordSize, [&](int, int) { any = true; });
    return any;
  }
  // Whether exchanging two cells' letters spells a word on a row or column through either.
  bool formsWord(BotCell a, BotCell b) const {
    std::vector<std::string> rows = letterRows();
    std::swap(rows[a.row][a.col], rows[b.row][b.col]);
    for (const BotCell& c : {a, b}) {
      std::string column;
      for (int r = 0; r < gameStateModel::kRows; ++r) column += rows[r][c.col];
      if (lineHoldsWord(rows[c.row]) || lineHoldsWord(column)) return true;
    }
    return false;
  }
  // A tile the bot may move: on the board, shown, and no special tile.
  bool movable(BotCell c) const {
    const Ref<shapeBlock> tile = game().getPieceAtRow_andCol(c.row, c.col);
    return tile && !tile->isHidden() && !gameViewController::isSpecialTile(*tile);
  }
  // The first neighbouring pair, row by row, whose exchange meets the aim. Forming words, a
  // board without such a pair falls back to the first pair that differs.
  std::optional<std::pair<BotCell, BotCell>> findSwap(Aim aim) const {
    static constexpr BotCell kDirections[] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    std::optional<std::pair<BotCell, BotCell>> fallback;
    for (int r = 0; r < gameStateModel::kRows; ++r)
      for (int c = 0; c < gameStateModel::kCols; ++c)
        for (const BotCell& d : kDirections) {
          const BotCell a{r, c}, b{r + d.row, c + d.col};
          if (b.row >= gameStateModel::kRows || b.col < 0 || b.col >= gameStateModel::kCols) continue;
          if (!movable(a) || !movable(b) || letterAt(a) == letterAt(b)) continue;
          const bool word = formsWord(a, b);
          if (word == (aim == Aim::kFormWords)) return std::pair{a, b};
          if (!fallback) fallback = std::pair{a, b};
        }
    return aim == Aim::kFormWords ? fallback : std::nullopt;
  }

  // ----- Dialogs and the clock --------------------------------------------------------------------
  static Ref<dialog> topDialog() {
    const auto manager = dialogManager::instance();
    for (int placement = dialogManager::kNumPlacements - 1; placement >= 0; --placement)
      if (const Ref<dialog> d = manager->currentDialog(placement)) return d;
    return nullptr;
  }
  bool gameOverPanelOpen() const {
    const Ref<dialog> d = dialogManager::instance()->currentDialog(0);
    return d && (d->screen == kGameOverPanel || d->screen == kLastLevelPanel);
  }
  // Answers the topmost open dialog as its first button would: the start panel plays a new
  // game from the first level; every other screen takes its OK. NO when nothing was answered.
  bool answerOneDialog() {
    if (gameOverPanelOpen()) return false;
    const Ref<dialog> d = topDialog();
    if (!d || d->isClosing) return false;
    answered.push_back(d->screen);
    if (d->screen == kStartPanel) {
      d->doStartPlayNew();
      return true;
    }
    if (d->screen == kLastLevelChoice) {
      d->launchFromBeginning();
      return true;
    }
    return dialogManager::instance()->answer(d->screen, true);
  }
  // The board takes input: no move plays, no dialog is open and nothing falls.
  bool still() const {
    const gameViewController& s = screen();
    return !s.busy && dialogManager::instance()->numDialogsOpen <= 0 && !s.tilesFalling && s.animatedList.empty() &&
           !game().isGameOver();
  }
  // Runs the clock, answering dialogs, until the board has been still for a second (notices
  // that wait for the move's end have shown) or a game-over panel is open. NO on a timeout.
  bool settle(double maxSeconds = 300) {
    double stillFor = 0;
    for (double t = 0; t < maxSeconds; t += kStep) {
      if (gameOverPanelOpen()) return true;
      if (answerOneDialog()) stillFor = 0;
      NSRunLoop::mainRunLoop().advanceBy(kStep);
      stillFor = still() ? stillFor + kStep : 0;
      if (stillFor >= 1.0) return true;
    }
    return false;
  }

  // ----- Whole games ----------------------------------------------------------------------------
  // Plays moves toward the aim until the game-over panel opens, no pair is left, or `maxMoves`
  // moves were made. Each move is logged with the score and swaps once the board is still.
  void play(Aim aim, int maxMoves) {
    settle();
    for (int move = 0; move < maxMoves && !gameOverPanelOpen(); ++move) {
      const auto pair = findSwap(aim);
      if (!pair) break;
      click(pair->first);
      click(pair->second);
      if (!settle()) {
        log.push_back("stuck");
        return;
      }
      log.push_back(describe(*pair));
    }
  }
  std::string describe(const std::pair<BotCell, BotCell>& pair) const {
    const gameStateModel& g = game();
    return std::to_string(pair.first.row) + std::to_string(pair.first.col) + "-" + std::to_string(pair.second.row) +
           std::to_string(pair.second.col) + " score " + std::to_string(g.score()) + " swaps " +
           std::to_string(g.numSwaps) + " level " + std::to_string(g.curLevel);
  }

  // Every dialog screen the bot answered, in order, and one line per move.
  std::vector<int> answered;
  std::vector<std::string> log;

 private:
  static constexpr int kStartPanel = 65;
  static constexpr int kLastLevelChoice = 11;
  UIWindow* window_;
  Ref<gameViewController> screen_;
};

// Lets go of a screen the player has left, as a switch of screens does (the window, the test
// and the bot drop it), and runs the clock ten seconds: nothing of it may still play a sound,
// tick its timer or hold it alive.
inline void expectNothingLeftRunning(UIWindow& window, Ref<gameViewController>& screen, BoardBot& bot) {
  const Ref<NSTimer> timer = screen->theTimer;
  const std::weak_ptr<gameViewController> left = screen;
  std::vector<std::string> sounds;
  board::soundObserver = [&sounds](const std::string& s) { sounds.push_back(s); };
  window.setRootViewController(nullptr);
  screen.reset();
  bot = BoardBot(window, nullptr);
  NSRunLoop::mainRunLoop().advanceBy(10);
  board::soundObserver = nullptr;
  EXPECT_TRUE(sounds.empty()) << sounds.front();
  EXPECT_FALSE(timer->isValid());
  EXPECT_TRUE(left.expired()) << "a timer, observer or delayed call still holds the screen";
}

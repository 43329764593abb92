// The one-player game types in the real window: each started from the main menu, the letter
// picker opened by a double-click on a blank and a letter stamped with its key, and screenshots
// of each board for review.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "GameInput.h"
#include "GameProcess.h"
#include "GameWindowFlow.h"
#include "NormalGame.h"
#include "ScreenShot.h"
#include "StoredDefaults.h"
#include "Xvfb.h"
#include "model/gameStateModel.h"

namespace {
using xsupport::GameProcess;
using normalgame::boardOf;
using normalgame::dialogOpen;
using normalgame::findSwap;
using normalgame::showsText;
using normalgame::swapsLeft;
using normalgame::tilePlaces;
using xsupport::ViewTree;

const std::filesystem::path kReview = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";

// The home menu's bonus buttons, centres on the design surface (the home pane lies at y 185).
struct MenuButton {
  const char* name;
  double x, y;
};
constexpr MenuButton kSandbox{"sandbox", 245 + 463 / 2.0, 185 + 271 + 39};
constexpr MenuButton kBroken{"broken", 245 + 463 / 2.0, 185 + 360 + 39};
constexpr MenuButton kReverse{"reverse", 245 + 463 / 2.0, 185 + 450 + 39};

// The board's cell (row, column) centre on the design surface: the board lies at (445, 33) in
// cells of 86 points.
constexpr double cellX(int col) { return 445 + 86 * col + 43; }
// The board's dialogs stand on its container, which lies 405 points right of the surface's edge.
constexpr double kContainerX = 405;
constexpr double cellY(int row) { return 33 + 86 * row + 43; }
// The kind the view tree shows for a hot tile of the reverse game.
constexpr int kHotTile = 5;

class GameTypesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    VORLIX_REQUIRE_XVFB(xvfb.start());
    container = std::filesystem::temp_directory_path() / ("vorlix-types-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(container);
    std::filesystem::create_directories(container);
    std::filesystem::create_directories(kReview);
  }
  void TearDown() override {
    input.reset();
    game.reset();
    std::filesystem::remove_all(container);
  }
  // Changes the stored defaults of a stopped game.
  void editDefaults(const std::function<void(Dictionary&)>& edit) { editStoredDefaults(container, edit); }
  // Starts the game, the developer's reverse button shown.
  void start() {
    game = std::make_unique<GameProcess>(VORLIX_GAME_BINARY, xvfb.display(),
                                         GameProcess::Environment{{"VORLIX_DEVELOPER", "1"}}, container);
    ASSERT_TRUE(game->started());
    input = std::make_unique<xsupport::GameInput>(xvfb.display());
    ASSERT_TRUE(input->ok());
  }
  // Starts the game and waits for its main menu.
  void launch() {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(runflow::waitForTheMenu(*game, *input, xvfb.display())) << "the game showed its menu";
    waitStill();  // the menu's panels slide in
  }
  // Starts the game at the main menu: no game in progress is kept to go back to.
  void startAtMenu() {
    if (std::filesystem::exists(defaultsFile(container))) editDefaults([](Dictionary& d) { d.erase("savedGames"); });
    launch();
  }

  // Both bonus games unlocked, as a player has them after the tutorial and five levels.
  void unlockBonusGames() {
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    ASSERT_TRUE(game->stop());
    editDefaults([](Dictionary& d) {
      d["bonus_sanboxEnabled"] = Value(true);
      d["bonus_brokenChallengeEnabled"] = Value(true);
    });
  }
  Shot shoot(const std::string& name) {
    return screenshot(xvfb.display(), name.empty() ? "" : (kReview / ("types-" + name + ".png")).string());
  }
  // The sum of the colours over a design-surface rectangle: a picture of that area.
  long area(const Shot& shot, double x, double y, double w, double h) const {
    long sum = 0;
    const xsupport::ScreenPoint a = input->toScreen(x, y), b = input->toScreen(x + w, y + h);
    for (int py = a.y; py < b.y; ++py)
      for (int px = a.x; px < b.x; ++px) {
        const unsigned c = shot.pixel(px, py);
        sum += (c >> 16) + ((c >> 8) & 0xff) + (c & 0xff);
      }
    return sum;
  }
  // The main menu's red 1 PLAYER button shows where the board screen has its grey displays.
  bool atMainMenu(const Shot& shot) const {
    const xsupport::ScreenPoint p = input->toScreen(245 + 463 / 2.0, 185 + 40 + 20);
    const unsigned c = shot.pixel(p.x, p.y);
    return static_cast<int>(c >> 16) > static_cast<int>((c >> 8) & 0xff) + 60;
  }
  long cell(const Shot& shot, int row, int col) const { return area(shot, cellX(col) - 30, cellY(row) - 30, 60, 60); }
  // Starts the type from its menu button and answers its opening panels (the introduction, the
  // level panels) with Return.
  void startGame(const MenuButton& button, int panels) {
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    const Shot menu = shoot("");
    input->click(button.x, button.y);
    ASSERT_TRUE(xsupport::waitUntil([&] { return shoot("").rgb != menu.rgb; }))
        << "the button started a game";
    waitStill();
    shoot(std::string(button.name) + "-opening");
    for (int i = 0; i < panels; ++i) {
      const Shot before = shoot("");
      // Return answers the panel as its OK button does: the developer's options screen the
      // reverse game starts from must not keep the keys once it has gone.
      input->key("Return");
      EXPECT_TRUE(xsupport::waitUntil([&] { return shoot("").rgb != before.rgb; }))
          << "panel " << i << " closed";
      waitStill();
    }
  }
  // Waits until the screen stops changing (panels slide, tiles fall), however slow the machine:
  // a loaded one may draw a slide's frames far apart. The low-swap lights pulse on.
  void waitStill() {
    stillScreenshotBeside(xvfb.display(), 1.0, [&] { return normalgame::pulsingAreas(tree(), *input); });
  }
  // Stops the game and starts it again: a game in progress would be resumed at once, a finished
  // one leaves the main menu.
  void restartsAtTheMenu(const std::string& name) {
    ASSERT_TRUE(game->stop());
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_TRUE(xsupport::waitUntil([&] { return atMainMenu(shoot("")); }))
        << "the main menu, nothing to resume";
    shoot(name + "-after-restart");
    EXPECT_TRUE(game->stop());
  }
  // A loaded machine may keep the game from answering for many seconds.
  ViewTree tree() { return ViewTree::parse(game->viewTree()); }
  // Waits until the tiles have stood still for 0.4 s (or a dialog opens): a click while the board
  // is busy is refused, so each move waits for the one before.
  void settle() {
    std::string before = tilePlaces(tree());
    auto since = std::chrono::steady_clock::now();
    xsupport::waitUntil([&] {
      const ViewTree t = tree();
      const std::string now = tilePlaces(t);
      if (now != before) {
        before = now;
        since = std::chrono::steady_clock::now();
      }
      return dialogOpen(t) || std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(400);
    });
  }
  // Closes with Escape the notices a move left (the first word's, for one), one at a time, but
  // never the game-over panel; true when that panel shows.
  bool closeNotices() {
    for (int i = 0; i < 8; ++i) {
      ViewTree t = tree();
      if (showsText(t, "GAME OVER")) return true;
      if (!dialogOpen(t)) return false;
      input->key("Escape");
      xsupport::waitUntil([&] { t = tree(); return !dialogOpen(t) || showsText(t, "GAME OVER"); });
      settle();
    }
    return showsText(tree(), "GAME OVER");
  }
  // A swap by two clicks, each taken by the game (its view tree, asked after the click, comes
  // after it), then the board's stillness: the swap's flight has begun once the second is taken.
  void swap(int row, int col, int row2, int col2) {
    input->click(cellX(col), cellY(row));
    tree();
    input->click(cellX(col2), cellY(row2));
    tree();
    settle();
  }
  // A swap that welds nothing, followed in the view tree: the second click comes once the first
  // tile shows selected, and the swap is made once the tree holds the two letters exchanged. The
  // board is then let stand still; a click that still finds the board busy is refused and shows
  // nothing selected, and false tells the caller to read the board and try again.
  bool swapWeldingNothing(const normalgame::Board& board, const normalgame::Swap& s) {
    const auto readBoard = [&] { return boardOf(tree()); };
    // A click the game took late may have left another tile selected: a click on it drops it.
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (board[r][c].selected && (r != s.r || c != s.c)) {
          input->click(cellX(c), cellY(r));
          xsupport::waitUntil([&] { return !readBoard()[r][c].selected; });
          return false;
        }
    if (!board[s.r][s.c].selected) {
      input->click(cellX(s.c), cellY(s.r));
      if (!xsupport::waitUntil([&] { return readBoard()[s.r][s.c].selected; })) return false;
    }
    input->click(cellX(s.c2), cellY(s.r2));
    const bool made = xsupport::waitUntil(
        [&] {
          const normalgame::Board now = readBoard();
          return now[s.r][s.c].letter == board[s.r2][s.c2].letter && now[s.r2][s.c2].letter == board[s.r][s.c].letter;
        });
    if (made) settle();
    return made;
  }
  // Makes up to `moves` swaps that weld nothing, closing the notices before each, until the
  // game-over panel shows; the swaps made. A refused click is tried again.
  int playSwapsWeldingNothing(const std::unordered_set<std::string>& words, int moves) {
    int made = 0;
    for (int tries = 0; tries < 3 * moves && made < moves && !closeNotices(); ++tries) {
      const ViewTree t = tree();
      if (t.views.empty()) continue;  // the game, slowed down, did not answer in time
      const normalgame::Board board = boardOf(t);
      const normalgame::Swap next = findSwap(board, words, false);
      EXPECT_TRUE(next.found()) << "a swap that welds nothing";
      if (!next.found()) break;
      if (swapWeldingNothing(board, next)) ++made;
    }
    return made;
  }

  xsupport::Xvfb xvfb;
  std::filesystem::path container;
  std::unique_ptr<GameProcess> game;
  std::unique_ptr<xsupport::GameInput> input;
};

TEST_F(GameTypesWindow, TheSandboxAndTheBrokenChallengeStartFromTheMenu) {
  ASSERT_NO_FATAL_FAILURE(unlockBonusGames());
  // The sandbox opens its introduction, the broken challenge its first level's panel and its own.
  for (const auto& [button, panels] : {std::pair{kSandbox, 1}, std::pair{kBroken, 2}}) {
    SCOPED_TRACE(button.name);
    ASSERT_NO_FATAL_FAILURE(startGame(button, panels));
    const Shot board = shoot(std::string(button.name) + "-board");
    EXPECT_GT(cell(board, 3, 3), 60L * 60 * 3 * 60) << "a tile lies in the board's middle";
    EXPECT_TRUE(game->stop());
  }
}

TEST_F(GameTypesWindow, ADoubleClickOnABlankOfTheReverseGameOpensThePickerAndQStampsQ) {
  ASSERT_NO_FATAL_FAILURE(startGame(kReverse, 1));
  const Shot board = shoot("reverse-board");
  // Meta level 1: a hot tile in column 4 of the top row, a blank at column 2 of row 2.
  EXPECT_NE(cell(board, 0, 3), cell(board, 0, 4)) << "the hot tile looks unlike its neighbour";
  const long blank = cell(board, 1, 1);
  const long panelArea = area(board, 165 + 15, 2 + 23, 220, 700);
  input->clickAlone(cellX(1), cellY(1));
  input->click(cellX(1), cellY(1), 2);
  EXPECT_TRUE(xsupport::waitUntil([&] { return area(shoot(""), 165 + 15, 2 + 23, 220, 700) != panelArea; }))
      << "the picker's keys cover the board's left";
  waitStill();
  const Shot open = shoot("picker-open");
  input->key("q");
  EXPECT_TRUE(xsupport::waitUntil([&] { return cell(shoot(""), 1, 1) != blank; })) << "the blank now carries a letter";
  waitStill();
  const Shot stamped = shoot("stamped-blank");
  EXPECT_NE(cell(stamped, 1, 1), blank) << "the blank now carries a letter";
  EXPECT_NE(area(stamped, 165 + 15, 2 + 23, 220, 700), area(open, 165 + 15, 2 + 23, 220, 700)) << "the picker slid away";
  EXPECT_TRUE(game->running());
  EXPECT_TRUE(game->stop());
}

TEST_F(GameTypesWindow, TheBrokenChallengeIsPlayedFromTheFirstSwapToGameOver) {
  ASSERT_NO_FATAL_FAILURE(unlockBonusGames());
  ASSERT_NO_FATAL_FAILURE(startGame(kBroken, 2));
  shoot("broken-level1");
  // The challenge gives 15 jump swaps and no basic ones: each move pairs two tiles four columns
  // apart in rows 2 and 3, where the first board has no broken tile. Moves that weld a word open
  // notices (the first word's, for one): Escape closes each before the next move, and the game
  // waits for the board to stand still after each, since a click while it is busy is refused.
  // Spare moves make up for refused ones.
  for (int move = 0; move < 40 && !closeNotices(); ++move) swap(1 + move % 2, move % 4, 1 + move % 2, move % 4 + 4);
  ASSERT_TRUE(xsupport::waitUntil([&] { return showsText(tree(), "GAME OVER"); })) << "the game-over panel came";
  waitStill();  // the panel's slide
  shoot("broken-game-over");
  ASSERT_NO_FATAL_FAILURE(restartsAtTheMenu("broken"));
}

TEST_F(GameTypesWindow, TheSandboxPlaysFreeUntilThePlayerLeavesForTheMenu) {
  ASSERT_NO_FATAL_FAILURE(unlockBonusGames());
  ASSERT_NO_FATAL_FAILURE(startGame(kSandbox, 1));
  // Neighbouring pairs along row 6; the sandbox never runs out of swaps.
  for (int move = 0; move < 6; ++move) {
    closeNotices();
    swap(5, move, 5, move + 1);
  }
  // Command-O opens the game menu, but not while a late cascade keeps the board busy or a late
  // weld's notice stands: those are closed and waited out, and the key pressed again.
  shoot("sandbox-played");
  const auto pressCommandO = [&] {
    closeNotices();
    settle();
    input->key("o", true);
  };
  ASSERT_TRUE(xsupport::repeatUntil(pressCommandO, [&] { return showsText(tree(), "WORDS WELDED:"); }))
      << "the game menu opened";
  waitStill();  // its slide: on a loaded machine it outlasts any fixed wait, and a click on a moving menu misses
  shoot("sandbox-game-menu");
  input->click(kContainerX + 122 + 161 / 2.0, 643 + 62 / 2.0);  // its quit button
  EXPECT_TRUE(xsupport::waitUntil([&] { return atMainMenu(shoot("")); })) << "back at the main menu";
  shoot("sandbox-left");
  EXPECT_TRUE(game->stop());
}

TEST_F(GameTypesWindow, TheReverseGameIsPlayedFromTheFirstSwapToGameOver) {
  ASSERT_NO_FATAL_FAILURE(startGame(kReverse, 1));
  // Its first level gives 50 basic swaps and none of the other kinds. Each move is a neighbour
  // swap that welds no word: it scores nothing, so no bonus swap comes, and nothing falls, so the
  // hot tile stays in the top row and the level never ends. The game must therefore spend one
  // swap a move and end exactly when they are spent. The first move is made from the full count;
  // the game is then saved and resumed with a few swaps left, as a player has them after the
  // 46 moves between, and played to its end.
  constexpr int kFirstLevelSwaps = 50;
  constexpr int kLeftAtResume = 3;
  const auto words = normalgame::wordList();
  ASSERT_TRUE(xsupport::waitUntil([&] { return swapsLeft(tree()) == kFirstLevelSwaps; })) << "50 basic swaps to play";
  ASSERT_EQ(playSwapsWeldingNothing(words, 1), 1);
  EXPECT_TRUE(xsupport::waitUntil([&] { return swapsLeft(tree()) == kFirstLevelSwaps - 1; }))
      << "a swap that welds nothing costs one and brings none";

  ASSERT_TRUE(game->stop()) << "the game saves and quits";
  editSavedGame(container, [](gameStateModel& g) {
    ASSERT_EQ(g.preferencesSelected, gameStateModel::kReverse);
    g.numSwaps = kLeftAtResume;
  });
  ASSERT_NO_FATAL_FAILURE(start());
  ViewTree resumed;
  ASSERT_TRUE(xsupport::waitUntil([&] {
    resumed = tree();
    return resumed.ofClass("shapeBlock").size() >= 64 && swapsLeft(resumed) == kLeftAtResume;
  })) << "the saved reverse game resumed";
  waitStill();
  shoot("reverse-resumed");
  EXPECT_EQ(boardOf(resumed)[0][3].special, kHotTile) << "meta level 1's hot tile is at column 4 of the top row";

  EXPECT_EQ(playSwapsWeldingNothing(words, kLeftAtResume - 1), kLeftAtResume - 1) << "the game went on";
  EXPECT_EQ(boardOf(tree())[0][3].special, kHotTile) << "the hot tile never moved: nothing welded, nothing fell";
  EXPECT_EQ(playSwapsWeldingNothing(words, 1), 1) << "the game went on until its swaps were spent";
  ViewTree over;
  ASSERT_TRUE(xsupport::waitUntil([&] { over = tree(); return showsText(over, "GAME OVER"); }))
      << "the game-over panel came";
  EXPECT_EQ(swapsLeft(over), 0) << "no swap left";
  waitStill();  // the panel's slide
  shoot("reverse-game-over");
  ASSERT_NO_FATAL_FAILURE(restartsAtTheMenu("reverse"));
}

}  // namespace

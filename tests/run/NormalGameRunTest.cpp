// A normal game in the real program under a private X server, with a seeded source of chance,
// played with synthesized clicks and keys: started from the main menu, its first panels
// answered by a click and by Return, a wordless swap made, checked in the view tree and on the
// screen, undone with Ctrl-Z and Return; then a swap that welds. Screenshots of each stage are
// kept in the build's review folder.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>

#include "GameInput.h"
#include "GameProcess.h"
#include "ScreenShot.h"
#include "ViewTree.h"
#include "Xvfb.h"

namespace {
using xsupport::GameInput;
using xsupport::GameProcess;
using xsupport::ViewTree;
using xsupport::sleepFor;
using xsupport::waitUntil;

const std::filesystem::path kBundle = VORLIX_BUNDLE_DIR;
const std::filesystem::path kReview = kBundle.parent_path() / "review";

// The board on the design surface: 8 by 8 cells of 86 points from (445, 33).
constexpr double kBoardX = 445, kBoardY = 33, kCell = 86;

struct Tile {
  char letter = 0;
  int special = -1;
};
using Board = std::array<std::array<Tile, 8>, 8>;

// The tiles standing in their cells, as the game's tree has them.
Board boardOf(const ViewTree& tree) {
  Board b{};
  for (const auto& v : tree.ofClass("shapeBlock")) {
    const double col = (v.x - kBoardX) / kCell, row = (v.y - kBoardY) / kCell;
    if (v.hidden || std::abs(col - std::round(col)) > 0.01 || std::abs(row - std::round(row)) > 0.01) continue;
    const long r = std::lround(row), c = std::lround(col);
    if (r < 0 || r > 7 || c < 0 || c > 7 || v.description.rfind("char: ", 0) != 0) continue;
    b[r][c] = {v.description[6], std::atoi(v.description.c_str() + v.description.find("special: ") + 9)};
  }
  return b;
}

std::unordered_set<std::string> wordList() {
  std::unordered_set<std::string> words;
  std::ifstream in(kBundle / "WordReference.txt");
  for (std::string w; std::getline(in, w);) {
    while (!w.empty() && (w.back() == '\r' || w.back() == ' ')) w.pop_back();
    if (!w.empty()) words.insert(w);
  }
  return words;
}

// Whether a line of letters holds a listed word anywhere (blanks and gaps break it): more than
// the game welds, so a line without one surely welds nothing.
bool holdsWord(const std::string& line, const std::unordered_set<std::string>& words) {
  for (std::size_t i = 0; i < line.size(); ++i)
    for (std::size_t n = 4; i + n <= line.size(); ++n) {
      const std::string part = line.substr(i, n);
      if (part.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) break;
      if (words.count(part)) return true;
    }
  return false;
}

struct Swap {
  int r = -1, c = -1, r2 = -1, c2 = -1;
  bool found() const { return r >= 0; }
};

// The first pair of plain lettered neighbours (diagonals too), whose swap
// makes (or makes no) word in the rows and columns it touches; none found when there is none.
Swap findSwap(const Board& b, const std::unordered_set<std::string>& words, bool makesWord) {
  const auto plain = [](const Tile& t) { return t.special == 0 && t.letter >= 'a' && t.letter <= 'z'; };
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, -1}}) {
        const int r2 = r + dr, c2 = c + dc;
        if (r2 > 7 || c2 < 0 || c2 > 7 || !plain(b[r][c]) || !plain(b[r2][c2]) || b[r][c].letter == b[r2][c2].letter) continue;
        Board s = b;
        std::swap(s[r][c], s[r2][c2]);
        bool word = false;
        for (const auto& [row, col] : {std::pair{r, c}, std::pair{r2, c2}}) {
          std::string across, down;
          for (int i = 0; i < 8; ++i) {
            across += s[row][i].letter;
            down += s[i][col].letter;
          }
          word = word || holdsWord(across, words) || holdsWord(down, words);
        }
        if (word == makesWord) return {r, c, r2, c2};
      }
  return {};
}

class NormalGameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.start()) GTEST_SKIP() << "Xvfb is not installed";
    std::filesystem::create_directories(kReview);
    game_ = std::make_unique<GameProcess>(VORLIX_GAME_BINARY, xvfb_.display(), GameProcess::Environment{{"VORLIX_SEED", "14"}});
    input_ = std::make_unique<GameInput>(xvfb_.display());
  }

  ViewTree tree() { return ViewTree::parse(game_->viewTree()); }
  // Waits until a shown view carries the text (a label's, a button's title); its index.
  std::size_t waitForText(const std::string& text, double seconds, ViewTree* seen = nullptr) {
    std::size_t found = 0;
    ViewTree t;
    waitUntil(
        [&] {
          t = tree();
          for (found = 0; found < t.views.size(); ++found)
            if (t.views[found].text.find(text) != std::string::npos && t.shown(found)) return true;
          return false;
        },
        seconds);
    if (seen) *seen = t;
    return found < t.views.size() ? found : std::string::npos;
  }
  // Whether a dialog stands in one of the board's three layers.
  static bool dialogOpen(const ViewTree& t) {
    for (std::size_t i = 0; i + 1 < t.views.size(); ++i)
      if (t.views[i].className == "passthroughView" && t.views[i + 1].depth > t.views[i].depth && t.shown(i + 1))
        return true;
    return false;
  }
  // The basic swaps left, as the counter's three digits show them (-1 when unreadable).
  static int swapsLeft(const ViewTree& t) {
    int n = 0, digits = 0;
    for (const double x : {256.0, 278.0, 300.0})
      for (const auto& v : t.ofClass("UILabel"))
        if (v.x == x && v.y == 316 && v.text.size() == 1 && std::isdigit(static_cast<unsigned char>(v.text[0]))) {
          n = n * 10 + (v.text[0] - '0');
          ++digits;
          break;
        }
    return digits == 3 ? n : -1;
  }
  void clickView(const ViewTree::View& v) { input_->click(v.x + v.width / 2, v.y + v.height / 2); }
  void clickCell(int row, int col) { input_->click(kBoardX + col * kCell + kCell / 2, kBoardY + row * kCell + kCell / 2); }
  Shot shot(const std::string& name) { return screenshot(xvfb_.display(), (kReview / ("run-game-" + name + ".png")).string()); }
  // The mean difference of two cells' middles (where the letter is), one on each screenshot.
  double cellDifference(const Shot& a, int ra, int ca, const Shot& b, int rb, int cb) const {
    double sum = 0;
    int n = 0;
    for (int dy = 20; dy < 66; dy += 3)
      for (int dx = 20; dx < 66; dx += 3) {
        const auto pa = input_->toScreen(kBoardX + ca * kCell + dx, kBoardY + ra * kCell + dy);
        const auto pb = input_->toScreen(kBoardX + cb * kCell + dx, kBoardY + rb * kCell + dy);
        const unsigned x = a.pixel(pa.x, pa.y), y = b.pixel(pb.x, pb.y);
        for (int shift : {0, 8, 16}) sum += std::abs(int((x >> shift) & 255) - int((y >> shift) & 255));
        n += 3;
      }
    return sum / n;
  }

  xsupport::Xvfb xvfb_;
  std::unique_ptr<GameProcess> game_;
  std::unique_ptr<GameInput> input_;
};

TEST_F(NormalGameRun, StartsFromTheMenuSwapsAndUndoesWithKeysAndWelds) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  const auto words = wordList();
  ASSERT_GT(words.size(), 10000u);

  // The main menu's one-player button starts a normal game; its start panel takes a click.
  ASSERT_TRUE(waitUntil([&] { return tree().views.size() > 50; }, 30)) << "the main menu showed";
  sleepFor(1.0);
  input_->click(475, 263);
  ViewTree t;
  ASSERT_TRUE(waitUntil([&] { t = tree(); return t.withImage("button new game.png") < t.views.size(); }, 10))
      << "the start panel opened";
  sleepFor(0.5);
  shot("start-panel");
  clickView(t.views[t.withImage("button new game.png")]);

  // The level panel answers Return, the tutorial guide a click on CLOSE.
  ASSERT_NE(waitForText("LEVEL 1", 10), std::string::npos) << "the level panel opened";
  sleepFor(0.8);
  shot("level-panel");
  input_->key("Return");
  const std::size_t close = waitForText("CLOSE", 10, &t);
  ASSERT_NE(close, std::string::npos) << "the tutorial guide opened";
  sleepFor(0.5);
  clickView(t.views[close]);
  sleepFor(1.5);

  // The board: every cell filled, and a swap that forms no word.
  const Board before = boardOf(tree());
  for (const auto& row : before)
    for (const Tile& tile : row) ASSERT_NE(tile.letter, 0) << "a cell without a tile";
  const Shot start = shot("board-at-start");
  const Swap pair = findSwap(before, words, false);
  ASSERT_TRUE(pair.found()) << "no wordless swap on this board";
  const auto [r, c, r2, c2] = pair;
  clickCell(r, c);
  clickCell(r2, c2);
  sleepFor(1.5);
  const Board swapped = boardOf(tree());
  EXPECT_EQ(swapped[r][c].letter, before[r2][c2].letter) << "the tree has the pair exchanged";
  EXPECT_EQ(swapped[r2][c2].letter, before[r][c].letter);
  const Shot afterSwap = shot("wordless-swap");
  // The pixels agree: each cell now looks like its partner did, far more than like itself.
  // (The surface is scaled to the screen, so a tile drawn one cell over differs a little.)
  const double stayed = cellDifference(start, r, c, afterSwap, r, c);
  EXPECT_LT(cellDifference(start, r2, c2, afterSwap, r, c), stayed / 2) << "the first cell shows its partner's letter";
  EXPECT_LT(cellDifference(start, r, c, afterSwap, r2, c2), stayed / 2) << "the second cell shows the first's letter";

  // Ctrl-Z asks to undo (dialog 42), Return confirms, and the pair is back.
  input_->key("z", true);
  ASSERT_NE(waitForText("UNDO YOUR LAST SWAP", 5), std::string::npos) << "Ctrl-Z opened the undo question";
  sleepFor(0.5);
  shot("undo-question");
  input_->key("Return");
  EXPECT_TRUE(waitUntil([&] {
    const Board now = boardOf(tree());
    return now[r][c].letter == before[r][c].letter && now[r2][c2].letter == before[r2][c2].letter;
  }, 5)) << "the undo put the pair back";
  sleepFor(1.0);
  const Shot undone = shot("undone");
  EXPECT_LT(cellDifference(start, r, c, undone, r, c), 2.0) << "the first cell looks as it did";
  EXPECT_LT(cellDifference(start, r2, c2, undone, r2, c2), 2.0) << "the second cell looks as it did";

  // A swap that welds: seams and a bonus picture mid-weld, a placard in the tube after it.
  const Board ready = boardOf(tree());
  const Swap weld = findSwap(ready, words, true);
  ASSERT_TRUE(weld.found()) << "no welding swap on this board";
  clickCell(weld.r, weld.c);
  clickCell(weld.r2, weld.c2);
  sleepFor(0.9);
  shot("mid-weld");
  EXPECT_TRUE(waitUntil([&] { return !tree().ofClass("wordFoundView").empty(); }, 8)) << "the word reached the tube";
  sleepFor(3.0);
  shot("after-weld");

  // Wordless swaps down to the low-swap warning and on to the end of the game; each notice on
  // the way is answered by Return.
  bool sawLowSwaps = false, sawGameOver = false;
  for (int move = 0; move < 60 && !sawGameOver; ++move) {
    ViewTree now = tree();
    for (int answered = 0; dialogOpen(now) && answered < 5; ++answered) {
      input_->key("Return");
      sleepFor(0.7);
      now = tree();
    }
    const int left = swapsLeft(now);
    if (left >= 0 && left <= 4 && !sawLowSwaps) {
      sawLowSwaps = true;
      shot("low-swaps");
    }
    const Swap next = findSwap(boardOf(now), words, false);
    if (left == 0 || !next.found()) {
      sawGameOver = waitUntil([&] { return dialogOpen(tree()); }, 10);
      sleepFor(1.5);
      shot("game-over");
      break;
    }
    clickCell(next.r, next.c);
    clickCell(next.r2, next.c2);
    sleepFor(0.9);
  }
  EXPECT_TRUE(sawLowSwaps) << "the counter went down to the warning";
  EXPECT_TRUE(sawGameOver) << "the game ended when the swaps ran out";

  EXPECT_TRUE(game_->stop()) << "the game saves and quits";
}

}  // namespace

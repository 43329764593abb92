#pragma once
// A normal game in the real program under a private X server, with a seeded source of chance:
// the board read from the game's view tree, swaps found that weld (or weld nothing), and a
// fixture that starts the game and brings it from the main menu to the board.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>

#include "GameInput.h"
#include "GameProcess.h"
#include "ScreenShot.h"
#include "ViewTree.h"
#include "Xvfb.h"

namespace normalgame {
using xsupport::GameInput;
using xsupport::GameProcess;
using xsupport::ViewTree;
using xsupport::sleepFor;
using xsupport::waitUntil;

inline const std::filesystem::path kBundle = VORLIX_BUNDLE_DIR;
inline const std::filesystem::path kReview = kBundle.parent_path() / "review";

// The board on the design surface: 8 by 8 cells of 86 points from (445, 33).
constexpr double kBoardX = 445, kBoardY = 33, kCell = 86;

struct Tile {
  char letter = 0;
  int special = -1;
  bool selected = false;  // its face shows the player's pick
};
using Board = std::array<std::array<Tile, 8>, 8>;

// The tiles standing in their cells, as the game's tree has them; the board's first cell is at
// (x, y) (the two-player screen places it a little apart).
inline Board boardOf(const ViewTree& tree, double x = kBoardX, double y = kBoardY) {
  Board b{};
  for (const auto& v : tree.ofClass("shapeBlock")) {
    const double col = (v.x - x) / kCell, row = (v.y - y) / kCell;
    if (v.hidden || std::abs(col - std::round(col)) > 0.01 || std::abs(row - std::round(row)) > 0.01) continue;
    const long r = std::lround(row), c = std::lround(col);
    if (r < 0 || r > 7 || c < 0 || c > 7 || v.description.rfind("char: ", 0) != 0) continue;
    b[r][c] = {v.description[6], std::atoi(v.description.c_str() + v.description.find("special: ") + 9),
               v.description.find("face: ipad-8x8-letter-selected-") != std::string::npos};
  }
  return b;
}

// Whether a dialog stands in one of the board's three layers.
inline bool dialogOpen(const ViewTree& t) {
  for (std::size_t i = 0; i + 1 < t.views.size(); ++i)
    if (t.views[i].className == "passthroughView" && t.views[i + 1].depth > t.views[i].depth && t.shown(i + 1))
      return true;
  return false;
}

// Whether a shown view carries the text (a label's, a button's title).
inline bool showsText(const ViewTree& t, const std::string& text) {
  for (std::size_t i = 0; i < t.views.size(); ++i)
    if (t.views[i].text.find(text) != std::string::npos && t.shown(i)) return true;
  return false;
}

// Where every tile of the board stands: two equal answers a moment apart mean nothing moves.
inline std::string tilePlaces(const ViewTree& t) {
  std::string places;
  for (const auto& v : t.ofClass("shapeBlock"))
    places += std::to_string(std::lround(v.x)) + ',' + std::to_string(std::lround(v.y)) + (v.hidden ? "h;" : ";");
  return places;
}

inline std::unordered_set<std::string> wordList() {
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
inline bool holdsWord(const std::string& line, const std::unordered_set<std::string>& words) {
  for (std::size_t i = 0; i < line.size(); ++i)
    for (std::size_t n = 4; i + n <= line.size(); ++n) {
      const std::string part = line.substr(i, n);
      if (part.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) break;
      if (words.count(part)) return true;
    }
  return false;
}

// The basic swaps left, as the counter's three digits show them (-1 when unreadable).
inline int swapsLeft(const ViewTree& t) {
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

struct Swap {
  int r = -1, c = -1, r2 = -1, c2 = -1;
  bool found() const { return r >= 0; }
};

// The first pair of plain lettered neighbours (diagonals too), whose swap
// makes (or makes no) word in the rows and columns it touches; none found when there is none.
inline Swap findSwap(const Board& b, const std::unordered_set<std::string>& words, bool makesWord) {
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

class NormalGameFixture : public ::testing::Test {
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
  void clickView(const ViewTree::View& v) { input_->click(v.x + v.width / 2, v.y + v.height / 2); }
  void clickCell(int row, int col) { input_->click(kBoardX + col * kCell + kCell / 2, kBoardY + row * kCell + kCell / 2); }
  Shot shot(const std::string& name) { return screenshot(xvfb_.display(), (kReview / (shotPrefix_ + name + ".png")).string()); }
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

  // From the main menu to the board of a normal game: the one-player button, the start panel's
  // new-game button, Return on the level panel and CLOSE on the tutorial guide. Screenshots of
  // the panels on the way. False (with a failure) where a panel did not come.
  bool startNormalGame() {
    if (!waitUntil([&] { return tree().views.size() > 50; }, 30)) return failed("the main menu showed");
    sleepFor(1.0);
    input_->click(475, 263);
    ViewTree t;
    if (!waitUntil([&] { t = tree(); return t.withImage("button new game.png") < t.views.size(); }, 10))
      return failed("the start panel opened");
    sleepFor(0.5);
    shot("start-panel");
    clickView(t.views[t.withImage("button new game.png")]);
    if (waitForText("LEVEL 1", 10) == std::string::npos) return failed("the level panel opened");
    sleepFor(0.8);
    shot("level-panel");
    input_->key("Return");
    const std::size_t close = waitForText("CLOSE", 10, &t);
    if (close == std::string::npos) return failed("the tutorial guide opened");
    sleepFor(0.5);
    clickView(t.views[close]);
    sleepFor(1.5);
    return true;
  }

  static bool failed(const char* what) {
    ADD_FAILURE() << what;
    return false;
  }

  // Names this test's screenshots in the review folder.
  std::string shotPrefix_ = "run-game-";
  xsupport::Xvfb xvfb_;
  std::unique_ptr<GameProcess> game_;
  std::unique_ptr<GameInput> input_;
};

}  // namespace normalgame

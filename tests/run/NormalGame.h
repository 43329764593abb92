#pragma once
// A normal game in the real program under a private X server, with a seeded source of chance:
// the board read from the game's view tree, swaps found that weld (or weld nothing), and a
// fixture that starts the game and brings it from the main menu to the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <unistd.h>

#include "GameInput.h"
#include "GameProcess.h"
#include "ScreenShot.h"
#include "StoredDefaults.h"
#include "ViewTree.h"
#include "Xvfb.h"

namespace normalgame {
using xsupport::GameInput;
using xsupport::GameProcess;
using xsupport::ViewTree;
using xsupport::repeatUntil;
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
// The screen areas that blink or play for as long as they show, which a still screen leaves out:
// the box around the swap counters, which pulse while few swaps are left (the counters in alert,
// the low-swap lights beside them, on the last swap the refill buttons above and below them) and
// on under the game-over panel, the closing panel's winner's title, and a film the tutorial's
// pages play (its frames run round for as long as the page shows).
inline std::vector<ScreenArea> pulsingAreas(const ViewTree& tree, const GameInput& input) {
  std::vector<ScreenArea> areas;
  const auto add = [&](double left, double top, double right, double bottom) {
    const auto a = input.toScreen(left, top), b = input.toScreen(right, bottom);
    areas.push_back({a.x - 1, a.y - 1, b.x - a.x + 2, b.y - a.y + 2});
  };
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (std::size_t i = 0; i < tree.views.size(); ++i) {
    const auto& v = tree.views[i];
    if (v.className == "imgAnimView" && tree.shown(i)) add(v.x, v.y, v.x + v.width, v.y + v.height);
    if (v.image.find("low-swaps") != std::string::npos || v.image.find("instant-refill") != std::string::npos) {
      left = std::min(left, v.x), top = std::min(top, v.y);
      right = std::max(right, v.x + v.width), bottom = std::max(bottom, v.y + v.height);
    }
    if (v.image.find("endscreen-header-text") != std::string::npos) add(v.x, v.y, v.x + v.width, v.y + v.height);
  }
  if (right > left) add(left, top, right, bottom);
  return areas;
}

inline bool dialogOpen(const ViewTree& t) {
  for (std::size_t i = 0; i + 1 < t.views.size(); ++i)
    if (t.views[i].className == "passthroughView" && t.views[i + 1].depth > t.views[i].depth && t.shown(i + 1))
      return true;
  return false;
}

// Whether a shown view carries the text (a label's, a button's title).
inline bool showsText(const ViewTree& t, const std::string& text) { return t.shownWithText(text) < t.views.size(); }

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

// The listed words a line of letters holds anywhere (blanks and gaps break them), as (start,
// length): more than the game welds, so a line without one surely welds nothing.
inline std::vector<std::pair<std::size_t, std::size_t>> wordsIn(const std::string& line,
                                                                 const std::unordered_set<std::string>& words) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  for (std::size_t i = 0; i < line.size(); ++i)
    for (std::size_t n = 4; i + n <= line.size(); ++n) {
      const std::string part = line.substr(i, n);
      if (part.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) break;
      if (words.count(part)) found.emplace_back(i, n);
    }
  return found;
}
inline bool holdsWord(const std::string& line, const std::unordered_set<std::string>& words) {
  return !wordsIn(line, words).empty();
}

// A row (`across`) or a column of the board as letters, and with `marks` its special tiles.
inline std::string lineOf(const Board& b, int index, bool across, bool marks = false) {
  std::string line;
  for (int i = 0; i < 8; ++i) {
    const Tile& t = across ? b[index][i] : b[i][index];
    line += marks ? (t.special > 0 ? '*' : ' ') : t.letter;
  }
  return line;
}

// The number a counter's digit labels at (xs, y) on the surface show; -1 when unreadable.
inline int counterValue(const ViewTree& t, std::initializer_list<double> xs, double y) {
  int n = 0;
  std::size_t digits = 0;
  for (const double x : xs)
    for (const auto& v : t.ofClass("UILabel"))
      if (v.x == x && v.y == y && v.text.size() == 1 && std::isdigit(static_cast<unsigned char>(v.text[0]))) {
        n = n * 10 + (v.text[0] - '0');
        ++digits;
        break;
      }
  return digits == xs.size() ? n : -1;
}
inline int swapsLeft(const ViewTree& t) { return counterValue(t, {256, 278, 300}, 316); }
inline int groupSwapsLeft(const ViewTree& t) { return counterValue(t, {271, 286}, 365); }
// Whether a tile stands still in every cell (tiles moving between cells are not counted).
inline bool boardFull(const ViewTree& t) {
  for (const auto& row : boardOf(t))
    for (const Tile& tile : row)
      if (tile.letter == 0) return false;
  return true;
}

struct Swap {
  int r = -1, c = -1, r2 = -1, c2 = -1;
  bool found() const { return r >= 0; }
};

inline bool plainTile(const Tile& t) { return t.special == 0 && t.letter >= 'a' && t.letter <= 'z'; }

// The first pair of plain lettered neighbours (diagonals too) whose swap `fits` (given the
// swap and the board it leaves); none found when no swap does.
template <class Fits>
Swap firstSwap(const Board& b, Fits fits) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, -1}}) {
        const int r2 = r + dr, c2 = c + dc;
        if (r2 > 7 || c2 < 0 || c2 > 7 || !plainTile(b[r][c]) || !plainTile(b[r2][c2]) || b[r][c].letter == b[r2][c2].letter) continue;
        Board after = b;
        std::swap(after[r][c], after[r2][c2]);
        if (fits(Swap{r, c, r2, c2}, after)) return {r, c, r2, c2};
      }
  return {};
}

// The first swap that makes (or makes no) word in the rows and columns it touches; with
// `overSpecial`, a word over a special tile that stays where it is (its bonus picture shows as
// the word welds). None found when there is none.
inline Swap findSwap(const Board& b, const std::unordered_set<std::string>& words, bool makesWord,
                     bool overSpecial = false) {
  return firstSwap(b, [&](const Swap& m, const Board& s) {
    // Words in the rows and columns the swap touches; with `overSpecial` every one of them must
    // lie over a special tile, so whichever the game welds brings its picture.
    int word = 0, plainWord = 0;
    for (const auto& [row, col] : {std::pair{m.r, m.c}, std::pair{m.r2, m.c2}})
      for (const auto& [index, across] : {std::pair{row, true}, std::pair{col, false}}) {
        const std::string marks = lineOf(s, index, across, true);
        for (const auto& [start, length] : wordsIn(lineOf(s, index, across), words)) {
          ++word;
          plainWord += marks.compare(start, length, std::string(length, ' ')) == 0;
        }
      }
    return (word > 0) == makesWord && !(overSpecial && plainWord > 0);
  });
}

// The cells whose tiles show the selected face, as the game's tree has them.
inline std::vector<std::pair<int, int>> selectedCells(const ViewTree& tree) {
  std::vector<std::pair<int, int>> cells;
  for (std::size_t i = 0; i < tree.views.size(); ++i) {
    const auto& v = tree.views[i];
    if (v.className != "shapeBlock" || v.hidden) continue;
    for (std::size_t k = i + 1; k < tree.views.size() && tree.views[k].depth > v.depth; ++k)
      if (tree.views[k].image.find("letter-selected") != std::string::npos) {
        cells.emplace_back(std::lround((v.y - kBoardY) / kCell), std::lround((v.x - kBoardX) / kCell));
        break;
      }
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

class NormalGameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    VORLIX_REQUIRE_XVFB(xvfb_.start(screen_));
    std::filesystem::create_directories(kReview);
    std::filesystem::remove_all(container_);
    // Made here, so that what a fixture places in it (the view tree, the match store) has its
    // folder also when the game's own folder is elsewhere.
    std::filesystem::create_directories(container_);
    launch();
    input_ = std::make_unique<GameInput>(xvfb_.display());
  }
  void TearDown() override {
    game_.reset();
    std::filesystem::remove_all(container_);
  }
  // Starts the game (again) in the test's container, where its settings and saves stay.
  void launch() { game_ = std::make_unique<GameProcess>(VORLIX_GAME_BINARY, xvfb_.display(), environment_, container_); }
  // Changes the stored defaults of the stopped game.
  void editDefaults(const std::function<void(Dictionary&)>& edit) { editStoredDefaults(container_, edit); }

  ViewTree tree() { return ViewTree::parse(game_->viewTree()); }
  // Waits until a shown view carries the text (a label's, a button's title); its index.
  std::size_t waitForText(const std::string& text, ViewTree* seen = nullptr) {
    std::size_t found = 0;
    ViewTree t;
    waitUntil([&] {
      t = tree();
      return (found = t.shownWithText(text)) < t.views.size();
    });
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

  // Waits for a shown view with the picture and, once the screen stands still (its panel's
  // slide has ended), clicks it where it stands; false (with a failure) when none came.
  bool clickImage(const std::string& image, const char* what, const std::string& shotName = {}) {
    ViewTree t;
    const auto shown = [&] { t = tree(); return t.withImage(image) < t.views.size() && t.shown(t.withImage(image)); };
    if (!waitUntil(shown)) return failed(what);
    stillShot(shotName);
    if (!shown()) return failed(what);
    clickView(t.views[t.withImage(image)]);
    return true;
  }
  // Answers every dialog that opens with Return, until none has been open for `quiet` seconds.
  bool answerDialogs(double quiet = 2.5) {
    auto since = std::chrono::steady_clock::now();
    return waitUntil(
        [&] {
          const auto now = std::chrono::steady_clock::now();
          if (dialogOpen(tree())) {
            input_->key("Return");
            since = now;
          }
          return now - since >= std::chrono::duration<double>(quiet);
        });
  }
  // Waits until the screen has stood still for half a second, what blinks or plays left out as
  // it shows at each change; that screen, kept in the review folder under the name when one is
  // given.
  Shot stillShot(const std::string& name) {
    const Shot still = stillScreenshotBeside(xvfb_.display(), 0.5, [&] { return pulsingAreas(tree(), *input_); });
    return name.empty() ? still : shot(name);
  }

  // Makes a swap that welds, over a special tile where the board offers one, and keeps a
  // screenshot of the weld: its seams lit and, over a special tile, its bonus picture rising.
  // Whether a bonus picture showed.
  bool weldWithBonus(const Board& board, const std::unordered_set<std::string>& words, const std::string& name) {
    Swap weld = findSwap(board, words, true, true);
    const bool overSpecial = weld.found();
    if (!overSpecial) weld = findSwap(board, words, true);
    if (!weld.found()) return failed("a welding swap on the board");
    clickCell(weld.r, weld.c);
    clickCell(weld.r2, weld.c2);
    // Bonus pictures wait hidden for their moment, then rise as they fade; the seams show as
    // the welding faces of the word's tiles.
    const auto showing = [&](const char* className, const char* image) {
      for (const auto& v : tree().ofClass(className))
        if (!v.hidden && v.image.find(image) != std::string::npos) return true;
      return false;
    };
    const bool rose = overSpecial && waitUntil([&] { return showing("bonusGFX", ""); });
    if (!rose) waitUntil([&] { return showing("UIImageView", "letter-wf"); });
    shot(name);
    return rose;
  }

  // The main menu's one-player button, then the start panel's new-game button.
  bool openNewGame(const std::string& shotName) {
    if (!waitUntil([&] { return tree().views.size() > 50; })) return failed("the main menu showed");
    stillShot("");  // the menu's panels have slid in
    input_->click(475, 263);
    return clickImage("button new game.png", "the start panel opened", shotName);
  }

  // From the main menu to a new normal game at the level the stored last level offers: the
  // one-player button, the start panel's new-game button, the last-level choice, and every
  // panel after it answered by Return. False (with a failure) where a panel did not come.
  bool startFromLastLevel() {
    if (!openNewGame("")) return false;
    if (!clickImage("ui-btn-play-from-last-level.png", "the last-level choice opened", "last-level-choice")) return false;
    if (!waitUntil([&] { return dialogOpen(tree()); })) return failed("the level panel opened");
    stillShot("later-level-panel");
    return answerDialogs() || failed("the panels closed");
  }

  // From the main menu to the board of a normal game: the one-player button, the start panel's
  // new-game button, Return on the level panel and CLOSE on the tutorial guide. Screenshots of
  // the panels on the way. False (with a failure) where a panel did not come.
  bool startNormalGame() {
    if (!openNewGame("start-panel")) return false;
    ViewTree t;
    if (waitForText("LEVEL 1") == std::string::npos) return failed("the level panel opened");
    stillShot("level-panel");
    input_->key("Return");
    if (waitForText("CLOSE") == std::string::npos) return failed("the tutorial guide opened");
    stillShot("");  // the guide's slide has ended: its button stands where it is clicked
    const std::size_t close = waitForText("CLOSE", &t);
    if (close == std::string::npos) return failed("the tutorial guide stayed open");
    clickView(t.views[close]);
    return waitUntil([&] { return !dialogOpen(tree()); }) || failed("the tutorial guide closed");
  }

  static bool failed(const char* what) {
    ADD_FAILURE() << what;
    return false;
  }

  // What the game is started with; a fixture may add to it in its constructor.
  GameProcess::Environment environment_ = {{"VORLIX_SEED", "14"}};
  // Names this test's screenshots in the review folder.
  std::string shotPrefix_ = "run-game-";
  // The private X server's screen, which the game fills (width x height x depth).
  std::string screen_ = "1280x800x24";
  xsupport::Xvfb xvfb_;
  std::filesystem::path container_ =
      std::filesystem::temp_directory_path() / ("vorlix-normal-game-" + std::to_string(getpid()));
  std::unique_ptr<GameProcess> game_;
  std::unique_ptr<GameInput> input_;
};

}  // namespace normalgame

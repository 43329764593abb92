// A two-player match played end to end by two real games, ALICE and BOB, each on an X server of
// its own and in a profile of its own, both signed in to one Game Center store. Everything goes
// through the windows with synthesized clicks and keys, and every wait is for something the
// game's view tree shows (or the store holds), never a fixed time:
//   1. ALICE starts a match from the menu's two-player entry (the matchmaker's New), takes the
//      free power-up of her first turn, welds a word and ends the turn.
//   2. BOB joins by quick match, watches ALICE's turn replayed, takes the mine power-up, sends a
//      chat message, welds a word and plants two mines by hand on a word ALICE can weld. ALICE
//      looks at the match meanwhile and gets the view-only board.
//   3. ALICE watches BOB's turn, reads his message and answers it, welds over a mine (its
//      points go to BOB), is shown the mines at the end and ends her turn. BOB looks on.
//   4. BOB watches ALICE's turn, kept across a quit of her game while the store was locked,
//      and resigns.
// Both sides agree at the end: the store has the match ended, BOB's seat quit and ALICE's won;
// BOB's game stays among his games in progress; ALICE, entering the match, gets the
// resignation alert and no game screen. Screenshots of the stages go to the review folder.
#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Clock.h"
#include "GKPostgresConnection.h"
#include "GKStore.h"
#include "GameWindow.h"
#include "GameWindowFlow.h"
#include "NSUUID.h"
#include "NormalGame.h"
#include "StoreBackEnds.h"
#include "StoredDefaults.h"
#include "../ScratchFolder.h"

namespace {
using normalgame::Board;
using normalgame::kReview;
using normalgame::Swap;
using normalgame::Tile;
using xsupport::GameInput;
using xsupport::GameProcess;
using xsupport::GameWindow;
using xsupport::ViewTree;
using xsupport::waitUntil;

// The two-player board on the design surface: 8 by 8 cells of 86 points from (448, 33).
constexpr double kBoardX = 448, kBoardY = 33, kCell = 86;
// The two-player entry of the main menu, and side buttons of the two-player screen.
struct Point {
  double x, y;
};
constexpr Point kTwoPlayerEntry{476.5, 347}, kEndTurn{1217, 689}, kChat{1217, 468}, kResign{1217, 70};
// BOB's row in his matchmaker once ALICE's first turn of a match that invited him has reached
// the store: his seat, still invited, holds the turn, and ALICE's message is for him.
const std::string kBobsTurnRow = "vs \u2068ALICE\u2069 - Invited - \u2068ALICE welded a turn. Your move!\u2069";

// The tiles standing in their cells of the two-player board.
Board boardOf(const ViewTree& tree) { return normalgame::boardOf(tree, kBoardX, kBoardY); }
bool full(const Board& b) {
  for (const auto& row : b)
    for (const Tile& t : row)
      if (t.letter == 0) return false;
  return true;
}
bool sameBoard(const Board& a, const Board& b) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      if (a[r][c].letter != b[r][c].letter || a[r][c].special != b[r][c].special) return false;
  return true;
}
bool plain(const Tile& t) { return t.special == 0 && t.letter >= 'a' && t.letter <= 'z'; }

// The board as eight lines of letters (blanks as '.', special tiles in upper case), for messages.
std::string boardText(const Board& b) {
  std::string text;
  for (const auto& row : b) {
    for (const Tile& t : row)
      text += t.letter == ' ' || t.letter == 0 ? '.' : t.special ? static_cast<char>(std::toupper(t.letter)) : t.letter;
    text += '\n';
  }
  return text;
}

// A score of the score plate: five digit windows 22 points apart from x 248 (the player's, at
// y 121) or from x 215 (the opponent's, at y 204); -1 while one is unreadable.
int plateScore(const ViewTree& tree, bool opponent) {
  const double x0 = opponent ? 215 : 248, y = opponent ? 204 : 121;
  int score = 0;
  for (int i = 0; i < 5; ++i) {
    int digit = -1;
    for (const auto& v : tree.ofClass("UILabel"))
      if (v.x == x0 + 22 * i && v.y == y && v.text.size() == 1 && std::isdigit(static_cast<unsigned char>(v.text[0])))
        digit = v.text[0] - '0';
    if (digit < 0) return -1;
    score = score * 10 + digit;
  }
  return score;
}

struct Cell {
  int r = -1, c = -1;
  bool operator==(const Cell&) const = default;
};

// The cells of a listed word of four letters or more that the swap makes in the rows and
// columns it touches (the first one found); empty when it makes none.
std::vector<Cell> wordMadeBy(const Board& b, const Swap& s, const std::unordered_set<std::string>& words) {
  Board after = b;
  std::swap(after[s.r][s.c], after[s.r2][s.c2]);
  for (const auto& [row, col] : {std::pair{s.r, s.c}, std::pair{s.r2, s.c2}})
    for (const bool across : {true, false}) {
      std::string line;
      for (int i = 0; i < 8; ++i) line += across ? after[row][i].letter : after[i][col].letter;
      for (int start = 0; start < 8; ++start)
        for (int n = 8 - start; n >= 4; --n) {
          const std::string part = line.substr(start, n);
          if (part.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos || !words.count(part)) continue;
          std::vector<Cell> cells;
          for (int i = start; i < start + n; ++i) cells.push_back(across ? Cell{row, i} : Cell{i, col});
          return cells;
        }
    }
  return {};
}

// Whether every tile of the word is a plain one (no Gigawatt tile adds to the balance).
bool allPlain(const Board& b, const std::vector<Cell>& cells) {
  for (const Cell& c : cells)
    if (!plain(b[c.r][c.c])) return false;
  return true;
}

// Every swap of two plain lettered neighbours (diagonals too) that makes a word.
std::vector<Swap> weldingSwaps(const Board& b, const std::unordered_set<std::string>& words) {
  std::vector<Swap> found;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, -1}}) {
        const Swap s{r, c, r + dr, c + dc};
        if (s.r2 > 7 || s.c2 < 0 || s.c2 > 7 || !plain(b[r][c]) || !plain(b[s.r2][s.c2]) ||
            b[r][c].letter == b[s.r2][s.c2].letter)
          continue;
        if (!wordMadeBy(b, s, words).empty()) found.push_back(s);
      }
  return found;
}

// The game-complete panel as one player sees it: the header naming the outcome, and each
// player's column (the name over it, the figures beside its captions), the local player's on
// the left.
struct PanelColumn {
  std::string name;
  int score = -1, words = -1;
};
struct GameOverPanel {
  std::string header;
  double headerY = 0, headerBottom = 0;  // on the design surface
  PanelColumn local, remote;
};

bool allDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Reads the panel from the tree; none while its header or a figure is not shown yet.
std::optional<GameOverPanel> gameOverPanelOf(const ViewTree& t) {
  GameOverPanel panel;
  std::vector<ViewTree::View> labels;
  for (std::size_t i = 0; i < t.views.size(); ++i)
    if (t.views[i].className == "UILabel" && t.shown(i) && !t.views[i].text.empty()) labels.push_back(t.views[i]);
  for (const auto& v : labels)
    if (v.text == "VICTORY!" || v.text == "DEFEATED") {
      panel.header = v.text;
      panel.headerY = v.y;
      panel.headerBottom = v.y + v.height;
    }
  // A caption's figure stands on its row to its right; the column's name stands above the
  // column's first caption, at its x.
  const auto figureRightOf = [&](const ViewTree::View& caption) {
    for (const auto& v : labels)
      if (std::abs(v.y - caption.y) < 1 && v.x > caption.x && v.x < caption.x + 2 * caption.width && allDigits(v.text))
        return std::atoi(v.text.c_str());
    return -1;
  };
  std::vector<ViewTree::View> scores, words;
  for (const auto& v : labels) {
    if (v.text == "SCORE") scores.push_back(v);
    if (v.text == "WORDS WELDED") words.push_back(v);
  }
  if (panel.header.empty() || scores.size() != 2 || words.size() != 2) return std::nullopt;
  const auto byX = [](const ViewTree::View& a, const ViewTree::View& b) { return a.x < b.x; };
  std::sort(scores.begin(), scores.end(), byX);
  std::sort(words.begin(), words.end(), byX);
  for (int side = 0; side < 2; ++side) {
    PanelColumn& column = side == 0 ? panel.local : panel.remote;
    column.score = figureRightOf(scores[side]);
    column.words = figureRightOf(words[side]);
    for (const auto& v : labels)
      if (std::abs(v.x - scores[side].x) < 1 && v.y < scores[side].y && v.y > scores[side].y - 3 * scores[side].height &&
          !allDigits(v.text))
        column.name = v.text;
    if (column.score < 0 || column.words < 0 || column.name.empty()) return std::nullopt;
  }
  return panel;
}

// The panel once it shows.
std::optional<GameOverPanel> waitForGameOverPanel(const std::function<ViewTree()>& tree) {
  std::optional<GameOverPanel> panel;
  waitUntil([&] { return (panel = gameOverPanelOf(tree())).has_value(); });
  return panel;
}

// The Gigawatts of a stopped game's player: a new player has 2000 until the balance first
// changes and is stored; -1 for a stored balance that is no number.
long long storedGigawatts(const std::filesystem::path& container) {
  const Value stored = storedDefaults(container)["gigawatts"];
  if (stored.isNull()) return 2000;
  return stored.isInteger() ? stored.integerValue() : -1;
}

// One player: the real game on an X server of its own, in a profile of its own, signed in to
// the shared store under its alias.
class Player {
 public:
  // `extra`: more of the game's environment; `logged`: its log kept in the home's game.log.
  Player(std::string alias, const std::string& store, const std::string& seed, const std::filesystem::path& home,
         const GameProcess::Environment& extra = {}, bool logged = false)
      : alias_(std::move(alias)),
        container_(home / "container"),
        log_(logged ? home / "game.log" : std::filesystem::path()),
        environment_{{"VORLIX_GC_STORE", store},
                     {"VORLIX_GC_ALIAS", alias_},
                     {"VORLIX_OFFLINE", ""},  // Game Center must be reachable
                     {"VORLIX_SEED", seed},
                     {"XDG_DATA_HOME", (home / "data").string()},
                     {"XDG_CONFIG_HOME", (home / "config").string()}} {
    environment_.insert(environment_.end(), extra.begin(), extra.end());
    if (!xvfb_.start("1024x576x24")) return;
    input_ = std::make_unique<GameInput>(xvfb_.display());
    std::filesystem::create_directories(container_);
    start();
  }

  bool started() const { return game_ && game_->started() && input_->ok(); }
  // Quits the game as the player would (SIGTERM: it saves on the way out); true when cleanly.
  bool quit() { return game_->stop(); }
  // Ends the game as a crash or a power cut would: SIGKILL, nothing saved on the way out.
  bool kill() { return ::kill(game_->pid(), SIGKILL) == 0 && game_->waitForExit(); }
  // Starts the game again in the same profile, with the variables given added to its
  // environment from now on; true once it is back at the main menu.
  bool relaunch(const GameProcess::Environment& extra = {}) {
    environment_.insert(environment_.end(), extra.begin(), extra.end());
    start();
    return waitUntil([&] { return tree().views.size() > 50; });
  }
  const std::filesystem::path& container() const { return container_; }
  GameProcess& game() { return *game_; }
  // The game's window, to put away and bring back.
  std::unique_ptr<GameWindow> window() { return std::make_unique<GameWindow>(xvfb_.display(), game_->pid()); }
  // What the game has logged so far (empty unless made `logged`).
  std::string log() const {
    std::ifstream in(log_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string& alias() const { return alias_; }

  ViewTree tree() { return ViewTree::parse(game_->viewTree()); }

  // Views that stand over the screen in the window itself (the Game Center panels, alerts) are
  // framed in the window's points, which are the X screen's pixels.
  static bool overWindow(const ViewTree& t, std::size_t index) {
    for (std::size_t i = 1; i <= index && i < t.views.size(); ++i)
      if (t.views[i].depth == 0) return true;
    return false;
  }

  // The first shown view that passes the test in the screen as it stands; framed on the design
  // surface.
  std::optional<ViewTree::View> find(const std::function<bool(const ViewTree::View&)>& test) {
    const ViewTree t = tree();
    for (std::size_t i = 0; i < t.views.size(); ++i)
      if (test(t.views[i]) && t.shown(i)) return overWindow(t, i) ? onSurface(t.views[i]) : t.views[i];
    return std::nullopt;
  }
  // The same once one shows.
  std::optional<ViewTree::View> waitFor(const std::function<bool(const ViewTree::View&)>& test) {
    std::optional<ViewTree::View> found;
    waitUntil([&] { return (found = find(test)).has_value(); });
    return found;
  }
  static std::function<bool(const ViewTree::View&)> withText(const std::string& text) {
    return [text](const ViewTree::View& v) { return v.text.find(text) != std::string::npos; };
  }
  // A view whose text is exactly this (a button's title, a name label).
  static std::function<bool(const ViewTree::View&)> withExactText(const std::string& text) {
    return [text](const ViewTree::View& v) { return v.text == text; };
  }
  static std::function<bool(const ViewTree::View&)> withImage(const std::string& name) {
    return [name](const ViewTree::View& v) {
      std::string plainName = v.image;
      if (const auto at = plainName.find("@2x"); at != std::string::npos) plainName.erase(at, 3);
      return plainName == name;
    };
  }
  std::optional<ViewTree::View> waitForText(const std::string& text) { return waitFor(withText(text)); }
  std::optional<ViewTree::View> waitForImage(const std::string& name) { return waitFor(withImage(name)); }
  bool shows(const std::string& text) { return find(withText(text)).has_value(); }
  bool showsImage(const std::string& name) { return find(withImage(name)).has_value(); }
  // Waits until no shown view carries the text.
  bool waitForNoText(const std::string& text) {
    return waitUntil([&] { return !shows(text); });
  }

  // A window view with its frame moved onto the design surface.
  ViewTree::View onSurface(const ViewTree::View& v) const { return runflow::windowViewOnSurface(*input_, v); }

  void click(const ViewTree::View& v) { input_->click(v.x + v.width / 2, v.y + v.height / 2); }
  void click(Point p) { input_->click(p.x, p.y); }
  // Clicks a button until what it opens shows: a screen ignores its buttons while it is busy
  // (a weld's last animations, a dialog closing, the menu sliding in).
  bool clickUntil(Point p, const std::string& text) {
    return xsupport::repeatUntil([&] { click(p); }, [&] { return shows(text); });
  }
  void clickCell(Cell cell) { input_->click(kBoardX + cell.c * kCell + kCell / 2, kBoardY + cell.r * kCell + kCell / 2); }
  void key(const std::string& name) { input_->key(name); }
  void type(const std::string& text) { input_->type(text); }
  // Confirms the dialog showing the text with Return until it goes (a dialog still opening
  // takes no keys yet); a screenshot of it first when named.
  bool answer(const std::string& text, const std::string& shotName = {}) {
    if (!waitForText(text)) return false;
    if (!shotName.empty()) shot(shotName);
    return xsupport::repeatUntil([&] { key("Return"); }, [&] { return !shows(text); });
  }
  // Confirms the dialog showing the text with a click on its OK button until it goes: for the
  // confirmations that cannot be undone, on which Return answers Cancel.
  bool confirmByClick(const std::string& text) {
    if (!waitForText(text)) return false;
    return xsupport::repeatUntil([&] { clickShown(withImage("wv-ui-ipad-vert-eol-btn-ok.png")); },
                                 [&] { return !shows(text); });
  }
  // Clicks the view whose text is exactly this (a button's title) once it shows.
  bool clickText(const std::string& text) {
    const auto v = waitFor(withExactText(text));
    if (v) click(*v);
    return v.has_value();
  }
  // Clicks the view with the picture once it shows.
  bool clickImage(const std::string& name) {
    const auto v = waitForImage(name);
    if (v) click(*v);
    return v.has_value();
  }
  // Clicks the first shown view that passes the test if the screen shows one now; whether it did.
  bool clickShown(const std::function<bool(const ViewTree::View&)>& test) {
    const auto v = find(test);
    if (v) click(*v);
    return v.has_value();
  }
  // Clicks the view with the picture, each time only while it still shows, until it goes.
  bool clickImageUntilGone(const std::string& name) {
    return xsupport::repeatUntil([&] { clickShown(withImage(name)); }, [&] { return !showsImage(name); });
  }

  // The board once it stands still: full, and the same for as long as a loaded machine takes
  // to draw a move's frames.
  Board settledBoard() {
    Board last{};
    auto since = std::chrono::steady_clock::now();
    waitUntil([&] {
      const Board now = boardOf(tree());
      if (!full(now) || !sameBoard(now, last)) since = std::chrono::steady_clock::now();
      last = now;
      return std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(750);
    });
    return last;
  }

  void shot(const std::string& name) {
    screenshot(xvfb_.display(), (kReview / ("two-player-" + name + ".png")).string());
  }
  // The same once the screen stands still: a panel that drops in is kept where it comes to rest.
  void stillShot(const std::string& name) {
    stillScreenshot(xvfb_.display());
    shot(name);
  }
  // Whether a shown view's text is exactly this (a name label), once one shows.
  bool showsExactly(const std::string& text) { return waitFor(withExactText(text)).has_value(); }
  // Keeps the screen and its tree beside the screenshots, for a failing step.
  std::string keepTree(const std::string& step) {
    shot(alias_ + "-" + step);
    const auto path = kReview / ("two-player-" + alias_ + "-" + step + ".txt");
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
      const std::string text = game_->viewTree();
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    return alias_ + ": " + step + " (tree in " + path.string() + ")";
  }

 private:
  void start() {
    game_ = std::make_unique<GameProcess>(VORLIX_GAME_BINARY, xvfb_.display(), environment_, container_, log_);
  }

  std::string alias_;
  std::filesystem::path container_;
  std::filesystem::path log_;
  GameProcess::Environment environment_;
  xsupport::Xvfb xvfb_;
  std::unique_ptr<GameInput> input_;
  std::unique_ptr<GameProcess> game_;
};

class TwoPlayerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::makeScratchFolder("vorlix-2p-window");
    where_ = std::make_unique<StoreLocation>(backEnd());
    store_ = where_->location();
    std::filesystem::create_directories(kReview);
    words_ = normalgame::wordList();
  }
  void TearDown() override {
    alice_.reset();
    bob_.reset();
    where_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The back end of the store both games share; a table row of its own where a test runs on both.
  virtual BackEnd backEnd() const { return BackEnd::SQLite; }
  // A connection of another process to the shared store.
  std::unique_ptr<GKStoreConnection> connect() const { return where_->connect(); }
  GKStore store() { return GKStore(connect()); }
  // The one match of the store as it stands (none before ALICE made it).
  std::optional<GKMatchRecord> theMatch() {
    try {
      auto s = store();
      const auto id = s.playerIDForAlias("ALICE");
      const auto all = id.empty() ? std::vector<GKMatchRecord>{} : s.matchesOf(id);
      if (all.size() == 1) return all[0];
    } catch (const std::exception&) {
    }
    return std::nullopt;
  }
  // Waits until the match's turn is the seat's.
  bool turnOf(int seat) {
    return waitUntil([&] {
      const auto m = theMatch();
      return m && m->status == GKMatchRecord::kOpen && m->currentSeat == seat;
    });
  }

  // The store's address as the player's game reaches it.
  virtual std::string storeOf(const std::string& /*alias*/) const { return store_; }
  // More of ALICE's environment, and whether her log is kept.
  virtual GameProcess::Environment aliceEnvironment() const { return {}; }
  virtual bool keepAlicesLog() const { return false; }

  // ALICE and BOB, each at the main menu of a game of their own (skipped without Xvfb); `bob`:
  // more of BOB's environment.
  void startPlayers(const GameProcess::Environment& bob = {}) {
    alice_ = std::make_unique<Player>("ALICE", storeOf("ALICE"), "7", folder_ / "alice", aliceEnvironment(),
                                      keepAlicesLog());
    bob_ = std::make_unique<Player>("BOB", storeOf("BOB"), "11", folder_ / "bob", bob);
    VORLIX_REQUIRE_XVFB(alice_->started() && bob_->started());
    ASSERT_GT(words_.size(), 10000u);
    for (Player* p : {alice_.get(), bob_.get()})
      ASSERT_TRUE(waitUntil([&] { return p->tree().views.size() > 50; })) << p->alias() << ": the main menu";
  }

  // A match made in the store itself once both games have signed in, as ALICE's invitation
  // of BOB makes it: no turn taken, ALICE's seat current, BOB's invited. A case that checks
  // what comes after the opening turns starts here instead of playing them.
  void seedMatch() {
    std::string aliceID, bobID;
    ASSERT_TRUE(waitUntil([&] {
      try {
        auto s = store();
        aliceID = s.playerIDForAlias("ALICE");
        bobID = s.playerIDForAlias("BOB");
      } catch (const std::exception&) {
        return false;
      }
      return !aliceID.empty() && !bobID.empty();
    })) << "both games signed in";
    store().findMatch(aliceID, bobID, NSUUID::UUID().UUIDString(), Clock::current().now());
  }

  // ALICE's first turn of the seeded match, up to END TURN: the match entered with Play from her
  // matchmaker, its guide closed, the power-up taken (the named one, else a free one) and a
  // word welded.
  void firstTurnOfSeededMatch(const std::string& powerup) {
    Player& alice = *alice_;
    ASSERT_NO_FATAL_FAILURE(seedMatch());
    ASSERT_NO_FATAL_FAILURE(enterFromMenu(alice, "Play"));
    ASSERT_TRUE(alice.clickText("CLOSE")) << alice.keepTree("guide");
    ASSERT_FALSE(choosePowerup(alice, powerup).empty());
    ASSERT_NO_FATAL_FAILURE(weldAWord(alice));
  }

  // Both players started, and ALICE's first turn of the seeded match ended while another
  // process holds the store (a long write): her send waits on the lock, which `lock` holds
  // until the caller ends it.
  void firstTurnEndedOnALockedStore(std::unique_ptr<GKStoreConnection>& lock) {
    ASSERT_NO_FATAL_FAILURE(startPlayers());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(firstTurnOfSeededMatch(""));
    lock = connect();
    lock->beginWrite();
    ASSERT_NO_FATAL_FAILURE(endTurn(*alice_));
  }

  // From the main menu into the match through the matchmaker: New makes (or joins) one, Play
  // enters the one listed.
  void enterFromMenu(Player& p, const std::string& button) {
    ASSERT_TRUE(p.clickUntil(kTwoPlayerEntry, "Two-Player Matches")) << p.keepTree("matchmaker");
    // New and Invite wait until the matches are read.
    ASSERT_TRUE(p.waitForNoText("Reading your matches")) << p.keepTree("matchmaker still reading");
    if (button == "Play") {
      ASSERT_TRUE(p.waitForText("vs ")) << p.keepTree("matchmaker rows");
      // The match's message ("... Your move!") is for the player whose turn it is.
      if (p.shows("Their turn")) {
        EXPECT_FALSE(p.shows("Your move!")) << p.keepTree("the sender's row");
      }
    }
    ASSERT_TRUE(p.clickText(button)) << p.keepTree("matchmaker " + button);
    ASSERT_TRUE(p.waitForNoText("Two-Player Matches")) << p.keepTree("matchmaker closed");
  }

  // A new match from the menu (the matchmaker's New), its guide closed.
  void startMatch(Player& p) {
    ASSERT_NO_FATAL_FAILURE(enterFromMenu(p, "New"));
    ASSERT_TRUE(p.clickText("CLOSE")) << p.keepTree("guide");
  }

  // The start of a visit to a turn: the guide closed when it shows, the opponent's turn
  // replayed under the opponent's name (a screenshot part way), the turn notice naming the
  // opponent (a screenshot), its PLAY; then both names over the board and the power-up menu.
  void watchReplayAndBegin(Player& p, const std::string& opponent, const std::string& shotName) {
    ASSERT_TRUE(p.waitForImage("shared-ig-2p-btn-watch.png")) << p.keepTree("replay offer");
    // The old board comes back first, then the moves play over it.
    ASSERT_NO_FATAL_FAILURE(skipGuide(p));
    ASSERT_TRUE(xsupport::repeatUntil([&] { p.clickShown(Player::withImage("shared-ig-2p-btn-watch.png")); },
                                      [&] { return !p.showsImage("shared-ig-2p-btn-watch.png") && full(boardOf(p.tree())); }))
        << p.keepTree("old board");
    // Part way: the first recorded move has changed the old board.
    const Board old = boardOf(p.tree());
    ASSERT_TRUE(waitUntil([&] { return !sameBoard(boardOf(p.tree()), old); })) << p.keepTree("a move replayed");
    if (!shotName.empty()) p.shot(shotName);
    EXPECT_TRUE(p.showsExactly(opponent)) << p.keepTree("the opponent named in the replay");
    EXPECT_FALSE(p.shows("AUTO-MATCH")) << p.keepTree("no stand-in name once the opponent has joined");
    ASSERT_TRUE(p.waitForText(opponent + " IS WAITING ON YOU")) << p.keepTree("turn notice naming " + opponent);
    p.shot("turn-notice-" + p.alias());
    ASSERT_TRUE(p.clickImage("wv-ui-ipad-vert-in-game-menu-btn-play.png")) << p.keepTree("turn notice");
    EXPECT_TRUE(p.showsExactly(opponent) && p.showsExactly(p.alias())) << p.keepTree("both names by the board");
    p.shot("score-panel-" + p.alias());
  }

  // Takes a power-up from the open menu: the named one, which must be on offer (a failure says
  // so), or with no name the first free one a turn can be played through without more steps
  // (MINES asks for a mine to be planted first). Its confirmation is answered with Return. The
  // power-up taken.
  std::string choosePowerup(Player& p, const std::string& wanted, const std::string& shotName = {}) {
    static const std::array<std::string, 5> kNames = {"+2 SWAPS", "SPECIAL SWAP", "WRENCH", "MINES", "TOXIC POWER"};
    if (!p.waitForText("TOXIC POWER")) {
      ADD_FAILURE() << p.keepTree("power-up menu");
      return {};
    }
    // Its cards drop in one after another and its lights run over them: the tree is read
    // once they stand still.
    const auto menuFrames = [](const ViewTree& t) {
      std::vector<std::array<double, 2>> frames;
      for (const auto& v : t.ofClass("UILabel"))
        if (v.x < 420) frames.push_back({v.x, v.y});
      return frames;
    };
    ViewTree t = p.tree();
    int still = 0;
    // Each power-up's button holds its name; its state (FREE, a price or INACTIVE) stands
    // beside it on the same row, wider than the score plate's digits under the menu.
    const auto stateOf = [&](const ViewTree::View& name) {
      for (const auto& v : t.ofClass("UILabel"))
        if (v.x > name.x + name.width - 10 && v.x < 420 && v.y > name.y - 60 && v.y < name.y + 10 && v.width >= 50 &&
            !v.text.empty() && v.text != "GIGAWATTS")
          return v.text;
      return std::string();
    };
    std::optional<ViewTree::View> pick;
    std::string picked;
    const auto choose = [&] {
      pick.reset();
      for (const auto& name : kNames)
        for (const auto& v : t.ofClass("UILabel"))
          if (v.text == name && v.x < 420 && !pick) {
            const std::string state = stateOf(v);
            const bool offered = wanted.empty() ? state == "FREE" && name != "MINES"
                                                : name == wanted && !state.empty() && state != "INACTIVE";
            if (offered) {
              pick = v;
              picked = name;
            }
          }
      return pick.has_value();
    };
    waitUntil([&] {
      ViewTree next = p.tree();
      still = menuFrames(next) == menuFrames(t) ? still + 1 : 0;
      t = std::move(next);
      return still >= 3 && choose();
    });
    if (!shotName.empty()) p.shot(shotName);
    if (!pick) {
      ADD_FAILURE() << (wanted.empty() ? std::string("no free power-up to play through")
                                       : "the power-up " + wanted + " is not on offer")
                    << p.keepTree("a power-up to take");
      return {};
    }
    // The name stands on the power-up's button, at its foot: the button is clicked in its middle.
    for (const auto& b : t.ofClass("UIButton"))
      if (b.contains(pick->x + pick->width / 2, pick->y + pick->height / 2) && b.width < 200) pick = b;
    const bool asked =
        xsupport::repeatUntil([&] { p.click(*pick); }, [&] { return p.showsImage("button-ipad-activate.png"); });
    if (!asked) ADD_FAILURE() << p.keepTree("power-up confirmation");
    const bool closed = xsupport::repeatUntil([&] { p.clickShown(Player::withImage("button-ipad-activate.png")); },
                                              [&] { return !p.shows("TOXIC POWER"); });
    if (!closed) ADD_FAILURE() << p.keepTree("power-up menu closed");
    return picked;
  }

  enum class Replay { watched, skipped };
  // A later turn: once the store has it the player's (seat 0 ALICE, 1 BOB), the match entered
  // from the menu, the opponent's turn watched (or skipped, then the turn notice naming the
  // opponent and its PLAY) and a power-up taken.
  void nextTurn(Player& p, int seat, const std::string& powerup, Replay replay = Replay::watched) {
    const std::string opponent = seat == 0 ? "BOB" : "ALICE";
    ASSERT_TRUE(turnOf(seat)) << "the turn reached the store for " << p.alias();
    ASSERT_NO_FATAL_FAILURE(enterFromMenu(p, "Play"));
    if (replay == Replay::watched) {
      ASSERT_NO_FATAL_FAILURE(watchReplayAndBegin(p, opponent, ""));
    } else {
      ASSERT_NO_FATAL_FAILURE(skipReplay(p));
      ASSERT_TRUE(p.waitForText(opponent + " IS WAITING ON YOU")) << p.keepTree("turn notice naming " + opponent);
      ASSERT_TRUE(p.clickImage("wv-ui-ipad-vert-in-game-menu-btn-play.png")) << p.keepTree("turn notice");
    }
    ASSERT_FALSE(choosePowerup(p, powerup).empty());
  }

  // The guide that stands over a replay offer on a first visit, skipped when it shows.
  void skipGuide(Player& p) {
    static const std::string kGuide = "wv-ui-ipad-vert-tutorial-btn-skip.png";
    if (p.showsImage(kGuide)) {
      ASSERT_TRUE(p.clickImageUntilGone(kGuide)) << p.keepTree("guide skipped");
    }
  }
  // The replay offer of a visit to a turn answered with its skip button, the guide closed first
  // when it stands over the offer: the turn goes on from the board as the opponent left it.
  void skipReplay(Player& p) {
    static const std::string kSkip = "shared-ig-2p-btn-skip.png";
    ASSERT_TRUE(p.waitForImage(kSkip)) << p.keepTree("replay offer");
    ASSERT_NO_FATAL_FAILURE(skipGuide(p));
    ASSERT_TRUE(p.clickImageUntilGone(kSkip)) << p.keepTree("replay skipped");
  }

  // A swap that welds a word, made with two clicks on a board at rest; it has taken when the
  // pair's letters changed.
  void weld(Player& p, const Board& before, Swap s) {
    p.clickCell({s.r, s.c});
    p.clickCell({s.r2, s.c2});
    ASSERT_TRUE(waitUntil([&] {
      const Board now = boardOf(p.tree());
      return now[s.r][s.c].letter != before[s.r][s.c].letter || now[s.r2][s.c2].letter != before[s.r2][s.c2].letter;
    })) << p.keepTree("the swap taken");
  }

  // The weld of a swap's word, waited out: the word's cells hold other tiles than the swap left
  // there, on a full board. The screen ignores END TURN until then (the welded word stays a
  // moment before it goes and new tiles fall), and a click it ignored is made again only after
  // xsupport::kRetryAfter.
  void weldAndWaitItOut(Player& p, const Board& before, Swap s) {
    const auto cells = wordMadeBy(before, s, words_);
    ASSERT_FALSE(cells.empty()) << "the swap welds a word on " << p.alias() << "'s board\n" << boardText(before);
    Board swapped = before;
    std::swap(swapped[s.r][s.c], swapped[s.r2][s.c2]);
    ASSERT_NO_FATAL_FAILURE(weld(p, before, s));
    ASSERT_TRUE(waitUntil([&] {
      const Board now = boardOf(p.tree());
      return full(now) && std::any_of(cells.begin(), cells.end(), [&](const Cell& c) {
               return now[c.r][c.c].letter != swapped[c.r][c.c].letter;
             });
    })) << p.keepTree("the welded word gone");
  }

  // A swap that welds a word on the board at rest, waited out.
  void weldAWord(Player& p) {
    const Board before = p.settledBoard();
    const auto swaps = weldingSwaps(before, words_);
    ASSERT_FALSE(swaps.empty()) << "a swap that welds on " << p.alias() << "'s board\n" << boardText(before);
    ASSERT_NO_FATAL_FAILURE(weldAndWaitItOut(p, before, swaps.front()));
  }

  // The turns the store holds for the one match.
  std::int64_t turnsTaken() {
    const auto m = theMatch();
    if (!m) return -1;
    return connect()->query("SELECT COUNT(*) FROM gk_turns WHERE match_id = ?", {m->matchID})[0][0].integerValue();
  }

  // Opens the chat window, finds the opponent's message there (when one is given), sends one and
  // sees its bubble; then closes the window.
  void chat(Player& p, const std::string& theirs, const std::string& mine, const std::string& shotName = {}) {
    ASSERT_TRUE(p.clickUntil(kChat, "Send")) << p.keepTree("chat window");
    if (!theirs.empty()) {
      ASSERT_TRUE(p.waitForText(theirs)) << p.keepTree("the opponent's message");
    }
    p.type(mine);
    p.key("Return");
    ASSERT_TRUE(p.waitForText(mine)) << p.keepTree("the new bubble");
    if (!shotName.empty()) p.shot(shotName);
    ASSERT_TRUE(p.clickImage("shared-ig-2p-chat-btn-close.png")) << p.keepTree("chat close");
    ASSERT_TRUE(p.waitForNoText("Send")) << p.keepTree("chat closed");
  }

  // END TURN, asked until the screen takes it (it ignores the button while a move's
  // animations run, so the board stands at rest once the question shows), then confirmed.
  void askEndTurn(Player& p) {
    ASSERT_TRUE(p.clickUntil(kEndTurn, "END YOUR TURN NOW?")) << p.keepTree("end-turn question");
  }
  void confirmEndTurn(Player& p) {
    ASSERT_TRUE(p.answer("END YOUR TURN NOW?")) << p.keepTree("end-turn confirmed");
  }
  void endTurn(Player& p) {
    ASSERT_NO_FATAL_FAILURE(askEndTurn(p));
    ASSERT_NO_FATAL_FAILURE(confirmEndTurn(p));
  }
  // The turn-complete panel, under the player's own name and saying whom the turn went to
  // (`held`: the store holds the send, and the panel says the turn is on its way or kept);
  // Return leaves for the main menu and its matchmaker, which is cancelled.
  void leaveTurnComplete(Player& p, const std::string& sentTo, const std::string& shotName = {}, bool held = false) {
    // Exactly: "WAITING TO BE SENT TO ..." and "NOT SENT TO ..." hold the words too.
    const auto line = [&](const ViewTree::View& v) {
      if (!held) return v.text == "SENT TO " + sentTo;
      return v.text == "SENDING TO " + sentTo + "..." || v.text == "WAITING TO BE SENT TO " + sentTo;
    };
    ASSERT_TRUE(p.waitFor(line)) << p.keepTree("turn-complete panel sent to " + sentTo);
    EXPECT_TRUE(p.find(Player::withExactText(p.alias())).has_value()) << p.keepTree("the sender's own name");
    EXPECT_FALSE(p.shows(p.alias() + " IS WAITING ON YOU")) << p.keepTree("the sender is not waiting on itself");
    ASSERT_TRUE(p.answer("TURN OVER", shotName)) << p.keepTree("turn-complete panel");
    ASSERT_TRUE(p.clickText("Cancel")) << p.keepTree("matchmaker after the turn");
    ASSERT_TRUE(p.waitForNoText("Two-Player Matches")) << p.keepTree("back at the menu");
  }

  // While the other player has the turn: the match entered from the menu shows the view-only
  // board; any click leaves it for the menu's matchmaker, which is cancelled.
  void lookOn(Player& p, const std::string& shotName) {
    enterFromMenu(p, "Play");
    ASSERT_TRUE(p.waitForText("NOT YOUR TURN")) << p.keepTree("view-only board");
    ASSERT_TRUE(waitUntil([&] { return full(boardOf(p.tree())); })) << p.keepTree("view-only tiles");
    p.shot(shotName);
    p.click(Point{720, 400});
    ASSERT_TRUE(p.clickText("Cancel")) << p.keepTree("matchmaker after looking on");
    ASSERT_TRUE(p.waitForNoText("Two-Player Matches")) << p.keepTree("menu after looking on");
  }

  // Both games quit, or started again back to their menus, at once: each waits only on its
  // own process and X server, so the two waits overlap instead of adding up. True when both
  // did cleanly.
  bool bothQuit() {
    auto bob = std::async(std::launch::async, [this] { return bob_->quit(); });
    const bool alice = alice_->quit();
    return bob.get() && alice;
  }
  bool bothRelaunched() {
    auto bob = std::async(std::launch::async, [this] { return bob_->relaunch(); });
    const bool alice = alice_->relaunch();
    return bob.get() && alice;
  }

  std::filesystem::path folder_;
  std::unique_ptr<StoreLocation> where_;
  std::string store_;
  std::unordered_set<std::string> words_;
  std::unique_ptr<Player> alice_, bob_;
};

// The first three turns of a match from the menu (steps 1 to 3 above); the last ends with the
// turn sent to BOB.
TEST_F(TwoPlayerWindow, AMatchFromTheMenuWithPowerupsMinesChatAndReplays) {
  ASSERT_NO_FATAL_FAILURE(startPlayers());
  if (IsSkipped()) return;
  Player& alice = *alice_;
  Player& bob = *bob_;

  // Turn 1, ALICE: a new match from the menu; the guide, then the power-up menu of a first turn.
  ASSERT_NO_FATAL_FAILURE(startMatch(alice));
  ASSERT_EQ(choosePowerup(alice, "+2 SWAPS", "power-up-menu"), "+2 SWAPS");
  const Board aliceFirst = alice.settledBoard();
  alice.shot("board-local-turn");
  const auto aliceSwaps = weldingSwaps(aliceFirst, words_);
  ASSERT_FALSE(aliceSwaps.empty()) << "a swap that welds on ALICE's first board";
  ASSERT_NO_FATAL_FAILURE(weldAndWaitItOut(alice, aliceFirst, aliceSwaps.front()));
  ASSERT_NO_FATAL_FAILURE(endTurn(alice));
  // Nobody has joined yet: the turn goes to whoever will.
  ASSERT_NO_FATAL_FAILURE(leaveTurnComplete(alice, "AUTO-MATCH", "turn-complete"));

  // Turn 2, BOB: joins by quick match and watches ALICE's turn.
  ASSERT_TRUE(waitUntil([&] { try { return store().openSeatWaiting(); } catch (...) { return false; } }))
      << "ALICE's first turn is waiting for an opponent";
  ASSERT_NO_FATAL_FAILURE(enterFromMenu(bob, "New"));
  ASSERT_NO_FATAL_FAILURE(watchReplayAndBegin(bob, "ALICE", "replay-midway"));
  ASSERT_TRUE(theMatch() && theMatch()->seats[1].playerID == store().playerIDForAlias("BOB")) << "BOB took the open seat";
  ASSERT_EQ(choosePowerup(bob, "MINES"), "MINES") << "the mine is on offer on BOB's first turn";

  // His message to ALICE.
  ASSERT_NO_FATAL_FAILURE(chat(bob, "", "good luck alice"));

  const Board bobFirst = bob.settledBoard();
  const auto bobSwaps = weldingSwaps(bobFirst, words_);
  ASSERT_FALSE(bobSwaps.empty()) << "a swap that welds on BOB's board";
  ASSERT_NO_FATAL_FAILURE(weldAndWaitItOut(bob, bobFirst, bobSwaps.front()));

  // ALICE looks at the match while BOB plays: the view-only board.
  ASSERT_NO_FATAL_FAILURE(lookOn(alice, "view-only-board"));

  // Mines on a word ALICE can weld next: two of its tiles that her swap does not move.
  ASSERT_NO_FATAL_FAILURE(askEndTurn(bob));
  const Board handedOver = boardOf(bob.tree());
  std::vector<Cell> mines;
  for (const Swap& s : weldingSwaps(handedOver, words_)) {
    mines.clear();
    for (const Cell& c : wordMadeBy(handedOver, s, words_))
      if (c != Cell{s.r, s.c} && c != Cell{s.r2, s.c2} && plain(handedOver[c.r][c.c]) && mines.size() < 2)
        mines.push_back(c);
    if (mines.size() == 2) break;
  }
  ASSERT_EQ(mines.size(), 2u) << "a word for ALICE to weld over the mines\n" << boardText(handedOver);
  ASSERT_NO_FATAL_FAILURE(confirmEndTurn(bob));
  ASSERT_TRUE(bob.clickImage("shared-ig-2p-btn-plant-mine.png")) << bob.keepTree("plant question");
  // The panel slides up from below the screen: looked at once it stands still.
  std::optional<ViewTree::View> panel, before;
  ASSERT_TRUE(waitUntil([&] {
    before = panel;
    panel = bob.find(Player::withText("PLANT 2 MINES!"));
    return panel && before && panel->y == before->y;
  })) << bob.keepTree("mine panel");
  bob.shot("mine-panel");
  for (const Cell& c : mines) bob.clickCell(c);
  ASSERT_TRUE(bob.answer("PLANT YOUR MINE")) << bob.keepTree("planting confirmation");
  ASSERT_NO_FATAL_FAILURE(leaveTurnComplete(bob, "ALICE", "turn-complete-named"));

  // Turn 3, ALICE: BOB's turn replayed; his message is waiting in the chat.
  ASSERT_NO_FATAL_FAILURE(nextTurn(alice, 0, "SPECIAL SWAP"));
  ASSERT_NO_FATAL_FAILURE(chat(alice, "good luck alice", "thanks bob", "chat-bubbles"));

  // A word over the mines: it shatters, ALICE is told, and its points go to BOB.
  const Board aliceSecond = alice.settledBoard();
  std::optional<Swap> overMine;
  for (const Swap& s : weldingSwaps(aliceSecond, words_))
    for (const Cell& c : wordMadeBy(aliceSecond, s, words_))
      if (!overMine && (c == mines[0] || c == mines[1])) overMine = s;
  ASSERT_TRUE(overMine) << "a swap that welds over a mine on ALICE's board\n"
                        << boardText(aliceSecond) << "as BOB left it\n" << boardText(handedOver) << "mines at ("
                        << mines[0].r << "," << mines[0].c << ") (" << mines[1].r << "," << mines[1].c << ")";
  const int bobBefore = plateScore(alice.tree(), true);
  ASSERT_GE(bobBefore, 0) << alice.keepTree("BOB's score on ALICE's plate");
  ASSERT_NO_FATAL_FAILURE(weld(alice, aliceSecond, *overMine));
  ASSERT_TRUE(alice.answer("WELDED OVER A MINE", "mine-hit")) << alice.keepTree("mine hit");
  // The shattered word's points went to BOB, who planted the mines.
  EXPECT_TRUE(waitUntil([&] { return plateScore(alice.tree(), true) > bobBefore; }))
      << alice.keepTree("BOB's score after the mine") << "BOB had " << bobBefore;

  // BOB looks on.
  ASSERT_NO_FATAL_FAILURE(lookOn(bob, "view-only-board-bob"));

  // The end of her turn shows the mines BOB planted that did not go off; the turn goes to BOB.
  ASSERT_NO_FATAL_FAILURE(endTurn(alice));
  ASSERT_TRUE(alice.answer("MINES YOUR RIVAL PLANTED", "mines-shown")) << alice.keepTree("mines shown");
  ASSERT_NO_FATAL_FAILURE(leaveTurnComplete(alice, "BOB"));
  ASSERT_TRUE(turnOf(1)) << "ALICE's second turn reached the store for BOB";
  EXPECT_EQ(turnsTaken(), 3) << "three turns taken, each once";
}

// A match made in the store (step 4 above, after a turn kept across a quit): ALICE ends its
// first turn while another process holds the store (a long write), so the turn cannot go out,
// and quits with it waiting. It is kept with her settings; started again with the store free,
// her game sends it, once. BOB, invited, watches it replayed and resigns: Return on the
// question answers its Cancel, a click on OK resigns.
TEST_F(TwoPlayerWindow, ATurnKeptAcrossAQuitIsSentOnceAndTheMatchEndsInAResignation) {
  std::unique_ptr<GKStoreConnection> lock;
  ASSERT_NO_FATAL_FAILURE(firstTurnEndedOnALockedStore(lock));
  if (IsSkipped()) return;
  Player& alice = *alice_;
  Player& bob = *bob_;
  ASSERT_NO_FATAL_FAILURE(leaveTurnComplete(alice, "BOB", {}, true));

  ASSERT_TRUE(alice.quit()) << "ALICE's game quit cleanly";
  EXPECT_TRUE(storedDefaults(alice.container())["unsentTurns"].isData()) << "the waiting turn was saved at the quit";
  lock->rollback();
  EXPECT_EQ(turnsTaken(), 0) << "the store took nothing while it was locked";
  ASSERT_TRUE(alice.relaunch()) << "ALICE's game started again";

  // BOB's turn: ALICE's turn replayed, then he resigns.
  ASSERT_NO_FATAL_FAILURE(nextTurn(bob, 1, ""));
  EXPECT_EQ(turnsTaken(), 1) << "ALICE's turn taken once";
  ASSERT_TRUE(bob.clickUntil(kResign, "RESIGN THIS MATCH?")) << bob.keepTree("resign question");
  // A resignation cannot be undone: Return answers the question's Cancel, and the match goes on.
  ASSERT_TRUE(xsupport::repeatUntil([&] { bob.key("Return"); }, [&] { return !bob.shows("RESIGN THIS MATCH?"); }))
      << bob.keepTree("Return on the resign question");
  // A resignation would leave the board for the matchmaker ("You quit"), where the question
  // below could not come again.
  EXPECT_FALSE(bob.shows("You quit")) << bob.keepTree("resigned by Return");
  ASSERT_TRUE(bob.clickUntil(kResign, "RESIGN THIS MATCH?")) << bob.keepTree("resign question again");
  ASSERT_TRUE(bob.confirmByClick("RESIGN THIS MATCH?")) << bob.keepTree("resignation confirmed");
  ASSERT_TRUE(bob.waitForText("You quit")) << bob.keepTree("BOB's matchmaker after resigning");
  bob.shot("resigned");
  ASSERT_TRUE(bob.clickText("Cancel")) << bob.keepTree("BOB's matchmaker cancelled");

  // ALICE enters the match: the resignation alert, and no game screen.
  ASSERT_TRUE(waitUntil([&] {
    const auto m = theMatch();
    return m && m->seats[1].outcome == GKMatchRecord::kQuit;
  })) << "BOB's resignation reached the store";
  ASSERT_TRUE(alice.clickUntil(kTwoPlayerEntry, "Two-Player Matches")) << alice.keepTree("ALICE's matchmaker");
  ASSERT_TRUE(alice.waitForText("Your turn")) << alice.keepTree("ALICE's matchmaker rows");
  ASSERT_TRUE(alice.clickText("Play")) << alice.keepTree("ALICE plays the match");
  ASSERT_TRUE(alice.waitForText("Gah, BOB resigned! The weld is now over.  You must be pretty intimidating!"))
      << alice.keepTree("resignation alert");
  alice.shot("resignation-alert");
  EXPECT_TRUE(alice.tree().ofClass("shapeBlock").empty()) << "no game screen under the alert";
  ASSERT_TRUE(alice.clickText("Okay")) << alice.keepTree("alert closed");

  // Both sides agree in the store.
  ASSERT_TRUE(waitUntil([&] { const auto m = theMatch(); return m && m->status == GKMatchRecord::kEnded; }))
      << "the match ended";
  const auto m = theMatch();
  auto s = store();
  EXPECT_EQ(m->seats[0].playerID, s.playerIDForAlias("ALICE"));
  EXPECT_EQ(m->seats[0].outcome, GKMatchRecord::kWon);
  EXPECT_EQ(m->seats[1].playerID, s.playerIDForAlias("BOB"));
  EXPECT_EQ(m->seats[1].outcome, GKMatchRecord::kQuit);

  // BOB's game of the match stays among his games in progress, saved as he quits.
  const auto bobContainer = bob.game().container();
  EXPECT_TRUE(bob.game().stop());
  const Value saved = storedDefaults(bobContainer);
  ASSERT_TRUE(saved["savedGames"].isData()) << "BOB's games in progress were saved";
  const Data& games = saved["savedGames"].data();
  EXPECT_NE(std::string(games.begin(), games.end()).find(m->matchID), std::string::npos)
      << "the resigned match is among them";
}

// A match played to its end from a match made in the store. ALICE plays its first turn; BOB's
// game runs with the match taken up one word from its end at his turn (the test hook
// VORLIX_2P_WORDS_LEFT): his weld passes the last level. His screen shows the game-complete
// panel and sends the final state; ALICE, entering the match, finds it over, sees the panel too
// and ends it in the store. Each panel names the winner by the scores (then the words welded)
// that BOB's score plate showed, each game pays its own player the match bonus once (a 200th
// of the score, 100 more for the win), and both games, started again, list the match as ended
// and pay nothing more.
TEST_F(TwoPlayerWindow, AMatchPlayedToItsLastWordEndsOnBothScreensAndPaysEachPlayerOnce) {
  ASSERT_NO_FATAL_FAILURE(startPlayers({{"VORLIX_2P_WORDS_LEFT", "1"}}));
  if (IsSkipped()) return;
  Player& alice = *alice_;
  Player& bob = *bob_;

  // Turn 1, ALICE. Each game stores its player's balance as it changes: read from the file, it
  // is the balance before the match's end.
  ASSERT_NO_FATAL_FAILURE(firstTurnOfSeededMatch(""));
  ASSERT_NO_FATAL_FAILURE(endTurn(alice));
  ASSERT_NO_FATAL_FAILURE(leaveTurnComplete(alice, "BOB"));
  const long long aliceBefore = storedGigawatts(alice.container());
  ASSERT_GE(aliceBefore, 0);

  // Turn 2, BOB, invited: ALICE's turn skipped (the replay's 5 s are the journey's to check),
  // then the last word, welded of plain tiles.
  ASSERT_NO_FATAL_FAILURE(nextTurn(bob, 1, "", Replay::skipped));
  const Board last = bob.settledBoard();
  std::optional<Swap> finalSwap;
  for (const Swap& s : weldingSwaps(last, words_))
    if (!finalSwap && allPlain(last, wordMadeBy(last, s, words_))) finalSwap = s;
  ASSERT_TRUE(finalSwap) << "a word of plain tiles on BOB's board\n" << boardText(last);
  const long long bobBefore = storedGigawatts(bob.container());
  ASSERT_GE(bobBefore, 0);
  ASSERT_NO_FATAL_FAILURE(weld(bob, last, *finalSwap));

  // BOB's panel, over the board torn down; the scores his plate shows under it.
  const auto atBob = waitForGameOverPanel([&] { return bob.tree(); });
  ASSERT_TRUE(atBob) << bob.keepTree("BOB's game-complete panel");
  const ViewTree bobScreen = bob.tree();
  const int bobScore = plateScore(bobScreen, false), aliceScore = plateScore(bobScreen, true);
  ASSERT_GE(bobScore, 0) << bob.keepTree("BOB's score on his plate");
  ASSERT_GE(aliceScore, 0) << bob.keepTree("ALICE's score on BOB's plate");

  // ALICE enters the match: BOB's last turn skipped, her turn finds the match over (the store
  // has his final state only once his own panel is up, so her visit cannot start sooner).
  ASSERT_TRUE(turnOf(0)) << "BOB's final state reached the store for ALICE";
  ASSERT_NO_FATAL_FAILURE(enterFromMenu(alice, "Play"));
  ASSERT_NO_FATAL_FAILURE(skipReplay(alice));
  const auto atAlice = waitForGameOverPanel([&] { return alice.tree(); });
  ASSERT_TRUE(atAlice) << alice.keepTree("ALICE's game-complete panel");
  EXPECT_FALSE(alice.shows("IS WAITING ON YOU")) << alice.keepTree("no turn notice after the end");

  // Each panel: its header within the window, the local player on the left, the scores of
  // BOB's plate, the same words.
  for (const GameOverPanel* panel : {&*atAlice, &*atBob})
    EXPECT_TRUE(panel->headerY >= 0 && panel->headerBottom <= 810) << "the header from y " << panel->headerY;
  EXPECT_EQ(atAlice->local.name, "ALICE");
  EXPECT_EQ(atAlice->remote.name, "BOB");
  EXPECT_EQ(atBob->local.name, "BOB");
  EXPECT_EQ(atBob->remote.name, "ALICE");
  EXPECT_EQ(atAlice->local.score, aliceScore);
  EXPECT_EQ(atAlice->remote.score, bobScore);
  EXPECT_EQ(atBob->local.score, bobScore);
  EXPECT_EQ(atBob->remote.score, aliceScore);
  EXPECT_EQ(atBob->local.words, atAlice->remote.words);
  EXPECT_EQ(atBob->remote.words, atAlice->local.words);
  EXPECT_GE(atAlice->local.words, 1) << "ALICE welded a word or more";
  EXPECT_GE(atBob->local.words, 1) << "BOB welded a word or more";
  // The higher score wins; on equal scores the more words; a full tie is a defeat on both sides.
  const int aliceWords = atAlice->local.words, bobWords = atAlice->remote.words;
  const bool aliceWins = aliceScore > bobScore || (aliceScore == bobScore && aliceWords > bobWords);
  const bool bobWins = bobScore > aliceScore || (aliceScore == bobScore && bobWords > aliceWords);
  EXPECT_EQ(atAlice->header, aliceWins ? "VICTORY!" : "DEFEATED") << aliceScore << " to " << bobScore;
  EXPECT_EQ(atBob->header, bobWins ? "VICTORY!" : "DEFEATED") << bobScore << " to " << aliceScore;

  // The store has the match ended with the winner's seat won and the other lost.
  ASSERT_TRUE(waitUntil([&] { const auto m = theMatch(); return m && m->status == GKMatchRecord::kEnded; }))
      << "ALICE's game ended the match in the store";
  alice.stillShot("game-over-alice");
  bob.stillShot("game-over-bob");
  {
    const auto m = theMatch();
    EXPECT_EQ(m->seats[0].outcome, aliceWins ? GKMatchRecord::kWon : GKMatchRecord::kLost);
    EXPECT_EQ(m->seats[1].outcome, bobWins ? GKMatchRecord::kWon : GKMatchRecord::kLost);
  }

  // Each game paid its own player once: a 200th of the score, and 100 more for the win.
  const auto bonus = [](int score, bool won) { return score / 200 + (won ? 100 : 0); };
  ASSERT_TRUE(bothQuit()) << "both games quit cleanly after the match";
  EXPECT_EQ(storedGigawatts(alice.container()), aliceBefore + bonus(aliceScore, aliceWins));
  EXPECT_EQ(storedGigawatts(bob.container()), bobBefore + bonus(bobScore, bobWins));

  // Started again, both list the match as ended, and nothing more is paid.
  ASSERT_TRUE(bothRelaunched()) << "both games started again";
  for (Player* p : {&alice, &bob}) {
    ASSERT_TRUE(p->clickUntil(kTwoPlayerEntry, "Two-Player Matches")) << p->keepTree("matchmaker after the end");
    ASSERT_TRUE(p->waitForText(std::string("vs \u2068") + (p == &alice ? "BOB" : "ALICE") + "\u2069 - Ended"))
        << p->keepTree("the match listed as ended");
    EXPECT_FALSE(p->shows("Your turn")) << p->keepTree("no turn in a finished match");
    p->shot("ended-" + p->alias());
    ASSERT_TRUE(p->clickText("Cancel")) << p->keepTree("matchmaker cancelled");
  }
  ASSERT_TRUE(bothQuit());
  EXPECT_EQ(storedGigawatts(alice.container()), aliceBefore + bonus(aliceScore, aliceWins));
  EXPECT_EQ(storedGigawatts(bob.container()), bobBefore + bonus(bobScore, bobWins));
}

// The cases run on both back ends: a SQLite file, and a database on the ctest fixture's
// PostgreSQL server (a lock held there is a row lock the send waits on, then times out).
class TwoPlayerWindowStores : public TwoPlayerWindow, public ::testing::WithParamInterface<BackEnd> {
 protected:
  BackEnd backEnd() const override { return GetParam(); }
};

// ALICE's game is killed (SIGKILL, nothing saved on the way out) while the first turn of a
// match made in the store waits for a store another process holds locked. Started again, it
// sends that turn: BOB gets it, once, and ALICE's matches never offer her a move she has
// already made.
TEST_P(TwoPlayerWindowStores, ATurnKilledDuringALockedSendReachesTheOpponentOnce) {
  std::unique_ptr<GKStoreConnection> lock;
  ASSERT_NO_FATAL_FAILURE(firstTurnEndedOnALockedStore(lock));
  if (IsSkipped()) return;
  Player& alice = *alice_;
  Player& bob = *bob_;
  // The store holds the send: the panel says the turn is on its way, not that it arrived.
  ASSERT_TRUE(alice.waitForText("SENDING TO BOB...")) << alice.keepTree("turn-complete panel");
  EXPECT_FALSE(alice.find(Player::withExactText("SENT TO BOB")).has_value()) << alice.keepTree("not sent yet");
  EXPECT_TRUE(storedDefaults(alice.container())["unsentTurns"].isData()) << "the turn is on disk while it is sent";
  ASSERT_TRUE(alice.kill()) << "ALICE's game killed";
  lock->rollback();
  {
    const auto m = theMatch();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->currentSeat, 0) << "the store never got the turn";
  }

  // Started again: her matches show no move owed, and the turn goes to BOB, once.
  ASSERT_TRUE(alice.relaunch()) << "ALICE's game started again";
  ASSERT_TRUE(alice.clickUntil(kTwoPlayerEntry, "Two-Player Matches")) << alice.keepTree("ALICE's matchmaker");
  ASSERT_TRUE(alice.waitForText("vs \u2068BOB\u2069")) << alice.keepTree("ALICE's matchmaker rows");
  alice.shot("matches-after-the-kill");
  EXPECT_FALSE(alice.shows("Your move!")) << alice.keepTree("no move owed after the kill");
  EXPECT_FALSE(alice.shows("Your turn")) << alice.keepTree("not ALICE's turn after the kill");
  ASSERT_TRUE(alice.clickText("Cancel")) << alice.keepTree("ALICE's matchmaker cancelled");
  ASSERT_TRUE(turnOf(1)) << "ALICE's turn reached the store for BOB";
  EXPECT_EQ(turnsTaken(), 1) << "ALICE's turn taken once";
  ASSERT_TRUE(bob.clickUntil(kTwoPlayerEntry, "Two-Player Matches")) << bob.keepTree("BOB's matchmaker");
  EXPECT_TRUE(bob.waitForText(kBobsTurnRow)) << bob.keepTree("BOB's turn");
}

INSTANTIATE_TEST_SUITE_P(SQLite, TwoPlayerWindowStores, ::testing::Values(BackEnd::SQLite), backEndName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, TwoPlayerWindowStores, ::testing::Values(BackEnd::PostgreSQL), backEndName);

// The most tries of a turn that ALICE's log tells ("... was not sent (try N): ...").
int triesIn(const std::string& log) {
  static const std::string kTry = "was not sent (try ";
  int most = 0;
  for (auto at = log.find(kTry); at != std::string::npos; at = log.find(kTry, at + 1))
    most = std::max(most, std::atoi(log.c_str() + at + kTry.size()));
  return most;
}

// ALICE may not write the store while her turn is sent, and gets the right back later. On
// PostgreSQL the players reach the server as roles of their own, granted the use of the tables
// their owner made, and ALICE's grants to write are revoked. A SQLite file has no rights of its
// own, and ALICE's game holds it open from her sign-in (as root no file mode stops a write,
// and an attribute set after the opening does not stop it on every file system): the test holds
// the store's write lock on a connection of its own, which SQLite honours wherever it works.
// ALICE reads as a player with the right to read alone, and each write is refused once her
// game's busy wait ends. BOB, who shares the file, may not write either; he waits at the menu.
// ALICE's game waits at most half a second between tries instead of up to a minute, and a
// fifth of a second for the lock instead of five, so ten tries take seconds on both back ends.
class TwoPlayerWindowRights : public TwoPlayerWindowStores {
 protected:
  void SetUp() override {
    TwoPlayerWindowStores::SetUp();
    if (backEnd() != BackEnd::PostgreSQL) return;
    store();  // the tables, made by their owner before any player connects
    GKPostgresConnection server(postgresServerURL());
    GKPostgresConnection owner(postgresURL(where_->database()));
    for (const char* alias : {"ALICE", "BOB"}) {
      server.query("DROP ROLE IF EXISTS " + role(alias));
      server.query("CREATE ROLE " + role(alias) + " LOGIN");
      owner.query("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role(alias));
    }
  }
  void TearDown() override {
    writer_.reset();
    // The games stopped and the database dropped, with the grants in it: the roles may go.
    TwoPlayerWindowStores::TearDown();
    if (backEnd() != BackEnd::PostgreSQL) return;
    try {
      GKPostgresConnection server(postgresServerURL());
      for (const char* alias : {"ALICE", "BOB"}) server.query("DROP ROLE IF EXISTS " + role(alias));
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the players' roles stay: " << e.what();
    }
  }

  static std::string role(const std::string& alias) {
    return (alias == "ALICE" ? "vorlix_alice_" : "vorlix_bob_") + std::to_string(::getpid());
  }
  std::string storeOf(const std::string& alias) const override {
    return backEnd() == BackEnd::PostgreSQL ? postgresURL(where_->database(), role(alias)) : store_;
  }
  GameProcess::Environment aliceEnvironment() const override {
    return {{"VORLIX_GC_RETRY_CAP", "0.5"}, {"VORLIX_GC_BUSY_TIMEOUT", "0.2"}};
  }
  bool keepAlicesLog() const override { return true; }

  // Takes ALICE's right to write the store.
  void takeAlicesRights() {
    if (backEnd() == BackEnd::PostgreSQL) {
      GKPostgresConnection(postgresURL(where_->database()))
          .query("REVOKE INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public FROM " + role("ALICE"));
      return;
    }
    writer_ = connect();
    writer_->beginWrite();
  }
  void giveAlicesRightsBack() {
    if (backEnd() == BackEnd::PostgreSQL)
      GKPostgresConnection(postgresURL(where_->database()))
          .query("GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role("ALICE"));
    writer_.reset();
  }

  // ALICE's first turn of a seeded match, ended while she may not write the store.
  void firstTurnRefused() {
    ASSERT_NO_FATAL_FAILURE(startPlayers());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(firstTurnOfSeededMatch(""));
    takeAlicesRights();
    ASSERT_NO_FATAL_FAILURE(endTurn(*alice_));
  }
  // The alert telling ALICE her turn is kept, in the database's words: a role without the
  // right to write, or a write lock another process holds past the busy wait.
  std::string keptAlert() const {
    const std::string reason =
        backEnd() == BackEnd::PostgreSQL ? "permission denied for table gk_meta" : "database is locked";
    return "Your turn could not be sent yet: " + reason +
           ". It is kept and tried again at least once a minute while the game runs.";
  }

  // SQLite: the connection whose open write transaction stops every other writer; closed, it
  // ends the transaction and the store takes writes again.
  std::unique_ptr<GKStoreConnection> writer_;
};

// ALICE ends the first turn of a match made in the store while she may not write the store,
// and the game tries it for longer than ten tries, through a visit to her matches. She is told once, in the store's
// words, that the turn is kept and tried again; her matches show it waiting, never a move
// owed. Her rights given back, the turn reaches BOB once, with no restart of her game.
TEST_P(TwoPlayerWindowRights, ATurnRefusedForMoreThanTenTriesReachesTheOpponentOnceTheRightsComeBack) {
  ASSERT_NO_FATAL_FAILURE(firstTurnRefused());
  if (IsSkipped()) return;
  Player& alice = *alice_;
  Player& bob = *bob_;
  const pid_t alicesGame = alice.game().pid();

  // Every message ALICE's screen shows about the turn is noted as it appears, then closed. An
  // alert stays until it is answered, so looking often enough misses none.
  std::vector<std::string> told;
  bool showing = false;
  const auto noteMessages = [&] {
    for (const auto& v : alice.tree().views)
      if (v.text.find("could not be sent") != std::string::npos || v.text.find("Internet") != std::string::npos ||
          v.text.find("send your turn") != std::string::npos) {
        if (!showing) told.push_back(v.text);
        showing = true;
        alice.clickShown(Player::withExactText("Okay"));
        return;
      }
    showing = false;
  };
  const bool tried = waitUntil([&] {
    noteMessages();
    return triesIn(alice.log()) > 10;
  });
  // No try at all: her screen says whether the turn was ended, the store whether it took it.
  ASSERT_TRUE(tried) << alice.keepTree("the tries") << "\nthe store's turn: seat "
                     << (theMatch() ? theMatch()->currentSeat : -1) << "\ntries: " << triesIn(alice.log()) << "\n"
                     << alice.log();
  noteMessages();

  // Her matches after the turn: the turn waits to be sent, no move is owed.
  ASSERT_TRUE(alice.answer("TURN OVER")) << alice.keepTree("turn-complete panel");
  ASSERT_TRUE(alice.waitForText("Two-Player Matches")) << alice.keepTree("matchmaker after the turn");
  ASSERT_TRUE(alice.waitForText("vs \u2068BOB\u2069 - Turn played, waiting to be sent")) << alice.keepTree("the waiting row");
  alice.shot("turn-waiting-for-the-store");
  EXPECT_FALSE(alice.shows("Your turn")) << alice.keepTree("no move owed");
  ASSERT_TRUE(alice.clickText("Cancel")) << alice.keepTree("matchmaker cancelled");
  ASSERT_TRUE(alice.waitForNoText("Two-Player Matches")) << alice.keepTree("back at the menu");
  noteMessages();
  {
    const auto m = theMatch();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->currentSeat, 0) << "the store took nothing";
    EXPECT_EQ(turnsTaken(), 0);
  }
  EXPECT_TRUE(storedDefaults(alice.container())["unsentTurns"].isData()) << "the turn is kept on disk";

  // The rights back: the turn goes by itself, once.
  giveAlicesRightsBack();
  ASSERT_TRUE(turnOf(1)) << "ALICE's turn reached the store for BOB\n" << alice.log();
  noteMessages();
  EXPECT_EQ(alice.game().pid(), alicesGame);
  EXPECT_TRUE(alice.game().running()) << "no restart";
  ASSERT_TRUE(bob.clickUntil(kTwoPlayerEntry, "Two-Player Matches")) << bob.keepTree("BOB's matchmaker");
  EXPECT_TRUE(bob.waitForText(kBobsTurnRow)) << bob.keepTree("BOB's turn");
  EXPECT_EQ(turnsTaken(), 1) << "ALICE's turn taken once";

  // Told once, truly: kept and tried again, in the store's words; never a lost network, never
  // a turn given up.
  ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
  EXPECT_EQ(told[0], keptAlert());
}

INSTANTIATE_TEST_SUITE_P(SQLite, TwoPlayerWindowRights, ::testing::Values(BackEnd::SQLite), backEndName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, TwoPlayerWindowRights, ::testing::Values(BackEnd::PostgreSQL), backEndName);

// The same refusal with the game's own quick tries before the player is told (1, 2, 4 and 8 s
// apart), while ALICE's window is put away. The waits after the alert, five seconds doubling to
// a minute in the game (RetryBackoffTest), are held to 8 s here and the lock's busy wait to a
// second, so the case waits seconds for the send once the rights are back, not a minute.
class TwoPlayerWindowMinimised : public TwoPlayerWindowRights {
 protected:
  GameProcess::Environment aliceEnvironment() const override {
    return {{"VORLIX_GC_RETRY_CAP", "8"}, {"VORLIX_GC_BUSY_TIMEOUT", "1"}};
  }
};

// ALICE ends the first turn of a match made in the store while she may not write the store,
// and puts her window away while the game still tries it again within seconds, before it tells
// her anything: the window away saves the game as for a quit, and the tries go on behind it.
// Still away, she is told the turn is kept; her rights given back, the turn reaches BOB once
// within the minute the alert promises. Brought back, her panel says it was sent and no alert says it is still kept. No
// screen ever says the turn was sent before the store took it.
TEST_P(TwoPlayerWindowMinimised, AKeptTurnReachesTheOpponentOnceWhileTheWindowIsMinimised) {
  ASSERT_NO_FATAL_FAILURE(firstTurnRefused());
  if (IsSkipped()) return;
  Player& alice = *alice_;
  Player& bob = *bob_;

  // What both screens say, read before the store is: a turn told sent, or offered to BOB, that
  // the store has not taken is a lie.
  std::vector<std::string> untrue;
  const auto taken = [&] {
    const auto m = theMatch();
    return m && m->currentSeat == 1;
  };
  const auto checkScreens = [&] {
    const bool aliceSaysSent = alice.find(Player::withExactText("SENT TO BOB")).has_value();
    const bool aliceSaysLost = alice.find(Player::withExactText("NOT SENT TO BOB")).has_value();
    const bool bobSeesIt = bob.shows("ALICE welded a turn");
    const bool inStore = taken();
    if (aliceSaysSent && !inStore) untrue.push_back("ALICE's panel said SENT TO BOB before the store took the turn");
    if (aliceSaysLost) untrue.push_back("ALICE's panel said NOT SENT TO BOB of a turn that is kept");
    if (bobSeesIt && !inStore) untrue.push_back("BOB's screen showed the turn before the store took it");
    return inStore;
  };

  // Put away during the first tries (1, 2, 4 and 8 s apart), once the game has the turn (on
  // disk from its first send) and before the alert: the background save keeps the turn on disk
  // for a next run, and leaves it to the tries.
  const std::string kept = keptAlert();
  ASSERT_TRUE(waitUntil([&] { return storedDefaults(alice.container())["unsentTurns"].isData(); }))
      << "the turn handed to the store and kept on disk\n" << alice.log();
  const auto window = alice.window();
  ASSERT_TRUE(window->found()) << "ALICE's game window on her display";
  ASSERT_TRUE(window->minimise()) << "ALICE's window unmapped";
  ASSERT_FALSE(alice.find(Player::withExactText(kept))) << alice.keepTree("put away before the alert");
  EXPECT_TRUE(storedDefaults(alice.container())["unsentTurns"].isData()) << "the turn is kept on disk";

  // Kept, with the window away: the alert, in the store's words, and the panel.
  ASSERT_TRUE(waitUntil([&] {
    checkScreens();
    return alice.find(Player::withExactText(kept)).has_value();
  })) << alice.keepTree("the alert saying the turn is kept") << "\n" << alice.log();
  EXPECT_TRUE(alice.find(Player::withExactText("WAITING TO BE SENT TO BOB")) ||
              alice.find(Player::withExactText("SENDING TO BOB...")))
      << alice.keepTree("the panel saying the turn is kept");
  EXPECT_FALSE(taken()) << "the store took nothing while ALICE may not write it";

  // The rights back: the next try sends it with the window away.
  giveAlicesRightsBack();
  const auto back = std::chrono::steady_clock::now();
  ASSERT_TRUE(waitUntil(checkScreens)) << "ALICE's turn reached the store for BOB\n" << alice.log();
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - back).count();
  EXPECT_LT(waited, 60 + xsupport::kRetryAfter * 3) << "the turn waited past the minute the alert promises";
  EXPECT_EQ(turnsTaken(), 1) << "ALICE's turn taken once";

  // Brought back: ALICE's panel says it was sent, the alert that said it was kept has gone
  // with its news, and BOB has the turn to play.
  ASSERT_TRUE(window->restore()) << "ALICE's window mapped again";
  ASSERT_TRUE(waitUntil([&] {
    checkScreens();
    return alice.find(Player::withExactText("SENT TO BOB")).has_value();
  })) << alice.keepTree("the panel saying the turn was sent");
  EXPECT_FALSE(alice.find(Player::withExactText(kept))) << alice.keepTree("no alert saying the sent turn is kept");
  alice.shot("sent-after-restoring");
  ASSERT_TRUE(bob.clickUntil(kTwoPlayerEntry, "Two-Player Matches")) << bob.keepTree("BOB's matchmaker");
  EXPECT_TRUE(bob.waitForText(kBobsTurnRow))
      << bob.keepTree("BOB's turn");
  EXPECT_EQ(turnsTaken(), 1) << "ALICE's turn taken once";
  EXPECT_TRUE(untrue.empty()) << ::testing::PrintToString(untrue);
}

INSTANTIATE_TEST_SUITE_P(SQLite, TwoPlayerWindowMinimised, ::testing::Values(BackEnd::SQLite), backEndName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, TwoPlayerWindowMinimised, ::testing::Values(BackEnd::PostgreSQL), backEndName);

}  // namespace

// A normal game in the real program on a disk whose every flush takes 2 s (VORLIX_SYNC_DELAY):
// the game answers as soon after a move as it does on the idle board, the move's save reaches
// the disk behind it, a kill once it is there loses nothing, and a quit writes the last move. A
// purchase in the store answers as soon as on a normal disk.
#include "NormalGame.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "NSKeyedUnarchiver.h"
#include "PropertyListFile.h"
#include "Patience.h"
#include "economy/gigawattManager.h"
#include "model/PreferenceSet.h"
#include "model/Encryption.h"

namespace {
using namespace normalgame;

class SlowDiskRun : public NormalGameFixture {
 protected:
  SlowDiskRun() { environment_.emplace_back("VORLIX_SYNC_DELAY", "2"); }

  // The longest the game took to answer the view-tree question, asked again and again for two
  // seconds (a move's swap and its save fall inside them).
  double worstAnswer() {
    double worst = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      const auto asked = std::chrono::steady_clock::now();
      if (game_->viewTree().empty()) return 1e9;
      worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    }
    return worst;
  }
  // The longest answer while waiting for the tree to show what `shows` looks for, and over two
  // seconds after; 1e9 when it never did.
  double worstAnswerUntil(const std::function<bool(const ViewTree&)>& shows) {
    double worst = 0;
    bool shown = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(xsupport::kPatience);
    while (!shown && std::chrono::steady_clock::now() < deadline) {
      const auto asked = std::chrono::steady_clock::now();
      const std::string answer = game_->viewTree();
      if (answer.empty()) return 1e9;
      worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
      shown = shows(ViewTree::parse(answer));
    }
    return shown ? std::max(worst, worstAnswer()) : 1e9;
  }
  Value savedGames() const {
    const Value stored = storedDefaults(container_);
    return stored.isDictionary() ? stored[Value("savedGames")] : Value();
  }
  // The balance of the account record on the disk; -1 while there is none.
  int recordBalance() const {
    std::ifstream in(container_ / "Library/Application Support/Vorlix/vorlix.dat", std::ios::binary);
    Data bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return -1;
    Encryption::encrypt(bytes);
    NSKeyedUnarchiver unarchiver;
    if (!unarchiver.initForReadingWithData(bytes)) return -1;
    const Value record = unarchiver.decodeObjectForKey("vorlixdata");
    return record.isDictionary() && record[Value("gigawatts")].isNumber() ? record[Value("gigawatts")].intValue() : -1;
  }
  // The game started again from a fresh profile, its flushes no longer slowed.
  void startAfreshOnANormalDisk() {
    game_.reset();
    std::filesystem::remove_all(container_);
    std::filesystem::create_directories(container_);
    std::erase_if(environment_, [](const auto& variable) { return variable.first == "VORLIX_SYNC_DELAY"; });
    launch();
  }
  static std::string letters(const Board& b) {
    std::string all;
    for (int row = 0; row < 8; ++row) all += lineOf(b, row, true);
    return all;
  }
  // From the menu of a fresh start to the standing board of a new normal game.
  bool atANewGamesBoard() {
    if (!game_->started() || !input_->ok()) return failed("the game started under the X server");
    return startNormalGame() &&
           (waitUntil([&] { return boardFull(tree()) && !dialogOpen(tree()); }) || failed("the board stands"));
  }
  // Swaps a pair that forms a word (or none) and waits until the tree shows it.
  bool playWordlessSwap(bool makesWord = false) {
    ViewTree now;
    waitUntil([&] { now = tree(); return boardFull(now) && !dialogOpen(now); });
    const Board before = boardOf(now);
    const Swap pair = findSwap(before, wordList(), makesWord);
    if (!pair.found()) return failed(makesWord ? "a welding swap on this board" : "a wordless swap on this board");
    clickCell(pair.r, pair.c);
    clickCell(pair.r2, pair.c2);
    return true;
  }
};

TEST_F(SlowDiskRun, AMoveAnswersAtOnceAndItsSaveReachesTheDiskBehindIt) {
  ASSERT_TRUE(atANewGamesBoard());
  const Value beforeMove = savedGames();
  const double idle = worstAnswer();

  ASSERT_TRUE(playWordlessSwap());
  const double afterMove = worstAnswer();
  // Within 0.1 s of the idle board's worst answer; a loaded machine may take twice as long over
  // any one answer. A save written on the main thread held it 4 s (two flushes).
  EXPECT_LT(afterMove, 2 * idle + 0.1) << "idle board " << idle << " s, after the move " << afterMove << " s";

  // The move's games reach the disk behind it; a kill after that loses nothing of the move.
  ASSERT_TRUE(waitUntil([&] { return savedGames() != beforeMove; })) << "the move's save reached the disk";
  const Value afterSave = savedGames();
  const std::string moved = letters(boardOf(tree()));
  ::kill(game_->pid(), SIGKILL);
  ASSERT_TRUE(game_->waitForExit());
  launch();
  // A resumed game shows its splash over the board for a moment, and a click on it is no swap:
  // the board is back once the splash is gone (the preferences the start changed are written
  // behind it, so on this disk the splash is seen).
  EXPECT_TRUE(waitUntil([&] {
    const ViewTree t = tree();
    const std::size_t splash = t.withImage("Default-Portrait@2x.png");
    return boardFull(t) && letters(boardOf(t)) == moved && (splash == t.views.size() || !t.shown(splash));
  })) << "the game resumed after the kill as the move left it";

  // A quit on the slow disk writes the last move and ends with status 0.
  ASSERT_TRUE(playWordlessSwap());
  ASSERT_TRUE(waitUntil([&] { return letters(boardOf(tree())) != moved; })) << "the second swap was made";
  EXPECT_TRUE(game_->stop()) << "the quit ended with status 0";
  EXPECT_NE(savedGames(), afterSave) << "the quit wrote the last move";
}

// The game's own offline switch (as every run test has it): each achievement the first weld of
// a new profile earns fails to reach the store and goes into the cache of failed reports. The
// cache was written on the main thread once per report, two flushes each: the game did not
// answer for 20 s. Now it goes behind the move, and a kill once it is on the disk keeps it.
TEST_F(SlowDiskRun, AWeldThatEarnsAchievementsAnswersAtOnceAndTheirCacheReachesTheDiskBehindIt) {
  ASSERT_TRUE(atANewGamesBoard());
  const double idle = worstAnswer();
  const std::filesystem::path cache = container_ / "CachedAchievements.archive";
  ASSERT_FALSE(std::filesystem::exists(cache));

  ASSERT_TRUE(playWordlessSwap(true));
  const double afterWeld = worstAnswer();
  EXPECT_LT(afterWeld, 2 * idle + 0.1) << "idle board " << idle << " s, after the weld " << afterWeld << " s";

  const auto cached = [&] {
    const Value stored = NSKeyedUnarchiver::unarchiveObjectWithFile(cache.string());
    return stored.isDictionary() ? stored.dictionary().size() : std::size_t{0};
  };
  ASSERT_TRUE(waitUntil([&] { return cached() > 0; })) << "the failed reports reached the disk behind the move";
  const std::size_t reports = cached();
  ::kill(game_->pid(), SIGKILL);
  ASSERT_TRUE(game_->waitForExit());
  EXPECT_EQ(cached(), reports) << "the kill left the cache whole";
  launch();
  ASSERT_TRUE(waitUntil([&] { return boardFull(tree()); })) << "the game resumed after the kill";
  EXPECT_TRUE(game_->stop()) << "the quit ended with status 0";
  EXPECT_GE(cached(), reports) << "the cache the next start read and kept";
}

// A new profile's first weld opens its tip, whose "Do not show again" box the player clicks. The
// box wrote the preferences on the main thread, two flushes: with every flush held 2 s the tip
// did not answer for 5 s nor the box for 7 s. Both are measured on this slow disk and then again
// on a normal one, each from a fresh profile.
TEST_F(SlowDiskRun, TheFirstWeldsTipAndItsCheckBoxAnswerAsSoonAsOnANormalDisk) {
  struct Answers {
    double tip = 1e9, box = 1e9;
  };
  // The shown check box of the open tip; views.size() when none shows.
  const auto checkBox = [](const ViewTree& t) {
    for (std::size_t i = 0; i < t.views.size(); ++i)
      if (t.views[i].image.starts_with("checkbox_") && t.shown(i) && dialogOpen(t)) return i;
    return t.views.size();
  };
  const auto firstWeld = [&] {
    Answers answers;
    if (!atANewGamesBoard() || !playWordlessSwap(true)) return answers;
    answers.tip = worstAnswerUntil([&](const ViewTree& t) { return checkBox(t) < t.views.size(); });
    const ViewTree t = tree();
    const std::size_t box = checkBox(t);
    if (box == t.views.size()) return answers;
    const std::string before = t.views[box].image;
    clickView(t.views[box]);
    answers.box = worstAnswerUntil([&](const ViewTree& now) {
      const std::size_t shown = checkBox(now);
      return shown < now.views.size() && now.views[shown].image != before;
    });
    return answers;
  };
  const Answers slow = firstWeld();

  startAfreshOnANormalDisk();
  const Answers normal = firstWeld();
  ASSERT_LT(normal.box, 1e9) << "the tip and its box answered on a normal disk";

  // Within 0.1 s of the normal disk's; a loaded machine may take twice as long over any one answer.
  EXPECT_LT(slow.tip, 2 * normal.tip + 0.1) << "normal disk " << normal.tip << " s, slow disk " << slow.tip << " s";
  EXPECT_LT(slow.box, 2 * normal.box + 0.1) << "normal disk " << normal.box << " s, slow disk " << slow.box << " s";
}

// A weld of an eight-letter word over Gigawatt tiles pays into the balance: the account record and the preferences are
// written behind the move (they were written on the main thread, after any save still under
// way), the game answers at once, and a kill once the record is on the disk loses none of it.
TEST_F(SlowDiskRun, AnEightLetterWordOverGigawattTilesAnswersAtOnceAndAKillKeepsItsPay) {
  ASSERT_TRUE(atANewGamesBoard());
  ASSERT_TRUE(waitUntil([&] { return recordBalance() > 0; })) << "the account record was made";
  const int before = recordBalance();
  ASSERT_TRUE(game_->stop());
  // Every tile of the saved game a Gigawatt tile, and the bottom row an eight-letter word with
  // its first two letters swapped: swapping them back welds the word over Gigawatt tiles.
  const std::string word = "question";
  editSavedGame(container_, [&](gameStateModel& g) {
    for (int r = 0; r < gameStateModel::kRows; ++r)
      for (int c = 0; c < gameStateModel::kCols; ++c)
        if (const auto tile = g.getPieceAtRow_andCol(r, c)) tile->isGigawatt = true;
    for (int c = 0; c < gameStateModel::kCols; ++c) {
      const char letter = word[c < 2 ? 1 - c : c];
      g.setLetterAtRow_andCol_toValue(7, c, letter);
      if (const auto tile = g.getPieceAtRow_andCol(7, c)) {
        tile->special = 0;
        tile->isBlank = false;
        tile->setLetter(letter);
      }
    }
  });
  launch();
  ASSERT_TRUE(waitUntil([&] { return boardFull(tree()) && !dialogOpen(tree()); })) << "the game resumed";
  answerDialogs(1);
  const double idle = worstAnswer();

  ASSERT_EQ(lineOf(boardOf(tree()), 7, true), "uqestion") << "the planted row";
  clickCell(7, 0);
  clickCell(7, 1);
  const double afterPay = worstAnswer();
  EXPECT_LT(afterPay, 2 * idle + 0.1) << "idle board " << idle << " s, after the paying weld " << afterPay << " s";
  // The tiles pay as the word welds and the word pays as it is counted: each is saved as it is
  // earned, so the record may hold the first before the second follows on the slow disk.
  const int pay = gigawattManager::tilePay(8) + gigawattManager::tuning().gigawattPay8letterWord;
  ASSERT_TRUE(waitUntil([&] { return recordBalance() >= before + pay; }))
      << "the pay of the tiles and of the eight-letter word reached the record behind the move";
  ::kill(game_->pid(), SIGKILL);
  ASSERT_TRUE(game_->waitForExit());
  const int paid = recordBalance();
  EXPECT_GE(paid - before, pay) << "the record kept the pay of the tiles and of the eight-letter word";

  // The next start takes the record's balance and writes it into the preferences.
  launch();
  ASSERT_TRUE(waitUntil([&] { return boardFull(tree()); })) << "the game resumed after the kill";
  EXPECT_TRUE(game_->stop());
  EXPECT_EQ(recordBalance(), paid);
  EXPECT_EQ(storedDefaults(container_)[Value("gigawatts")].intValue(), paid);
}

// Gigawatts bought in the store from the main menu: the power plant, its BUY tab, a row, and Buy
// on the sandbox store's question. The row's click stored the payment on the main thread before
// the question was asked (3.9 s without an answer), and after Buy the queue's state, the credit
// and the finish were written there too (12 s without a frame). Measured from the row's click to
// the finish on the disk, on this slow disk and then on a normal one, each from a fresh profile.
TEST_F(SlowDiskRun, APurchaseInTheStoreAnswersAsSoonAsOnANormalDisk) {
  // The menu's Gigawatt button and the power plant's BUY tab (as the store's flow test clicks them).
  constexpr double kGigawattButton[] = {1129, 666}, kBuyTab[] = {410, 535};
  const std::filesystem::path queueFile = container_ / "Library/StoreKit/transactions.plist";
  const auto finished = [&] {
    const Value queue = PropertyListFile::dictionaryWithContentsOfFile(queueFile.string());
    return queue["finished"].array().size() == 1 && queue["pending"].array().empty();
  };
  const auto shownButton = [](const ViewTree& t, const std::string& title) {
    for (std::size_t i = 0; i < t.views.size(); ++i)
      if (t.views[i].className == "UIButton" && t.views[i].text == title && t.shown(i)) return i;
    return t.views.size();
  };
  struct Purchase {
    double worst = 1e9;
    bool showedCompleting = false;
  };
  const auto purchase = [&] {
    Purchase p;
    if (!waitUntil([&] { return tree().views.size() > 50; })) {
      failed("the main menu showed");
      return p;
    }
    stillShot("");  // the menu's panels have slid in
    input_->click(kGigawattButton[0], kGigawattButton[1]);
    if (!waitUntil([&] { const ViewTree t = tree(); return t.shown(t.withImage("shop-btn-buy.png")); })) {
      failed("the power plant opened");
      return p;
    }
    stillShot("");
    input_->click(kBuyTab[0], kBuyTab[1]);
    if (!clickImage("gw-store-btn-buy.png", "the store showed its rows")) return p;
    // From the row's click: the question, Buy, and the purchase until its finish is on the disk.
    double worst = worstAnswerUntil([&](const ViewTree& t) { return shownButton(t, "Buy") < t.views.size(); });
    const ViewTree asked = tree();
    const std::size_t buy = shownButton(asked, "Buy");
    if (buy == asked.views.size()) {
      failed("the store asked");
      return p;
    }
    clickView(asked.views[buy]);
    worst = std::max(worst, worstAnswerUntil([&](const ViewTree& t) {
      p.showedCompleting = p.showedCompleting || showsText(t, "Completing purchase");
      return finished();
    }));
    p.worst = worst;
    return p;
  };
  const Purchase slow = purchase();

  startAfreshOnANormalDisk();
  const Purchase normal = purchase();
  ASSERT_LT(normal.worst, 1e9) << "the purchase ended on a normal disk";

  EXPECT_TRUE(slow.showedCompleting) << "the store said so while the credit was written";
  // Within 0.1 s of the normal disk's; a loaded machine may take twice as long over any one answer.
  EXPECT_LT(slow.worst, 2 * normal.worst + 0.1) << "normal disk " << normal.worst << " s, slow disk " << slow.worst << " s";
}

}  // namespace

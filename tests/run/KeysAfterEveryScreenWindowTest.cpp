// A keyboard player's level with the screens that come over the board on the way: the level's
// panels, an achievement banner, the undo question, the broken-challenge notice, the letter
// picker and the game menu, each sliding off the window once answered, and then, resumed, the
// level's end arriving together with an achievement banner. After each, every key is
// answered: Return takes the next panel, Control-O opens the game menu and Escape closes it,
// Control-Z asks to undo, and Control-Q asks the quit question, which Return confirms. The game
// runs its clock at twice the real pace, so its slides and banners pass quickly.
#include <cctype>
#include <string>

#include <sys/wait.h>

#include "NormalGame.h"
#include "StoredDefaults.h"

namespace {
using namespace normalgame;

class KeysAfterEveryScreenWindow : public NormalGameFixture {
 protected:
  KeysAfterEveryScreenWindow() {
    // Game Center is reachable: achievements show their banners.
    environment_.push_back({"VORLIX_OFFLINE", ""});
    environment_.push_back({"VORLIX_CLOCK_RATE", "2"});
    shotPrefix_ = "run-keys-";
  }

  bool showsImage(const std::string& image) {
    const ViewTree t = tree();
    return t.withImage(image) < t.views.size() && t.shown(t.withImage(image));
  }
  // An achievement banner stands on the surface (it waits above it, and leaves there).
  bool bannerShows() {
    for (const auto& v : tree().ofClass("GKAchievementNotification"))
      if (!v.hidden && v.y + v.height > 0 && v.y < 810) return true;
    return false;
  }

  // The board's controller hears the keys: Control-O opens the game menu, Escape closes it.
  bool boardAnswersKeys(const char* after) {
    SCOPED_TRACE(after);
    static const std::string kQuit = "wv-ui-ipad-vert-in-game-menu-btn-quit.png";
    if (!waitUntil([&] { const ViewTree t = tree(); return boardFull(t) && !dialogOpen(t); }))
      return failed("the board stands free");
    // A board still busy with a move lets a command pass: it is given again.
    if (!repeatUntil([&] { input_->key("o", true); }, [&] { return showsImage(kQuit); }))
      return failed("Control-O opened the game menu");
    input_->key("Escape");
    return waitUntil([&] { return !showsImage(kQuit) && !dialogOpen(tree()); }) || failed("Escape closed the game menu");
  }

  // Control-Z asks to undo the last swap; Escape answers the question.
  bool undoQuestionAnswered(const char* after) {
    SCOPED_TRACE(after);
    static const std::string kQuestion = "UNDO YOUR LAST SWAP";
    if (!repeatUntil([&] { input_->key("z", true); }, [&] { return showsText(tree(), kQuestion); }))
      return failed("Control-Z asked to undo");
    input_->key("Escape");
    return waitUntil([&] { return !showsText(tree(), kQuestion); }) || failed("Escape answered the question");
  }

  // Control-Q asks the quit question; Return confirms it and the game ends well.
  bool quitsByKeys(const char* after) {
    SCOPED_TRACE(after);
    input_->key("q", true);
    if (waitForText("Quit VORLIX?") == std::string::npos) return failed("Control-Q asked the quit question");
    input_->key("Return");
    int status = -1;
    if (!game_->waitForExit(&status)) return failed("Return on the question ended the game");
    return (WIFEXITED(status) && WEXITSTATUS(status) == 0) || failed("the game ended well");
  }

  // Two plain neighbours with the same letter: exchanged, they change nothing but earn "D'oh!".
  static Swap sameLetters(const Board& b) {
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, -1}}) {
          const int r2 = r + dr, c2 = c + dc;
          if (r2 > 7 || c2 < 0 || c2 > 7) continue;
          if (plainTile(b[r][c]) && plainTile(b[r2][c2]) && b[r][c].letter == b[r2][c2].letter) return {r, c, r2, c2};
        }
    return {};
  }
  // Makes the swap once the board takes it (clicks a busy board let pass are made again).
  void swap(const Swap& s) {
    const int left = swapsLeft(tree());
    repeatUntil(
        [&] {
          clickCell(s.r, s.c);
          clickCell(s.r2, s.c2);
        },
        [&] { return swapsLeft(tree()) != left; });
  }
};

TEST_F(KeysAfterEveryScreenWindow, EveryKeyIsAnsweredAfterBannersPanelsNoticesAndSlidesToTheQuitQuestion) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  const auto words = wordList();
  ASSERT_GT(words.size(), 10000u);

  // The player last played the third level's first board (the level a long session went deaf
  // in), and has welded 149 words: the next one opens the broken challenge.
  ASSERT_TRUE(waitUntil([&] { return tree().views.size() > 50; })) << "the main menu showed";
  ASSERT_TRUE(game_->stop());
  editDefaults([](Dictionary& d) {
    d["lastLevelPlayed"] = Value(4);
    d["numWordsFormedCum"] = Value(149);
  });
  launch();
  // The menu's button and the start panel's choices take a click; every panel after them Return.
  ASSERT_TRUE(startFromLastLevel());
  ASSERT_TRUE(boardAnswersKeys("the first panels slid off"));

  // The "D'oh!" banner slides in; after it the undo question comes and goes by keys.
  const Swap same = sameLetters(boardOf(tree()));
  ASSERT_TRUE(same.found()) << "two plain neighbours with one letter";
  swap(same);
  ASSERT_TRUE(waitUntil([&] { return bannerShows(); })) << "the achievement's banner came";
  ASSERT_TRUE(undoQuestionAnswered("the achievement's banner came"));
  ASSERT_TRUE(waitUntil([&] { return !bannerShows(); })) << "the banner left";
  ASSERT_TRUE(boardAnswersKeys("the banner slid off"));

  // A word's weld is the 150th: the broken challenge's notice comes, and Return answers it.
  const Swap weld = findSwap(boardOf(tree()), words, true);
  ASSERT_TRUE(weld.found()) << "a welding swap on the board";
  swap(weld);
  ASSERT_NE(waitForText("YOU HAVE UNLOCKED THE BROKEN CHALLENGE!"), std::string::npos) << "the notice came";
  stillShot("broken-notice");
  input_->key("Return");
  ASSERT_TRUE(waitUntil([&] { return !showsText(tree(), "YOU HAVE UNLOCKED THE BROKEN CHALLENGE!"); }))
      << "Return answered the notice";
  ASSERT_TRUE(boardAnswersKeys("the notice slid off"));

  // The letter picker over a blank: Escape closes it, and opened again a letter key stamps the
  // blank and closes it.
  const Board withBlank = boardOf(tree());
  int br = -1, bc = -1;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      if (withBlank[r][c].letter != 0 && !std::isalpha(static_cast<unsigned char>(withBlank[r][c].letter))) br = r, bc = c;
  ASSERT_GE(br, 0) << "a blank on the board";
  static const std::string kPicker = "mac-gs-uni-keyboard-bkg.png";
  const auto pickerShows = [&] {
    const ViewTree t = tree();
    const std::size_t i = t.withImage(kPicker);
    return i < t.views.size() && t.shown(i) && t.views[i].y < 810;
  };
  const auto openPicker = [&] {
    return repeatUntil(
        [&] {
          input_->clickAlone(kBoardX + bc * kCell + kCell / 2, kBoardY + br * kCell + kCell / 2);
          input_->click(kBoardX + bc * kCell + kCell / 2, kBoardY + br * kCell + kCell / 2, 2);
        },
        pickerShows);
  };
  ASSERT_TRUE(openPicker()) << "a double click on the blank opened the picker";
  input_->key("Escape");
  ASSERT_TRUE(waitUntil([&] { return !pickerShows(); })) << "Escape closed the picker";
  ASSERT_TRUE(boardAnswersKeys("the picker slid off"));
  ASSERT_TRUE(openPicker()) << "the picker opened again";
  input_->key("q");
  ASSERT_TRUE(waitUntil([&] { return boardOf(tree())[br][bc].letter == 'q'; })) << "Q stamped the blank";
  ASSERT_TRUE(boardAnswersKeys("the letter was stamped"));

  // Control-Q asks the quit question over the board; Return confirms it and the game, saved,
  // ends.
  ASSERT_TRUE(quitsByKeys("the letter was stamped"));

  // The saved game resumes one word short of the third level's end (its second part asks 22
  // words), no special swap used: the word brings LEVEL 3 COMPLETE and the "Masochist" banner
  // at one moment, where a long session went deaf to every key.
  editSavedGame(container_, [](gameStateModel& g) {
    g.curLevel = 5;
    g.threshholdLastLevelUp = g.numWordsFormed() - 21;
    g.hasUsedSpecialSwap = false;
  });
  launch();
  ASSERT_TRUE(waitUntil([&] { const ViewTree t = tree(); return boardFull(t) && !dialogOpen(t); })) << "the game resumed";
  const Swap last = findSwap(boardOf(tree()), words, true);
  ASSERT_TRUE(last.found()) << "a welding swap on the resumed board";
  swap(last);
  ASSERT_TRUE(waitUntil([&] { return showsText(tree(), "LEVEL 3 COMPLETE") && bannerShows(); }))
      << "the level's end and the achievement's banner showed together";
  stillShot("level-complete-banner");
  // Return takes each panel in turn (the level's end, the next level's, the new swaps' guides).
  ASSERT_TRUE(answerDialogs()) << "Return answered the panels";
  ASSERT_TRUE(waitUntil([&] { return !bannerShows(); })) << "the banner left";
  ASSERT_TRUE(boardAnswersKeys("the level ended under a banner"));
  // A swap on the new board that welds nothing, and Control-Z offers to take it back.
  const Swap plain = findSwap(boardOf(tree()), words, false);
  ASSERT_TRUE(plain.found()) << "a swap that welds nothing on the new board";
  swap(plain);
  ASSERT_TRUE(undoQuestionAnswered("a swap on the new board"));
  ASSERT_TRUE(quitsByKeys("the next level began"));
}

}  // namespace

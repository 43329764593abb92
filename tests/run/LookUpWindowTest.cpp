// Looking a welded word up in the real program under a private X server: a seeded normal game
// brought to its first weld, the word's placard in the tube clicked, and the desktop's
// definition pop-up checked in the view tree and on the screen (kept in the review folder);
// Escape closes it, and so does a click anywhere, which reaches nothing under it. And the game
// menu's word look-up by keys alone, a second word typed after the first one's answer.
#include <algorithm>

#include "NormalGame.h"

namespace {
using namespace normalgame;

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class LookUpWindow : public NormalGameFixture {
 protected:
  LookUpWindow() { shotPrefix_ = "lookup-"; }

  // The pop-up's index in the tree, views.size() when none is shown.
  static std::size_t popupIn(const ViewTree& t) {
    for (std::size_t i = 0; i < t.views.size(); ++i)
      if (t.views[i].className == "DefinitionPopup" && t.shown(i)) return i;
    return t.views.size();
  }
  // The texts of the labels inside the view at `index`, in order: the pop-up's title and entry.
  static std::vector<std::string> labelsUnder(const ViewTree& t, std::size_t index) {
    std::vector<std::string> texts;
    for (std::size_t i = index + 1; i < t.views.size() && t.views[i].depth > t.views[index].depth; ++i)
      if (t.views[i].className == "UILabel") texts.push_back(t.views[i].text);
    return texts;
  }
  // The first word's placard in the tube (the tube's spacers carry no button) and its word.
  static std::pair<ViewTree::View, std::string> firstPlacard(const ViewTree& t) {
    for (std::size_t i = 0; i < t.views.size(); ++i) {
      if (t.views[i].className != "wordFoundView") continue;
      std::string word;
      for (std::size_t j = i + 1; j < t.views.size() && t.views[j].depth > t.views[i].depth; ++j) {
        if (word.empty() && t.views[j].className == "UILabel") word = t.views[j].text;
        if (t.views[j].className == "UIButton") {
          word.erase(0, word.find_first_not_of(' '));
          word.erase(word.find_last_not_of(' ') + 1);
          return {t.views[j], word};
        }
      }
    }
    return {};
  }
  // Clicks the placard and waits for the pop-up; the tree that shows it.
  ViewTree lookUp(const ViewTree::View& placard) {
    clickView(placard);
    ViewTree t;
    waitUntil([&] { t = tree(); return popupIn(t) < t.views.size(); });
    return t;
  }
  bool popupGone() {
    return waitUntil([&] { const ViewTree t = tree(); return popupIn(t) == t.views.size(); });
  }
};

TEST_F(LookUpWindow, APlacardShowsTheWordsEntryAndEscapeOrAClickClosesIt) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  ASSERT_TRUE(startNormalGame());

  // The first welding swap of this seed puts a placard in the tube.
  const Swap weld = findSwap(boardOf(tree()), wordList(), true);
  ASSERT_TRUE(weld.found()) << "no welding swap on this board";
  clickCell(weld.r, weld.c);
  clickCell(weld.r2, weld.c2);
  ViewTree t;
  ASSERT_TRUE(waitUntil([&] { t = tree(); return !firstPlacard(t).second.empty(); })) << "the word reached the tube";
  // The first weld's hint (click a word in the tube) is answered first.
  ASSERT_NE(waitForText("YOUR FIRST WELD"), std::string::npos) << "the first weld's hint came";
  stillShot("");  // the hint has opened and takes keys
  input_->key("Return");
  ASSERT_TRUE(waitUntil([&] { return !dialogOpen(tree()); })) << "Return closed the hint";
  stillShot("");  // the placard stands where it is clicked
  const auto [placard, word] = firstPlacard(tree());
  ASSERT_FALSE(word.empty());

  // The pop-up stands over the game's picture, its plate below and right of the click (moved in
  // where it would cross the picture's edge), titled with the word and holding its entry.
  t = lookUp(placard);
  const std::size_t popup = popupIn(t);
  ASSERT_LT(popup, t.views.size()) << "a click on the placard opened the definition pop-up";
  stillShot("popup");
  const ViewTree::View& panel = t.views[popup + 1];
  // The pop-up lies on the 1440 x 810 picture, 12 points in from its edges at the most.
  const double clickX = placard.x + placard.width / 2, clickY = placard.y + placard.height / 2;
  EXPECT_NEAR(panel.y, std::clamp(clickY, 12.0, 810 - 12 - panel.height), 2) << "the panel hangs from the click, not mirrored";
  EXPECT_NEAR(panel.x, std::clamp(clickX, 12.0, 1440 - 12 - panel.width), 2);
  EXPECT_GE(panel.y, 12 - 0.5);
  EXPECT_LE(panel.y + panel.height, 810 - 12 + 0.5) << "the panel ends inside the picture";
  const auto texts = labelsUnder(t, popup);
  ASSERT_EQ(texts.size(), 2u) << "a title and an entry";
  EXPECT_EQ(texts[0], lowered(word)) << "titled with the welded word's entry";
  EXPECT_NE(texts[1], "No definition found.") << "the dictionary has the welded word '" << texts[0] << "'";
  EXPECT_NE(texts[1].find("1. "), std::string::npos) << "the entry lists its senses: " << texts[1];

  input_->key("Escape");
  EXPECT_TRUE(popupGone()) << "Escape closed the pop-up";

  // Again, closed this time by a click on the board: the click only closes it, so no tile is
  // picked up and the board stays as it was.
  const Board before = boardOf(tree());
  const Swap pair = findSwap(before, wordList(), false);
  ASSERT_TRUE(pair.found()) << "no wordless swap on this board";
  const ViewTree again = lookUp(placard);
  ASSERT_LT(popupIn(again), again.views.size()) << "the pop-up opened a second time";
  stillShot("");
  clickCell(pair.r, pair.c);
  EXPECT_TRUE(popupGone()) << "a click closed the pop-up";
  clickCell(pair.r2, pair.c2);
  // A swap those two clicks made would move the tiles: the screen stands still once it is over.
  stillShot("closed");
  EXPECT_EQ(boardOf(tree())[pair.r][pair.c].letter, before[pair.r][pair.c].letter) << "the closing click selected no tile";

  EXPECT_TRUE(game_->stop()) << "the game saves and quits";
}

// Control-O opens the game menu, whose field takes the typing; a word the list does not hold is
// answered, the answer closed by Escape (Back), and the menu stays with its field emptied: a
// second word typed goes into it, and Return reads it, its answer shown.
TEST_F(LookUpWindow, TheGameMenusFieldTakesASecondWordAfterAnAnswer) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  ASSERT_TRUE(startNormalGame());
  static const std::string kQuit = "wv-ui-ipad-vert-in-game-menu-btn-quit.png";
  ASSERT_TRUE(repeatUntil([&] { input_->key("o", true); }, [&] {
    const ViewTree t = tree();
    return t.withImage(kQuit) < t.views.size() && t.shown(t.withImage(kQuit));
  })) << "Control-O opened the game menu";
  stillShot("");  // the menu has slid in and its field has the keys
  // Each word typed shows in the field, Return answers it in an alert titled with it in
  // capitals (the field keeps it lower case), and the alert's key closes it.
  const struct {
    const char* typed;
    const char* answered;
    const char* closeKey;
    bool menuStays;  // a found word's OK closes the menu
  } words[] = {{"qzxj", "QZXJ", "Escape", true}, {"stone", "STONE", "Return", false}};
  for (const auto& w : words) {
    SCOPED_TRACE(w.typed);
    input_->type(w.typed);
    ASSERT_NE(waitForText(w.typed), std::string::npos) << "the field took the word";
    input_->key("Return");
    ASSERT_NE(waitForText(w.answered), std::string::npos) << "its answer came";
    stillShot(std::string("answer-") + w.typed);
    input_->key(w.closeKey);
    ASSERT_TRUE(waitUntil([&] { return !showsText(tree(), w.answered); })) << "the answer closed";
    if (!w.menuStays) continue;
    const ViewTree t = tree();
    EXPECT_FALSE(showsText(t, w.typed)) << "the field was emptied";
    EXPECT_TRUE(t.withImage(kQuit) < t.views.size() && t.shown(t.withImage(kQuit))) << "the menu stayed";
  }
  // A found word's OK closes the menu: the board stands free.
  EXPECT_TRUE(waitUntil([&] { return !dialogOpen(tree()); })) << "the found word's OK closed the menu";
  stillShot("after-look-ups");
  EXPECT_TRUE(game_->stop()) << "the game saves and quits";
}

}  // namespace

// What a newcomer meets of Return and the level's panels in the real program, in one seeded
// game: the tutorial that opens over the first board pages by Right and Left, and Return takes
// its NEXT, the button drawn with the amber rim, not the whole tutorial's close; the game menu's
// look-up asks "Tweet it to suggest it?" of a word the list lacks, rims Back and not the
// sharing button, and Return closes the question with nothing shared, the menu's field taking
// the next word; and, the saved game resumed one word short of a level's end with swaps to
// spare, the level-complete panel shows its "+n SWAPS" disc beside the praise badge, never over
// it. Each rim is read from the screenshot, each place from the game's view tree.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "GameWindowFlow.h"
#include "NormalGame.h"
#include "StoredDefaults.h"

namespace {
using namespace normalgame;

// The rim's amber: the metal plates' heading colour, (250, 189, 77).
bool isAmber(unsigned colour) {
  const int r = colour >> 16 & 0xff, g = colour >> 8 & 0xff, b = colour & 0xff;
  return r > 210 && g > 145 && g < 230 && b < 140 && r - b > 110;
}

bool overlap(const ViewTree::View& a, const ViewTree::View& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string frameText(const ViewTree::View& v) {
  return std::to_string(std::lround(v.x)) + "," + std::to_string(std::lround(v.y)) + " " +
         std::to_string(std::lround(v.width)) + "x" + std::to_string(std::lround(v.height));
}

class ReturnsMarkedButtonWindow : public NormalGameFixture {
 protected:
  ReturnsMarkedButtonWindow() {
    // Slides, page turns and the panel's steps pass at twice the pace.
    environment_.push_back({"VORLIX_CLOCK_RATE", "2"});
    shotPrefix_ = "run-return-";
  }

  // The share of a button's edge, on the screenshot, that the amber rim covers: points 1 and 2
  // inside its frame along the middle of each side (the rounded corners left out). A rimmed
  // button is amber all round; a plain one has none there.
  double rimShare(const Shot& s, const ViewTree::View& b) const {
    int amber = 0, samples = 0;
    const auto at = [&](double x, double y) {
      const auto p = input_->toScreen(x, y);
      return isAmber(s.pixel(p.x, p.y));
    };
    for (double f = 0.2; f <= 0.8; f += 0.05) {
      const double x = b.x + f * b.width, y = b.y + f * b.height;
      for (const auto& [px, py, dx, dy] : {std::array{x, b.y, 0.0, 1.0}, std::array{x, b.y + b.height, 0.0, -1.0},
                                           std::array{b.x, y, 1.0, 0.0}, std::array{b.x + b.width, y, -1.0, 0.0}}) {
        amber += at(px + dx, py + dy) || at(px + 2 * dx, py + 2 * dy);
        ++samples;
      }
    }
    return static_cast<double>(amber) / samples;
  }

  // The shown buttons under the view at `index`, by title.
  static std::vector<ViewTree::View> buttonsUnder(const ViewTree& t, std::size_t index) {
    std::vector<ViewTree::View> buttons;
    for (std::size_t i = index + 1; i < t.views.size() && t.views[i].depth > t.views[index].depth; ++i)
      if (t.views[i].className == "UIButton" && t.shown(i)) buttons.push_back(t.views[i]);
    return buttons;
  }
  static const ViewTree::View* titled(const std::vector<ViewTree::View>& buttons, const std::string& title) {
    for (const auto& b : buttons)
      if (b.text == title) return &b;
    return nullptr;
  }

  // The tutorial's page on show, by its text: 1 to 3, 0 for none of them.
  static int tutorialPage(const ViewTree& t) {
    static const char* const kPages[] = {"CLICK ADJACENT TILES TO SWAP LETTERS", "DOUBLE-CLICK A BLANK WOODEN TILE",
                                         "REARRANGE TILES TO FORM WORDS"};
    int shown = 0;
    for (int p = 0; p < 3; ++p)
      if (showsText(t, kPages[p])) shown = shown ? -1 : p + 1;
    return std::max(shown, 0);
  }
  // Sends the key and waits until the tutorial shows `page` or has closed; whether it shows
  // the page, still open.
  bool pageAfterKey(const char* key, int page) {
    input_->key(key);
    ViewTree t;
    waitUntil([&] { t = tree(); return tutorialPage(t) == page || !dialogOpen(t); });
    return tutorialPage(t) == page && dialogOpen(t);
  }
  // The tutorial's buttons as a still screen draws them: the rim's share of each shown one.
  // The page's animation plays on for as long as the page shows: the wait for a still screen
  // leaves it out.
  std::map<std::string, double> tutorialRims(const std::string& shotName) {
    ViewTree t = tree();
    std::vector<ScreenArea> playing = pulsingAreas(t, *input_);
    for (std::size_t i = 0; i < t.views.size(); ++i)
      if (t.views[i].className == "imgAnimView" && t.shown(i)) {
        const ViewTree::View& v = t.views[i];
        const auto a = input_->toScreen(v.x, v.y), b = input_->toScreen(v.x + v.width, v.y + v.height);
        playing.push_back({a.x - 1, a.y - 1, b.x - a.x + 2, b.y - a.y + 2});
      }
    stillScreenshot(xvfb_.display(), 0.5, playing);
    const Shot s = shot(shotName);
    t = tree();
    std::map<std::string, double> rims;
    for (const char* image : {"wv-ui-ipad-vert-tutorial-btn-next.png", "wv-ui-ipad-vert-tutorial-btn-back.png",
                              "wv-ui-ipad-vert-tutorial-btn-skip.png"})
      if (const std::size_t i = t.withImage(image); i < t.views.size() && t.shown(i)) rims[t.views[i].text] = rimShare(s, t.views[i]);
    return rims;
  }
};

TEST_F(ReturnsMarkedButtonWindow, TheTutorialPagesByKeysTheTweetQuestionsReturnIsBackAndTheSwapDiscLeavesTheBadge) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  const auto words = wordList();

  // A new game: the first level's panel, answered by Return, brings the tutorial.
  ASSERT_TRUE(openNewGame(""));
  ASSERT_NE(waitForText("LEVEL 1"), std::string::npos) << "the level panel opened";
  stillShot("");
  input_->key("Return");
  ASSERT_TRUE(waitUntil([&] { return tutorialPage(tree()) == 1; })) << "the tutorial opened on its first page";

  // NEXT alone wears the rim on the first page (CLOSE stands beside it, BACK hidden).
  auto rims = tutorialRims("tutorial-page-1");
  ASSERT_EQ(rims.size(), 2u) << "NEXT and CLOSE show on the first page";
  EXPECT_GT(rims["NEXT"], 0.8) << "NEXT is drawn rimmed";
  EXPECT_LT(rims["CLOSE"], 0.1) << "CLOSE is drawn plain";

  // Right turns to the next page, Left back; Return takes NEXT and the tutorial stays open.
  ASSERT_TRUE(pageAfterKey("Right", 2)) << "Right turned to the second page";
  ASSERT_TRUE(pageAfterKey("Left", 1)) << "Left turned back to the first page";
  ASSERT_TRUE(pageAfterKey("Return", 2)) << "Return took NEXT, not the tutorial's close";
  rims = tutorialRims("tutorial-page-2");
  ASSERT_EQ(rims.size(), 3u) << "NEXT, BACK and CLOSE show on the second page";
  EXPECT_GT(rims["NEXT"], 0.8) << "NEXT is drawn rimmed";
  EXPECT_LT(rims["BACK"], 0.1) << "BACK is drawn plain";
  EXPECT_LT(rims["CLOSE"], 0.1) << "CLOSE is drawn plain";
  input_->key("Escape");
  ASSERT_TRUE(waitUntil([&] { const ViewTree t = tree(); return boardFull(t) && !dialogOpen(t); }))
      << "Escape closed the tutorial onto the board";

  // The game menu's look-up: a word the list lacks asks whether to tweet it.
  static const std::string kQuit = "wv-ui-ipad-vert-in-game-menu-btn-quit.png";
  const auto menuShows = [&](const ViewTree& t) { return t.withImage(kQuit) < t.views.size() && t.shown(t.withImage(kQuit)); };
  ASSERT_TRUE(repeatUntil([&] { input_->key("o", true); }, [&] { return menuShows(tree()); })) << "Control-O opened the game menu";
  stillShot("");  // the menu has slid in and its field has the keys
  input_->type("qzxj");
  ASSERT_NE(waitForText("qzxj"), std::string::npos) << "the field took the word";
  input_->key("Return");
  ASSERT_NE(waitForText("Tweet it to suggest it?"), std::string::npos) << "the tweet question came";
  stillShot("");
  const Shot question = shot("tweet-question");
  const ViewTree asked = tree();
  std::size_t alert = 0;
  while (alert < asked.views.size() && asked.views[alert].className != "UIAlertView") ++alert;
  ASSERT_LT(alert, asked.views.size()) << "the question is an alert";
  std::vector<ViewTree::View> buttons = buttonsUnder(asked, alert);
  for (auto& b : buttons) b = runflow::windowViewOnSurface(*input_, b);
  const ViewTree::View* back = titled(buttons, "Back");
  const ViewTree::View* share = titled(buttons, "Tweet It");
  ASSERT_TRUE(back && share && buttons.size() == 2) << "the question offers Back and Tweet It";
  EXPECT_GT(rimShare(question, *back), 0.8) << "Back is drawn rimmed";
  EXPECT_LT(rimShare(question, *share), 0.1) << "the sharing button is drawn plain";

  // Return takes Back: the question closes, nothing asks to post, and the menu's field takes
  // the next word typed.
  input_->key("Return");
  ViewTree answered;
  ASSERT_TRUE(waitUntil([&] { answered = tree(); return !showsText(answered, "Tweet it to suggest it?"); }))
      << "Return answered the question";
  // Sharing asks its own question at once, in the same step as the answer, and that question
  // would take the next word typed.
  ASSERT_FALSE(showsText(answered, "Tweet")) << "nothing asks to post the word";
  ASSERT_TRUE(answered.ofClass("UIAlertView").empty()) << "no alert followed the question";
  input_->type("stone");
  ASSERT_NE(waitForText("stone"), std::string::npos) << "the menu's field took the next word";
  answered = tree();
  EXPECT_TRUE(answered.ofClass("UIAlertView").empty()) << "no alert followed the question";
  EXPECT_FALSE(showsText(answered, "Tweet")) << "nothing asks to post the word";
  EXPECT_TRUE(menuShows(answered)) << "the game menu stayed";
  shot("after-tweet-question");
  input_->key("Escape");
  ASSERT_TRUE(waitUntil([&] { return !dialogOpen(tree()); })) << "Escape closed the game menu";

  // The saved game resumes at the list's sixth level (its board's last part, which ends LEVEL
  // 3), one word short of its end, with 50 basic swaps left: 1250 points at the level's end,
  // the praise badge and a "+5 SWAPS" disc.
  ASSERT_TRUE(game_->stop()) << "the game saves and quits";
  editSavedGame(container_, [](gameStateModel& g) {
    g.curLevel = 5;
    g.threshholdLastLevelUp = g.numWordsFormed() - 21;
    g.numSwaps = 50;
  });
  launch();
  ASSERT_TRUE(waitUntil([&] { const ViewTree t = tree(); return boardFull(t) && !dialogOpen(t); })) << "the game resumed";
  const Swap last = findSwap(boardOf(tree()), words, true);
  ASSERT_TRUE(last.found()) << "a welding swap on the resumed board";
  clickCell(last.r, last.c);
  clickCell(last.r2, last.c2);
  ASSERT_NE(waitForText("LEVEL 3 COMPLETE"), std::string::npos) << "the level-complete panel opened";
  const auto shownWithImage = [](const ViewTree& t, const std::string& prefix) -> const ViewTree::View* {
    for (std::size_t i = 0; i < t.views.size(); ++i)
      if (t.views[i].image.rfind(prefix, 0) == 0 && t.shown(i)) return &t.views[i];
    return nullptr;
  };
  ViewTree panel;
  ASSERT_TRUE(waitUntil([&] {
    panel = tree();
    return shownWithImage(panel, "wv-ui-feedback-badge-") && shownWithImage(panel, "wv-ui-swap-award-");
  })) << "the praise badge and the swap disc showed";
  stillShot("level-complete");
  panel = tree();
  const ViewTree::View* badge = shownWithImage(panel, "wv-ui-feedback-badge-");
  const ViewTree::View* disc = shownWithImage(panel, "wv-ui-swap-award-");
  ASSERT_TRUE(badge && disc);
  EXPECT_FALSE(overlap(*disc, *badge)) << "the disc at " << frameText(*disc) << " covers the badge at " << frameText(*badge);
  // Both stand whole on the surface.
  for (const ViewTree::View* v : {badge, disc})
    EXPECT_TRUE(v->x >= 0 && v->y >= 0 && v->x + v->width <= 1440 && v->y + v->height <= 810) << frameText(*v);
  // Its one button, OK, is what Return takes, and is drawn so.
  static const std::string kOk = "wv-ui-ipad-vert-eol-btn-ok.png";
  const auto okShown = [](const ViewTree& t) { return t.withImage(kOk) < t.views.size() && t.shown(t.withImage(kOk)); };
  ASSERT_TRUE(waitUntil([&] { return okShown(tree()); })) << "the panel's OK showed";
  const Shot ended = stillShot("level-complete-ok");
  const ViewTree withOk = tree();
  EXPECT_GT(rimShare(ended, withOk.views[withOk.withImage(kOk)]), 0.8) << "OK is drawn rimmed";
  input_->key("Return");
  // The next level's panel follows, with an OK of the same picture: the panel is told by its words.
  const bool took = waitUntil([&] { return !showsText(tree(), "LEVEL 3 COMPLETE"); });
  if (!took) shot("level-complete-after-return");
  EXPECT_TRUE(took) << "Return took OK";
  EXPECT_TRUE(game_->stop()) << "the game saves and quits";
}

}  // namespace

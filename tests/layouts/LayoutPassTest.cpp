// What the layouts' passes make of their rows: frames after the ops, what shows right after the
// build, which control a click reaches, and the targets in the order they run.
#include "LayoutTestSupport.h"

namespace layouts {
namespace {

const Layout& layoutOf(int screen) { return *LayoutBuilder::layoutForScreen(screen); }

struct FrameCase {
  int screen;
  const char* view;
  CGRect frame;
};

TEST_F(LayoutTest, OpsLeaveTheFramesThePanelsShow) {
  const FrameCase cases[] = {
      {33, "gameOverLabel_highestScoreWord", CGRectMake(356, 424, 291, 44)},
      {33, "play-again button", CGRectMake(506, 635, 200, 47)},
      {33, "tweet button", CGRectMake(506, 572, 200, 47)},
      {63, "scoring-rules button", CGRectMake(215, 573, 161, 62)},
      {63, "tutorial button", CGRectMake(397, 573, 161, 62)},
      {63, "searchForWord", CGRectMake(222, 509, 268, 44)},
      {31, "newLevelLabel_numReverseSwaps_title", CGRectMake(99, 335, 385, 37)},
  };
  for (const FrameCase& c : cases) {
    auto host = build(c.screen);
    auto v = row(layoutOf(c.screen), c.view);
    ASSERT_TRUE(v) << c.view;
    EXPECT_EQ(rectText(v->frame()), rectText(c.frame)) << c.screen << " " << c.view;
  }
}

// The views a player sees the moment a screen is built, by the names the tables give them.
struct ShownCase {
  int screen;
  std::vector<const char*> shown;
};

TEST_F(LayoutTest, OnlyTheViewsThePanelsStartWithShow) {
  const ShownCase cases[] = {
      {31, {"background image", "header image", "newLevelLabel_curLevel", "bonus heading", "rule image"}},
      {32, {"background image", "header image", "nextLevelLabel_curLevel", "nextLevelLabel_tip", "tip button"}},
      {65, {"background image", "new-game button", "startMenu_continueButton"}},
  };
  for (const ShownCase& c : cases) {
    auto host = build(c.screen);
    const Layout& layout = layoutOf(c.screen);
    for (const View& v : layout.views) {
      const std::string name = v.role ? v.role : std::string(kOutletNames[static_cast<std::size_t>(v.outlet)]);
      const bool expected =
          std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) { return name == s; }) != c.shown.end();
      EXPECT_EQ(!row(layout, name)->isHidden(), expected) << c.screen << " " << name;
    }
  }
  auto over = build(33);
  EXPECT_TRUE(row(layoutOf(33), "social-feed button")->isHidden());
  EXPECT_TRUE(row(layoutOf(33), "gameOver_winTitle")->isHidden());
  EXPECT_FALSE(row(layoutOf(33), "gameOver_highScoreBadge")->isHidden());
  auto menu = build(63);
  EXPECT_TRUE(row(layoutOf(63), "gameMenu_iCloudButton")->isHidden());
  EXPECT_TRUE(row(layoutOf(63), "developer button")->isHidden());
}

// Clicks at a point of the root: the deepest control there answers.
std::vector<std::string> clickAt(StandInHost& host, CGPoint p) {
  host.log->sent.clear();
  auto hit = host.subview->hitTest_withEvent(p, nullptr);
  if (auto* control = dynamic_cast<UIControl*>(hit.get())) control->sendActionsForControlEvents(kTouchUpInside);
  return host.log->sent;
}

TEST_F(LayoutTest, GameOverHomeCoversStats) {
  auto host = build(33);
  EXPECT_EQ(clickAt(host, CGPointMake(160, 658)), std::vector<std::string>{"doGameOver_menu@64"});
  EXPECT_EQ(clickAt(host, CGPointMake(69.5, 595)), std::vector<std::string>{"doGameOver_highscores@64"})
      << "the one-point strip the leaderboard button leaves";
  EXPECT_EQ(clickAt(host, CGPointMake(160, 595)), std::vector<std::string>{"doLeaderBoard@64"});
  EXPECT_EQ(clickAt(host, CGPointMake(600, 658)), std::vector<std::string>{"doGameOver_restart@64"});
}

TEST_F(LayoutTest, GameMenuAsksForTheFieldsFocusAndDelegate) {
  auto host = build(63);
  EXPECT_EQ(host.focusField.lock(), host.outlet<UITextField>(Outlet::searchForWord));
  EXPECT_DOUBLE_EQ(host.focusDelay, 0.2);
  EXPECT_EQ(host.delegateCalls, 1);
  EXPECT_FALSE(host.outlet(Outlet::gameMenu_statsLabel_numCascade)) << "this layout stores no cascade label";
  EXPECT_EQ(host.outlet<UILabel>(Outlet::gameMenu_statsLabel_longestCascade)->frame().origin.y, 291);
}

}  // namespace
}  // namespace layouts

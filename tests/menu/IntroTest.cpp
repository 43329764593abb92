// The intro: its Mac layout, its timeline, a click that skips it, and how it looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../shell/ShellTestFixture.h"
#include "UIRenderer.h"
#include "menu/MenuScreens.h"
#include "menu/introView.h"

namespace {
// A screen manager that records what the intro asks of it.
class IntroRecordingManager : public GameStateManager {
 public:
  // Screen names and the news request share one list, so a test can check the order in which they
  // were asked.
  std::vector<std::string> asked;
  void doStateChange(const ScreenClass& c) override { asked.push_back(c.name); }
  void displayInstallationNews() override { asked.push_back("displayInstallationNews"); }
};

class Intro : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    registerMenuScreens();
    // The classes are registered before the intro is made. The intro gets a plain pointer to the
    // manager, which the fixture keeps alive.
    intro = GameState::create<introView>(CGRectMake(0, 0, 768, 1024), manager.get());
    window_->addSubview(intro);
  }
  // The counter is absent until the logo phase ends, hence the test. Stopping it keeps its ticks
  // from running on after the fixture is done.
  void TearDown() override {
    intro->removeFromSuperview();
    if (intro->countDisplay()) intro->countDisplay()->stop();
    ShellTest::TearDown();
  }
  // Renders the window as the player sees it, into the build's review folder.
  std::string snapshot(const std::string& name) {
    // Ends the running animations first, so the picture shows their final state. A test that takes
    // a snapshot reads finished values from then on.
    UIViewAnimator::shared().finishAll();
    const auto dir = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    UIRenderer::renderToPNG(*window_, 1440, 810, path);
    return path;
  }
  // Declared before the intro and therefore destroyed after it, so the intro's pointer to it stays
  // valid.
  std::shared_ptr<IntroRecordingManager> manager = std::make_shared<IntroRecordingManager>();
  Ref<introView> intro;
};
}  // namespace

TEST_F(Intro, TheMacLayoutCentresTheContentOnTheDesignSurface) {
  // The intro is made with a 768 by 1024 frame but takes the full 1440 by 810 surface. Its content
  // is centred there at (1440 - 768) / 2 = 336.
  EXPECT_EQ(intro->frame().size, CGSizeMake(1440, 810));
  EXPECT_EQ(intro->subview()->frame().origin.x, 336);
  EXPECT_EQ(intro->backgroundImage()->superview().get(), intro.get()) << "behind the content";
  EXPECT_EQ(intro->backgroundImage()->frame(), CGRectMake(0, 0, 1440, 810));
  EXPECT_EQ(intro->titlePlaque()->frame().origin.y, 10);
  EXPECT_EQ(intro->skipButton()->frame(), CGRectMake(0, 0, 768, 1024));
  EXPECT_FALSE(intro->logo()->isHidden());
  for (int n = 1; n <= 6; ++n) {
    EXPECT_TRUE(intro->line(n)->isHidden());
    EXPECT_NE(intro->line(n)->image(), nullptr) << "word image " << n;
    EXPECT_NE(intro->letter(n)->image(), nullptr) << "letter image " << n;
  }
  EXPECT_TRUE(intro->digit(1)->isHidden());
  EXPECT_EQ(intro->digit(1)->font()->pointSize(), 51);
  // Stacking, back to front: the words 4 2 5 3 6 1, letters 1-6, digits 3 4 5 1 2, logo, button.
  const auto& order = intro->subview()->subviews();
  // Gives a view's place in the stacking order, where a later place is nearer the player.
  auto at = [&](const Ref<UIView>& v) { return std::find(order.begin(), order.end(), v) - order.begin(); };
  EXPECT_LT(at(intro->line(4)), at(intro->line(2)));
  EXPECT_LT(at(intro->line(1)), at(intro->letter(1)));
  EXPECT_LT(at(intro->digit(2)), at(intro->logo()));
  // The button must be the frontmost view, or what lies over it would take the click that skips.
  EXPECT_EQ(order.back(), intro->skipButton());
}

TEST_F(Intro, RunsItsTimelineAndHandsOverAtSixAndAHalfSeconds) {
  snapshot("intro-0.0s-logo.png");
  // The logo phase ends between 2.4 s and 2.6 s; the counter's object appears with that change.
  advance(2.4);
  EXPECT_EQ(intro->countDisplay(), nullptr) << "still the logo";
  advance(0.2);
  EXPECT_TRUE(intro->logo()->isHidden());
  EXPECT_FALSE(intro->backgroundImage()->isHidden());
  ASSERT_NE(intro->countDisplay(), nullptr);
  // The division drops its remainder: 62070 / 104 is 596.8, kept as 596. Since 104 such steps make
  // 61984, they alone do not reach the target checked at 6.1 s.
  EXPECT_EQ(intro->countDisplay()->increment(), 596) << "62070 over the 3.5 s run's 104 ticks";
  EXPECT_EQ(intro->stepList().size(), 7u);
  advance(0.5);  // 3.1 s: line 1 shown
  EXPECT_FALSE(intro->line(1)->isHidden());
  EXPECT_TRUE(intro->line(2)->isHidden());
  advance(1.45);  // 4.55 s
  snapshot("intro-4.5s-counting.png");
  EXPECT_FALSE(intro->line(4)->isHidden());
  EXPECT_TRUE(intro->line(5)->isHidden());
  advance(1.55);  // 6.1 s: every line, counter at its target
  EXPECT_FALSE(intro->line(6)->isHidden());
  EXPECT_EQ(intro->countDisplay()->curVal(), introView::kCountTarget);
  snapshot("intro-6.1s-spelled.png");
  // At 6.1 s nothing has been asked of the manager yet; the next step takes the clock to 6.55 s,
  // past the hand-over.
  EXPECT_TRUE(manager->asked.empty());
  advance(0.45);
  EXPECT_EQ(manager->asked, (std::vector<std::string>{"mainMenuViewController", "displayInstallationNews"}));
  EXPECT_EQ(intro->line(1)->alpha(), 0.4);
  EXPECT_EQ(intro->letter(1)->alpha(), 1.0);
}

TEST_F(Intro, AClickDuringTheLogoSkipsEverything) {
  advance(1.0);
  intro->skipButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(manager->asked, (std::vector<std::string>{"mainMenuViewController", "displayInstallationNews"}));
  // Runs well past 6.5 s, where an intro that had not been skipped would have asked for the menu a
  // second time.
  advance(10);
  EXPECT_EQ(intro->countDisplay(), nullptr) << "the animation never starts";
  EXPECT_EQ(manager->asked.size(), 2u) << "no late step";
}

TEST_F(Intro, AClickDuringTheAnimationStopsTheCounterWhereItIs) {
  advance(3.2);
  const int shown = intro->countDisplay()->curVal();
  // Sent through the window, so hit testing takes part: x = 720 lies inside the button, which
  // spans 336 to 1104.
  window_->sendMouseDown(CGPointMake(720, 400), 1);
  window_->sendMouseUp(CGPointMake(720, 400), 1);
  EXPECT_EQ(manager->asked.size(), 2u);
  EXPECT_FALSE(intro->countDisplay()->isCounting());
  advance(5);
  // Allows for one more step of 596 that may have fallen between reading the number and the click.
  EXPECT_LE(intro->countDisplay()->curVal(), shown + 596);
  EXPECT_TRUE(intro->line(3)->isHidden()) << "no further line";
  EXPECT_EQ(manager->asked.size(), 2u);
}

TEST_F(Intro, AClickBesideTheContentDoesNothing) {
  advance(3.0);
  // x = 100 lies left of the content's edge at 336 and so misses the button. At 3.0 s the timeline
  // has asked for nothing either, so an empty list means that the click did nothing.
  window_->sendMouseDown(CGPointMake(100, 400), 1);
  window_->sendMouseUp(CGPointMake(100, 400), 1);
  EXPECT_TRUE(manager->asked.empty());
}

/*
 * Drives view animations on a hand-moved clock and compares the model, which holds the end value
 * at once, with the presentation, which shows the value on its way. A test opens a block, sets its
 * timing and delegate, changes the view and commits; the run loop is then advanced and the
 * did-stop calls are read from one shared list. Settings made between begin and commit belong to
 * that block, so their place matters. Sampled values are mostly compared with a tolerance, because
 * the animation moves in steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clock.h"
#include "NSRunLoop.h"
#include "UIView.h"
#include "UIScrollView.h"
#include "UIViewAnimator.h"
#include "UIWindow.h"

namespace {
// Filled by the delegate and by a did-stop closure, in call order. It outlives each test, so SetUp
// empties it.
std::vector<std::string> animationCalls;

// The delegate of the animations. It writes the id, whether the animation ended or was replaced,
// and the context as one string, so "slide:finished:ctx" checks all three at once.
class Dialog : public NSObject {
 public:
  void stoppedOpen() { animationCalls.push_back("stoppedOpen"); }
  void stopped(const std::string& id, bool finished, const Value& context) {
    animationCalls.push_back(id + (finished ? ":finished:" : ":replaced:") + context.stringValue());
  }
};

class Animations : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<ManualClock>(1000);
    // The manual clock goes in before any view or animation exists, so that no start time is taken
    // from the real one.
    Clock::install(clock);
    animationCalls.clear();
    view = UIView::create(CGRectMake(0, 0, 100, 100));
    dialog = std::make_shared<Dialog>();
  }
  void TearDown() override {
    // Animations and the run loop are shared by the whole process. Finishing comes first, because
    // a did-stop may start more work, which the cancelling then removes; the clock is given back
    // last.
    UIViewAnimator::shared().finishAll();
    NSRunLoop::mainRunLoop().cancelAll();
    Clock::install(nullptr);
  }
  void advance(double s) { NSRunLoop::mainRunLoop().advanceBy(s); }

  std::shared_ptr<ManualClock> clock;
  Ref<UIView> view;
  Ref<Dialog> dialog;
};
}  // namespace

TEST_F(Animations, ModelChangesAtOncePresentationMovesAndDidStopFires) {
  UIView::beginAnimations_context("slide", Value("ctx"));
  UIView::setAnimationDuration(1.0);
  UIView::setAnimationCurve(3);  // linear
  UIView::setAnimationDelegate(dialog);
  UIView::setAnimationDidStopSelector(&Dialog::stopped);
  view->setCenter(CGPointMake(150, 50));
  view->setAlpha(0);
  UIView::commitAnimations();

  EXPECT_EQ(view->center(), CGPointMake(150, 50)) << "the model holds the end value at once";
  // The centre of the 100 by 100 view starts at (50, 50). Moving linearly to x = 150 in one
  // second, it must show about 100 after half a second.
  EXPECT_EQ(view->presentation().center, CGPointMake(50, 50));
  advance(0.5);
  EXPECT_NEAR(view->presentation().center.x, 100, 2);
  EXPECT_NEAR(view->presentation().alpha, 0.5, 0.02);
  EXPECT_TRUE(animationCalls.empty());
  // Together with the first half second this makes 1.01 s, just past the duration; the did-stop
  // comes with the step that passes the end.
  advance(0.51);
  EXPECT_EQ(animationCalls, (std::vector<std::string>{"slide:finished:ctx"}));
  EXPECT_FALSE(view->isAnimating());
  EXPECT_EQ(view->presentation().center, CGPointMake(150, 50));
}

TEST_F(Animations, DelayCurvesAndChainsThroughDidStop) {
  // Block 1 opens, its did-stop starts block 2 with a delay, as dialogs chain their steps.
  UIView::beginAnimations_context("open", Value());
  UIView::setAnimationDuration(0.3);
  UIView::setAnimationDelegate(dialog);
  // The next block is begun inside the did-stop of the first, so a did-stop must be able to open
  // and commit a block of its own while animations are being stepped.
  UIView::setAnimationDidStop([this](NSObject&, const std::string&, bool, const Value&) {
    animationCalls.push_back("open");
    UIView::beginAnimations_context("blink", Value());
    UIView::setAnimationDuration(0.4);
    UIView::setAnimationDelay(0.4);
    UIView::setAnimationCurve(1);  // ease in: slow start
    UIView::setAnimationDelegate(dialog);
    UIView::setAnimationDidStopSelector(&Dialog::stoppedOpen);
    view->setAlpha(0);
    UIView::commitAnimations();
  });
  view->setFrame(CGRectMake(0, 200, 100, 100));
  UIView::commitAnimations();

  advance(0.31);
  EXPECT_EQ(animationCalls, (std::vector<std::string>{"open"}));
  advance(0.3);  // still within the delay
  // Alpha was already set to 0 in the model, yet the old value keeps showing until the delay is
  // over.
  EXPECT_EQ(view->presentation().alpha, 1);
  advance(0.2);  // half-way: an ease-in curve has moved less than half
  EXPECT_GT(view->presentation().alpha, 0.55);
  advance(0.35);  // delay and duration counted from the first step at or after 0.3 s
  EXPECT_EQ(animationCalls, (std::vector<std::string>{"open", "stoppedOpen"}));
}

// Three blocks overlap here. The empty one still lasts its 0.5 s and then reports. The first is
// reported as replaced soon after the second takes over alpha, before the empty one is due, which
// fixes the order of the list.
TEST_F(Animations, DidStopFiresWhenNothingMovedAndWhenTakenOver) {
  UIView::beginAnimations_context("empty", Value());
  UIView::setAnimationDuration(0.5);
  UIView::setAnimationDelegate(dialog);
  UIView::setAnimationDidStopSelector(&Dialog::stopped);
  UIView::commitAnimations();

  UIView::beginAnimations_context("first", Value(1));
  UIView::setAnimationDuration(1.0);
  UIView::setAnimationCurve(3);
  UIView::setAnimationDelegate(dialog);
  UIView::setAnimationDidStopSelector(&Dialog::stopped);
  view->setAlpha(0);
  UIView::commitAnimations();
  advance(0.25);
  const CGFloat shown = view->presentation().alpha;
  EXPECT_NEAR(shown, 0.75, 0.02);

  // A later animation of the same property starts from what shows now.
  UIView::beginAnimations_context("second", Value(2));
  UIView::setAnimationDuration(1.0);
  UIView::setAnimationCurve(3);
  UIView::setAnimationDelegate(dialog);
  UIView::setAnimationDidStopSelector(&Dialog::stopped);
  view->setAlpha(1);
  UIView::commitAnimations();
  // The second block starts at about 0.75, where the first had got to, and not at the 0 the model
  // held; otherwise the view would jump.
  EXPECT_NEAR(view->presentation().alpha, shown, 0.02);
  advance(0.02);
  EXPECT_EQ(animationCalls, (std::vector<std::string>{"first:replaced:1"}));
  advance(0.3);
  EXPECT_EQ(animationCalls, (std::vector<std::string>{"first:replaced:1", "empty:finished:"}));
  // The clock is now 1.27 s past the start, and the second block, begun at 0.25 s, ended at 1.25
  // s.
  advance(0.7);
  EXPECT_NEAR(view->presentation().alpha, 1, 0.01);
  EXPECT_EQ(animationCalls.back(), "second:finished:2");
}

TEST_F(Animations, BlocksTransitionsAndDeadDelegates) {
  bool done = false;
  UIView::animateWithDuration_delay_options_animations_completion(
      0.3, 0, 3, [&] { view->setTransform(CGAffineTransformMakeScale(2, 2)); }, [&](bool finished) { done = finished; });
  UIView::beginAnimations_context("flip", Value());
  UIView::setAnimationDuration(0.5);
  UIView::setAnimationTransition_forView_cache(1, view, true);
  auto doomed = std::make_shared<Dialog>();
  UIView::setAnimationDelegate(doomed);
  UIView::setAnimationDidStopSelector(&Dialog::stoppedOpen);
  UIView::commitAnimations();
  // This drops the test's only strong reference. Had the animation kept one of its own,
  // "stoppedOpen" would appear in the list, so the delegate must be held weakly.
  doomed.reset();  // a delegate released meanwhile is not called
  advance(0.25);
  // The scaling alone would have brought this above 1 by now, on its way to 2. A value below 1 can
  // come only from the flip being combined with the view's own transform.
  EXPECT_LT(view->presentation().transform.a, 1) << "half-way through the flip the view is edge-on";
  advance(0.3);
  EXPECT_TRUE(done);
  EXPECT_TRUE(animationCalls.empty());
  // The flip leaves nothing behind: once it is over, the plain scale of 2 shows.
  EXPECT_EQ(view->presentation().transform, CGAffineTransformMakeScale(2, 2));
}

TEST_F(Animations, SettingOutsideAnAnimationJumps) {
  UIView::animateWithDuration_animations(1.0, [&] { view->setAlpha(0); });
  advance(0.5);
  // A plain assignment ends the running fade. Otherwise about 0.5 would show here and the fade
  // would go on towards 0.
  view->setAlpha(0.8);
  advance(0.02);
  EXPECT_DOUBLE_EQ(view->presentation().alpha, 0.8);
}

TEST_F(Animations, ScrollViewsSlideToAnOffsetAndTheWheelStaysInsideTheContent) {
  auto window = UIWindow::create(CGRectMake(0, 0, 400, 400));
  auto scroll = UIScrollView::create(CGRectMake(0, 0, 320, 400));
  scroll->setContentSize({320, 2080});
  window->addSubview(scroll);

  scroll->setContentOffset_animated({0, 300}, true);
  EXPECT_EQ(scroll->contentOffset().y, 300) << "the model moves at once";
  advance(0.15);
  // Scrolling is animated through the origin of the bounds, so that is where the position on the
  // way is read.
  const CGFloat halfway = scroll->presentation().bounds.origin.y;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 300);
  advance(0.2);
  EXPECT_FALSE(scroll->isAnimating());

  // Wheel steps of 40 points, held between the top and the end of the content.
  window->sendScrollWheel({10, 10}, 0, 2);
  // From 300, two steps of 40 give 380; the wheel works from the model's offset.
  EXPECT_EQ(scroll->contentOffset().y, 380);
  // Twenty steps back would lead to 380 - 800 = -420, which is held at 0.
  window->sendScrollWheel({10, 10}, 0, -20);
  EXPECT_EQ(scroll->contentOffset().y, 0);
  window->sendScrollWheel({10, 10}, 0, 100);
  // The last offset is the content height less the visible height, 2080 - 400 = 1680, although 100
  // steps ask for 4000.
  EXPECT_EQ(scroll->contentOffset().y, 2080 - 400);
}

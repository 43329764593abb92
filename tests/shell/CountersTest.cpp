// The odometer, the label counter, the dial gauge and the sign-light show.
#include <gtest/gtest.h>

#include <vector>

#include "ShellTestFixture.h"
#include "UIColor.h"
#include "common/numberAnim.h"
#include "common/numberController.h"
#include "common/radialGuageController.h"
#include "common/titleLights.h"
#include "common/ImageCache.h"

namespace {
// The counters step thirty times a second, so advancing the clock by this much brings one step.
constexpr double kTick = 1.0 / 30;

class Counters : public ShellTest {
 protected:
  // The first label is the ones digit, and the tests that read labels by index rely on that.
  std::vector<Ref<UILabel>> makeDigits(int n) {
    std::vector<Ref<UILabel>> labels;
    for (int i = 0; i < n; ++i) labels.push_back(UILabel::create(CGRectMake(0, 0, 20, 30)));
    return labels;
  }
  // The row as shown, most significant first, with 'g' under each grey digit.
  static std::string shown(const std::vector<Ref<UILabel>>& labels) {
    std::string digits, colours;
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
      digits += (*it)->text();
      // Red marks the alert colour. Whatever is neither grey nor red shows as 'w', so that letter
      // does not prove the colour is white.
      colours += (*it)->textColor()->isEqual(*UIColor::darkGrayColor())  ? 'g'
                 : (*it)->textColor()->isEqual(*UIColor::redColor()) ? 'r'
                                                                      : 'w';
    }
    return digits + "/" + colours;
  }
};
}  // namespace

TEST(CounterTicks, RunLengthsInSinglePrecision) {
  struct Case {
    int distance;
    float longest;
    int ticks;
  };
  // A distance below 30 takes one tick a unit. From 30 on the run has a length in seconds, and the
  // ticks are thirty times that less one: 249 still takes one second (29), 250 takes two (59), and
  // 5000 takes the longest run allowed, here 5 s (149). With a longest run of 1.5 s, 12000 gets 45
  // - 1 = 44.
  const Case cases[] = {{1, 5, 1},      {29, 5, 29},      {30, 5, 29},     {249, 5, 29},     {250, 5, 59},
                        {4999, 5, 59},  {5000, 5, 149},   {12000, 1.5, 44}, {62070, 3.5, 104}, {0, 5, 0}};
  for (const Case& c : cases) EXPECT_EQ(numberController::tickCountFor(c.distance, c.longest), c.ticks) << c.distance;
}

TEST_F(Counters, CountsUpOneUnitATickWithGreyLeadingZeros) {
  auto labels = makeDigits(7);
  auto counter = numberController::initWithArray(labels);
  counter->update(25);
  EXPECT_TRUE(counter->isCounting());
  advance(kTick);
  EXPECT_EQ(shown(labels), "0000000/ggggggg") << "the first tick shows the start";
  advance(kTick);
  EXPECT_EQ(shown(labels), "0000001/ggggggw");
  // As the first tick shows 0, the value 25 appears at tick 26: two ticks have passed and 24
  // follow. The extra millisecond keeps rounding in the sum from leaving the last one just short
  // of due.
  advance(24 * kTick + 0.001);
  EXPECT_EQ(shown(labels), "0000025/gggggww");
  EXPECT_FALSE(counter->isCounting());
  counter->update(25);
  EXPECT_FALSE(counter->isCounting()) << "the value shown: nothing to do";
}

TEST_F(Counters, LargeCountsClampAtTheTarget) {
  struct Case {
    int target;
    float longest;
    int increment;
  };
  // The increment is the distance divided by the tick count, cut to a whole number: 100 / 29 gives
  // 3 and 12000 / 44 gives 272. Steps of 3 reach 99 and the next would pass 100, so the last step
  // has to stop at the target.
  for (const Case& c : {Case{100, 5, 3}, Case{12000, 1.5f, 272}, Case{12000, 5, 80}}) {
    auto labels = makeDigits(5);
    auto counter = numberController::initWithArray(labels);
    // Set before update, which works out the increment from it.
    counter->maxDuration = c.longest;
    counter->update(c.target);
    EXPECT_EQ(counter->increment(), c.increment) << c.target;
    // Starting below zero lets the 0 of the first tick count as rising.
    int last = -1;
    bool rising = true;
    // The limit of 200 ticks ends the loop even if the counter never stops. The longest run here
    // needs about 150.
    for (int tick = 0; tick < 200 && counter->isCounting(); ++tick) {
      advance(kTick);
      const int now = std::stoi(labels[4]->text() + labels[3]->text() + labels[2]->text() + labels[1]->text() + labels[0]->text());
      rising = rising && now >= last;
      last = now;
    }
    EXPECT_TRUE(rising);
    EXPECT_EQ(last, c.target) << "ends on the target exactly";
  }
}

TEST_F(Counters, WideValuesAlertColourAndTheSignificantZero) {
  auto two = makeDigits(2);
  auto narrow = numberController::initWithArray(two);
  narrow->update_animated(123, false);
  EXPECT_EQ(shown(two), "12/ww") << "filled from the left end of the text";

  auto labels = makeDigits(3);
  auto counter = numberController::initWithArray(labels);
  counter->update_animated(7, false);
  // The alert turns the significant digit red and leaves the leading zeros grey.
  counter->enableAlert(true);
  EXPECT_EQ(shown(labels), "007/ggr") << "repainted at once when idle";
  counter->enableAlert(false);
  counter->update_animated(0, false);
  EXPECT_EQ(shown(labels), "000/ggw") << "a counter that was above zero shows its zero";
  // After a reset the counter no longer counts as having been above zero, so the same text "000"
  // now has a grey last digit.
  counter->reset();
  EXPECT_EQ(shown(labels), "000/ggg");
}

TEST_F(Counters, TheLabelCounterStepsFromTheLabelsText) {
  auto label = UILabel::create();
  label->setText("120");
  auto count = numberAnim::initWithLabel(label);
  // From 120 to 135 in 15 steps makes one unit a step. The first tick already shows 121, unlike
  // the odometer, whose first tick shows the start.
  count->numSteps = 15;
  count->animateTo(135);
  std::vector<std::string> seen;
  for (int i = 0; i < 20 && count->isCounting(); ++i) {
    advance(kTick);
    seen.push_back(label->text());
  }
  ASSERT_EQ(seen.size(), 15u);
  EXPECT_EQ(seen.front(), "121");
  EXPECT_EQ(seen.back(), "135");
}

// A count of no steps is a count of one: the first tick shows the target and ends it, also when
// the label shows the target already.
TEST_F(Counters, ALabelCounterOfNoStepsEndsAtTheFirstTick) {
  for (int target : {135, 120}) {
    auto label = UILabel::create();
    label->setText("120");
    auto count = numberAnim::initWithLabel(label);
    count->numSteps = 0;
    count->animateTo(target);
    advance(kTick);
    EXPECT_FALSE(count->isCounting()) << target;
    EXPECT_EQ(label->text(), std::to_string(target));
    count->stop();
  }
}

TEST(GaugePicture, IndexForValue) {
  struct Case {
    float value;
    float maximum;
    int picture;
  };
  // The picture number falls from 20 at zero to 0 at the maximum: 300 of 1000 gives 20 - 6 = 14.
  // Fractions are cut, so 960 gives 0.8 and then 0. A value over the maximum stays at 0, and the
  // last rows fix what negative values and a maximum of zero or less give.
  const Case cases[] = {{0, 1000, 20}, {500, 1000, 10}, {300, 1000, 14}, {960, 1000, 0}, {1000, 1000, 0},
                        {1200, 1000, 0}, {-5, 1000, 0},  {-1, -1, 0},     {0, 0, 0},      {5, -1, 20}};
  for (const Case& c : cases)
    EXPECT_EQ(radialGuageController::imageIndexFor(c.value, c.maximum), c.picture) << c.value << "/" << c.maximum;
}

TEST_F(Counters, TheGaugeHoldsItsMaxedOutPictureAndBlinksOnRelease) {
  auto dial = UIImageView::create(CGRectMake(0, 0, 119, 37));
  auto gauge = radialGuageController::initWithImg_fileRoot_maxAngle(dial, "wv-ui-ipad-vert-gauge-", 0.92851514f);
  EXPECT_TRUE(dial->isHidden()) << "starts hidden";
  gauge->resetDial(1000);
  gauge->update(500);
  EXPECT_FALSE(dial->isHidden());
  EXPECT_EQ(dial->image(), GetUIImageNamed("wv-ui-ipad-vert-gauge-10.png"));

  gauge->maxOut(true);
  // The value is kept although the picture does not move. Once the hold ends, the dial shows
  // picture 14, which is 300 of 1000.
  gauge->update(300);
  EXPECT_EQ(dial->image(), GetUIImageNamed("wv-ui-ipad-vert-gauge-20.png")) << "held while maxed out";
  gauge->maxOut(false);
  EXPECT_EQ(gauge->numPulses(), 7);
  // The blinking takes 8 x 0.05 = 0.4 s, so after 0.6 s it is over and the dial must be fully
  // opaque again.
  advance(0.6);  // eight half-periods of 0.05 s
  EXPECT_EQ(gauge->numPulses(), 0);
  EXPECT_EQ(dial->alpha(), 1.0);
  EXPECT_EQ(dial->image(), GetUIImageNamed("wv-ui-ipad-vert-gauge-14.png"));

  gauge->goBerserk();
  advance(1.0);
  EXPECT_GT(gauge->numPulses(), 99000) << "blinks until reset";
  gauge->resetDial(1000);
  // Time passes after the reset to show that no pulse still under way brings the dial back.
  advance(0.2);
  EXPECT_TRUE(dial->isHidden());
  EXPECT_EQ(dial->alpha(), 1.0);
}

TEST_F(Counters, TheSignLightProgramme) {
  std::vector<Ref<UIView>> lights;
  for (int i = 0; i < 7; ++i) lights.push_back(UIView::create());
  auto show = titleLights::initWithArray(lights);
  auto lit = [&] {
    std::string s;
    for (const auto& l : lights) s += l->isHidden() ? '.' : 'o';
    return s;
  };
  EXPECT_EQ(lit(), ".......");
  show->start();
  // One light runs from the first to the sixth and back, then all seven flash twice. The seventh
  // light comes on in the flashes alone. These 16 steps of 0.1 s are played twice.
  const std::vector<std::string> pattern = {"o......", ".o.....", "..o....", "...o...", "....o..", ".....o.",
                                            "....o..", "...o...", "..o....", ".o.....", "o......", ".......",
                                            "ooooooo", ".......", "ooooooo", "......."};
  std::vector<std::string> seen;
  for (int i = 0; i < 32; ++i) {
    advance(0.1);
    seen.push_back(lit());
  }
  for (int i = 0; i < 32; ++i) EXPECT_EQ(seen[i], pattern[i % 16]) << "step " << i;
  advance(0.1);
  EXPECT_FALSE(show->isRunning()) << "without loop the show ends after 32 steps";
  EXPECT_EQ(lit(), ".......");

  show->loop = true;
  show->start();
  // Five seconds are about 50 steps, well past the 32 after which a show without loop ends.
  advance(5);
  EXPECT_TRUE(show->isRunning());
  show->stop();
  EXPECT_FALSE(show->isRunning());
  // Stopping clears the loop setting too, so a show started again runs once unless loop is set
  // anew.
  EXPECT_FALSE(show->loop);
  EXPECT_EQ(lit(), ".......");
}

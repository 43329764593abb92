// The bonus pictures over the board, the pass-through layer and the frame players.
#include <gtest/gtest.h>

#include "ShellTestFixture.h"
#include "common/ImageCache.h"
#include "common/bonusGFX.h"
#include "common/bonusView.h"
#include "common/imgAnimView.h"
#include "common/imgSlideView.h"
#include "common/passthroughView.h"

// Steps the overlay views through time on the fixture's manual clock and reads back their
// subviews, frames and indices instead of pixels. The bonus tests share one layer the size of the
// fixture's window: a picture joins it hidden, shows once its delay has run and later takes itself
// out, so each check holds only at its own moment. The pass-through, film and strip tests build
// views of their own.
class Overlays : public ShellTest {
 protected:
  Ref<bonusView> layer = bonusView::create(CGRectMake(0, 0, 1440, 810));
  std::vector<std::string> launched() const {
    std::vector<std::string> names;
    for (const auto& v : layer->subviews())
      if (auto g = std::dynamic_pointer_cast<bonusGFX>(v)) names.push_back(bonusGFX::imageNameForType(g->type()));
    return names;
  }
};

TEST(BonusTypes, TileKindsPickTheirPicture) {
  struct Case {
    bonusView::Tile tile;
    int type;
  };
  // With a multiplier the type is the multiplier plus 4, whatever other flag is set: 3 on an
  // anchor gives 7, and 4 on a Gigawatt tile gives 8 rather than 9. A plain tile gives -1.
  const Case cases[] = {{{}, -1},
                        {{.isGigawatt = true}, 9},
                        {{.toxicTile = true}, 5},
                        {{.superAnchorTile = true}, 4},
                        {{.anchorTile = true, .multiplier = 3}, 7},
                        {{.isGigawatt = true, .multiplier = 4}, 8},
                        {{.multiplier = 2}, 6}};
  for (const Case& c : cases) EXPECT_EQ(bonusView::tileBonusType(c.tile), c.type);
  // 9 is an answer tileBonusType can give, yet no picture is made for it, so a caller has to be
  // ready for null.
  EXPECT_EQ(bonusGFX::initWithType(9), nullptr);
  EXPECT_EQ(bonusGFX::initWithType(25), nullptr);
  EXPECT_EQ(bonusGFX::initWithType(-1), nullptr);
}

TEST_F(Overlays, AToxicTileLaunchesItsGigawattsAFifthOfASecondLater) {
  layer->showTileBonus({.toxicTile = true, .frame = CGRectMake(100, 200, 80, 80)});
  EXPECT_EQ(launched(), (std::vector<std::string>{"bonus-toxic-plus30.png", "bonus-gw-plus30.png"}));
  const auto toxic = layer->subviews()[0];
  const auto watts = layer->subviews()[1];
  // Even the picture without a delay stays hidden until the loop has run once.
  EXPECT_TRUE(toxic->isHidden());
  advance(0.01);
  EXPECT_FALSE(toxic->isHidden());
  EXPECT_TRUE(watts->isHidden());
  advance(0.2);
  EXPECT_FALSE(watts->isHidden());
  EXPECT_EQ(watts->frame().origin.x, 100) << "from the tile's corner";
  // The clock now stands at 1.81 seconds. The second picture started at 0.2, so its whole rise
  // must fit in about 1.6.
  advance(1.6);
  EXPECT_TRUE(layer->subviews().empty()) << "each removes itself after its rise";
}

TEST_F(Overlays, PicturesAreHalvedOnTheMacAndKeptOnScreen) {
  auto picture = GetUIImageNamed("no-pts.png");
  auto g = bonusGFX::initWithType(0);
  ASSERT_TRUE(picture && g);
  EXPECT_EQ(g->frame().size.width, picture->size().width / 2);

  // The first rectangle spans 1400 to 1460 and crosses the right edge at 1440; the second ends at
  // -140, wholly off the left.
  layer->showWordBonus_inRect_withDelay(0, CGRectMake(1400, 300, 60, 40), 0);
  layer->showWordBonus_inRect_withDelay(0, CGRectMake(-200, 300, 60, 40), 0);
  advance(0.01);
  const auto right = layer->subviews()[0]->frame();
  const auto left = layer->subviews()[1]->frame();
  EXPECT_EQ(CGRectGetMaxX(right), 1440);
  EXPECT_EQ(left.origin.x, 0);
  advance(1.6);
  EXPECT_TRUE(layer->subviews().empty());
}

TEST_F(Overlays, ThePassThroughLayerTakesTouchesOnlyOnItsSubviews) {
  auto pass = passthroughView::create(CGRectMake(0, 0, 400, 400));
  EXPECT_FALSE(pass->pointInside_withEvent(CGPointMake(10, 10), nullptr));
  auto panel = UIView::create(CGRectMake(100, 100, 50, 50));
  panel->setHidden(true);
  pass->addSubview(panel);
  EXPECT_TRUE(pass->pointInside_withEvent(CGPointMake(120, 120), nullptr)) << "hidden subviews count";
  EXPECT_FALSE(pass->pointInside_withEvent(CGPointMake(10, 10), nullptr));
}

TEST_F(Overlays, TheFramePlayerKeepsItsPace) {
  EXPECT_EQ(imgAnimView::initWithPrefix_numFrames_atRect("tutorial-anim-basic", 0, CGRectMake(0, 0, 10, 10)), nullptr);
  auto film = imgAnimView::initWithPrefix_numFrames_atRect("tutorial-anim-basic", 4, CGRectMake(0, 0, 300, 200));
  ASSERT_NE(film, nullptr);
  EXPECT_EQ(film->fnList()[3], "tutorial-anim-basic0004.png");
  EXPECT_NE(film->slide()->image(), nullptr);
  film->setIsPlaying(true);
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    // The small extra carries each step just past the timer's due time, so rounding cannot lose a
    // tick.
    advance(1.0 / 15 + 0.0001);
    frames.push_back(film->currentFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1})) << "the first tick only takes the time";

  // A tick 2.5 intervals late moves on by two.
  auto timer = NSTimer::scheduledTimerWithTimeInterval(1.0 / 15, nullptr, [](NSTimer&) {}, {}, true);
  film->setCurrentFrame(0);
  clock_->advance(0);  // lastTime is the last tick's time
  // Moving the clock directly and calling the tick by hand gives one tick the whole late interval.
  clock_->advance(2.5 / 15);
  film->animateTimer(*timer);
  EXPECT_EQ(film->currentFrame(), 2);
  film->setCurrentFrame(3);
  clock_->advance(2.5 / 15);
  film->animateTimer(*timer);
  // 3 + 2 is 5, which modulo 4 frames would be 1; the player restarts instead of wrapping.
  EXPECT_EQ(film->currentFrame(), 0) << "past the end starts again at 0";
  timer->invalidate();

  film->setIsPlaying(false);
  EXPECT_EQ(film->slide()->image(), nullptr);
  film->setIsPlaying(true);
  EXPECT_EQ(film->currentFrame(), 0);
  film->setIsPlaying(false);
}

TEST_F(Overlays, TheSlideStripKeepsTheFramesThatExist) {
  auto strip = imgSlideView::initWithPrefix_numFrames_atRect("tutorial-anim-basic", 400, CGRectMake(0, 0, 100, 80));
  // Guards the read of rects[1] below.
  ASSERT_GT(strip->imgList().size(), 1u);
  const auto rects = strip->frameRects();
  EXPECT_EQ(rects[1], CGRectMake(0, 80, 100, 80));
  EXPECT_LT(strip->imgList().size(), 400u);
}

// The board screen's layout on the Mac's 1440 by 810 surface, read from the built tree: the
// board, the regrouped displays, the buttons moved to the board's right and the command column,
// which is clicked where a player clicks it.
#include "BoardFixture.h"
#include "../Legibility.h"
#include "../ReviewPicture.h"
#include "GKDialogController.h"
#include "UIAlertView.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIRenderer.h"
#include "UIScrollView.h"
#include "gamecenter/GameKitHelper.h"
#include "startup/AppDelegate.h"
#include "common/passthroughView.h"

namespace {

class LayoutTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    recordDialogRequests();
    openScreen(5);
    screen->busy = false;
  }
  // A view's frame on the design surface (the screen's root view).
  CGRect onSurface(const Ref<UIView>& view) const {
    return view->superview()->convertRect_toView(view->frame(), screen->view().get());
  }
  void click(CGPoint p) {
    window_->sendMouseDown(p, 1);
    window_->sendMouseUp(p);
  }
};

TEST_F(LayoutTest, NamedViewsLieWhereTheMacPutsThem) {
  gameViewController& s = *screen;
  // The regrouped displays keep their members where the portrait layout has them relative to
  // the lead: the score plate's lead goes to (182, 20), the Gigawatt cover to (217, 454), the
  // swap plate to (188, 242), all on the surface.
  const struct {
    const char* name;
    Ref<UIView> view;
    CGRect frame;
  } cases[] = {
      {"root", s.view(), CGRectMake(0, 0, 1440, 810)},
      {"container", s.subview, CGRectMake(405, 0, 768, 1024)},
      {"board", s.board, CGRectMake(445, 33, 688, 688)},
      {"board well", s.boardBgView, CGRectMake(444, 32, 690, 684)},
      {"word strip", s.scrollView, CGRectMake(519, 730, 540, 43)},
      {"tube", s.tubeImgView, CGRectMake(523, 734, 533, 36)},
      {"first sign lamp", s.vegasLight1, CGRectMake(715, 10, 36, 24)},
      {"menu button", s.menuButton, CGRectMake(1174, 660, 75, 74)},
      {"apocalypse swap", s.apocalypseSwapButton, CGRectMake(1174, 535, 97, 112)},
      {"power plant", s.gigawattsgameButton, CGRectMake(185, 688, 220, 64)},
      {"power plant's cover", s.disableGigawattsButtonCoverup, CGRectMake(185, 688, 220, 64)},
      {"highest score digit", s.scoreLabel_7, CGRectMake(206, 50, 21, 33)},
      {"lowest score digit", s.scoreLabel_1, CGRectMake(337, 50, 21, 33)},
      {"level digit", s.levelLabel_1, CGRectMake(251, 116, 22, 29)},
      {"level's tens", s.levelLabel_2, CGRectMake(227, 116, 22, 29)},
      {"words digit", s.numWordsNextLabel_1, CGRectMake(320, 116, 22, 29)},
      {"level infinity", s.infinityLevelCoverup, CGRectMake(223, 111, 51, 38)},
      {"Gigawatt cover", s.disableGigawattsCoverup, CGRectMake(217, 454, 155, 155)},
      {"Gigawatt balance", s.gigawattLabel, CGRectMake(241, 488, 108, 43)},
      {"swap gauge", s.swapGuage, CGRectMake(229, 265, 119, 37)},
      {"special gauge", s.specialSwapGuage, CGRectMake(229, 405, 119, 38)},
      {"hundreds of swaps", s.swapLabel_3, CGRectMake(256, 316, 17, 29)},
      {"jump swaps' units", s.jumpSwapLabel_1, CGRectMake(337, 365, 16, 21)},
      {"low-swap lamp", s.lowSwapLight, CGRectMake(251, 291, 74, 23)},
      {"swap refill", s.instantSwapRefillButton, CGRectMake(272, 257, 34, 34)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.view, nullptr);
    EXPECT_EQ(c.view == s.view() ? c.view->bounds() : onSurface(c.view), c.frame);
  }
  // The wrench display moved with its plate, whose lead lands at (232, 616); its cover grew by
  // a point.
  EXPECT_EQ(onSurface(s.disableWrenchCoverup).size, CGSizeMake(131, 51));
  const CGRect wrench = onSurface(s.wrenchButton);
  EXPECT_TRUE(wrench.origin.x >= 232 && wrench.origin.y >= 616) << "inside its plate";
  EXPECT_EQ(s.vegasLight7, s.vegasLight6);
  // The dialogs' three layers lie in the container, so that panels and alerts stand over the
  // board; the alerts' layer on top of it all.
  for (const Ref<UIView> layer : {s.panelView, s.subPanelView, s.alertView}) EXPECT_EQ(layer->superview(), s.subview);
  EXPECT_EQ(s.subview->subviews().back(), Ref<UIView>(s.alertView));
  EXPECT_EQ(s.undoButton, nullptr) << "the command column has the undo button";
}

TEST_F(LayoutTest, TheCommandColumnRunsItsCommandsWhereThePlayerClicks) {
  // Game Center is on and its panels have the window to open in.
  NSUserDefaults::standardUserDefaults()->setBool_forKey(true, "wantsGameCenter");
  GameKitHelper::resetSharedForTesting();
  const auto panels = GKDialogController::sharedDialogController();
  panels->setParentWindow(window_);
  // 98 by 61 buttons at x = 1168, from y = 40 every 70 points.
  const struct {
    CGFloat y;
    int dialog;         // the dialog asked for, or 0
    const char* panel;  // else the Game Center panel shown
  } cases[] = {{40, 0, "GKLeaderboardViewController"},
               {110, 0, "GKAchievementViewController"},
               {180, 30, nullptr},
               {250, 61, nullptr},
               {320, 78, nullptr},
               {390, 58, nullptr},
               {460, 44, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    requests.clear();
    const auto hit = screen->view()->hitTest_withEvent(CGPointMake(1168 + 49, c.y + 30), nullptr);
    const auto button = std::dynamic_pointer_cast<UIButton>(hit);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(onSurface(button), CGRectMake(1168, c.y, 98, 61));
    click(CGPointMake(1168 + 49, c.y + 30));
    if (c.panel) {
      EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
      ASSERT_NE(panels->presented(), nullptr);
      EXPECT_EQ(panels->presented()->className(), c.panel);
      panels->dismiss();
      EXPECT_TRUE(requests.empty());
    } else {
      EXPECT_EQ(requests, std::vector<int>{c.dialog});
      dialogManager::instance()->answer(c.dialog, false);
    }
    advance(1);
    screen->busy = false;
  }
  panels->setParentWindow(nullptr);
  // Nothing else lies in the column: below the last button the apocalypse swap begins.
  EXPECT_EQ(screen->view()->hitTest_withEvent(CGPointMake(1168 + 49, 530), nullptr), screen->view());
}

// The Gigawatt balance and the super-swap count stand on black display glass: their digits must
// stand out from it as a player reads them, not fade into it.
TEST_F(LayoutTest, TheDisplaysDigitsStandOutFromTheirGlass) {
  // As an unlocked player sees them: no cover over the displays.
  screen->disableGigawattsCoverup->setHidden(true);
  screen->disableWrenchCoverup->setHidden(true);
  screen->gigawattLabel->setText("1234");
  screen->superSwapLabel->setText("7");
  for (const Ref<UILabel>& label : {screen->gigawattLabel, screen->superSwapLabel}) {
    SCOPED_TRACE(label->text());
    EXPECT_GE(legibility::labelContrast(*window_, *label), 4.5);
  }
}

// The lettering in an area of a drawing as a coarse shape, whatever its size and place: the
// pixels brighter than the middle of the area's range (light letters on darker metal, white
// letters on a red lamp), their bounding box cut into a grid, each cell the share of lettering.
std::vector<double> letteringShape(const UIRenderer& drawing, CGRect area) {
  constexpr int kColumns = 18, kRows = 6;
  const int x0 = static_cast<int>(area.origin.x), y0 = static_cast<int>(area.origin.y);
  const int w = static_cast<int>(area.size.width), h = static_cast<int>(area.size.height);
  std::vector<double> light(static_cast<std::size_t>(w * h));
  double lo = 1, hi = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double l = legibility::luminance(drawing.pixelAt(x0 + x, y0 + y));
      light[static_cast<std::size_t>(y * w + x)] = l;
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  const double middle = (lo + hi) / 2;
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (light[static_cast<std::size_t>(y * w + x)] > middle) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
  std::vector<double> cells(kColumns * kRows, 0.0), counts(kColumns * kRows, 0.0);
  if (right < left) return cells;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const int cx = (x - left) * kColumns / (right - left + 1), cy = (y - top) * kRows / (bottom - top + 1);
      const std::size_t cell = static_cast<std::size_t>(cy * kColumns + cx);
      counts[cell] += 1;
      cells[cell] += light[static_cast<std::size_t>(y * w + x)] > middle ? 1 : 0;
    }
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = counts[i] > 0 ? cells[i] / counts[i] : 0;
  return cells;
}

// How alike two shapes are: their correlation, from -1 to 1.
double alike(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  double ma = 0, mb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The swap plate's warning lamps light while the swaps run low. Lit, the lamps of the reverse,
// group and jump counters lie over the counters' captions: each must then read as its own
// caption (REV, GRP, JMP), not hide it. The LOW SWAPS lamp lies between the basic swaps' dial
// and their counter: it covers neither the dial's bar nor the top of the counter.
TEST_F(LayoutTest, TheLowSwapLampsLeaveTheCaptionsAndTheCounterReadable) {
  gameViewController& s = *screen;
  // Each caption stands under its counter's two digits, as wide as them.
  const std::pair<Ref<UILabel>, Ref<UILabel>> counters[] = {{s.reverseSwapLabel_2, s.reverseSwapLabel_1},
                                                            {s.groupSwapLabel_2, s.groupSwapLabel_1},
                                                            {s.jumpSwapLabel_2, s.jumpSwapLabel_1}};
  // As a player sees them with every swap kind unlocked: no cover over the counters.
  for (const auto& cover : {s.disableReverseSwapsCoverup, s.disableGroupSwapsCoverup, s.disableJumpSwapsCoverup})
    cover->setHidden(true);
  // The swap plate's area of the surface, drawn three times larger than the design: its captions
  // are a few points high.
  constexpr double kScale = 3;
  constexpr CGRect kPlate = CGRectMake(180, 230, 220, 230);
  auto draw = [&](bool lit) {
    for (const auto& lamp : {s.lowSwapLight, s.lowReverseSwapLight, s.lowGroupSwapLight, s.lowJumpSwapLight}) {
      lamp->setHidden(!lit);
      lamp->setAlpha(1);
    }
    auto drawing = std::make_unique<UIRenderer>(static_cast<int>(kPlate.size.width * kScale),
                                                static_cast<int>(kPlate.size.height * kScale));
    window_->setTransform(CGAffineTransformMakeScale(kScale, kScale));
    window_->setFrame(CGRectMake(-kPlate.origin.x * kScale, -kPlate.origin.y * kScale, 1440 * kScale, 810 * kScale));
    drawing->renderAll(*window_);
    window_->setTransform(CGAffineTransformIdentity);
    window_->setFrame(CGRectMake(0, 0, 1440, 810));
    return drawing;
  };
  // A rectangle of the surface in the drawing's pixels.
  auto inDrawing = [&](CGRect r) {
    return CGRectMake((r.origin.x - kPlate.origin.x) * kScale, (r.origin.y - kPlate.origin.y) * kScale,
                      r.size.width * kScale, r.size.height * kScale);
  };
  const auto unlit = draw(false);
  const auto lit = draw(true);
  lit->writePNG(reviewPicture("board-low-swap-lamps.png"));
  std::vector<std::vector<double>> captions, lamped;
  for (const auto& [tens, units] : counters) {
    const CGRect a = onSurface(tens), b = onSurface(units);
    const CGRect caption =
        inDrawing(CGRectMake(a.origin.x, a.origin.y + a.size.height, b.origin.x + b.size.width - a.origin.x, 14));
    captions.push_back(letteringShape(*unlit, caption));
    lamped.push_back(letteringShape(*lit, caption));
  }
  // Lit, each caption's area reads as that caption (drawn alike to it, 1 being the same), and
  // as no other caption.
  const char* const names[] = {"REV", "GRP", "JMP"};
  for (std::size_t i = 0; i < lamped.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const double own = alike(lamped[i], captions[i]);
    EXPECT_GE(own, 0.7) << "the lit caption's area reads as the caption";
    for (std::size_t j = 0; j < captions.size(); ++j) {
      if (j == i) continue;
      EXPECT_GT(own, alike(lamped[i], captions[j]) + 0.2) << "it reads more as " << names[j];
    }
  }

  // The LOW SWAPS lamp ends above the counter's digits, and begins below the dial's bar: the
  // lowest row the dial's picture draws, the picture drawn alone at its view's size.
  const CGRect lamp = onSurface(s.lowSwapLight);
  for (const Ref<UILabel>& digit : {s.swapLabel_3, s.swapLabel_2, s.swapLabel_1})
    EXPECT_LE(lamp.origin.y + lamp.size.height, onSurface(digit).origin.y) << "the lamp covers the counter";
  const CGRect dial = onSurface(s.swapGuage);
  const auto alone = UIImageView::create(CGRectMake(0, 0, dial.size.width, dial.size.height));
  alone->setImage(s.swapGuage->image());
  UIRenderer drawnDial(static_cast<int>(dial.size.width), static_cast<int>(dial.size.height));
  drawnDial.renderAll(*alone);
  int lowestRow = -1;
  for (int y = 0; y < drawnDial.height(); ++y)
    for (int x = 0; x < drawnDial.width(); ++x)
      if (drawnDial.pixelAt(x, y).alpha > 0.5) lowestRow = y;
  ASSERT_GE(lowestRow, 0) << "the dial draws";
  EXPECT_GE(lamp.origin.y, dial.origin.y + lowestRow + 1) << "the lamp covers the dial's bar";
}

TEST_F(LayoutTest, TheMenuButtonOpensTheGameMenuAndTheCursorIsTheTorch) {
  click(CGPointMake(1174 + 37, 660 + 37));
  EXPECT_EQ(requests, std::vector<int>{63});
  EXPECT_EQ(screen->mouseCursorForEvent(nullptr), AppDelegate::currentCursor());
}

}  // namespace

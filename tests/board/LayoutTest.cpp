// The board screen's layout on the Mac's 1440 by 810 surface, read from the built tree: the
// board, the regrouped displays, the buttons moved to the board's right and the command column,
// which is clicked where a player clicks it.
#include "BoardFixture.h"
#include "../Legibility.h"
#include "GKDialogController.h"
#include "UIAlertView.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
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

TEST_F(LayoutTest, TheMenuButtonOpensTheGameMenuAndTheCursorIsTheTorch) {
  click(CGPointMake(1174 + 37, 660 + 37));
  EXPECT_EQ(requests, std::vector<int>{63});
  EXPECT_EQ(screen->mouseCursorForEvent(nullptr), AppDelegate::currentCursor());
}

}  // namespace

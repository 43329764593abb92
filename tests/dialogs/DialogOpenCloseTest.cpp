// Opening and closing on the manual clock: slides read from the presented frame (the model
// frame is final at once), callbacks and hand-offs, self-closing panels, notices, and what
// becomes of the dialog and the keys afterwards.
#include "DialogTestFixture.h"
#include "UIViewAnimator.h"
#include "dialogs/DialogScreenTable.h"
#include "dialogs/DialogSound.h"
#include "economy/gigawattManager.h"

using namespace dialogtest;

namespace {
CGFloat presentedY(const Ref<dialog>& d) {
  const UIViewPresentation& p = d->subview()->presentation();
  return p.center.y - p.bounds.size.height / 2;
}

class OpenClose : public DialogTest {
 protected:
  Ref<dialog> open(unsigned screen, bool animate = true) {
    EXPECT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(
        screen, Value(), dialogSelector(&StandInGame::onOpenAction), closeOnGame(), animate));
    return manager->currentDialog(dialogScreenRow(screen)->placement);
  }
};
}  // namespace

TEST_F(OpenClose, ASlideInFollowsTheEaseOutCurveFromOneHeightAbove) {
  const Ref<dialog> d = open(31);
  ASSERT_TRUE(d && d->subview());
  const CGFloat h = 760;
  EXPECT_EQ(d->subview()->frame().origin.y, 0) << "the model is at rest at once";
  EXPECT_NEAR(presentedY(d), -h, 0.5);
  advance(0.15);
  EXPECT_NEAR(presentedY(d), -h * (1 - UIViewAnimator::ease(UIViewAnimationCurveEaseOut, 0.5)), 1.0);
  EXPECT_GT(presentedY(d), -h / 2) << "ease-out covers more than half the way in half the time";
  EXPECT_TRUE(game->actions.empty()) << "the open callback waits for the landing";
  advance(0.15);
  EXPECT_NEAR(presentedY(d), 0, 0.01);
  EXPECT_EQ(game->actions, std::vector<std::string>{"onOpen"});
}

TEST_F(OpenClose, ASlideOutFollowsTheEaseInCurveAndTheCallbackRunsAtItsStart) {
  const Ref<dialog> d = open(31);
  advance(0.3);
  d->closeDialog();
  EXPECT_EQ(game->actions.back(), "onClose") << "the callback runs as the slide starts";
  EXPECT_FALSE(manager->currentDialog(0)) << "the placement is handed back at once";
  EXPECT_EQ(manager->numDialogsOpen, 0);
  EXPECT_NEAR(presentedY(d), 0, 0.01);
  advance(0.15);
  EXPECT_NEAR(presentedY(d), -760 * UIViewAnimator::ease(UIViewAnimationCurveEaseIn, 0.5), 1.0);
  EXPECT_GT(presentedY(d), -760.0 / 2) << "ease-in covers less than half the way in half the time";
  EXPECT_TRUE(d->subview()->superview()) << "still on screen while it leaves";
  advance(0.15);
  EXPECT_FALSE(d->subview()->superview());
}

TEST_F(OpenClose, ScreensThatNeverSlideOpenAndCloseAtOnce) {
  const Ref<dialog> d = open(10);
  ASSERT_TRUE(d->subview());
  EXPECT_EQ(presentedY(d), 0);
  EXPECT_EQ(d->subview()->superview(), game->alertView);
  EXPECT_EQ(game->actions, std::vector<std::string>{"onOpen"});
  const WeakRef<UIView> root = d->subview();
  d->closeDialog();
  EXPECT_EQ(game->actions.back(), "onClose");
  EXPECT_FALSE(root.lock()->superview());
}

TEST_F(OpenClose, TheNextDialogOfAPlacementSlidesInAsTheFirstSlidesOut) {
  const Ref<dialog> first = open(63);
  advance(0.3);
  manager->showScreen(33);
  EXPECT_EQ(manager->numWaiting(0), 1u);
  first->closeDialog();
  const Ref<dialog> next = manager->currentDialog(0);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->screen, 33);
  advance(0.15);
  EXPECT_LT(presentedY(first), 0);
  EXPECT_LT(presentedY(next), 0);
  EXPECT_GT(presentedY(next), -760);
  EXPECT_TRUE(first->subview()->superview() && next->subview()->superview()) << "both on screen mid-way";
}

TEST_F(OpenClose, ClosingTwiceRunsOneCallbackAndOneHandOff) {
  request(10, false);
  request(12, false);
  const Ref<dialog> d = manager->currentDialog(2);
  d->closeDialog();
  d->closeDialog();
  d->doAlertOK();
  EXPECT_EQ(game->actions, std::vector<std::string>{"onClose"});
  EXPECT_EQ(manager->currentDialog(2)->screen, 12) << "the second dialog is still open";
  EXPECT_EQ(manager->numDialogsOpen, 1);
}

TEST_F(OpenClose, RestartPanelWithoutARootStillClosesItself) {
  // The restart and launch panels build no root view at all.
  dialog::setLayoutBuilder([](dialog& d) {
    if (d.screen != 34 && d.screen != 28) buildTestLayout(d);
  });
  const Ref<dialog> d = open(34);
  EXPECT_FALSE(d->subview());
  EXPECT_EQ(manager->numDialogsOpen, 1);
  advance(0.3);
  EXPECT_EQ(game->actions, (std::vector<std::string>{"onOpen", "onClose"}));
  EXPECT_EQ(manager->numDialogsOpen, 0);
  advance(0.3);
  EXPECT_FALSE(game->busy);
}

TEST_F(OpenClose, ApocalypsePanelClosesItself1Point8SecondsAfterLanding) {
  open(35);
  advance(2.09);
  EXPECT_TRUE(manager->currentDialog(0));
  advance(0.02);
  EXPECT_FALSE(manager->currentDialog(0)) << "closed at 2.1 s: 0.3 s of slide, then 1.8 s";
  EXPECT_EQ(game->actions.back(), "onClose");
}

TEST_F(OpenClose, TheGameIsBusyFromTheOpenUntilTheLastClose) {
  open(31);
  EXPECT_TRUE(game->busy);
  advance(0.3);
  manager->currentDialog(0)->closeDialog();
  EXPECT_FALSE(game->busy) << "cleared as the close begins, not when the slide ends";
}

TEST_F(OpenClose, RootsGoBehindWhatTheirLayerShowsExceptOnTheGamesWholeView) {
  const Ref<UIView> already = UIView::create(CGRectMake(0, 0, 10, 10));
  game->alertView->addSubview(already);
  const Ref<dialog> alert = open(10);
  EXPECT_EQ(game->alertView->subviews().front(), alert->subview());
  alert->closeDialog();
  const Ref<dialog> mines = open(128);
  EXPECT_EQ(mines->subview()->superview(), game->view());
  EXPECT_EQ(game->view()->subviews().back(), mines->subview()) << "in front of the board";
  EXPECT_EQ(mines->direction, 1);
  EXPECT_NEAR(presentedY(mines), 760, 0.5) << "from below";
}

TEST_F(OpenClose, AfterACloseKeysGoToTheGameAgain) {
  open(10);
  manager->currentDialog(2)->closeDialog();
  EXPECT_EQ(UIResponder::firstResponder(), game);
}

TEST_F(OpenClose, NoticesBlinkUntilTheCloseHasEnded) {
  const Ref<dialog> d = open(32);
  const Ref<UILabel> levelsLeft = UILabel::create(CGRectZero);
  d->subview()->addSubview(levelsLeft);
  d->setOutlet(DialogOutlet::nextLevelLabel_numLevelsLeft, levelsLeft);
  d->scheduleNotice(&dialog::blinkLastLevel);
  advance(0.31);
  EXPECT_TRUE(levelsLeft->isHidden());
  advance(0.3);
  EXPECT_FALSE(levelsLeft->isHidden());
  d->closeDialog();
  advance(0.3);  // the slide ends: nothing is pending on the dialog any more
  const bool shown = levelsLeft->isHidden();
  advance(1.0);
  EXPECT_EQ(levelsLeft->isHidden(), shown);
}

TEST_F(OpenClose, CloseButtonStopsNoticesAtOnceAndUsesUpThePanelsSteps) {
  const Ref<dialog> d = open(32);
  const Ref<UILabel> levelsLeft = UILabel::create(CGRectZero);
  d->setOutlet(DialogOutlet::nextLevelLabel_numLevelsLeft, levelsLeft);
  d->stepList = {0, 1, 2, 3, 4, 5, 6};
  d->scheduleNotice(&dialog::blinkLastLevel);
  d->doClose();
  EXPECT_TRUE(d->stepList.empty());
  EXPECT_EQ(game->actions.back(), "onClose");
  advance(1.0);
  EXPECT_FALSE(levelsLeft->isHidden()) << "the blink never fired";
}

TEST_F(OpenClose, WinTitleAlternatesItsTwoPictures) {
  const Ref<dialog> d = open(66);
  const Ref<UIImageView> title = UIImageView::create(CGRectZero);
  d->setOutlet(DialogOutlet::gameOver_winTitle, title);
  d->scheduleWinTitleBlink();
  advance(0.31);
  const Ref<UIImage> first = title->image();
  ASSERT_TRUE(first);
  advance(0.3);
  EXPECT_NE(title->image(), first);
  advance(0.3);
  EXPECT_EQ(title->image(), first);
}

TEST_F(OpenClose, WattsCountUpToTheBalanceOnThePowerUpPanel) {
  const Ref<dialog> d = open(89);
  EXPECT_EQ(d->hostView(), game->view());
  const Ref<UILabel> watts = UILabel::create(CGRectZero);
  watts->setText("0");
  d->setOutlet(DialogOutlet::powerupGigawattsLabel, watts);
  const int balance = gigawattManager::instance()->numWatts();
  d->animateWatts();
  advance(1.0);  // 15 ticks of 1/30 s
  EXPECT_EQ(watts->text(), std::to_string(balance));
}

TEST_F(OpenClose, EveryScreenNumberIsRefusedOrOpensAndClosesWithItsRow) {
  for (unsigned id = 0; id <= 131; ++id) {
    const DialogScreenRow* row = freshManagerFor(id);
    const bool accepted = request(id, true);
    if (!row) {
      EXPECT_FALSE(accepted) << id;
      continue;
    }
    ASSERT_TRUE(accepted) << id;
    const Ref<dialog> d = manager->currentDialog(row->placement);
    ASSERT_TRUE(d) << id;
    EXPECT_EQ(d->XIBname, row->layout) << id;
    const Ref<UIView> expectedHost = (row->flags & kOnGameView) ? game->view()
                                     : row->placement == 0     ? Ref<UIView>(game->panelView)
                                     : row->placement == 1     ? Ref<UIView>(game->subPanelView)
                                                               : Ref<UIView>(game->alertView);
    EXPECT_EQ(d->hostView(), expectedHost) << id;
    EXPECT_EQ(d->animate, row->open != DialogSlide::No) << id;
    EXPECT_EQ(d->direction, id == 115 || id == 128 ? 1 : -1) << id;
    EXPECT_EQ(d->subview()->superview(), expectedHost) << id;
    advance(0.3);
    if (id != 34 && id != 35) d->closeDialog();
    advance(2.5);
    EXPECT_FALSE(manager->currentDialog(row->placement)) << id;
    EXPECT_EQ(manager->numDialogsOpen, 0) << id;
    EXPECT_FALSE(d->subview()->superview()) << id;
  }
}

TEST_F(OpenClose, SlidesAndAnswersPlayTheirSounds) {
  std::vector<std::pair<double, std::string>> sounds;
  dialogsound::observer = [&](const std::string& s) { sounds.emplace_back(clock_->now() - 1000, s); };
  const Ref<dialog> panel = open(31);
  advance(0.3);
  panel->doAlertOK();
  advance(0.3);
  open(4)->doAlertCANCEL();  // no slides: clicks only
  dialogsound::observer = nullptr;
  // Closed before its steps, the level panel runs them at once: five listings, no stamps.
  const std::pair<double, std::string> listing = {0.3, "bonusAndSwapListings.caf"};
  const std::vector<std::pair<double, std::string>> expected = {
      {0.0, "panelDown.caf"}, {0.3, "panelDownLand.caf"}, {0.3, "nextButton.caf"},
      listing, listing, listing, listing, listing,
      {0.3, "coverUp.caf"},   {0.3, "coverUpLand.caf"},   {0.6, "backButton.caf"}};
  ASSERT_EQ(sounds.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(sounds[i].first, expected[i].first, 1e-6) << i;
    EXPECT_EQ(sounds[i].second, expected[i].second) << i;
  }
}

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
// Works out the top edge of the root as the presentation has it, from centre and bounds: a 760
// high root centred at -380 has its top at -760. It needs a root, so it cannot be used on a dialog
// whose subview() is null.
CGFloat presentedY(const Ref<dialog>& d) {
  const UIViewPresentation& p = d->subview()->presentation();
  return p.center.y - p.bounds.size.height / 2;
}

class OpenClose : public DialogTest {
 protected:
  Ref<dialog> open(unsigned screen, bool animate = true) {
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(
        screen, Value(), dialogSelector(&StandInGame::onOpenAction), closeOnGame(), animate));
    return manager->currentDialog(dialogScreenRow(screen)->placement);
  }
};
}  // namespace

TEST_F(OpenClose, ASlideInFollowsTheEaseOutCurveFromOneHeightAbove) {
  const Ref<dialog> d = open(31);
  ASSERT_TRUE(d && d->subview());
  // The slide covers this distance: the top edge starts at -760, and -380 is the half-way mark
  // used below.
  const CGFloat h = 760;
  EXPECT_EQ(d->subview()->frame().origin.y, 0) << "the model is at rest at once";
  EXPECT_NEAR(presentedY(d), -h, 0.5);
  advance(0.15);
  // Half of the 0.3 s has gone, so the curve is read at 0.5. What is left to travel is 760 times
  // one minus the eased part.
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
  // The local Ref keeps the dialog within reach from here on, since the manager gives up the
  // placement during this call.
  d->closeDialog();
  EXPECT_EQ(game->actions.back(), "onClose") << "the callback runs as the slide starts";
  EXPECT_FALSE(manager->currentDialog(0)) << "the placement is handed back at once";
  EXPECT_EQ(manager->numDialogsOpen, 0);
  EXPECT_NEAR(presentedY(d), 0, 0.01);
  advance(0.15);
  // Leaving goes back up from 0 towards -760, so the eased part is the distance already covered,
  // not the distance left as it was on opening.
  EXPECT_NEAR(presentedY(d), -760 * UIViewAnimator::ease(UIViewAnimationCurveEaseIn, 0.5), 1.0);
  EXPECT_GT(presentedY(d), -760.0 / 2) << "ease-in covers less than half the way in half the time";
  EXPECT_TRUE(d->subview()->superview()) << "still on screen while it leaves";
  advance(0.15);
  EXPECT_FALSE(d->subview()->superview());
}

// open() asks for animation by default, yet screen 10 ignores the request. The clock is never
// advanced here, so both callbacks and the removal of the root must happen inside the calls
// themselves.
TEST_F(OpenClose, ScreensThatNeverSlideOpenAndCloseAtOnce) {
  const Ref<dialog> d = open(10);
  ASSERT_TRUE(d->subview());
  EXPECT_EQ(presentedY(d), 0);
  EXPECT_EQ(d->subview()->superview(), game->alertView);
  EXPECT_EQ(game->actions, std::vector<std::string>{"onOpen"});
  // The lock below is used without a null check, so the test also relies on the root outliving its
  // removal from the layer.
  const WeakRef<UIView> root = d->subview();
  d->closeDialog();
  EXPECT_EQ(game->actions.back(), "onClose");
  EXPECT_FALSE(root.lock()->superview());
}

TEST_F(OpenClose, TheNextDialogOfAPlacementSlidesInAsTheFirstSlidesOut) {
  const Ref<dialog> first = open(63);
  advance(0.3);
  // Screens 63 and 33 share placement 0, so this one is queued until the first closes.
  manager->showScreen(33);
  EXPECT_EQ(manager->numWaiting(0), 1u);
  first->closeDialog();
  // Read with no clock step in between: the waiting dialog takes the placement within
  // closeDialog(), while the first one's slide is only starting.
  const Ref<dialog> next = manager->currentDialog(0);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->screen, 33);
  advance(0.15);
  EXPECT_LT(presentedY(first), 0);
  EXPECT_LT(presentedY(next), 0);
  EXPECT_GT(presentedY(next), -760);
  EXPECT_TRUE(first->subview()->superview() && next->subview()->superview()) << "both on screen mid-way";
}

// Both screens use placement 2, so 12 waits behind 10. Once 10 has closed, a further close or an
// OK on it must leave 12 alone, although 12 now holds the placement that 10 had.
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
    // Skipping the builder for these two screens leaves subview() null; the others still get the
    // test layout.
    if (d.screen != 34 && d.screen != 28) buildTestLayout(d);
  });
  const Ref<dialog> d = open(34);
  EXPECT_FALSE(d->subview());
  EXPECT_EQ(manager->numDialogsOpen, 1);
  // Opening and closing both fall within the time a slide would take, so the panel keeps its
  // landing time even with nothing to move, and closes as soon as it is reached.
  advance(0.3);
  EXPECT_EQ(game->actions, (std::vector<std::string>{"onOpen", "onClose"}));
  EXPECT_EQ(manager->numDialogsOpen, 0);
  advance(0.3);
  EXPECT_FALSE(game->busy);
}

TEST_F(OpenClose, ApocalypsePanelClosesItself1Point8SecondsAfterLanding) {
  open(35);
  // The two steps bracket the closing time: 2.09 s is just short of 2.1 s, and 0.02 s more makes
  // 2.11 s.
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
  // Subviews are ordered from back to front, so front() is the rearmost view: the root went in
  // under the view that was already there.
  EXPECT_EQ(game->alertView->subviews().front(), alert->subview());
  // Screen 128 uses placement 2 as well. Without this close it would wait, and open() would return
  // the alert instead.
  alert->closeDialog();
  const Ref<dialog> mines = open(128);
  EXPECT_EQ(mines->subview()->superview(), game->view());
  EXPECT_EQ(game->view()->subviews().back(), mines->subview()) << "in front of the board";
  EXPECT_EQ(mines->direction, 1);
  // Direction 1 turns the slide round: the root starts one height below its resting place, at
  // +760, where -1 starts it at -760.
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
  // The label is wired in by hand, as this outlet is the one the blink shows and hides.
  d->setOutlet(DialogOutlet::nextLevelLabel_numLevelsLeft, levelsLeft);
  d->scheduleNotice(&dialog::blinkLastLevel);
  // The blink changes about every 0.3 s. The extra 0.01 s puts this reading, and the next at 0.61
  // s, just after a change and not on it.
  advance(0.31);
  EXPECT_TRUE(levelsLeft->isHidden());
  advance(0.3);
  EXPECT_FALSE(levelsLeft->isHidden());
  d->closeDialog();
  advance(0.3);  // the slide ends: nothing is pending on the dialog any more
  // Despite its name this holds the hidden flag. It is sampled after the slide because a blink may
  // still fire during it; what counts is that the value no longer changes, whichever it is.
  const bool shown = levelsLeft->isHidden();
  advance(1.0);
  EXPECT_EQ(levelsLeft->isHidden(), shown);
}

TEST_F(OpenClose, CloseButtonStopsNoticesAtOnceAndUsesUpThePanelsSteps) {
  const Ref<dialog> d = open(32);
  const Ref<UILabel> levelsLeft = UILabel::create(CGRectZero);
  d->setOutlet(DialogOutlet::nextLevelLabel_numLevelsLeft, levelsLeft);
  // Filled by hand so that there are steps left for doClose() to use up.
  d->stepList = {0, 1, 2, 3, 4, 5, 6};
  d->scheduleNotice(&dialog::blinkLastLevel);
  d->doClose();
  EXPECT_TRUE(d->stepList.empty());
  EXPECT_EQ(game->actions.back(), "onClose");
  // Long enough for several blinks. Unlike closeDialog(), which lets notices run until the slide
  // has ended, doClose() must stop them before the first one at about 0.3 s.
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
  // Without this stop, a missing first picture could pass the checks below, as null would differ
  // from the second picture and equal null again later.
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
  // The count starts from the number the label shows, so it needs a text to begin with.
  watts->setText("0");
  d->setOutlet(DialogOutlet::powerupGigawattsLabel, watts);
  const int balance = gigawattManager::instance()->numWatts();
  d->animateWatts();
  // Fifteen ticks take 0.5 s, so the second half of this step shows that the count stays at the
  // balance once it gets there.
  advance(1.0);  // 15 ticks of 1/30 s
  EXPECT_EQ(watts->text(), std::to_string(balance));
}

namespace {
// What each screen number opens as on the desktop, written out by hand. Slides: 'Y' always,
// 'N' never, 'R' as the request asks. No layout: refused (no desktop layout, or past the last).
struct ScreenExpectation {
  // Both ends are included. Placement 0 goes with the panel view, 1 with the sub-panel view and 2
  // with the alert view, apart from the screens that the test below puts on the game's whole view.
  unsigned first, last;
  const char* layout;
  int placement;
  char open, close;
};
constexpr const char* kGenericLayout = "tutorial_popup_generic";
constexpr const char* kConfirmLayout = "tutorial_popup_generic_confirm";
constexpr const char* kPowerupsLayout = "tutorial_popup_powerups_2p";
constexpr const char* kPowerupsSpecialLayout = "tutorial_popup_powerups_special_2p";
// The rows run from 0 to 131 without gaps or overlaps. The lookup takes the first row that
// matches, so an overlapping row further down would be ignored. Screens added past 131 also need
// the loop bound in the test raised.
constexpr ScreenExpectation kScreenExpectations[] = {
    {0, 0, "tutorial_popup_wrench_intro", 0, 'N', 'N'},
    {1, 1, kGenericLayout, 0, 'N', 'N'},
    {2, 2, "tutorial_popup_5_gaps", 2, 'N', 'N'},
    {3, 3, "alert_popup_1_swap_remain", 2, 'N', 'N'},
    {4, 4, kConfirmLayout, 2, 'N', 'N'},
    {5, 5, "tutorial_popup_gigawatt_tile", 1, 'N', 'N'},
    {6, 6, kGenericLayout, 0, 'N', 'N'},
    {7, 7, "tutorial_popup_no_gigawatts_confirm", 2, 'N', 'N'},
    {8, 9, kConfirmLayout, 2, 'N', 'N'},
    {10, 10, kGenericLayout, 2, 'N', 'N'},
    {11, 11, "tutorial_popup_startfromlastlevel", 2, 'N', 'N'},
    {12, 12, "tutorial_popup_wordlist_confirm", 2, 'N', 'N'},
    {13, 13, "tutorial_popup_sandbox", 0, 'N', 'N'},
    {14, 14, "tutorial_popup_broken_challenge_intro", 0, 'N', 'N'},
    {15, 15, "tutorial_popup_multplier3x", 1, 'N', 'N'},
    {16, 16, "tutorial_popup_multplier4x", 1, 'N', 'N'},
    {17, 17, "tutorial_intro_toxic", 1, 'N', 'N'},
    // 21 to 23 show 18 to 20.
    {18, 18, "tutorial_intro_jump", 1, 'N', 'N'},
    {19, 19, "tutorial_intro_group", 1, 'N', 'N'},
    {20, 20, "tutorial_intro_reverse", 1, 'N', 'N'},
    {21, 21, "tutorial_intro_jump", 1, 'N', 'N'},
    {22, 22, "tutorial_intro_group", 1, 'N', 'N'},
    {23, 23, "tutorial_intro_reverse", 1, 'N', 'N'},
    {24, 24, "tutorial_popup_toxic", 0, 'N', 'N'},
    {25, 25, "tutorial_popup_anchor", 0, 'N', 'N'},
    {26, 26, "tutorial_popup_broken", 0, 'N', 'N'},
    {27, 27, "tutorial_popup_blank", 0, 'N', 'N'},
    {28, 28, "tutorial_launch", 0, 'N', 'Y'},
    {29, 29, "tutorial_guide", 0, 'R', 'R'},
    {30, 30, "tutorial_guide", 0, 'N', 'R'},
    {31, 31, "panel_newlevel", 0, 'Y', 'Y'},
    {32, 32, "tutorial_next_level", 0, 'R', 'Y'},
    {33, 33, "panel_gameover", 0, 'Y', 'Y'},
    {34, 34, "panel_restart", 0, 'Y', 'Y'},
    {35, 35, "panel_apocalypse", 0, 'Y', 'Y'},
    {36, 36, "tutorial_popup_wrench_confirm", 2, 'N', 'N'},
    {37, 38, "tutorial_popup_apocalypse_confirm", 2, 'N', 'N'},
    {39, 39, kGenericLayout, 0, 'N', 'N'},
    {40, 42, kConfirmLayout, 2, 'N', 'N'},
    {43, 46, kGenericLayout, 0, 'N', 'N'},
    {47, 47, kConfirmLayout, 2, 'N', 'N'},
    {48, 48, kGenericLayout, 0, 'N', 'N'},
    {49, 49, "tutorial_popup_15swaps", 0, 'N', 'N'},
    {50, 50, "tutorial_popup_5swaps", 0, 'N', 'N'},
    {51, 52, kGenericLayout, 0, 'N', 'N'},
    {53, 55, "tutorial_popup_usedSpecial_generic", 0, 'N', 'N'},
    {56, 56, "tutorial_popup_tier4", 0, 'N', 'N'},
    {57, 59, kConfirmLayout, 2, 'N', 'N'},
    {60, 60, kGenericLayout, 0, 'N', 'N'},
    {61, 61, "tutorial_scoring", 1, 'R', 'Y'},
    {62, 62, kGenericLayout, 0, 'N', 'N'},
    {63, 63, "panel_gamemenu", 0, 'Y', 'Y'},
    {64, 64, "tutorial_next_level", 0, 'R', 'Y'},
    {65, 65, "panel_start", 0, 'N', 'Y'},
    {66, 66, "panel_gameover", 0, 'Y', 'Y'},
    {67, 67, "tutorial_popup_taptap", 0, 'N', 'N'},
    {68, 68, kGenericLayout, 0, 'N', 'N'},
    {69, 69, kConfirmLayout, 2, 'N', 'N'},
    {70, 70, kGenericLayout, 2, 'N', 'N'},
    {71, 71, "tutorial_popup_broken_challenge_unlocked", 0, 'N', 'N'},
    {72, 73, kGenericLayout, 0, 'N', 'N'},
    {74, 74, "tutorial_next_level", 0, 'R', 'Y'},
    {75, 75, "tutorial_popup_toxic_warning", 0, 'N', 'N'},
    {76, 76, "weldofthedayquestion", 2, 'N', 'N'},
    {77, 77, "weldoftheday", 0, 'N', 'N'},
    {78, 78, "dictLookup", 0, 'N', 'N'},
    {79, 79, kConfirmLayout, 2, 'N', 'N'},
    {80, 80, "tutorial_popup_nobasic_2P", 0, 'N', 'N'},
    {81, 84, nullptr, 0, 'N', 'N'},
    {85, 85, "panel_start_2P", 1, 'N', 'Y'},
    {86, 88, "tutorial_guide_2P", 1, 'N', 'R'},
    {89, 89, "panel_powerups", 1, 'N', 'N'},
    {90, 90, "panel_gamemenu_2P", 0, 'Y', 'Y'},
    {91, 91, "alert_popup_turnbegin_2p", 0, 'N', 'N'},
    {92, 92, kConfirmLayout, 2, 'N', 'N'},
    {93, 93, "tutorial_intro_group", 2, 'N', 'N'},
    {94, 94, "tutorial_intro_reverse", 2, 'N', 'N'},
    {95, 95, "tutorial_intro_jump", 2, 'N', 'N'},
    {96, 98, kPowerupsLayout, 2, 'N', 'N'},
    {99, 99, kPowerupsSpecialLayout, 0, 'N', 'N'},
    {100, 101, kPowerupsLayout, 2, 'N', 'N'},
    {102, 102, kPowerupsSpecialLayout, 0, 'N', 'N'},
    {103, 107, kPowerupsLayout, 2, 'N', 'N'},
    {108, 108, "alert_popup_1_swap_remain_2p", 0, 'N', 'N'},
    {109, 109, "alert_popup_endturn_confirm_2p", 0, 'N', 'N'},
    {110, 110, "alert_popup_endturn_undo_2P", 0, 'N', 'N'},
    {111, 111, "alert_popup_endturn_confirm_2p", 0, 'N', 'N'},
    {112, 112, nullptr, 0, 'N', 'N'},
    {113, 113, "alert_popup_endturn_powerup_toxic_2p", 0, 'N', 'N'},
    {114, 114, "alert_popup_endturn_powerup_mine_2p", 0, 'N', 'N'},
    {115, 115, "alert_plantmine_confirm", 2, 'N', 'Y'},
    {116, 116, kGenericLayout, 2, 'N', 'N'},
    {117, 117, "panel_turncomplete", 1, 'R', 'Y'},
    {118, 118, kGenericLayout, 2, 'N', 'N'},
    {119, 119, "panel_gamecomplete_2P", 0, 'Y', 'Y'},
    {120, 120, kConfirmLayout, 2, 'N', 'N'},
    {121, 122, nullptr, 0, 'N', 'N'},
    {123, 123, kConfirmLayout, 2, 'N', 'N'},
    {124, 124, kGenericLayout, 2, 'N', 'N'},
    {125, 125, "profile_selector_2p", 0, 'N', 'N'},
    {126, 126, kGenericLayout, 2, 'N', 'N'},
    {127, 127, kConfirmLayout, 2, 'N', 'N'},
    {128, 128, "alert_viewmines", 2, 'Y', 'Y'},
    {129, 130, kGenericLayout, 2, 'N', 'N'},
    {131, 131, nullptr, 0, 'N', 'N'},
};
const ScreenExpectation& expectationFor(unsigned id) {
  for (const ScreenExpectation& e : kScreenExpectations)
    if (id >= e.first && id <= e.last) return e;
  ADD_FAILURE() << id << " is missing from the expectations";
  // A reference has to be returned even after the failure is recorded. The last row has no layout,
  // so the caller then expects a refusal and moves on to the next number.
  return kScreenExpectations[std::size(kScreenExpectations) - 1];
}
// Screen 29 opens with 'R' and slides only when asked, 31 has 'Y' and slides even with animate
// false, and 10 has 'N' and stays still either way.
bool slides(char rule, bool requested) { return rule == 'Y' || (rule == 'R' && requested); }
}  // namespace

TEST_F(OpenClose, EveryScreenNumberIsRefusedOrOpensAndClosesWithItsRow) {
  for (const bool animate : {true, false}) {
    for (unsigned id = 0; id <= 131; ++id) {
      const ScreenExpectation& e = expectationFor(id);
      freshManagerFor(id);
      const bool accepted = request(id, animate);
      // For a refused number the refusal is all there is to check, as no dialog exists for the
      // lines below.
      if (!e.layout) {
        EXPECT_FALSE(accepted) << id;
        continue;
      }
      // Fatal, because the checks that follow go through the dialog; a failure here ends the whole
      // run over the numbers.
      ASSERT_TRUE(accepted) << id;
      const Ref<dialog> d = manager->currentDialog(e.placement);
      ASSERT_TRUE(d) << id;
      EXPECT_EQ(d->XIBname, e.layout) << id;
      // Some numbers are aliases, and the dialog reports the screen it stands for: 64 and 74
      // become 32, while 21, 22 and 23 become 18, 19 and 20.
      const unsigned shown = id == 64 || id == 74 ? 32 : id >= 21 && id <= 23 ? id - 3 : id;
      EXPECT_EQ(d->screen, static_cast<std::int32_t>(shown)) << id;
      // These three sit on the game's whole view whatever their placement: 89 has placement 1, the
      // other two have 2.
      const bool wholeView = id == 89 || id == 115 || id == 128;
      // The conversions to Ref<UIView> give the branches of the conditional a common type.
      const Ref<UIView> expectedHost = wholeView            ? game->view()
                                       : e.placement == 0 ? Ref<UIView>(game->panelView)
                                       : e.placement == 1 ? Ref<UIView>(game->subPanelView)
                                                          : Ref<UIView>(game->alertView);
      EXPECT_EQ(d->hostView(), expectedHost) << id;
      EXPECT_EQ(d->animate, slides(e.open, animate)) << id << " animate " << animate;
      EXPECT_EQ(d->animateClose, slides(e.close, animate)) << id << " animate " << animate;
      // Screen 115 opens without a slide but closes with one, so its direction matters even though
      // nothing moves on opening. Screen 89 shares the whole view but keeps -1.
      EXPECT_EQ(d->direction, id == 115 || id == 128 ? 1 : -1) << id;
      EXPECT_EQ(d->subview()->superview(), expectedHost) << id;
      advance(0.3);
      // These two close themselves: 34 on landing, 35 at 2.1 s.
      if (id != 34 && id != 35) d->closeDialog();
      // Brings the total to 2.8 s, which covers the slowest case: screen 35 closes at 2.1 s and
      // its slide out ends at 2.4 s.
      advance(2.5);
      EXPECT_FALSE(manager->currentDialog(e.placement)) << id;
      EXPECT_EQ(manager->numDialogsOpen, 0) << id;
      EXPECT_FALSE(d->subview()->superview()) << id;
    }
  }
}

TEST_F(OpenClose, SlidesAndAnswersPlayTheirSounds) {
  std::vector<std::pair<double, std::string>> sounds;
  // Times are taken relative to a clock reading of 1000, so the first sound is expected at 0.0.
  // The lambda holds references to locals and must be removed before they go out of scope.
  dialogsound::observer = [&](const std::string& s) { sounds.emplace_back(clock_->now() - 1000, s); };
  const Ref<dialog> panel = open(31);
  advance(0.3);
  // Pressed exactly on landing, so the answer's click, the five listings and both closing sounds
  // all carry 0.3 s.
  panel->doAlertOK();
  advance(0.3);
  open(4)->doAlertCANCEL();  // no slides: clicks only
  // Cleared before the fatal size check below, so that an early return cannot leave the observer
  // pointing at a vector that is gone.
  dialogsound::observer = nullptr;
  // Closed before its steps, the level panel runs them at once: five listings, no stamps.
  const std::pair<double, std::string> listing = {0.3, "bonusAndSwapListings.caf"};
  // Order matters as well as time: the click comes first, then the steps that were still due, then
  // the slide out. coverUpLand.caf is expected at 0.3 s together with coverUp.caf, not at 0.6 s
  // when the slide ends.
  const std::vector<std::pair<double, std::string>> expected = {
      {0.0, "panelDown.caf"}, {0.3, "panelDownLand.caf"}, {0.3, "nextButton.caf"},
      listing, listing, listing, listing, listing,
      {0.3, "coverUp.caf"},   {0.3, "coverUpLand.caf"},   {0.6, "backButton.caf"}};
  // Fatal, since the loop indexes both lists by the length of the expected one.
  ASSERT_EQ(sounds.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The times come from adding steps to a clock and subtracting 1000, so they are compared with
    // a small tolerance for rounding.
    EXPECT_NEAR(sounds[i].first, expected[i].first, 1e-6) << i;
    EXPECT_EQ(sounds[i].second, expected[i].second) << i;
  }
}

// The level panels' steps, the game-over badge and the power-up panel's show: badges by bonus,
// points per swap, the reveal order, closing early by any path, the bonus swaps, the last level,
// the high-score stamp, the power-up slots and the light sequence.
#include "DialogTestFixture.h"
#include "dialogs/DialogSound.h"
#include "dialogs/titlePowerupLights.h"
#include "economy/gigawattManager.h"
#include "layouts/DialogLayoutHost.h"
#include "model/gameStateModel.h"
#include "model/statsModel.h"
#include "common/ImageCache.h"

using namespace dialogtest;

namespace {
// Runs the level and power-up panels on the installed dialog layouts, against a game that has its
// own state model. Tests steer a panel through three inputs: the params given to open, the fields
// of g_ResManager, and game->gsm. They then step the manual clock and read back labels, step lists
// and the sound names gathered in played.
class LevelPanels : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The base set-up has just made the small test builder the current one, so this has to come
    // after it; the outlets read below are not bound by that builder.
    layouts::installDialogLayouts();
    game->gsm = gameStateModel::create();
    game->gsm->currentPlayerStats = std::make_shared<statsModel>();
    // The observer is global and captures this fixture, so it must not outlive the test; TearDown
    // clears it.
    dialogsound::observer = [this](const std::string& name) { played.push_back(name); };
  }
  void TearDown() override {
    // Cleared before the base tear-down, which closes whatever dialogs are left, so nothing is
    // recorded while the fixture is being taken apart.
    dialogsound::observer = nullptr;
    DialogTest::TearDown();
  }
  // Opens a screen without its slide and returns the dialog from the layer its table row names.
  // The screen must have a row, as the pointer is not checked. Each call replaces the manager, and
  // TearDown closes dialogs only through the latest one, so a test has to close its dialog and let
  // the close finish before it calls this again.
  Ref<dialog> open(unsigned screen, Value p) {
    freshManagerFor(screen);
    EXPECT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(screen, std::move(p), nullptr, nullptr, false));
    return manager->currentDialog(dialogScreenRow(screen)->placement);
  }
  // Counts exact name matches since played was last cleared; opening another panel does not reset
  // it.
  int count(const std::string& sound) const {
    return static_cast<int>(std::count(played.begin(), played.end(), sound));
  }
  std::vector<std::string> played;
};
}  // namespace

TEST_F(LevelPanels, BadgesByTheNewBoardBonusAndNoneInTheBrokenChallenge) {
  struct Case {
    int type, bonus;
    const char* badge;
  };
  // 249 and 250 lie on either side of the point where the first badge appears. Type 2 repeats the
  // 3000 bonus to show that the kind of game, not the amount, withholds the badge.
  for (const Case c : {Case{5, 249, nullptr}, Case{5, 250, "wv-ui-feedback-badge-good-job.png"},
                       Case{5, 3000, "wv-ui-feedback-badge-extractus-maximus.png"}, Case{2, 3000, nullptr}}) {
    // Set before the panel opens: the badge and the step list are checked with no time passed, so
    // both are settled by the opening itself.
    g_ResManager->preferencesSelected = c.type;
    const Ref<dialog> d = open(31, params({{"newBoardBonus", c.bonus}}));
    if (c.badge) {
      EXPECT_EQ(d->newLevelLabel_bonusBadge1()->image(), GetUIImageNamed(c.badge)) << c.bonus;
    }
    // Step code 7 must be listed exactly when a badge is expected. For the cases without a badge
    // this is the check that counts, since their image is not looked at.
    const bool stamps = std::find(d->stepList.begin(), d->stepList.end(), 7) != d->stepList.end();
    EXPECT_EQ(stamps, c.badge != nullptr) << c.bonus;
    // The broken challenge lists no basic, reverse or group swaps.
    EXPECT_EQ(d->stepList.front(), c.type == 2 ? 3 : 0);
    d->doClose();
    advance(1);
  }
}

TEST_F(LevelPanels, TheSwapDiscCoversNeitherThePraiseBadgeNorOK) {
  const Ref<dialog> d = open(31, params({{"newBoardBonus", 3000}}));
  const CGRect disc = d->newLevelLabel_bonusBadge2()->frame();
  // The casts give both views one type, so that they fit in a single initializer list. The frames
  // are compared as they stand, which is meaningful only while the views share one parent's
  // coordinates.
  for (const Ref<UIView>& other : {std::static_pointer_cast<UIView>(d->newLevelLabel_bonusBadge1()),
                                   std::static_pointer_cast<UIView>(d->newLevelCloseButton())}) {
    EXPECT_FALSE(CGRectIntersectsRect(disc, other->frame()))
        << "the disc covers part of the view at " << other->frame().origin.x << ", " << other->frame().origin.y;
  }
  // Both stand inside the panel.
  EXPECT_TRUE(CGRectContainsRect(d->subview()->bounds(), disc));
  d->doClose();
  advance(1);
}

TEST_F(LevelPanels, PointsPerSwapTakeBothEndOfLevelUpgradesInANormalGame) {
  gigawattManager::instance()->powerPlantPurchase(0);
  gigawattManager::instance()->powerPlantPurchase(1);
  // The multiplier is read after both purchases and before the panel opens, so the expected texts
  // follow whatever the upgrades give. With a multiplier of 2, for example, two swaps would read
  // "2 X 50 =" and three jump swaps would total 600.
  const int m = gigawattManager::instance()->upgradeEOL();
  const Ref<dialog> d = open(31, params({{"numSwaps", 2}, {"numReverseSwaps", 1}, {"numGroupSwaps", 1}, {"numJumpSwaps", 3}}));
  EXPECT_EQ(text(d->newLevelLabel_numSwaps_math()), "2 X " + std::to_string(25 * m) + " =");
  EXPECT_EQ(text(d->newLevelLabel_numJumpSwaps_math_total()), std::to_string(3 * 100 * m));
  // The four "math" labels share one x.
  EXPECT_EQ(d->newLevelLabel_numSwaps_math()->frame().origin.x, d->newLevelLabel_numJumpSwaps_math()->frame().origin.x);
}

TEST_F(LevelPanels, ClosingEarlyByOKOrEscapeStillHandsTheBonusToTheGame) {
  for (const bool ok : {true, false}) {
    // Reset in each round, as the first round leaves the score at 600.
    game->gsm->setScore(100);
    played.clear();
    const Ref<dialog> d = open(31, params({{"newBoardBonus", 500}}));
    advance(1.2);  // code 0 has run
    if (ok)
      d->doAlertOK();
    else
      d->doAlertCANCEL();
    // Read with no time passed since the close, so the bonus has to be added within the call
    // itself: 100 + 500 = 600.
    EXPECT_EQ(game->gsm->score(), 600) << (ok ? "OK" : "Escape");
    EXPECT_TRUE(d->stepList.empty());
    EXPECT_EQ(count("swapStamp.caf"), 0) << "closed early: stamps muted";
    // The five include the one already heard at 1.0 s; the other four come from the steps that
    // closing runs through at once.
    EXPECT_EQ(count("bonusAndSwapListings.caf"), 5) << "codes 0-4 list even muted";
    EXPECT_FALSE(d->newLevelLabel_bonusBadge1()->isHidden());
    advance(1);
  }
}

TEST_F(LevelPanels, NextLevelBonusSwapsReachTheGameWithTheBasicOnes) {
  const Ref<dialog> d = open(32, params({{"pendingBonusSwaps", 3}, {"numSwaps_new", 10}, {"curLevel", 1}}));
  // Code 6 stands between the basic row and the rest only in a list with bonus swaps to award; the
  // broken challenge's list below has none.
  EXPECT_EQ(d->stepList, (std::vector<int>{0, 1, 6, 2, 3, 4, 5}));
  EXPECT_EQ(d->newLevelLabel_bonusBadge2()->image(), GetUIImageNamed("wv-ui-swap-award-3.png"));
  advance(5);
  // 10 basic swaps and 3 bonus ones, added by the steps as they run on the clock.
  EXPECT_EQ(game->gsm->numSwaps, 13);
  d->closeDialog();
  advance(1);
  const Ref<dialog> one = open(32, params({{"pendingBonusSwaps", 1}, {"numSwaps_new", 10}}));
  EXPECT_FALSE(one->newLevelLabel_bonusBadge2()->image());
  // Closed before any step's time has come, so the close must hand over 10 + 1 swaps. A single
  // bonus swap has no award picture but still counts.
  one->doClose();
  EXPECT_EQ(game->gsm->numSwaps, 11);
}

TEST_F(LevelPanels, TheBrokenChallengesPanelListsOnlyItsJumpSwaps) {
  g_ResManager->preferencesSelected = 2;
  const Ref<dialog> d = open(32, params({{"numSwaps_new", 0}, {"numJumpSwaps_new", 15}, {"curLevel", 0}}));
  EXPECT_EQ(d->stepList, (std::vector<int>{0, 4, 5}));
  // Closing runs the remaining steps at once, so the labels can be read without advancing the
  // clock.
  d->doClose();
  EXPECT_TRUE(d->nextLevelLabel_numSwaps()->isHidden());
  EXPECT_TRUE(d->nextLevelLabel_numGroupSwaps()->isHidden());
  EXPECT_EQ(text(d->nextLevelLabel_numJumpSwaps()), "15");
}

TEST_F(LevelPanels, TheLastLevelBlinksItsNotice) {
  const Ref<dialog> d = open(32, params({{"curLevel", 40}}));
  const Ref<UILabel> left = d->nextLevelLabel_numLevelsLeft();
  EXPECT_EQ(text(left), "LAST LEVEL");
  EXPECT_EQ(left->font()->pointSize(), 38);
  EXPECT_EQ(text(d->nextLevelLabel_numWordsToNextLevel()),
            dialog::formatKey("menu_wordscomplete", g_ResManager->level.calcNumWordsNextMetaLevel()));
  // The blink's phase is sampled, not assumed. The wait that follows must span an odd number of
  // flips, or the label would be back in the state it started from.
  const bool shown = !left->isHidden();
  advance(0.35);
  EXPECT_NE(!left->isHidden(), shown);
}

TEST_F(LevelPanels, TheHighScoreBadgeMarksATieANewRecordAndAFirstGameButNotASandboxGame) {
  struct Case {
    int type, score, best;
    bool badge;
  };
  // In order: a tie, a new record, a first game, a score below the best, a sandbox game that beats
  // the best, and a first game with no points, which earns no badge. A best of -1 means that no
  // score is registered.
  for (const Case c : {Case{5, 500, 500, true}, Case{5, 600, 500, true}, Case{5, 300, -1, true}, Case{5, 400, 500, false},
                       Case{1, 600, 500, false}, Case{5, 0, -1, false}}) {
    g_ResManager->preferencesSelected = c.type;
    // Emptied for each case, or a best score registered by an earlier one would decide this one.
    g_ResManager->highScores() = HighScoreList();
    if (c.best >= 0) g_ResManager->registerHighScore_highestLevel(c.best, 3, 5);
    game->gsm->setScore(c.score);
    const Ref<dialog> d = open(33, Value());
    advance(2.5);
    EXPECT_EQ(!d->gameOver_highScoreBadge()->isHidden(), c.badge) << c.type << " " << c.score << " " << c.best;
    d->closeDialog();
    advance(1);
  }
}

TEST_F(LevelPanels, GameOverShowsNAWithoutAWordAndTheGigawattSum) {
  const Ref<dialog> d = open(66, params({{"gigawattGameBonus", 20}, {"finishBonus", 500}}));
  // The label shows one sum, 20 + 500.
  EXPECT_EQ(text(d->gameOverLabel_gigawattsGameBonus()), "520");
  EXPECT_EQ(text(d->gameOverLabel_highestScoreWord()), "N/A, 0 PTS");
  EXPECT_FALSE(d->gameOver_winTitle()->isHidden());
  EXPECT_EQ(d->gameOverLabel_header2()->font()->pointSize(), 21);
}

// ----- Power-up panel ---------------------------------------------------------------------------

namespace {
// Builds the param the panel reads: card index 0 to 4 as the key, that card's availability as the
// value.
Value availability(std::array<int, 5> a) {
  Value v;
  for (int i = 0; i < 5; ++i) v.setObjectForKey(Value(a[static_cast<std::size_t>(i)]), Value(i));
  return v;
}
}  // namespace

TEST_F(LevelPanels, PowerupCardsTakeTheirSlotsAndNeverReadPastTheFive) {
  constexpr std::array<DialogOutlet, 5> kCards = {DialogOutlet::powerupView_basic, DialogOutlet::powerupView_special,
                                                  DialogOutlet::powerupView_wrench, DialogOutlet::powerupView_mine,
                                                  DialogOutlet::powerupView_toxic};
  struct Case {
    std::array<int, 5> availability;
    std::array<int, 5> slot;  // -1: stays where the layout put it
  };
  // The expected slots follow one rule: a 2 takes slot 0, the 1s fill up from slot 1 and the 0s
  // from slot 3, in card order, and a card whose slot would pass 4 stays put. In the second row
  // the 0s take 3 and 4, the third 0 stays, and the two 1s take 1 and 2.
  const Case cases[] = {
      {{1, 1, 0, 0, 2}, {1, 2, 3, 4, 0}},
      {{0, 0, 0, 1, 1}, {3, 4, -1, 1, 2}},
      {{0, 0, 0, 0, 0}, {3, 4, -1, -1, -1}},
      {{1, 1, 1, 1, 1}, {1, 2, 3, 4, -1}},
  };
  for (const Case& c : cases) {
    // Measured from a reference panel, so the test holds no coordinates of its own and follows
    // changes to the layout.
    std::array<CGRect, 5> laidOut{};
    const Ref<dialog> plain = open(89, params({{"powerupAvailability", availability({2, 1, 1, 0, 0})}}));
    // {2,1,1,0,0} puts every card in its own slot: 0→0, 1→1, 2→2, 3→3, 4→4.
    advance(6);
    for (std::size_t i = 0; i < 5; ++i) laidOut[i] = plain->frameOf(kCards[i]);
    plain->closeDialog();
    advance(1);
    const Ref<dialog> panel = open(89, params({{"powerupAvailability", availability(c.availability)}}));
    advance(6);  // the hops end on the final frames
    ASSERT_TRUE(panel->powerupVegasLights);
    EXPECT_TRUE(panel->powerupVegasLights->pulsingLights());
    EXPECT_EQ(panel->powerupVegasLights->cyclesTillEnd(), -1);
    for (std::size_t i = 0; i < 5; ++i) {
      const int s = c.slot[i];
      // A card that stays is compared with its own place, which the reference panel recorded under
      // the same index.
      const CGRect expected = laidOut[s < 0 ? i : static_cast<std::size_t>(s)];
      const CGRect got = panel->frameOf(kCards[i]);
      EXPECT_EQ(std::tie(got.origin.x, got.origin.y), std::tie(expected.origin.x, expected.origin.y)) << "card " << i;
    }
    panel->closeDialog();
    advance(1);
  }
}

// Needs no fixture or clock: the ticks are made by calling onTimer directly.
TEST(TitlePowerupLights, The22TickLightSequence) {
  std::vector<Ref<UIView>> lights;
  for (int i = 0; i < 4; ++i) lights.push_back(UIView::create(CGRectMake(0, 0, 10, 10)));
  // One character per light, in order: '*' for shown, '.' for hidden.
  const auto lit = [&] {
    std::string s;
    for (const Ref<UIView>& l : lights) s += l->isHidden() ? '.' : '*';
    return s;
  };
  const Ref<titlePowerupLights> show = titlePowerupLights::initWithArray_andButtons_toDest(lights, {}, {});
  EXPECT_EQ(lit(), "....");
  std::vector<std::string> seen;
  for (int tick = 0; tick < 22; ++tick) {
    show->onTimer();
    seen.push_back(lit());
  }
  // The state after each of 11 ticks: a sweep to the right, a way back that skips the third light,
  // a dark tick, then two flashes of all four. The 22 ticks must give this twice without a break.
  const std::vector<std::string> once = {"*...", ".*..", "..*.", "...*", ".*..", "*...", "....", "****", "....", "****", "...."};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(seen, twice);
}

// The panel opens with 20 hops of 0.1 s and a last one onto the final places (2.1 s) to the
// looping "addScoreLoop.caf"; then the loop stops, the four title words show and fade out and in,
// 1.25 s each way.
TEST_F(LevelPanels, ThePowerupPanelHopsToItsLoopThenPulsesItsTitle) {
  const Ref<dialog> panel = open(89, params({{"powerupAvailability", availability({2, 1, 1, 0, 0})}}));
  ASSERT_TRUE(panel->powerupVegasLights);
  // Held apart from the panel, so the same show is examined before and after the hops.
  const Ref<titlePowerupLights> show = panel->powerupVegasLights;
  const std::vector<Ref<UIView>> words = {panel->powerup_vegas_choose(), panel->powerup_vegas_your(),
                                          panel->powerup_vegas_power(), panel->powerup_vegas_up()};
  const Ref<UIView> card = panel->outlet(DialogOutlet::powerupView_basic);
  EXPECT_GE(count("addScoreLoop.caf"), 1);
  EXPECT_TRUE(show->isTimerRunning());
  EXPECT_FALSE(card->isUserInteractionEnabled());
  // The 20 hops of 0.1 s are over here and the last one, from 2.0 to 2.1 s, has still to land; the
  // cards must not take touches until it does.
  advance(2.0);
  EXPECT_FALSE(show->pulsingLights()) << "the last hop is still to come";
  EXPECT_FALSE(card->isUserInteractionEnabled());
  advance(0.15);
  ASSERT_TRUE(show->pulsingLights());
  EXPECT_FALSE(show->isTimerRunning());
  EXPECT_EQ(show->soundRef(), 0u);
  EXPECT_TRUE(card->isUserInteractionEnabled());
  // Taken once the loop has stopped, as the baseline for the check at the end that it stays
  // silent.
  const int loops = count("addScoreLoop.caf");
  for (const Ref<UIView>& word : words) {
    ASSERT_TRUE(word);
    EXPECT_FALSE(word->isHidden());
  }
  // The pulse began at 2.1 s with a fade out: shown at first, nearly gone 1.2 s in, nearly back
  // 1.25 s later, and so on.
  for (const Ref<UIView>& word : words) EXPECT_GT(word->presentation().alpha, 0.9);
  // Now 1.2 s into the first 1.25 s fade. On an even fade that leaves 1 - 1.2 / 1.25 = 0.04, just
  // under the 0.05 allowed; each further 1.25 s lands at the same point of the next fade, the
  // other way.
  advance(1.15);
  for (const bool shown : {false, true, false}) {
    for (const Ref<UIView>& word : words) {
      const CGFloat alpha = word->presentation().alpha;
      EXPECT_TRUE(shown ? alpha > 0.95 : alpha < 0.05) << alpha;
    }
    advance(1.25);
  }
  EXPECT_EQ(count("addScoreLoop.caf"), loops) << "the loop does not start again once the cards rest";
  panel->closeDialog();
  advance(1);
}

// The level-completed panel reveals its rows half a second apart from 1.0 s (the rows of the
// kinds not started yet left out, the basic, reverse and group rows left out in the broken
// challenge), the total 0.5 s after the last row, the bonus into the score 0.2 s later, then the
// stamp's lead-up 1.0 s on, the stamp 0.33 s after it and the bonus swaps 1.0 s after that.
TEST_F(LevelPanels, TheLevelPanelRevealsOnItsSchedule) {
  const std::string listing = "bonusAndSwapListings.caf";
  struct Case {
    const char* name;
    int type, level, bonus;
    std::vector<std::pair<double, std::string>> sounds;
    double scoreAt;
  };
  // Times are seconds from the opening. In the first case four rows come at 1.0 to 2.5 and the
  // total at 3.0, so the score changes at 3.2, the lead-up plays at 4.2, the stamp at 4.53 and the
  // bonus swaps at 5.53. Fewer rows move everything after them forward.
  const Case cases[] = {
      {"every kind started, both badges", 5, 4, 575,
       {{1.0, listing}, {1.5, listing}, {2.0, listing}, {2.5, listing}, {3.0, listing},
        {4.2, "swapStampLeadup.caf"}, {4.53, "swapStamp.caf"}, {5.53, "plusSwapsBonus.caf"}},
       3.2},
      {"reverse started only, no badge", 5, 2, 100, {{1.0, listing}, {1.5, listing}, {2.0, listing}}, 2.2},
      {"broken challenge: jump row and total", 2, 4, 100, {{1.0, listing}, {1.5, listing}}, 1.7},
  };
  // Thresholds set one level apart, so that curLevel picks the rows: level 2 has only the reverse
  // kind started, level 4 has all three.
  g_ResManager->tuning.reverseSwapStartScore = 2;
  g_ResManager->tuning.groupSwapStartScore = 3;
  g_ResManager->tuning.jumpSwapStartScore = 4;
  // 500 points of basic swaps past the first level: bonus swaps for the next level.
  game->gsm->numMetaLevel = 2;
  // 20 swaps at 25 points each make the 500.
  game->gsm->numSwaps = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_ResManager->preferencesSelected = c.type;
    g_ResManager->level.curLevel = c.level;
    game->gsm->setScore(1000);
    std::vector<std::pair<double, std::string>> heard;
    // Taken before the opening, which the schedule counts from.
    const double start = now();
    // Stands in for the fixture's observer during one case. It refers to locals of this loop, so
    // the fixture's own is put back before they go and before the close can make a sound.
    dialogsound::observer = [&](const std::string& s) { heard.emplace_back(now() - start, s); };
    const Ref<dialog> d = open(31, params({{"numSwaps", 1}, {"newBoardBonus", c.bonus}}));
    // The score is read 0.01 s before and 0.01 s after its step, which pins the moment as well as
    // the amount.
    advance(c.scoreAt - 0.01);
    EXPECT_EQ(game->gsm->score(), 1000) << "the bonus waits for its step";
    advance(0.02);
    EXPECT_EQ(game->gsm->score(), 1000 + c.bonus);
    // Runs well past the last expected sound, so a surplus one would be caught by the size check.
    advance(4);
    std::vector<std::pair<double, std::string>> reveal;
    for (const auto& h : heard)
      if (h.first > 0.5) reveal.push_back(h);  // after the slide's own sounds
    // Stops here on a mismatch, since the loop below indexes both lists together.
    ASSERT_EQ(reveal.size(), c.sounds.size());
    for (std::size_t i = 0; i < reveal.size(); ++i) {
      EXPECT_NEAR(reveal[i].first, c.sounds[i].first, 1e-6) << i;
      EXPECT_EQ(reveal[i].second, c.sounds[i].second) << i;
    }
    dialogsound::observer = [this](const std::string& name) { played.push_back(name); };
    d->closeDialog();
    advance(1);
  }
}

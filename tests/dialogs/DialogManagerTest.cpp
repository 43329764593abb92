// The dialog manager's queue: which requests are honoured, where they wait, when they open,
// the count of dialogs in play and the game's busy mark, and the test hook.
#include <algorithm>
#include <set>

#include "DialogTestFixture.h"
#include "dialogs/checkBoxControl.h"

using namespace dialogtest;

namespace {
struct RequestCase {
  const char* name;
  unsigned screen;
  int gameType;
  int storedBox;       // 0: the key has no stored value
  const char* boxKey;  // the key whose value is stored
  bool viewedBefore;   // the screen was shown and closed earlier in this game
  bool disabled;
  bool accepted;
  bool onCloseRuns;
  int placement;  // of the opened dialog
  int marked;     // the viewed flag set, or -1
};

const RequestCase kRequests[] = {
    {"disabled", 4, 5, 0, "", false, true, false, false, -1, -1},
    {"above130", 131, 5, 0, "", false, false, false, false, -1, -1},
    {"negative", 0xFFFFFFFFu, 5, 0, "", false, false, false, false, -1, -1},
    {"noDesktopLayout82", 82, 5, 0, "", false, false, false, false, -1, -1},
    {"noDesktopLayout121", 121, 5, 0, "", false, false, false, false, -1, -1},
    {"21showsAs18WithoutGate", 21, 5, 2, "checkbox_jumpSwapTutorial", false, false, true, false, 1, 18},
    {"23showsAs20", 23, 1, 0, "", false, false, true, false, 1, 20},
    {"18ItselfIsGated", 18, 5, 2, "checkbox_jumpSwapTutorial", false, false, false, true, -1, -1},
    {"tickedBoxSuppresses4WithCallback", 4, 5, 2, "checkbox_confirmWrenchUse", false, false, false, true, -1, -1},
    {"tickedBoxSuppresses3WithoutCallback", 3, 5, 2, "checkbox_1swapRemaining", false, false, false, false, -1, -1},
    {"tickedBoxSuppresses0WithoutCallback", 0, 5, 2, "checkbox_wrench_intro", false, false, false, false, -1, -1},
    {"tickedBoxSuppresses2WithoutCallback", 2, 5, 2, "checkbox_5_gaps", false, false, false, false, -1, -1},
    {"fresh2Shows", 2, 5, 0, "", false, false, true, false, 2, 2},
    {"normalOnlyOutsideNormal", 27, 1, 0, "", false, false, false, true, -1, -1},
    {"normalOnlyInNormal", 27, 5, 0, "", false, false, true, false, 0, 27},
    {"oncePerGameSecondTime", 46, 5, 1, "checkbox_lowswapsAlert", true, false, false, true, -1, -1},
    {"notOnceShowsAgain", 47, 5, 1, "checkbox_lowswapsAlert_jump", true, false, true, false, 2, 47},
    {"ungatedAlert", 10, 2, 0, "", false, false, true, false, 2, 10},
    {"subPanel", 5, 5, 0, "", false, false, true, false, 1, 5},
    {"overStartScreenWithoutParams", 86, 3, 1, "checkbox_tutorialmp_update", false, false, true, false, 1, 86},
};

class RequestTest : public DialogTest, public ::testing::WithParamInterface<RequestCase> {};
}  // namespace

TEST_P(RequestTest, GatesQueuesAndMarks) {
  const RequestCase& c = GetParam();
  g_ResManager->preferencesSelected = c.gameType;
  if (c.storedBox) NSUserDefaults::standardUserDefaults()->setInteger_forKey(c.storedBox, c.boxKey);
  if (c.viewedBefore) {
    ASSERT_TRUE(request(c.screen, false));
    ASSERT_TRUE(manager->answer(c.screen, false));
    game->actions.clear();
  }
  manager->setDialogsDisabled(c.disabled);

  EXPECT_EQ(request(c.screen, false), c.accepted);
  EXPECT_EQ(game->actions.size(), c.onCloseRuns ? 1u : 0u);
  if (c.accepted) {
    const Ref<dialog> shown = manager->currentDialog(c.placement);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->screen, c.marked);
    EXPECT_EQ(manager->numDialogsOpen, 1);
  } else {
    EXPECT_FALSE(manager->currentDialog());
    EXPECT_EQ(manager->numDialogsOpen, 0);
  }
  for (int id = 0; id < dialogManager::kNumScreens; ++id)
    EXPECT_EQ(manager->viewedThisGame(id), id == c.marked || (c.viewedBefore && id == static_cast<int>(c.screen)))
        << "screen " << id;
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestTest, ::testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, FirstShowAllowanceIsSpentByASuppressedRequest) {
  // The blank-tile tutorial is for the normal game only, and its box is ticked by default.
  g_ResManager->preferencesSelected = 1;
  EXPECT_FALSE(request(27));
  g_ResManager->preferencesSelected = 5;
  EXPECT_FALSE(request(27));
  // After a reset of the boxes the allowance is back.
  manager->resetCheckboxes();
  EXPECT_TRUE(request(27));
}

TEST_F(DialogTest, OncePerGameScreensShowAgainAfterTheNextRegistration) {
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, "checkbox_introGWtile");
  EXPECT_TRUE(request(5, false));
  manager->answer(5, true);
  EXPECT_FALSE(request(5, false));
  manager->registerGame(game);
  EXPECT_TRUE(request(5, false));
}

TEST_F(DialogTest, EachPlacementShowsOneDialogAndQueuesTheRest) {
  ASSERT_TRUE(request(10, false));  // alert
  ASSERT_TRUE(request(12, false));  // alert, waits
  ASSERT_TRUE(request(1, false));   // panel, beside the alert
  EXPECT_EQ(manager->currentDialog(2)->screen, 10);
  EXPECT_EQ(manager->currentDialog(0)->screen, 1);
  EXPECT_EQ(manager->numWaiting(2), 1u);
  EXPECT_EQ(manager->numDialogsOpen, 3);
  // The manager's current dialog looks at the panel first, the game's keys at the alert first.
  EXPECT_EQ(manager->currentDialog()->screen, 1);

  ASSERT_TRUE(manager->answer(10, true));
  EXPECT_EQ(manager->currentDialog(2)->screen, 12);
  EXPECT_EQ(manager->numWaiting(2), 0u);
  EXPECT_EQ(manager->numDialogsOpen, 2);
  EXPECT_EQ(game->actions, std::vector<std::string>{"onClose"});

  manager->closeCurrent();
  EXPECT_FALSE(manager->currentDialog());
  EXPECT_EQ(manager->numDialogsOpen, 0);
  EXPECT_EQ(game->actions.size(), 3u);
}

TEST_F(DialogTest, TheGameIsBusyWhileDialogsAreInPlayAndNoWordsArePending) {
  EXPECT_FALSE(game->busy);
  request(10, false);
  EXPECT_TRUE(game->busy);
  request(1, false);
  manager->answer(10, true);
  EXPECT_TRUE(game->busy);  // one still open
  game->numMatches = 1;
  manager->answer(1, true);
  EXPECT_TRUE(game->busy);  // the board still has words pending
  game->numMatches = 0;
  request(10, false);
  manager->answer(10, true);
  EXPECT_FALSE(game->busy);
}

TEST_F(DialogTest, TheCountIsSignedAndNeverClamped) {
  manager->numDialogsOpen -= 1;  // the game's intro does this on one path
  EXPECT_EQ(manager->numDialogsOpen, -1);
  request(10, false);
  EXPECT_EQ(manager->numDialogsOpen, 0);
  manager->answer(10, true);
  EXPECT_EQ(manager->numDialogsOpen, -1);
  EXPECT_FALSE(game->busy);
}

TEST_F(DialogTest, OpenCallbackRunsOnTheGameWhenTheOpenEnds) {
  manager->showScreen_withParams_onOpen_onClose_animate(10, Value(), dialogSelector(&StandInGame::onOpenAction),
                                                        nullptr, true);
  EXPECT_EQ(game->actions, std::vector<std::string>{"onOpen"});  // 10 never slides
  manager->showScreen_withParams_onOpen_onClose(31, Value(), dialogSelector(&StandInGame::onOpenAction), nullptr);
  EXPECT_EQ(game->actions.size(), 1u);  // 31 slides in first
  advance(0.31);
  EXPECT_EQ(game->actions.size(), 2u);
}

TEST_F(DialogTest, TheHookRecordsEveryRequestAndAnswersOpenOnes) {
  std::vector<dialogManager::Request> seen;
  manager->setRequestRecorder([&](const dialogManager::Request& r) { seen.push_back(r); });
  Value params;
  params.setObjectForKey(Value(3), "gigawattPrice");
  manager->showScreen_withParams_onOpen_onClose(4, params, nullptr, closeOnGame());
  request(131);
  request(22);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].accepted);
  EXPECT_EQ(seen[0].shownAs, 4);
  EXPECT_EQ(seen[0].params["gigawattPrice"].intValue(), 3);
  EXPECT_TRUE(seen[0].hasOnClose);
  EXPECT_FALSE(seen[1].accepted);
  EXPECT_EQ(seen[2].shownAs, 19);

  EXPECT_FALSE(manager->answer(7, true));
  EXPECT_TRUE(manager->answer(4, false));  // cancel: the close action is dropped
  EXPECT_TRUE(game->actions.empty());
  EXPECT_TRUE(manager->answer(19, true));
  EXPECT_EQ(game->actions, std::vector<std::string>{"onClose"});
}

TEST_F(DialogTest, SuppressedRequestRunsItsCloseActionOnTheGivenDelegate) {
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(2, "checkbox_confirmWrenchUse");
  const Ref<StandInGame> other = StandInGame::make();
  EXPECT_FALSE(manager->showScreen_withParams_onOpen_onClose_closeDelegate(4, Value(), nullptr, closeOnGame(), other));
  EXPECT_EQ(other->actions.size(), 1u);
  EXPECT_TRUE(game->actions.empty());
}

TEST_F(DialogTest, ShowScreenWithObjTakesTheNumbersInteger) {
  EXPECT_TRUE(manager->showScreenWithObj(Value(10)));
  EXPECT_EQ(manager->currentDialog(2)->screen, 10);
  EXPECT_FALSE(manager->showScreenWithObj(Value(-1)));
}

TEST_F(DialogTest, LookUpIsAllowedWithNoDialogOrOverTheGameOverPanel) {
  EXPECT_TRUE(manager->canLookupWords());
  request(1, false);
  EXPECT_FALSE(manager->canLookupWords());
  manager->answer(1, true);
  request(33);
  EXPECT_TRUE(manager->canLookupWords());
}

TEST_F(DialogTest, TipsRepeatInOneShuffledOrder) {
  // The desktop entry of the announcement, through BGLocalizedString.
  std::vector<std::string> tips;
  for (int i = 0; i < 6; ++i) tips.push_back(manager->getNextTip());
  EXPECT_EQ(std::set<std::string>(tips.begin(), tips.begin() + 3),
            (std::set<std::string>{"TIP: tip A (Click for another.)", "TIP: tip B (Click for another.)",
                                   "TIP: tip C (Click for another.)"}));
  EXPECT_TRUE(std::equal(tips.begin(), tips.begin() + 3, tips.begin() + 3));

  g_ResManager->tipList.clear();
  dialogManager::resetInstanceForTesting();
  EXPECT_EQ(dialogManager::instance()->getNextTip(), "");
}

// Three tips starting at index 2 come as 2, 0, 1, 2 of the shuffled list. The list and the start
// are drawn as the manager is made: each element i is exchanged with element i + random() mod
// (n - i), then the start is arc4random() mod n, all from the one seeded source. Seed 1 draws
// random() 287497903, 292931880, 968976627 and arc4random() 90298373: 287497903 mod 3 = 1 swaps
// A and B, 292931880 mod 2 = 0 and any value mod 1 = 0 keep the rest, so the list is B, A, C;
// 90298373 mod 3 = 2 starts at C.
TEST_F(DialogTest, ThreeTipsStartingAtTheThirdComeInTheOrder2012) {
  RandomSource::seed(1);
  EXPECT_EQ(RandomSource::random(), 287497903);
  EXPECT_EQ(RandomSource::random(), 292931880);
  EXPECT_EQ(RandomSource::random(), 968976627);
  EXPECT_EQ(RandomSource::arc4random(), 90298373u);
  RandomSource::seed(1);
  dialogManager::resetInstanceForTesting();
  const Ref<dialogManager> fresh = dialogManager::instance();
  const std::vector<std::string> expected = {"tip C", "tip B", "tip A", "tip C"};
  for (const std::string& tip : expected) EXPECT_EQ(fresh->getNextTip(), "TIP: " + tip + " (Click for another.)");
}

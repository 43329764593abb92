// The display by observation, the enable-display flags, the plates by game type and the way a
// saved game is taken back onto the board.
#include <algorithm>

#include "BoardFixture.h"
#include "NSUserDefaults.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UIWindow.h"
#include "dialogs/dialogManager.h"
#include "model/gameManager.h"
#include "common/numberController.h"

namespace {

// These tests change the model, the stored defaults or the game type, then read what the screen's
// plates, counters and flags made of it. Model setters reach the counters by notification, so a
// value is set through its setter and not by writing the field. Setting resumingGame first makes a
// counter take its value at once, which lets the test read it without advancing time. The display
// flags are also written to the user defaults, which outlive a single screen, so tests that
// compare them clear them first.
class DisplayTest : public BoardTest {
 protected:
  // A view that was never made counts as not shown. The check reads the view's own hidden flag and
  // does not look at the views that contain it.
  static bool shown(const Ref<UIView>& v) { return v && !v->isHidden(); }
};

TEST_F(DisplayTest, PlatesByGameType) {
  const struct {
    int type;
    bool wordCount, infinity, apocalypse, jumpCover, gigawattCover;
  } cases[] = {{1, true, true, true, false, true},
               {2, true, false, false, false, true},
               {5, false, false, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    openScreen(c.type);
    EXPECT_EQ(shown(screen->wordCountCoverup), c.wordCount);
    EXPECT_EQ(shown(screen->infinitySwapCoverup), c.infinity);
    EXPECT_EQ(shown(screen->apocalypseSwapButton), c.apocalypse);
    EXPECT_EQ(shown(screen->disableJumpSwapsCoverup), c.jumpCover);
    EXPECT_EQ(shown(screen->disableGigawattsCoverup), c.gigawattCover);
    // The challenge, type 2, warns at a lower count than the other two types.
    EXPECT_EQ(screen->lowSwapThreshold, c.type == 2 ? 2 : 5);
    screen->cleanUp();
  }
}

TEST_F(DisplayTest, EnableDisplayIsFiveStoredBytes) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  // The optional tells a missing key from one stored with no bytes; both must read as five zeros.
  // The seven stored bytes are cut to the first five, 1 0 1 0 1.
  const struct {
    const char* name;
    std::optional<Data> stored;
    std::array<std::uint8_t, 5> flags;
  } cases[] = {{"missing", std::nullopt, {0, 0, 0, 0, 0}},
               {"empty", Data{}, {0, 0, 0, 0, 0}},
               {"long", Data{1, 0, 1, 0, 1, 1, 1}, {1, 0, 1, 0, 1}}};
  openScreen(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored)
      defaults->setObject_forKey(Value(*c.stored), "enableDisplay");
    else
      defaults->removeObjectForKey("enableDisplay");
    screen->loadEnableDisplayState();
    EXPECT_EQ(screen->enableDisplay, c.flags);
  }
  // The last case left three flags on, so they are cleared to show that turning on flag 3 stores 0
  // 0 0 1 0. The same call lifts the Gigawatt cover.
  screen->enableDisplay = {};
  screen->enableDisplayState(3);
  EXPECT_EQ(defaults->dataForKey("enableDisplay"), (Data{0, 0, 0, 1, 0}));
  EXPECT_FALSE(shown(screen->disableGigawattsCoverup));
  screen->cleanUp();
}

TEST_F(DisplayTest, SwapCountersFollowUnlessTheRulesRewriteThem) {
  openScreen(5);
  gameStateModel& g = *screen->gsm;
  screen->resumingGame = true;  // counters jump to their values
  g.setNumSwaps(12);
  EXPECT_EQ(screen->swapDisplay->targetVal(), 12);
  // While this is set the model moves to 3 but the counter stays at 12, and the low-swaps warning
  // stays off too.
  screen->ignoreKVOforSwaps = true;
  g.setNumSwaps(3);
  EXPECT_EQ(screen->swapDisplay->targetVal(), 12);
  EXPECT_FALSE(screen->lowOnSwaps);
  screen->ignoreKVOforSwaps = false;
  // The model already holds 3, so this works because the setter notifies even when the value is
  // unchanged. The counter catches up, and 3 is under the threshold of 5 for this game type.
  g.setNumSwaps(g.numSwaps);  // setting a count to itself redraws it
  EXPECT_EQ(screen->swapDisplay->targetVal(), 3);
  EXPECT_TRUE(screen->lowOnSwaps);
  g.setNumGroupSwaps(1);
  EXPECT_TRUE(g.multiSelectEnabled);
  EXPECT_EQ(screen->enableDisplay[1], 1);
  screen->cleanUp();
}

// A special swap arriving unveils its own kind's display for good (flag 0 reverse, 1 group,
// 2 jump) and shows on its own counter; the basic count unveils nothing.
TEST_F(DisplayTest, EachSwapCountShowsOnItsOwnCounterAndFlag) {
  using Flags = std::array<std::uint8_t, 5>;
  const struct {
    const char* name;
    void (gameStateModel::*set)(int);
    Ref<numberController> gameViewController::*counter;
    Flags flags;
  } cases[] = {
      {"basic", &gameStateModel::setNumSwaps, &gameViewController::swapDisplay, {0, 0, 0, 0, 0}},
      {"reverse", &gameStateModel::setNumReverseSwaps, &gameViewController::reverseSwapDisplay, {1, 0, 0, 0, 0}},
      {"group", &gameStateModel::setNumGroupSwaps, &gameViewController::groupSwapDisplay, {0, 1, 0, 0, 0}},
      {"jump", &gameStateModel::setNumJumpSwaps, &gameViewController::jumpSwapDisplay, {0, 0, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openScreen(5);
    // Flags unveiled by one case are stored and could come back with the next screen, so each row
    // starts from none.
    screen->enableDisplay = {};
    screen->resumingGame = true;  // counters jump to their values
    (screen->gsm.get()->*c.set)(7);
    EXPECT_EQ(((*screen).*c.counter)->targetVal(), 7);
    EXPECT_EQ(screen->enableDisplay, c.flags);
    screen->cleanUp();
  }
}

TEST_F(DisplayTest, ASavedGameKeepsItsBoardAndOneBetweenLevelsIsDealtAnew) {
  openScreen(5);
  plant({"cbdfgbdf"});
  auto game = screen->gsm;
  const std::string row = {game->getLetterAtRow_andCol(0, 0), game->getLetterAtRow_andCol(0, 1)};
  game->gameStatus = gameStateModel::kActive;
  EXPECT_EQ(screen->loadBoard(game), gameStateModel::kActive);
  EXPECT_EQ(std::string({game->getLetterAtRow_andCol(0, 0), game->getLetterAtRow_andCol(0, 1)}), row);
  bool changed = false;
  // A new deal can begin with the same two letters by chance, so one unchanged result proves
  // nothing; up to three deals are tried.
  for (int attempt = 0; attempt < 3 && !changed; ++attempt) {
    plant({"cbdfgbdf"});
    // Loading clears this mark, so it is set again for each attempt, just as the row is planted
    // again.
    game->betweenLevels = true;
    screen->loadBoard(game);
    changed = std::string({game->getLetterAtRow_andCol(0, 0), game->getLetterAtRow_andCol(0, 1)}) != row;
    EXPECT_FALSE(game->betweenLevels);
  }
  EXPECT_TRUE(changed);
  screen->cleanUp();
}

TEST_F(DisplayTest, LaunchSkipsTheStartPanelOnlyWithoutASavedGameOutsideTheNormalGame) {
  const struct {
    int type;
    bool panel;
  } cases[] = {{1, false}, {5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<dialogManager::Request> requests;
    dialogManager::resetInstanceForTesting();
    dialogManager::instance()->setRequestRecorder([&](const dialogManager::Request& r) { requests.push_back(r); });
    gameManager::instance()->reset();
    useGameType(c.type);
    screen = std::make_shared<gameViewController>();
    screen->init();
    window_->setRootViewController(screen);
    screen->view();
    screen->launchGame();
    // The whole list is searched, because the start panel need not be the first dialog asked for.
    const bool panel = std::any_of(requests.begin(), requests.end(), [](const auto& r) { return r.screen == 65; });
    EXPECT_EQ(panel, c.panel);
    // Without the start panel the game must already be running when launchGame returns: loaded,
    // active and with every gap filled.
    if (!c.panel) {
      ASSERT_TRUE(screen->gsm);
      EXPECT_EQ(screen->gsm->gameStatus, gameStateModel::kActive);
      EXPECT_EQ(screen->numGaps(), 0);
    }
    screen->cleanUp();
  }
}

TEST_F(DisplayTest, GigawattGameBonusByUpgrade) {
  openScreen(5);
  screen->gsm->scoreForGigawattBonus = 399;
  EXPECT_EQ(screen->gigawattGameBonus(), 1);
  auto gigawatts = gigawattManager::instance();
  // A large sum, so that both purchases below can be paid for.
  gigawatts->addWatts(1000000);
  ASSERT_TRUE(gigawatts->powerPlantPurchase(gigawattManager::kSlotGWScoreBonus1));
  ASSERT_TRUE(gigawatts->powerPlantPurchase(gigawattManager::kSlotGWScoreBonus2));
  ASSERT_EQ(gigawatts->upgradeGWScoreBonus(), 4);
  // The same 399 points now give 3 where they gave 1. The upgrade value of 4 is therefore not a
  // plain multiplier on the earlier result, which would give 4.
  EXPECT_EQ(screen->gigawattGameBonus(), 3);
  screen->cleanUp();
}

}  // namespace

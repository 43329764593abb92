// The one-player game types' screens: what the sandbox, the broken challenge and the reverse
// game change in the board's rules, and that the screen switch makes each of them.
#include <cstdlib>
#include <filesystem>

#include "BoardBot.h"
#include "BoardFixture.h"
#include "UIRenderer.h"
#include "NSUserDefaults.h"
#include "UILabel.h"
#include "board/GameControllers.h"
#include "board/brokenGameController.h"
#include "board/reverseGameController.h"
#include "board/sandboxGameController.h"
#include "model/PlayerMoveData.h"
#include "model/foundListData.h"
#include "common/ScreenClass.h"
#include "startup/vorlixAppDelegate.h"

namespace {

class GameTypesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Comes before any openType call, which finds its screen class by name and gives up with null
    // when no class answers to it.
    registerGameControllers();
    recordDialogRequests();
  }
  // The screen the screen switch makes for the type, over a new game of the type.
  Ref<gameViewController> openType(int type) {
    // The old screen is cleaned up before the type changes, so its cleanUp still runs under the
    // type it was opened for. The test for null covers the first call and a test that has dropped
    // the screen itself.
    if (screen) screen->cleanUp();
    useGameType(type);
    const ScreenClass* made = ScreenClass::named(vorlixAppDelegate::gameControllerNameFor(type, true));
    if (!made) return nullptr;
    showOverNewGame(std::dynamic_pointer_cast<gameViewController>(made->makeController()), type);
    return screen;
  }
  // A board without words, so that swaps only move letters.
  void plantWordless() {
    // Across and down a q always meets an x, while diagonal neighbours are alike: (0,0) and (1,1)
    // are both q. A straight swap therefore changes letters, and a diagonal one only exchanges
    // tiles.
    plant({"qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq"});
  }
  // The bot is made anew for each click because openType replaces the screen in the middle of a
  // test.
  void click(int row, int col) { BoardBot(*window_, screen).click({row, col}); }
  // Reads the player's stored count straight from the defaults, so a test can tell it apart from
  // the count the open screen works with.
  static int storedSuperSwaps() {
    return static_cast<int>(NSUserDefaults::standardUserDefaults()->integerForKey("numSuperSwaps"));
  }
};

TEST_F(GameTypesTest, TheScreenSwitchMakesEachOneTypesScreen) {
  const struct {
    int type;
    const char* className;
  } cases[] = {{1, "sandboxGameController"}, {2, "brokenGameController"}, {4, "reverseGameController"},
               {5, "normalGameController"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const auto made = openType(c.type);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->className(), c.className);
  }
}

TEST_F(GameTypesTest, ANewGameOpensItsTypesPanels) {
  const struct {
    int type;
    int startAtLevel;
    std::vector<int> panels;
  } cases[] = {{1, 1, {13}}, {4, 1, {13}}, {2, 1, {64, 14}}, {2, 3, {14}}};
  // The lists are compared whole, so an extra panel or another order fails too. Type 2 asks for 64
  // and then 14 from level 1, but only for 14 from level 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " from level " << c.startAtLevel);
    const auto game = openType(c.type);
    // setDefaults starts every game at level 1; a later start is set after it.
    rules().startAtLevel = c.startAtLevel;
    // Drops whatever opening the screen asked for, leaving only the panels of doPLAY_newGame.
    requests.clear();
    game->doPLAY_newGame();
    EXPECT_EQ(requests, c.panels);
  }
}

// The broken challenge's first panel carries the swaps the game starts with: its rules give jump
// swaps from level 1 (15 of them), and no basic, reverse or group swaps.
TEST_F(GameTypesTest, TheBrokenChallengesFirstPanelListsTheSwapsItStartsWith) {
  const auto game = openType(2);
  rules().startAtLevel = 1;
  Value panel;
  dialogManager::instance()->setRequestRecorder([&](const dialogManager::Request& r) {
    // The same start also asks for panel 14, so only the parameters of 64 are kept. If 64 never
    // comes, the value stays no dictionary and the assertion below stops the test before the
    // lookups.
    if (r.screen == 64) panel = r.params;
  });
  game->doPLAY_newGame();
  ASSERT_TRUE(panel.isDictionary());
  const auto count = [&](const char* key) { return static_cast<int>(panel.objectForKey(Value(key)).integerValue()); };
  EXPECT_EQ(count("numSwaps_new"), 0);
  EXPECT_GE(count("numJumpSwaps_new"), 15);
  // The floor of 15 alone would accept a panel with a wrong larger figure; this ties the panel to
  // the count in the game state.
  EXPECT_EQ(count("numJumpSwaps_new"), game->gsm->numJumpSwaps);
  EXPECT_EQ(count("numReverseSwaps_new"), 0);
  EXPECT_EQ(count("numGroupSwaps_new"), 0);
}

TEST_F(GameTypesTest, NoSuperSwapsOutsideTheNormalGameAndTheStoredCountSurvives) {
  // Stored before any screen opens. Each type below then tries to set 5 and to use a wrench, and
  // neither may reach this 3 or raise the screen's own count above 0.
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(3, "numSuperSwaps");
  for (const int type : {1, 2, 4}) {
    SCOPED_TRACE(type);
    const auto game = openType(type);
    game->setNumSuperSwaps(5);  // a wrench bought or the free one awarded
    game->executeWrenchFirst();
    EXPECT_EQ(game->numSuperSwaps(), 0);
    EXPECT_EQ(game->gsm->numSuperSwaps, 0);
    EXPECT_EQ(game->superSwapLabel->text(), "0");
    EXPECT_EQ(storedSuperSwaps(), 3);
  }
  // Opening this screen first cleans up the reverse game's, so the 3 has outlived the setters and
  // the cleanups of all three types.
  const auto normal = openType(5);
  EXPECT_EQ(normal->numSuperSwaps(), 3) << "the next normal game has the player's count";
}

TEST_F(GameTypesTest, TheSandboxAndTheReverseGameAlwaysHaveOneApocalypseSwap) {
  for (const int type : {1, 4}) {
    SCOPED_TRACE(type);
    const auto game = openType(type);
    // One request below the fixed count, one above it and one negative: each must end as 1, so the
    // setter ignores its argument in these types.
    for (const int asked : {0, 5, -2}) {
      game->setNumApocalypseSwaps(asked);
      EXPECT_EQ(game->gsm->numApocalypseSwaps, 1);
    }
  }
  // The normal game starts with 1 as well, so the start value tells the types apart in nothing;
  // only the setter's 0 taking effect does.
  EXPECT_EQ(openType(5)->gsm->numApocalypseSwaps, 1);
  screen->setNumApocalypseSwaps(0);
  EXPECT_EQ(screen->gsm->numApocalypseSwaps, 0) << "the normal game counts them down";
}

TEST_F(GameTypesTest, ASavedGameLoadsWithoutMines) {
  for (const int type : {1, 2, 4}) {
    SCOPED_TRACE(type);
    const auto game = openType(type);
    const auto saved = game->gsm;
    // The marks go on the tiles of the state the screen already holds, and the same state is
    // loaded again. The load itself has to clear them, since nothing else runs in between.
    for (const auto& tile : saved->pieceList) tile->setIsMine(true);
    game->loadBoard(saved);
    for (const auto& tile : saved->pieceList) EXPECT_FALSE(tile->isMineTile());
  }
}

TEST_F(GameTypesTest, SandboxSwapsAreFreeAndLeaveNoTrace) {
  const auto game = openType(1);
  plantWordless();
  gameStateModel& g = *game->gsm;
  g.playerLastMove = std::make_shared<PlayerMoveData>();
  g.setNumSwaps(7);
  g.numSwapsUsed = 30;  // past the point where a game without blanks hints at them
  g.numUndos = 3;
  game->busy = false;
  // Emptied so that a 27 found in the list later could only come from this swap.
  game->waitingAlertList.clear();
  click(3, 3);
  click(3, 4);
  // Checked first because the unchanged counts below would also hold if the clicks had been
  // ignored.
  EXPECT_EQ(game->prevMoveType, 2) << "the swap took place";
  EXPECT_EQ(g.numSwaps, 7);
  EXPECT_EQ(g.numSwapsUsed, 30);
  EXPECT_EQ(game->lastSwapTypeUsed, 0);
  EXPECT_TRUE(g.playerLastMove->moveTypes.isNull() || g.playerLastMove->moveTypes.array().empty());
  EXPECT_EQ(std::count(game->waitingAlertList.begin(), game->waitingAlertList.end(), 27), 0);
  // Lets the swap play out before it is undone.
  advance(1.0);
  game->executeUndo();
  EXPECT_EQ(g.numSwaps, 7) << "an undo gives nothing back";
  EXPECT_EQ(g.numUndos, 3) << "and uses up no undo";
}

TEST_F(GameTypesTest, TheSandboxNeverEndsByLevels) {
  const auto game = openType(1);
  plantWordless();
  gameStateModel& g = *game->gsm;
  const int levels = static_cast<int>(rules().tuning.levelList.size());
  ASSERT_GT(levels, 1);
  // Levels count from 0 here, so with N entries in the list the last one is N - 1. There is no
  // entry after it for the words set below to lead to.
  g.setCurLevel(levels - 1);
  g.setNumSwaps(20);
  // Enough words for the last level and more.
  g.setNumWordsFormed(g.threshholdLastLevelUp + 1000);
  game->busy = false;
  requests.clear();
  game->checkForNewLevel();
  // Long enough for a panel or a level change that is started with a delay to show itself before
  // the checks.
  advance(10.0);
  EXPECT_EQ(g.curLevel, levels - 1) << "it stays on the last level";
  EXPECT_NE(g.gameStatus, gameStateModel::kAllLevelsDone);
  for (const int panel : {33, 66}) EXPECT_EQ(std::count(requests.begin(), requests.end(), panel), 0);
  // Swaps are still in hand, 20 from above, so neither the levels nor the swaps give a reason to
  // end.
  EXPECT_FALSE(game->checkForGameOver());
}

TEST_F(GameTypesTest, SandboxAndReverseWordsCountAsTheSandboxsAndGoToItsLeaderboards) {
  for (const int type : {1, 4}) {
    SCOPED_TRACE(type);
    const auto game = openType(type);
    CumulativeCounters& cum = rules().counters;
    // Both totals are compared with their values from before, so the test doesn't depend on what
    // the counters already held.
    const int sandboxBefore = cum.numWordsFormedCum_sandbox, lifetimeBefore = cum.numWordsFormedCum;
    const std::size_t tubeBefore = game->tubePlacards.size();
    game->addWordToList_collapseCount_matchCount(foundListData::initWithWord_andScore("stone", 40), 0, -1);
    // The last argument is 2 here and -1 for the first word. Of the two calls only the first
    // raises the sandbox total and adds a placard.
    game->addWordToList_collapseCount_matchCount(foundListData::initWithWord_andScore("tone", 30), 0, 2);
    EXPECT_EQ(cum.numWordsFormedCum_sandbox, sandboxBefore + 1) << "only the welded word counts";
    EXPECT_EQ(cum.numWordsFormedCum, lifetimeBefore);
    game->addLevelSpacer();
    EXPECT_EQ(game->tubePlacards.size(), tubeBefore + 1) << "the word's placard, no separator";
    // The setters are asked for 7 more than the present value, so a setter that stored its
    // argument would show in the group countdown.
    const int countdown = game->gsm->pointsTillGroupSwapReset;
    game->setPointsTillGroupSwapReset(countdown + 7);
    game->setPointsTillJumpSwapReset(countdown + 7);
    game->setPointsTillReverseSwapReset(countdown + 7);
    EXPECT_EQ(game->gsm->pointsTillGroupSwapReset, countdown);

    auto& scores = trail.scores;
    scores.clear();
    game->gsm->setStat_highestScoredWord(77);
    game->cleanUp();
    // Guards the two indexed reads below; a cleanup that reported fewer scores stops the test
    // here.
    ASSERT_GE(scores.size(), 2u);
    EXPECT_EQ(scores[0].leaderboard, "grp.sandboxTotalWordsVorlix");
    EXPECT_EQ(scores[0].value, cum.numWordsFormedCum_sandbox);
    EXPECT_EQ(scores[1].leaderboard, "grp.sandboxHighestWordScore");
    EXPECT_EQ(scores[1].value, 77);
    // This screen has been cleaned up already. Left in place, it would be cleaned up a second time
    // by the next openType.
    screen.reset();
  }
}

TEST_F(GameTypesTest, TheBrokenChallengeAndTheReverseGameGiveNoEndOfLevelSwaps) {
  for (const int type : {2, 4}) {
    SCOPED_TRACE(type);
    const auto game = openType(type);
    game->gsm->setNumSwaps(40);
    game->gsm->numMetaLevel = 3;
    // The bonus worked out from 40 swaps is above 0, so the 0 on the next line comes from the
    // type's rule and not from there being nothing to give.
    EXPECT_GT(game->eolSwapBonus(), 0);
    EXPECT_EQ(game->nextLevelBonusSwaps(), 0);
  }
}

TEST_F(GameTypesTest, OnlyTheSandboxShowsItsInfinityPlates) {
  for (const int type : {1, 2, 4, 5}) {
    SCOPED_TRACE(type);
    const auto game = openType(type);
    for (const auto& plate : {game->infinitySwapCoverup, game->infinityReverseSwapCoverup, game->infinityGroupSwapCoverup,
                              game->infinityJumpSwapCoverup, game->infinityLevelCoverup})
      EXPECT_EQ(plate->isHidden(), type != 1);
  }
  // The loop ended on the normal game, so the sandbox is opened again for the picture.
  openType(1);
  // VORLIX_BOARD_PNG_DIR keeps the picture for a look.
  const char* keep = std::getenv("VORLIX_BOARD_PNG_DIR");
  const std::string path = (keep ? std::filesystem::path(keep) : folder_) / "sandbox-board.png";
  ASSERT_TRUE(UIRenderer::renderToPNG(*screen->view(), 768, 1024, path));
  // A floor on the size, so that a picture with next to nothing drawn in it does not pass.
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}  // namespace

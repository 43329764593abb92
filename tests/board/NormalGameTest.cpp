// The normal game's board screen: what a new game opens and hides, and what a loaded one drops.
#include "BoardFixture.h"
#include "NSUserDefaults.h"
#include "UIButton.h"
#include "board/GameControllers.h"
#include "board/normalGameController.h"
#include "common/ScreenClass.h"

namespace {

// Drives normalGameController through the board fixture and judges it by the state it leaves in
// gsm and by the dialog requests it makes. SetUp hooks a recorder into the dialogManager
// singleton, so requests land in panels in order, the newest at the back. The new-game test
// empties panels just before the call it checks, so that only that call's requests count.
class NormalGameTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    dialogManager::instance()->setRequestRecorder([this](const dialogManager::Request& r) { panels.push_back(r); });
  }
  Ref<normalGameController> openNormal() { return openScreenOf<normalGameController>(5); }
  std::vector<dialogManager::Request> panels;
};

TEST_F(NormalGameTest, ANewGameHidesTheSpecialSwapDisplaysAndOpensTheLevelPanel) {
  const struct {
    bool restart;
    int startAtLevel;
    unsigned panel;
    bool tutorialOnClose;
  } cases[] = {{false, 1, 64, true}, {true, 1, 74, true}, {false, 3, 64, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    auto game = openNormal();
    rules().startAtLevel = c.startAtLevel;
    // All five flags start at 1, so a 0 afterwards can only come from the new game; the two
    // unveiling flags must come through untouched.
    game->enableDisplay = {1, 1, 1, 1, 1};
    panels.clear();
    game->restartingNewGame = c.restart;
    game->doPLAY_newGame();
    // Flags 0-2 were cleared; a count the new game hands out turns its own flag back on.
    const gameStateModel& start = *game->gsm;
    EXPECT_EQ(game->enableDisplay[0], start.numReverseSwaps > 0);
    EXPECT_EQ(game->enableDisplay[1], start.numGroupSwaps > 0);
    EXPECT_EQ(game->enableDisplay[2], start.numJumpSwaps > 0);
    EXPECT_EQ(game->enableDisplay[unveiling::kGigawattFlag], 1);
    EXPECT_EQ(game->enableDisplay[unveiling::kWrenchFlag], 1);
    ASSERT_FALSE(panels.empty());
    const auto& panel = panels.back();
    EXPECT_EQ(panel.screen, c.panel);
    EXPECT_EQ(panel.hasOnClose, c.tutorialOnClose);
    const gameStateModel& g = *game->gsm;
    // The panel counts levels from 0 while numMetaLevel counts from 1: meta level 1 is sent as 0.
    EXPECT_EQ(panel.params["curLevel"].intValue(), g.numMetaLevel - 1);
    EXPECT_EQ(panel.params["newBoardBonus"].intValue(), 0);
    for (const auto& [key, count] : {std::pair<const char*, int>{"numSwaps", g.numSwaps},
                                     {"numGroupSwaps", g.numGroupSwaps},
                                     {"numReverseSwaps", g.numReverseSwaps},
                                     {"numJumpSwaps", g.numJumpSwaps}}) {
      EXPECT_EQ(panel.params[key].intValue(), count) << key;
      EXPECT_EQ(panel.params[std::string(key) + "_new"].intValue(), count) << key;
    }
    game->cleanUp();
  }
}

TEST_F(NormalGameTest, ALoadedGameCarriesNoMines) {
  auto game = openNormal();
  auto saved = game->gsm;
  for (const auto& tile : saved->pieceList) tile->setIsMine(true);
  // Without this, an empty piece list would let both loops pass with nothing tested.
  ASSERT_FALSE(saved->pieceList.empty());
  game->loadBoard(saved);
  for (const auto& tile : saved->pieceList) EXPECT_FALSE(tile->isMineTile());
}

TEST_F(NormalGameTest, TheNormalGameTypeHasItsRegisteredScreen) {
  registerGameControllers();
  // The screen is looked up by its name as text, so registration has to come first; the cast below
  // then proves that the name leads to this very class.
  const ScreenClass* c = ScreenClass::named("normalGameController");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<normalGameController>(c->makeController()), nullptr);
}

}  // namespace

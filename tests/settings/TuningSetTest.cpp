// The tuning set and the level values the settings object holds for the selected game type.
#include "SettingsFixture.h"

namespace {

class TuningSetTest : public SettingsFixture {
 protected:
  TuningSetTest() : rm(startUp()) {}
  ResourceManager& rm;
};

TEST_F(TuningSetTest, TheSelectedTypeLoadsItsBuiltInSetUnlessAStoredOneIsAskedFor) {
  rm.preferencesSelected = 2;
  rm.loadState();
  EXPECT_EQ(rm.tuning.levelList.size(), 10u);
  EXPECT_EQ(rm.tuning.jumpSwapBonus, 5);

  // A changed set stored under its type comes back only when asked for.
  rm.tuning.jumpSwapBonus = 77;
  rm.tuning.levelList.pop_back();
  rm.saveState();
  rm.loadState();
  EXPECT_EQ(rm.tuning.jumpSwapBonus, 5);
  rm.usePrefsFromDisk = true;
  rm.loadState();
  EXPECT_EQ(rm.tuning.jumpSwapBonus, 77);
  EXPECT_EQ(rm.tuning.levelList.size(), 9u);

  // Nothing stored for the normal game: its built-in set, even from disk.
  rm.preferencesSelected = 5;
  rm.loadState();
  EXPECT_EQ(rm.tuning.levelList.size(), 30u);
}

TEST_F(TuningSetTest, ANewSetKeepsTheLevelStateOnItsLevels) {
  rm.createDefaults(4);
  rm.setCurLevel(99);
  EXPECT_EQ(rm.level.curLevel, 29);
  rm.createDefaults(0);
  rm.setCurLevel(99);
  EXPECT_EQ(rm.level.curLevel, 14);
  EXPECT_EQ(rm.level.calcNumMetaLevels(), 1);
}

// In the two-player game a double-word tile needs the game in progress to have two basic swaps.
TEST_F(TuningSetTest, TwoPlayerDoubleWordsFollowTheSwapsOfTheGameInProgress) {
  rm.preferencesSelected = 3;
  rm.loadState();
  rm.setCurLevel(0);
  auto game = gameStateModel::create();
  gameManager::instance()->setGameInProgress(game);
  const struct {
    int swaps;
    int special;
  } cases[] = {{1, LevelState::kNone}, {2, LevelState::kDoubleWord}, {5, LevelState::kDoubleWord}};
  for (const auto& c : cases) {
    game->numSwaps = c.swaps;
    rm.level.specialTileIntervals.fill(0);
    rm.level.specialTileIntervals[LevelState::kDouble] = 100;  // long overdue
    EXPECT_EQ(rm.isThisTileSpecial('a'), c.special) << c.swaps << " swaps";
  }
  gameManager::instance()->setGameInProgress(nullptr);
  rm.level.specialTileIntervals.fill(0);
  rm.level.specialTileIntervals[LevelState::kDouble] = 100;
  EXPECT_EQ(rm.isThisTileSpecial('a'), LevelState::kNone);  // no game: no swaps
}

}  // namespace

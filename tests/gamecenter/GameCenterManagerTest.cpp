#include <gtest/gtest.h>

#include "gamecenter/GameCenterManager.h"
#include "model/ResourceManager.h"

namespace {

class GameCenterManagerTest : public ::testing::Test {
 protected:
  // The selected game type is all the manager reads of the settings object.
  GameCenterManagerTest() { g_ResManager = std::make_shared<ResourceManager>(); }
  ~GameCenterManagerTest() override {
    GameCenterManager::end();
    ResourceManager::end();
  }
};

TEST_F(GameCenterManagerTest, ReportsBeforeStartUpFindAManager) {
  ASSERT_FALSE(g_GCManager);
  GameCenterManager::instance()->reportScore_leaderBoard(1200, "highScore");
  GameCenterManager::initialize();  // start-up's own call keeps the manager that took the report
  EXPECT_EQ(g_GCManager->pendingScores, (std::vector<GameCenterManager::ScoreReport>{{"grp.highScore", 1200}}));
}

TEST_F(GameCenterManagerTest, AchievementsBelongToTheNormalGameAndAreReportedOnce) {
  const struct {
    int selected;
    const char* name;
    bool reported;
  } cases[] = {
      {5, "ShortCircuit", true},
      {5, "ShortCircuit", false},  // already complete
      {1, "ChainGang", false},
      {2, "BrokenChallengeCompleted", true},
      {3, "FlyingMetal", false},
      {5, "FlyingMetal", true},
  };
  auto gc = GameCenterManager::instance();
  for (const auto& c : cases) {
    g_ResManager->preferencesSelected = c.selected;
    const std::size_t before = gc->pendingAchievements.size();
    gc->reportAchievement(c.name);
    EXPECT_EQ(gc->pendingAchievements.size() - before, c.reported ? 1u : 0u) << c.name << " in " << c.selected;
  }
  EXPECT_EQ(gc->pendingAchievements,
            (std::vector<std::string>{"grp.ShortCircuit", "grp.BrokenChallengeCompleted", "grp.FlyingMetal"}));
}

}  // namespace

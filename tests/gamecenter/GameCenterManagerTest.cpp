// Reports of scores and achievements through the manager (the rules in front of Game Center).
#include "../SubmissionTrail.h"
#include "GameCenterFixture.h"

namespace {

class GameCenterReportsTest : public GameCenterFixture {
 protected:
  // Gains one entry per achievement submitted, prefix included, so its growth shows whether a
  // report went out.
  SubmissionTrail trail;
};

TEST_F(GameCenterReportsTest, AchievementsBelongToTheNormalGameRiseOnlyAndStopDuringReplay) {
  const auto gc = startManager();
  // Rising-only needs the player's achievements loaded, as after a sign-in.
  GameKitHelper::sharedGameKitHelper()->loadAchievements();
  settle();
  // The rows run in order against one manager and one store, so they depend on each other: 40 and
  // the second 50 are held back only because the first row already reported 50. FlyingMetal is
  // refused while disabled, then accepted in the last row, so a refused report must not count as
  // made.
  const struct {
    int selected;
    bool disabled;
    const char* name;
    float percent;
    bool reported;
  } cases[] = {
      {5, false, "ShortCircuit", 50, true},
      {5, false, "ShortCircuit", 40, false},  // never lowers
      {5, false, "ShortCircuit", 50, false},  // never repeats
      {1, false, "ChainGang", 100, false},
      {3, false, "ChainGang", 100, false},
      {2, false, "BrokenChallengeCompleted", 100, true},
      {5, true, "FlyingMetal", 100, false},  // the opponent's moves are being replayed
      {5, false, "FlyingMetal", 100, true},
  };
  for (const auto& c : cases) {
    g_ResManager->preferencesSelected = c.selected;
    gc->achievementsDisabled = c.disabled;
    // The trail keeps growing across rows, so each row is judged by the difference.
    const std::size_t before = trail.achievements.size();
    gc->reportAchievement_percentComplete(c.name, c.percent);
    settle();
    EXPECT_EQ(trail.achievements.size() - before, c.reported ? 1u : 0u) << c.name << " in " << c.selected;
  }
  // Read through the second connection, this shows what reached the store: no ChainGang, and
  // ShortCircuit still at 50.
  EXPECT_EQ(peer->achievements(kAlice),
            (std::map<std::string, double>{
                {"grp.BrokenChallengeCompleted", 100}, {"grp.FlyingMetal", 100}, {"grp.ShortCircuit", 50}}));
}

TEST_F(GameCenterReportsTest, BeforeTheAchievementsAreLoadedEachReportStartsFromZero) {
  const auto gc = startManager();
  gc->reportAchievement_percentComplete("Doh", 50);
  // With no loaded 50 to compare against, the lower 40 is submitted too.
  gc->reportAchievement_percentComplete("Doh", 40);
  settle();
  EXPECT_EQ(trail.achievements, (std::vector<std::string>{"grp.Doh", "grp.Doh"}));
  EXPECT_EQ(peer->achievements(kAlice).at("grp.Doh"), 50) << "the store keeps the higher percent";
}

TEST_F(GameCenterReportsTest, ScoresGoOutWithThePrefixAndTheirSign) {
  const auto gc = startManager();
  gc->reportScore_leaderBoard(-7, "highScore");
  gc->reportScore_leaderBoard(1200, "stat2Pwins");
  settle();
  ASSERT_EQ(peer->scores("grp.highScore").size(), 1u);
  EXPECT_EQ(peer->scores("grp.highScore")[0].value, -7);
  EXPECT_EQ(peer->scores("grp.stat2Pwins")[0].playerID, kAlice);
}

TEST_F(GameCenterReportsTest, NoManagerBeforeStartUpMakesIt) {
  // The fixture signs a player in but makes no manager, and its teardown ends any left by an
  // earlier test.
  EXPECT_FALSE(GameCenterManager::instance());
  GameCenterManager::initialize();
  // Holding this reference keeps the first manager alive, so a replacement could not reuse its
  // address and pass as equal.
  const auto made = g_GCManager;
  GameCenterManager::initialize();
  EXPECT_EQ(g_GCManager, made);
}

}  // namespace

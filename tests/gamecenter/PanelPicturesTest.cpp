// The Game Center panels as the player sees them, rendered into the build's review folder:
// the sign-in panel, the matchmaker, the leaderboards, the achievements, a banner and the
// developer test screen. Each picture is also checked for what it must show.
#include <filesystem>

#include "GKAchievementDescription.h"
#include "GKAchievementViewController.h"
#include "GKLeaderboardViewController.h"
#include "GKSignInViewController.h"
#include "GKTurnBasedMatchmakerViewController.h"
#include "GameCenterFixture.h"
#include "UIRenderer.h"
#include "UIViewAnimator.h"
#include "gamecenter/gsGameCenterTest.h"

namespace {

class PanelPicturesTest : public GameCenterFixture {
 protected:
  std::string snapshot(const std::string& name) {
    settle();
    UIViewAnimator::shared().finishAll();
    const auto dir = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    EXPECT_TRUE(UIRenderer::renderToPNG(*window, 768, 1024, path));
    return path;
  }
  void show(const Ref<UIViewController>& panel) {
    ASSERT_TRUE(GKDialogController::sharedDialogController()->presentViewController(panel));
    settle();
  }
};

TEST_F(PanelPicturesTest, SignInPanel) {
  const auto panel = GKSignInViewController::create([](const std::string&) {});
  show(panel);
  panel->aliasField()->setText("Sparky");
  snapshot("gamecenter-signin.png");
  EXPECT_EQ(panel->view()->frame(), CGRectMake(174, 390, 420, 244)) << "centred over the window";
}

// The panel with a notice above the field and a refusal under it, the longest texts it shows:
// all of both must show, and the panel grows to hold them.
TEST_F(PanelPicturesTest, SignInPanelWithANotice) {
  const auto panel = GKSignInViewController::create(
      [](const std::string&) {},
      "it looks like the alias of another player; if it was yours, it stays with the identity that could not be read",
      "Game Center has not taken your alias yet: it is kept and tried again at least once a minute while the game "
      "runs, and Sign In tries it now. The store's answer: cannot reach the PostgreSQL store: connection to server "
      "at \"games.example.org\" (192.0.2.7), port 5432 failed",
      "Sparky");
  show(panel);
  snapshot("gamecenter-signin-notice.png");
  EXPECT_EQ(panel->view()->frame().size.height, 318) << "taller by the notice";
  for (const auto& label : {panel->noticeLabel(), panel->refusalLabel()}) {
    ASSERT_TRUE(label);
    const auto whole = UILabel::create(label->frame());
    whole->setFont(label->font());
    whole->setNumberOfLines(0);
    whole->setText(label->text());
    EXPECT_LE(whole->displayedLineCount(), label->numberOfLines()) << label->text();
    EXPECT_LE(label->textRect().size.height, label->frame().size.height) << label->text();
  }
}

TEST_F(PanelPicturesTest, MatchmakerLeaderboardAndAchievements) {
  peer->savePlayer(kBob, "Bob");
  peer->findMatch(kAlice, kBob, "M1", clock_->now());
  peer->findMatch(kBob, kAlice, "M2", clock_->now());
  peer->endTurn("M2", kBob, 1, Data{1}, "BOB welded a turn. Your move!", clock_->now());
  peer->findMatch(kAlice, "", "M3", clock_->now());
  auto matchmaker = GKTurnBasedMatchmakerViewController::initWithMatchRequest(std::make_shared<GKMatchRequest>());
  show(matchmaker);
  ASSERT_EQ(matchmaker->matches().size(), 3u);
  EXPECT_NE(GKTurnBasedMatchmakerViewController::rowText(*matchmaker->matches()[1], kAlice).find("Your move"),
            std::string::npos);
  snapshot("gamecenter-matchmaker.png");

  peer->reportScore(kBob, "grp.highScore", 12840, 1);
  peer->reportScore(kAlice, "grp.stat2Pwins", 3, 1);
  const auto board = GKLeaderboardViewController::create([](GKListPanel&) {});
  show(board);
  ASSERT_EQ(board->rows().size(), 2u);
  // Each board by its title, not its identifier.
  EXPECT_EQ(board->rows()[0], (std::pair<std::string, std::string>{"High Score  (Bob)", "12840"}));
  EXPECT_EQ(board->rows()[1], (std::pair<std::string, std::string>{"Two-Player Wins  (Alice)", "3"}));
  snapshot("gamecenter-leaderboard.png");

  peer->reportAchievement(kAlice, "grp.Namesake", 100);
  peer->reportAchievement(kAlice, "grp.AbleWasIereIsaWelbA", 40);
  const auto achievements = GKAchievementViewController::create([](GKListPanel&) {});
  show(achievements);
  // The two begun, then every other achievement of the bundle's list, locked.
  const auto all = GKAchievementDescription::bundleDescriptions();
  ASSERT_GT(all.size(), 2u);
  ASSERT_EQ(achievements->rows().size(), all.size());
  EXPECT_EQ(achievements->rows()[0], (std::pair<std::string, std::string>{"Able Was I Ere I Saw Elba", "40%"}))
      << "titled from the bundle's list";
  EXPECT_EQ(achievements->rows()[1].second, "100%");
  for (std::size_t i = 2; i < all.size(); ++i) EXPECT_EQ(achievements->rows()[i].second, "Locked") << i;
  snapshot("gamecenter-achievements.png");
}

TEST_F(PanelPicturesTest, BannerAndDeveloperScreen) {
  const auto screen = GameState::create<gsGameCenterTest>(CGRectMake(0, 0, 768, 1024), nullptr);
  window->addSubview(screen);
  snapshot("gamecenter-test-screen.png");
  const auto banner = GKAchievementNotification::initWithAchievementDescription(
      std::make_shared<GKAchievementDescription>("grp.Vorlix", "Vorlix", "You earned Vorlix. Keep welding!"));
  banner->setFrame(banner->kGKAchievementFrameEnd);
  banner->setImage(UIImage::imageNamed("gk-icon.png"));
  window->addSubview(banner);
  snapshot("gamecenter-banner.png");
}

}  // namespace

// Golden renders of filled screens over a stand-in board, written to build/review for a look as a
// player would see them: the level panels mid-way and after their steps, the game-completed
// panel, the game menu, the power-up panel after its show and the two-player reports.
#include <filesystem>

#include "DialogTestFixture.h"
#include "UIRenderer.h"
#include "layouts/DialogLayoutHost.h"
#include "model/gameStateModel.h"
#include "model/statsModel.h"

using namespace dialogtest;

namespace {
class ScreenRenders : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    layouts::installDialogLayouts();
    game->view()->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.10, 0.12, 0.16, 1));
    const Ref<UIView> board = UIView::create(CGRectMake(40, 33, 688, 688));
    board->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.45, 0.47, 0.50, 1));
    game->view()->insertSubview_atIndex(board, 0);
    game->gsm = gameStateModel::create();
    game->gsm->currentPlayerStats = std::make_shared<statsModel>();
    game->gsm->remotePlayerStats = std::make_shared<statsModel>();
    review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
    std::filesystem::create_directories(review);
  }
  void render(unsigned screen, Value p, double after, const std::string& name) {
    freshManagerFor(screen);
    ASSERT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(screen, std::move(p), nullptr, nullptr, false));
    advance(after);
    EXPECT_TRUE(UIRenderer::renderToPNG(*window_, 1440, 810, (review / name).string()));
    if (const Ref<dialog> d = manager->currentDialog(dialogScreenRow(screen)->placement)) d->closeDialog();
    advance(1);
  }
  std::filesystem::path review;
};
}  // namespace

TEST_F(ScreenRenders, FilledScreens) {
  game->gsm->setScore(12840);
  game->gsm->setNumWordsFormed(87);
  game->gsm->setStat_longestCascade(6);
  render(31, params({{"curLevel", 3}, {"numSwaps", 4}, {"numReverseSwaps", 2}, {"numGroupSwaps", 1}, {"numJumpSwaps", 1},
                     {"newBoardBonus", 575}}),
         6.0, "screen-31-after-steps.png");
  render(32, params({{"curLevel", 3}, {"pendingBonusSwaps", 3}, {"numSwaps", 4}, {"numSwaps_new", 12},
                     {"numReverseSwaps_new", 3}, {"numGroupSwaps_new", 2}, {"numJumpSwaps_new", 1}}),
         2.6, "screen-32-mid-reveal.png");
  render(66, params({{"gigawattGameBonus", 40}, {"finishBonus", 500}}), 3.0, "screen-66.png");
  render(63, Value(), 0.5, "screen-63.png");
  Value availability;
  for (int i = 0; i < 5; ++i) availability.setObjectForKey(Value(std::array{1, 1, 0, 0, 2}[i]), Value(i));
  game->gsm->numTurns = 3;
  render(89, params({{"powerupAvailability", availability}}), 3.0, "screen-89-after-show.png");
  render(91, params({{"player alias", "rivet"}, {"points ahead", -7}, {"score", 212}, {"words welded", 9},
                     {"words remaining", 31}, {"mine", true}}),
         0.5, "screen-91.png");
  game->gsm->numTurns = 6;
  render(117, params({{"local player alias", "anvil"}, {"remote player alias", "rivet"}, {"words remaining", 24},
                      {"highest word score", 96}, {"highest word score string", "quartz"}}),
         0.5, "screen-117.png");
  const Ref<gameStateModel> finished = gameStateModel::create();
  finished->currentPlayerStats = std::make_shared<statsModel>();
  finished->remotePlayerStats = std::make_shared<statsModel>();
  finished->currentPlayerStats->score = 3120;
  finished->remotePlayerStats->score = 3455;
  render(119, params({{"game data", Value(finished)}, {"gigawattGameBonus", 100}, {"local player alias", "anvil"},
                      {"remote player alias", "rivet"}}),
         2.0, "screen-119.png");
  finished->currentPlayerStats->isWinner = true;
  finished->currentPlayerStats->score = 3455;
  finished->remotePlayerStats->score = 3120;
  render(119, params({{"game data", Value(finished)}, {"gigawattGameBonus", 100}, {"local player alias", "anvil"},
                      {"remote player alias", "rivet"}}),
         2.0, "screen-119-won.png");
}

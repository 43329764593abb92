// The pictures a game holds as it goes from level to level on one board screen, drawn as the
// window draws it, with every panel and tutorial looked at before it is answered.
#include <vector>

#include "BoardBot.h"
#include "BoardFixture.h"
#include "CGImage.h"
#include "UIRenderer.h"
#include "board/normalGameController.h"
#include "layouts/DialogLayoutHost.h"

namespace {

class LevelPicturesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    rules().buildDictionary();
    // The panels with their real layouts and pictures, as start-up installs them.
    layouts::installDialogLayouts();
  }
  void TearDown() override {
    BoardTest::TearDown();
    dialog::setLayoutBuilder(nullptr);
  }
};

// Levels 1 to 6 of a normal game (three words each) bring the level panels and the tutorials of
// the special swaps; each closes before its level is played. What they drew must not pile up
// from level to level: as each level is reached, the pixels held stay where reaching level 2
// left them, give or take the few tile faces a new level's letters bring. Before the pictures
// were let go at a level change, they grew from 22 MB at level 2 to 28 MB at level 6.
TEST_F(LevelPicturesTest, ReachingALevelLetsGoOfWhatTheClosedPanelsDrew) {
  constexpr int kLastLevel = 6;
  constexpr double kMegabyte = 1024.0 * 1024.0;
  auto game = openScreenOf<normalGameController>(5);
  for (const auto& level : rules().tuning.levelList) level->numWordsNextLevel = 3;
  RandomSource::seed(11);
  game->launchGame();
  BoardBot bot(*window_, game);
  UIRenderer renderer(1440, 810);
  // Megabytes of pixels held at the first moment of each level from the second on.
  std::vector<double> heldAtLevelStart;
  int level = game->gsm->curLevel;
  int step = 0;
  // Runs the clock as BoardBot::settle does, drawing every third step, and draws each panel for
  // a second before answering it.
  const auto settleDrawing = [&] {
    double stillFor = 0;
    for (double t = 0; t < 300 && stillFor < 1.0; t += BoardBot::kStep) {
      if (game->gsm->curLevel != level) {
        level = game->gsm->curLevel;
        heldAtLevelStart.push_back(CGImage::pixelBytesHeld() / kMegabyte);
      }
      if (++step % 3 == 0) renderer.renderAll(*window_);
      if (bot.gameOverPanelOpen()) return;
      if (const auto open = BoardBot::topDialog(); open && !open->isClosing)
        for (int i = 0; i < 10; ++i) {
          NSRunLoop::mainRunLoop().advanceBy(BoardBot::kStep);
          renderer.renderAll(*window_);
        }
      if (bot.answerOneDialog()) stillFor = 0;
      NSRunLoop::mainRunLoop().advanceBy(BoardBot::kStep);
      stillFor = bot.still() ? stillFor + BoardBot::kStep : 0;
    }
  };
  settleDrawing();
  for (int move = 0; move < 100 && game->gsm->curLevel + 1 < kLastLevel; ++move) {
    const auto pair = bot.findSwap(BoardBot::Aim::kFormWords);
    ASSERT_TRUE(pair) << "no pair left at move " << move;
    bot.click(pair->first);
    bot.click(pair->second);
    settleDrawing();
  }
  ASSERT_EQ(game->gsm->curLevel + 1, kLastLevel);
  ASSERT_EQ(heldAtLevelStart.size(), static_cast<std::size_t>(kLastLevel - 1));
  for (std::size_t i = 1; i < heldAtLevelStart.size(); ++i)
    EXPECT_LE(heldAtLevelStart[i], heldAtLevelStart.front() + 1.0)
        << "level " << i + 2 << " against level 2: " << heldAtLevelStart[i] << " MB, " << heldAtLevelStart.front()
        << " MB";
}

}  // namespace

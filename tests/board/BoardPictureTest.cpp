// The board laid out headless on the 1440 by 810 surface, drawn to a picture that a developer
// can look at (VORLIX_BOARD_PNG names the file to keep).

#include <cstdlib>
#include <filesystem>

#include "BoardFixture.h"
#include "PictureDifference.h"
#include "UIRenderer.h"
#include "UIScrollView.h"
#include "UIWindow.h"
#include "UILabel.h"
#include "board/wordFoundView.h"
#include "common/numberController.h"
#include "dialogs/dialogManager.h"
#include "model/gameManager.h"

namespace {

class BoardPictureTest : public BoardTest {};

TEST_F(BoardPictureTest, LayoutDrawsTheBoardTubeAndCounters) {
  openScreen(5);
  plant({"catsbdfg", "hkmnrate", "bdfgbdfg", "hkmnhkmn", "bdfstone", "hkmnhkmn", "tablhkmn", "catsesbd"});
  tileAt(0, 0)->setSpecial(3);
  tileAt(2, 2)->setSpecial(6);
  tileAt(4, 4)->setSpecial(7);
  screen->gsm->setNumSwaps(23);
  screen->addToScore(1234);
  screen->addLevelSpacer();
  for (const char* w : {"stones", "cats", "rate"})
    screen->addTubeEntry(wordFoundView::initWithWord_andScore(w, 65));
  // A level past 9 shows both its digits in the level's window.
  screen->levelDisplay->update_animated(12, false);
  advance(6);
  EXPECT_EQ(screen->levelLabel_2->text(), "1");
  EXPECT_EQ(screen->levelLabel_1->text(), "2");

  // Every named view sits where the layout puts it.
  EXPECT_EQ(screen->board->frame(), gameViewController::kBoardFrame);
  EXPECT_EQ(screen->scrollView->frame(), CGRectMake(114, 730, 540, 43));
  EXPECT_EQ(tileAt(7, 7)->frame(), CGRectMake(602, 602, 86, 86));
  EXPECT_EQ(screen->tubePlacards.size(), 5u);  // the gap, the separator and three words

  const char* keep = std::getenv("VORLIX_BOARD_PNG");
  const std::string path = keep ? keep : (folder_ / "board.png").string();
  ASSERT_TRUE(UIRenderer::renderToPNG(*screen->view(), 1440, 810, path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

// Only the areas that changed are drawn each frame; every frame of a full fall must still be the
// picture the whole screen drawn afresh would be, to the byte. Overlays shown and hidden on
// falling tiles mid-fall check that what a hidden part leaves behind is redrawn too.
TEST_F(BoardPictureTest, FallingTilesDrawnFrameByFrameMatchTheWholeScreenDrawnAfresh) {
  openScreen(5);
  tileAt(2, 3)->setIsGigawatt(true);
  advance(6);
  UIRenderer frames(1440, 810), whole(1440, 810);
  frames.renderAll(*window_);
  screen->animatedList.clear();
  for (int r = 0; r < gameStateModel::kRows; ++r)
    for (int c = 0; c < gameStateModel::kCols; ++c) {
      const Ref<shapeBlock> tile = tileAt(r, c);
      const CGPoint home = tile->center();
      // Rows start at different heights, so that tiles overlap and land apart.
      tile->setCenter(CGPointMake(home.x, home.y - gameViewController::kBoardFrame.size.height + 40 * (c % 3)));
      tile->animateTile(static_cast<float>(home.y));
      screen->animatedList.push_back(tile);
    }
  int tick = 0;
  for (; !screen->animatedList.empty() && tick < 100; ++tick) {
    if (tick == 10) {
      tileAt(2, 3)->setIsGigawatt(false);
      tileAt(5, 6)->setIsGigawatt(true);
    }
    screen->onTimer();
    frames.render(*window_);
    whole.renderAll(*window_);
    ASSERT_EQ(firstDifference(frames, whole), "") << "tick " << tick;
  }
  EXPECT_GT(tick, 30) << "the tiles fell the board's height";
  EXPECT_TRUE(screen->animatedList.empty());
}

}  // namespace

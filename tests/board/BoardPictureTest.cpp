// The board laid out headless on the 1440 by 810 surface, drawn to a picture that a developer
// can look at (VORLIX_BOARD_PNG names the file to keep).
#include <cstdlib>
#include <filesystem>

#include "BoardFixture.h"
#include "UIRenderer.h"
#include "UIScrollView.h"
#include "UIWindow.h"
#include "UILabel.h"
#include "board/wordFoundView.h"
#include "shell/numberController.h"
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
    screen->addTubeEntry(foundListData::initWithWord_andScore(w, 65), wordFoundView::initWithWord_andScore(w, 65));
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

}  // namespace

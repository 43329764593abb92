// The two-player screen laid out headless in the 1440 by 810 design space: the named views at
// their final frames, and pictures a developer can look at (VORLIX_2P_PNG_DIR names a folder
// to keep them in): the local turn, the view-only board and the mine panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "TwoPlayerFixture.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIRenderer.h"
#include "UIScrollView.h"
#include "layouts/DialogLayoutHost.h"
#include "common/VOAvatarView.h"
#include "common/numberController.h"

namespace {

class ScreenPictureTest : public TwoPlayerTest {
 protected:
  void render(const std::string& name) {
    const std::string path = picturePath(name);
    ASSERT_TRUE(UIRenderer::renderToPNG(*window_, 1440, 810, path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
  }
};

TEST_F(ScreenPictureTest, TheMacLayoutPlacesTheBoardPanelsAndButtons) {
  auto game = newMatch();
  game->numTurns = 2;
  game->currentPlayerStats->score = 1234;
  game->remotePlayerStats->score = 987;
  visit();
  mp->doStartButton("button_2");
  dialogManager::instance()->closeCurrent();
  mp->gsm->gameTurnState = 3;
  plant({"catsbdfg", "hkmnrate", "bdfgbdfg", "hkmnhkmn", "bdfstone", "hkmnhkmn", "tablhkmn", "catsesbd"});
  tileAt(2, 2)->setSpecial(2);
  tileAt(4, 4)->setSpecial(7);
  local().lastSelectedPowerUp = kWrench;
  mp->displayChosenPowerup();
  mp->unHideButtons();
  mp->refreshUI();
  if (mp->scoreDisplay_2P) mp->scoreDisplay_2P->update_animated(987, false);
  advance(6);

  EXPECT_EQ(mp->view()->frame(), CGRectMake(0, 0, 1440, 810));
  EXPECT_EQ(mp->subview->frame(), CGRectMake(408, 0, 768, 1024));
  EXPECT_EQ(mp->board->frame(), gameViewController::kBoardFrame);
  EXPECT_EQ(mp->scrollView->frame(), CGRectMake(114, 730, 540, 43));
  EXPECT_EQ(mp->scoreLabel_1->frame(), CGRectMake(-72, 121, 21, 33));
  EXPECT_EQ(mp->scoreLabel_5_2P->frame(), CGRectMake(-193, 204, 21, 33));
  EXPECT_EQ(mp->avatar_2P_imageView->frame(), CGRectMake(-71, 208, 68, 68));
  EXPECT_EQ(mp->endTurnButton->frame(), CGRectMake(1181, 643, 72, 92));
  EXPECT_EQ(mp->chatButton->frame(), CGRectMake(1177, 410, 80, 116));
  EXPECT_EQ(mp->placeminespanel->frame(), CGRectMake(170, 540, 261, 756));
  EXPECT_EQ(mp->localPlayerAliasLabel->text(), "LUMEN");
  EXPECT_EQ(mp->remotePlayerAliasLabel->text(), "OPAL");
  EXPECT_FALSE(mp->powerupIcon_wrench_imageView->isHidden());
  EXPECT_TRUE(mp->dimBoard->isHidden());
  render("2p-local-turn.png");

  // The mine panel slid up over the board's left side.
  mp->selectMine();
  advance(1);
  EXPECT_EQ(mp->placeminespanel->frame().origin.y, 540);
  render("2p-mine-panel.png");

  // The view-only cover.
  mp->placeminespanel->setHidden(true);
  mp->dimBoard->setHidden(false);
  render("2p-view-only.png");
}

TEST_F(ScreenPictureTest, ThePowerupCaptionShowsWholeOverEveryIcon) {
  newMatch();
  visit();
  dialogManager::instance()->closeCurrent();
  advance(1);
  // The orange letters of "POWER-UP" in the lower half of the overlay's top plate (y 332 to
  // 340): the underlay starts at 331, so drawn in front it hid them.
  const auto captionPixels = [&] {
    UIRenderer renderer(1440, 810);
    renderer.renderAll(*window_);
    int orange = 0;
    for (int y = 332; y <= 340; ++y)
      for (int x = 246; x <= 342; ++x) {
        const CGColor c = renderer.pixelAt(x, y);
        orange += c.red > 0.8 && c.green > 0.35 && c.green < 0.75 && c.blue < 0.35;
      }
    return orange;
  };
  const int bare = captionPixels();
  EXPECT_GT(bare, 40);
  const Ref<UIImageView> icons[] = {mp->powerupIcon_2basic_imageView, mp->powerupIcon_1special_imageView,
                                    mp->powerupIcon_wrench_imageView, mp->powerupIcon_mine_imageView,
                                    mp->powerupIcon_toxic_imageView};
  for (const auto& icon : icons) {
    icon->setHidden(false);
    EXPECT_EQ(captionPixels(), bare);
    icon->setHidden(true);
  }
}

TEST_F(ScreenPictureTest, ThePowerupMenuAndTheGameCompletePanelOverTheBoard) {
  layouts::installDialogLayouts();
  dialogManager::instance()->resetCheckboxes();
  newMatch();
  GKLocalPlayer::localPlayer();
  visit();
  // The first turn's guide closes; the power-up menu shows its offer.
  dialogManager::instance()->answer(87, true);
  advance(4);
  ASSERT_TRUE(asked(89));
  render("2p-powerup-menu.png");
  dialogManager::instance()->closeCurrent();
  advance(1);

  local().score = 1410;
  remote().score = 1190;
  local().numWordsFormed = 61;
  remote().numWordsFormed = 55;
  mp->processGameOver();
  advance(3);
  ASSERT_TRUE(asked(119));
  render("2p-game-complete.png");
}

}  // namespace

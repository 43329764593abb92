// The board screen's commands: the game menu and the other dialogs when not busy, the dimmed
// controls' alert, restart through its confirmation, and quitting to the main menu.
#include "BoardFixture.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "board/normalGameController.h"
#include "menu/MenuScreens.h"
#include "menu/mainMenuViewController.h"
#include "shell/vorlixAppDelegate.h"

namespace {

class CommandsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    recordDialogRequests();
  }
};

TEST_F(CommandsTest, DialogCommandsOpenOnlyWhenNotBusy) {
  const struct {
    void (gameViewController::*command)();
    int dialog;
  } cases[] = {{&gameViewController::doMenu, 63}, {&gameViewController::doScoring, 61},
               {&gameViewController::doDictLookup, 78}, {&gameViewController::doRestartButton, 58}};
  openScreen(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    requests.clear();
    screen->busy = true;
    ((*screen).*c.command)();
    EXPECT_TRUE(requests.empty());
    screen->busy = false;
    ((*screen).*c.command)();
    EXPECT_EQ(requests, std::vector<int>{c.dialog});
    dialogManager::instance()->answer(c.dialog, false);
  }
}

TEST_F(CommandsTest, ADimmedControlExplainsItselfWithOneOK) {
  openScreen(5);
  screen->doTappedDimmedUI();
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->numberOfButtons(), 1);
  alert->dismissWithClickedButtonIndex(0);
}

TEST_F(CommandsTest, ConfirmedRestartStartsANewGameWithTheRestartPanel) {
  openScreenOf<normalGameController>(5);
  const auto before = screen->gsm;
  screen->busy = false;
  screen->doRestartButton();
  ASSERT_EQ(requests, std::vector<int>{58});
  dialogManager::instance()->answer(58, true);
  EXPECT_NE(screen->gsm, before) << "a new game";
  EXPECT_EQ(requests.back(), 74);
}

TEST_F(CommandsTest, QuittingCleansUpAndShowsTheMainMenu) {
  registerMenuScreens();
  auto app = std::make_shared<vorlixAppDelegate>();
  app->setWindow(window_);
  UIApplication::sharedApplication()->setDelegate(app);
  openScreen(5);
  screen->quitGame();
  EXPECT_TRUE(screen->cleanedUp);
  EXPECT_EQ(dialogManager::instance()->game(), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<mainMenuViewController>(window_->rootViewController()), nullptr);
  UIApplication::sharedApplication()->setDelegate(nullptr);
}

}  // namespace

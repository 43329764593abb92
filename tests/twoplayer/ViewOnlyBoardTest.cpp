// The board while the opponent holds the turn: dimmed, deaf to clicks, end turn and chat,
// showing the mines the local player planted; any key or the return to the foreground leaves;
// the game state sent again only while Game Center still gives the local player the turn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GKSQLiteConnection.h"
#include "GKService.h"
#include "GKStore.h"
#include "NSNotificationCenter.h"
#include "../gamecenter/SettleGameCenter.h"
#include "TwoPlayerFixture.h"
#include "UIAlertView.h"
#include "UIEvent.h"
#include "twoplayer/notLocalPlayersTurnGameController.h"
#include "../ScratchFolder.h"

namespace {

class ViewOnlyBoardTest : public TwoPlayerTest {
 protected:
  Ref<notLocalPlayersTurnGameController> viewOnly;

  Ref<gameStateModel> openViewOnly(const std::string& opponent) {
    auto game = newMatch(opponent);
    game->numTurns = 3;
    // The opponent's turn: the game names them as the current player.
    std::swap(game->currentPlayerID, game->remotePlayerID);
    viewOnly = notLocalPlayersTurnGameController::create();
    mp = viewOnly;
    screen = viewOnly;
    viewOnly->setMatchID(kMatch);
    window_->setRootViewController(viewOnly);
    viewOnly->view();
    viewOnly->dimBoard = UIView::create(CGRectMake(0, 0, 10, 10));
    viewOnly->dimBoard->setHidden(true);
    viewOnly->launchGame();
    return game;
  }
  CGPoint centreOf(int row, int col) const {
    const auto tile = tileAt(row, col);
    const CGRect f = tile->frame();
    return tile->superview()->convertPoint_toView(
        CGPointMake(f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2), nullptr);
  }
};

TEST_F(ViewOnlyBoardTest, InputIsIgnoredAndTheLocalMinesShow) {
  openViewOnly(kOpponent);
  ASSERT_TRUE(viewOnly->gsm);
  // The mine the local player planted shows; the names are as this device sees them.
  const auto mined = tileAt(5, 2);
  mined->setIsMine(true);
  viewOnly->findMines(false);
  ASSERT_TRUE(mined->mineImgView);
  EXPECT_FALSE(mined->mineImgView->isHidden());
  EXPECT_FALSE(viewOnly->dimBoard->isHidden());
  EXPECT_FALSE(asked(85));
  EXPECT_FALSE(asked(89));
  viewOnly->busy = false;
  window_->sendMouseDown(centreOf(3, 3), 1);
  window_->sendMouseUp(centreOf(3, 3));
  EXPECT_EQ(viewOnly->firstSelection, nullptr);
  requests.clear();
  viewOnly->doEndTurn();
  viewOnly->doChat();
  EXPECT_TRUE(requests.empty());
  EXPECT_NE(viewOnly->notYourTurnAmb, 0u);
}

TEST_F(ViewOnlyBoardTest, AKeyOrTheReturnToTheForegroundLeaves) {
  for (bool byKey : {true, false}) {
    openViewOnly("");
    EXPECT_FALSE(viewOnly->cleanedUp);
    ASSERT_TRUE(viewOnly->gsm);
    EXPECT_EQ(viewOnly->gsm->currentPlayerID, "");  // an opponent not yet joined
    EXPECT_NE(viewOnly->notYourTurnAmb, 0u) << "the ambience loops while the board is looked at";
    if (byKey)
      viewOnly->keyPressed_withEvent(UIEvent::keyEvent(0, false).get());
    else
      NSNotificationCenter::defaultCenter().postNotificationName_object("applicationWillEnterForeground", Value());
    EXPECT_TRUE(viewOnly->cleanedUp) << (byKey ? "key" : "foreground");
    // Either way out stops the loop: left playing, it would go on at the menu.
    EXPECT_EQ(viewOnly->notYourTurnAmb, 0u) << (byKey ? "key" : "foreground");
    gameManager::instance()->reset();
  }
}

// Game Center on a store of the test's own: `peer` is the store as the other side sees it.
class ViewOnlyResendTest : public ViewOnlyBoardTest {
 protected:
  void SetUp() override {
    storeFolder_ = testsupport::makeScratchFolder("vorlix-resend");
    openStore("first");
    ViewOnlyBoardTest::SetUp();
  }
  void TearDown() override {
    ViewOnlyBoardTest::TearDown();
    peer.reset();
    GKService::shared().closeStore();
    unsetenv("VORLIX_GC_STORE");
    std::error_code ignored;
    std::filesystem::remove_all(storeFolder_, ignored);
  }
  void openStore(const std::string& name) {
    peer.reset();
    GKService::shared().closeStore();
    const std::string path = storeFolder_ + "/" + name + ".sqlite";
    setenv("VORLIX_GC_STORE", path.c_str(), 1);
    peer = std::make_unique<GKStore>(std::make_unique<GKSQLiteConnection>(path));
  }
  std::string storeFolder_;
  std::unique_ptr<GKStore> peer;
};

TEST_F(ViewOnlyResendTest, TheStateIsSentAgainOnlyWhileTheLocalPlayerHoldsTheTurn) {
  for (bool localHolds : {true, false}) {
    SCOPED_TRACE(localHolds ? "the last turn never arrived" : "the opponent holds the turn");
    openStore(localHolds ? "local" : "opponent");
    // Seat 0 holds the turn: the local player when its last turn failed to arrive.
    if (localHolds)
      peer->findMatch(kLocal, kOpponent, kMatch, now());
    else
      peer->findMatch(kOpponent, kLocal, kMatch, now());
    openViewOnly(kOpponent);
    settleGameCenter();
    const auto match = peer->match(kMatch);
    ASSERT_TRUE(match);
    // Sent as a turn when the local player held it: the state arrives and the opponent (seat
    // 1) now holds the turn. Otherwise the match stays as the opponent (seat 0) holds it.
    EXPECT_EQ(match->data.empty(), !localHolds);
    EXPECT_EQ(match->currentSeat, localHolds ? 1 : 0);
    EXPECT_TRUE(UIAlertView::frontmostAlert() == nullptr);  // nothing said either way
    viewOnly->cleanUp();
    gameManager::instance()->reset();
  }
}

}  // namespace

// Ending and resigning matches, quitting from the matchmaker, friend requests, and a change
// of the signed-in player.
#include "GKFriendRequestComposeViewController.h"
#include "GameCenterFixture.h"
#include "UIAlertView.h"

namespace {

class EndingTest : public GameCenterFixture {
 protected:
  EndingTest() { playerManager::instance()->localPlayer()->gameCenterAlias = "Alice"; }

};

TEST_F(EndingTest, WinsLossesAndResignations) {
  enum Call { Win, Lose, Resign };
  const struct {
    const char* id;
    bool bobPlayed;
    Call call;
    int status, alice, bob;
    const char* message;
  } cases[] = {
      {"WIN", true, Win, GKMatchRecord::kEnded, GKMatchRecord::kWon, GKMatchRecord::kLost, "Alice beat you this time."},
      {"LOSE", true, Lose, GKMatchRecord::kEnded, GKMatchRecord::kLost, GKMatchRecord::kWon, "You beat Alice!"},
      {"RESIGN", true, Resign, GKMatchRecord::kOpen, GKMatchRecord::kQuit, GKMatchRecord::kNone,
       "ALICE resigned the match."},
      // BOB never played: resigning ends the match as ALICE's loss instead.
      {"RESIGN-EARLY", false, Resign, GKMatchRecord::kEnded, GKMatchRecord::kLost, GKMatchRecord::kWon,
       "You beat Alice!"},
  };
  for (const auto& c : cases) {
    peer->findMatch(kAlice, kBob, c.id, clock_->now());
    if (c.bobPlayed) {
      peer->endTurn(c.id, kAlice, 1, Data{1}, "", clock_->now());
      peer->endTurn(c.id, kBob, 0, Data{2}, "", clock_->now());
    }
  }
  const auto gc = startManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.call == Resign) gc->quitGameWithGameData(Data{9}, c.id);
    else gc->endGameWithGameData_didWin(Data{9}, c.call == Win, c.id);
    settle();
    const auto m = peer->match(c.id);
    EXPECT_EQ(m->status, c.status);
    EXPECT_EQ(m->seats[0].outcome, c.alice);
    EXPECT_EQ(m->seats[1].outcome, c.bob);
    EXPECT_EQ(m->message, c.message);
    EXPECT_EQ(m->data, Data{9});
    if (c.call == Resign && c.bobPlayed) {
      EXPECT_EQ(m->currentSeat, 1) << "the turn passes to BOB";
    }
  }
}

TEST_F(EndingTest, QuittingFromTheMatchmakerPassesTheTurnOn) {
  peer->findMatch(kAlice, kBob, "M1", clock_->now());
  const auto gc = startManager();
  gc->turnBasedMatchmakerViewController_playerQuitForMatch(nullptr, loadedMatch(*gc, "M1"));
  settle();
  const auto m = peer->match("M1");
  EXPECT_EQ(m->seats[0].outcome, GKMatchRecord::kQuit);
  EXPECT_EQ(m->currentSeat, 1);
}

// The list's rows are summaries without their data: quitting from one sends the match's game
// as the store holds it, never an empty one that would leave BOB no board.
TEST_F(EndingTest, QuittingFromTheMatchmakerSendsTheStoredGame) {
  peer->findMatch(kAlice, kBob, "M1", clock_->now());
  peer->endTurn("M1", kAlice, 1, Data{1}, "", clock_->now());
  peer->endTurn("M1", kBob, 0, Data{2, 2}, "", clock_->now());
  const auto gc = startManager();
  const auto listed = loadedMatch(*gc, "M1");
  ASSERT_TRUE(listed);
  gc->turnBasedMatchmakerViewController_playerQuitForMatch(nullptr, listed);
  settle();
  const auto m = peer->match("M1");
  EXPECT_EQ(m->seats[0].outcome, GKMatchRecord::kQuit);
  EXPECT_EQ(m->data, (Data{2, 2}));
}

TEST_F(EndingTest, AFriendRequestRecordsTheFriendshipBothWays) {
  peer->savePlayer(kBob, "Bob");
  const auto composer = GKFriendRequestComposeViewController::create();
  composer->view();
  composer->recipientField()->setText("Bob");
  composer->send();
  settle();
  EXPECT_EQ(peer->friends(kAlice), std::vector<std::string>{kBob});
  EXPECT_EQ(peer->friends(kBob), std::vector<std::string>{kAlice});
}

// A request to an alias nobody has sends nothing, and the player is told so.
TEST_F(EndingTest, AFriendRequestToAnUnknownAliasTellsThePlayer) {
  const auto composer = GKFriendRequestComposeViewController::create();
  composer->view();
  composer->recipientField()->setText("Nobody");
  composer->send();
  settle();
  EXPECT_TRUE(peer->friends(kAlice).empty());
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Friend Request Not Sent");
  EXPECT_NE(alert->message().find("\"Nobody\""), std::string::npos) << alert->message();
  alert->dismissWithClickedButtonIndex(0);
}

// A friend's invitation reaches the game as Game Center's invitation event: the matchmaker
// opens for the inviting player, once.
TEST_F(EndingTest, AFriendsInvitationOpensTheMatchmaker) {
  peer->savePlayer(kBob, "Bob");
  startManager();
  advance(1.5);  // the first poll sets what this process has seen
  EXPECT_FALSE(GKDialogController::sharedDialogController()->presented());
  peer->findMatch(kBob, kAlice, "INVITED", clock_->now());
  advance(3);
  const auto shown = std::dynamic_pointer_cast<GKTurnBasedMatchmakerViewController>(
      GKDialogController::sharedDialogController()->presented());
  ASSERT_TRUE(shown) << "the invitation opened the matchmaker";
  EXPECT_FALSE(shown->showExistingMatches);
  EXPECT_EQ(shown->request()->playersToInvite, std::vector<std::string>{kBob});
  GKDialogController::sharedDialogController()->dismiss();
  advance(3);
  EXPECT_FALSE(GKDialogController::sharedDialogController()->presented()) << "told once";
}

// The current match's next active participant, going round from the current one, and its
// players loaded once.
TEST_F(EndingTest, TheNextActiveParticipantAndTheMatchsPlayers) {
  peer->savePlayer(kBob, "Bob");
  const auto gc = startManager();
  EXPECT_FALSE(gc->nextParticipant()) << "no current match";
  peer->findMatch(kAlice, kBob, "ROUND", clock_->now());
  gc->turnBasedMatchmakerViewController_didFindMatch(nullptr, loadedMatch(*gc, "ROUND"));
  settle();
  ASSERT_TRUE(gc->nextParticipant());
  EXPECT_EQ(gc->nextParticipant()->playerID(), kAlice) << "BOB is only invited: the round comes back to ALICE";
  peer->endTurn("ROUND", kAlice, 1, Data{1}, "", clock_->now());
  peer->endTurn("ROUND", kBob, 0, Data{2}, "", clock_->now());
  gc->turnBasedMatchmakerViewController_didFindMatch(nullptr, loadedMatch(*gc, "ROUND"));
  settle();
  ASSERT_TRUE(gc->nextParticipant());
  EXPECT_EQ(gc->nextParticipant()->playerID(), kBob) << "BOB has played: he is next after ALICE";
  gc->showParticipants();
  settle();
  ASSERT_EQ(gc->group.size(), 2u);
  EXPECT_EQ(gc->group[1]->alias(), "Bob");
}

TEST_F(EndingTest, AnotherPlayerSigningInDeletesTheTwoPlayerGamesOnly) {
  auto solo = gameStateModel::create();
  solo->preferencesSelected = gameStateModel::kNormal;
  gameManager::instance()->addGame(solo);
  gameManager::instance()->addGame(gameManager::instance()->createMultiplayerGameWithGameID_andPlayerID("M1", kBob));
  const auto gc = startManager();
  gc->onRefreshAuthOrNetwork();  // the same player again: nothing goes
  EXPECT_EQ(gameManager::instance()->games.size(), 2u);
  signInAs(kBob, "Bob");
  gc->onRefreshAuthOrNetwork();
  settle();
  EXPECT_EQ(gameManager::instance()->games, std::vector<Ref<gameStateModel>>{solo});
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("localPlayerGCID"), kBob);
}

}  // namespace

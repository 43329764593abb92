// One turn on the two-player screen: the intro of a visit, the first board of a match, the
// turn notice and its values, the end-turn confirmations and the parting shot, the hand-over
// with its turn-complete panel, and the keys that keep the end of a turn from locking.
#include <gtest/gtest.h>

#include <algorithm>

#include "TwoPlayerFixture.h"
#include "UIApplication.h"
#include "UIEvent.h"
#include "common/VOAvatarView.h"
#include "dialogs/dialog.h"

namespace {

class TurnFlowTest : public TwoPlayerTest {};

TEST_F(TurnFlowTest, FirstTurnOpensThePowerupMenuOnABoardWithoutMultipliers) {
  // Plenty of special tiles asked for: the first board of a match keeps none of the multipliers
  // and at most two super anchors, none in the top rows.
  level().percentDoubleWord = level().percentTripleWord = level().percentQuadrupleWord = 30;
  level().superAnchorTileInterval = 2;
  newMatch();
  visit();
  EXPECT_FALSE(asked(85));  // no replay offer
  EXPECT_FALSE(asked(91));  // no turn notice
  EXPECT_TRUE(asked(87));
  ASSERT_TRUE(asked(89));
  EXPECT_EQ(mp->gsm->gameTurnState, 2);
  const Value& offer = paramsOf[89][std::string(twoplayer::kPowerupAvailability)];
  EXPECT_EQ(offer[Value(3)], Value(0));  // mine excluded
  EXPECT_EQ(offer[Value(4)], Value(0));  // toxic excluded
  int superAnchors = 0;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const auto tile = tileAt(r, c);
      ASSERT_TRUE(tile);
      EXPECT_EQ(tile->multiplier(), 0);
      if (tile->superAnchorTile()) {
        EXPECT_GE(r, 3);
        ++superAnchors;
      }
    }
  EXPECT_LE(superAnchors, 2);
  EXPECT_EQ(mp->gsm->numSwaps, rules().tuning.swapsperturn);
  EXPECT_EQ(mp->gsm->numUndos, 2);
}

TEST_F(TurnFlowTest, ALaterTurnOffersTheReplayAndSkippingItShowsTheNotice) {
  auto game = newMatch();
  game->numTurns = 3;
  game->currentPlayerStats->score = 500;
  game->remotePlayerStats->score = 500;
  game->currentPlayerStats->inTheLead = true;  // a tie keeps the lead where it was
  game->remotePlayerStats->lastSelectedPowerUp = kMine;
  game->currentPlayerStats->swapsRemaining = 5;
  game->remotePlayerLostTheLead = 1;
  game->pointsScoredThisLevel = 120;
  game->numWordsFormedThisLevel = 4;
  visit();
  ASSERT_TRUE(asked(85));
  EXPECT_EQ(game->gameTurnState, 1);
  press(paramsOf[85], 2);
  ASSERT_TRUE(asked(91));
  const Value& notice = paramsOf[91];
  EXPECT_EQ(notice[std::string(twoplayer::kPointsAhead)], Value(0));
  EXPECT_EQ(notice[std::string(twoplayer::kMine)], Value(true));
  EXPECT_EQ(notice[std::string(twoplayer::kLostLead)], Value(true));
  EXPECT_EQ(notice[std::string(twoplayer::kHeldOver)], Value(true));
  EXPECT_EQ(notice[std::string(twoplayer::kPlayerAlias)], Value("Opal"));
  EXPECT_EQ(notice[std::string(twoplayer::kScore)], Value(120));
  EXPECT_EQ(notice[std::string(twoplayer::kWordsWelded)], Value(4));
  EXPECT_EQ(notice[std::string(twoplayer::kAvatarColor)], Value(1));
  EXPECT_TRUE(local().inTheLead);
  EXPECT_FALSE(mp->gsm->remotePlayerLeadStart);  // in the lead: not behind at the start
  EXPECT_EQ(mp->gsm->pointsScoredThisLevel, 0);  // from here the local turn's points
  press(notice, 3);
  EXPECT_TRUE(asked(89));
}

// The start panel stands before the turn's board is loaded, the guide behind it: it ignores
// Return and Escape (the screen stays, the turn the player's) and its first button is the way
// on (watch the rival's move; with no move to replay, the turn begins with its notice). The
// notice closed by either key leaves a turn to play: the board takes a command.
TEST_F(TurnFlowTest, TheStartPanelIgnoresReturnAndEscapeAndTheTurnNoticeAnswersThemWithAWayOn) {
  const auto press = [this](int key) {
    auto event = UIEvent::keyEvent(key, false);
    mp->keyPressed_withEvent(event.get());
    advance(3);
  };
  for (const int noticeKey : {36, 53}) {
    SCOPED_TRACE(testing::Message() << "the notice closed by " << noticeKey);
    newMatch()->numTurns = 3;
    visit();
    ASSERT_TRUE(asked(85));
    requests.clear();
    for (const int key : {36, 53}) {
      press(key);
      const auto shown = dialogManager::instance()->currentDialog(1);
      EXPECT_TRUE(shown && shown->screen == 85 && !shown->isClosing) << "the start panel stays after " << key;
      EXPECT_FALSE(mp->cleanedUp) << "the screen stays after " << key;
      EXPECT_TRUE(requests.empty()) << "nothing opened after " << key;
    }
    const auto kept = gameManager::instance()->matchWithMatchID(kMatch);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->currentPlayerID, kLocal) << "the turn is still the player's";
    mp->doStartButton("button_1");
    advance(3);
    ASSERT_TRUE(asked(91)) << "the turn began with its notice";
    press(noticeKey);
    requests.clear();
    mp->doMenu();
    EXPECT_TRUE(asked(90)) << "the game menu opened";
    EXPECT_GT(mp->gsm->numSwaps, 0);
    dialogManager::instance()->closeCurrent();
    mp->cleanUp();
    gameManager::instance()->reset();
  }
}

// The number a row of digit labels shows (index 0 the units); -1 when one is not a digit.
int shownNumber(const std::vector<Ref<UILabel>>& digits) {
  int value = 0, scale = 1;
  for (const auto& label : digits) {
    if (!label) continue;
    const std::string& text = label->text();
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return -1;
    value += (text[0] - '0') * scale;
    scale *= 10;
  }
  return value;
}

// Under the start panel, before the replay loads a board, the plate already names both players,
// gives each an avatar with their own letter (the player's blue, the opponent's red) and shows
// both scores: from the screen's first frame, before any turn of the run loop.
TEST_F(TurnFlowTest, ThePlateShowsBothPlayersBeforeTheReplay) {
  auto game = newMatch();
  game->numTurns = 3;
  game->currentPlayerStats->score = 1234;
  game->remotePlayerStats->score = 567;
  visit();
  ASSERT_TRUE(asked(85));
  EXPECT_EQ(mp->localPlayerAliasLabel->text(), "LUMEN");
  EXPECT_EQ(mp->remotePlayerAliasLabel->text(), "OPAL");
  EXPECT_EQ(mp->avatar_1P_imageView->letter(), "L");
  EXPECT_EQ(mp->avatar_2P_imageView->letter(), "O");
  EXPECT_EQ(mp->avatar_1P_imageView->image(), VOAvatarView::imageForAvatarColor(VOAvatarView::Blue));
  EXPECT_EQ(mp->avatar_2P_imageView->image(), VOAvatarView::imageForAvatarColor(VOAvatarView::Red));
  EXPECT_EQ(shownNumber({mp->scoreLabel_1, mp->scoreLabel_2, mp->scoreLabel_3, mp->scoreLabel_4, mp->scoreLabel_5,
                         mp->scoreLabel_6, mp->scoreLabel_7}),
            1234);
  EXPECT_EQ(shownNumber({mp->scoreLabel_1_2P, mp->scoreLabel_2_2P, mp->scoreLabel_3_2P, mp->scoreLabel_4_2P,
                         mp->scoreLabel_5_2P}),
            567);
}

// The start panel greets a player new to the match (only the opponent's opening turn came
// before) with the new match, and a player back for a later turn with their move.
struct StartPanelCase {
  int turnsBefore;
  const char* text;
};
class StartPanelText : public TwoPlayerTest, public testing::WithParamInterface<StartPanelCase> {};

TEST_P(StartPanelText, SaysWhatTheTurnIs) {
  newMatch()->numTurns = GetParam().turnsBefore;
  visit();
  ASSERT_TRUE(asked(85));
  EXPECT_EQ(paramsOf[85]["msgText"], Value(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Turns, StartPanelText,
                         testing::Values(StartPanelCase{1, "A NEW MATCH IS READY. MAKE YOUR FIRST MOVE!"},
                                         StartPanelCase{2, "YOUR MOVE! WATCH YOUR RIVAL'S TURN OR SKIP IT."},
                                         StartPanelCase{7, "YOUR MOVE! WATCH YOUR RIVAL'S TURN OR SKIP IT."}));

TEST_F(TurnFlowTest, AResumedTurnKeepsItsSwapsRecordAndPowerup) {
  auto game = newMatch();
  game->numTurns = 4;
  game->gameTurnState = 3;
  game->numSwaps = 7;
  game->currentPlayerStats->lastSelectedPowerUp = kWrench;
  game->playerLastMove->moveTypes = Value(Array{Value(2)});
  visit();
  EXPECT_TRUE(requests.empty() || (!asked(85) && !asked(91) && !asked(89)));
  EXPECT_EQ(mp->gsm->numSwaps, 7);
  EXPECT_EQ(mp->gsm->playerLastMove->moveTypes.count(), 1u);
}

TEST_F(TurnFlowTest, EndingATurnConfirmsThenHandsTheMatchOver) {
  newMatch();
  visit();
  gameStateModel& g = *mp->gsm;
  g.gameTurnState = 3;
  const struct {
    int swaps, dialog;
  } confirms[] = {{0, 109}, {1, 111}, {2, 109}};
  for (const auto& c : confirms) {
    requests.clear();
    mp->busy = false;
    g.numSwaps = c.swaps;
    mp->doEndTurn();
    EXPECT_EQ(requests, std::vector<int>{c.dialog}) << c.swaps;
    dialogManager::instance()->answer(c.dialog, false);  // cancelled: the turn goes on
  }
  // Behind at the start and ahead at the end: the opponent hears of the lost lead.
  g.remotePlayerLeadStart = true;
  local().score = 300;
  remote().score = 200;
  local().lastSelectedPowerUp = kTwoSwaps;
  g.numSwaps = 3;
  g.pointsScoredThisLevel = 300;
  mp->prepareToEndTurn();
  advance(0.6);
  ASSERT_TRUE(asked(117));
  const Value& panel = paramsOf[117];
  EXPECT_EQ(panel[std::string(twoplayer::kHighestWordScore)], Value(-1));
  EXPECT_EQ(panel[std::string(twoplayer::kHighestWordScoreString)], Value("N/A"));
  EXPECT_EQ(panel[std::string(twoplayer::kRemotePlayerAlias)], Value("Opal"));
  EXPECT_EQ(panel[std::string(twoplayer::kLocalPlayerAlias)], Value("Lumen"));
  EXPECT_EQ(g.remotePlayerLostTheLead, 1);
  EXPECT_TRUE(mp->pulledAhead());
  EXPECT_EQ(g.gameTurnState, 4);
  EXPECT_EQ(g.numTurns, 1);
  EXPECT_EQ(g.gameStatus, gameStateModel::kTwoPlayerExited);
  // Handed over: the opponent now holds the turn.
  EXPECT_EQ(g.currentPlayerID, kOpponent);
  EXPECT_EQ(g.currentPlayerStats->swapsRemaining, 3);
  EXPECT_EQ(g.currentPlayerStats->bestTurn, 300);
}

// The out-of-swaps end races END TURN, and keys reach a panel that is closing: the turn is
// counted and handed over once, with one turn-complete panel.
TEST_F(TurnFlowTest, ASecondEndOfTheTurnIsIgnored) {
  newMatch();
  visit();
  gameStateModel& g = *mp->gsm;
  g.gameTurnState = 3;
  local().lastSelectedPowerUp = kTwoSwaps;
  requests.clear();
  mp->prepareToEndTurn();
  mp->prepareToEndTurn();
  advance(0.6);
  mp->endTurn();
  mp->busy = false;
  mp->doEndTurn();
  advance(0.6);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), 117), 1);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), 109), 0) << "no new confirmation after the end";
  EXPECT_EQ(g.numTurns, 1);
  EXPECT_EQ(g.currentPlayerID, kOpponent) << "handed over once: the ids are not swapped back";
}

TEST_F(TurnFlowTest, AutoMatchAndTheMineStepsOfTheEnd) {
  newMatch("");
  visit();
  gameStateModel& g = *mp->gsm;
  // The opponent planted mines and one word set them off: the unexploded ones are shown first.
  remote().lastSelectedPowerUp = kMine;
  g.minesInTurn = 1;
  local().lastSelectedPowerUp = kMine;
  mp->prepareToEndTurn();
  ASSERT_TRUE(asked(128));
  EXPECT_FALSE(asked(114));
  dialogManager::instance()->answer(128, true);
  ASSERT_TRUE(asked(114));
  // Two words set them off: straight on.
  requests.clear();
  g.minesInTurn = 2;
  mp->prepareToEndTurn();
  EXPECT_FALSE(asked(128));
  press(paramsOf[114], 1);  // random mines
  EXPECT_EQ(mp->markedMines(), 2);
  advance(2.1);
  ASSERT_TRUE(asked(117));
  EXPECT_EQ(paramsOf[117][std::string(twoplayer::kRemotePlayerAlias)], Value("AUTO-MATCH"));
  EXPECT_EQ(g.currentPlayerStats->minesPlanted, 2);
}

TEST_F(TurnFlowTest, EscapeOnTheEndDialogsGoesOnInsteadOfLockingTheTurn) {
  newMatch();
  visit();
  gameStateModel& g = *mp->gsm;
  const struct {
    int powerup;
    int dialog;
    int key;
  } cases[] = {{kToxic, 113, 53}, {kMine, 114, 53}, {kMine, 114, 36}};
  for (const auto& c : cases) {
    dialogManager::resetInstanceForTesting();
    dialogManager::instance()->setRequestRecorder([this](const dialogManager::Request& r) {
      requests.push_back(static_cast<int>(r.screen));
      paramsOf[static_cast<int>(r.screen)] = r.params;
    });
    mp->registerWithDialogs();
    requests.clear();
    g.gameTurnState = 3;
    g.gameStatus = gameStateModel::kActive;
    g.currentPlayerID = kLocal;
    g.remotePlayerID = kOpponent;
    mp->endingTurn = mp->turnHandedOver = false;  // each case is a turn of its own
    local().lastSelectedPowerUp = c.powerup;
    mp->stymieOpponent();
    ASSERT_TRUE(asked(c.dialog)) << c.dialog;
    auto event = UIEvent::keyEvent(c.key, false);
    mp->keyPressed_withEvent(event.get());
    advance(3);
    EXPECT_TRUE(asked(117)) << c.dialog << " key " << c.key;
    if (c.powerup == kToxic) {
      EXPECT_EQ(mp->numToxicTilesOnBoard(), 1);
    }
  }
}

}  // namespace

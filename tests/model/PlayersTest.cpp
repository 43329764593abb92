/*
 * Checks how playerModel keeps its statistics and how playerManager keeps its set of players.
 * Finished games pass through recordPreviousGameStats into one historic and one previous record
 * per game type. Players enter the manager from the user defaults, from archived data or from Game
 * Center look-ups, and are held once per id. Sign-in state lives in the shared GKLocalPlayer, so
 * tests set it before the step that depends on it.
 */
#include <gtest/gtest.h>

#include "GKLocalPlayer.h"
#include "GKPlayer.h"
#include "NSKeyedArchiver.h"
#include "TempContainer.h"
#include "model/LittleEndianBytes.h"
#include "model/playerManager.h"

namespace {

class PlayersTest : public ::testing::Test {
 protected:
  // The local player is shared by the whole process, so it is signed out here for the next test.
  // This body runs before the container member is destroyed.
  ~PlayersTest() override { GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", ""); }
  // The type and the historic flag together are what the look-ups match on; the score serves to
  // tell records apart.
  static Ref<statsModel> stats(int type, bool historic, int score = 0) {
    auto s = std::make_shared<statsModel>();
    s->gameType = type;
    s->isHistoric = historic;
    s->score = score;
    return s;
  }
  static Ref<playerModel> player(const std::string& id) {
    auto p = std::make_shared<playerModel>();
    p->gameCenterPlayerID = id;
    return p;
  }
  TempContainer container;
};

TEST_F(PlayersTest, LookUpByTypeKeepsTheFirstAndDropsLaterDuplicates) {
  playerModel p;
  auto first = stats(5, true), second = stats(5, true), other = stats(1, true), previous = stats(5, false);
  // The look-up for historic type 5 returns first and removes second, taking the list from four to
  // three. The previous record has the same type but is not historic, so it stays.
  p.stats = {first, previous, second, other};
  EXPECT_EQ(p.getHistoricStatsForType(5), first);
  EXPECT_EQ(p.stats.size(), 3u);
  EXPECT_EQ(p.getPreviousGameStatsForType(5), previous);
  EXPECT_EQ(p.getHistoricStatsForType(2), nullptr);
}

TEST_F(PlayersTest, FinishedGamesBuildTheHistoricRecord) {
  playerModel p;
  auto game1 = stats(5, false, 300);
  p.recordPreviousGameStats(game1);
  auto historic = p.getHistoricStatsForType(5);
  ASSERT_TRUE(historic);
  // The historic record is a separate object from the game, so combining later games into it
  // leaves the game's own record alone.
  EXPECT_NE(historic, game1);
  EXPECT_EQ(historic->numGamesPlayed, 1);
  EXPECT_EQ(historic->highestScore, 300);
  EXPECT_FLOAT_EQ(historic->averageScore, 300);
  EXPECT_EQ(p.getPreviousGameStatsForType(5), game1);

  auto game2 = stats(5, false, 500);
  p.recordPreviousGameStats(game2);
  // The second game is combined into the same historic object: two games played, and the lowest
  // score still 300 after a game of 500.
  EXPECT_EQ(p.getHistoricStatsForType(5), historic);
  EXPECT_EQ(historic->numGamesPlayed, 2);
  EXPECT_EQ(historic->lowestScore, 300);
  EXPECT_EQ(p.getPreviousGameStatsForType(5), game2);
  // One historic and one previous record remain, because game2 has taken the place of game1.
  EXPECT_EQ(p.stats.size(), 2u);
}

TEST_F(PlayersTest, LegacyStatisticsImportOnceAndKeysGo) {
  Data record(152, 0);
  // Offset 116 holds the score in the 152-byte legacy layout.
  LittleEndianBytes::putInt32(record, 116, 777);
  TempContainer::defaults().setObject_forKey(Value(record), "lastGameStats");
  // One byte over the full length, so nothing is imported from it, yet its key is removed like the
  // other.
  TempContainer::defaults().setObject_forKey(Value(Data(153, 1)), "historicalGameStats");  // too long: ignored
  playerModel p;
  // A previous-game record of type 5 is already there. The import replaces it, so the list still
  // has one entry and the score goes from 1 to 777.
  p.stats = {stats(5, false, 1)};
  p.convertStatsDataFormat();
  ASSERT_EQ(p.stats.size(), 1u);
  EXPECT_EQ(p.stats[0]->score, 777);
  EXPECT_FALSE(p.stats[0]->isHistoric);
  EXPECT_TRUE(TempContainer::defaults().objectForKey("lastGameStats").isNull());
  EXPECT_TRUE(TempContainer::defaults().objectForKey("historicalGameStats").isNull());
}

TEST_F(PlayersTest, SavedLocalPlayerComesBackWithStatsButNoAlias) {
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("G:1", "Sparky");
  {
    // This manager is gone at the closing brace, so the one built below can know the player only
    // from what was saved.
    playerManager players;
    auto local = players.localPlayer();
    EXPECT_EQ(local->gameCenterAlias, "Sparky");
    local->stats.push_back(stats(5, true, 900));
    players.saveLocalPlayer();
  }
  // Signing out first means the alias cannot be filled in again from the signed-in player, so an
  // empty alias shows that it was not stored.
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
  playerManager players;
  ASSERT_EQ(players.players.size(), 1u);
  auto back = players.players[0];
  EXPECT_TRUE(back->isLocalPlayer);
  EXPECT_EQ(back->gameCenterPlayerID, "G:1");
  EXPECT_EQ(back->gameCenterAlias, "");
  ASSERT_EQ(back->stats.size(), 1u);
  EXPECT_EQ(back->stats[0]->score, 900);
  EXPECT_EQ(players.localPlayer(), back);  // signed out: keeps its last id
}

TEST_F(PlayersTest, AddingAKnownIdKeepsTheRecordThere) {
  playerManager players;
  auto first = player("G:7");
  first->gameCenterAlias = "Volta";
  players.addPlayer(first);
  auto again = player("G:7");
  again->gameCenterAlias = "Other";
  // The archive carries the alias "Other" under an id already held; the record that was there
  // first must win.
  players.loadRemotePlayer_withID(NSKeyedArchiver::archivedDataWithRootObject(Value(again)), "G:7");
  ASSERT_EQ(players.players.size(), 1u);
  EXPECT_EQ(players.getPlayerWithID("G:7")->gameCenterAlias, "Volta");
  EXPECT_EQ(players.getPlayerWithID("G:8"), nullptr);
}

TEST_F(PlayersTest, DamagedPlayerDataAddsNothing) {
  playerManager players;
  // Three depths of damage: no bytes, bytes that are no archive, and a valid archive whose root is
  // not a player.
  for (const Data& bad : {Data{}, Data{1, 2, 3}, NSKeyedArchiver::archivedDataWithRootObject(Value("a string"))})
    players.loadRemotePlayer_withID(bad, "G:9");
  EXPECT_TRUE(players.players.empty());
  // The same check for the stored local player, which the manager reads while it is being
  // constructed.
  TempContainer::defaults().setObject_forKey(Value(Data{9, 9, 9}), "localPlayer");
  playerManager fresh;
  EXPECT_TRUE(fresh.players.empty());
}

// A fresh local record made while signed out takes the id at sign-in; the set must not then
// hold two records of that id.
TEST_F(PlayersTest, SigningInReKeysTheLocalRecord) {
  playerManager players;
  auto local = players.localPlayer();
  EXPECT_TRUE(local->gameCenterPlayerID.empty());
  players.addPlayer(player("G:42"));  // the same person, met in a match before signing in here
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("G:42", "Ohm");
  // The same local object has to survive the sign-in, since callers may hold it. It takes the id
  // G:42, and the separate record added under that id drops out, leaving one.
  EXPECT_EQ(players.localPlayer(), local);
  EXPECT_EQ(local->gameCenterPlayerID, "G:42");
  ASSERT_EQ(players.players.size(), 1u);
  EXPECT_EQ(players.getPlayerWithID("G:42"), local);
}

TEST_F(PlayersTest, LookedUpPlayersJoinOnceAndOnlyWithAnId) {
  playerManager players;
  auto known = player("G:1");
  known->gameCenterAlias = "Known";
  players.addPlayer(known);
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("G:2", "Me");
  // Five entries leave three players: G:1 keeps its old alias, G:3 is new, the empty id and the
  // null pointer are skipped, and G:2 is recognised as the local player.
  players.addPlayers({std::make_shared<GKPlayer>("G:1", "Renamed"), std::make_shared<GKPlayer>("G:3", "Ampere"),
                      std::make_shared<GKPlayer>("", "Nobody"), nullptr, GKLocalPlayer::localPlayer()});
  ASSERT_EQ(players.players.size(), 3u);
  EXPECT_EQ(players.getPlayerWithID("G:1")->gameCenterAlias, "Known");
  EXPECT_FALSE(players.getPlayerWithID("G:3")->isLocalPlayer);
  EXPECT_EQ(players.getPlayerWithID("G:3")->avatarColor(), 1);
  const auto me = players.getPlayerWithID("G:2");
  ASSERT_TRUE(me);
  EXPECT_TRUE(me->isLocalPlayer);
  EXPECT_EQ(me->gameCenterAlias, "Me");
  EXPECT_EQ(me->avatarColor(), 0);
  EXPECT_EQ(players.localPlayer(), me);
}

// The game's own server is never contacted: asking it leaves empty records behind.
TEST_F(PlayersTest, SignInAsksTheOwnServerOnceAndGetsNothing) {
  playerManager players;
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("G:5", "Watt");
  players.onLocalPlayerAutheticated();
  const auto info = players.localPlayer()->remotePlayerInfo;
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->isLocal);
  EXPECT_EQ(info->pn_player, nullptr);
  EXPECT_EQ(info->vorlix_player_uuid(), "");
  EXPECT_EQ(info->push_notification_player_channel(), "");
  players.onLocalPlayerAutheticated();
  // Compares pointers: a second sign-in notice must keep the info object made by the first.
  EXPECT_EQ(players.localPlayer()->remotePlayerInfo, info);
}

}  // namespace

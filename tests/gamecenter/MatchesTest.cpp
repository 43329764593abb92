// Entering matches, turn events and the sort rule behind the your-turn count.
#include <cstdio>
#include <functional>
#include <future>
#include <optional>

#include "GKMatchList.h"
#include "GKTurnBasedEventHandler.h"
#include "GameCenterFixture.h"
#include "NSKeyedArchiver.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "GKTurnBasedMatchmakerViewController.h"
#include "gamecenter/MatchGroups.h"
#include "model/MatchPayments.h"
#include "common/Localization.h"

namespace {

class MatchesTest : public GameCenterFixture {
 protected:
  // A two-player game of the match between ALICE and BOB with that many turns.
  static Ref<gameStateModel> game(const std::string& matchID, int turns) {
    auto g = gameManager::instance()->createMultiplayerGameWithGameID_andPlayerID(matchID, kBob);
    g->numTurns = turns;
    return g;
  }

  NotificationWatch watch{"playMultiplayer", "GC_MATCH_ABORTED", "GC_MATCHES_CHANGED", "GC_STARTING_MATCH"};
  std::vector<std::string>& heard = watch.heard;
  Ref<gameStateModel>& played = watch.played;
};

TEST_F(MatchesTest, EnteringPlaysTheRightCopyOrAborts) {
  enum Expect { PlayStored, PlayReceived, PlayNew, Aborted, Nothing };
  const struct {
    const char* id;
    int stored;    // turns of the stored game; -1: none stored
    int received;  // turns of the game BOB sent; -1: BOB sent nothing
    bool unreadable, bobQuit, cancel;
    Expect expect;
  } cases[] = {
      {"TIE", 3, 3, false, false, false, PlayStored},
      {"NEWER", 3, 4, false, false, false, PlayReceived},
      {"OLDER", 5, 4, false, false, false, PlayStored},
      {"NO-DATA", -1, -1, false, false, false, PlayNew},
      {"UNREADABLE", 3, -1, true, false, false, Aborted},
      {"QUIT", -1, 2, false, true, false, Aborted},
      {"CANCELLED", 3, 4, false, false, true, Nothing},
  };
  const auto gc = startManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    heard.clear();
    played.reset();
    gameManager::instance()->reset();
    peer->findMatch(kAlice, kBob, c.id, clock_->now());
    if (c.stored >= 0) gameManager::instance()->addGame(game(c.id, c.stored));
    if (c.received >= 0 || c.unreadable) {
      peer->endTurn(c.id, kAlice, 1, Data{1, static_cast<std::uint8_t>(c.stored)}, "", clock_->now());
      const Data sent = c.unreadable ? Data{0xde, 0xad} : fromBob(game(c.id, c.received));
      if (c.bobQuit) peer->quitInTurn(c.id, kBob, 0, sent, "", clock_->now());
      else peer->endTurn(c.id, kBob, 0, sent, "", clock_->now());
    }
    gc->turnBasedMatchmakerViewController_didFindMatch(nullptr, loadedMatch(*gc, c.id));
    if (c.cancel) gc->cancelEnterMatch = true;
    settle();
    EXPECT_FALSE(gc->cancelEnterMatch);
    const bool plays = c.expect == PlayStored || c.expect == PlayReceived || c.expect == PlayNew;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "playMultiplayer"), plays ? 1 : 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "GC_MATCH_ABORTED"), c.expect == Aborted ? 1 : 0);
    if (!plays) continue;
    ASSERT_TRUE(played);
    EXPECT_EQ(played->matchID, c.id);
    EXPECT_EQ(played->numTurns, c.expect == PlayStored ? c.stored : c.expect == PlayReceived ? c.received : 0);
    EXPECT_EQ(played->currentPlayerID, kAlice);
    EXPECT_EQ(gameManager::instance()->matchWithMatchID(c.id), played);
  }
  // BOB's record came with his data flagged local; here it is not, and ALICE stays the local one.
  ASSERT_TRUE(playerManager::instance()->getPlayerWithID(kBob));
  EXPECT_FALSE(playerManager::instance()->getPlayerWithID(kBob)->isLocalPlayer);
  EXPECT_EQ(playerManager::instance()->localPlayer()->gameCenterPlayerID, kAlice);
  // The resignation ended the match as ALICE's win, BOB's seat still quit.
  EXPECT_EQ(peer->match("QUIT")->status, GKMatchRecord::kEnded);
  EXPECT_EQ(peer->match("QUIT")->seats[0].outcome, GKMatchRecord::kWon);
  EXPECT_EQ(peer->match("QUIT")->seats[1].outcome, GKMatchRecord::kQuit);
}

// The store fails the load as the match is entered: the player is told the store's reason and
// stays where the match was chosen, and no copy the list read earlier is played. Once the
// store answers again the match is entered as usual.
TEST_F(MatchesTest, AMatchWhoseLoadFailsIsNotEnteredAndTheReasonIsTold) {
  const std::string garbage = folder_ + "/garbage.sqlite";
  if (std::FILE* f = std::fopen(garbage.c_str(), "w")) {
    for (int i = 0; i < 400; ++i) std::fputs("not a database at all ", f);
    std::fclose(f);
  }
  const struct {
    const char* why;
    std::function<void(bool broken)> storeIs;
  } cases[] = {
      {"the machine is offline", [](bool broken) { SCNetworkReachabilitySetForcedOffline(broken); }},
      {"file is not a database",
       [&](bool broken) {
         setenv("VORLIX_GC_STORE", (broken ? garbage : storePath_).c_str(), 1);
         GKService::shared().closeStore();
       }},
  };
  const auto gc = startManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string id = std::string("LOAD-") + c.why;
    gameManager::instance()->reset();
    peer->findMatch(kAlice, kBob, id, clock_->now());
    gameManager::instance()->addGame(game(id, 3));
    peer->endTurn(id, kAlice, 1, fromBob(game(id, 3)), "", clock_->now());
    const auto listed = loadedMatch(*gc, id);
    ASSERT_TRUE(listed);
    // BOB's newer turn lands after the list was read.
    peer->endTurn(id, kBob, 0, fromBob(game(id, 4)), "", clock_->now());
    heard.clear();
    played.reset();
    c.storeIs(true);
    gc->turnBasedMatchmakerViewController_didFindMatch(nullptr, listed);
    settle();
    c.storeIs(false);
    EXPECT_EQ(watch.count("GC_MATCH_ABORTED"), 1) << "the menu takes its spinner away";
    EXPECT_EQ(watch.count("playMultiplayer"), 0);
    EXPECT_EQ(frontAlertTitle(), "Your match cannot be opened: " + std::string(c.why) + ".");
    EXPECT_EQ(gameManager::instance()->matchWithMatchID(id)->numTurns, 3) << "the stored game stays";
    while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);

    heard.clear();
    gc->turnBasedMatchmakerViewController_didFindMatch(nullptr, listed);
    settle();
    EXPECT_EQ(watch.count("GC_MATCH_ABORTED"), 0);
    EXPECT_EQ(watch.count("playMultiplayer"), 1);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->numTurns, 4) << "BOB's latest turn, loaded now";
  }
}

// BOB's match data carries his record without an alias: entering must not show the board
// before his name is known, whether his record is new here or was met nameless before.
TEST_F(MatchesTest, EnteringNamesTheOpponentBeforeTheBoardShows) {
  peer->savePlayer(kBob, "Bob");
  const auto gc = startManager();
  for (const bool metBefore : {false, true}) {
    SCOPED_TRACE(metBefore ? "met before" : "new");
    const std::string id = metBefore ? "M-AGAIN" : "M-NEW";
    playerManager::instance()->reset();
    if (metBefore) {
      auto nameless = std::make_shared<playerModel>();
      nameless->gameCenterPlayerID = kBob;
      playerManager::instance()->addPlayer(nameless);
    }
    peer->findMatch(kAlice, kBob, id, clock_->now());
    peer->endTurn(id, kAlice, 1, fromBob(game(id, 1)), "", clock_->now());
    peer->endTurn(id, kBob, 0, fromBob(game(id, 2)), "", clock_->now());
    std::string aliasWhenPlayed = "(not played)";
    NSNotificationCenter::defaultCenter().addObserver(
        this,
        [&](const NSNotification&) {
          const auto bob = playerManager::instance()->getPlayerWithID(kBob);
          aliasWhenPlayed = bob ? bob->gameCenterAlias : "(no record)";
        },
        "playMultiplayer");
    gc->turnBasedMatchmakerViewController_didFindMatch(nullptr, loadedMatch(*gc, id));
    settle();
    NSNotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(aliasWhenPlayed, "Bob");
  }
}

// The message of a match is written by one seat for the other: the matchmaker shows it to the
// addressee only.
TEST_F(MatchesTest, TheMatchmakerShowsAMatchMessageToItsAddresseeOnly) {
  peer->findMatch(kAlice, kBob, "PASSED", clock_->now());
  peer->endTurn("PASSED", kAlice, 1, Data{1}, "ALICE welded a turn. Your move!", clock_->now());
  peer->findMatch(kAlice, kBob, "ENDED", clock_->now());
  peer->endMatch("ENDED", kAlice, {GKMatchRecord::kWon, GKMatchRecord::kLost}, Data{2}, "ALICE beat you this time.",
                 clock_->now());
  const auto gc = startManager();
  const struct {
    const char* match;
    const char* viewer;
    bool shown;
  } cases[] = {
      {"PASSED", kBob, true}, {"PASSED", kAlice, false}, {"ENDED", kBob, true}, {"ENDED", kAlice, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.match) + " seen by " + c.viewer);
    const auto m = loadedMatch(*gc, c.match);
    ASSERT_TRUE(m);
    const std::string row = GKTurnBasedMatchmakerViewController::rowText(*m, c.viewer);
    EXPECT_EQ(row.find(m->message()) != std::string::npos, c.shown) << row;
  }
}

// The opponent's alias and message show as he wrote them: no direction control of his turns
// the row around ("nrut a dedlew ECILA"), and his right-to-left alias orders only itself.
TEST_F(MatchesTest, TheMatchmakerRowShowsTheOpponentsTextApart) {
  peer->findMatch(kAlice, kBob, "PASSED", clock_->now());
  peer->endTurn("PASSED", kAlice, 1, Data{1}, "\u202eALICE welded a turn. Your move!", clock_->now());
  const auto gc = startManager();
  const auto m = loadedMatch(*gc, "PASSED");
  ASSERT_TRUE(m);
  const std::string row =
      GKTurnBasedMatchmakerViewController::rowText(*m, kBob, {{kAlice, "\u05e9\u05e8\u05d4"}});
  EXPECT_NE(row.find("\u2068\u05e9\u05e8\u05d4\u2069"), std::string::npos) << row;
  EXPECT_NE(row.find("\u2068ALICE welded a turn. Your move!\u2069"), std::string::npos) << row;
  EXPECT_EQ(row.find("\u202e"), std::string::npos) << row;
}

// A store file that is no database lists no matches, and the matchmaker says it cannot read
// them rather than that there are none; while the store keeps the load waiting (a locked store
// holds the one worker for seconds), it says it is reading them. Only a list it has read offers
// a new match.
TEST_F(MatchesTest, AnUnreadableOrUnreadStoreIsNotShownAsAnEmptyOne) {
  const std::string garbage = folder_ + "/garbage.sqlite";
  if (std::FILE* f = std::fopen(garbage.c_str(), "w")) {
    for (int i = 0; i < 400; ++i) std::fputs("not a database at all ", f);
    std::fclose(f);
  }
  const auto texts = [](const UIView& root) {
    std::vector<std::string> found;
    std::function<void(const UIView&)> collect = [&](const UIView& v) {
      if (const auto* label = dynamic_cast<const UILabel*>(&v)) found.push_back(label->text());
      for (const auto& child : v.subviews()) collect(*child);
    };
    collect(root);
    return found;
  };
  const auto buttonEnabled = [](const UIView& root, const std::string& title) {
    std::optional<bool> enabled;
    std::function<void(const UIView&)> find = [&](const UIView& v) {
      if (const auto* b = dynamic_cast<const UIButton*>(&v); b && b->currentTitle() == title) enabled = b->isEnabled();
      for (const auto& child : v.subviews()) find(*child);
    };
    find(root);
    return enabled;
  };
  enum Phase { Reading, Read, Unreadable };
  const struct {
    Phase phase;
    const char* shown;
    bool offersNew;
  } cases[] = {
      {Reading, "Reading your matches...", false},
      {Read, "No matches yet: New finds an opponent.", true},
      {Unreadable, "Your matches cannot be read: file is not a database", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    setenv("VORLIX_GC_STORE", (c.phase == Unreadable ? garbage : storePath_).c_str(), 1);
    GKService::shared().closeStore();
    // The worker busy with another job until the gate opens, as with a send waiting on a lock.
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    if (c.phase == Reading) GKService::shared().perform([opened](GKStore&) { opened.wait(); }, nullptr);
    else gate.set_value();
    auto matchmaker = GKTurnBasedMatchmakerViewController::initWithMatchRequest(std::make_shared<GKMatchRequest>());
    ASSERT_TRUE(GKDialogController::sharedDialogController()->presentViewController(matchmaker));
    if (c.phase == Reading) NSRunLoop::mainRunLoop().runDue();
    else settle();
    const auto shown = texts(*matchmaker->view());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), c.shown), 1);
    for (const char* other : {"No matches yet", "Your matches cannot be read", "Reading your matches"}) {
      if (std::string(c.shown).rfind(other, 0) == 0) continue;
      EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [&](const std::string& t) { return t.rfind(other, 0) == 0; }))
          << other;
    }
    EXPECT_EQ(buttonEnabled(*matchmaker->view(), "New"), c.offersNew);
    EXPECT_EQ(buttonEnabled(*matchmaker->view(), "Invite"), c.offersNew);
    if (c.phase == Reading) {
      gate.set_value();
      settle();
      const auto read = texts(*matchmaker->view());
      EXPECT_EQ(std::count(read.begin(), read.end(), "No matches yet: New finds an opponent."), 1) << "once read";
      EXPECT_EQ(buttonEnabled(*matchmaker->view(), "New"), true);
    }
    GKDialogController::sharedDialogController()->dismiss();
    settle();
  }
}

// The list as its reader should read it: a match whose row cannot be read is said to be so,
// under the others, never behind "No matches yet"; matches with one opponent are numbered,
// oldest first, and so are those nobody has joined yet; an opponent without a name that can be
// shown is never shown by a player ID; and a match whose game-over panel the player saw reads
// "Ended" though the store still hands the last turn to the opponent, who has yet to see the end.
TEST_F(MatchesTest, TheListTellsEachMatchApartAndSaysWhichCannotBeRead) {
  const std::string damagedLine =
      "One of your matches cannot be read: its record in the store is damaged: unknown status 99.";
  peer->savePlayer(kBob, "Bob");
  peer->findMatch(kAlice, kBob, "DAMAGED", 1000);
  GKSQLiteConnection(storePath_).query("UPDATE gk_matches SET status = 99 WHERE match_id = 'DAMAGED'", {});
  const auto gc = startManager();
  const auto listed = [&] {
    auto matchmaker = GKTurnBasedMatchmakerViewController::initWithMatchRequest(std::make_shared<GKMatchRequest>());
    matchmaker->turnBasedMatchmakerDelegate = gc.get();
    EXPECT_TRUE(GKDialogController::sharedDialogController()->presentViewController(matchmaker));
    settle();
    // The list made as tall as its rows and notes, so that all of them show at once, and read
    // from the top down.
    std::function<Ref<UIScrollView>(const Ref<UIView>&)> listIn = [&](const Ref<UIView>& v) -> Ref<UIScrollView> {
      if (auto list = std::dynamic_pointer_cast<UIScrollView>(v)) return list;
      for (const auto& child : v->subviews())
        if (auto list = listIn(child)) return list;
      return nullptr;
    };
    if (const auto list = listIn(matchmaker->view())) {
      list->layoutIfNeeded();
      const CGRect f = list->frame();
      list->setFrame(CGRectMake(f.origin.x, f.origin.y, f.size.width, list->contentSize().height));
      list->layoutIfNeeded();
    }
    std::vector<std::pair<CGFloat, std::string>> found;
    std::function<void(const UIView&)> collect = [&](const UIView& v) {
      if (const auto* label = dynamic_cast<const UILabel*>(&v))
        found.push_back({v.convertRect_toView(v.bounds(), nullptr).origin.y, label->text()});
      for (const auto& child : v.subviews()) collect(*child);
    };
    collect(*matchmaker->view());
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    GKDialogController::sharedDialogController()->dismiss();
    settle();
    std::vector<std::string> rows;
    for (const auto& [y, t] : found)
      if (t.rfind("vs ", 0) == 0 || t.rfind("Open match", 0) == 0 || t.find("cannot be read") != std::string::npos ||
          t.rfind("No matches", 0) == 0)
        rows.push_back(t);
    return rows;
  };
  EXPECT_EQ(listed(), std::vector<std::string>{damagedLine}) << "the one match is damaged";

  peer->findMatch(kAlice, kBob, "FIRST", 1001);
  peer->findMatch(kAlice, kBob, "SEEN", 1002);
  peer->endTurn("SEEN", kAlice, 1, Data{1}, "ALICE welded a turn. Your move!", 1003);
  peer->findMatch(kAlice, "G:CAROL", "NAMELESS", 1004);
  MatchPayments::claim("SEEN");
  // The list's order: the player's turns newest first, then the matches over.
  EXPECT_EQ(listed(), (std::vector<std::string>{"vs an unnamed rival - Your turn", "vs \u2068Bob\u2069 #1 - Your turn",
                                                "vs \u2068Bob\u2069 #2 - Ended", damagedLine}));

  // Matches nobody has joined yet: three whose turn went to the open seat, one not played yet.
  // None has an opponent whose turn it could be; they are numbered apart.
  for (const char* id : {"OPEN-1", "OPEN-2", "OPEN-3"}) {
    peer->findMatch(kAlice, "", id, 1010);
    peer->endTurn(id, kAlice, 1, Data{2}, "", 1011);
  }
  peer->findMatch(kAlice, "", "OPEN-UNPLAYED", 1012);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Open match #4 - Your turn", "vs an unnamed rival - Your turn",
                                                "vs \u2068Bob\u2069 #1 - Your turn",
                                                "Open match #3 - Waiting for an opponent to join",
                                                "Open match #2 - Waiting for an opponent to join",
                                                "Open match #1 - Waiting for an opponent to join",
                                                "vs \u2068Bob\u2069 #2 - Ended", damagedLine}));
}

TEST_F(MatchesTest, TurnEventsStoreTheReceivedGameOnlyAsTheRulesAllow) {
  const struct {
    const char* id;
    int stored, received;
    bool bobKeepsTurn, unreadable;
    int expectTurns;
    bool converted;
  } cases[] = {
      {"TO-ALICE", -1, 2, false, false, 2, true},
      {"BOB-KEEPS", -1, 2, true, false, 2, false},  // not ALICE's turn: stored as it came
      {"OLDER", 5, 3, false, false, 5, false},      // a stored game with more turns stays
      {"UNREADABLE", 4, -1, false, true, 4, false},
  };
  for (const auto& c : cases) {
    peer->findMatch(kBob, kAlice, c.id, clock_->now());
    if (c.stored >= 0) gameManager::instance()->addGame(game(c.id, c.stored));
  }
  const auto gc = startManager();
  advance(1.5);  // the first poll sets what this process has seen
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    heard.clear();
    auto sent = game(c.id, c.received);
    // As BOB's device sends it: ALICE current again, BOB's statistics still in front.
    std::swap(sent->currentPlayerStats, sent->remotePlayerStats);
    peer->endTurn(c.id, kBob, c.bobKeepsTurn ? 0 : 1, c.unreadable ? Data{0xba, 0xd} : fromBob(sent), "",
                  clock_->now());
    advance(1.5);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "GC_MATCHES_CHANGED"), 1);
    const auto stored = gameManager::instance()->matchWithMatchID(c.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->numTurns, c.expectTurns);
    if (c.received >= 0 && c.expectTurns == c.received) {
      EXPECT_EQ(stored->currentPlayerStats->playerGCID == kAlice, c.converted);
    }
  }
  // ALICE's own writes bring her no event.
  heard.clear();
  gc->endTurnWithGameData_isSubTurn(Data{0x77}, false, "TO-ALICE");
  advance(2);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "GC_MATCHES_CHANGED"), 0);
}

TEST_F(MatchesTest, TheSortRuleAndTheYourTurnCount) {
  const auto record = [](const char* id, int status, int current, std::array<GKSeatRecord, 2> seats, double created) {
    GKMatchRecord r;
    r.matchID = id;
    r.status = status;
    r.currentSeat = current;
    r.seats = seats;
    r.creationDate = created;
    return GKTurnBasedMatch::fromRecord(r);
  };
  const GKSeatRecord alice{kAlice, 4, 0, std::nullopt}, bob{kBob, 4, 0, std::nullopt};
  const GKSeatRecord aliceInvited{kAlice, 1, 0, std::nullopt}, aliceQuit{kAlice, 4, 1, std::nullopt};
  const GKSeatRecord bobWon{kBob, 4, 2, std::nullopt}, bobQuit{kBob, 4, 1, std::nullopt};
  const GKSeatRecord aliceMatching{kAlice, 3, 0, std::nullopt};
  const std::vector<Ref<GKTurnBasedMatch>> matches = {
      record("MINE", 1, 0, {alice, bob}, 10),
      record("THEIRS", 1, 1, {alice, bob}, 11),
      record("NOBODY", 1, -1, {alice, bob}, 12),
      record("ENDED", 2, 0, {alice, bob}, 13),
      record("I-QUIT", 1, 1, {aliceQuit, bob}, 14),
      record("BOB-WON", 1, 0, {alice, bobWon}, 15),        // past while still open
      record("BOB-QUIT", 1, 0, {alice, bobQuit}, 16),      // not past on that account
      record("INVITED", 1, 0, {aliceInvited, bob}, 17),
      record("INVITED-ENDED", 2, 0, {aliceInvited, bob}, 18),  // a request and past
      record("MATCHING", 1, 0, {aliceMatching, bob}, 19),      // no group
  };
  const MatchGroups g = MatchGroups::sortMatches(matches, kAlice);
  const auto ids = [](const std::vector<Ref<GKTurnBasedMatch>>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m->matchID());
    return out;
  };
  EXPECT_EQ(ids(g.past), (std::vector<std::string>{"ENDED", "I-QUIT", "BOB-WON", "INVITED-ENDED"}));
  EXPECT_EQ(ids(g.yourTurn), (std::vector<std::string>{"MINE", "BOB-QUIT"}));
  EXPECT_EQ(ids(g.theirTurn), (std::vector<std::string>{"THEIRS", "NOBODY"}));
  EXPECT_EQ(ids(g.invited), (std::vector<std::string>{"INVITED", "INVITED-ENDED"}));
  const MatchGroups none = MatchGroups::sortMatches({}, kAlice);
  EXPECT_TRUE(none.past.empty() && none.yourTurn.empty() && none.theirTurn.empty() && none.invited.empty());
  EXPECT_EQ(startManager()->countMatchesWaitingOnMe_andError(matches, nullptr), 4);

  // Dates: the later of the two seats' last turns, else the other's, else the creation date.
  const auto dated = [&](std::optional<double> mine, std::optional<double> theirs) {
    return record("D", 1, 0, {GKSeatRecord{kAlice, 4, 0, mine}, GKSeatRecord{kBob, 4, 0, theirs}}, 5);
  };
  const struct {
    std::optional<double> mine, theirs;
    double expected;
  } dates[] = {{30, 20, 30}, {20, 30, 30}, {20, std::nullopt, 20}, {std::nullopt, 40, 40}, {std::nullopt, std::nullopt, 5}};
  for (const auto& d : dates)
    EXPECT_EQ(MatchGroups::lastTurnDateForMatch(*dated(d.mine, d.theirs), kAlice).timeIntervalSinceReferenceDate(),
              d.expected);
  const auto older = dated(10, std::nullopt), newer = dated(50, std::nullopt);
  EXPECT_TRUE(MatchGroups::matchesDateSort(*older, *newer, kAlice));
  EXPECT_TRUE(MatchGroups::matchesDateSortYoungToOld(*newer, *older, kAlice));
}

// The start asks for the list from the game and from the turn events at once: one whole read
// serves both (the second reads what was written since), so both hold the same objects, and
// the matches in play are held once with no data but the turns' since.
TEST_F(MatchesTest, LoadsAskedTogetherShareOneWholeRead) {
  for (const char* id : {"M1", "M2"}) {
    peer->findMatch(kAlice, kBob, id, clock_->now());
    peer->endTurn(id, kAlice, 1, Data{1}, "", clock_->now());
  }
  GKMatchList::shared().clear();
  std::vector<Ref<GKTurnBasedMatch>> first, second;
  GKTurnBasedMatch::loadMatchesWithCompletionHandler(
      [&](const std::vector<Ref<GKTurnBasedMatch>>& all, const Ref<NSError>&) { first = all; });
  GKTurnBasedMatch::loadMatchesWithCompletionHandler(
      [&](const std::vector<Ref<GKTurnBasedMatch>>& all, const Ref<NSError>&) { second = all; });
  settle();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first, second);
  for (const auto& m : first) EXPECT_TRUE(m->matchData().empty()) << "a whole read lists summaries";
  // A turn since comes with its data.
  peer->endTurn("M2", kBob, 0, Data{3}, "", clock_->now());
  std::vector<Ref<GKTurnBasedMatch>> later;
  GKTurnBasedMatch::loadMatchesWithCompletionHandler(
      [&](const std::vector<Ref<GKTurnBasedMatch>>& all, const Ref<NSError>&) { later = all; });
  settle();
  for (const auto& m : later) EXPECT_EQ(m->matchData(), m->matchID() == "M2" ? Data{3} : Data{}) << m->matchID();
}

// The list read whole again (a wrapped counter, a row removed by hand) lists summaries: a turn
// it brings is handed on with its data, read first, never as an empty turn.
TEST_F(MatchesTest, ATurnAWholeReadBringsIsHandedOnWithItsData) {
  peer->findMatch(kAlice, kBob, "M1", clock_->now());
  peer->endTurn("M1", kAlice, 1, Data{1}, "", clock_->now());
  struct Turns : GKTurnBasedEventHandlerDelegate {
    std::vector<Data> seen;
    void handleTurnEventForMatch(const Ref<GKTurnBasedMatch>& m) override { seen.push_back(m->matchData()); }
  } turns;
  const auto events = GKTurnBasedEventHandler::sharedTurnBasedEventHandler();
  events->setDelegate(&turns);
  settle();
  EXPECT_TRUE(turns.seen.empty()) << "the first load is the baseline";
  peer->endTurn("M1", kBob, 0, Data{2, 2}, "", clock_->now());
  GKMatchList::shared().clear();
  events->setDelegate(&turns);
  settle();
  ASSERT_EQ(turns.seen.size(), 1u);
  EXPECT_EQ(turns.seen.front(), (Data{2, 2}));
  events->setDelegate(nullptr);
}

TEST_F(MatchesTest, AnEmptyMatchIDNamesNoMatch) {
  auto solo = gameStateModel::create();
  solo->preferencesSelected = gameStateModel::kNormal;
  gameManager::instance()->addGame(solo);
  auto stray = gameStateModel::create();
  stray->preferencesSelected = gameStateModel::kTwoPlayer;
  gameManager::instance()->storeMultiplayerGame(stray);
  EXPECT_EQ(gameManager::instance()->games, std::vector<Ref<gameStateModel>>{solo});
  EXPECT_FALSE(gameManager::instance()->matchWithMatchID(""));
}

}  // namespace

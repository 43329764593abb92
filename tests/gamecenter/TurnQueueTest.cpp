// Sending turns: the outcomes of a send, the merge of set-aside turns, the packet's archive and
// the guards of ending a turn.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GKDialogController.h"
#include "GKMatchCell.h"
#include "GKMatchRequest.h"
#include "GKTurnBasedMatchmakerViewController.h"
#include "GameCenterFixture.h"
#include "ImmutableFile.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UIStringDrawing.h"
#include "UITableView.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "common/Localization.h"
#include "startup/vorlixAppDelegate.h"
#include "../ScopedEnvironment.h"

namespace {

class TurnQueueTest : public GameCenterFixture {
 protected:
  TurnQueueTest() {
    NSNotificationCenter::defaultCenter().addObserver(
        this, [this](const NSNotification& n) { sent.push_back(n.userInfo()["matchID"].string()); },
        "turn sent successfully");
    NSNotificationCenter::defaultCenter().addObserver(
        this,
        [this](const NSNotification& n) {
          fates[n.userInfo()["matchID"].string()].push_back(static_cast<int>(n.userInfo()["fate"].integerValue()));
        },
        kTurnFateNotification);
  }
  ~TurnQueueTest() override { NSNotificationCenter::defaultCenter().removeObserver(this); }

  // A match in which ALICE (signed in here) holds the turn and BOB is invited.
  void aliceToPlay(const std::string& id) { peer->findMatch(kAlice, kBob, id, clock_->now()); }


  bool storedUnsentTurns() { return !NSUserDefaults::standardUserDefaults()->objectForKey("unsentTurns").isNull(); }

  // The settings as the next start reads them from disk; `meanwhile` may change the file first
  // (to what a killed process left).
  static void readDefaultsAgain(const std::function<void()>& meanwhile = {}) {
    NSUserDefaults::resetStandardUserDefaults();
    if (meanwhile) meanwhile();
    NSUserDefaults::standardUserDefaults()->registerDefaults(Dictionary{{Value("wantsGameCenter"), Value(true)}});
  }

  std::vector<std::string> sent;
  // What the manager said became of each match's turns, in order (TurnFate's numbers).
  std::map<std::string, std::vector<int>> fates;
};

constexpr int kSent = 1, kWaiting = 2, kRefused = 3;
const std::string kKeptEveryMinute = ". It is kept and tried again at least once a minute while the game runs.";
const std::string kOfflineTold =
    "No Internet access detected. V.O.R.L.I.X. will send your turn later: it is kept and tried again at least once a "
    "minute while the game runs.";

TEST_F(TurnQueueTest, EachOutcomeOfASend) {
  // BOB's alias is in the store, not yet in this run's records: the alerts name the match by
  // him all the same, never by its ID.
  peer->savePlayer(kBob, "Bob");
  enum Outcome { Sent, Stale, EndedSeen, Gone, Refused, Offline };
  const struct {
    const char* match;
    Outcome outcome;
    std::size_t setAside;
    std::string alert;
    std::vector<int> fates;
  } cases[] = {
      {"SENT", Sent, 0, "", {kSent}},
      // Ended meanwhile from another device, unknown to this run or seen by a refresh: the
      // turn can never be taken, and the player hears so.
      {"STALE", Stale, 0,
       "Your turn against BOB was not sent: the match has ended. Two-Player Matches shows where the match stands.",
       {kRefused}},
      {"ENDED-SEEN", EndedSeen, 0,
       "Your turn against BOB was not sent: the match has ended. Two-Player Matches shows where the match stands.",
       {kRefused}},
      // Refused for good: no resend can mend it, so it neither holds the queue nor comes back
      // at every refresh; the player is told, with what still works.
      {"GONE", Gone, 0,
       "Your turn against BOB was not sent: the match cannot be played: it is not in the store. The match cannot go "
       "on: New in Two-Player Matches finds an opponent.",
       {kRefused}},
      {"TOO-BIG", Refused, 0,
       "Your turn against BOB was not sent: a turn of " + std::to_string(GKStore::kMaxMatchData + 1) +
           " bytes is too large. Open the match to send it again.",
       {kRefused}},
      {"OFFLINE", Offline, 1, kOfflineTold, {kWaiting}},
  };
  for (const auto& c : cases) aliceToPlay(c.match);
  const auto gc = startManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.match);
    sent.clear();
    Data turn{1, 2, static_cast<std::uint8_t>(c.outcome)};
    if (c.outcome == Stale || c.outcome == EndedSeen) peer->endMatch(c.match, kAlice, {2, 3}, Data{9}, "", clock_->now());
    if (c.outcome == EndedSeen) {
      gc->onRefreshAuthOrNetwork();
      settle();
    }
    if (c.outcome == Gone)
      GKSQLiteConnection(storePath_).query("DELETE FROM gk_matches WHERE match_id = ?", {Value(c.match)});
    // A turn the store refuses as malformed (past its cap) fails with neither -1009 nor 3.
    if (c.outcome == Refused) turn.assign(GKStore::kMaxMatchData + 1, 7);
    if (c.outcome == Offline) SCNetworkReachabilitySetForcedOffline(true);
    gc->endTurnWithGameData_isSubTurn(turn, false, c.match);
    settle();
    EXPECT_EQ(sent, c.outcome == Sent ? std::vector<std::string>{c.match} : std::vector<std::string>{});
    EXPECT_TRUE(gc->packetQueue().empty());
    EXPECT_EQ(gc->unsentPacketQueue().size(), c.setAside);
    EXPECT_EQ(storedUnsentTurns(), c.setAside > 0);
    EXPECT_EQ(frontAlertTitle(), c.alert);
    EXPECT_EQ(fates[c.match], c.fates);
    while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    if (c.outcome == Refused) {
      // Nothing of it comes back at the next refresh.
      gc->onRefreshAuthOrNetwork();
      settle();
      EXPECT_TRUE(gc->packetQueue().empty());
      EXPECT_EQ(frontAlertTitle(), "");
    }
    EXPECT_TRUE(gc->okToSendPackets());
  }
  EXPECT_EQ(peer->match("SENT")->currentSeat, 1);
  EXPECT_EQ(peer->match("SENT")->data, (Data{1, 2, 0}));
  EXPECT_EQ(peer->match("SENT")->message, "ALICE welded a turn. Your move!");
  EXPECT_EQ(peer->match("TOO-BIG")->currentSeat, 0);
}

// The shell's background save (also its quit) keeps a turn still in flight in "unsentTurns",
// and in the queue, which goes on behind a minimised window; once the send completes, the
// stored copy goes.
TEST_F(TurnQueueTest, TheBackgroundSaveKeepsATurnInFlight) {
  aliceToPlay("BG");
  const auto gc = startManager();
  gc->endTurnWithGameData_isSubTurn(Data{4, 2}, false, "BG");
  const auto shell = std::make_shared<vorlixAppDelegate>();
  shell->applicationDidEnterBackground(UIApplication::sharedApplication().get());
  EXPECT_TRUE(storedUnsentTurns()) << "the turn in flight is kept";
  EXPECT_EQ(gc->packetQueue().size(), 1u) << "still in the queue";
  settle();
  EXPECT_EQ(sent, std::vector<std::string>{"BG"});
  EXPECT_FALSE(storedUnsentTurns()) << "sent: no copy left to send again";
}

TEST_F(TurnQueueTest, SetAsideTurnsMergeAfterALoadAndAreSentOnce) {
  for (const char* id : {"M1", "M2", "M3"}) aliceToPlay(id);
  const auto gc = startManager();
  SCNetworkReachabilitySetForcedOffline(true);
  gc->endTurnWithGameData_isSubTurn(Data{0xA}, false, "M1");
  settle();
  gc->endTurnWithGameData_isSubTurn(Data{0xB}, false, "M2");
  settle();
  ASSERT_EQ(gc->unsentPacketQueue().size(), 2u);
  // The stored list holds C and a second copy of A (same turn data, so the same packet).
  const auto storedPacket = [](Data data, const char* match) {
    auto p = std::make_shared<GameCenterPacket>();
    p->turnData = std::move(data);
    p->savedMatchID = match;
    p->savedNextParticipantID = kBob;
    return Value(p);
  };
  NSUserDefaults::standardUserDefaults()->setObject_forKey(
      Value(NSKeyedArchiver::archivedDataWithRootObject(Value(Array{storedPacket({0xC}, "M3"), storedPacket({0xA}, "M1")}))),
      "unsentTurns");

  // A failed load changes nothing.
  gc->inflatePacketQueueWithMatches_andError({}, GKService::unreachableError("test"));
  EXPECT_EQ(gc->unsentPacketQueue().size(), 2u);
  EXPECT_TRUE(storedUnsentTurns());

  SCNetworkReachabilitySetForcedOffline(false);
  const auto matches = loadedMatches(*gc);
  gc->inflatePacketQueueWithMatches_andError(matches, nullptr);
  EXPECT_TRUE(storedUnsentTurns()) << "merged, they stay on disk until the store has them";
  settle();
  EXPECT_FALSE(storedUnsentTurns());
  EXPECT_EQ(sent, (std::vector<std::string>{"M1", "M2", "M3"}));
  for (const auto& [id, data] : {std::pair{"M1", Data{0xA}}, {"M2", Data{0xB}}, {"M3", Data{0xC}}}) {
    EXPECT_EQ(peer->match(id)->data, data) << id;
    EXPECT_EQ(peer->match(id)->currentSeat, 1) << id;
  }
  EXPECT_TRUE(gc->packetQueue().empty());
  EXPECT_TRUE(gc->unsentPacketQueue().empty());
}

// A store the player may only read refuses the turn each time. The player is told the store's
// reason once, and words that hold: the turn is kept through any number of tries, visits to
// the menu (each a refresh) and a restart, and once the file may be written again the timer
// sends it, once, without a restart and without the player doing anything.
TEST_F(TurnQueueTest, ATurnAReadOnlyStoreRefusesIsKeptUntilTheStoreTakesItAndSentOnce) {
  aliceToPlay("READ-ONLY");
  const auto gc = startManager();
  // SQLite keeps a closed connection's descriptor while another connection of the process
  // holds a lock on the file, and hands it to the next opening: with the peer open, the store
  // would be opened again through its old writable descriptor. BOB's process has none here.
  peer.reset();
  GKService::shared().closeStore();
  ImmutableFile readOnly(storePath_);
  if (!readOnly.made()) GTEST_SKIP() << "the store cannot be made read-only here: " << readOnly.why();
  const Data turn{0x5, 0xE};
  const std::string told = "Your turn could not be sent yet: attempt to write a readonly database" + kKeptEveryMinute;
  gc->endTurnWithGameData_isSubTurn(turn, false, "READ-ONLY");
  advance(1 + 2 + 4 + 8 + 1);
  EXPECT_EQ(frontAlertTitle(), told);
  while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);

  // Visits to the main menu and twenty minutes of the timer's tries: far more tries than the
  // five before the player was told.
  for (int visit = 0; visit < 6; ++visit) {
    gc->onRefreshAuthOrNetwork();
    settle();
  }
  advance(20 * 60, 5);
  ASSERT_EQ(gc->unsentPacketQueue().size(), 1u) << "kept";
  EXPECT_GT(gc->unsentPacketQueue().front()->failedSends, 15);
  EXPECT_EQ(frontAlertTitle(), "") << "told once";
  EXPECT_TRUE(gc->retryingWaitingTurns());
  EXPECT_TRUE(storedUnsentTurns());

  // Quit and started again: the turn waits still; the new run tells again, once.
  GameCenterManager::end();
  readDefaultsAgain();
  const auto again = startManager();
  advance(1 + 2 + 4 + 8 + 1);
  EXPECT_EQ(again->unsentPacketQueue().size(), 1u) << "the record was read from disk";
  EXPECT_EQ(frontAlertTitle(), told);
  // Left open: the send below closes it.
  advance(10 * 60, 5);

  // The file may be written again: the store's own connection was opened read-only, and the
  // timer's next try, at most the minute the alert names away, sends the turn without a
  // refresh asked.
  readOnly.release();
  advance(60 + 1, 5);
  EXPECT_EQ(sent, std::vector<std::string>{"READ-ONLY"});
  peer = std::make_unique<GKStore>(std::make_unique<GKSQLiteConnection>(storePath_));
  EXPECT_EQ(peer->match("READ-ONLY")->data, turn);
  EXPECT_EQ(peer->match("READ-ONLY")->currentSeat, 1) << "BOB's turn";
  GKSQLiteConnection look(storePath_);
  EXPECT_EQ(look.query("SELECT COUNT(*) FROM gk_turns WHERE match_id = ?", {Value("READ-ONLY")})[0][0].integerValue(), 1)
      << "the turn taken once";
  EXPECT_FALSE(storedUnsentTurns());
  EXPECT_FALSE(again->retryingWaitingTurns()) << "nothing waits: the timer stops";
  EXPECT_EQ(frontAlertTitle(), "");
}

// A store out of reach is told as the machine's lost network only when the machine is offline,
// else in the store's own words; either way the turn is tried again while the game runs: by
// the timer, or at once when the player opens the matches list.
TEST_F(TurnQueueTest, AStoreOutOfReachIsToldTrulyAndTheTurnGoesOnceItAnswers) {
  const std::string moved = storePath_ + ".away";
  const std::string noServer = folder_ + "/no-server";
  const struct {
    const char* match;
    std::function<void(bool lost)> storeIs;
    std::string told;
    bool byMatchesList;
  } cases[] = {
      {"OFFLINE", [](bool lost) { SCNetworkReachabilitySetForcedOffline(lost); }, kOfflineTold, false},
      {"FILE-GONE",
       [&](bool lost) {
         if (lost) std::filesystem::rename(storePath_, moved);
         else std::filesystem::rename(moved, storePath_);
       },
       "Your turn could not be sent yet: the store " + storePath_ + " is gone" + kKeptEveryMinute,
       true},
      // A PostgreSQL server that is not running: libpq's reason without its hint lines.
      {"SERVER-DOWN",
       [&](bool lost) {
         setenv("VORLIX_GC_STORE", (lost ? "postgresql:///vorlix?host=" + noServer : storePath_).c_str(), 1);
       },
       "Your turn could not be sent yet: cannot reach the PostgreSQL store: connection to server on socket \"" +
           noServer + "/.s.PGSQL.5432\" failed: No such file or directory" + kKeptEveryMinute,
       false},
  };
  for (const auto& c : cases) aliceToPlay(c.match);
  const auto gc = startManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.match);
    sent.clear();
    c.storeIs(true);
    gc->endTurnWithGameData_isSubTurn(Data{0x2, static_cast<std::uint8_t>(c.match[0])}, false, c.match);
    settle();
    EXPECT_EQ(frontAlertTitle(), c.told);
    const auto told = UIAlertView::frontmostAlert();
    // A minute of tries while the store stays out of reach: kept, and told once, by the alert
    // still open.
    advance(60, 5);
    EXPECT_EQ(UIAlertView::frontmostAlert(), told);
    EXPECT_TRUE(storedUnsentTurns());
    EXPECT_TRUE(sent.empty());

    c.storeIs(false);
    if (c.byMatchesList) {
      gc->findMatchWithMinPlayers_maxPlayers_viewController(2, 2, nullptr);
      settle();
      GKDialogController::sharedDialogController()->dismiss();
    } else {
      advance(60 + 1, 5);
    }
    EXPECT_EQ(sent, std::vector<std::string>{c.match});
    EXPECT_FALSE(storedUnsentTurns());
    EXPECT_FALSE(gc->retryingWaitingTurns());
    // Sent: the alert that said it was kept is gone with its news.
    EXPECT_FALSE(told && told->isVisible());
    EXPECT_EQ(frontAlertTitle(), "");
  }
  GKSQLiteConnection look(storePath_);
  for (const auto& c : cases)
    EXPECT_EQ(look.query("SELECT current_seat FROM gk_matches WHERE match_id = ?", {Value(c.match)})[0][0].integerValue(), 1)
        << c.match << ": BOB's turn";
}

// A gamecenter.conf that is there but cannot be used names no store, and no other store stands
// in for it: Game Center is out of reach with the file's reason (whole in the matches list, long
// paths shortened to their last names), told once a start however often the game asks for the
// store, and a turn kept for the player's store stays kept (never given up because the default
// store lacks its match) until a start with the file mended sends it.
TEST_F(TurnQueueTest, AConfigurationThatCannotBeUsedLeavesTheStoreOutOfReachAndTheTurnKept) {
  namespace fs = std::filesystem;
  const std::string configHome = folder_ + "/config";
  unsetenv("VORLIX_GC_STORE");
  const std::string mended = "store = " + storePath_ + "\n";
  const auto write = [](const std::string& path, const std::string& text) { std::ofstream(path) << text; };
  const std::string unmounted = folder_ + "/unmounted/gamecenter.conf";
  // A player's settings deep in folders: the file's path and the link's target each run past
  // 200 characters, which no line of the list holds whole.
  std::string deepHome = folder_ + "/deep";
  while (deepHome.size() < 200) deepHome += "/a-folder-kept-inside-another-folder";
  const std::string deepUnmounted = deepHome + "/unmounted/gamecenter.conf";
  // `why` as the log tells it, with whole paths; on screen the paths may be shortened to their
  // last names, the reason never: it ends as `shownEnd` says. `damage` is given the file's path.
  const struct {
    const char* match;
    std::string configHome;
    std::function<void(const std::string&)> damage;
    std::string why, shownEnd;
  } cases[] = {
      {"TOO-LARGE", configHome,
       [&](const std::string& config) { write(config, mended + "# " + std::string(64 * 1024, 'x') + "\n"); },
       "it holds more than the 65536 bytes the game reads of it",
       "(it holds more than the 65536 bytes the game reads of it); mend"},
      {"A-FOLDER", configHome, [&](const std::string& config) { fs::create_directory(config); },
       "it is a folder, not a file", "(it is a folder, not a file); mend"},
      {"DANGLING", configHome, [&](const std::string& config) { fs::create_symlink(unmounted, config); },
       "it is a link to " + unmounted + ", which is not there",
       "unmounted/gamecenter.conf, which is not there); mend"},
      // Both paths shortened to their last two names, the reason whole between them.
      {"DEEP", deepHome, [&](const std::string& config) { fs::create_symlink(deepUnmounted, config); },
       "it is a link to " + deepUnmounted + ", which is not there",
       "configuration \u2026/vorlix/gamecenter.conf cannot be used (it is a link to \u2026/unmounted/gamecenter.conf, "
       "which is not there); mend it or take it away and start the game again"},
  };
  // A start of the game: the settings and the configuration read anew.
  Ref<GameCenterManager> gc;
  const auto start = [&] {
    gc.reset();
    GameCenterManager::end();
    GKService::shared().closeStore();
    readDefaultsAgain();
    gc = startManager();
  };
  // The labels of the matches list, as the player opens it from 2 PLAYER, each of which must
  // show its whole text: wrapped at its width, within its height and the list's.
  const auto matchesListSays = [&] {
    gc->findMatchWithMinPlayers_maxPlayers_viewController(2, 2, nullptr);
    settle();
    const auto matchmaker =
        std::dynamic_pointer_cast<GKTurnBasedMatchmakerViewController>(GKDialogController::sharedDialogController()->presented());
    std::vector<std::string> said;
    if (!matchmaker) return said;
    std::function<void(const Ref<UIView>&)> collect = [&](const Ref<UIView>& v) {
      const auto label = std::dynamic_pointer_cast<UILabel>(v);
      const auto button = label ? std::dynamic_pointer_cast<UIButton>(label->superview()) : nullptr;
      // The buttons' titles are laid out by their buttons; the notes and rows are the list's.
      if (label && label->superview() && !label->text().empty() && !(button && button->titleLabel() == label)) {
        said.push_back(label->text());
        const CGSize needed = sizeWithFont_constrainedToSize(
            label->text(), label->font()->fontWithSize(label->effectiveFontSize()), {label->bounds().size.width, 4000});
        EXPECT_LE(needed.width, label->bounds().size.width + 0.5) << label->text();
        EXPECT_LE(needed.height, label->bounds().size.height + 0.5) << label->text();
        EXPECT_TRUE(label->numberOfLines() == 0 || label->displayedLineCount() <= label->numberOfLines()) << label->text();
        const CGRect drawn = label->convertRect_toView(label->bounds(), label->superview()->superview().get());
        const CGRect around = label->superview()->convertRect_toView(label->superview()->bounds(),
                                                                     label->superview()->superview().get());
        EXPECT_LE(CGRectGetMaxY(drawn), CGRectGetMaxY(around) + 0.5) << "cut by the list: " << label->text();
      }
      for (const auto& child : v->subviews()) collect(child);
    };
    collect(matchmaker->view());
    GKDialogController::sharedDialogController()->dismiss();
    return said;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.match);
    const std::string config = c.configHome + "/vorlix/gamecenter.conf";
    const ScopedEnvironment configured("XDG_CONFIG_HOME", c.configHome.c_str());
    fs::create_directories(fs::path(config).parent_path());
    aliceToPlay(c.match);
    write(config, mended);
    // The turn is kept by a start that could not send it.
    start();
    SCNetworkReachabilitySetForcedOffline(true);
    gc->endTurnWithGameData_isSubTurn(Data{0x9, static_cast<std::uint8_t>(c.match[0])}, false, c.match);
    settle();
    SCNetworkReachabilitySetForcedOffline(false);
    while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    ASSERT_TRUE(storedUnsentTurns());

    fs::remove(config);
    c.damage(config);
    const std::string refusal = "the Game Center configuration " + config + " cannot be used (" + c.why +
                                "); mend it or take it away and start the game again";
    testing::internal::CaptureStderr();
    start();
    // Polls each second and the kept turn's retries: the store is asked for again and again.
    advance(70, 1);
    const std::vector<std::string> said = matchesListSays();
    const auto saying = [&](const std::string& start, const std::string& part) {
      return std::any_of(said.begin(), said.end(), [&](const std::string& text) {
        return text.rfind(start, 0) == 0 && text.find(part) != std::string::npos;
      });
    };
    EXPECT_TRUE(saying("Your matches cannot be read: the Game Center configuration ", "vorlix/gamecenter.conf cannot be used ("))
        << testing::PrintToString(said);
    EXPECT_TRUE(saying("Your matches cannot be read: ", c.shownEnd)) << testing::PrintToString(said);
    EXPECT_TRUE(saying("Your matches cannot be read: ", "); mend it or take it away and start the game again"))
        << testing::PrintToString(said);
    EXPECT_TRUE(saying("vs ", " - " + std::string(GKTurnBasedMatchmakerViewController::kTurnWaitingText)))
        << "the kept turn is listed: " << testing::PrintToString(said);
    const std::string logged = testing::internal::GetCapturedStderr();
    std::size_t told = 0;
    for (auto at = logged.find(refusal); at != std::string::npos; at = logged.find(refusal, at + 1)) ++told;
    EXPECT_EQ(told, 1u) << logged;
    EXPECT_TRUE(storedUnsentTurns());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(fates[c.match], std::vector<int>{kWaiting}) << "never given up";
    EXPECT_FALSE(fs::exists(folder_ + "/container/Library/Application Support/GameCenter/vorlix-gamecenter.sqlite"))
        << "no default store made";
    EXPECT_EQ(peer->match(c.match)->currentSeat, 0) << "still ALICE's turn in her store";

    fs::remove_all(config);
    write(config, mended);
    start();
    EXPECT_EQ(sent, std::vector<std::string>{c.match});
    EXPECT_FALSE(storedUnsentTurns());
    EXPECT_EQ(peer->match(c.match)->currentSeat, 1) << "BOB's turn";
    sent.clear();
  }
}

// A turn kept for one store is never given up because another store, the one this start uses,
// lacks its match: it stays kept for the start that uses its own store again, and goes then.
TEST_F(TurnQueueTest, ATurnKeptForAnotherStoreWaitsForIt) {
  aliceToPlay("ELSEWHERE");
  Ref<GameCenterManager> gc = startManager();
  SCNetworkReachabilitySetForcedOffline(true);
  gc->endTurnWithGameData_isSubTurn(Data{0xA}, false, "ELSEWHERE");
  settle();
  SCNetworkReachabilitySetForcedOffline(false);
  while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
  const auto startOn = [&](const std::string& store) {
    gc.reset();
    GameCenterManager::end();
    setenv("VORLIX_GC_STORE", store.c_str(), 1);
    GKService::shared().closeStore();
    readDefaultsAgain();
    gc = startManager();
  };

  const std::string other = folder_ + "/other.sqlite";
  GKStore(std::make_unique<GKSQLiteConnection>(other)).savePlayer(kAlice, "Alice");
  startOn(other);
  advance(70, 1);
  EXPECT_TRUE(storedUnsentTurns());
  EXPECT_EQ(fates["ELSEWHERE"], std::vector<int>{kWaiting}) << "not given up";
  EXPECT_EQ(frontAlertTitle(), "");

  startOn(storePath_);
  EXPECT_EQ(sent, std::vector<std::string>{"ELSEWHERE"});
  EXPECT_FALSE(storedUnsentTurns());
  EXPECT_EQ(peer->match("ELSEWHERE")->currentSeat, 1) << "BOB's turn";
}

// A kept turn the store then refuses for good: the alert that said it was kept gives way to
// the one that says it was not sent, and no alert says both.
TEST_F(TurnQueueTest, TheAlertOfAKeptTurnGivesWayToItsRefusal) {
  aliceToPlay("ENDED-MEANWHILE");
  const auto gc = startManager();
  SCNetworkReachabilitySetForcedOffline(true);
  gc->endTurnWithGameData_isSubTurn(Data{0x3, 0x1}, false, "ENDED-MEANWHILE");
  settle();
  const auto kept = UIAlertView::frontmostAlert();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->title(), kOfflineTold);
  peer->endMatch("ENDED-MEANWHILE", kAlice, {2, 3}, Data{9}, "", clock_->now());
  SCNetworkReachabilitySetForcedOffline(false);
  advance(60 + 1, 5);
  EXPECT_EQ(fates["ENDED-MEANWHILE"], (std::vector<int>{kWaiting, kRefused}));
  EXPECT_FALSE(kept->isVisible());
  EXPECT_EQ(frontAlertTitle(), "Your turn against an unnamed rival was not sent: the match has ended. Two-Player "
                               "Matches shows where the match stands.");
  if (const auto refusal = UIAlertView::frontmostAlert()) refusal->dismissWithClickedButtonIndex(0);
  EXPECT_EQ(frontAlertTitle(), "") << "one alert at a time";
}

// A turn is on disk from the moment it is ended, before its send starts: a process killed at
// any moment of the send loses nothing. The next start, reading the preferences file the
// killed process left, treats the match as waiting for that turn, not for the player's move,
// and sends it once: a turn the store had already taken (the kill came after its write) is
// refused as stale and played once all the same.
TEST_F(TurnQueueTest, ATurnRecordedBeforeItsSendIsSentOnceByTheNextStart) {
  const std::string preferences = NSUserDefaults::standardUserDefaults()->plistPath();
  const std::string leftByTheKill = folder_ + "/preferences-left-by-the-kill.plist";
  const struct {
    const char* match;
    bool storeTookIt;
  } cases[] = {{"TAKEN", true}, {"LOST", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.match);
    aliceToPlay(c.match);
    const Data turn{0x7, static_cast<std::uint8_t>(c.storeTookIt)};
    auto gc = startManager();
    // The profile's settings are on disk already, as after any start: the record is what the
    // file must gain.
    ASSERT_TRUE(NSUserDefaults::standardUserDefaults()->synchronize());
    ASSERT_TRUE(std::filesystem::exists(preferences));
    // Without the store the send cannot take the turn; the record is what a kill leaves.
    if (!c.storeTookIt) SCNetworkReachabilitySetForcedOffline(true);
    gc->endTurnWithGameData_isSubTurn(turn, false, c.match);
    // The file as a kill now would leave it, read by a reader of its own.
    std::filesystem::copy_file(preferences, leftByTheKill, std::filesystem::copy_options::overwrite_existing);
    const auto record = NSUserDefaults(leftByTheKill).dataForKey("unsentTurns");
    ASSERT_TRUE(record) << "on disk before the send ran";
    const Value stored = NSKeyedUnarchiver::unarchiveObjectWithData(*record);
    ASSERT_EQ(stored.array().size(), 1u);
    const auto packet = stored.array()[0].objectAs<GameCenterPacket>();
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->turnData, turn);
    EXPECT_EQ(packet->savedMatchID, c.match);
    settle();
    while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    GameCenterManager::end();
    SCNetworkReachabilitySetForcedOffline(false);
    // The next start reads what the kill left on disk.
    readDefaultsAgain([&] {
      std::filesystem::copy_file(leftByTheKill, preferences, std::filesystem::copy_options::overwrite_existing);
    });
    sent.clear();

    GameCenterManager::initialize();
    gc = g_GCManager;
    EXPECT_TRUE(gc->hasUnsentTurnForMatch(GKTurnBasedMatch::fromRecord(*peer->match(c.match))))
        << "waiting to be sent from the start, before the first refresh";
    settle();
    EXPECT_EQ(gc->matchesWaitingForMe(), 0) << "a turn played here is no move owed";
    EXPECT_EQ(peer->match(c.match)->data, turn);
    EXPECT_EQ(peer->match(c.match)->currentSeat, 1) << "BOB's turn";
    EXPECT_EQ(sent, c.storeTookIt ? std::vector<std::string>{} : std::vector<std::string>{c.match});
    GKSQLiteConnection look(storePath_);
    EXPECT_EQ(look.query("SELECT COUNT(*) FROM gk_turns WHERE match_id = ?", {Value(c.match)})[0][0].integerValue(), 1)
        << "the turn taken once";
    EXPECT_FALSE(storedUnsentTurns());
    EXPECT_FALSE(gc->hasUnsentTurnForMatch(GKTurnBasedMatch::fromRecord(*peer->match(c.match))));
    GameCenterManager::end();
  }
}

// The matchmaker's row of a match whose turn waits to be sent says so, without the opponent's
// "Your move!" and without Quit; a match whose move is owed reads as before.
TEST_F(TurnQueueTest, TheMatchmakerShowsATurnWaitingToBeSent) {
  for (const char* id : {"PLAYED", "OWED"}) {
    aliceToPlay(id);
    peer->endTurn(id, kAlice, 1, Data{1}, "ALICE welded a turn. Your move!", clock_->now());
    peer->endTurn(id, kBob, 0, Data{2}, "BOB welded a turn. Your move!", clock_->now());
  }
  const auto gc = startManager();
  EXPECT_EQ(gc->matchesWaitingForMe(), 2);
  SCNetworkReachabilitySetForcedOffline(true);
  gc->endTurnWithGameData_isSubTurn(Data{0x5}, false, "PLAYED");
  settle();
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(0);
  SCNetworkReachabilitySetForcedOffline(false);
  ASSERT_EQ(gc->unsentPacketQueue().size(), 1u);

  const auto matches = loadedMatches(*gc);
  EXPECT_EQ(gc->matchesWaitingForMe(), 1);
  auto matchmaker = GKTurnBasedMatchmakerViewController::initWithMatchRequest(std::make_shared<GKMatchRequest>());
  matchmaker->turnBasedMatchmakerDelegate = gc.get();
  matchmaker->view();
  matchmaker->setMatches(matches);
  // The rows' texts by match, as the list's cells draw them.
  const auto rows = [&] {
    Ref<UITableView> table;
    std::function<void(const Ref<UIView>&)> find = [&](const Ref<UIView>& v) {
      if (auto t = std::dynamic_pointer_cast<UITableView>(v)) table = t;
      for (const auto& child : v->subviews()) find(child);
    };
    find(matchmaker->view());
    std::map<std::string, std::string> byMatch;
    const auto& shown = matchmaker->matches();
    for (std::size_t i = 0; table && i < shown.size(); ++i)
      if (const auto cell = std::dynamic_pointer_cast<GKMatchCell>(table->cellForRowAtIndexPath({0, static_cast<int>(i)})))
        byMatch[shown[i]->matchID()] = cell->line();
    return byMatch;
  };
  EXPECT_EQ(rows(), (std::map<std::string, std::string>{
                        {"PLAYED", "vs an unnamed rival #2 - Turn played, waiting to be sent"},
                        {"OWED", "vs an unnamed rival #1 - Your turn - \u2068BOB welded a turn. Your move!\u2069"}}));

  // Quit is for a move still owed.
  const int played = matchmaker->matches()[0]->matchID() == "PLAYED" ? 0 : 1;
  matchmaker->selectMatchAt(played);
  matchmaker->quit();
  settle();
  EXPECT_EQ(peer->match("PLAYED")->seats[0].outcome, GKMatchRecord::kNone);

  // The turn lands while the panel is open; the rows laid out again (a selection, the aliases)
  // still describe the state the panel loaded, never the move already made.
  gc->onRefreshAuthOrNetwork();
  settle();
  ASSERT_EQ(peer->match("PLAYED")->currentSeat, 1);
  matchmaker->selectMatchAt(1 - played);
  EXPECT_EQ(rows()["PLAYED"], "vs an unnamed rival #2 - Turn played, waiting to be sent");
}

TEST_F(TurnQueueTest, APacketStoredByABackgroundSaveDuringItsSendIsNotSentAgain) {
  aliceToPlay("M1");
  const auto gc = startManager();
  gc->endTurnWithGameData_isSubTurn(Data{1}, false, "M1");
  gc->savePacketQueue();  // the background save while the send is in flight
  EXPECT_TRUE(storedUnsentTurns());
  settle();
  EXPECT_EQ(sent, std::vector<std::string>{"M1"});
  EXPECT_FALSE(storedUnsentTurns());
  EXPECT_TRUE(gc->unsentPacketQueue().empty());
}

// Two copies on one profile (one started where no lock guards, an older release beside this
// one) share the record of kept turns. This copy writes only its own changes to it: a turn the
// other kept stays through this copy's saves and quit, whether this copy read it or not, until
// this copy sends it itself (having read it, it sends it with its own); the turn this copy sent
// is the one it takes out, even from a record the other wrote back holding it.
TEST_F(TurnQueueTest, ATurnAnotherCopyKeptSurvivesThisCopysSavesAndSends) {
  const Data theirTurn{0xB, 0xB}, myTurn{0xA, 0xA};
  const auto packet = [](const Data& turn, const std::string& match) {
    auto p = std::make_shared<GameCenterPacket>();
    p->turnData = turn;
    p->savedMatchID = match;
    p->savedNextParticipantID = kBob;
    return Value(p);
  };
  const struct {
    const char* name;
    bool readFirst;     // this copy has read the other's record before its save
    bool playsOne;      // this copy keeps a turn of its own, then sends it
    bool theyHoldMine;  // the other copy wrote its record back with this copy's turn in it
    bool sentHere;      // this copy sends the other's turn with its own
  } cases[] = {
      {"idle, unread", false, false, false, false},
      {"idle, read", true, false, false, false},
      {"sends its own, unread", false, true, false, false},
      {"sends its own, theirs holds it", false, true, true, false},
      {"sends its own, read", true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string mine = std::string("MINE ") + c.name, theirs = std::string("THEIRS ") + c.name;
    aliceToPlay(mine);
    aliceToPlay(theirs);
    const std::string preferences = NSUserDefaults::standardUserDefaults()->plistPath();
    const auto gc = startManager();
    ASSERT_TRUE(NSUserDefaults::standardUserDefaults()->synchronize());
    if (c.playsOne) {
      SCNetworkReachabilitySetForcedOffline(true);
      gc->endTurnWithGameData_isSubTurn(myTurn, false, mine);
      settle();
      while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
      ASSERT_EQ(gc->unsentPacketQueue().size(), 1u);
    }
    {
      const auto other = std::make_shared<NSUserDefaults>(preferences);
      Array kept{packet(theirTurn, theirs)};
      if (c.theyHoldMine) kept.push_back(packet(myTurn, mine));
      other->setObject_forKey(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(kept))), "unsentTurns");
      ASSERT_TRUE(other->synchronize());
    }
    if (c.readFirst) {
      ASSERT_TRUE(NSUserDefaults::standardUserDefaults()->synchronize());
    }
    if (c.playsOne) {
      SCNetworkReachabilitySetForcedOffline(false);
      gc->resendWaitingTurns();
      settle();
      ASSERT_EQ(peer->match(mine)->data, myTurn);
    }
    // The quit's save.
    std::make_shared<vorlixAppDelegate>()->applicationDidEnterBackground(UIApplication::sharedApplication().get());
    NSUserDefaults::standardUserDefaults()->synchronize();

    const Value record = NSKeyedUnarchiver::unarchiveObjectWithData(
        std::make_shared<NSUserDefaults>(preferences)->dataForKey("unsentTurns").value_or(Data{}));
    std::vector<Data> onDisk;
    for (const Value& entry : record.array())
      if (const auto kept = entry.objectAs<GameCenterPacket>()) onDisk.push_back(kept->turnData);
    EXPECT_EQ(onDisk, c.sentHere ? std::vector<Data>{} : std::vector<Data>{theirTurn});
    EXPECT_EQ(peer->match(theirs)->data == theirTurn, c.sentHere);
    GameCenterManager::end();
    readDefaultsAgain([&] { std::filesystem::remove(preferences); });
  }
}

// A turn kept from an earlier run whose match is gone, or whose row can no longer be read, can
// never be sent: the first load after the start gives it up and tells the player why, with
// advice that works (opening the match cannot: it is in no list). The match is named by the
// rival the turn went to, looked up in the store (BOB), as an unnamed rival when the store
// knows no alias of his, or as an open match when it went to nobody yet.
TEST_F(TurnQueueTest, AKeptTurnWhoseMatchIsGoneOrDamagedIsToldAtTheMerge) {
  aliceToPlay("DAMAGED");
  peer->savePlayer(kBob, "Bob");
  const struct {
    const char* match;
    const char* rival;
    std::string told;
  } cases[] = {
      {"NO-SUCH-MATCH", kBob, "Your turn against BOB was not sent: the match is no longer in the store."},
      {"OPEN-AND-GONE", "", "Your turn in an open match was not sent: the match is no longer in the store."},
      {"DAMAGED", "G:CAROL",
       "Your turn against an unnamed rival was not sent: its record in the store is damaged: unknown status 99."},
  };
  GKSQLiteConnection(storePath_).query("UPDATE gk_matches SET status = 99 WHERE match_id = 'DAMAGED'", {});
  const auto gc = startManager();
  while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.match);
    auto lost = std::make_shared<GameCenterPacket>();
    lost->turnData = Data{5};
    lost->savedMatchID = c.match;
    lost->savedNextParticipantID = c.rival;
    NSUserDefaults::standardUserDefaults()->setObject_forKey(
        Value(NSKeyedArchiver::archivedDataWithRootObject(Value(Array{Value(lost)}))), "unsentTurns");
    gc->inflatePacketQueueWithMatches_andError(loadedMatches(*gc), nullptr);
    settle();
    EXPECT_TRUE(gc->packetQueue().empty());
    EXPECT_FALSE(storedUnsentTurns());
    EXPECT_EQ(frontAlertTitle(), c.told + " The match cannot go on: New in Two-Player Matches finds an opponent.");
    EXPECT_EQ(fates[c.match], std::vector<int>{kRefused});
    while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
  }
}

// Minimised (the background save) while one turn is in flight and another waits behind it:
// the game goes on sending behind the window, and both reach the store, once each, without
// the window coming back.
TEST_F(TurnQueueTest, TurnsQueuedWhenTheWindowIsMinimisedAreSentBehindIt) {
  for (const char* id : {"FIRST", "SECOND"}) aliceToPlay(id);
  const auto gc = startManager();
  gc->endTurnWithGameData_isSubTurn(Data{0x3, 0x1}, false, "FIRST");
  gc->endTurnWithGameData_isSubTurn(Data{0x3, 0x2}, false, "SECOND");
  const auto shell = std::make_shared<vorlixAppDelegate>();
  shell->applicationDidEnterBackground(UIApplication::sharedApplication().get());
  advance(60 + 1, 5);
  EXPECT_EQ(sent, (std::vector<std::string>{"FIRST", "SECOND"}));
  for (const char* id : {"FIRST", "SECOND"}) EXPECT_EQ(peer->match(id)->currentSeat, 1) << id << ": BOB's turn";
  EXPECT_FALSE(storedUnsentTurns());
}

TEST_F(TurnQueueTest, ThePacketArchiveKeepsIDsAndDataAndRefusesEntriesWithoutAMatch) {
  aliceToPlay("M1");
  const auto gc = startManager();
  const auto match = loadedMatches(*gc).at(0);
  auto bound = std::make_shared<GameCenterPacket>();
  bound->turnData = Data{4, 5, 6};
  bound->isSubTurn = true;
  bound->match = match;
  bound->nextParticipant = match->participants()[1];
  auto emptySeat = std::make_shared<GameCenterPacket>();
  emptySeat->turnData = Data{7};
  emptySeat->savedMatchID = "M9";
  auto noMatch = std::make_shared<GameCenterPacket>();
  noMatch->turnData = Data{8};
  const Value back = NSKeyedUnarchiver::unarchiveObjectWithData(
      NSKeyedArchiver::archivedDataWithRootObject(Value(Array{Value(bound), Value(emptySeat), Value(noMatch)})));
  ASSERT_EQ(back.array().size(), 3u);
  const auto first = back.array()[0].objectAs<GameCenterPacket>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->turnData, (Data{4, 5, 6}));
  EXPECT_TRUE(first->isSubTurn);
  EXPECT_EQ(first->savedMatchID, "M1");
  EXPECT_EQ(first->savedNextParticipantID, kBob);
  EXPECT_FALSE(first->isBound());
  EXPECT_TRUE(first->isEqual(*bound));
  const auto second = back.array()[1].objectAs<GameCenterPacket>();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->savedNextParticipantID, "");
  EXPECT_FALSE(back.array()[2].objectAs<GameCenterPacket>()) << "no match ID: no packet";
  EXPECT_FALSE(gc->hasUnsentTurnForMatch(match));
}

TEST_F(TurnQueueTest, EndingATurnGoesToTheGamesOwnMatchOrNowhere) {
  aliceToPlay("MINE");
  peer->findMatch(kBob, kAlice, "THEIRS", clock_->now());  // BOB holds the turn
  aliceToPlay("QUITTER");
  peer->endTurn("QUITTER", kAlice, 1, Data{1}, "", clock_->now());
  peer->quitInTurn("QUITTER", kBob, 0, Data{1}, "resigned", clock_->now());
  aliceToPlay("ENTERED");
  const auto gc = startManager();
  aliceToPlay("NEW");  // made after the manager's load: bound by the refresh it asks for

  // Another match is entered: the turn still goes to the game's own match.
  gc->turnBasedMatchmakerViewController_didFindMatch(nullptr, loadedMatches(*gc).back());
  settle();
  gc->endTurnWithGameData_isSubTurn(Data{0x11}, false, "MINE");
  gc->endTurnWithGameData_isSubTurn(Data{0x22}, false, "THEIRS");
  gc->endTurnWithGameData_isSubTurn(Data{0x33}, false, "QUITTER");
  gc->endTurnWithGameData_isSubTurn(Data{0x44}, false, "NEW");
  settle();
  EXPECT_EQ(frontAlertTitle(), "");
  EXPECT_EQ(sent, (std::vector<std::string>{"MINE", "NEW"}));
  EXPECT_EQ(peer->match("MINE")->data, Data{0x11});
  EXPECT_EQ(peer->match("THEIRS")->currentSeat, 0) << "not ALICE's turn: nothing sent";
  const auto quit = peer->match("QUITTER");
  EXPECT_EQ(quit->status, GKMatchRecord::kEnded) << "the opponent had quit: the match ends as a win";
  EXPECT_EQ(quit->seats[0].outcome, GKMatchRecord::kWon);
  EXPECT_EQ(quit->seats[1].outcome, GKMatchRecord::kQuit);
  EXPECT_EQ(quit->data, Data{0x33});
  EXPECT_EQ(fates["QUITTER"], std::vector<int>{kRefused}) << "no turn went: the panel must not wait for one";
  EXPECT_EQ(fates["MINE"], std::vector<int>{kSent});

  gc->endTurnWithGameData_isSubTurn(Data{0x55}, false, "");
  EXPECT_EQ(frontAlertTitle(), getTranslation("gc_turn_not_sent"));
  EXPECT_TRUE(gc->packetQueue().empty());
}

}  // namespace

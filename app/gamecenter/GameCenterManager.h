#pragma once
// The game's side of Game Center: the turns of two-player matches (a queue that sends one turn
// at a time and sets turns aside while the store cannot be reached), the refresh of the match
// list, turn events, matchmaking, entering, ending and resigning matches, and the leaderboard
// scores and achievements of the whole game.
//
// The manager is made once by initialize(), which start-up calls after the saved games are
// loaded; until then instance() is null and reports are dropped (callers check), as messages
// to a manager that is not there yet.
//
// Turns name their match: the games manager passes the game's own match ID, and the manager
// sends to that match, never to whatever match was entered last. A turn of a match in which it
// is not the local player's turn is dropped silently (the view-only board hands its game in
// that way); a turn that cannot be sent while it is the player's turn is told with an alert.
//
// How turns are sent, kept on disk, tried again and given up, and what a load that fails does:
//   - a send failing with a passing error (a lock, a write the store or the role may not make)
//     is tried again after 1, 2, 4 and 8 seconds; after the fifth failure the packet is set
//     aside into "unsentTurns" and the queue goes on; the player is told the store's reason
//     then, once (the turn-over panel said the turn was sent);
//   - a store that cannot be reached (-1009 offline, -1004 the store itself) sets the whole
//     queue aside at once; the player is told once per turn, the offline machine as such, a
//     store out of reach in its own words;
//   - set-aside turns are tried again while the game runs: a timer loads the matches and sends
//     them with the waits of RetryBackoff (5 s doubling up to a minute, the wait the alerts
//     name), and opening the matches list tries at once; a turn already told fails again in
//     silence;
//   - the background save (minimising, quitting) writes the record of the waiting turns and
//     leaves the queue as it is: the game goes on running and sending behind its window;
//   - a played turn leaves the queue only when the store took it, or refused it for a reason
//     no resend can mend: 3 for a copy the store already took drops it quietly (it was sent);
//     3 otherwise (the match ended, no longer the player's turn), 17 (malformed) and 24 (no
//     such match, or its row damaged) give it up, told with the store's reason;
//   - what became of each turn handed in is posted as kTurnFateNotification, which the
//     turn-over panel shows: sent, kept to be tried again, or not sent;
//   - a match whose load fails when it is entered is not entered on the data in hand (it may
//     be turns old): the store's reason is told and GC_MATCH_ABORTED posted;
//   - after a successful match load, a packet still unbound (its match is gone, or its row
//     cannot be read) is given up, told like a turn the store refuses, instead of asking for a
//     refresh for ever;
//   - "unsentTurns" on disk holds every turn the store has not confirmed: a turn is written
//     there before its send starts and leaves once the store has it (or refused it), so a
//     process killed at any moment loses no turn and the next start sends it; the store
//     refuses with 3 turn data the match already took, so a stale copy is never played twice;
//   - a match whose turn waits in the queue is not the player's move (the matchmaker's rows,
//     the your-turn count).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GKFriendRequestComposeViewController.h"
#include "GKTurnBasedEventHandler.h"
#include "GKTurnBasedMatchmakerViewController.h"
#include "KeyValueObserving.h"
#include "NSObject.h"
#include "NSRunLoop.h"
#include "Value.h"
#include "gamecenter/GameCenterPacket.h"
#include "gamecenter/GameKitHelperProtocol.h"
#include "gamecenter/RetryBackoff.h"
#include "gamecenter/TurnFate.h"
#include "gamecenter/UnsentTurns.h"
#include "model/GameCenterReports.h"

class GKPlayer;
class UIAlertView;
class UIViewController;
class gameStateModel;

class GameCenterManager : public NSObject,
                          public NSKeyValueObservable,
                          public NSKeyValueObserver,
                          public GameKitHelperProtocol,
                          public GKTurnBasedEventHandlerDelegate,
                          public GKTurnBasedMatchmakerViewControllerDelegate,
                          public GKFriendRequestComposeViewControllerDelegate,
                          public GameCenterReports {
 public:
  // Makes the one manager (once) and keeps it in g_GCManager.
  static void initialize();
  // g_GCManager: null until initialize().
  static Ref<GameCenterManager> instance();
  // Lets the manager go (tests); the next initialize() makes a new one.
  static void end();
  ~GameCenterManager() override;

  std::string className() const override { return "GameCenterManager"; }

  // --- Turns ---
  void endTurnWithGameData_isSubTurn(const Data& data, bool isSubTurn, const std::string& matchID) override;
  void doSendTurn();
  // Sets every waiting packet aside; the timer sends them again.
  void savePacketQueue();
  // Writes every turn not yet confirmed by the store under "unsentTurns" (none: the key goes),
  // as this copy's change to the record: another copy's kept turns stay (UnsentTurns).
  void storeUnsentTurns();
  void inflatePacketQueueWithMatches_andError(const std::vector<Ref<GKTurnBasedMatch>>& matches,
                                              const Ref<NSError>& error);
  bool hasUnsentTurnForMatch(const Ref<GKTurnBasedMatch>& match) const;
  Ref<GKTurnBasedParticipant> opponentInMatch(const Ref<GKTurnBasedMatch>& match) const;
  const std::deque<Ref<GameCenterPacket>>& packetQueue() const { return packetQueue_; }
  const std::deque<Ref<GameCenterPacket>>& unsentPacketQueue() const { return unsentPacketQueue_; }
  bool okToSendPackets() const { return okToSendPackets_; }
  // Sends of the head before it is set aside, the first resend's wait (doubling after it).
  static constexpr int kSendTries = 5;
  static constexpr double kFirstRetryDelay = 1.0;
  // Whether the timer is set to try the set-aside turns again.
  bool retryingWaitingTurns() const { return static_cast<bool>(waitingRetryTicket_); }
  // Tries the set-aside turns now (the matches list opened): loads the matches, merges, sends.
  void resendWaitingTurns();

  // --- Matches ---
  void onRefreshAuthOrNetwork();
  using MatchesHandler = std::function<void(const std::vector<Ref<GKTurnBasedMatch>>&, const Ref<NSError>&)>;
  void loadCurrentMultiplayerMatchesWithCompletionHandler(MatchesHandler handler);
  int countMatchesWaitingOnMe_andError(const std::vector<Ref<GKTurnBasedMatch>>& matches, const Ref<NSError>&) const;
  void loadPushNotificationMatchWithMatches_andError(const std::vector<Ref<GKTurnBasedMatch>>& matches,
                                                     const Ref<NSError>& error);
  int matchesWaitingForMe() const { return matchesWaitingForMe_; }
  void setMatchesWaitingForMe(int count);
  Ref<GKTurnBasedMatch> currentMatch() const { return currentMatch_; }
  bool cancelEnterMatch = false;

  Ref<GKMatchRequest> matchRequest() const;
  // The first participant of the current match after the current one, going round, whose
  // status is active; null when there is none (or no current match).
  Ref<GKTurnBasedParticipant> nextParticipant() const;
  // Loads the players of the current match's seats into `group` unless it holds as many already.
  void showParticipants();
  std::vector<Ref<GKPlayer>> group;
  void findMatchWithMinPlayers_maxPlayers_viewController(int, int, const Ref<NSObject>&);
  void startProgrammaticAutoMatch();
  void inviteNewPlayers();
  void loadMatchDataAndNotifyListeners();
  // The games list lies above this folder: start-up installs what makes one.
  using GamesListMaker = std::function<Ref<UIViewController>()>;
  static void setGamesListMaker(GamesListMaker maker);
  // Pushes a new games list onto the parent's navigation stack; nothing when the parent is in
  // no stack or no maker is installed.
  void displayGamesListViewControllerWithParent(const Ref<UIViewController>& parent);
  void endGameWithGameData_didWin(const Data& data, bool didWin, const std::string& matchID) override;
  void quitGameWithGameData(const Data& data, const std::string& matchID) override;

  // GKTurnBasedEventHandlerDelegate
  void handleInviteFromGameCenter(const std::vector<std::string>& playersToInvite) override;
  void handleTurnEventForMatch(const Ref<GKTurnBasedMatch>& match) override;
  void handleMatchEnded(const Ref<GKTurnBasedMatch>& match) override;
  // GKTurnBasedMatchmakerViewControllerDelegate
  void turnBasedMatchmakerViewController_didFindMatch(GKTurnBasedMatchmakerViewController*,
                                                      const Ref<GKTurnBasedMatch>& match) override;
  void turnBasedMatchmakerViewControllerWasCancelled(GKTurnBasedMatchmakerViewController*) override;
  void turnBasedMatchmakerViewController_didFailWithError(GKTurnBasedMatchmakerViewController*,
                                                          const Ref<NSError>& error) override;
  void turnBasedMatchmakerViewController_playerQuitForMatch(GKTurnBasedMatchmakerViewController*,
                                                            const Ref<GKTurnBasedMatch>& match) override;
  bool turnBasedMatchmakerViewController_hasTurnWaitingToBeSent(GKTurnBasedMatchmakerViewController*,
                                                                const Ref<GKTurnBasedMatch>& match) override {
    return hasUnsentTurnForMatch(match);
  }
  bool turnBasedMatchmakerViewController_hasEndedHere(GKTurnBasedMatchmakerViewController*,
                                                      const Ref<GKTurnBasedMatch>& match) override;
  std::vector<KeptTurn> turnBasedMatchmakerViewController_keptTurns(GKTurnBasedMatchmakerViewController*) override;
  // GKFriendRequestComposeViewControllerDelegate
  void friendRequestComposeViewControllerDidFinish(GKFriendRequestComposeViewController*) override;
  // GameKitHelperProtocol
  void onLocalPlayerAuthenticationChanged() override;
  void onFriendListReceived(const std::vector<std::string>& friends) override;
  // NSKeyValueObserver: the settings object's hasInternetAccess.
  void observeValueForKeyPath_ofObject_change_context(const std::string& keyPath, NSKeyValueObservable* object,
                                                      const Value& change, void* context) override;

  // --- Scores and achievements ---
  void reportScore_leaderBoard(int value, const std::string& name) override;
  void reportAchievement(const std::string& name) override { reportAchievement_percentComplete(name, 100); }
  // Reported in play: the achievement cache is written with the move's save (gamesSaved).
  void reportAchievement_percentComplete(const std::string& name, float percent);
  void gamesSaved() override;
  void clearAchievements();
  bool achievementsDisabled = false;

  // A received game is one of this match only when it is a two-player game of the match that
  // names no player outside the match's seats; anything else counts as unreadable.
  static bool isGameOfMatch(const gameStateModel& game, const GKTurnBasedMatch& match);

 private:
  GameCenterManager() = default;
  void init();
  Ref<GKTurnBasedMatch> knownMatch(const std::string& matchID) const;
  // Takes the match's news into the object held for it, or holds a copy; `withData` false for
  // a list's matches, whose data the game reads when one is entered.
  void remember(const Ref<GKTurnBasedMatch>& match, bool withData = true);
  std::string localPlayerID() const;
  void sendCompleted(const Ref<GameCenterPacket>& packet, const Ref<NSError>& error);
  void removePacket(const Ref<GameCenterPacket>& packet);
  // A failure no resend can mend (the data refused, the match gone).
  static bool refusedForGood(const NSError& error);
  // Drops the packet and tells the player why (the store's `code` and `reason`), with what
  // can still be done.
  void giveUp(const Ref<GameCenterPacket>& packet, int code, const std::string& reason);
  // The player ID of the packet's rival; empty while none has joined the match.
  std::string rivalID(const GameCenterPacket& packet) const;
  // "Your turn against BOB", the subject of the alerts: the rival's alias when his record has
  // one, else the names Two-Player Matches gives a rival it cannot name, or a match nobody has
  // joined.
  static std::string turnAgainst(const std::string& rivalID);
  // What a player can do after a refusal of `code`.
  static const char* adviceAfterRefusal(int code);
  // Posts kTurnFateNotification for the packet's match; a turn sent or refused for good closes
  // the alert that said it was kept.
  void tellFate(const Ref<GameCenterPacket>& packet, TurnFate fate);
  void setAside(const Ref<GameCenterPacket>& packet);
  // Tells the player, once per turn, that it waits: `offline` for the machine's lost network.
  void tellWaiting(const Ref<GameCenterPacket>& packet, const NSError& error, bool offline);
  // Sets the timer for the set-aside turns, unless it is set or none waits.
  void scheduleWaitingRetry();
  // The turns stored under "unsentTurns", unbound; an unreadable list gives none (logged).
  static std::vector<Ref<GameCenterPacket>> storedUnsentTurns();
  // The first seat after the match's current one, going round, that `wanted` accepts.
  static Ref<GKTurnBasedParticipant> firstAfterCurrent(const GKTurnBasedMatch& match,
                                                       const std::function<bool(const GKTurnBasedParticipant&)>& wanted);
  // Looks up the players among `playerIDs` whose records have no alias (empty IDs are none),
  // then runs `then` (found or not), at once when there is nobody to look up.
  static void namePlayers(const std::vector<std::string>& playerIDs, std::function<void()> then);
  // namePlayers for the match's seated players.
  static void nameSeatedPlayers(const GKTurnBasedMatch& match, std::function<void()> then);
  void endMatch(const Ref<GKTurnBasedMatch>& match, const Data& data, bool didWin);
  // The opponent resigned: the alert with its alias, the match ended as a win, entering aborted.
  void tellResignation(const Ref<GKTurnBasedMatch>& match, const Data& data, const std::string& alias);

  std::deque<Ref<GameCenterPacket>> packetQueue_;
  std::deque<Ref<GameCenterPacket>> unsentPacketQueue_;
  // Kept turns played against another store than this run's: stored, never sent by this run.
  std::deque<Ref<GameCenterPacket>> otherStoresTurns_;
  // What this copy keeps and has finished with, for the record's merge; shared with the merge
  // the preferences hold, which may outlive the manager.
  std::shared_ptr<UnsentTurns> unsentTurns_ = std::make_shared<UnsentTurns>();
  bool okToSendPackets_ = true;
  int failedSends_ = 0;
  NSRunLoop::Ticket retryTicket_;
  NSRunLoop::Ticket waitingRetryTicket_;
  RetryBackoff waitingRetry_;
  // The alerts that say a turn is kept, each with its turn: open once the turn is sent or
  // refused, one would contradict the turn-over panel ("SENT TO BOB"), so tellFate closes it.
  std::vector<std::pair<Ref<GameCenterPacket>, WeakRef<UIAlertView>>> keptTurnAlerts_;
  Ref<GKTurnBasedMatch> currentMatch_;
  std::map<std::string, Ref<GKTurnBasedMatch>> matches_;
  // The player's matches the last load could not read, with the reasons.
  GKTurnBasedMatch::Unreadable unreadableMatches_;
  int matchesWaitingForMe_ = 0;
  bool observingInternet_ = false;
};

extern Ref<GameCenterManager> g_GCManager;

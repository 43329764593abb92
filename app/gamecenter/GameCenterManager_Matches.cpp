// Matches: the refresh of the match list, turn events, matchmaking, and entering, ending and
// resigning a match.
#include <utility>

#include "GKLocalPlayer.h"
#include "GKPlayer.h"
#include "GKStore.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "UINavigationController.h"
#include "common/GameStateManager.h"
#include "common/Localization.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameCenterManagerShared.h"
#include "gamecenter/GameKitHelper.h"
#include "gamecenter/MatchGroups.h"
#include "model/MatchPayments.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/playerManager.h"

using namespace gamecenter;

namespace {

// Defaults key for the last non-empty local player ID, so that a refresh can tell when another
// player has signed in.
constexpr const char* kGameCenterLocalPlayerKey = "localPlayerGCID";

}  // namespace

// Runs after a sign-in change, when the network returns, and from doSendTurn when the first queued
// turn has no match yet. One load of the match list serves both the waiting turns and a match
// named by a remote notification.
void GameCenterManager::onRefreshAuthOrNetwork() {
  const auto local = GKLocalPlayer::localPlayer();
  const std::string id = local->playerID();
  const auto defaults = NSUserDefaults::standardUserDefaults();
  const auto stored = defaults->stringForKey(kGameCenterLocalPlayerKey);
  // Must come before the new ID is stored, since the old one is the only sign of a change. With
  // "A" stored and "B" signed in, the games on disk go and "B" is stored; the next refresh finds
  // them equal. Nothing is deleted when no ID was stored or the present one is empty.
  if (!id.empty() && stored && *stored != id) gameManager::instance()->deleteAllMultiplayerGamesFromDisk();
  if (!id.empty()) defaults->setObject_forKey(Value(id), kGameCenterLocalPlayerKey);
  // The ID is compared and stored even for a player who is not authenticated; only the requests
  // below need the sign-in.
  if (!local->isAuthenticated()) return;
  GameKitHelper::sharedGameKitHelper()->getLocalPlayerFriends();
  const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  loadCurrentMultiplayerMatchesWithCompletionHandler(
      [weak](const std::vector<Ref<GKTurnBasedMatch>>& matches, const Ref<NSError>& error) {
        const auto self = weak.lock();
        if (!self) return;
        // The turns go first: this binds queued packets to the listed matches and starts sending
        // them. On an error it only schedules another try.
        self->inflatePacketQueueWithMatches_andError(matches, error);
        self->loadPushNotificationMatchWithMatches_andError(matches, error);
      });
}

// Updates the manager's own state from the list before calling the handler, so the handler can
// already find the matches through knownMatch. The handler runs even if the manager is gone by
// then.
void GameCenterManager::loadCurrentMultiplayerMatchesWithCompletionHandler(MatchesHandler handler) {
  const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  GKTurnBasedMatch::loadMatchListWithCompletionHandler(
      [weak, handler](const std::vector<Ref<GKTurnBasedMatch>>& matches, const GKTurnBasedMatch::Unreadable& unreadable,
                      const Ref<NSError>& error) {
        if (const auto self = weak.lock()) {
          // A failed load keeps the earlier reasons. inflatePacketQueueWithMatches_andError looks
          // them up to say why a turn's match cannot be found.
          if (!error) self->unreadableMatches_ = unreadable;
          // Past matches are held by the list alone: the manager takes those it plays in.
          for (const auto& m : matches)
            if (m->status() != GKTurnBasedMatch::GKTurnBasedMatchStatusEnded || self->knownMatch(m->matchID()))
              self->remember(m, false);
          // Counted only from a list that loaded; after an error the previous count stands rather
          // than falling to zero.
          if (!error) self->setMatchesWaitingForMe(self->countMatchesWaitingOnMe_andError(matches, error));
        }
        // Called on errors too, because the turn queue schedules its next try from there.
        if (handler) handler(matches, error);
      });
}

// Adds the matches where it is the player's turn to the open invitations, leaving out those with a
// turn still queued here. Three matches on the player's turn, one of them with a queued turn, and
// one invitation give 2 + 1 = 3.
int GameCenterManager::countMatchesWaitingOnMe_andError(const std::vector<Ref<GKTurnBasedMatch>>& matches,
                                                        const Ref<NSError>&) const {
  const MatchGroups groups = MatchGroups::sortMatches(matches, localPlayerID());
  // A turn played here and not yet sent is no move the player still owes.
  const auto owed = [this](const Ref<GKTurnBasedMatch>& m) { return !hasUnsentTurnForMatch(m); };
  return static_cast<int>(std::count_if(groups.yourTurn.begin(), groups.yourTurn.end(), owed) +
                          std::count_if(groups.invited.begin(), groups.invited.end(), owed));
}

void GameCenterManager::setMatchesWaitingForMe(int count) {
  const int old = matchesWaitingForMe_;
  // Stored before the observers are told, so one that reads the property back sees the new count.
  // They are told even when the count has not changed.
  matchesWaitingForMe_ = count;
  notifyObserversForKey("matchesWaitingForMe", Value(old), Value(count));
}

// Enters the match a remote notification asked for once a list contains it. If this list does not,
// the ID stays with the application and a later refresh tries again.
void GameCenterManager::loadPushNotificationMatchWithMatches_andError(const std::vector<Ref<GKTurnBasedMatch>>& matches,
                                                                      const Ref<NSError>&) {
  const auto app = GameStateManager::ofApplication();
  if (!app || !app->matchIdFromRemoteNotifications()) return;
  const std::string wanted = *app->matchIdFromRemoteNotifications();
  for (const auto& m : matches) {
    if (!m || m->matchID() != wanted) continue;
    // Cleared before entering, so that the next refresh does not open the same match a second
    // time.
    app->setMatchIdFromRemoteNotifications(std::nullopt);
    turnBasedMatchmakerViewController_didFindMatch(nullptr, m);
    return;
  }
}

// Builds a new request on each call, so handleInviteFromGameCenter can add invited players without
// changing anyone else's. Two seats are asked for, which fits the single opponent the turn and end
// code works with.
Ref<GKMatchRequest> GameCenterManager::matchRequest() const {
  auto request = std::make_shared<GKMatchRequest>();
  request->minPlayers = 2;
  request->maxPlayers = 2;
  return request;
}

// Shows the matchmaker, after a sign-in if one is needed. The player limits and the view
// controller are only handed on to the repeated call: the request comes from matchRequest and the
// helper presents the screen.
void GameCenterManager::findMatchWithMinPlayers_maxPlayers_viewController(int minPlayers, int maxPlayers,
                                                                          const Ref<NSObject>& viewController) {
  const auto helper = GameKitHelper::sharedGameKitHelper();
  // The player pressed 2 PLAYER: he learns why no matches come, as the leaderboards tell it.
  if (!helper->isGameCenterAvailable()) return GameKitHelper::tellUnavailable();
  // A player who cancelled the sign-in signs in from here: the panel again, then the matches;
  // one whose alias waits for the store sees it on the panel again. A player whose identity
  // signs in without asking (offline, say) goes on to the matches as before, where the
  // matchmaker says what it can.
  const auto local = GKLocalPlayer::localPlayer();
  const bool awaiting = !local->aliasAwaitingStore().empty();
  // An alias waiting for the store brings the panel up even for an identity that signs in without
  // asking. Without such an alias, that identity passes through here unauthenticated.
  if (!local->isAuthenticated() && (awaiting || !GKLocalPlayer::signsInWithoutAsking())) {
    const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
    helper->authenticateLocalPlayer(
        [weak, minPlayers, maxPlayers, viewController] {
          // Starts again from the top, so availability and sign-in are checked anew before any
          // screen is shown.
          if (const auto self = weak.lock())
            self->findMatchWithMinPlayers_maxPlayers_viewController(minPlayers, maxPlayers, viewController);
        },
        awaiting);
    return;
  }
  const auto screen = GKTurnBasedMatchmakerViewController::initWithMatchRequest(matchRequest());
  if (!screen) {
    UIAlertView::create("", "Error connecting to Game Center.", nullptr, "OK", {})->show();
    return;
  }
  // The screen reports back to this manager: a chosen match, a cancel, an error or a quit arrives
  // in the turnBasedMatchmakerViewController methods below.
  screen->turnBasedMatchmakerDelegate = this;
  screen->showExistingMatches = true;
  helper->presentViewController(screen);
  // A player looking at the matches looks for the turn that waits: it is tried now, not at
  // the timer's next try.
  resendWaitingTurns();
}

// Opens the matchmaker for a new match with the given players, without the list of existing ones.
// If no screen can be made it returns without an alert.
void GameCenterManager::handleInviteFromGameCenter(const std::vector<std::string>& playersToInvite) {
  auto request = matchRequest();
  request->playersToInvite = playersToInvite;
  const auto screen = GKTurnBasedMatchmakerViewController::initWithMatchRequest(request);
  if (!screen) return;
  screen->turnBasedMatchmakerDelegate = this;
  screen->showExistingMatches = false;
  GameKitHelper::sharedGameKitHelper()->presentViewController(screen);
}

// Finds an opponent without showing the matchmaker, then enters the match by the same path as one
// picked there. A failure is only logged.
void GameCenterManager::startProgrammaticAutoMatch() {
  const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  GKTurnBasedMatch::findMatchForRequest_withCompletionHandler(
      matchRequest(), [weak](const Ref<GKTurnBasedMatch>& match, const Ref<NSError>& error) {
        logIgnored("a quick match", error);
        if (const auto self = weak.lock(); self && match) self->turnBasedMatchmakerViewController_didFindMatch(nullptr, match);
      });
}

void GameCenterManager::inviteNewPlayers() {
  const auto composer = GKFriendRequestComposeViewController::create();
  composer->composeViewDelegate = this;
  // A profile that keeps no alias is named by no one: the request says so plainly rather than
  // start with a blank where the name would be.
  const std::string alias = localAlias();
  composer->setMessage(alias.empty() ? getTranslation("invite_new_friend_unnamed")
                                     : withAlias("invite_new_friend", alias));
  GameKitHelper::sharedGameKitHelper()->presentViewController(composer);
}

void GameCenterManager::friendRequestComposeViewControllerDidFinish(GKFriendRequestComposeViewController*) {
  GameKitHelper::sharedGameKitHelper()->dismissModalViewController();
}

// Takes a turn that arrived from the service into the stored games. The data is first read without
// storing anything, so an unreadable or foreign game leaves the stored one as it was.
void GameCenterManager::handleTurnEventForMatch(const Ref<GKTurnBasedMatch>& event) {
  if (!event) return;
  remember(event);
  // Fetched again by ID, so that the rest works on the object the manager holds for this match.
  const auto match = knownMatch(event->matchID());
  const auto opponent = opponentInMatch(match);
  const std::string opponentID = opponent ? opponent->playerID() : std::string();
  const auto games = gameManager::instance();
  // Filled by whichever check fails first or last; while it stays empty the data counts as good.
  std::string why;
  const auto dictionary = gameManager::matchDictionaryFromData(match->matchData(), &why);
  Ref<gameStateModel> received;
  if (dictionary) received = gameManager::loadWithoutStoringMultiplayerGame(*dictionary, &why);
  if (received && !isGameOfMatch(*received, *match)) why = "its game is not a game of this match";
  if (!why.empty()) {
    NSLog("Game Center: the turn of match %@ is unreadable (%@); the stored game stays", match->matchID(), why);
  } else {
    const auto current = match->currentParticipant();
    const bool localHoldsTurn = current && current->playerID() == localPlayerID();
    const auto stored = games->matchWithMatchID(match->matchID());
    if (received) {
      // The turn count decides which game is newer. With 7 turns stored, a received game of 6 is
      // dropped, while one of 7 or 8 replaces the stored one.
      if (stored && stored->numTurns > received->numTurns) {
        NSLog("Game Center: match %@ sent an older game than the stored one; kept the stored one", match->matchID());
      } else {
        // Converted before it is stored, and only when the turn is the local player's; otherwise
        // the game is kept as it was received.
        if (localHoldsTurn) games->convertGameToLocalPlayersTurn_withRemotePlayerID(received, opponentID);
        games->storeMultiplayerGame(received);
      }
    } else if (!stored) {
      // Reached when the data gave no game and no reason either. It is loaded by match ID only if
      // nothing is stored, so an existing game is not replaced.
      games->loadMultiplayerGame_withGameID_andPlayerID_convertToLocalPlayersTurn(*dictionary, match->matchID(),
                                                                                  opponentID, localHoldsTurn);
    }
    games->saveGames();
  }
  // Posted for unreadable data as well, since the match itself was remembered above and may have
  // changed.
  post("GC_MATCHES_CHANGED");
}

void GameCenterManager::handleMatchEnded(const Ref<GKTurnBasedMatch>& match) {
  if (!match) return;
  remember(match);
  // Compared by ID, because the ended match may be a different object from the current one. With
  // no current match, nextParticipant returns null and showParticipants does nothing.
  if (currentMatch_ && currentMatch_->matchID() == match->matchID()) currentMatch_.reset();
}

// The common way into a match, for the matchmaker, a quick match and a remote notification. The
// last two pass a null controller, which is why that argument is not used.
void GameCenterManager::turnBasedMatchmakerViewController_didFindMatch(GKTurnBasedMatchmakerViewController*,
                                                                       const Ref<GKTurnBasedMatch>& match) {
  GameKitHelper::sharedGameKitHelper()->dismissModalViewController();
  post("GC_STARTING_MATCH");
  remember(match);
  // A null match clears the current one, and the load below then returns at once.
  currentMatch_ = match ? knownMatch(match->matchID()) : nullptr;
  GKTurnBasedEventHandler::sharedTurnBasedEventHandler()->setDelegate(this);
  loadMatchDataAndNotifyListeners();
}

// Loads the current match's data and ends in one of three ways: "playMultiplayer" with the game,
// "GC_MATCH_ABORTED" after telling the player why, or silence if the entry was cancelled.
void GameCenterManager::loadMatchDataAndNotifyListeners() {
  // A cancel left over from an earlier entry must not stop this one.
  cancelEnterMatch = false;
  // The callback holds on to the match it was started for, so a later change of currentMatch_ does
  // not mix two matches.
  const auto match = currentMatch_;
  if (!match) return;
  const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  match->loadMatchDataWithCompletionHandler([weak, match](const Data& data, const Ref<NSError>& error) {
    const auto self = weak.lock();
    if (!self) return;
    // A cancel during the load is used up here, with no alert and no abort notification.
    if (self->cancelEnterMatch) {
      self->cancelEnterMatch = false;
      return;
    }
    // The data in hand is whatever the list read earlier, possibly turns ago: entering on it
    // would replay a stale game. The player hears the store's reason and stays where the
    // match was chosen.
    if (error) {
      NSLog("Game Center: match %@ cannot be loaded: %@", match->matchID(), error->localizedFailureReason());
      showAlert("Your match cannot be opened: %@.", error->localizedFailureReason());
      post("GC_MATCH_ABORTED");
      return;
    }
    const auto opponent = self->opponentInMatch(match);
    // An outcome on the opponent's seat means the match is decided, so the board is not opened.
    if (opponent && opponent->matchOutcome() != GKTurnBasedParticipant::GKTurnBasedMatchOutcomeNone) {
      if (opponent->matchOutcome() == kQuit) {
        const auto record = playerManager::instance()->getPlayerWithID(opponent->playerID());
        const std::string alias = record ? record->gameCenterAlias : std::string();
        if (alias.empty()) {
          // The sender's record carries no alias: ask the service for it before telling.
          GKPlayer::loadPlayersForIdentifiers_withCompletionHandler(
              {opponent->playerID()}, [weak, match, data](const std::vector<Ref<GKPlayer>>& found, const Ref<NSError>&) {
                if (const auto again = weak.lock())
                  again->tellResignation(match, data, found.empty() ? std::string() : found.front()->alias());
              });
          // The abort notification waits for the name: tellResignation posts it when the lookup
          // answers, even if no alias was found.
          return;
        }
        self->tellResignation(match, data, alias);
        return;
      } else {
        showAlert("game not active. matchOutcome = %ld", static_cast<long>(opponent->matchOutcome()));
      }
      // Only outcomes other than a resignation get here; both resignation branches have returned
      // and leave this to tellResignation.
      post("GC_MATCH_ABORTED");
      self->cancelEnterMatch = false;
      return;
    }
    std::string why;
    const auto dictionary = gameManager::matchDictionaryFromData(data, &why);
    Ref<gameStateModel> game;
    if (dictionary) {
      // A trial read that stores nothing. openMatch runs only if this read and the check of the
      // match leave no reason against it.
      const auto received = gameManager::loadWithoutStoringMultiplayerGame(*dictionary, &why);
      if (received && !isGameOfMatch(*received, *match)) why = "its game is not a game of this match";
      const auto current = match->currentParticipant();
      if (why.empty())
        game = gameManager::instance()->openMatch(*dictionary, match->matchID(), opponent ? opponent->playerID() : "",
                                                  current && current->playerID() == self->localPlayerID(), &why);
    }
    // Collects every failure above: data that cannot be read, a game of another match, or
    // openMatch giving none.
    if (!game) {
      NSLog("Game Center: match %@ cannot be entered: %@", match->matchID(), why);
      showAlert(getTranslation("gc_match_unreadable").c_str());
      post("GC_MATCH_ABORTED");
      self->cancelEnterMatch = false;
      return;
    }
    // The opponent's record came from the match data, which carries no alias: its name is
    // looked up before the board shows it.
    const std::string matchID = match->matchID();
    nameSeatedPlayers(*match, [weak, game, matchID] {
      const auto again = weak.lock();
      if (!again) return;
      // Checked a second time, because the name lookup may take a while and the player can cancel
      // during it.
      if (again->cancelEnterMatch) {
        again->cancelEnterMatch = false;
        return;
      }
      post("playMultiplayer", Value(Dictionary{{Value("gameStateModel"), Value(game)}, {Value("matchID"), Value(matchID)}}));
    });
  });
}

void GameCenterManager::nameSeatedPlayers(const GKTurnBasedMatch& match, std::function<void()> then) {
  std::vector<std::string> seated;
  for (const auto& p : match.participants()) seated.push_back(p->playerID());
  namePlayers(seated, std::move(then));
}

// Makes sure the players' names have been asked for, then runs the continuation. It runs after a
// failed lookup too, so callers must still expect an empty alias.
void GameCenterManager::namePlayers(const std::vector<std::string>& playerIDs, std::function<void()> then) {
  const auto players = playerManager::instance();
  std::vector<std::string> unnamed;
  for (const std::string& id : playerIDs) {
    // An open seat has no player ID, and there is nobody to look up.
    if (id.empty()) continue;
    const auto record = players->getPlayerWithID(id);
    if (!record || record->gameCenterAlias.empty()) unnamed.push_back(id);
  }
  // With nobody to look up, the continuation runs before this method returns, so callers must have
  // everything it uses ready beforehand.
  if (unnamed.empty()) return then();
  GKPlayer::loadPlayersForIdentifiers_withCompletionHandler(
      unnamed, [then = std::move(then)](const std::vector<Ref<GKPlayer>>& found, const Ref<NSError>& error) {
        logIgnored("looking up the players of a match", error);
        // Added before the continuation runs, since that reads the aliases back from
        // playerManager.
        playerManager::instance()->addPlayers(found);
        then();
      });
}

// Ends the match as a win with the data just loaded, once the rival's resignation has been found
// on entering. The abort notification follows because no board will open.
void GameCenterManager::tellResignation(const Ref<GKTurnBasedMatch>& match, const Data& data, const std::string& alias) {
  showAlert("Gah, %@ resigned! The weld is now over.  You must be pretty intimidating!", alias);
  endMatch(match, data, true);
  post("GC_MATCH_ABORTED");
  cancelEnterMatch = false;
}

// Checks that a game read from match data fits the match: mode, match ID, board size and players.
// With seats "A" and an open one, a game naming "A" and an empty ID passes, while one naming "C"
// is refused.
bool GameCenterManager::isGameOfMatch(const gameStateModel& game, const GKTurnBasedMatch& match) {
  if (game.preferencesSelected != gameStateModel::kTwoPlayer || game.matchID != match.matchID()) return false;
  if (game.numRows != gameStateModel::kRows || game.numCols != gameStateModel::kCols) return false;
  const auto seated = [&](const std::string& id) {
    // An empty ID stands for a seat nobody has taken yet, so it is no mismatch.
    if (id.empty()) return true;
    for (const auto& p : match.participants())
      if (p->playerID() == id) return true;
    return false;
  };
  for (const std::string* id : {&game.currentPlayerID, &game.remotePlayerID, &game.firstPlayerID})
    if (!seated(*id)) return false;
  // Missing stats are accepted; those present must belong to a seated player.
  for (const auto* stats : {&game.currentPlayerStats, &game.remotePlayerStats})
    if (*stats && !seated((*stats)->playerGCID)) return false;
  return true;
}

bool GameCenterManager::turnBasedMatchmakerViewController_hasEndedHere(GKTurnBasedMatchmakerViewController*,
                                                                      const Ref<GKTurnBasedMatch>& match) {
  // Its game-over panel paid the player: the last turn may still wait for the rival to see
  // the end, but the match is over here.
  return match && !match->matchID().empty() && MatchPayments::claimed(match->matchID());
}

void GameCenterManager::turnBasedMatchmakerViewControllerWasCancelled(GKTurnBasedMatchmakerViewController*) {
  GameKitHelper::sharedGameKitHelper()->dismissModalViewController();
}

void GameCenterManager::turnBasedMatchmakerViewController_didFailWithError(GKTurnBasedMatchmakerViewController*,
                                                                           const Ref<NSError>& error) {
  GameKitHelper::sharedGameKitHelper()->dismissModalViewController();
  showAlert("Error creating match: %@", error ? error->localizedFailureReason() : std::string());
}

// Resigns a match from the matchmaker's list and passes the turn to the next seat that has not
// quit.
void GameCenterManager::turnBasedMatchmakerViewController_playerQuitForMatch(GKTurnBasedMatchmakerViewController*,
                                                                             const Ref<GKTurnBasedMatch>& match) {
  if (!match) return;
  // The search ends on the current seat itself. With A to move and B still in, B is next; if B has
  // quit, A's own seat is found. Null therefore means that every seat has quit or there are none.
  auto next = firstAfterCurrent(*match, [](const GKTurnBasedParticipant& p) { return p.matchOutcome() != kQuit; });
  // Everyone quit: the round ends where it began, on the current seat.
  if (!next && !match->participants().empty())
    next = match->currentParticipant() ? match->currentParticipant() : match->participants().back();
  // The list's rows are summaries without their data: the quit carries the match's game as the
  // store holds it, read first, never an empty one in its place.
  match->loadMatchDataWithCompletionHandler([match, next](const Data& data, const Ref<NSError>& error) {
    // Without the stored game no quit is sent, and the match stays as it is.
    if (error) return logIgnored("quitting a match", error);
    match->participantQuitInTurnWithOutcome_nextParticipant_matchData_completionHandler(
        kQuit, next, data, [](const Ref<NSError>& quit) { logIgnored("quitting a match", quit); });
  });
}

// Goes once round the table from the seat after the current one and returns the first that fits.
// With three seats and the current at index 1, the order is 2, 0, 1.
Ref<GKTurnBasedParticipant> GameCenterManager::firstAfterCurrent(
    const GKTurnBasedMatch& match, const std::function<bool(const GKTurnBasedParticipant&)>& wanted) {
  const auto& seats = match.participants();
  const std::size_t count = seats.size();
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (seats[i] == match.currentParticipant()) start = i + 1;
  // The remainder wraps the search back to the first seats, also when the current seat is the
  // last. With no seats the loop never runs, so there is no division by zero.
  for (std::size_t k = 0; k < count; ++k)
    if (const auto& seat = seats[(start + k) % count]; seat && wanted(*seat)) return seat;
  return nullptr;
}

// Only active seats count. The current seat comes last, so it is returned if no other is active.
Ref<GKTurnBasedParticipant> GameCenterManager::nextParticipant() const {
  if (!currentMatch_) return nullptr;
  return firstAfterCurrent(*currentMatch_, [](const GKTurnBasedParticipant& p) {
    return p.status() == GKTurnBasedParticipant::GKTurnBasedParticipantStatusActive;
  });
}

void GameCenterManager::showParticipants() {
  // Skips the lookup once a player is held for each seat. With an open seat only one of two can be
  // found, so each call asks again until the second has joined.
  if (!currentMatch_ || group.size() >= currentMatch_->participants().size()) return;
  std::vector<std::string> ids;
  for (const auto& p : currentMatch_->participants())
    if (!p->playerID().empty()) ids.push_back(p->playerID());
  const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  GKPlayer::loadPlayersForIdentifiers_withCompletionHandler(
      ids, [weak](const std::vector<Ref<GKPlayer>>& found, const Ref<NSError>& error) {
        logIgnored("loading the players of a match", error);
        if (const auto self = weak.lock(); self && !error) self->group = found;
      });
}

// Finds the match by ID rather than through currentMatch_, so a game can be ended after the player
// has entered another.
void GameCenterManager::endGameWithGameData_didWin(const Data& data, bool didWin, const std::string& matchID) {
  const auto match = knownMatch(matchID);
  if (!match) {
    NSLog("Game Center: match %@ is not loaded; its end cannot be sent", matchID);
    return;
  }
  endMatch(match, data, didWin);
}

// Sets both outcomes and the message, then sends the end. The seat called local here is the one
// that holds the turn.
void GameCenterManager::endMatch(const Ref<GKTurnBasedMatch>& match, const Data& data, bool didWin) {
  const auto opponent = opponentInMatch(match);
  const auto local = match->currentParticipant();
  if (local) local->setMatchOutcome(didWin ? kWon : kLost);
  // When the opponent holds the turn both names mean the same seat, and setting it again would
  // reverse the outcome just given.
  if (opponent && opponent != local) opponent->setMatchOutcome(didWin ? kLost : kWon);
  const bool localWon = local && local->matchOutcome() == kWon;
  // The message is worded for the rival, who reads it: a win here is sent as "mp_you_lost", with
  // this player's alias.
  match->setMessage(withAlias(localWon ? "mp_you_lost" : "mp_you_won", localAlias()));
  // A failed end leaves the match open in the store with the turn here: reopened, it is found
  // over again and ended again (its rewards are not paid twice). The player is told.
  match->endMatchInTurnWithMatchData_completionHandler(data, [](const Ref<NSError>& error) {
    if (!error) return;
    logIgnored("ending a match", error);
    // A stale turn is only logged; other errors are shown as well.
    if (error->code() != GKStore::kStaleTurn) showAlert("Error ending match: %@", error->localizedDescription());
  });
}

// Resigns the given match. The rival receives the turn with this seat marked as quit, and on
// opening the match loadMatchDataAndNotifyListeners tells them and ends it.
void GameCenterManager::quitGameWithGameData(const Data& data, const std::string& matchID) {
  const auto match = knownMatch(matchID);
  if (!match) {
    NSLog("Game Center: match %@ is not loaded; the resignation cannot be sent", matchID);
    return;
  }
  const auto opponent = opponentInMatch(match);
  // A rival who is missing or has never taken a turn is not handed the match; it ends at once as a
  // loss for this player.
  if (!opponent || !opponent->lastTurnDate()) {
    endMatch(match, data, false);
    return;
  }
  match->setMessage(withAlias("mp_resigned", NSString::uppercaseString(localAlias())));
  match->participantQuitInTurnWithOutcome_nextParticipant_matchData_completionHandler(
      kQuit, opponent, data, [](const Ref<NSError>& error) { logIgnored("resigning", error); });
}

namespace {
GameCenterManager::GamesListMaker& gamesListMaker() {
  // Created on first use and never destroyed, so it can be set or read during static start-up and
  // shutdown whatever the order.
  static auto* const kept = new GameCenterManager::GamesListMaker();
  return *kept;
}
}  // namespace

void GameCenterManager::setGamesListMaker(GamesListMaker maker) { gamesListMaker() = std::move(maker); }

void GameCenterManager::displayGamesListViewControllerWithParent(const Ref<UIViewController>& parent) {
  const auto stack = parent ? parent->navigationController() : nullptr;
  // Without a parent in a navigation stack, or before setGamesListMaker has been given a maker,
  // nothing is shown.
  if (!stack || !gamesListMaker()) return;
  stack->pushViewController_animated(gamesListMaker()(), true);
}

void GameCenterManager::onLocalPlayerAuthenticationChanged() {
  // The refresh may still be waiting for the service when the notification goes out, so listeners
  // must not take it to mean that the match list is loaded.
  onRefreshAuthOrNetwork();
  post("GC_LOCALUSER_AUTH_CHANGED");
}

void GameCenterManager::onFriendListReceived(const std::vector<std::string>& friends) {
  GameKitHelper::sharedGameKitHelper()->getPlayerInfo(friends);
}

void GameCenterManager::observeValueForKeyPath_ofObject_change_context(const std::string& keyPath,
                                                                       NSKeyValueObservable*, const Value&, void*) {
  // Acts on the present state, not on the change passed in, so losing the connection does nothing.
  // When it returns, the refresh also sets the waiting turns going again.
  if (keyPath == "hasInternetAccess" && g_ResManager && g_ResManager->hasInternetAccess()) onRefreshAuthOrNetwork();
}

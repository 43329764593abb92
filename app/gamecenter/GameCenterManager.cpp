#include "gamecenter/GameCenterManager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Clock.h"
#include "GKDialogController.h"
#include "GKLocalPlayer.h"
#include "GKPlayer.h"
#include "GKService.h"
#include "GKStore.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSString.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "UINavigationController.h"
#include "gamecenter/GKAchievementHandler.h"
#include "gamecenter/GameKitHelper.h"
#include "gamecenter/MatchGroups.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/playerManager.h"
#include "common/Localization.h"
#include "common/GameStateManager.h"

Ref<GameCenterManager> g_GCManager;

namespace {

constexpr const char* kIdentifierPrefix = "grp.";
constexpr const char* kUnsentTurnsKey = "unsentTurns";
constexpr const char* kGameCenterLocalPlayerKey = "localPlayerGCID";
constexpr int kGameCenterNormalGame = 5;
constexpr int kQuit = GKTurnBasedParticipant::GKTurnBasedMatchOutcomeQuit;
constexpr int kWon = GKTurnBasedParticipant::GKTurnBasedMatchOutcomeWon;
constexpr int kLost = GKTurnBasedParticipant::GKTurnBasedMatchOutcomeLost;

NSUserDefaults& gameCenterDefaults() { return *NSUserDefaults::standardUserDefaults(); }

void post(const char* name, Value userInfo = {}) {
  NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo(name, Value(g_GCManager), userInfo);
}

std::string localAlias() { return playerManager::instance()->localPlayer()->gameCenterAlias; }

// A localized format with the alias as its one argument.
std::string withAlias(const char* key, const std::string& alias) {
  return NSString::stringWithFormat(getTranslation(key).c_str(), alias);
}

Ref<GameStateManager> gameCenterAppDelegate() { return GameStateManager::ofApplication(); }

void logIgnored(const char* what, const Ref<NSError>& error) {
  if (error) NSLog("Game Center: %@ failed: %@", std::string(what), error->localizedDescription());
}

}  // namespace

void GameCenterManager::initialize() {
  if (g_GCManager) return;
  g_GCManager = Ref<GameCenterManager>(new GameCenterManager);
  GameCenterReports::install(g_GCManager);
  g_GCManager->init();
}

Ref<GameCenterManager> GameCenterManager::instance() { return g_GCManager; }

void GameCenterManager::end() {
  if (!g_GCManager) return;
  const auto gone = g_GCManager;
  g_GCManager.reset();
  GameCenterReports::install(nullptr);
  if (GKTurnBasedEventHandler::sharedTurnBasedEventHandler()->delegate() == gone.get())
    GKTurnBasedEventHandler::sharedTurnBasedEventHandler()->setDelegate(nullptr);
  GameKitHelper::sharedGameKitHelper()->setDelegate(nullptr);
  NSRunLoop::mainRunLoop().cancel(gone->retryTicket_);
  NSRunLoop::mainRunLoop().cancel(gone->waitingRetryTicket_);
}

GameCenterManager::~GameCenterManager() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  if (observingInternet_ && g_ResManager) g_ResManager->removeObserver_forKeyPath(this, "hasInternetAccess");
}

void GameCenterManager::init() {
  cancelEnterMatch = false;
  const auto helper = GameKitHelper::sharedGameKitHelper();
  helper->setDelegate(std::static_pointer_cast<GameCenterManager>(shared_from_this()));
  helper->authenticateLocalPlayer();
  GKTurnBasedEventHandler::sharedTurnBasedEventHandler()->setDelegate(this);
  // Turns a previous run played but the store never confirmed (it ended, or was killed, while
  // sending): their matches wait to be sent, not for the player's move, until the first
  // refresh binds and sends them.
  for (auto& packet : storedUnsentTurns()) unsentPacketQueue_.push_back(std::move(packet));
  // Test hook: the match a launch notification would name.
  if (const char* match = std::getenv("VORLIX_GC_MATCH"); match && *match)
    if (const auto app = gameCenterAppDelegate(); app && !app->matchIdFromRemoteNotifications())
      app->setMatchIdFromRemoteNotifications(std::string(match));
  onRefreshAuthOrNetwork();
  okToSendPackets_ = true;
  // The background save set the waiting turns aside: back in front, they are merged and sent.
  NSNotificationCenter::defaultCenter().addObserver(
      this, [this](const NSNotification&) { onRefreshAuthOrNetwork(); }, "applicationWillEnterForeground");
  if (g_ResManager) {
    g_ResManager->addObserver_forKeyPath_options_context(this, "hasInternetAccess", NSKeyValueObservingOptionNew,
                                                         nullptr);
    observingInternet_ = true;
  }
}

std::string GameCenterManager::localPlayerID() const { return GKLocalPlayer::localPlayer()->playerID(); }

Ref<GKTurnBasedMatch> GameCenterManager::knownMatch(const std::string& matchID) const {
  if (currentMatch_ && currentMatch_->matchID() == matchID) return currentMatch_;
  const auto found = matches_.find(matchID);
  return found == matches_.end() ? nullptr : found->second;
}

void GameCenterManager::remember(const Ref<GKTurnBasedMatch>& match) {
  if (!match) return;
  // One object per match: those already held (by packets, as the current match) take the news.
  const auto held = knownMatch(match->matchID());
  if (held && held != match) held->update(match->record());
  else matches_[match->matchID()] = match;
}

Ref<GKTurnBasedParticipant> GameCenterManager::opponentInMatch(const Ref<GKTurnBasedMatch>& match) const {
  if (!match) return nullptr;
  const std::string me = localPlayerID();
  for (const auto& p : match->participants())
    if (p->playerID() != me) return p;
  return nullptr;
}

// --- Turns ---

void GameCenterManager::endTurnWithGameData_isSubTurn(const Data& data, bool isSubTurn, const std::string& matchID) {
  if (matchID.empty()) {
    NSLog("Game Center: a turn without a match cannot be sent");
    showAlert(getTranslation("gc_turn_not_sent").c_str());
    return;
  }
  auto packet = std::make_shared<GameCenterPacket>();
  packet->turnData = data;
  packet->isSubTurn = isSubTurn;
  if (const auto match = knownMatch(matchID)) {
    const auto current = match->currentParticipant();
    // Not the local player's turn (or nobody's): nothing to send, and nothing to say.
    if (!current || current->playerID().empty() || current->playerID() != localPlayerID()) return;
    const auto next = isSubTurn ? current : opponentInMatch(match);
    if (next && next->matchOutcome() == kQuit) {
      current->setMatchOutcome(kWon);
      match->endMatchInTurnWithMatchData_completionHandler(data, [](const Ref<NSError>& error) {
        if (error) showAlert("Error ending match: %@", error->localizedDescription());
      });
      return;
    }
    packet->match = match;
    packet->nextParticipant = next;
  } else {
    // A match this run has not loaded yet: the next merge binds the packet to it (or the store
    // refuses the turn when it is not the player's).
    packet->savedMatchID = matchID;
  }
  packetQueue_.push_back(packet);
  // On disk before the send starts: a process killed while the store is busy with it loses
  // nothing, and the next start sends it.
  storeUnsentTurns();
  doSendTurn();
}

void GameCenterManager::doSendTurn() {
  if (packetQueue_.empty() || !okToSendPackets_) return;
  const auto head = packetQueue_.front();
  if (!head->isBound()) {
    onRefreshAuthOrNetwork();
    return;
  }
  okToSendPackets_ = false;
  head->match->setMessage(withAlias("mp_your_vuro_with", NSString::uppercaseString(localAlias())));
  const Ref<GameCenterManager> self = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  head->match->endTurnWithNextParticipant_matchData_completionHandler(
      head->nextParticipant, head->turnData, [self, head](const Ref<NSError>& error) { self->sendCompleted(head, error); });
}

void GameCenterManager::sendCompleted(const Ref<GameCenterPacket>& packet, const Ref<NSError>& error) {
  const std::int64_t code = error ? error->code() : 0;
  // -1009: the machine is offline; -1004: the store itself is out of reach (a server stopped,
  // a file gone). Every other send would fail alike: the whole queue waits.
  const bool unreachable = code == GKService::kOfflineCode || code == GKService::kUnreachableCode;
  if (!error) {
    failedSends_ = 0;
    waitingRetryDelay_ = kWaitingRetryFirst;
    post("turn sent successfully", Value(Dictionary{{Value("matchID"), Value(packet->matchID())}}));
    removePacket(packet);
  } else if (code == GKStore::kStaleTurn && !packet->isSubTurn) {
    failedSends_ = 0;
    removePacket(packet);
  } else if (refusedForGood(*error)) {
    failedSends_ = 0;
    retire(packet, error);
  } else {
    ++packet->failedSends;
    NSLog("Game Center: the turn of match %@ was not sent (try %d): %@", packet->matchID(), packet->failedSends,
          error->localizedFailureReason());
    if (unreachable && !packet->isSubTurn) {
      failedSends_ = 0;
      tellWaiting(packet, *error, code == GKService::kOfflineCode);
      savePacketQueue();
      scheduleWaitingRetry();
    } else if (!packet->toldWaiting && ++failedSends_ < kSendTries) {
      const double delay = retryWait(kFirstRetryDelay * (1 << (failedSends_ - 1)));
      const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
      retryTicket_ = NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + delay, [weak] {
        if (const auto self = weak.lock()) {
          self->okToSendPackets_ = true;
          self->doSendTurn();
        }
      });
      return;
    } else {
      // Resent at once it would fail alike and hold the turns of other matches: it waits for
      // the timer, and the queue goes on.
      failedSends_ = 0;
      setAside(packet);
      tellWaiting(packet, *error, false);
      scheduleWaitingRetry();
    }
  }
  okToSendPackets_ = true;
  doSendTurn();
}

void GameCenterManager::tellWaiting(const Ref<GameCenterPacket>& packet, const NSError& error, bool offline) {
  if (std::exchange(packet->toldWaiting, true)) return;
  // The turn-over panel said the turn was sent: a store that keeps refusing it (read-only, a
  // role without the right to write, a server stopped) must not pass in silence, and the
  // words must hold: the turn is kept, and the timer tries it again while the game runs.
  if (offline) showAlert("No Internet access detected. V.O.R.L.I.X. will send your turn later.");
  else showAlert("Your turn could not be sent yet: %@. It is kept and tried again while the game runs.",
                 error.localizedFailureReason());
}

double GameCenterManager::retryWait(double wanted) {
  static const double cap = [] {
    const char* text = std::getenv("VORLIX_GC_RETRY_CAP");
    if (!text || !*text) return kWaitingRetryCap;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (*end || !(seconds > 0) || seconds > kWaitingRetryCap) {
      NSLog("Game Center: VORLIX_GC_RETRY_CAP=%@ is no number of seconds up to %@; ignored", std::string(text),
            std::to_string(static_cast<int>(kWaitingRetryCap)));
      return kWaitingRetryCap;
    }
    return seconds;
  }();
  return std::min(wanted, cap);
}

void GameCenterManager::scheduleWaitingRetry() {
  if (waitingRetryTicket_ || unsentPacketQueue_.empty()) return;
  const double delay = retryWait(waitingRetryDelay_);
  waitingRetryDelay_ = std::min(waitingRetryDelay_ * 2, kWaitingRetryCap);
  const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  waitingRetryTicket_ = NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + delay, [weak] {
    if (const auto self = weak.lock()) {
      self->waitingRetryTicket_ = {};
      self->resendWaitingTurns();
    }
  });
}

void GameCenterManager::resendWaitingTurns() {
  NSRunLoop::mainRunLoop().cancel(waitingRetryTicket_);
  waitingRetryTicket_ = {};
  if (unsentPacketQueue_.empty() || !GKLocalPlayer::localPlayer()->isAuthenticated()) return;
  const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  loadCurrentMultiplayerMatchesWithCompletionHandler(
      [weak](const std::vector<Ref<GKTurnBasedMatch>>& matches, const Ref<NSError>& error) {
        if (const auto self = weak.lock()) self->inflatePacketQueueWithMatches_andError(matches, error);
      });
}

bool GameCenterManager::refusedForGood(const NSError& error) {
  return error.domain() == "GKErrorDomain" &&
         (error.code() == GKStore::kInvalidParameter || error.code() == GKStore::kMatchNotFound);
}

void GameCenterManager::retire(const Ref<GameCenterPacket>& packet, const Ref<NSError>& error) {
  NSLog("Game Center: the turn of match %@ is given up: the store refused it (%@)", packet->matchID(),
        error->localizedDescription());
  removePacket(packet);
  // The game stays among the games in progress: opening the match hands the turn in again.
  showAlert("Your turn could not be sent (%@). Open the match to send it again.", error->localizedDescription());
}

void GameCenterManager::removePacket(const Ref<GameCenterPacket>& packet) {
  const auto equal = [&](const Ref<GameCenterPacket>& p) { return p->isEqual(*packet); };
  std::erase_if(packetQueue_, equal);
  std::erase_if(unsentPacketQueue_, equal);
  storeUnsentTurns();
}

void GameCenterManager::setAside(const Ref<GameCenterPacket>& packet) {
  std::erase_if(packetQueue_, [&](const Ref<GameCenterPacket>& p) { return p->isEqual(*packet); });
  unsentPacketQueue_.push_back(packet);
  storeUnsentTurns();
}

void GameCenterManager::savePacketQueue() {
  for (const auto& p : packetQueue_) unsentPacketQueue_.push_back(p);
  storeUnsentTurns();
  packetQueue_.clear();
}

void GameCenterManager::storeUnsentTurns() {
  Array packets;
  for (const auto* queue : {&packetQueue_, &unsentPacketQueue_})
    for (const auto& p : *queue) packets.push_back(Value(p));
  if (packets.empty() && gameCenterDefaults().objectForKey(kUnsentTurnsKey).isNull()) return;
  if (packets.empty()) gameCenterDefaults().removeObjectForKey(kUnsentTurnsKey);
  else gameCenterDefaults().setObject_forKey(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(packets))), kUnsentTurnsKey);
  gameCenterDefaults().synchronize();
}

std::vector<Ref<GameCenterPacket>> GameCenterManager::storedUnsentTurns() {
  std::vector<Ref<GameCenterPacket>> packets;
  const auto stored = gameCenterDefaults().dataForKey(kUnsentTurnsKey);
  if (!stored) return packets;
  std::string why;
  const Value root = NSKeyedUnarchiver::unarchiveObjectWithData(*stored, &why);
  if (!root.isArray()) NSLog("Game Center: the stored unsent turns are unreadable (%@); dropped", why);
  for (const Value& entry : root.array())
    if (auto packet = entry.objectAs<GameCenterPacket>()) packets.push_back(std::move(packet));
  return packets;
}

void GameCenterManager::inflatePacketQueueWithMatches_andError(const std::vector<Ref<GKTurnBasedMatch>>& matches,
                                                               const Ref<NSError>& error) {
  if (error) {
    // The store cannot list the matches yet: the set-aside turns wait for the timer's next try.
    scheduleWaitingRetry();
    return;
  }
  for (const auto& p : unsentPacketQueue_) packetQueue_.push_back(p);
  unsentPacketQueue_.clear();
  const auto contains = [this](const Ref<GameCenterPacket>& packet) {
    for (const auto& p : packetQueue_)
      if (p->isEqual(*packet)) return true;
    return false;
  };
  for (const auto& packet : storedUnsentTurns())
    if (!contains(packet)) packetQueue_.push_back(packet);
  for (const auto& packet : packetQueue_) {
    if (packet->savedMatchID.empty()) continue;
    for (const auto& match : matches) {
      if (!match || match->matchID() != packet->savedMatchID) continue;
      const auto held = knownMatch(match->matchID());
      packet->match = held ? held : match;
      for (const auto& p : packet->match->participants())
        if (!packet->savedNextParticipantID.empty() && p->playerID() == packet->savedNextParticipantID) {
          packet->nextParticipant = p;
          break;
        }
      if (packet->savedNextParticipantID.empty()) packet->nextParticipant = opponentInMatch(packet->match);
      break;
    }
  }
  // A packet whose match a successful load lacks can never be sent: it goes, or it would ask
  // for a refresh after every refresh.
  std::erase_if(packetQueue_, [](const Ref<GameCenterPacket>& p) {
    if (p->isBound()) return false;
    NSLog("Game Center: the unsent turn of match %@ is dropped: the match is gone", p->matchID());
    return true;
  });
  // The stored record stays until the store has each turn (removePacket takes it out).
  storeUnsentTurns();
  doSendTurn();
}

bool GameCenterManager::hasUnsentTurnForMatch(const Ref<GKTurnBasedMatch>& match) const {
  if (!match) return false;
  for (const auto* queue : {&packetQueue_, &unsentPacketQueue_})
    for (const auto& p : *queue)
      if (p->matchID() == match->matchID()) return true;
  return false;
}

// --- Matches ---

void GameCenterManager::onRefreshAuthOrNetwork() {
  const auto local = GKLocalPlayer::localPlayer();
  const std::string id = local->playerID();
  const auto stored = gameCenterDefaults().stringForKey(kGameCenterLocalPlayerKey);
  if (!id.empty() && stored && *stored != id) gameManager::instance()->deleteAllMultiplayerGamesFromDisk();
  if (!id.empty()) gameCenterDefaults().setObject_forKey(Value(id), kGameCenterLocalPlayerKey);
  if (!local->isAuthenticated()) return;
  GameKitHelper::sharedGameKitHelper()->getLocalPlayerFriends();
  const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  loadCurrentMultiplayerMatchesWithCompletionHandler(
      [weak](const std::vector<Ref<GKTurnBasedMatch>>& matches, const Ref<NSError>& error) {
        const auto self = weak.lock();
        if (!self) return;
        self->inflatePacketQueueWithMatches_andError(matches, error);
        self->loadPushNotificationMatchWithMatches_andError(matches, error);
      });
}

void GameCenterManager::loadCurrentMultiplayerMatchesWithCompletionHandler(MatchesHandler handler) {
  const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  GKTurnBasedMatch::loadMatchesWithCompletionHandler(
      [weak, handler](const std::vector<Ref<GKTurnBasedMatch>>& matches, const Ref<NSError>& error) {
        if (const auto self = weak.lock()) {
          for (const auto& m : matches) self->remember(m);
          if (!error) self->setMatchesWaitingForMe(self->countMatchesWaitingOnMe_andError(matches, error));
        }
        if (handler) handler(matches, error);
      });
}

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
  matchesWaitingForMe_ = count;
  notifyObserversForKey("matchesWaitingForMe", Value(old), Value(count));
}

void GameCenterManager::loadPushNotificationMatchWithMatches_andError(const std::vector<Ref<GKTurnBasedMatch>>& matches,
                                                                      const Ref<NSError>&) {
  const auto app = gameCenterAppDelegate();
  if (!app || !app->matchIdFromRemoteNotifications()) return;
  const std::string wanted = *app->matchIdFromRemoteNotifications();
  for (const auto& m : matches) {
    if (!m || m->matchID() != wanted) continue;
    app->setMatchIdFromRemoteNotifications(std::nullopt);
    turnBasedMatchmakerViewController_didFindMatch(nullptr, knownMatch(wanted));
    return;
  }
}

Ref<GKMatchRequest> GameCenterManager::matchRequest() const {
  auto request = std::make_shared<GKMatchRequest>();
  request->minPlayers = 2;
  request->maxPlayers = 2;
  return request;
}

void GameCenterManager::findMatchWithMinPlayers_maxPlayers_viewController(int minPlayers, int maxPlayers,
                                                                          const Ref<NSObject>& viewController) {
  const auto helper = GameKitHelper::sharedGameKitHelper();
  if (!helper->isGameCenterAvailable()) return;
  // A player who cancelled the sign-in signs in from here: the panel again, then the matches.
  // A player whose identity signs in without asking (offline, say) goes on to the matches as
  // before, where the matchmaker says what it can.
  if (!GKLocalPlayer::localPlayer()->isAuthenticated() && !GKLocalPlayer::signsInWithoutAsking()) {
    const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
    helper->authenticateLocalPlayer([weak, minPlayers, maxPlayers, viewController] {
      if (const auto self = weak.lock())
        self->findMatchWithMinPlayers_maxPlayers_viewController(minPlayers, maxPlayers, viewController);
    });
    return;
  }
  const auto screen = GKTurnBasedMatchmakerViewController::initWithMatchRequest(matchRequest());
  if (!screen) {
    UIAlertView::create("", "Error connecting to Game Center.", nullptr, "OK", {})->show();
    return;
  }
  screen->turnBasedMatchmakerDelegate = this;
  screen->showExistingMatches = true;
  helper->presentViewController(screen);
  // A player looking at the matches looks for the turn that waits: it is tried now, not at
  // the timer's next try.
  resendWaitingTurns();
}

void GameCenterManager::handleInviteFromGameCenter(const std::vector<std::string>& playersToInvite) {
  auto request = matchRequest();
  request->playersToInvite = playersToInvite;
  const auto screen = GKTurnBasedMatchmakerViewController::initWithMatchRequest(request);
  if (!screen) return;
  screen->turnBasedMatchmakerDelegate = this;
  screen->showExistingMatches = false;
  GameKitHelper::sharedGameKitHelper()->presentViewController(screen);
}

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
  composer->setMessage(withAlias("invite_new_friend", localAlias()));
  GameKitHelper::sharedGameKitHelper()->presentViewController(composer);
}

void GameCenterManager::friendRequestComposeViewControllerDidFinish(GKFriendRequestComposeViewController*) {
  GameKitHelper::sharedGameKitHelper()->dismissModalViewController();
}

void GameCenterManager::handleTurnEventForMatch(const Ref<GKTurnBasedMatch>& event) {
  if (!event) return;
  remember(event);
  const auto match = knownMatch(event->matchID());
  const auto opponent = opponentInMatch(match);
  const std::string opponentID = opponent ? opponent->playerID() : std::string();
  const auto games = gameManager::instance();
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
      if (stored && stored->numTurns > received->numTurns) {
        NSLog("Game Center: match %@ sent an older game than the stored one; kept the stored one", match->matchID());
      } else {
        if (localHoldsTurn) games->convertGameToLocalPlayersTurn_withRemotePlayerID(received, opponentID);
        games->storeMultiplayerGame(received);
      }
    } else if (!stored) {
      games->loadMultiplayerGame_withGameID_andPlayerID_convertToLocalPlayersTurn(*dictionary, match->matchID(),
                                                                                  opponentID, localHoldsTurn);
    }
    games->saveGames();
  }
  post("GC_MATCHES_CHANGED");
}

void GameCenterManager::handleMatchEnded(const Ref<GKTurnBasedMatch>& match) {
  if (!match) return;
  remember(match);
  if (currentMatch_ && currentMatch_->matchID() == match->matchID()) currentMatch_.reset();
}

void GameCenterManager::turnBasedMatchmakerViewController_didFindMatch(GKTurnBasedMatchmakerViewController*,
                                                                       const Ref<GKTurnBasedMatch>& match) {
  GameKitHelper::sharedGameKitHelper()->dismissModalViewController();
  post("GC_STARTING_MATCH");
  remember(match);
  currentMatch_ = match ? knownMatch(match->matchID()) : nullptr;
  GKTurnBasedEventHandler::sharedTurnBasedEventHandler()->setDelegate(this);
  loadMatchDataAndNotifyListeners();
}

void GameCenterManager::loadMatchDataAndNotifyListeners() {
  cancelEnterMatch = false;
  const auto match = currentMatch_;
  if (!match) return;
  const WeakRef<GameCenterManager> weak = std::static_pointer_cast<GameCenterManager>(shared_from_this());
  match->loadMatchDataWithCompletionHandler([weak, match](const Data& data, const Ref<NSError>& error) {
    const auto self = weak.lock();
    if (!self) return;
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
          return;
        }
        self->tellResignation(match, data, alias);
        return;
      } else {
        showAlert("game not active. matchOutcome = %ld", static_cast<long>(opponent->matchOutcome()));
      }
      post("GC_MATCH_ABORTED");
      self->cancelEnterMatch = false;
      return;
    }
    std::string why;
    const auto dictionary = gameManager::matchDictionaryFromData(data, &why);
    Ref<gameStateModel> game;
    if (dictionary) {
      const auto received = gameManager::loadWithoutStoringMultiplayerGame(*dictionary, &why);
      if (received && !isGameOfMatch(*received, *match)) why = "its game is not a game of this match";
      const auto current = match->currentParticipant();
      if (why.empty())
        game = gameManager::instance()->openMatch(*dictionary, match->matchID(), opponent ? opponent->playerID() : "",
                                                  current && current->playerID() == self->localPlayerID(), &why);
    }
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
      if (again->cancelEnterMatch) {
        again->cancelEnterMatch = false;
        return;
      }
      post("playMultiplayer", Value(Dictionary{{Value("gameStateModel"), Value(game)}, {Value("matchID"), Value(matchID)}}));
    });
  });
}

void GameCenterManager::nameSeatedPlayers(const GKTurnBasedMatch& match, std::function<void()> then) {
  const auto players = playerManager::instance();
  std::vector<std::string> unnamed;
  for (const auto& p : match.participants()) {
    if (p->playerID().empty()) continue;
    const auto record = players->getPlayerWithID(p->playerID());
    if (!record || record->gameCenterAlias.empty()) unnamed.push_back(p->playerID());
  }
  if (unnamed.empty()) return then();
  GKPlayer::loadPlayersForIdentifiers_withCompletionHandler(
      unnamed, [then = std::move(then)](const std::vector<Ref<GKPlayer>>& found, const Ref<NSError>& error) {
        logIgnored("looking up the players of a match", error);
        playerManager::instance()->addPlayers(found);
        then();
      });
}

void GameCenterManager::tellResignation(const Ref<GKTurnBasedMatch>& match, const Data& data, const std::string& alias) {
  showAlert("Gah, %@ resigned! The weld is now over.  You must be pretty intimidating!", alias);
  endMatch(match, data, true);
  post("GC_MATCH_ABORTED");
  cancelEnterMatch = false;
}

bool GameCenterManager::isGameOfMatch(const gameStateModel& game, const GKTurnBasedMatch& match) {
  if (game.preferencesSelected != gameStateModel::kTwoPlayer || game.matchID != match.matchID()) return false;
  if (game.numRows != gameStateModel::kRows || game.numCols != gameStateModel::kCols) return false;
  const auto seated = [&](const std::string& id) {
    if (id.empty()) return true;
    for (const auto& p : match.participants())
      if (p->playerID() == id) return true;
    return false;
  };
  for (const std::string* id : {&game.currentPlayerID, &game.remotePlayerID, &game.firstPlayerID})
    if (!seated(*id)) return false;
  for (const auto* stats : {&game.currentPlayerStats, &game.remotePlayerStats})
    if (*stats && !seated((*stats)->playerGCID)) return false;
  return true;
}

void GameCenterManager::turnBasedMatchmakerViewControllerWasCancelled(GKTurnBasedMatchmakerViewController*) {
  GameKitHelper::sharedGameKitHelper()->dismissModalViewController();
}

void GameCenterManager::turnBasedMatchmakerViewController_didFailWithError(GKTurnBasedMatchmakerViewController*,
                                                                           const Ref<NSError>& error) {
  GameKitHelper::sharedGameKitHelper()->dismissModalViewController();
  showAlert("Error creating match: %@", error ? error->localizedFailureReason() : std::string());
}

void GameCenterManager::turnBasedMatchmakerViewController_playerQuitForMatch(GKTurnBasedMatchmakerViewController*,
                                                                             const Ref<GKTurnBasedMatch>& match) {
  if (!match) return;
  auto next = firstAfterCurrent(*match, [](const GKTurnBasedParticipant& p) { return p.matchOutcome() != kQuit; });
  // Everyone quit: the round ends where it began, on the current seat.
  if (!next && !match->participants().empty())
    next = match->currentParticipant() ? match->currentParticipant() : match->participants().back();
  match->participantQuitInTurnWithOutcome_nextParticipant_matchData_completionHandler(
      kQuit, next, match->matchData(), [](const Ref<NSError>& error) { logIgnored("quitting a match", error); });
}

Ref<GKTurnBasedParticipant> GameCenterManager::firstAfterCurrent(
    const GKTurnBasedMatch& match, const std::function<bool(const GKTurnBasedParticipant&)>& wanted) {
  const auto& seats = match.participants();
  const std::size_t count = seats.size();
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (seats[i] == match.currentParticipant()) start = i + 1;
  for (std::size_t k = 0; k < count; ++k)
    if (const auto& seat = seats[(start + k) % count]; seat && wanted(*seat)) return seat;
  return nullptr;
}

Ref<GKTurnBasedParticipant> GameCenterManager::nextParticipant() const {
  if (!currentMatch_) return nullptr;
  return firstAfterCurrent(*currentMatch_, [](const GKTurnBasedParticipant& p) {
    return p.status() == GKTurnBasedParticipant::GKTurnBasedParticipantStatusActive;
  });
}

void GameCenterManager::showParticipants() {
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

void GameCenterManager::endGameWithGameData_didWin(const Data& data, bool didWin, const std::string& matchID) {
  const auto match = knownMatch(matchID);
  if (!match) {
    NSLog("Game Center: match %@ is not loaded; its end cannot be sent", matchID);
    return;
  }
  endMatch(match, data, didWin);
}

void GameCenterManager::endMatch(const Ref<GKTurnBasedMatch>& match, const Data& data, bool didWin) {
  const auto opponent = opponentInMatch(match);
  const auto local = match->currentParticipant();
  if (local) local->setMatchOutcome(didWin ? kWon : kLost);
  if (opponent && opponent != local) opponent->setMatchOutcome(didWin ? kLost : kWon);
  const bool localWon = local && local->matchOutcome() == kWon;
  match->setMessage(withAlias(localWon ? "mp_you_lost" : "mp_you_won", localAlias()));
  // A failed end leaves the match open in the store with the turn here: reopened, it is found
  // over again and ended again (its rewards are not paid twice). The player is told.
  match->endMatchInTurnWithMatchData_completionHandler(data, [](const Ref<NSError>& error) {
    if (!error) return;
    logIgnored("ending a match", error);
    if (error->code() != GKStore::kStaleTurn) showAlert("Error ending match: %@", error->localizedDescription());
  });
}

void GameCenterManager::quitGameWithGameData(const Data& data, const std::string& matchID) {
  const auto match = knownMatch(matchID);
  if (!match) {
    NSLog("Game Center: match %@ is not loaded; the resignation cannot be sent", matchID);
    return;
  }
  const auto opponent = opponentInMatch(match);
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
  static auto* const kept = new GameCenterManager::GamesListMaker();
  return *kept;
}
}  // namespace

void GameCenterManager::setGamesListMaker(GamesListMaker maker) { gamesListMaker() = std::move(maker); }

void GameCenterManager::displayGamesListViewControllerWithParent(const Ref<UIViewController>& parent) {
  const auto stack = parent ? parent->navigationController() : nullptr;
  if (!stack || !gamesListMaker()) return;
  stack->pushViewController_animated(gamesListMaker()(), true);
}

void GameCenterManager::onLocalPlayerAuthenticationChanged() {
  onRefreshAuthOrNetwork();
  post("GC_LOCALUSER_AUTH_CHANGED");
}

void GameCenterManager::onFriendListReceived(const std::vector<std::string>& friends) {
  GameKitHelper::sharedGameKitHelper()->getPlayerInfo(friends);
}

void GameCenterManager::observeValueForKeyPath_ofObject_change_context(const std::string& keyPath,
                                                                       NSKeyValueObservable*, const Value&, void*) {
  if (keyPath == "hasInternetAccess" && g_ResManager && g_ResManager->hasInternetAccess()) onRefreshAuthOrNetwork();
}

// --- Scores and achievements ---

void GameCenterManager::reportScore_leaderBoard(int value, const std::string& name) {
  const std::string category = kIdentifierPrefix + name;
  GameKitHelper::sharedGameKitHelper()->submitScore_category(static_cast<std::int64_t>(value), category);
}

void GameCenterManager::reportAchievement_percentComplete(const std::string& name, float percent) {
  if (achievementsDisabled) return;
  const std::string identifier = kIdentifierPrefix + name;
  const int selected = g_ResManager ? g_ResManager->preferencesSelected : 0;
  if (selected != kGameCenterNormalGame && name != "BrokenChallengeCompleted") return;
  const auto helper = GameKitHelper::sharedGameKitHelper();
  const auto achievement = helper->getAchievementByID(identifier);
  const double current = achievement ? achievement->percentComplete : 0;
  if (!(static_cast<double>(percent) > current)) return;
  helper->reportAchievementWithID_percentComplete(identifier, percent);
  const auto description = helper->getAchievementDescriptionByID(identifier);
  if (description && achievement && achievement->isCompleted())
    GKAchievementHandler::defaultHandler()->notifyAchievement(description);
}

void GameCenterManager::clearAchievements() { GameKitHelper::sharedGameKitHelper()->resetAchievements(); }

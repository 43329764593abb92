// The turns of two-player matches: the queue that sends one turn at a time, its retries, the
// turns set aside while the store cannot take them, and their record on disk.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Clock.h"
#include "GKLocalPlayer.h"
#include "GKService.h"
#include "GKStore.h"
#include "GKTurnBasedMatchmakerViewController.h"
#include "NSLog.h"
#include "NSString.h"
#include "NSStringFormat.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "common/Localization.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameCenterManagerShared.h"
#include "gamecenter/TurnFate.h"
#include "gamecenter/UnsentTurns.h"
#include "model/playerManager.h"

using namespace gamecenter;

namespace {

constexpr const char* kUnsentTurnsKey = "unsentTurns";

}  // namespace

void GameCenterManager::endTurnWithGameData_isSubTurn(const Data& data, bool isSubTurn, const std::string& matchID) {
  if (matchID.empty()) {
    NSLog("Game Center: a turn without a match cannot be sent");
    showAlert(getTranslation("gc_turn_not_sent").c_str());
    return;
  }
  auto packet = std::make_shared<GameCenterPacket>();
  packet->turnData = data;
  packet->isSubTurn = isSubTurn;
  packet->savedStore = GKService::storeIdentity();
  if (const auto match = knownMatch(matchID)) {
    // A turn played on in a match that ended meanwhile (the rival resigned from another
    // window) can never be taken: the turn-over panel and the player hear so.
    if (match->status() == GKTurnBasedMatch::GKTurnBasedMatchStatusEnded) {
      packet->match = match;
      packet->nextParticipant = opponentInMatch(match);
      giveUp(packet, GKStore::kStaleTurn, "the match has ended");
      return;
    }
    const auto current = match->currentParticipant();
    // Not the local player's turn (or nobody's): nothing to send, and nothing to say.
    if (!current || current->playerID().empty() || current->playerID() != localPlayerID()) return;
    const auto next = isSubTurn ? current : opponentInMatch(match);
    if (next && next->matchOutcome() == kQuit) {
      // The rival resigned: the match ends as a win instead, and no turn goes to anyone.
      packet->match = match;
      tellFate(packet, TurnFate::Refused);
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
    waitingRetry_.reset();
    post("turn sent successfully", Value(Dictionary{{Value("matchID"), Value(packet->matchID())}}));
    removePacket(packet);
    tellFate(packet, TurnFate::Sent);
  } else if (code == GKStore::kStaleTurn && error->localizedFailureReason() == GKStore::kTurnAlreadyTaken) {
    // A copy of a turn the store took before this run heard its answer (a kill, a lost reply).
    failedSends_ = 0;
    waitingRetry_.reset();
    removePacket(packet);
    tellFate(packet, TurnFate::Sent);
  } else if (refusedForGood(*error) || (code == GKStore::kStaleTurn && !packet->isSubTurn)) {
    failedSends_ = 0;
    giveUp(packet, static_cast<int>(code), error->localizedFailureReason());
  } else {
    ++packet->failedSends;
    NSLog("Game Center: the turn of match %@ was not sent (try %d): %@", packet->matchID(), packet->failedSends,
          error->localizedFailureReason());
    if (unreachable && !packet->isSubTurn) {
      failedSends_ = 0;
      tellWaiting(packet, *error, code == GKService::kOfflineCode);
      savePacketQueue();
    } else if (!packet->toldWaiting && ++failedSends_ < kSendTries) {
      const double delay = RetryBackoff::capped(kFirstRetryDelay * (1 << (failedSends_ - 1)));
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
  tellFate(packet, TurnFate::Waiting);
  // A store that keeps refusing the turn (read-only, a role without the right to write, a
  // server stopped) must not pass in silence, and the words must hold: the turn is kept, and
  // the timer tries it again, at most RetryBackoff::kCap apart, while the game runs.
  // Held (weakly: it lives while it shows) for tellFate to close.
  const auto alert = UIAlertView::create(
      offline ? std::string("No Internet access detected. V.O.R.L.I.X. will send your turn later: it is kept and tried "
                            "again at least once a minute while the game runs.")
              : NSString::stringWithFormat("Your turn could not be sent yet: %@. It is kept and tried again at least "
                                           "once a minute while the game runs.",
                                           error.localizedFailureReason()),
      "", nullptr, "Okay", {});
  alert->show();
  std::erase_if(keptTurnAlerts_, [](const auto& told) { return told.second.expired(); });
  keptTurnAlerts_.emplace_back(packet, alert);
}

void GameCenterManager::tellFate(const Ref<GameCenterPacket>& packet, TurnFate fate) {
  if (fate != TurnFate::Waiting)
    std::erase_if(keptTurnAlerts_, [&](const auto& told) {
      if (!told.first->isEqual(*packet)) return false;
      if (const auto alert = told.second.lock(); alert && alert->isVisible())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex());
      return true;
    });
  post(kTurnFateNotification,
       Value(Dictionary{{Value("matchID"), Value(packet->matchID())}, {Value("fate"), Value(static_cast<int>(fate))}}));
}

void GameCenterManager::scheduleWaitingRetry() {
  if (waitingRetryTicket_ || unsentPacketQueue_.empty()) return;
  const double delay = waitingRetry_.next();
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

void GameCenterManager::giveUp(const Ref<GameCenterPacket>& packet, int code, const std::string& reason) {
  NSLog("Game Center: the turn of match %@ is given up: %@", packet->matchID(), reason);
  removePacket(packet);
  tellFate(packet, TurnFate::Refused);
  // The player knows his matches by their rivals: a rival not named yet (a match this run has
  // not listed, a packet of an earlier run) is looked up first.
  const std::string rival = rivalID(*packet);
  const std::string advice = adviceAfterRefusal(code);
  namePlayers({rival}, [rival, reason, advice] {
    showAlert("%@ was not sent: %@. %@", turnAgainst(rival), reason, advice);
  });
}

std::string GameCenterManager::rivalID(const GameCenterPacket& packet) const {
  if (packet.match) {
    const auto opponent = opponentInMatch(packet.match);
    return opponent ? opponent->playerID() : std::string();
  }
  // Unbound, the packet knows the seat it went to: the rival's, or the player's own for a
  // sub-turn, which names no rival.
  return packet.savedNextParticipantID == localPlayerID() ? std::string() : packet.savedNextParticipantID;
}

// Named as Two-Player Matches names the match's row, where the advice sends the player: by the
// rival's alias, as the unnamed rival whose alias is not known (or cannot be shown), or as an
// open match while nobody has joined it.
std::string GameCenterManager::turnAgainst(const std::string& rivalID) {
  if (rivalID.empty()) return "Your turn in an open match";
  const auto record = playerManager::instance()->getPlayerWithID(rivalID);
  return "Your turn against " + (record && !record->gameCenterAlias.empty()
                                     ? NSString::isolatedInSentence(NSString::uppercaseString(record->gameCenterAlias))
                                     : std::string(GKTurnBasedMatchmakerViewController::kUnnamedRival));
}

const char* GameCenterManager::adviceAfterRefusal(int code) {
  switch (code) {
    // The store holds the turn data the match had before: the game on this machine is the
    // player's to hand in again, and opening the match does that.
    case GKStore::kInvalidParameter: return "Open the match to send it again.";
    // Nothing of it can be played any more: the row is gone or cannot be read.
    case GKStore::kMatchNotFound: return "The match cannot go on: New in Two-Player Matches finds an opponent.";
    // The match ended, or went on without this turn: the list shows where it stands.
    default: return "Two-Player Matches shows where the match stands.";
  }
}

void GameCenterManager::removePacket(const Ref<GameCenterPacket>& packet) {
  const auto equal = [&](const Ref<GameCenterPacket>& p) { return p->isEqual(*packet); };
  std::erase_if(packetQueue_, equal);
  std::erase_if(unsentPacketQueue_, equal);
  unsentTurns_->finished(packet->turnData);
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
  scheduleWaitingRetry();
}

void GameCenterManager::storeUnsentTurns() {
  unsentTurns_->keep({&packetQueue_, &unsentPacketQueue_, &otherStoresTurns_});
  const auto defaults = NSUserDefaults::standardUserDefaults();
  // Another copy may have kept turns in the record since this one read it: this copy's change
  // is made to the record as it stands, here and again against the file when it is written.
  defaults->mergeKeyWith(kUnsentTurnsKey, [record = unsentTurns_](const Value& theirs, const Value&) {
    return record->merged(theirs);
  });
  const Value known = defaults->objectForKey(kUnsentTurnsKey);
  const Value turns = unsentTurns_->merged(known);
  if (turns.isNull() && known.isNull()) return;
  if (turns != known) defaults->setObject_forKey(turns, kUnsentTurnsKey);
  // Waits: a turn is the opponent's as much as the player's, so the disk knows it before the
  // store does (a kill during the send loses nothing) and knows it gone once the store has it
  // (a kill after that never sends it twice).
  defaults->synchronize();
}

std::vector<Ref<GameCenterPacket>> GameCenterManager::storedUnsentTurns() {
  return UnsentTurns::read(NSUserDefaults::standardUserDefaults()->objectForKey(kUnsentTurnsKey));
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
    for (const auto* queue : {&packetQueue_, &otherStoresTurns_})
      for (const auto& p : *queue)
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
  // A packet whose match a successful load of its own store lacks can never be sent: it is
  // given up, told, or it would ask for a refresh after every refresh. One played against
  // another store (the player named another in his configuration) is kept, unsent, for the
  // start that uses its store again; match IDs are UUIDs, so one found here is its match.
  std::vector<Ref<GameCenterPacket>> lost;
  for (const auto& p : packetQueue_)
    if (!p->isBound()) lost.push_back(p);
  const std::string store = GKService::storeIdentity();
  for (const auto& p : lost) {
    if (!p->savedStore.empty() && p->savedStore != store) {
      const auto equal = [&](const Ref<GameCenterPacket>& q) { return q->isEqual(*p); };
      std::erase_if(packetQueue_, equal);
      if (std::none_of(otherStoresTurns_.begin(), otherStoresTurns_.end(), equal)) {
        otherStoresTurns_.push_back(p);
        NSLog("Game Center: the turn of match %@ was played on another store; it is kept for the start that uses "
              "that store again",
              p->matchID());
      }
      continue;
    }
    const auto damaged = unreadableMatches_.find(p->matchID());
    giveUp(p, GKStore::kMatchNotFound,
           damaged != unreadableMatches_.end() ? damaged->second : "the match is no longer in the store");
  }
  // The stored record stays until the store has each turn (removePacket takes it out).
  storeUnsentTurns();
  doSendTurn();
}

// Named as turnAgainst names them: by the alias this run (or an earlier one) knows.
std::vector<GKTurnBasedMatchmakerViewControllerDelegate::KeptTurn> GameCenterManager::
    turnBasedMatchmakerViewController_keptTurns(GKTurnBasedMatchmakerViewController*) {
  std::vector<KeptTurn> kept;
  for (const auto* queue : {&packetQueue_, &unsentPacketQueue_})
    for (const auto& p : *queue) {
      const std::string rival = rivalID(*p);
      const auto record = rival.empty() ? nullptr : playerManager::instance()->getPlayerWithID(rival);
      kept.push_back({rival.empty(), record ? record->gameCenterAlias : std::string()});
    }
  return kept;
}

bool GameCenterManager::hasUnsentTurnForMatch(const Ref<GKTurnBasedMatch>& match) const {
  if (!match) return false;
  for (const auto* queue : {&packetQueue_, &unsentPacketQueue_})
    for (const auto& p : *queue)
      if (p->matchID() == match->matchID()) return true;
  return false;
}

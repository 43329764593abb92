#include "GKTurnBasedEventHandler.h"

#include "GKLocalPlayer.h"
#include "GKService.h"

Ref<GKTurnBasedEventHandler> GKTurnBasedEventHandler::sharedTurnBasedEventHandler() {
  static const Ref<GKTurnBasedEventHandler> handler = std::make_shared<GKTurnBasedEventHandler>();
  return handler;
}

GKTurnBasedEventHandler::~GKTurnBasedEventHandler() { GKService::shared().removeChangeListener(this); }

void GKTurnBasedEventHandler::setDelegate(GKTurnBasedEventHandlerDelegate* delegate) {
  // A new delegate starts from what the store holds now; the same one set again keeps its place.
  if (delegate != delegate_) {
    haveBaseline_ = false;
    seen_.clear();
  }
  delegate_ = delegate;
  if (!delegate) {
    GKService::shared().removeChangeListener(this);
    return;
  }
  GKService::shared().setChangeListener(this, [this] { changed(); });
  changed();
}

void GKTurnBasedEventHandler::changed() {
  if (loading_ || !GKLocalPlayer::localPlayer()->isAuthenticated()) return;
  loading_ = true;
  const Ref<GKTurnBasedEventHandler> self = sharedTurnBasedEventHandler();
  GKTurnBasedMatch::loadMatchesWithCompletionHandler(
      [self](const std::vector<Ref<GKTurnBasedMatch>>& matches, const Ref<NSError>& error) {
        self->loading_ = false;
        if (!error) self->takeLoadedMatches(matches);
      });
}

void GKTurnBasedEventHandler::takeLoadedMatches(const std::vector<Ref<GKTurnBasedMatch>>& matches) {
  const std::string me = GKLocalPlayer::localPlayer()->playerID();
  const bool first = !haveBaseline_ || baselinePlayer_ != me;
  if (first) seen_.clear();
  haveBaseline_ = true;
  baselinePlayer_ = me;
  std::vector<Ref<GKTurnBasedMatch>> turns, ended;
  std::vector<std::string> inviters;
  for (const auto& m : matches) {
    const auto known = seen_.find(m->matchID());
    // Any other count is news: the store's counts wrap at their top.
    const bool isNew = known == seen_.end() || m->changeCount() != known->second;
    if (isNew) seen_[m->matchID()] = m->changeCount();
    if (first || !isNew || m->lastWriter() == me) continue;
    (m->status() == GKTurnBasedMatch::GKTurnBasedMatchStatusEnded ? ended : turns).push_back(m);
    // A match first seen with the local seat invited: a friend's invitation.
    if (known == seen_.end() && m->status() != GKTurnBasedMatch::GKTurnBasedMatchStatusEnded)
      for (const auto& p : m->participants())
        if (p->playerID() == me && p->status() == GKTurnBasedParticipant::GKTurnBasedParticipantStatusInvited)
          inviters.push_back(m->lastWriter());
  }
  for (const auto& m : turns) {
    if (!m->matchData().empty()) {
      if (delegate_) delegate_->handleTurnEventForMatch(m);
      continue;
    }
    // A list read whole again (the store's counter wrapped, a row removed by hand) lists its
    // matches without their data: the turn's is read before it is handed on.
    const Ref<GKTurnBasedEventHandler> self = sharedTurnBasedEventHandler();
    m->loadMatchDataWithCompletionHandler([self, m](const Data&, const Ref<NSError>& error) {
      if (!error && self->delegate_) self->delegate_->handleTurnEventForMatch(m);
    });
  }
  if (!inviters.empty() && delegate_) delegate_->handleInviteFromGameCenter(inviters);
  for (const auto& m : ended)
    if (delegate_) delegate_->handleMatchEnded(m);
}

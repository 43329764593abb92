#include "GKTurnBasedMatch.h"

#include <malloc.h>

#include <cstddef>
#include <vector>

#include "Clock.h"
#include "GKLocalPlayer.h"
#include "GKMatchList.h"
#include "GKMatchRequest.h"
#include "GKService.h"
#include "GKStore.h"
#include "NSUUID.h"

namespace {

Ref<NSError> notSignedIn() {
  return NSError::errorWithDomain_code_userInfo(
      "GKErrorDomain", 6,
      Dictionary{{Value(NSLocalizedFailureReasonErrorKey), Value(GKLocalPlayer::localPlayer()->signedOutReason())}});
}

// The local player, or the error the completion gets instead.
bool signedIn(std::string& playerID) {
  const auto player = GKLocalPlayer::localPlayer();
  playerID = player->playerID();
  return player->isAuthenticated() && !playerID.empty();
}

// The loads that asked for the list while a whole read of it was on its way (the start asks
// from the game and from the turn events at once): each reads what was written since once that
// read is taken, rather than read the whole list again beside it. Two whole reads at once held
// two sets of every match in play, each with its data (MatchHistoryBench: 10 MB).
struct WholeRead {
  bool running = false;
  std::vector<GKTurnBasedMatch::ListHandler> waiting;
};

WholeRead& wholeRead() {
  static auto* const read = new WholeRead();
  return *read;
}

}  // namespace

Ref<GKTurnBasedMatch> GKTurnBasedMatch::fromRecord(const GKMatchRecord& record) {
  auto match = std::make_shared<GKTurnBasedMatch>();
  for (int i = 0; i < 2; ++i) match->participants_.push_back(std::make_shared<GKTurnBasedParticipant>());
  match->update(record);
  return match;
}

void GKTurnBasedMatch::update(const GKMatchRecord& record) {
  record_ = record;
  message_ = record.message;
  for (int i = 0; i < 2; ++i) {
    const GKSeatRecord& s = record.seats[i];
    participants_[i]->load(s.playerID, s.status, s.outcome,
                           s.lastTurnDate ? std::optional<NSDate>(NSDate(*s.lastTurnDate)) : std::nullopt);
  }
}

std::string GKTurnBasedMatch::description() const {
  return "<GKTurnBasedMatch " + record_.matchID + " status:" + std::to_string(record_.status) +
         " current:" + std::to_string(record_.currentSeat) + ">";
}

Ref<GKTurnBasedParticipant> GKTurnBasedMatch::currentParticipant() const {
  if (record_.currentSeat < 0 || record_.currentSeat >= static_cast<int>(participants_.size())) return nullptr;
  return participants_[record_.currentSeat];
}

int GKTurnBasedMatch::seatOf(const Ref<GKTurnBasedParticipant>& participant) const {
  for (std::size_t i = 0; i < participants_.size(); ++i)
    if (participants_[i] == participant) return static_cast<int>(i);
  return -1;
}

void GKTurnBasedMatch::loadMatchesWithCompletionHandler(MatchesHandler handler) {
  loadMatchListWithCompletionHandler(
      [handler](const std::vector<Ref<GKTurnBasedMatch>>& matches, const Unreadable&, const Ref<NSError>& error) {
        if (handler) handler(matches, error);
      });
}

void GKTurnBasedMatch::loadMatchListWithCompletionHandler(ListHandler handler) {
  std::string player;
  if (!signedIn(player)) {
    NSRunLoop::performOnMainThread([handler] {
      if (handler) handler({}, {}, notSignedIn());
    });
    return;
  }
  // Read from where the list held was read, when it is this player's on the store in use:
  // only what was written since.
  const auto from = GKMatchList::shared().readFrom(player);
  const auto mark = GKMatchList::shared().pageMark(player);
  if (!from) {
    if (wholeRead().running) {
      wholeRead().waiting.push_back(std::move(handler));
      return;
    }
    wholeRead().running = true;
  }
  auto read = std::make_shared<GKStore::MatchList>();
  auto store = std::make_shared<std::uint64_t>(0);
  GKService::shared().perform(
      [read, store, from, mark, player](GKStore& s) {
        *store = s.serial();
        *read = s.matchListOf(player, from && from->first == s.serial() ? std::optional(from->second) : std::nullopt,
                              GKMatchList::kEndedPage, mark);
      },
      [read, store, player, handler, whole = !from](const Ref<NSError>& error) {
        std::vector<ListHandler> waiting;
        if (whole) {
          wholeRead().running = false;
          waiting.swap(wholeRead().waiting);
        }
        // Those that waited read after this one is answered, whatever its answer.
        struct Then {
          std::vector<ListHandler> handlers;
          ~Then() {
            for (auto& h : handlers) loadMatchListWithCompletionHandler(std::move(h));
          }
        } then{std::move(waiting)};
        if (error) {
          if (handler) handler({}, {}, error);
          return;
        }
        GKMatchList& list = GKMatchList::shared();
        const bool readWhole = read->whole;
        // A read that does not add up is made again whole.
        if (!list.take(player, *store, std::move(*read))) return loadMatchListWithCompletionHandler(handler);
        // A whole list is a burst: the rows it was read from (every match's columns, the data of
        // those in play) are let go, and the allocator gives back what it kept of them
        // (MatchHistoryBench: 103.5 MB held after the start's list of 11,000 matches, 83.0 MB
        // given back).
        if (readWhole) malloc_trim(0);
        if (handler) handler(list.matches(), list.unreadable(), nullptr);
      });
}

void GKTurnBasedMatch::loadOlderMatchesWithCompletionHandler(MatchesHandler handler) {
  std::string player;
  if (!signedIn(player)) {
    NSRunLoop::performOnMainThread([handler] {
      if (handler) handler({}, notSignedIn());
    });
    return;
  }
  const auto from = GKMatchList::shared().readFrom(player);
  const auto mark = GKMatchList::shared().pageMark(player);
  if (!from || !mark) {
    NSRunLoop::performOnMainThread([handler] {
      if (handler) handler({}, nullptr);
    });
    return;
  }
  auto page = std::make_shared<GKStore::MatchList>();
  auto store = std::make_shared<std::uint64_t>(0);
  GKService::shared().perform(
      [page, store, mark, player](GKStore& s) {
        *store = s.serial();
        *page = s.endedPageOf(player, *mark, GKMatchList::kOlderPage);
      },
      [page, store, mark, player, handler](const Ref<NSError>& error) {
        if (error) {
          if (handler) handler({}, error);
          return;
        }
        GKMatchList& list = GKMatchList::shared();
        const std::size_t before = list.olderMatches().size();
        std::vector<Ref<GKTurnBasedMatch>> added;
        if (list.takePage(player, *store, *mark, std::move(*page)))
          added.assign(list.olderMatches().begin() + static_cast<std::ptrdiff_t>(before), list.olderMatches().end());
        if (handler) handler(added, nullptr);
      });
}

void GKTurnBasedMatch::findMatchForRequest_withCompletionHandler(const Ref<GKMatchRequest>& request,
                                                                 MatchHandler handler) {
  std::string player;
  if (!signedIn(player)) {
    NSRunLoop::performOnMainThread([handler] {
      if (handler) handler(nullptr, notSignedIn());
    });
    return;
  }
  const std::string invitee = request && !request->playersToInvite.empty() ? request->playersToInvite.front() : "";
  const std::string matchID = NSUUID::UUID().UUIDString();
  const double now = Clock::current().now();
  auto record = std::make_shared<GKMatchRecord>();
  GKService::shared().perform(
      [=](GKStore& s) { *record = s.findMatch(player, invitee, matchID, now); },
      [record, handler](const Ref<NSError>& error) {
        if (handler) handler(error ? nullptr : fromRecord(*record), error);
      });
}

void GKTurnBasedMatch::write(std::function<GKMatchRecord(GKStore&, const std::string&)> work, ErrorHandler handler) {
  std::string player;
  if (!signedIn(player)) {
    NSRunLoop::performOnMainThread([handler] {
      if (handler) handler(notSignedIn());
    });
    return;
  }
  auto record = std::make_shared<GKMatchRecord>();
  const Ref<GKTurnBasedMatch> self = std::static_pointer_cast<GKTurnBasedMatch>(shared_from_this());
  GKService::shared().perform([record, work, player](GKStore& s) { *record = work(s, player); },
                              [self, record, handler](const Ref<NSError>& error) {
                                if (!error) self->update(*record);
                                if (handler) handler(error);
                              });
}

void GKTurnBasedMatch::loadMatchDataWithCompletionHandler(DataHandler handler) {
  auto record = std::make_shared<std::optional<GKMatchRecord>>();
  const std::string id = record_.matchID;
  const Ref<GKTurnBasedMatch> self = std::static_pointer_cast<GKTurnBasedMatch>(shared_from_this());
  // A match the store no longer holds, or holds damaged, is refused with the reason: the copy
  // in hand is what an earlier read found, and playing on it would end a turn nobody can take.
  // The list learns it too: the match is no longer listed as it was.
  auto why = std::make_shared<std::string>();
  GKService::shared().perform([record, id, why](GKStore& s) {
                                *record = s.match(id, why.get());
                                if (!*record) throw GKStoreRefusal(GKStore::kMatchNotFound, *why);
                              },
                              [self, record, why, handler](const Ref<NSError>& error) {
                                if (!error && *record) self->update(**record);
                                if (error && error->code() == GKStore::kMatchNotFound && !why->empty())
                                  GKMatchList::shared().drop(self->matchID(),
                                                             *why == GKStore::kNotInStore ? std::string() : *why);
                                if (handler) handler(self->matchData(), error);
                              });
}

void GKTurnBasedMatch::endTurnWithNextParticipant_matchData_completionHandler(const Ref<GKTurnBasedParticipant>& next,
                                                                              const Data& data, ErrorHandler handler) {
  const int seat = seatOf(next);
  const std::string id = record_.matchID, message = message_;
  const double now = Clock::current().now();
  write([=](GKStore& s, const std::string& player) { return s.endTurn(id, player, seat, data, message, now); },
        std::move(handler));
}

void GKTurnBasedMatch::endMatchInTurnWithMatchData_completionHandler(const Data& data, ErrorHandler handler) {
  const std::array<int, 2> outcomes{participants_[0]->matchOutcome(), participants_[1]->matchOutcome()};
  const std::string id = record_.matchID, message = message_;
  const double now = Clock::current().now();
  write([=](GKStore& s, const std::string& player) { return s.endMatch(id, player, outcomes, data, message, now); },
        std::move(handler));
}

void GKTurnBasedMatch::participantQuitInTurnWithOutcome_nextParticipant_matchData_completionHandler(
    int, const Ref<GKTurnBasedParticipant>& next, const Data& data, ErrorHandler handler) {
  // Quitting in turn always records the quit: the store keeps outcome 1 for the seat.
  const int seat = seatOf(next);
  const std::string id = record_.matchID, message = message_;
  const double now = Clock::current().now();
  write([=](GKStore& s, const std::string& player) { return s.quitInTurn(id, player, seat, data, message, now); },
        std::move(handler));
}

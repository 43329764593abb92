#pragma once
// Tells the game what the other player did: a turn event when one of the local player's
// matches got a new turn, data or seat from someone else, a match-ended event when someone
// else ended it, and an invitation (with the inviting players) when a match first seen holds
// the local player's seat as invited. Never for the local player's own writes. Events come on the main run loop,
// found by the service's poll (about once a second): the first load after listening starts is
// the baseline, later loads are compared with it match by match.
#include <map>
#include <string>
#include <vector>

#include "GKTurnBasedMatch.h"

class GKTurnBasedEventHandlerDelegate {
 public:
  virtual ~GKTurnBasedEventHandlerDelegate() = default;
  virtual void handleInviteFromGameCenter(const std::vector<std::string>&) {}
  virtual void handleTurnEventForMatch(const Ref<GKTurnBasedMatch>&) {}
  virtual void handleMatchEnded(const Ref<GKTurnBasedMatch>&) {}
};

class GKTurnBasedEventHandler : public NSObject {
 public:
  static Ref<GKTurnBasedEventHandler> sharedTurnBasedEventHandler();
  ~GKTurnBasedEventHandler() override;

  std::string className() const override { return "GKTurnBasedEventHandler"; }

  // Not retained; events start with the delegate and stop without one.
  GKTurnBasedEventHandlerDelegate* delegate() const { return delegate_; }
  void setDelegate(GKTurnBasedEventHandlerDelegate* delegate);

  // Compares the matches of one load with what was seen and sends the events (also what the
  // poll does with each load).
  void takeLoadedMatches(const std::vector<Ref<GKTurnBasedMatch>>& matches);

 private:
  void changed();

  GKTurnBasedEventHandlerDelegate* delegate_ = nullptr;
  std::string baselinePlayer_;
  bool haveBaseline_ = false;
  std::map<std::string, std::int64_t> seen_;
  bool loading_ = false;
};

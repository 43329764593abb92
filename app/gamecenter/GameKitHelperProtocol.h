/*
 * Declares the callbacks as virtual functions with empty bodies, so an implementer overrides just
 * the ones it needs. Loaded objects arrive as collections, while the outcome of a score submission
 * or a reset is a bare bool with no error attached.
 */
#pragma once
// What the Game Center session (GameKitHelper) tells its one delegate. Every operation does
// nothing unless the delegate overrides it.
#include <map>
#include <string>
#include <vector>

#include "GKAchievement.h"
#include "GKPlayer.h"
#include "GKScore.h"
#include "Value.h"

class GameKitHelperProtocol {
 public:
  // Virtual so that deleting an implementer through a pointer to this base runs its own
  // destructor.
  virtual ~GameKitHelperProtocol() = default;
  virtual void onLocalPlayerAuthenticationChanged() {}
  virtual void onFriendListReceived(const std::vector<std::string>&) {}
  virtual void onPlayerInfoReceived(const std::vector<Ref<GKPlayer>>&) {}
  virtual void onScoresSubmitted(bool) {}
  virtual void onScoresReceived(const std::vector<Ref<GKScore>>&) {}
  virtual void onAchievementReported(const Ref<GKAchievement>&) {}
  virtual void onAchievementsLoaded(const std::map<std::string, Ref<GKAchievement>>&) {}
  virtual void onResetAchievements(bool) {}
  virtual void onReceivedMatchmakingActivity(int) {}
  virtual void onMatchmakingViewDismissed() {}
  virtual void onMatchmakingViewError() {}
  virtual void onLeaderboardViewDismissed() {}
  virtual void onAchievementsViewDismissed() {}
};

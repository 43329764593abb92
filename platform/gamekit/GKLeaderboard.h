#pragma once
// A leaderboard query: the scores of one category among a set of players, over a window of
// time, for a range of ranks.
//
// The players are the ones named, or else those of the player scope: everyone, or the local
// player and their friends. Each player counts once, with their best score made in the window
// ("today" is the last 24 hours, "week" the last 7 days, reckoned from the load). Ranks start
// at 1 and are counted among those players; of two equal scores the one made earlier ranks
// first. No category means the high-score board.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GKScore.h"
#include "GKStore.h"
#include "NSString.h"

class GKLeaderboard : public NSObject {
 public:
  enum class PlayerScope { global = 0, friendsOnly = 1 };
  enum class TimeScope { today = 0, week = 1, allTime = 2 };
  static constexpr const char* kDefaultCategory = "grp.highScore";
  static constexpr double kDaySeconds = 86400;
  static constexpr double kWeekSeconds = 7 * kDaySeconds;

  GKLeaderboard() = default;
  std::string className() const override { return "GKLeaderboard"; }

  // The board of exactly these players (the player scope is not used then); none: by scope.
  static Ref<GKLeaderboard> initWithPlayerIDs(std::vector<std::string> playerIDs);
  const std::vector<std::string>& playerIDs() const { return playerIDs_; }

  std::string category;
  PlayerScope playerScope = PlayerScope::global;
  TimeScope timeScope = TimeScope::allTime;
  // Ranks location to location + length - 1.
  NSRange range{1, 10};

  // The scores of the ranks asked, best first; on a failure none and the error.
  using ScoresHandler = std::function<void(const std::vector<Ref<GKScore>>&, const Ref<NSError>&)>;
  void loadScoresWithCompletionHandler(ScoresHandler handler);

  struct Ranked {
    std::string playerID;
    std::int64_t value = 0;
    double date = 0;
    int rank = 0;
    friend bool operator==(const Ranked&, const Ranked&) = default;
  };
  // The rule above over a category's scores in any order: `players` none means everyone;
  // scores made before `since` do not count.
  static std::vector<Ranked> rank(const std::vector<GKStore::Score>& scores,
                                  const std::optional<std::set<std::string>>& players, double since, NSRange range);
  // The start of the window of a time scope, from `now`.
  static double windowStart(TimeScope scope, double now);

 private:
  std::vector<std::string> playerIDs_;
};

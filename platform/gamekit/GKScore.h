#pragma once
// A leaderboard score: a 64-bit value in a category. A score to report is the local player's;
// a score loaded from a leaderboard names its player, when it was made and its rank there.
#include <cstdint>
#include <functional>
#include <string>

#include "NSError.h"

class GKScore : public NSObject {
 public:
  explicit GKScore(std::string category = {}) : category_(std::move(category)) {}
  static Ref<GKScore> initWithCategory(const std::string& category) { return std::make_shared<GKScore>(category); }

  std::string className() const override { return "GKScore"; }

  const std::string& category() const { return category_; }
  std::int64_t value = 0;
  std::string playerID;
  double date = 0;
  int rank = 0;

  void reportScoreWithCompletionHandler(std::function<void(const Ref<NSError>&)> handler);

 private:
  std::string category_;
};

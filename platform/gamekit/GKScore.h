#pragma once
// A leaderboard score of the local player: a 64-bit value in a category.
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

  void reportScoreWithCompletionHandler(std::function<void(const Ref<NSError>&)> handler);

 private:
  std::string category_;
};

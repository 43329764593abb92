#pragma once
// An achievement of the local player: its identifier and how far it is done (0 to 100).
// Archives itself with both, so a report that failed can be kept and sent again.
#include <functional>
#include <map>
#include <string>

#include "NSCoding.h"
#include "NSError.h"

class GKAchievement : public NSObject, public NSCoding {
 public:
  GKAchievement() = default;
  explicit GKAchievement(std::string identifier) : identifier_(std::move(identifier)) {}
  static Ref<GKAchievement> initWithIdentifier(const std::string& identifier) {
    return std::make_shared<GKAchievement>(identifier);
  }

  std::string className() const override { return "GKAchievement"; }
  void encodeWithCoder(NSCoder& coder) const override;
  bool initWithCoder(NSCoder& coder) override;

  const std::string& identifier() const { return identifier_; }
  double percentComplete = 0;
  bool isCompleted() const { return percentComplete >= 100; }

  void reportAchievementWithCompletionHandler(std::function<void(const Ref<NSError>&)> handler);

  using AchievementsHandler = std::function<void(const std::map<std::string, Ref<GKAchievement>>&, const Ref<NSError>&)>;
  static void loadAchievementsWithCompletionHandler(AchievementsHandler handler);
  static void resetAchievementsWithCompletionHandler(std::function<void(const Ref<NSError>&)> handler);

 private:
  std::string identifier_;
};

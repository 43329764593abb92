#pragma once
// The title and the achieved text of an achievement. The service's list of the game's
// achievements is the bundle's "GameCenterAchievements.plist": identifier → {"title",
// "achievedDescription"}; entries of another shape are left out.
#include <functional>
#include <map>
#include <string>

#include "NSError.h"

class GKAchievementDescription : public NSObject {
 public:
  GKAchievementDescription(std::string identifier, std::string title, std::string achievedDescription)
      : identifier(std::move(identifier)), title(std::move(title)), achievedDescription(std::move(achievedDescription)) {}

  std::string className() const override { return "GKAchievementDescription"; }

  std::string identifier;
  std::string title;
  std::string achievedDescription;

  using Handler = std::function<void(const std::map<std::string, Ref<GKAchievementDescription>>&, const Ref<NSError>&)>;
  static void loadAchievementDescriptionsWithCompletionHandler(Handler handler);
  // The list as the bundle has it (the panels read it too).
  static std::map<std::string, Ref<GKAchievementDescription>> bundleDescriptions();
};

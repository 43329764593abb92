/*
 * Fills a list panel by joining the player's stored progress with the bundle's titles on the
 * achievement ID. The rows are built in the load's completion, which ignores the error and works
 * with whatever progress it was given.
 */
#include "GKAchievementViewController.h"

#include <cmath>

#include "GKAchievement.h"
#include "GKAchievementDescription.h"

Ref<GKAchievementViewController> GKAchievementViewController::create(Done onDone) {
  auto panel = std::make_shared<GKAchievementViewController>();
  panel->setUp("Achievements", std::move(onDone));
  panel->init();
  return panel;
}

void GKAchievementViewController::loadRows() {
  // Weak, so a pending load does not keep a closed panel alive.
  const WeakRef<GKAchievementViewController> weak =
      std::static_pointer_cast<GKAchievementViewController>(shared_from_this());
  GKAchievement::loadAchievementsWithCompletionHandler(
      [weak](const std::map<std::string, Ref<GKAchievement>>& earned, const Ref<NSError>&) {
        const auto self = weak.lock();
        if (!self) return;
        // The achievements earned or begun, with how far along they are, then those still
        // locked, so the player sees what there is left to earn.
        const auto titles = GKAchievementDescription::bundleDescriptions();
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& [id, achievement] : earned) {
          const auto title = titles.find(id);
          // An ID without a title in the bundle is shown as itself. Progress is rounded to a whole
          // number, so 66.6 becomes "67%".
          rows.push_back({title != titles.end() ? title->second->title : id,
                          std::to_string(static_cast<int>(std::lround(achievement->percentComplete))) + "%"});
        }
        // Stored progress of 0 still counts as present, so that achievement shows "0%" above and
        // is not "Locked".
        for (const auto& [id, description] : titles)
          if (!earned.contains(id)) rows.push_back({description->title, "Locked"});
        self->setRows(rows);
      });
}

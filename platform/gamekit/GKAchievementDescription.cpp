/*
 * Builds achievement descriptions from a property list in the main bundle and hands them to a
 * handler through the main thread's run loop. The map is built anew on each call.
 */
#include "GKAchievementDescription.h"

#include "NSBundle.h"
#include "NSRunLoop.h"
#include "PropertyListFile.h"

std::map<std::string, Ref<GKAchievementDescription>> GKAchievementDescription::bundleDescriptions() {
  std::map<std::string, Ref<GKAchievementDescription>> found;
  const std::string path = NSBundle::mainBundle()->pathForResource_ofType("GameCenterAchievements", "plist");
  if (path.empty()) return found;
  const Value list = PropertyListFile::dictionaryWithContentsOfFile(path);
  for (const auto& [key, entry] : list.dictionary()) {
    if (!key.isString() || !entry["title"].isString() || !entry["achievedDescription"].isString()) continue;
    found[key.string()] = std::make_shared<GKAchievementDescription>(key.string(), entry["title"].string(),
                                                                     entry["achievedDescription"].string());
  }
  return found;
}

void GKAchievementDescription::loadAchievementDescriptionsWithCompletionHandler(Handler handler) {
  // The list is read inside the closure, and the error is null even when a missing file leaves the
  // map empty.
  NSRunLoop::performOnMainThread([handler] {
    if (handler) handler(bundleDescriptions(), nullptr);
  });
}

/*
 * Archives an achievement and passes reports, loads and resets to the shared service. Each request
 * reads the signed-in player's ID first, then gives perform one closure that works on the store
 * and another that takes the resulting error to the caller's handler. The store closure refuses an
 * empty player ID before it touches the store.
 */
#include "GKAchievement.h"

#include <cmath>

#include "GKLocalPlayer.h"
#include "GKService.h"
#include "GKStore.h"
#include "NSCoder.h"

namespace {
const bool kRegistered = NSCoding::registerClass<GKAchievement>("GKAchievement");

std::string signedInPlayer() { return GKLocalPlayer::localPlayer()->playerID(); }

void requirePlayer(const std::string& player) {
  if (player.empty()) throw GKStoreRefusal(6, "no player is signed in");
}
}  // namespace

void GKAchievement::encodeWithCoder(NSCoder& coder) const {
  coder.encodeObject_forKey(Value(identifier_), "identifier");
  coder.encodeDouble_forKey(percentComplete, "percentComplete");
}

bool GKAchievement::initWithCoder(NSCoder& coder) {
  const Value id = coder.decodeObjectForKey("identifier");
  const double percent = coder.decodeDoubleForKey("percentComplete");
  // NaN must be refused here because clamp would let it through, and infinity would otherwise end
  // up as 0 or 100. Both fields are set only after this test, so refused data leaves the object as
  // it was.
  if (!id.isString() || id.string().empty() || !std::isfinite(percent)) return false;
  identifier_ = id.string();
  percentComplete = std::clamp(percent, 0.0, 100.0);
  return true;
}

void GKAchievement::reportAchievementWithCompletionHandler(std::function<void(const Ref<NSError>&)> handler) {
  // Copies, so the store closure needs no pointer to this object and reports the values held at
  // the time of the call.
  const std::string player = signedInPlayer(), id = identifier_;
  const double percent = percentComplete;
  GKService::shared().perform(
      [=](GKStore& s) {
        requirePlayer(player);
        s.reportAchievement(player, id, percent);
      },
      [handler](const Ref<NSError>& error) {
        if (handler) handler(error);
      });
}

void GKAchievement::loadAchievementsWithCompletionHandler(AchievementsHandler handler) {
  const std::string player = signedInPlayer();
  // Both closures share this map: the first fills it, the second reads it. It stays empty when
  // requirePlayer throws.
  auto found = std::make_shared<std::map<std::string, double>>();
  GKService::shared().perform(
      [player, found](GKStore& s) {
        requirePlayer(player);
        *found = s.achievements(player);
      },
      [found, handler](const Ref<NSError>& error) {
        std::map<std::string, Ref<GKAchievement>> loaded;
        for (const auto& [id, percent] : *found) {
          auto a = initWithIdentifier(id);
          a->percentComplete = percent;
          loaded[id] = a;
        }
        if (handler) handler(loaded, error);
      });
}

void GKAchievement::resetAchievementsWithCompletionHandler(std::function<void(const Ref<NSError>&)> handler) {
  const std::string player = signedInPlayer();
  GKService::shared().perform(
      [player](GKStore& s) {
        requirePlayer(player);
        s.resetAchievements(player);
      },
      [handler](const Ref<NSError>& error) {
        if (handler) handler(error);
      });
}

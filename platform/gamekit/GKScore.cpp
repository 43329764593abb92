/*
 * Queues a score for the store's worker and tells the outcome on the main thread.
 */
#include "GKScore.h"

#include "Clock.h"
#include "GKLocalPlayer.h"
#include "GKService.h"
#include "GKStore.h"

void GKScore::reportScoreWithCompletionHandler(std::function<void(const Ref<NSError>&)> handler) {
  // Copied now: the job runs later, perhaps after a sign-out or a change of value.
  const std::string player = GKLocalPlayer::localPlayer()->playerID();
  const std::string category = category_;
  const std::int64_t v = value;
  const double now = Clock::current().now();
  GKService::shared().perform(
      [=](GKStore& s) {
        // Reaches the handler as GKErrorDomain code 6.
        if (player.empty()) throw GKStoreRefusal(6, "no player is signed in");
        s.reportScore(player, category, v, now);
      },
      [handler](const Ref<NSError>& error) {
        if (handler) handler(error);
      });
}

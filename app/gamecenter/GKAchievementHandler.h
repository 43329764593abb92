#pragma once
// Shows achievement banners one at a time, in the order of the reports, over the application's
// view: a banner waits until the one before it has slid out.
#include <deque>

#include "gamecenter/GKAchievementNotification.h"

class GKAchievementHandler : public NSObject, public GKAchievementHandlerDelegate {
 public:
  static Ref<GKAchievementHandler> defaultHandler();
  // Tests: the next defaultHandler is a new one (with the view then in place).
  static void resetForTesting();

  std::string className() const override { return "GKAchievementHandler"; }

  void notifyAchievement(const Ref<GKAchievementDescription>& achievement);
  void notifyAchievementTitle_andMessage(const std::string& title, const std::string& message);
  void didHideAchievementNotification(GKAchievementNotification& notification) override;

  Ref<UIImage> image;
  const std::deque<Ref<GKAchievementNotification>>& queue() const { return queue_; }

 private:
  void enqueue(const Ref<GKAchievementNotification>& banner);
  void display(const Ref<GKAchievementNotification>& banner);

  WeakRef<UIView> topView_;
  std::deque<Ref<GKAchievementNotification>> queue_;
};

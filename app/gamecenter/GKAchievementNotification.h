#pragma once
// One achievement banner: a small panel with the achievement's title and text that slides
// down from above the top edge (0.4 s), stays 2.75 s, and slides back up (0.4 s), then takes
// itself away. Its handler delegate hears each step.
#include <string>

#include "CGGeometry.h"
#include "GKAchievementDescription.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIView.h"

class GKAchievementNotification;

class GKAchievementHandlerDelegate {
 public:
  virtual ~GKAchievementHandlerDelegate() = default;
  virtual void willShowAchievementNotification(GKAchievementNotification&) {}
  virtual void didShowAchievementNotification(GKAchievementNotification&) {}
  virtual void willHideAchievementNotification(GKAchievementNotification&) {}
  virtual void didHideAchievementNotification(GKAchievementNotification&) {}
};

class GKAchievementNotification : public UIView {
 public:
  static constexpr double kSlideSeconds = 0.4;
  static constexpr double kShowSeconds = 2.75;

  static Ref<GKAchievementNotification> initWithAchievementDescription(const Ref<GKAchievementDescription>& achievement);
  static Ref<GKAchievementNotification> initWithTitle_andMessage(const std::string& title, const std::string& message);

  std::string className() const override { return "GKAchievementNotification"; }
  void initWithFrame(CGRect frame) override;

  void setImage(const Ref<UIImage>& image);
  void animateIn();
  void animateOut();

  // Not retained: the handler outlives its banners.
  GKAchievementHandlerDelegate* handlerDelegate = nullptr;

  Ref<GKAchievementDescription> achievement;
  std::string title, message;
  Ref<UIImageView> background, logo;
  Ref<UILabel> textLabel, detailLabel;

  CGRect kGKAchievementDefaultSize{}, kGKAchievementFrameStart{}, kGKAchievementFrameEnd{}, kGKAchievementText1{},
      kGKAchievementText2{}, kGKAchievementText1WLogo{}, kGKAchievementText2WLogo{};

 private:
  void setFramSize();
  void slideTo(CGRect frame, void (GKAchievementNotification::*didStop)());
  void animationInDidStop();
  void animationOutDidStop();
};

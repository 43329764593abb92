#pragma once
// Small hooks kept by name. The desktop has no local notifications and no remote services to
// set up, so the scheduling and the two set-up steps do nothing; callers keep calling them.
#include <string>

#include "NSDate.h"
#include "UIView.h"
#include "Value.h"

class VOUtils {
 public:
  VOUtils() = delete;
  static void initRESTKitClasses() {}
  static void expandAndAddAPIKeyToResourcePath() {}
  static void scheduleLocalNotificationWithText_fireDate_userInfo_alertActionText_soundName(
      const std::string&, NSDate, const Dictionary&, const std::string&, const std::string&) {}
  // Rounds the view's corners and clips its content to them.
  static void roundCornersWithRadius(UIView& view, double radius);
};

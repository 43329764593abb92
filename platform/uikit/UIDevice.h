#pragma once
// Device facts: on the desktop the idiom is always 2 and the system version the one the game's
// version checks expect of a current Mac ("10.8").
#include <string>

#include "NSObject.h"

enum UIUserInterfaceIdiom { UIUserInterfaceIdiomPhone = 0, UIUserInterfaceIdiomPad = 1, UIUserInterfaceIdiomMac = 2 };

class UIDevice : public NSObject {
 public:
  static Ref<UIDevice> currentDevice();
  int userInterfaceIdiom() const { return UIUserInterfaceIdiomMac; }
  std::string systemVersion() const { return "10.8"; }
  std::string model() const { return "Mac"; }
  bool isMultitaskingSupported() const { return true; }
  std::string className() const override { return "UIDevice"; }
};

#pragma once
// The Mac's way to images by name: the bundle's high-resolution twin ("name@2x.png") when it
// has one, else the name as given.
#include <string>

#include "UIImage.h"

class UIImageMac {
 public:
  UIImageMac() = delete;
  // "stem@2x.ext" when the bundle holds an image of that name, else the name unchanged.
  static std::string macImageName(const std::string& name);
  // The UIKit layer's shared image for the resolved name; null when the bundle lacks it.
  static Ref<UIImage> macImageNamed(const std::string& name);
};

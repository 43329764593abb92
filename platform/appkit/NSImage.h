#pragma once
// An AppKit image: only what the cursor needs, a bitmap from the bundle.
#include <string>

#include "CGImage.h"
#include "NSObject.h"

class NSImage : public NSObject {
 public:
  explicit NSImage(CGImageRef image) : image_(std::move(image)) {}
  // The bundle's image of that name (the same resources UIKit images come from); null if absent.
  static Ref<NSImage> imageNamed(const std::string& name);
  const CGImageRef& cgImage() const { return image_; }
  CGSize size() const { return CGSizeMake(image_->width(), image_->height()); }
  std::string className() const override { return "NSImage"; }

 private:
  CGImageRef image_;
};

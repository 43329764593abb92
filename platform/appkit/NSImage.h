#pragma once
// An AppKit image: only what the cursor and the window's icon need, a bitmap from the bundle.
#include <string>

#include "CGImage.h"
#include "NSObject.h"

struct SDL_Surface;

class NSImage : public NSObject {
 public:
  explicit NSImage(CGImageRef image) : image_(std::move(image)) {}
  // The bundle's image of that name (the same resources UIKit images come from); null if absent.
  static Ref<NSImage> imageNamed(const std::string& name);
  const CGImageRef& cgImage() const { return image_; }
  CGSize size() const { return CGSizeMake(image_->width(), image_->height()); }
  // A copy of the bitmap as an SDL surface, straight (not premultiplied) alpha; free it with
  // SDL_FreeSurface. Null if SDL can't make one.
  SDL_Surface* createSDLSurface() const;
  std::string className() const override { return "NSImage"; }

 private:
  CGImageRef image_;
};

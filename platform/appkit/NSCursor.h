#pragma once
// A colour mouse cursor made from an image, with the point of the image that is the tip.
#include "CGGeometry.h"
#include "NSImage.h"

struct SDL_Cursor;

class NSCursor : public NSObject {
 public:
  ~NSCursor() override;
  // Null image: a cursor that shows the system arrow.
  static Ref<NSCursor> initWithImage_hotSpot(const Ref<NSImage>& image, CGPoint hotSpot);
  static Ref<NSCursor> arrowCursor();
  // Shows this cursor (needs the video system; does nothing without it).
  void set();
  CGPoint hotSpot() const { return hotSpot_; }
  const Ref<NSImage>& image() const { return image_; }
  std::string className() const override { return "NSCursor"; }

 private:
  Ref<NSImage> image_;
  CGPoint hotSpot_;
  SDL_Cursor* cursor_ = nullptr;
};

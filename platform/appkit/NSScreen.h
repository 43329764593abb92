#pragma once
// A display, by its SDL index. Frames are in the desktop's top-down coordinates.
#include "CGGeometry.h"
#include "NSObject.h"

class NSScreen : public NSObject {
 public:
  explicit NSScreen(int displayIndex) : index_(displayIndex) {}
  static Ref<NSScreen> mainScreen();
  // The whole display; the zero rectangle when the display is gone.
  CGRect frame() const;
  int displayIndex() const { return index_; }
  std::string className() const override { return "NSScreen"; }

 private:
  int index_;
};

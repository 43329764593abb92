#pragma once
// The few layer properties the game sets on a view's layer: rounded corners, a border and the
// background colour. The layer belongs to its view; any change asks the view for a redraw
// through the hook the view installs.
#include <functional>
#include <optional>

#include "CGColor.h"
#include "CGGeometry.h"

class CALayer {
 public:
  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat r);
  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat w);
  CGColor borderColor() const { return borderColor_; }
  void setBorderColor(const CGColor& c);
  // No value means no background at all (transparent).
  std::optional<CGColor> backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<CGColor> c);
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool m);

  // Called after every change; the owning view marks itself for redraw.
  void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 private:
  void notify() {
    if (changed_) changed_();
  }
  CGFloat cornerRadius_ = 0;
  CGFloat borderWidth_ = 0;
  CGColor borderColor_{0, 0, 0, 1};
  std::optional<CGColor> backgroundColor_;
  bool masksToBounds_ = false;
  std::function<void()> changed_;
};

#pragma once
// A scroll view: its content offset is the origin of its bounds, so the subviews move under a
// fixed frame. The offset stays between zero and the content size less the view's size. The
// mouse wheel scrolls it; setContentOffset:animated: slides there over 0.3 s.
#include "UIView.h"

class UIScrollView : public UIView {
 public:
  static Ref<UIScrollView> create(CGRect frame = CGRectZero);
  void initWithFrame(CGRect frame) override;

  CGSize contentSize() const { return contentSize_; }
  void setContentSize(CGSize size) { contentSize_ = size; }
  CGPoint contentOffset() const { return bounds().origin; }
  void setContentOffset(CGPoint offset);
  void setContentOffset_animated(CGPoint offset, bool animated);
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool on) { scrollEnabled_ = on; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool on) { showsHorizontal_ = on; }
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool on) { showsVertical_ = on; }
  bool bounces() const { return bounces_; }
  void setBounces(bool on) { bounces_ = on; }

  // Wheel steps from the host; one step moves this many points.
  static constexpr CGFloat kWheelStep = 40;
  void scrollByWheel(CGFloat dx, CGFloat dy);
  // The offset nearest to the one asked for that keeps the content inside.
  CGPoint clampedOffset(CGPoint offset) const;

  std::string className() const override { return "UIScrollView"; }

 private:
  CGSize contentSize_;
  bool scrollEnabled_ = true;
  bool showsHorizontal_ = true;
  bool showsVertical_ = true;
  bool bounces_ = true;
};

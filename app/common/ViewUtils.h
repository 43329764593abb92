#pragma once
// What the code-built screens share: factories for image views, buttons and labels with the
// fixed property sets that interface files would have given them, movers and resizers that
// change only a frame's origin or size, the design surface's scale and the title-bar height.
//
// An offset is given as a size: its width is the horizontal, its height the vertical shift.
// "into S": when a new superview is given, the view first leaves its superview for S.
//
// Ownership: every factory hands back a shared reference; a view added to a superview is held
// by it, so releaseXibhSubviews has nothing to give up here (see there).
#include <vector>

#include "CGGeometry.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIView.h"

class ViewUtils {
 public:
  ViewUtils() = delete;

  enum ResizeLocation { ResizeCentre = 0, ResizeRight = 1, ResizeLeft = 2 };

  static Ref<UIImageView> newImageViewWithFrame_andImageName(CGRect frame, const std::string& imageName);
  static Ref<UIButton> newButtonWithFrame_andImageName(CGRect frame, const std::string& imageName,
                                                       UIButtonType type = UIButtonTypeCustom);
  static Ref<UILabel> newLabelWithFrame_andString(CGRect frame, const std::string& text);

  static void nudgeView_byOffset(UIView& view, CGSize offset);
  static void nudgeView_byOffset_withNewSuper(const Ref<UIView>& view, CGSize offset, const Ref<UIView>& newSuper);
  static void nudgeSubviewsOfView_byOffset(UIView& view, CGSize offset);
  static void nudgeView_andAssociatedViews_byOffset_withNewSuper(const Ref<UIView>& view,
                                                                 const std::vector<Ref<UIView>>& associated,
                                                                 CGSize offset, const Ref<UIView>& newSuper);
  static void moveView_toOrigin(UIView& view, CGPoint origin);
  static void moveView_toOrigin_withNewSuper(const Ref<UIView>& view, CGPoint origin, const Ref<UIView>& newSuper);
  // Moves the view to the point and its companions by the same displacement.
  static void moveView_andAssociatedViews_toOrigin_withNewSuper(const Ref<UIView>& view,
                                                                const std::vector<Ref<UIView>>& associated,
                                                                CGPoint origin, const Ref<UIView>& newSuper);
  static void resizeView_toSize(UIView& view, CGSize size);
  static void resizeViewAndMoveSubviews_toSize(UIView& view, CGSize size);
  // The view keeps its origin; its direct subviews shift horizontally by half the change of
  // width (centre), the whole change (right) or minus the change (left). Any other location
  // counts as the centre.
  static void resizeViewAndMoveSubviews_toSize_andLocation(UIView& view, CGSize size, int location);
  static void scaleRect_withScale(CGRect* rect, float scale);
  // With reposition the centre stays where it was.
  static void scaleView_withScale_reposition(UIView& view, float scale, bool reposition);

  static void applyScale_toView(float scale, UIView& view);
  // Labels in the tree scale their fonts by the factor.
  static void applyFontScale_toView(float scale, UIView& view);
  // 100 minus the content height of a titled 100 × 100 window frame: 0 on this desktop, where
  // the window manager draws the title bar outside the content.
  static float titleBarHeight();
  // Hands a code-built tree's subviews over to their superviews. The tree already holds every
  // view it was given (shared ownership), so there is no creator reference to give up: this
  // is kept so builders read as they always did, and it leaves the tree untouched.
  static void releaseXibhSubviews(UIView& view) { (void)view; }

 private:
  static void intoSuper(const Ref<UIView>& view, const Ref<UIView>& newSuper);
};

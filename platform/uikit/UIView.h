#pragma once
// A view: a rectangle of the retained tree that draws itself and its subviews and takes
// touches. Geometry is kept the platform's way — centre, bounds and transform — and the frame
// is derived from them, so a root scaled into the window keeps its 1440 × 810 design bounds.
//
// Setters compare, return early when nothing changes, store, then mark what needs drawing
// again: the area the view covered before and covers after, in the coordinates of the tree's
// root. The renderer redraws only those areas. While an animation runs, the model values (what
// getters answer) already hold the final state; the renderer draws the presented values.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CALayer.h"
#include "CGAffineTransform.h"
#include "CGContext.h"
#include "CGGeometry.h"
#include "UIColor.h"
#include "UIResponder.h"
#include "UIViewContent.h"
#include "Value.h"

class UIEvent;
class UIImage;
class UIViewController;

// An animation's did-stop call: the delegate, the animation's name, whether it ran to its end,
// and its context.
using UIAnimationDidStop =
    std::function<void(NSObject& delegate, const std::string& animationID, bool finished, const Value& context)>;
class UIWindow;

enum UIViewAutoresizing : unsigned {
  UIViewAutoresizingNone = 0,
  UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
  UIViewAutoresizingFlexibleWidth = 1 << 1,
  UIViewAutoresizingFlexibleRightMargin = 1 << 2,
  UIViewAutoresizingFlexibleTopMargin = 1 << 3,
  UIViewAutoresizingFlexibleHeight = 1 << 4,
  UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

enum UIViewContentMode {
  UIViewContentModeScaleToFill = 0,
  UIViewContentModeScaleAspectFit = 1,
  UIViewContentModeScaleAspectFill = 2,
  UIViewContentModeRedraw = 3,
  UIViewContentModeCenter = 4,
  UIViewContentModeTop = 5,
  UIViewContentModeBottom = 6,
  UIViewContentModeLeft = 7,
  UIViewContentModeRight = 8,
};

// What the renderer draws while an animation moves a view; equal to the model otherwise.
struct UIViewPresentation {
  CGPoint center;
  CGRect bounds;
  CGAffineTransform transform;
  CGFloat alpha = 1;
  std::optional<CGColor> backgroundColor;
};

class UIView : public UIResponder {
 public:
  UIView();
  ~UIView() override;

  // Allocates and runs initWithFrame:, so overrides called from it reach the subclass.
  static Ref<UIView> create(CGRect frame = CGRectZero);
  virtual void initWithFrame(CGRect frame);

  // --- Tree ---
  Ref<UIView> superview() const;
  const std::vector<Ref<UIView>>& subviews() const { return subviews_; }
  // Adds on top; a view already elsewhere is moved. A view can't become its own descendant.
  void addSubview(const Ref<UIView>& view);
  void insertSubview_atIndex(const Ref<UIView>& view, std::size_t index);
  void insertSubview_aboveSubview(const Ref<UIView>& view, const Ref<UIView>& sibling);
  void insertSubview_belowSubview(const Ref<UIView>& view, const Ref<UIView>& sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const Ref<UIView>& view);
  void sendSubviewToBack(const Ref<UIView>& view);
  // Depth first, this view included.
  Ref<UIView> viewWithTag(int tag);
  bool isDescendantOfView(const UIView* view) const;
  // The window the view is in, if any.
  Ref<UIWindow> window() const;
  // The top of the tree the view is in (itself when it has no superview).
  UIView* rootView();

  // --- Geometry ---
  CGRect frame() const;
  virtual void setFrame(CGRect frame);
  CGRect bounds() const { return bounds_; }
  virtual void setBounds(CGRect bounds);
  CGPoint center() const { return center_; }
  void setCenter(CGPoint center);
  CGAffineTransform transform() const { return transform_; }
  void setTransform(const CGAffineTransform& transform);
  // Null view: window coordinates.
  CGPoint convertPoint_toView(CGPoint point, const UIView* view) const;
  CGPoint convertPoint_fromView(CGPoint point, const UIView* view) const;
  CGRect convertRect_toView(CGRect rect, const UIView* view) const;

  // --- Look ---
  CGFloat alpha() const { return alpha_; }
  void setAlpha(CGFloat alpha);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  const Ref<UIColor>& backgroundColor() const { return backgroundColor_; }
  virtual void setBackgroundColor(const Ref<UIColor>& color);
  bool clipsToBounds() const { return layer_.masksToBounds(); }
  void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  UIViewContentMode contentMode() const { return contentMode_; }
  void setContentMode(UIViewContentMode mode);
  CGRect contentStretch() const { return contentStretch_; }
  void setContentStretch(CGRect stretch) { contentStretch_ = stretch; }
  bool clearsContextBeforeDrawing() const { return clearsContext_; }
  void setClearsContextBeforeDrawing(bool clears) { clearsContext_ = clears; }
  CALayer* layer() { return &layer_; }
  const CALayer* layer() const { return &layer_; }

  // --- Input ---
  bool isUserInteractionEnabled() const { return userInteraction_; }
  void setUserInteractionEnabled(bool enabled) { userInteraction_ = enabled; }
  bool isMultipleTouchEnabled() const { return multipleTouch_; }
  void setMultipleTouchEnabled(bool enabled) { multipleTouch_ = enabled; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // Deepest visible, interactive view under the point (in this view's coordinates); null if none.
  virtual Ref<UIView> hitTest_withEvent(CGPoint point, UIEvent* event);
  virtual bool pointInside_withEvent(CGPoint point, UIEvent* event);

  // --- Layout ---
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
  virtual void layoutSubviews() {}
  // Asks for layoutSubviews before the view is next drawn (or at layoutIfNeeded).
  void setNeedsLayout();
  void layoutIfNeeded();
  // Lays out, where asked, this view and every shown view beneath it, top down (the renderer,
  // before each frame).
  void layoutSubtreeIfNeeded();
  virtual void sizeToFit() {}
  // Told after the view got a new superview or lost its one (removeFromSuperview); a move
  // from one superview to another tells it once.
  virtual void didMoveToSuperview() {}

  // --- Drawing ---
  // Custom drawing in the view's bounds coordinates, into UIGraphicsGetCurrentContext().
  virtual void drawRect(CGRect rect);
  void setNeedsDisplay();
  // Marks part of the view (bounds coordinates) for drawing again.
  void setNeedsDisplayInRect(CGRect rect);
  // The view's own built-in content (images, text), drawn after drawRect:. Reads state only.
  // Whatever draws goes through the context, which the renderer sets up on first use: a view
  // that draws nothing of its own (a container, a tile holding its face) costs no saved state.
  virtual void drawContent(CGContextRef context, CGFloat opacity) const;
  // What the view says of its own drawing: how far past its bounds it reaches, whether it
  // covers them, the one picture it copies (UIViewContent.h). By default: none of those.
  virtual UIViewContent content() const { return {}; }

  // --- Animations (UIViewAnimator.h tells how they run) ---
  static void beginAnimations_context(const std::string& animationID, const Value& context);
  static void setAnimationDuration(double seconds);
  static void setAnimationDelay(double seconds);
  // 0 ease in-out, 1 ease in, 2 ease out, 3 linear.
  static void setAnimationCurve(int curve);
  static void setAnimationBeginsFromCurrentState(bool on);
  static void setAnimationDelegate(const Ref<NSObject>& delegate);
  static void setAnimationDidStop(UIAnimationDidStop didStop);
  // The did-stop selector, with no arguments or with (animationID, finished, context).
  template <class T>
  static void setAnimationDidStopSelector(void (T::*selector)()) {
    setAnimationDidStop([selector](NSObject& d, const std::string&, bool, const Value&) {
      if (T* t = dynamic_cast<T*>(&d)) (t->*selector)();
    });
  }
  template <class T>
  static void setAnimationDidStopSelector(void (T::*selector)(const std::string&, bool, const Value&)) {
    setAnimationDidStop([selector](NSObject& d, const std::string& id, bool finished, const Value& context) {
      if (T* t = dynamic_cast<T*>(&d)) (t->*selector)(id, finished, context);
    });
  }
  // 1 flip from left, 2 flip from right, 3 curl up, 4 curl down.
  static void setAnimationTransition_forView_cache(int transition, const Ref<UIView>& view, bool cache);
  static void commitAnimations();
  static void animateWithDuration_delay_options_animations_completion(double duration, double delay, unsigned options,
                                                                       const std::function<void()>& animations,
                                                                       std::function<void(bool)> completion);
  static void animateWithDuration_animations_completion(double duration, const std::function<void()>& animations,
                                                        std::function<void(bool)> completion);
  static void animateWithDuration_animations(double duration, const std::function<void()>& animations);

  // --- Responder chain ---
  Ref<UIResponder> nextResponder() const override;
  // A key layer is a view shown over others (a question, a panel, a popover) that takes the
  // keys while it is the top-most shown layer of its window: the window hands each key to the
  // layer, unless the focused responder lies inside it or over it. `answer` (may be empty)
  // hears each key that reaches the layer and says whether it used it; a key it does not use
  // goes on up the responder chain (its superviews and their controllers, the window, then
  // the application), so a screen hears only what a layer inside it lets through.
  using KeyAnswer = std::function<bool(const UIEvent&)>;
  void setKeyLayer(KeyAnswer answer = {});
  bool isKeyLayer() const { return keyLayer_; }
  void keyPressed_withEvent(UIEvent* event) override;
  // Set by the controller whose view this is.
  void setViewController(const Ref<UIViewController>& controller);
  Ref<UIViewController> viewController() const { return controller_.lock(); }

  // --- Rendering support ---
  const UIViewPresentation& presentation() const { return presentation_ ? *presentation_ : model_; }
  const UIViewPresentation& modelPresentation() const { return model_; }
  bool isAnimating() const { return presentation_.has_value(); }
  // Used by animations: start drawing presented values, change them, stop.
  void beginPresenting();
  void setPresentation(const UIViewPresentation& p);
  void endPresenting();
  // Maps this view's bounds coordinates to its superview's, with presented values.
  CGAffineTransform presentedTransformToSuperview() const;
  // Areas of the root's outer space that need drawing again, taken by the renderer.
  std::vector<CGRect> takeDirtyRects();
  bool hasDirtyRects() const { return !dirty_.empty(); }
  // Marks the area the view and its subtree cover.
  void invalidateExtent();
  // The box, through `toOuter` from this view's bounds, that the view and its shown subviews
  // may draw in (presented values; a view that clips stands for all it holds).
  CGRect subtreeExtent(const CGAffineTransform& toOuter) const;
  // The same box in this view's bounds space: its bounds, its own drawing's reach and its shown
  // subviews' boxes (a view that clips: its bounds). Kept until something beneath changes
  // place, size, transform, presentation, clipping, visibility or drawing reach, or a subview
  // comes or goes; a view that moves keeps its own (a falling tile's box is worked out once,
  // not on every step).
  CGRect reach() const;

  std::string className() const override { return "UIView"; }

 protected:
  // Subclasses' content changed: redraw the view's own area.
  void contentChanged() { setNeedsDisplay(); }
  // Applies a change that may move what the view draws past its bounds: the drawing's place
  // before and after is marked, and the kept boxes let go when its reach changed.
  template <class Change>
  void changeContent(const Change& change) {
    const CGRect before = content().reach;
    setNeedsDisplay();
    change();
    if (content().reach != before) forgetReach();
    setNeedsDisplay();
  }
  // Called after the bounds size changed, before autoresizing the subviews.
  virtual void boundsSizeDidChange(CGSize) {}

 private:
  void detachFromSuperview();
  void insertAt(const Ref<UIView>& view, std::size_t index);
  void autoresizeSubviews(CGSize oldSize);
  void syncModel();
  CGAffineTransform modelTransformToSuperview() const;
  CGAffineTransform transformToOuter(bool presented) const;
  void addDirty(CGRect outerRect);
  // Tells the ancestors that something beneath them waits for layout.
  void flagLayoutAbove();
  // This view's box in its own space changed: its kept reach and its ancestors' go. Stops at a
  // view whose reach is not kept: a shown view's reach is kept only while its shown subviews'
  // are, and a hidden one's superview leaves it out.
  void forgetReach();
  // The view's bounds, its own drawing's reach and its shown subviews' boxes, whether it clips
  // or not.
  CGRect unclippedReach() const;
  // Where this view's subviews' superview space lies in the outermost view's space, and what
  // this view and those above it that clip leave visible of that space (none clips: unset).
  struct SubviewPlacement {
    CGAffineTransform toOuter = CGAffineTransformIdentity;
    std::optional<CGRect> clip;
    // The part of an area in the outermost view's space that no clipping view hides.
    CGRect visible(const CGRect& outer) const;
  };
  SubviewPlacement subviewPlacement() const;
  // The superview's placement; for a view without one, the outermost space itself.
  SubviewPlacement placementAbove() const;
  // This view's bounds to the outermost view's space, with presented values.
  CGAffineTransform presentedToOuter() const;

  UIView* superview_ = nullptr;
  std::vector<Ref<UIView>> subviews_;
  CGPoint center_;
  CGRect bounds_;
  // The exact frame origin while the transform is identity, so frames read back as set.
  CGPoint frameOrigin_;
  CGAffineTransform transform_ = CGAffineTransformIdentity;
  CGFloat alpha_ = 1;
  bool hidden_ = false;
  Ref<UIColor> backgroundColor_;
  bool opaque_ = true;
  UIViewContentMode contentMode_ = UIViewContentModeScaleToFill;
  CGRect contentStretch_ = CGRectMake(0, 0, 1, 1);
  bool clearsContext_ = true;
  bool userInteraction_ = true;
  bool multipleTouch_ = false;
  int tag_ = 0;
  unsigned autoresizingMask_ = UIViewAutoresizingNone;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = false;
  // Some view beneath this one waits for layout.
  bool layoutBelow_ = false;
  mutable CGRect reach_;
  mutable bool reachKnown_ = false;
  // Whether the layer clipped at its last change.
  bool clips_ = false;
  CALayer layer_;
  WeakRef<UIViewController> controller_;
  bool keyLayer_ = false;
  KeyAnswer keyAnswer_;
  UIViewPresentation model_;
  std::optional<UIViewPresentation> presentation_;
  std::vector<CGRect> dirty_;
};

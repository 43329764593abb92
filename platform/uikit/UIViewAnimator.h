#pragma once
// View animations on the run loop's clock. Between beginAnimations and commitAnimations (or in
// an animation block) every change to a view's centre, bounds, transform, alpha or background
// colour takes effect in the model at once, and is recorded: at commit the view presents the
// values it showed before and moves to the new ones over the duration, after the delay, along
// the curve. A later animation of the same property takes over from the value shown at that
// moment. When an animation ends, its did-stop call (or completion) runs on the main loop with
// finished YES — or NO when later animations took over everything it moved — and runs even when
// nothing was animated, so chains of steps never stall. A property set outside any animation
// stops being animated and shows its new value at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NSRunLoop.h"
#include "UIView.h"
#include "Value.h"

enum UIViewAnimationCurve {
  UIViewAnimationCurveEaseInOut = 0,
  UIViewAnimationCurveEaseIn = 1,
  UIViewAnimationCurveEaseOut = 2,
  UIViewAnimationCurveLinear = 3,
};

enum UIViewAnimationTransition {
  UIViewAnimationTransitionNone = 0,
  UIViewAnimationTransitionFlipFromLeft = 1,
  UIViewAnimationTransitionFlipFromRight = 2,
  UIViewAnimationTransitionCurlUp = 3,
  UIViewAnimationTransitionCurlDown = 4,
};

enum UIViewAnimationOptions : unsigned {
  UIViewAnimationOptionLayoutSubviews = 1 << 0,
  UIViewAnimationOptionAllowUserInteraction = 1 << 1,
  UIViewAnimationOptionBeginFromCurrentState = 1 << 2,
  UIViewAnimationOptionCurveEaseInOut = 0 << 16,
  UIViewAnimationOptionCurveEaseIn = 1 << 16,
  UIViewAnimationOptionCurveEaseOut = 2 << 16,
  UIViewAnimationOptionCurveLinear = 3 << 16,
};

// The properties an animation moves.
enum UIViewAnimatedProperty : unsigned {
  UIViewAnimatedCenter = 1 << 0,
  UIViewAnimatedBounds = 1 << 1,
  UIViewAnimatedTransform = 1 << 2,
  UIViewAnimatedAlpha = 1 << 3,
  UIViewAnimatedBackground = 1 << 4,
};

class UIViewAnimator {
 public:
  // Did-stop with the animation's name, whether it finished, and its context.
  using DidStop = UIAnimationDidStop;

  static UIViewAnimator& shared();

  void beginAnimations(const std::string& animationID, const Value& context);
  void setDuration(double seconds);
  void setDelay(double seconds);
  void setCurve(UIViewAnimationCurve curve);
  void setBeginsFromCurrentState(bool on);
  void setDelegate(const Ref<NSObject>& delegate);
  void setDidStop(DidStop didStop);
  void setTransition(UIViewAnimationTransition transition, const Ref<UIView>& view);
  void commitAnimations();
  void animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
               std::function<void(bool)> completion);

  // Called by view setters before a change.
  void willChange(UIView& view, unsigned properties);
  bool isRecording() const { return !open_.empty(); }
  // Tests: moves every running animation to its end and runs the did-stop calls now.
  void finishAll();
  bool hasRunningAnimations() const { return !groups_.empty(); }
  // Eased progress of a curve at linear time t in 0…1.
  static double ease(UIViewAnimationCurve curve, double t);

 private:
  struct Track;
  struct Group;
  UIViewAnimator() = default;
  void scheduleTick();
  void tick();
  // Recomputes what the views of the running animations (and the given ones) show.
  void applyTracks(double now, std::vector<Ref<UIView>> views = {});
  void finishGroup(const std::shared_ptr<Group>& group, bool finished);

  std::vector<std::shared_ptr<Group>> open_;
  std::vector<std::shared_ptr<Group>> groups_;
  bool tickScheduled_ = false;
  NSRunLoop::Ticket tickTicket_;
};

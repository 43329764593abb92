/*
 * Records view changes while a group is open, then plays them back as interpolated presentations.
 * beginAnimations pushes a group on open_, a stack whose top receives settings and changes;
 * willChange notes what a view showed before its first change in that group, and commitAnimations
 * reads the end values from the model and moves the group to groups_. From then on a repeating
 * tick rebuilds what the views show from groups_, drops the groups that have ended and runs their
 * callbacks. The model already holds the end values during the movement, so only the presentation
 * is in between.
 */
#include "UIViewAnimator.h"

#include <algorithm>
#include <cmath>

#include "Clock.h"
#include "NSRunLoop.h"

namespace {
// Presented values move at the display's pace.
constexpr double kFrameInterval = 1.0 / 60;
}  // namespace

// One view's part in a group. The weak reference lets the view go away in mid-animation, so it is
// locked before use. The properties mask holds what the track still moves: later animations and
// direct sets clear bits in it, and a track with no transition does nothing once it reaches 0.
struct UIViewAnimator::Track {
  WeakRef<UIView> view;
  UIViewPresentation from;
  UIViewPresentation to;
  unsigned properties = 0;
  UIViewAnimationTransition transition = UIViewAnimationTransitionNone;
};

struct UIViewAnimator::Group {
  std::string animationID;
  Value context;
  double duration = 0.2;
  double delay = 0;
  UIViewAnimationCurve curve = UIViewAnimationCurveEaseInOut;
  bool fromCurrentState = false;
  WeakRef<NSObject> delegate;
  bool hasDelegate = false;
  DidStop didStop;
  std::function<void(bool)> completion;
  std::vector<Track> tracks;
  // Clock time of the commit, not of the first movement, which comes at start + delay.
  double start = 0;
  // Set when later animations have claimed everything the group moved: the next tick then ends it
  // early and reports finished as false.
  bool takenOver = false;
  bool done = false;
};

UIViewAnimator& UIViewAnimator::shared() {
  // Allocated once and never deleted, so the run loop's callbacks can hold a plain pointer to it.
  static UIViewAnimator* const animator = new UIViewAnimator;
  return *animator;
}

// Turns linear progress into eased progress by solving the curve's x for t and returning its y
// there. For ease-in-out, t = 0.5 gives s = 0.5 and a result of 0.5. Input outside 0…1 is clamped,
// which is what holds a view at its start values during the delay.
double UIViewAnimator::ease(UIViewAnimationCurve curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // The platform's cubic Bézier timing curves from (0, 0) to (1, 1).
  double x1, y1, x2, y2;
  switch (curve) {
    case UIViewAnimationCurveLinear: return t;
    case UIViewAnimationCurveEaseIn: x1 = 0.42, y1 = 0, x2 = 1, y2 = 1; break;
    case UIViewAnimationCurveEaseOut: x1 = 0, y1 = 0, x2 = 0.58, y2 = 1; break;
    default: x1 = 0.42, y1 = 0, x2 = 0.58, y2 = 1; break;
  }
  // One coordinate of the curve at parameter s; a and b are that coordinate of the two inner
  // control points, the outer ones being 0 and 1.
  auto bezier = [](double a, double b, double s) { return 3 * a * s * (1 - s) * (1 - s) + 3 * b * s * s * (1 - s) + s * s * s; };
  // x(s) rises monotonically: bisect for the parameter whose x is t.
  double lo = 0, hi = 1, s = t;
  // Forty halvings narrow the interval to about 1e-12, far finer than a frame can show.
  for (int i = 0; i < 40; ++i) {
    s = (lo + hi) / 2;
    if (bezier(x1, x2, s) < t)
      lo = s;
    else
      hi = s;
  }
  return bezier(y1, y2, s);
}

// Groups nest: the setters and willChange act on the innermost open one, and each begin needs its
// own commit.
void UIViewAnimator::beginAnimations(const std::string& animationID, const Value& context) {
  auto g = std::make_shared<Group>();
  g->animationID = animationID;
  g->context = context;
  open_.push_back(g);
}

// Like the other setters, does nothing when no group is open. Negative times become 0.
void UIViewAnimator::setDuration(double seconds) {
  if (!open_.empty()) open_.back()->duration = std::max(0.0, seconds);
}
void UIViewAnimator::setDelay(double seconds) {
  if (!open_.empty()) open_.back()->delay = std::max(0.0, seconds);
}
void UIViewAnimator::setCurve(UIViewAnimationCurve curve) {
  if (!open_.empty()) open_.back()->curve = curve;
}
void UIViewAnimator::setBeginsFromCurrentState(bool on) {
  if (!open_.empty()) open_.back()->fromCurrentState = on;
}
void UIViewAnimator::setDelegate(const Ref<NSObject>& delegate) {
  if (open_.empty()) return;
  open_.back()->delegate = delegate;
  open_.back()->hasDelegate = delegate != nullptr;
}
void UIViewAnimator::setDidStop(DidStop didStop) {
  if (!open_.empty()) open_.back()->didStop = std::move(didStop);
}

// Adds a track of its own with no property bits. Property changes to the same view inside the
// group go to a separate track, so the two kinds combine in applyTracks.
void UIViewAnimator::setTransition(UIViewAnimationTransition transition, const Ref<UIView>& view) {
  if (open_.empty() || !view || transition == UIViewAnimationTransitionNone) return;
  Track t;
  t.view = view;
  t.from = t.to = view->presentation();
  t.transition = transition;
  open_.back()->tracks.push_back(t);
}

// Must run before the setter stores the new value, since the presentation read here becomes the
// starting point. While a group is open, running animations keep their bits until the commit takes
// them over.
void UIViewAnimator::willChange(UIView& view, unsigned properties) {
  if (open_.empty()) {
    // Set outside an animation: the property shows its new value at once.
    if (!view.isAnimating()) return;
    for (auto& g : groups_)
      for (Track& t : g->tracks)
        if (t.view.lock().get() == &view) t.properties &= ~properties;
    return;
  }
  auto& tracks = open_.back()->tracks;
  // A group keeps one property track per view, so a second change adds bits but leaves the first
  // starting values: alpha set to 0.5 and then to 0 still animates from what showed before both.
  auto it = std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) {
    return t.view.lock().get() == &view && t.transition == UIViewAnimationTransitionNone;
  });
  if (it == tracks.end()) {
    Track t;
    // Needs a view already owned by a shared_ptr; shared_from_this fails inside a constructor.
    t.view = std::static_pointer_cast<UIView>(view.shared_from_this());
    // What shows now: the animation moves on from there.
    t.from = view.presentation();
    tracks.push_back(t);
    it = tracks.end() - 1;
  }
  it->properties |= properties;
}

void UIViewAnimator::commitAnimations() {
  if (open_.empty()) return;
  const std::shared_ptr<Group> g = open_.back();
  open_.pop_back();
  g->start = Clock::current().now();
  // Clearing bits in the earlier groups leaves each property with one owner: if an older track
  // moves centre and alpha (1 | 8 = 9) and this one moves alpha (8), the older keeps 9 & ~8 = 1,
  // the centre.
  for (Track& t : g->tracks) {
    const Ref<UIView> view = t.view.lock();
    if (!view) continue;
    // The end state is the model as the block left it.
    t.to = view->modelPresentation();
    // This animation takes over the properties it moves from the ones before.
    if (t.transition == UIViewAnimationTransitionNone)
      for (auto& other : groups_)
        for (Track& o : other->tracks)
          if (o.view.lock() == view) o.properties &= ~t.properties;
    view->beginPresenting();
  }
  // An animation whose every property was taken over ends now, unfinished.
  for (auto& other : groups_) {
    const bool anyLeft = std::any_of(other->tracks.begin(), other->tracks.end(), [](const Track& t) {
      return t.properties != 0 || t.transition != UIViewAnimationTransitionNone;
    });
    // A group that never had a track is not taken over: it runs its full time and reports finished
    // as true.
    const bool hadAny = !other->tracks.empty();
    if (hadAny && !anyLeft) other->takenOver = true;
  }
  // Added after the takeover loops, so the group cannot strip its own tracks. The order of groups_
  // is commit order, which applyTracks and the end reports rely on.
  groups_.push_back(g);
  // Shows the starting values at once; otherwise the end values already in the model could appear
  // until the first tick.
  applyTracks(g->start);
  scheduleTick();
}

void UIViewAnimator::animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                             std::function<void(bool)> completion) {
  beginAnimations("", Value());
  setDuration(duration);
  setDelay(delay);
  // The curve sits in bits 16 and 17 of the options, numbered as in the curve enum: 2 << 16 gives
  // 2, ease-out.
  setCurve(static_cast<UIViewAnimationCurve>((options >> 16) & 3));
  setBeginsFromCurrentState(options & UIViewAnimationOptionBeginFromCurrentState);
  // The completion is attached before the block runs, while this group is sure to be the
  // innermost.
  open_.back()->completion = std::move(completion);
  if (animations) animations();
  commitAnimations();
}

void UIViewAnimator::applyTracks(double now, std::vector<Ref<UIView>> views) {
  // Every animated view starts from its model; each track then lays its properties over it.
  for (auto& g : groups_)
    for (Track& t : g->tracks)
      if (auto v = t.view.lock(); v && std::find(views.begin(), views.end(), v) == views.end()) views.push_back(v);
  // Each presentation is rebuilt from the model every time, so a property that no track moves any
  // longer falls back to its model value.
  for (const Ref<UIView>& v : views) {
    UIViewPresentation p = v->modelPresentation();
    bool active = false;
    for (auto& g : groups_) {
      if (g->done) continue;
      // With start 10, delay 0.1 and duration 0.2, time 10.2 gives (10.2 - 10 - 0.1) / 0.2 = 0.5.
      // A zero duration would divide by zero, so it steps from 0 to 1 when the delay is over.
      const double linear = g->duration > 0 ? (now - g->start - g->delay) / g->duration : (now >= g->start + g->delay ? 1 : 0);
      const double k = ease(g->curve, linear);
      for (Track& t : g->tracks) {
        if (t.view.lock() != v) continue;
        if (t.transition != UIViewAnimationTransitionNone) {
          active = true;
          // Transitions follow linear time and ignore the group's curve.
          const double clamped = std::clamp(linear, 0.0, 1.0);
          if (t.transition == UIViewAnimationTransitionFlipFromLeft || t.transition == UIViewAnimationTransitionFlipFromRight) {
            // A card turning over: the view narrows to an edge and widens again.
            const double width = std::max(0.001, std::abs(std::cos(M_PI * clamped)));
            p.transform = CGAffineTransformConcat(p.transform, CGAffineTransformMakeScale(width, 1));
          } else {
            // Curls are shown as the new content fading in.
            p.alpha *= clamped;
          }
          continue;
        }
        if (!t.properties) continue;
        active = true;
        if (t.properties & UIViewAnimatedCenter)
          p.center = {t.from.center.x + (t.to.center.x - t.from.center.x) * k, t.from.center.y + (t.to.center.y - t.from.center.y) * k};
        if (t.properties & UIViewAnimatedBounds)
          p.bounds = {{t.from.bounds.origin.x + (t.to.bounds.origin.x - t.from.bounds.origin.x) * k,
                       t.from.bounds.origin.y + (t.to.bounds.origin.y - t.from.bounds.origin.y) * k},
                      {t.from.bounds.size.width + (t.to.bounds.size.width - t.from.bounds.size.width) * k,
                       t.from.bounds.size.height + (t.to.bounds.size.height - t.from.bounds.size.height) * k}};
        if (t.properties & UIViewAnimatedTransform) {
          const CGAffineTransform& a = t.from.transform;
          const CGAffineTransform& b = t.to.transform;
          p.transform = {a.a + (b.a - a.a) * k, a.b + (b.b - a.b) * k, a.c + (b.c - a.c) * k,
                         a.d + (b.d - a.d) * k, a.tx + (b.tx - a.tx) * k, a.ty + (b.ty - a.ty) * k};
        }
        if (t.properties & UIViewAnimatedAlpha) p.alpha = t.from.alpha + (t.to.alpha - t.from.alpha) * k;
        if (t.properties & UIViewAnimatedBackground) {
          // A missing colour borrows the other end's colour at zero alpha, so a background fades
          // in or out without passing through another hue.
          const CGColor a = t.from.backgroundColor.value_or(t.to.backgroundColor.value_or(CGColor{}).withAlpha(0));
          const CGColor b = t.to.backgroundColor.value_or(a.withAlpha(0));
          p.backgroundColor = a.interpolated(b, k);
        }
      }
    }
    // A view with no active track left stops presenting; this is how the views handed over by tick
    // return to their model.
    if (active)
      v->setPresentation(p);
    else
      v->endPresenting();
  }
}

// Keeps at most one tick pending. The flag is cleared before tick runs, so that tick, or a
// callback inside it, can schedule the next one.
void UIViewAnimator::scheduleTick() {
  if (tickScheduled_) return;
  tickScheduled_ = true;
  tickTicket_ = NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + kFrameInterval, [this] {
    tickScheduled_ = false;
    tick();
  });
}

void UIViewAnimator::tick() {
  const double now = Clock::current().now();
  // Ended groups: past their end, or with everything taken over by later ones.
  std::vector<std::shared_ptr<Group>> ended;
  // The small tolerance lets a tick that lands on the end time count despite rounding in the sum.
  for (auto& g : groups_)
    if (g->takenOver || now >= g->start + g->delay + g->duration - 1e-9) ended.push_back(g);
  std::vector<Ref<UIView>> released;
  for (auto& g : ended) {
    g->done = true;
    // Once their groups are erased, applyTracks would no longer find these views, so they are
    // collected here to be shown a last time.
    for (Track& t : g->tracks)
      if (auto v = t.view.lock()) released.push_back(v);
  }
  std::erase_if(groups_, [](const auto& g) { return g->done; });
  applyTracks(now, std::move(released));
  // Ends are reported after the views show their final state, in the order the animations
  // were committed; a did-stop may start the next animation at once.
  for (auto& g : ended) finishGroup(g, !g->takenOver);
  if (!groups_.empty()) scheduleTick();
}

// The completion runs whether or not there is a delegate; the did-stop runs only if a delegate was
// set and is still alive.
void UIViewAnimator::finishGroup(const std::shared_ptr<Group>& g, bool finished) {
  if (g->completion) g->completion(finished);
  if (g->didStop && g->hasDelegate)
    if (const Ref<NSObject> delegate = g->delegate.lock()) g->didStop(*delegate, g->animationID, finished, g->context);
}

void UIViewAnimator::finishAll() {
  // Callbacks may commit further animations, so this repeats until none is left, and returns only
  // once they stop starting new ones. The far past start puts each group beyond its end whatever
  // its delay.
  while (!groups_.empty()) {
    for (auto& g : groups_) g->start = -1e12;
    tick();
  }
  if (tickScheduled_) NSRunLoop::mainRunLoop().cancel(tickTicket_);
  tickScheduled_ = false;
}

/*
 * Builds one tree of overlapping, hidden, inert, faint, pass-through and scaled views, then checks
 * which of them a table of points hits. Views are told apart by tag, and a later sibling lies in
 * front of an earlier one, so the order of the addSubview calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include "UIView.h"
#include "UIWindow.h"

namespace {
// A view that answers YES only where one of its subviews does, hidden ones included: clicks on
// its empty parts fall through to what lies behind.
class PassthroughView : public UIView {
 public:
  // UIView::create returns a plain UIView, so the subclass is constructed here and given its frame
  // in a second step.
  static Ref<PassthroughView> create(CGRect frame) {
    auto v = std::make_shared<PassthroughView>();
    v->initWithFrame(frame);
    return v;
  }
  // Asks each subview's own inside test, with the point in that subview's coordinates, so hidden
  // state plays no part. Without subviews the answer is false everywhere.
  bool pointInside_withEvent(CGPoint point, UIEvent*) override {
    for (auto& s : subviews())
      if (s->pointInside_withEvent(convertPoint_toView(point, s.get()), nullptr)) return true;
    return false;
  }
};

Ref<UIView> taggedAt(CGRect frame, int tag) {
  auto v = UIView::create(frame);
  v->setTag(tag);
  return v;
}
}  // namespace

TEST(HitTest, UIKitRules) {
  auto window = UIWindow::create(CGRectMake(0, 0, 800, 600));
  window->setTag(1);
  auto back = taggedAt(CGRectMake(0, 0, 800, 600), 2);
  window->addSubview(back);
  auto a = taggedAt(CGRectMake(10, 10, 100, 100), 10);
  auto aChildOutside = taggedAt(CGRectMake(90, 90, 100, 100), 11);  // reaches beyond a's bounds
  a->addSubview(aChildOutside);
  back->addSubview(a);
  auto overlap = taggedAt(CGRectMake(50, 50, 100, 100), 20);  // later sibling: on top of a
  back->addSubview(overlap);
  auto hidden = taggedAt(CGRectMake(300, 10, 100, 100), 30);
  hidden->setHidden(true);
  // Lies under the tested point (310, 20), so a hit there would show that the hidden parent's
  // subtree was still searched.
  hidden->addSubview(taggedAt(CGRectMake(0, 0, 50, 50), 31));
  back->addSubview(hidden);
  auto inert = taggedAt(CGRectMake(300, 200, 100, 100), 40);
  inert->setUserInteractionEnabled(false);
  inert->addSubview(taggedAt(CGRectMake(0, 0, 50, 50), 41));
  back->addSubview(inert);
  auto faint = taggedAt(CGRectMake(500, 10, 100, 100), 50);
  faint->setAlpha(0.009);
  back->addSubview(faint);
  auto dim = taggedAt(CGRectMake(500, 200, 100, 100), 60);
  dim->setAlpha(0.01);
  back->addSubview(dim);
  auto pass = PassthroughView::create(CGRectMake(0, 400, 800, 200));
  pass->setTag(70);
  auto passChild = taggedAt(CGRectMake(10, 10, 50, 50), 71);
  pass->addSubview(passChild);
  auto passHidden = taggedAt(CGRectMake(100, 10, 50, 50), 72);
  passHidden->setHidden(true);
  pass->addSubview(passHidden);
  // Added to the window after back, so it is asked first for points from y = 400 down.
  window->addSubview(pass);
  auto scaled = taggedAt(CGRectMake(600, 400, 100, 100), 80);
  // Scaling is about the centre (650, 450), so (560, 360) is inside only once the transform is
  // applied.
  scaled->setTransform(CGAffineTransformMakeScale(2, 2));  // covers 550…750 × 350…550
  back->addSubview(scaled);

  struct Case {
    CGPoint point;
    int tag;  // 0: nothing
    const char* why;
  };
  const Case cases[] = {
      {{20, 20}, 10, "inside a"},
      {{60, 60}, 20, "later sibling on top"},
      {{105, 105}, 20, "the sibling on top wins over a's child"},
      {{180, 180}, 2, "a's child beyond a's bounds is not hit"},
      {{310, 20}, 2, "hidden view and its subtree skipped"},
      {{310, 210}, 2, "no user interaction: subtree skipped"},
      {{510, 20}, 2, "alpha below 0.01 skipped"},
      {{510, 210}, 60, "alpha 0.01 still hit"},
      {{20, 420}, 71, "passthrough: its subview"},
      {{200, 450}, 2, "passthrough: empty part falls through"},
      {{110, 420}, 70, "passthrough: a hidden subview still counts for the inside test"},
      {{560, 360}, 80, "scaled view hit in its transformed frame"},
      {{900, 700}, 0, "outside the window"},
  };
  for (const Case& c : cases) {
    const Ref<UIView> hit = window->hitTest_withEvent(c.point, nullptr);
    // A null hit is compared as tag 0, which is why no view in the tree may use that tag.
    EXPECT_EQ(hit ? hit->tag() : 0, c.tag) << c.why;
  }
}

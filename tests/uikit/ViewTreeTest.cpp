#include <gtest/gtest.h>

#include <functional>

#include "UIRenderer.h"
#include "UIView.h"
#include "UIWindow.h"

namespace {
std::vector<int> tags(const Ref<UIView>& v) {
  std::vector<int> out;
  for (auto& c : v->subviews()) out.push_back(c->tag());
  return out;
}
Ref<UIView> tagged(int tag) {
  auto v = UIView::create(CGRectMake(0, 0, 10, 10));
  v->setTag(tag);
  return v;
}
}  // namespace

TEST(ViewTree, OrderOperations) {
  auto parent = UIView::create();
  auto a = tagged(1), b = tagged(2), c = tagged(3), d = tagged(4);
  parent->addSubview(a);
  parent->addSubview(b);
  parent->addSubview(c);
  EXPECT_EQ(tags(parent), (std::vector<int>{1, 2, 3}));
  parent->insertSubview_atIndex(d, 1);
  EXPECT_EQ(tags(parent), (std::vector<int>{1, 4, 2, 3}));
  parent->bringSubviewToFront(a);
  EXPECT_EQ(tags(parent), (std::vector<int>{4, 2, 3, 1}));
  parent->sendSubviewToBack(c);
  EXPECT_EQ(tags(parent), (std::vector<int>{3, 4, 2, 1}));
  parent->insertSubview_aboveSubview(b, c);
  EXPECT_EQ(tags(parent), (std::vector<int>{3, 2, 4, 1}));
  parent->insertSubview_belowSubview(a, c);
  EXPECT_EQ(tags(parent), (std::vector<int>{1, 3, 2, 4}));
  // Adding again puts the view on top (the pager re-adds its pages).
  parent->addSubview(c);
  EXPECT_EQ(tags(parent), (std::vector<int>{1, 2, 4, 3}));
  c->removeFromSuperview();
  EXPECT_EQ(tags(parent), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(c->superview(), nullptr);
}

TEST(ViewTree, ReparentingAndCycles) {
  auto p1 = UIView::create(), p2 = UIView::create();
  auto child = tagged(7);
  p1->addSubview(child);
  p2->addSubview(child);
  EXPECT_TRUE(p1->subviews().empty());
  EXPECT_EQ(child->superview(), p2);
  EXPECT_EQ(p2->viewWithTag(7), child);
  // A view can't be put inside its own subtree.
  child->addSubview(p2);
  EXPECT_EQ(p2->superview(), nullptr);
  p2->addSubview(p2);
  EXPECT_EQ(p2->subviews().size(), 1u);
}

TEST(ViewTree, DidMoveToSuperviewOncePerChange) {
  struct Watched : UIView {
    std::vector<UIView*> seen;
    void didMoveToSuperview() override { seen.push_back(superview().get()); }
  };
  auto p1 = UIView::create(), p2 = UIView::create();
  auto child = std::make_shared<Watched>();
  p1->addSubview(child);
  p2->insertSubview_atIndex(child, 0);  // a move tells once, with the new superview
  child->removeFromSuperview();
  child->removeFromSuperview();  // no superview: nothing changes, nothing told
  EXPECT_EQ(child->seen, (std::vector<UIView*>{p1.get(), p2.get(), nullptr}));
}

// A frame lays out every shown view that asked for it, wherever it lies and whenever it asked,
// and no view twice for one asking.
TEST(ViewTree, EachFrameLaysOutWhatAskedForIt) {
  struct Laid : UIView {
    int count = 0;
    std::function<void()> during;
    void layoutSubviews() override {
      ++count;
      if (during) during();
    }
  };
  auto window = UIWindow::create(CGRectMake(0, 0, 40, 40));
  UIRenderer renderer(40, 40);
  const auto make = [] { return std::make_shared<Laid>(); };
  auto outer = UIView::create(CGRectMake(0, 0, 40, 40)), middle = UIView::create(CGRectMake(0, 0, 40, 40));
  window->addSubview(outer);
  outer->addSubview(middle);
  auto deep = make(), first = make(), last = make(), hidden = make(), detached = make();
  for (const auto& v : {deep, first, last, hidden}) middle->addSubview(v);
  hidden->setHidden(true);
  renderer.render(*window);

  deep->setNeedsLayout();
  renderer.render(*window);
  renderer.render(*window);
  EXPECT_EQ(deep->count, 1) << "a deep view asking once";

  // Asked before it joined the tree: laid out at the first frame it is part of.
  detached->setNeedsLayout();
  middle->addSubview(detached);
  renderer.render(*window);
  EXPECT_EQ(detached->count, 1) << "a view that asked before joining";

  // A hidden view keeps its layout for when it shows, whatever frames pass meanwhile.
  hidden->setNeedsLayout();
  deep->setNeedsLayout();
  renderer.render(*window);
  renderer.render(*window);
  EXPECT_EQ(hidden->count, 0);
  hidden->setHidden(false);
  renderer.render(*window);
  EXPECT_EQ(hidden->count, 1) << "a hidden view that asked, once shown";
  // Likewise a view inside a hidden one.
  auto inner = make();
  hidden->addSubview(inner);
  renderer.render(*window);
  hidden->setHidden(true);
  inner->setNeedsLayout();
  renderer.render(*window);
  EXPECT_EQ(inner->count, 0);
  hidden->setHidden(false);
  renderer.render(*window);
  EXPECT_EQ(inner->count, 1) << "inside a hidden view, once shown";

  // Layout that asks for more: a view still ahead in the walk is laid out in the same frame,
  // one already passed at the next.
  first->during = [&] { last->setNeedsLayout(); };
  last->during = [&] { first->during = nullptr, deep->setNeedsLayout(); };
  first->setNeedsLayout();
  renderer.render(*window);
  EXPECT_EQ(last->count, 1) << "asked for by a view before it";
  EXPECT_EQ(deep->count, 2) << "asked for behind the walk waits";
  renderer.render(*window);
  EXPECT_EQ(deep->count, 3) << "asked for behind the walk, next frame";
  EXPECT_EQ(first->count, 1);
}

TEST(ViewGeometry, ScaledRootKeepsDesignBounds) {
  // The host sets the scale first, then the frame it wants on screen.
  auto window = UIWindow::create(CGRectMake(0, 0, 1920, 1080));
  auto root = UIView::create(CGRectMake(0, 0, 1440, 810));
  window->addSubview(root);
  const float scale = 1080.0f / 810.0f;
  root->setTransform(CGAffineTransformMakeScale(scale, scale));
  root->setFrame(CGRectMake(0, 0, 1920, 1080));
  EXPECT_NEAR(root->bounds().size.width, 1440, 1e-3);
  EXPECT_NEAR(root->bounds().size.height, 810, 1e-3);
  EXPECT_EQ(root->center(), CGPointMake(960, 540));
  const CGRect f = root->frame();
  EXPECT_NEAR(f.size.width, 1920, 1e-3);
  EXPECT_NEAR(f.origin.x, 0, 1e-3);
  // A design point maps to the window point scaled.
  auto child = UIView::create(CGRectMake(100, 200, 10, 10));
  root->addSubview(child);
  const CGPoint p = child->convertPoint_toView(CGPointMake(5, 5), nullptr);
  EXPECT_NEAR(p.x, 105 * scale, 1e-3);
  EXPECT_NEAR(p.y, 205 * scale, 1e-3);
  const CGPoint back = child->convertPoint_fromView(p, nullptr);
  EXPECT_NEAR(back.x, 5, 1e-6);
  // A full-screen frame narrower than 16:9 centres the surface with a negative origin.
  root->setTransform(CGAffineTransformMakeScale(900.0 / 810, 900.0 / 810));
  root->setFrame(CGRectMake(-80, 0, 1600, 900));
  EXPECT_NEAR(root->frame().origin.x, -80, 1e-3);
  EXPECT_NEAR(root->bounds().size.width, 1440, 1e-3);
}

TEST(ViewGeometry, FramesReadBackExactly) {
  auto v = UIView::create(CGRectMake(0.1, -63, 0.3, 40.7));
  EXPECT_EQ(v->frame(), CGRectMake(0.1, -63, 0.3, 40.7));
  v->setCenter(CGPointMake(50, 50));
  EXPECT_EQ(v->bounds().size, CGSizeMake(0.3, 40.7));
}

TEST(ViewGeometry, AutoresizingFollowsTheRule) {
  struct Case {
    unsigned mask;
    CGRect expected;  // child (100, 50, 200, 100) when the parent goes 400×300 → 600×400
  };
  const Case cases[] = {
      {UIViewAutoresizingNone, CGRectMake(100, 50, 200, 100)},
      {UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight, CGRectMake(100, 50, 400, 200)},
      {UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin, CGRectMake(300, 150, 200, 100)},
      // 36: flexible right and bottom margins: nothing moves.
      {36, CGRectMake(100, 50, 200, 100)},
      // Left margin 100 and width 200 share +200 in proportion: +66.7 and +133.3.
      {UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleWidth,
       CGRectMake(100 + 200.0 / 3, 50, 200 + 400.0 / 3, 100)},
      // 63: everything flexible keeps the proportions.
      {63, CGRectMake(150, 50 + 50.0 / 3 * 1, 300, 100 + 100.0 / 3)},
  };
  for (const Case& c : cases) {
    auto parent = UIView::create(CGRectMake(0, 0, 400, 300));
    auto child = UIView::create(CGRectMake(100, 50, 200, 100));
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    parent->setFrame(CGRectMake(0, 0, 600, 400));
    const CGRect f = child->frame();
    EXPECT_NEAR(f.origin.x, c.expected.origin.x, 1e-6) << c.mask;
    EXPECT_NEAR(f.origin.y, c.expected.origin.y, 1e-6) << c.mask;
    EXPECT_NEAR(f.size.width, c.expected.size.width, 1e-6) << c.mask;
    EXPECT_NEAR(f.size.height, c.expected.size.height, 1e-6) << c.mask;
  }
  // With autoresizing off the children stay put whatever their masks (the layouts rely on it).
  auto parent = UIView::create(CGRectMake(0, 0, 400, 300));
  parent->setAutoresizesSubviews(false);
  auto child = UIView::create(CGRectMake(100, 50, 200, 100));
  child->setAutoresizingMask(63);
  parent->addSubview(child);
  parent->setFrame(CGRectMake(0, 0, 500, 300));
  EXPECT_EQ(child->frame(), CGRectMake(100, 50, 200, 100));
}

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestColours.h"
#include "TestImages.h"
#include "UIGraphics.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIRenderer.h"
#include "UISlider.h"
#include "UIWindow.h"

namespace {

::testing::AssertionResult near(const CGColor& got, const CGColor& want, double tolerance = 0.02) {
  const bool ok = std::abs(got.red - want.red) <= tolerance && std::abs(got.green - want.green) <= tolerance &&
                  std::abs(got.blue - want.blue) <= tolerance && std::abs(got.alpha - want.alpha) <= tolerance;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.red << ", " << got.green << ", " << got.blue << ", "
                                       << got.alpha << ") want (" << want.red << ", " << want.green << ", "
                                       << want.blue << ", " << want.alpha << ")";
}

// How many pixels of a frame drawn piecemeal differ from the same tree drawn afresh.
int differingFromAfresh(const UIRenderer& piecemeal, UIView& root, int width, int height, double tolerance) {
  UIRenderer afresh(width, height);
  afresh.renderAll(root);
  int differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) differing += !near(piecemeal.pixelAt(x, y), afresh.pixelAt(x, y), tolerance);
  return differing;
}

Ref<UILabel> label(CGRect frame, const std::string& text, const std::string& font, CGFloat size) {
  auto l = UILabel::create(frame);
  l->setText(text);
  l->setFont(UIFont::fontWithName_size(font, size));
  l->setTextColor(UIColor::whiteColor());
  l->setBackgroundColor(UIColor::colorWithWhite_alpha(0.2, 1));
  return l;
}

// The design surface (1440 × 810) scaled by 2/3 into a 960 × 540 window, as the host scales it.
struct Scene {
  Ref<UIWindow> window = UIWindow::create(CGRectMake(0, 0, 960, 540));
  Ref<UIView> root = UIView::create(CGRectMake(0, 0, 1440, 810));
  Ref<UIButton> pressed;
  Ref<UIImageView> fader;

  Scene() {
    window->setBackgroundColor(UIColor::blackColor());
    root->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.1, 0.1, 0.3, 1));
    root->setTransform(CGAffineTransformMakeScale(2.0 / 3, 2.0 / 3));
    root->setFrame(CGRectMake(0, 0, 960, 540));
    window->addSubview(root);

    // Labels: plain, centred wrap, tail truncation, middle truncation, clip, shrink to fit.
    root->addSubview(label(CGRectMake(30, 30, 400, 40), "Interstate 24 left", "Interstate-Bold", 24));
    auto wrap = label(CGRectMake(30, 90, 400, 120),
                      "Copperplate wraps this long line of words over several lines\nand keeps a break", "Copperplate", 20);
    wrap->setNumberOfLines(0);
    wrap->setTextAlignment(UITextAlignmentCenter);
    root->addSubview(wrap);
    auto tail = label(CGRectMake(30, 230, 300, 36), "Helvetica truncated at its tail because it is long", "Helvetica", 22);
    root->addSubview(tail);
    auto middle = label(CGRectMake(30, 280, 300, 36), "Truncated in the middle of this long text", "Helvetica Neue Bold", 22);
    middle->setLineBreakMode(UILineBreakModeMiddleTruncation);
    root->addSubview(middle);
    auto clip = label(CGRectMake(30, 330, 300, 36), "Clipped without any ellipsis at all here", "Helvetica Bold", 22);
    clip->setLineBreakMode(UILineBreakModeClip);
    root->addSubview(clip);
    auto shrink = label(CGRectMake(30, 380, 300, 36), "Shrinks to fit the width exactly", "Interstate-Bold", 30);
    shrink->setAdjustsFontSizeToFitWidth(true);
    shrink->setMinimumFontSize(10);
    shrink->setTextAlignment(UITextAlignmentRight);
    root->addSubview(shrink);

    // Buttons: normal and highlighted, stretched background images.
    const auto background = makeTestImage(20, 20, {0.6, 0.1, 0.1, 1}, kWhite, 3)
                                ->stretchableImageWithLeftCapWidth_topCapHeight(10, 10);
    for (int i = 0; i < 2; ++i) {
      auto b = UIButton::buttonWithType(UIButtonTypeCustom);
      b->setFrame(CGRectMake(500 + i * 260, 40, 220, 70));
      b->setBackgroundImage_forState(background, UIControlStateNormal);
      b->setTitle_forState("CLOSE", UIControlStateNormal);
      b->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1), UIControlStateNormal);
      b->setTitleColor_forState(UIColor::whiteColor(), UIControlStateHighlighted);
      b->titleLabel()->setFont(UIFont::fontWithName_size("Interstate-Bold", 24));
      root->addSubview(b);
      if (i == 1) {
        b->setHighlighted(true);
        pressed = b;
      }
    }

    // Image views: plain, stretched, half transparent.
    auto plain = UIImageView::createWithImage(makeTestImage(64, 64, kRed));
    plain->setFrame(CGRectMake(500, 150, 64, 64));
    root->addSubview(plain);
    auto stretched = UIImageView::create(CGRectMake(600, 150, 300, 100));
    stretched->setImage(makeTestImage(16, 16, kBlue, kWhite, 2)->stretchableImageWithLeftCapWidth_topCapHeight(8, 8));
    root->addSubview(stretched);
    fader = UIImageView::createWithImage(makeTestImage(64, 64, kGreen));
    fader->setFrame(CGRectMake(940, 150, 128, 128));
    fader->setAlpha(0.5);
    root->addSubview(fader);

    // Clipping: a child twice the parent's size shows only inside it.
    auto clipper = UIView::create(CGRectMake(500, 300, 100, 100));
    clipper->setClipsToBounds(true);
    clipper->setBackgroundColor(UIColor::whiteColor());
    auto big = UIView::create(CGRectMake(50, 50, 200, 200));
    big->setBackgroundColor(UIColor::redColor());
    clipper->addSubview(big);
    root->addSubview(clipper);
    // The same without clipping spills over.
    auto spill = UIView::create(CGRectMake(700, 300, 100, 100));
    spill->setBackgroundColor(UIColor::whiteColor());
    auto over = UIView::create(CGRectMake(50, 50, 200, 200));
    over->setBackgroundColor(UIColor::redColor());
    spill->addSubview(over);
    root->addSubview(spill);
    // Rounded corners and a border.
    auto rounded = UIView::create(CGRectMake(1100, 300, 200, 120));
    rounded->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.9, 0.6, 0.1, 1));
    rounded->layer()->setCornerRadius(30);
    rounded->layer()->setBorderWidth(4);
    rounded->layer()->setBorderColor({1, 1, 1, 1});
    root->addSubview(rounded);
    // Hidden views draw nothing.
    auto hidden = UIView::create(CGRectMake(1300, 30, 100, 100));
    hidden->setBackgroundColor(UIColor::redColor());
    hidden->setHidden(true);
    root->addSubview(hidden);
  }

  // A design-surface point in window pixels.
  static int px(CGFloat v) { return static_cast<int>(v * 2 / 3); }
};
}  // namespace

TEST(Renderer, SceneDrawsScaledWithClippingAlphaAndImages) {
  Scene scene;
  UIRenderer renderer(960, 540);
  renderer.render(*scene.window);
  if (const char* out = std::getenv("VORLIX_SCENE_PNG")) renderer.writePNG(out);

  // Root background at the scaled root's corner; the window black beyond nothing (root covers it).
  EXPECT_TRUE(near(renderer.pixelAt(2, 530), {0.1, 0.1, 0.3, 1}, 0.01));
  // The plain image view, scaled by 2/3.
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(530), Scene::px(180)), kRed));
  // The stretched image: blue middle, white 2-pixel border kept at its size at the edge.
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(750), Scene::px(200)), kBlue));
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(600) + 0, Scene::px(200)), kWhite, 0.1));
  // Half-transparent green over the root's blue-grey.
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(1000), Scene::px(200)), {0.05, 0.55, 0.15, 1}));
  // Clipped: the red child shows inside the parent, not beyond it.
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(580), Scene::px(380)), kRed));
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(650), Scene::px(450)), {0.1, 0.1, 0.3, 1}));
  // Not clipped: it spills over.
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(850), Scene::px(450)), kRed));
  // Hidden view: background only.
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(1350), Scene::px(80)), {0.1, 0.1, 0.3, 1}));
  // Rounded corner: the corner pixel shows what lies behind.
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(1102), Scene::px(302)), {0.1, 0.1, 0.3, 1}));
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(1200), Scene::px(360)), {0.9, 0.6, 0.1, 1}));
  // The highlighted button's background is darkened by a third; the normal one is not.
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(520), Scene::px(100)), {0.6, 0.1, 0.1, 1}));
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(780), Scene::px(100)), {0.4, 0.067, 0.067, 1}));
}

TEST(Renderer, RedrawsOnlyWhatChanged) {
  Scene scene;
  UIRenderer renderer(960, 540);
  renderer.render(*scene.window);
  EXPECT_TRUE(renderer.render(*scene.window).empty()) << "nothing changed, nothing drawn";

  scene.fader->setAlpha(0.5);  // same value: no redraw
  EXPECT_TRUE(renderer.render(*scene.window).empty());

  scene.fader->setAlpha(1);
  const auto areas = renderer.render(*scene.window);
  ASSERT_EQ(areas.size(), 1u);
  // Only the fader's area (in window pixels, one pixel of margin).
  EXPECT_LE(areas[0].size.width, Scene::px(128) + 4);
  EXPECT_LE(areas[0].size.height, Scene::px(128) + 4);
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(1000), Scene::px(200)), kGreen));

  // Removing a view clears where it was.
  scene.fader->removeFromSuperview();
  renderer.render(*scene.window);
  EXPECT_TRUE(near(renderer.pixelAt(Scene::px(1000), Scene::px(200)), {0.1, 0.1, 0.3, 1}, 0.01));
}

// A slider's thumb stands taller than the slider: moving it redraws the thumb's old place
// whole, so a frame drawn piecemeal matches one drawn afresh and no dark rim stays behind.
TEST(Renderer, AMovedSliderThumbLeavesNothingBehind) {
  auto window = UIWindow::create(CGRectMake(0, 0, 200, 100));
  window->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.8, 0.8, 0.8, 1));
  auto slider = UISlider::create(CGRectMake(20, 40, 160, 20));
  slider->setThumbImage_forState(makeTestImage(30, 30, {0.1, 0.1, 0.1, 1}), UIControlStateNormal);
  window->addSubview(slider);
  UIRenderer pieces(200, 100);
  pieces.render(*window);
  slider->setValue(1);
  pieces.render(*window);
  EXPECT_EQ(differingFromAfresh(pieces, *window, 200, 100, 0.02), 0) << "pixels of the old thumb left behind";
}

// What a view draws past its bounds (a slider's thumb taller than its track, a picture that
// fills or is centred past its view) is drawn again whenever the area it reaches into is, and
// its old place is cleared when it shrinks: each frame drawn piecemeal is the frame drawn afresh.
TEST(Renderer, DrawingPastAViewsBoundsIsRedrawnWithWhatLiesBeneathIt) {
  struct Case {
    const char* what;
    std::function<Ref<UIView>()> make;  // a view at 60,40 80×20 whose drawing reaches past it
    std::function<void(UIView&)> shrink;
  };
  const CGColor kDark{0.1, 0.1, 0.1, 1};
  const auto pictureView = [&](UIViewContentMode mode) {
    auto v = UIImageView::create(CGRectMake(60, 40, 80, 20));
    v->setContentMode(mode);
    v->setImage(makeTestImage(40, 40, kDark, kRed, 4));
    return v;
  };
  // Shaped as the view: filling it, it reaches no further.
  const auto smallPicture = [](UIView& v) { static_cast<UIImageView&>(v).setImage(makeTestImage(16, 4, kGreen)); };
  const Case cases[] = {
      {"a slider's thumb",
       [&] {
         auto slider = UISlider::create(CGRectMake(60, 40, 80, 20));
         slider->setThumbImage_forState(makeTestImage(30, 30, kDark, kRed, 4), UIControlStateNormal);
         return slider;
       },
       [](UIView& v) { static_cast<UISlider&>(v).setThumbImage_forState(makeTestImage(8, 8, kGreen), UIControlStateNormal); }},
      {"a picture filling its view", [&] { return pictureView(UIViewContentModeScaleAspectFill); }, smallPicture},
      {"a picture centred in its view", [&] { return pictureView(UIViewContentModeCenter); }, smallPicture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = UIWindow::create(CGRectMake(0, 0, 200, 100));
    window->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.8, 0.8, 0.8, 1));
    // Beneath the drawing's overhang below the view, clear of the view's own bounds.
    auto beneath = UIView::create(CGRectMake(0, 63, 200, 37));
    beneath->setBackgroundColor(UIColor::whiteColor());
    window->addSubview(beneath);
    const Ref<UIView> view = c.make();
    window->addSubview(view);
    UIRenderer piecemeal(200, 100);
    piecemeal.render(*window);
    beneath->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0, 1, 1));
    piecemeal.render(*window);
    EXPECT_EQ(differingFromAfresh(piecemeal, *window, 200, 100, 0.001), 0) << "the overhang lost beneath";
    c.shrink(*view);
    piecemeal.render(*window);
    EXPECT_EQ(differingFromAfresh(piecemeal, *window, 200, 100, 0.001), 0) << "the old overhang left behind";
  }
}

namespace {
// View classes that draw and say nothing else about it: one through its content, one through
// drawRect:, each a red square with a green stripe drawn with the context's own state.
class ContentStamp : public UIView {
 public:
  void drawContent(CGContextRef context, CGFloat opacity) const override {
    cairo_t* cr = context->cairo();
    cairo_set_source_rgba(cr, 1, 0, 0, opacity);
    cairo_rectangle(cr, 0, 0, 20, 20);
    cairo_fill(cr);
    context->setFillColor({0, 1, 0, 1});
    context->setAlpha(opacity);
    context->fillRect(CGRectMake(0, 8, 20, 4));
  }
};
class CustomStamp : public UIView {
 public:
  void drawRect(CGRect) override {
    CGContextRef context = UIGraphicsGetCurrentContext();
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 20, 20));
    CGContextSetRGBFillColor(context, 0, 1, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 8, 20, 4));
  }
};
}  // namespace

// A view class draws by drawing: whether it draws at all is never something it must also say.
// At full opacity and just under it, alone and holding a subview drawn over it, in a frame
// drawn whole and in one drawn again where it lies.
TEST(Renderer, AViewClassThatOnlyDrawsIsDrawn) {
  struct Case {
    const char* what;
    std::function<Ref<UIView>()> make;
  };
  const Case cases[] = {
      {"drawContent", [] { return std::make_shared<ContentStamp>(); }},
      {"drawRect:", [] { return std::make_shared<CustomStamp>(); }},
  };
  for (const Case& c : cases)
    for (const CGFloat alpha : {1.0, 0.99})
      for (const bool holding : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(alpha) + (holding ? ", holding a subview" : ""));
        auto window = UIWindow::create(CGRectMake(0, 0, 40, 40));
        window->setBackgroundColor(UIColor::whiteColor());
        const Ref<UIView> stamp = c.make();
        stamp->initWithFrame(CGRectMake(10, 10, 20, 20));
        stamp->setAlpha(alpha);
        window->addSubview(stamp);
        if (holding) {
          auto held = UIView::create(CGRectMake(14, 0, 6, 6));
          held->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0, 1, 1));
          stamp->addSubview(held);
        }
        auto after = UIView::create(CGRectMake(0, 0, 5, 5));  // drawn after the stamp, at the window's origin
        after->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0, 1, 1));
        window->addSubview(after);
        UIRenderer renderer(40, 40);
        for (const char* frame : {"drawn whole", "drawn again where it lies"}) {
          SCOPED_TRACE(frame);
          renderer.render(*window);
          EXPECT_TRUE(near(renderer.pixelAt(12, 24), kRed)) << "its red";
          EXPECT_TRUE(near(renderer.pixelAt(12, 19), kGreen)) << "its stripe";
          EXPECT_TRUE(near(renderer.pixelAt(9, 24), kWhite)) << "nothing left of it";
          EXPECT_TRUE(near(renderer.pixelAt(27, 12), holding ? kBlue : kRed)) << "what it holds, over it";
          EXPECT_TRUE(near(renderer.pixelAt(2, 2), kBlue)) << "the next view, in its own place";
          stamp->setNeedsDisplay();
        }
      }
}

// Nothing beneath a view that paints the whole frame opaque needs drawing; what lies beneath
// must still show wherever that view is not wholly opaque.
TEST(Renderer, WhatShowsBeneathAFullViewDependsOnItReallyBeingOpaque) {
  struct Case {
    const char* what;
    Ref<UIImage> image;
    CGFloat alpha;
    CGFloat cornerRadius;
    CGColor corner;
  };
  const CGColor kHalf{0.5, 0.5, 0, 1}, kClear{0, 0, 0, 0};
  const Case cases[] = {
      {"opaque image", makeTestImage(40, 40, kGreen), 1, 0, kGreen},
      {"see-through border", makeTestImage(40, 40, kGreen, kClear, 1), 1, 0, kRed},
      {"translucent view", makeTestImage(40, 40, kGreen), 0.5, 0, kHalf},
      {"rounded corners", makeTestImage(40, 40, kGreen), 1, 12, kRed},
  };
  for (const Case& c : cases) {
    auto window = UIWindow::create(CGRectMake(0, 0, 40, 40));
    auto beneath = UIView::create(CGRectMake(0, 0, 40, 40));
    beneath->setBackgroundColor(UIColor::redColor());
    window->addSubview(beneath);
    auto cover = UIImageView::createWithImage(c.image);
    cover->setAlpha(c.alpha);
    cover->layer()->setCornerRadius(c.cornerRadius);
    cover->setClipsToBounds(c.cornerRadius > 0);
    window->addSubview(cover);
    auto above = UIView::create(CGRectMake(30, 30, 5, 5));
    above->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0, 1, 1));
    window->addSubview(above);

    UIRenderer renderer(40, 40);
    renderer.render(*window);
    EXPECT_TRUE(near(renderer.pixelAt(0, 0), c.corner)) << c.what;
    EXPECT_TRUE(near(renderer.pixelAt(32, 32), kBlue)) << c.what;
    // A redraw of part of the frame covers the same way.
    above->setBackgroundColor(UIColor::whiteColor());
    renderer.render(*window);
    EXPECT_TRUE(near(renderer.pixelAt(32, 32), kWhite)) << c.what;
    EXPECT_TRUE(near(renderer.pixelAt(29, 29), c.alpha < 1 ? kHalf : kGreen, 0.03)) << c.what;
  }
}

// A stretched picture is kept per size it is drawn at: each size shows its own caps.
TEST(Renderer, AStretchedImageDrawsItsCapsAtEverySizeItIsGiven) {
  auto window = UIWindow::create(CGRectMake(0, 0, 140, 60));
  auto view = UIImageView::create(CGRectMake(10, 10, 100, 40));
  view->setImage(makeTestImage(20, 20, kRed, kWhite, 3)->stretchableImageWithLeftCapWidth_topCapHeight(10, 10));
  window->addSubview(view);
  UIRenderer renderer(140, 60);
  for (const int width : {100, 60, 100}) {
    view->setFrame(CGRectMake(10, 10, width, 40));
    renderer.renderAll(*window);
    EXPECT_TRUE(near(renderer.pixelAt(10 + width - 2, 30), kWhite)) << width;  // right cap's border
    EXPECT_TRUE(near(renderer.pixelAt(10 + width / 2, 30), kRed)) << width;    // stretched middle
    EXPECT_TRUE(near(renderer.pixelAt(10 + width + 2, 30), {0, 0, 0, 0})) << width;
  }
}

// A frame's clear middle is left alone when the frame is drawn scaled (only its ring is
// copied), and the ring lands where the frame is.
TEST(Renderer, AScaledFrameDrawsItsRingAndLeavesItsClearMiddleAlone) {
  const CGColor kClear{0, 0, 0, 0};
  auto window = UIWindow::create(CGRectMake(0, 0, 100, 100));
  auto beneath = UIView::create(CGRectMake(0, 0, 100, 100));
  beneath->setBackgroundColor(UIColor::redColor());
  window->addSubview(beneath);
  auto frame = UIImageView::create(CGRectMake(10, 10, 80, 80));
  frame->setImage(makeTestImage(40, 40, kClear, kGreen, 6));
  window->addSubview(frame);
  UIRenderer renderer(100, 100);
  renderer.render(*window);
  // The ring is 12 pixels wide at twice the size.
  for (const auto& [x, y] : {std::pair{15, 50}, std::pair{84, 50}, std::pair{50, 15}, std::pair{50, 84}})
    EXPECT_TRUE(near(renderer.pixelAt(x, y), kGreen)) << x << "," << y;
  for (const auto& [x, y] : {std::pair{26, 50}, std::pair{50, 50}, std::pair{73, 73}})
    EXPECT_TRUE(near(renderer.pixelAt(x, y), kRed)) << x << "," << y;
  // Drawn again over a new colour, the middle shows the new colour.
  beneath->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0, 1, 1));
  renderer.render(*window);
  EXPECT_TRUE(near(renderer.pixelAt(50, 50), kBlue));
  EXPECT_TRUE(near(renderer.pixelAt(15, 50), kGreen));
}

// A ring whose clear middle has rounded corners and a speck inside: what is left out as clear
// must be clear, so every pixel matches cairo painting the scaled picture itself (the corners'
// curves and the speck included).
TEST(Renderer, ARingWithRoundedInnerCornersAndASpeckDrawsEveryPixel) {
  cairo_surface_t* ring = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 60);
  cairo_t* c = cairo_create(ring);
  cairo_set_source_rgba(c, 0, 0.5, 0, 0.5);
  cairo_paint(c);
  cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
  cairo_new_sub_path(c);
  cairo_arc(c, 50 - 9, 10 + 9, 9, -M_PI / 2, 0);
  cairo_arc(c, 50 - 9, 50 - 9, 9, 0, M_PI / 2);
  cairo_arc(c, 10 + 9, 50 - 9, 9, M_PI / 2, M_PI);
  cairo_arc(c, 10 + 9, 10 + 9, 9, M_PI, 3 * M_PI / 2);
  cairo_fill(c);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(c, 42, 24, 2, 2);
  cairo_fill(c);
  cairo_destroy(c);
  const auto picture = UIImage::imageWithCGImage(std::make_shared<CGImage>(ring));

  auto window = UIWindow::create(CGRectMake(0, 0, 110, 110));
  window->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0, 1, 1));
  auto view = UIImageView::create(CGRectMake(10, 10, 90, 90));
  view->setImage(picture);
  window->addSubview(view);
  UIRenderer renderer(110, 110);
  renderer.renderAll(*window);

  UIRenderer reference(110, 110);
  cairo_t* r = cairo_create(reference.surface());
  cairo_set_source_rgb(r, 0, 0, 1);
  cairo_paint(r);
  cairo_translate(r, 10, 10);
  cairo_scale(r, 1.5, 1.5);
  cairo_set_source_surface(r, picture->CGImage()->surface(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(r), CAIRO_EXTEND_PAD);
  cairo_rectangle(r, 0, 0, 60, 60);
  cairo_fill(r);
  cairo_destroy(r);
  int differing = 0;
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < 110; ++x)
      if (!near(renderer.pixelAt(x, y), reference.pixelAt(x, y), 0.01)) ++differing;
  EXPECT_EQ(differing, 0);
  EXPECT_FALSE(near(renderer.pixelAt(10 + 43 * 1.5, 10 + 25 * 1.5), kBlue)) << "the speck shows";
}

// A tile-like picture drawn scaled: its opaque face is copied, and its translucent edge still
// lets what lies beneath show through (blended, not copied over it).
TEST(Renderer, AScaledPictureWithAnOpaqueFaceBlendsItsTranslucentEdge) {
  const CGColor kHalfGreen{0, 1, 0, 0.5};
  auto window = UIWindow::create(CGRectMake(0, 0, 100, 100));
  auto beneath = UIView::create(CGRectMake(0, 0, 100, 100));
  beneath->setBackgroundColor(UIColor::redColor());
  window->addSubview(beneath);
  auto tile = UIImageView::create(CGRectMake(10, 10, 80, 80));
  tile->setImage(makeTestImage(40, 40, kBlue, kHalfGreen, 6));
  window->addSubview(tile);
  UIRenderer renderer(100, 100);
  renderer.render(*window);
  // Half green over red, in the 12 pixels of edge at twice the size, on every side.
  const CGColor kMixed{0.5, 0.5, 0, 1};
  for (const auto& [x, y] : {std::pair{12, 50}, std::pair{20, 50}, std::pair{87, 50}, std::pair{50, 12},
                             std::pair{50, 87}, std::pair{12, 12}, std::pair{87, 87}})
    EXPECT_TRUE(near(renderer.pixelAt(x, y), kMixed, 0.02)) << x << "," << y;
  for (const auto& [x, y] : {std::pair{24, 50}, std::pair{50, 50}, std::pair{75, 75}})
    EXPECT_TRUE(near(renderer.pixelAt(x, y), kBlue)) << x << "," << y;
  // Drawn again over a new colour, the edge mixes with the new colour.
  beneath->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0, 1, 1));
  renderer.render(*window);
  EXPECT_TRUE(near(renderer.pixelAt(12, 50), {0, 0.5, 0.5, 1}, 0.02));
  EXPECT_TRUE(near(renderer.pixelAt(50, 50), kBlue));
}

// A shadow (black in every pixel, of every opacity) scaled once is kept as its alpha alone: it
// still darkens what lies beneath by its alpha, leaves its clear middle alone and covers in
// black where it is opaque, whether copied by the renderer or painted through a group.
TEST(Renderer, AScaledBlackShadowDarkensWhatLiesBeneathByItsAlpha) {
  auto window = UIWindow::create(CGRectMake(0, 0, 200, 100));
  auto beneath = UIView::create(CGRectMake(0, 0, 200, 100));
  beneath->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.8, 0.4, 1, 1));
  window->addSubview(beneath);
  // At twice their size: a ring 8 wide, half black, round a clear middle; and the same ring
  // round an opaque black middle.
  auto ring = UIImageView::create(CGRectMake(10, 10, 80, 80));
  ring->setImage(makeTestImage(40, 40, {0, 0, 0, 0}, {0, 0, 0, 0.5}, 8));
  auto square = UIImageView::create(CGRectMake(110, 10, 80, 80));
  square->setImage(makeTestImage(40, 40, {0, 0, 0, 1}, {0, 0, 0, 0.5}, 8));
  auto holder = UIView::create(CGRectMake(0, 0, 200, 100));
  holder->addSubview(ring);
  holder->addSubview(square);
  window->addSubview(holder);
  UIRenderer renderer(200, 100);
  for (const CGFloat alpha : {1.0, 0.999}) {
    // Below full opacity the holder is drawn as a group, through cairo.
    SCOPED_TRACE(alpha < 1 ? "in a translucent group" : "copied");
    holder->setAlpha(alpha);
    renderer.renderAll(*window);
    for (const auto& [x, y] : {std::pair{14, 50}, std::pair{50, 14}, std::pair{85, 50}, std::pair{50, 85},
                               std::pair{114, 50}, std::pair{150, 86}})
      EXPECT_TRUE(near(renderer.pixelAt(x, y), {0.4, 0.2, 0.5, 1}, 0.01)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{50, 50}, std::pair{30, 60}, std::pair{5, 5}, std::pair{100, 50}})
      EXPECT_TRUE(near(renderer.pixelAt(x, y), {0.8, 0.4, 1, 1}, 0.01)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{150, 50}, std::pair{130, 70}})
      EXPECT_TRUE(near(renderer.pixelAt(x, y), {0, 0, 0, 1}, 0.01)) << x << "," << y;
  }
}

// What a clipping view cuts off needs no redraw: a child moving partly outside its clipping
// parent marks only the parent's area (a pixel more round it, for smoothed edges).
TEST(Renderer, AMoveInsideAClippingViewRedrawsOnlyThatView) {
  auto window = UIWindow::create(CGRectMake(0, 0, 200, 200));
  auto parent = UIView::create(CGRectMake(50, 50, 100, 100));
  parent->setClipsToBounds(true);
  window->addSubview(parent);
  auto child = UIView::create(CGRectMake(10, 10, 30, 30));
  child->setBackgroundColor(UIColor::redColor());
  parent->addSubview(child);
  UIRenderer renderer(200, 200);
  renderer.render(*window);
  child->setFrame(CGRectMake(10, -60, 30, 30));  // above the parent, wholly cut off
  child->setFrame(CGRectMake(80, 80, 60, 60));   // mostly past the parent's corner
  for (const CGRect& area : renderer.render(*window))
    EXPECT_TRUE(CGRectContainsRect(CGRectMake(49, 49, 102, 102), area))
        << area.origin.x << "," << area.origin.y << " " << area.size.width << "x" << area.size.height;
  EXPECT_TRUE(near(renderer.pixelAt(155, 155), {0, 0, 0, 0})) << "cut off";
  EXPECT_TRUE(near(renderer.pixelAt(140, 140), kRed));
}

// A moved view redraws where it was and where it is, all it holds included (a subview reaching
// past it, a turned child), through scaled and clipping ancestors: each frame drawn piecemeal
// is the frame drawn afresh, and nothing the clipping ancestor cuts off is drawn.
TEST(Renderer, AMovedViewRedrawsWhereItWasAndWhereItIsWithAllItHolds) {
  auto window = UIWindow::create(CGRectMake(0, 0, 200, 160));
  window->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.8, 0.8, 0.8, 1));
  auto scaled = UIView::create(CGRectMake(0, 0, 300, 240));
  scaled->setTransform(CGAffineTransformMakeScale(0.5, 0.5));
  scaled->setCenter(CGPointMake(110, 85));
  window->addSubview(scaled);
  auto clip = UIView::create(CGRectMake(20, 20, 260, 200));
  clip->setClipsToBounds(true);
  scaled->addSubview(clip);
  auto mover = UIView::create(CGRectMake(30, 30, 40, 40));
  mover->setBackgroundColor(UIColor::redColor());
  clip->addSubview(mover);
  auto reach = UIView::create(CGRectMake(-30, 50, 100, 12));  // past the mover's left edge and bottom
  reach->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0, 1, 1));
  mover->addSubview(reach);
  auto turned = UIView::create(CGRectMake(10, -20, 20, 20));
  turned->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 1, 0, 1));
  turned->setTransform(CGAffineTransformMakeRotation(0.6));
  mover->addSubview(turned);
  UIRenderer piecemeal(200, 160);
  piecemeal.render(*window);
  const CGRect clipOnScreen = CGRectMake(44, 34, 132, 102);  // the clip's box and a pixel round it
  const auto sameAsAfresh = [&](const std::string& what) {
    EXPECT_EQ(differingFromAfresh(piecemeal, *window, 200, 160, 0.001), 0) << what;
  };
  for (const CGPoint to : {CGPointMake(150, 120), CGPointMake(151.5, 40.25), CGPointMake(40, -30), CGPointMake(260, 200)}) {
    mover->setCenter(to);
    for (const CGRect& area : piecemeal.render(*window))
      EXPECT_TRUE(CGRectContainsRect(clipOnScreen, area)) << to.x << "," << to.y;
    sameAsAfresh("moved to " + std::to_string(to.x) + "," + std::to_string(to.y));
  }
  // What lies above the mover changes between its moves: each move is still marked where it
  // shows now.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"its clipping parent moved", [&] { clip->setCenter(CGPointMake(140, 110)); }},
      {"its clipping parent clips no more", [&] { clip->layer()->setMasksToBounds(false); }},
      {"the scaled view scaled again", [&] { scaled->setTransform(CGAffineTransformMakeScale(0.75, 0.5)); }},
      {"it changed parents", [&] { window->addSubview(mover); }},
  };
  for (const auto& [what, change] : changes) {
    mover->setCenter(CGPointMake(100, 80));
    piecemeal.render(*window);
    change();
    piecemeal.render(*window);
    mover->setCenter(CGPointMake(60, 50));
    piecemeal.render(*window);
    sameAsAfresh(what);
  }
}

// A view keeps the box of all it holds between frames, and the renderer passes over a subtree
// whose box lies outside the changed area: every change deep beneath must reach the kept
// boxes above it, or a later frame that redraws only where a leaf is now leaves it out.
TEST(Renderer, EveryChangeBeneathAViewReachesTheBoxItKeeps) {
  auto window = UIWindow::create(CGRectMake(0, 0, 200, 160));
  window->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.8, 0.8, 0.8, 1));
  // Two views that draw nothing themselves hold the leaves, which reach far past them.
  auto panel = UIView::create(CGRectMake(10, 10, 40, 40));
  window->addSubview(panel);
  auto holder = UIView::create(CGRectMake(5, 5, 20, 20));
  panel->addSubview(holder);
  std::vector<Ref<UIView>> leaves;
  const auto box = [&](CGRect frame, const CGColor& c) {
    auto v = UIView::create(frame);
    v->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(c.red, c.green, c.blue, c.alpha));
    leaves.push_back(v);
    return v;
  };
  auto leaf = box(CGRectMake(2, 2, 10, 10), kRed);
  holder->addSubview(leaf);
  auto later = box(CGRectMake(120, 20, 12, 12), kBlue);
  later->setHidden(true);
  holder->addSubview(later);
  UIRenderer piecemeal(200, 160);
  piecemeal.render(*window);
  // Each change and the panel's box after it, in the panel's bounds space (worked out by hand
  // from the frames: the holder sits at 5,5 in the panel).
  struct Change {
    std::string what;
    std::function<void()> make;
    CGRect panelBox;
  };
  const std::vector<Change> changes = {
      {"the leaf moved far out", [&] { leaf->setCenter(CGPointMake(150, 60)); }, CGRectMake(0, 0, 160, 70)},
      {"the leaf took a new frame", [&] { leaf->setFrame(CGRectMake(20, 110, 30, 20)); }, CGRectMake(0, 0, 55, 135)},
      {"the leaf's bounds grew", [&] { leaf->setBounds(CGRectMake(0, 0, 40, 40)); }, CGRectMake(0, 0, 60, 145)},
      // Twice as wide, half as tall, 40 to the left: x −45…35, y 110…130 in the holder.
      {"the leaf was transformed",
       [&] { leaf->setTransform(CGAffineTransformMake(2, 0, 0, 0.5, -40, 0)); }, CGRectMake(-40, 0, 80, 135)},
      {"the leaf is shown elsewhere by an animation",
       [&] {
         leaf->beginPresenting();
         UIViewPresentation p = leaf->presentation();
         p.center = CGPointMake(150, 30);
         leaf->setPresentation(p);
       },
       CGRectMake(0, 0, 155, 45)},
      {"the animation ended", [&] { leaf->endPresenting(); }, CGRectMake(-40, 0, 80, 135)},
      {"a hidden leaf showed", [&] { later->setHidden(false); }, CGRectMake(-40, 0, 177, 135)},
      // At −90,−60 in the leaf: x −225…, y 80… in the holder through the leaf's transform.
      {"the leaf gained a subview far off", [&] { leaf->addSubview(box(CGRectMake(-90, -60, 14, 14), kGreen)); },
       CGRectMake(-220, 0, 357, 135)},
      {"the holder clips", [&] { holder->setClipsToBounds(true); }, CGRectMake(0, 0, 40, 40)},
      {"the leaf moved while clipped", [&] { leaf->setCenter(CGPointMake(150, 20)); }, CGRectMake(0, 0, 40, 40)},
      {"the holder clips no more", [&] { holder->setClipsToBounds(false); }, CGRectMake(-105, -15, 260, 55)},
      {"the leaf went to the panel", [&] { panel->addSubview(leaf); }, CGRectMake(-110, -20, 260, 60)},
      {"the leaf left", [&] { leaf->removeFromSuperview(); }, CGRectMake(0, 0, 137, 40)},
      {"the holder moved", [&] { holder->setCenter(CGPointMake(60, 30)); }, CGRectMake(0, 0, 182, 52)},
  };
  double shade = 0.5;
  for (const Change& change : changes) {
    change.make();
    const CGRect reach = panel->reach();
    EXPECT_EQ(reach, change.panelBox) << change.what << ": " << NSStringFromCGRect(reach);
    piecemeal.render(*window);
    // Each leaf in turn takes another colour, which marks only where that leaf is now.
    for (const Ref<UIView>& v : leaves) {
      shade = 1.25 - shade;
      v->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(shade, 0.3, 0.6, 1));
      piecemeal.render(*window);
    }
    EXPECT_EQ(differingFromAfresh(piecemeal, *window, 200, 160, 0.001), 0) << change.what;
  }
}

// A plain picture is cut by the views that clip it, smoothly where their edge lies between
// pixels or is rounded, and faded with the translucent view that holds it: in a frame drawn
// whole and in one drawn in two separate areas.
TEST(Renderer, APlainPictureIsCutByItsClipsAndFadedWithItsGroup) {
  auto window = UIWindow::create(CGRectMake(0, 0, 120, 60));
  window->setBackgroundColor(UIColor::whiteColor());
  const auto holder = [&](CGRect frame) {
    auto v = UIView::create(frame);
    window->addSubview(v);
    auto picture = UIImageView::create(CGRectMake(-5, -5, 40, 40));
    picture->setImage(makeTestImage(40, 40, kRed));
    v->addSubview(picture);
    return v;
  };
  holder(CGRectMake(10, 10, 20, 20))->setClipsToBounds(true);    // on whole pixels
  holder(CGRectMake(40.5, 10, 20, 20))->setClipsToBounds(true);  // between pixels
  const Ref<UIView> rounded = holder(CGRectMake(70, 10, 20, 20));
  rounded->setClipsToBounds(true);
  rounded->layer()->setCornerRadius(8);
  const Ref<UIView> faded = holder(CGRectMake(95, 30, 20, 20));
  faded->setClipsToBounds(true);
  faded->addSubview(UIView::create(CGRectMake(0, 0, 1, 1)));  // two views: drawn as a group
  faded->setAlpha(0.5);
  auto far = UIView::create(CGRectMake(0, 55, 2, 2));
  window->addSubview(far);

  UIRenderer renderer(120, 60);
  const auto check = [&](const char* frame) {
    SCOPED_TRACE(frame);
    EXPECT_TRUE(near(renderer.pixelAt(20, 20), kRed));
    EXPECT_TRUE(near(renderer.pixelAt(30, 20), kWhite)) << "right of a whole-pixel clip";
    EXPECT_TRUE(near(renderer.pixelAt(20, 9), kWhite)) << "above a whole-pixel clip";
    const CGColor half = renderer.pixelAt(40, 20);
    EXPECT_TRUE(near(half, {1, 0.5, 0.5, 1}, 0.05)) << "a pixel half inside: " << half.green;
    EXPECT_TRUE(near(renderer.pixelAt(41, 20), kRed));
    EXPECT_TRUE(near(renderer.pixelAt(70, 10), kWhite, 0.1)) << "the rounded clip's corner";
    EXPECT_TRUE(near(renderer.pixelAt(80, 20), kRed));
    EXPECT_TRUE(near(renderer.pixelAt(105, 40), {1, 0.5, 0.5, 1}, 0.03)) << "faded with its group";
  };
  renderer.render(*window);
  check("drawn whole");
  // Everything marked at once, far apart: drawn as separate areas.
  for (const Ref<UIView>& v : window->subviews()) v->setNeedsDisplay();
  for (const Ref<UIView>& v : rounded->subviews()) v->setNeedsDisplay();
  far->setCenter(CGPointMake(118, 2));
  EXPECT_GT(renderer.render(*window).size(), 1u);
  check("drawn in areas");
}

// Marked areas whose bounding box costs no more than the two apart are drawn as one; others
// stay apart (each rounded out to whole pixels and one more for smoothed edges).
TEST(Renderer, MarkedAreasJoinWhenTheirBoxCostsNoMore) {
  struct Case {
    const char* what;
    std::vector<CGRect> marked;  // views whose own area is marked, in order
    std::vector<CGRect> areas;
  };
  const Case cases[] = {
      {"a move by a few points", {CGRectMake(10, 10, 10, 10), CGRectMake(13, 10, 10, 10)}, {CGRectMake(9, 9, 15, 12)}},
      {"one inside another", {CGRectMake(10, 10, 50, 50), CGRectMake(20, 20, 5, 5)}, {CGRectMake(9, 9, 52, 52)}},
      {"far apart", {CGRectMake(10, 10, 10, 10), CGRectMake(100, 100, 10, 10)},
       {CGRectMake(9, 9, 12, 12), CGRectMake(99, 99, 12, 12)}},
      {"diagonal neighbours", {CGRectMake(10, 10, 10, 10), CGRectMake(21, 21, 10, 10)},
       {CGRectMake(9, 9, 12, 12), CGRectMake(20, 20, 12, 12)}},
      {"a row, the last joining the first two",
       {CGRectMake(10, 10, 10, 10), CGRectMake(30, 10, 10, 10), CGRectMake(20, 10, 10, 10)},
       {CGRectMake(9, 9, 32, 12)}},
  };
  for (const Case& c : cases) {
    auto window = UIWindow::create(CGRectMake(0, 0, 200, 200));
    std::vector<Ref<UIView>> views;
    for (const CGRect& frame : c.marked) {
      views.push_back(UIView::create(frame));
      window->addSubview(views.back());
    }
    window->takeDirtyRects();
    for (const Ref<UIView>& view : views) view->setNeedsDisplay();
    EXPECT_EQ(window->takeDirtyRects(), c.areas) << c.what;
  }
}

// A running counter changes a label's text on every frame: the label is redrawn, not the panel
// that holds it; a button whose title changes places its title again and the frame drawn
// piecemeal is the frame drawn afresh, to the byte.
TEST(Renderer, AChangedTextRedrawsTheTextNotItsContainer) {
  auto window = UIWindow::create(CGRectMake(0, 0, 400, 300));
  auto panel = UIView::create(CGRectMake(0, 0, 400, 300));
  panel->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.1, 0.1, 0.3, 1));
  window->addSubview(panel);
  auto counter = label(CGRectMake(20, 20, 120, 30), "1000", "Helvetica", 20);
  panel->addSubview(counter);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(200, 200, 180, 60));
  button->setTitle_forState("GO", UIControlStateNormal);
  panel->addSubview(button);
  UIRenderer renderer(400, 300);
  renderer.render(*window);

  struct Step {
    const char* what;
    std::function<void()> change;
    CGRect within;  // the changed view's frame, one pixel round it
  };
  const Step steps[] = {
      {"the counter's text", [&] { counter->setText("1250"); }, CGRectMake(19, 19, 122, 32)},
      {"the counter's text again", [&] { counter->setText("987"); }, CGRectMake(19, 19, 122, 32)},
      {"the button's title", [&] { button->setTitle_forState("START NOW", UIControlStateNormal); },
       CGRectMake(199, 199, 182, 62)},
  };
  for (const Step& step : steps) {
    step.change();
    const std::vector<CGRect> areas = renderer.render(*window);
    EXPECT_FALSE(areas.empty()) << step.what;
    for (const CGRect& area : areas)
      EXPECT_TRUE(CGRectContainsRect(step.within, area))
          << step.what << ": " << area.origin.x << "," << area.origin.y << " " << area.size.width << "x"
          << area.size.height;
    UIRenderer fresh(400, 300);
    fresh.renderAll(*window);
    cairo_surface_flush(renderer.surface());
    cairo_surface_flush(fresh.surface());
    EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(renderer.surface()), cairo_image_surface_get_data(fresh.surface()),
                             static_cast<std::size_t>(cairo_image_surface_get_stride(fresh.surface())) * 300))
        << step.what << ": the frame drawn piecemeal differs from one drawn afresh";
  }
}

// A view's border is drawn after what it holds, so it shows over an opaque subview that covers
// the whole area drawn, in the first frame and in a redraw of part of it.
TEST(Renderer, ABorderShowsOverTheOpaqueViewItHolds) {
  auto window = UIWindow::create(CGRectMake(0, 0, 40, 40));
  auto panel = UIView::create(CGRectMake(0, 0, 40, 40));
  panel->layer()->setBorderWidth(4);
  panel->layer()->setBorderColor(kRed);
  window->addSubview(panel);
  auto face = UIView::create(CGRectMake(0, 0, 40, 40));
  face->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0, 1, 1));
  panel->addSubview(face);
  UIRenderer renderer(40, 40);
  renderer.render(*window);
  EXPECT_TRUE(near(renderer.pixelAt(1, 20), kRed));
  EXPECT_TRUE(near(renderer.pixelAt(20, 20), kBlue));
  face->setBackgroundColor(UIColor::whiteColor());
  renderer.render(*window);
  EXPECT_TRUE(near(renderer.pixelAt(1, 20), kRed));
  EXPECT_TRUE(near(renderer.pixelAt(20, 20), kWhite));
}

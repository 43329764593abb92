// Text drawn again from a picture of it must look as text drawn glyph by glyph does, and a label
// whose text, font, colour or frame changed must show the change on its next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "UIFont.h"
#include "UILabel.h"
#include "UIRenderer.h"
#include "UITextLayout.h"
#include "UIWindow.h"

namespace {
using SurfaceRef = std::shared_ptr<cairo_surface_t>;

// Two colours in stripes: text blended over the wrong background shows in both.
SurfaceRef background(int width, int height) {
  SurfaceRef s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  cairo_t* cr = cairo_create(s.get());
  cairo_set_source_rgb(cr, 0.15, 0.2, 0.45);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.8, 0.75, 0.3);
  for (int x = 0; x < width; x += 14) cairo_rectangle(cr, x, 0, 7, height);
  cairo_fill(cr);
  cairo_destroy(cr);
  return s;
}

// How two pictures of one size differ, byte by byte (a byte is a channel of a pixel): the
// largest difference, and how many bytes differ by more than `tolerance`.
struct Difference {
  int largest = 0;
  int bytesOver = 0;
};
Difference compare(cairo_surface_t* a, cairo_surface_t* b, int tolerance = 0) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int stride = cairo_image_surface_get_stride(a);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  Difference d;
  for (int i = 0; i < stride * cairo_image_surface_get_height(a); ++i) {
    const int diff = std::abs(pa[i] - pb[i]);
    d.largest = std::max(d.largest, diff);
    d.bytesOver += diff > tolerance;
  }
  return d;
}
int largestDifference(cairo_surface_t* a, cairo_surface_t* b) { return compare(a, b).largest; }

// Where the layout is drawn: straight onto the picture, inside a clip whose edges lie between
// pixels (away from the text, or across its first line), or inside a group.
enum class DrawTarget { Plain, ClipOffPixels, ClipAcrossText, Group };

struct DrawCase {
  const char* name;
  double scale;
  CGPoint origin;
  CGColor color;
  int numberOfLines = 0;  // 0: as many as the text takes
  bool underline = false;
  DrawTarget target = DrawTarget::Plain;
  const char* font = "Helvetica";
};

// Draws the layout onto a fresh background as a view's drawing would: scaled, perhaps clipped
// or inside a group.
SurfaceRef drawOnce(const UITextLayout& layout, const DrawCase& c) {
  SurfaceRef s = background(320, 200);
  cairo_t* cr = cairo_create(s.get());
  cairo_scale(cr, c.scale, c.scale);
  if (c.target == DrawTarget::ClipOffPixels) {
    cairo_rectangle(cr, 0.5, 0.25, 300.3, 180.6);
    cairo_clip(cr);
  }
  if (c.target == DrawTarget::ClipAcrossText) {
    cairo_rectangle(cr, 0.5, c.origin.y + 9.3, 300.3, 180.6);
    cairo_clip(cr);
  }
  if (c.target == DrawTarget::Group) cairo_push_group(cr);
  layout.draw(cr, c.origin, c.color);
  if (c.target == DrawTarget::Group) {
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  return s;
}
}  // namespace

TEST(TextPicture, DrawsThePixelsTheGlyphsDraw) {
  constexpr CGColor white{1, 1, 1, 1}, amber{1, 0.7, 0.2, 1}, translucent{0.9, 0.1, 0.2, 0.45};
  const DrawCase cases[] = {
      {"scale 1", 1, {10, 8}, white},
      {"scale 0.5625", 0.5625, {10, 8}, amber},
      {"scale 1.40625", 1.40625, {10, 8}, white},
      {"fractional origin", 1, {10.37, 8.61}, white},
      {"fractional origin scaled", 0.5625, {11.3, 7.9}, amber},
      {"translucent colour", 1, {10.5, 8}, translucent},
      {"translucent colour scaled", 1.40625, {10, 8.2}, translucent},
      {"line limit clips the third line", 1, {10, 8}, white, 2},
      {"line limit scaled", 0.5625, {10.2, 8}, amber, 2},
      {"underlined link", 1, {10, 8}, white, 0, true},
      {"underlined link scaled", 1.40625, {10.1, 8.3}, amber, 0, true},
      {"clip off whole pixels", 1, {10, 8}, white, 0, false, DrawTarget::ClipOffPixels},
      {"clip off whole pixels scaled", 0.5625, {10, 8}, translucent, 0, true, DrawTarget::ClipOffPixels},
      {"inside a group", 1, {10.4, 8}, amber, 2, false, DrawTarget::Group},
      {"bold face", 1.40625, {10.6, 8.4}, white, 0, false, DrawTarget::Plain, "Helvetica Neue Bold"},
      {"wide face", 0.5625, {10.9, 8.1}, white, 0, false, DrawTarget::Plain, "CopperplateLT-ThirtyAB"},
      {"heavy face", 1, {10.45, 8.55}, amber, 0, true, DrawTarget::Plain, "Interstate-Bold"},
      {"clip between pixels across the text", 0.5625, {10, 8}, white, 0, false, DrawTarget::ClipAcrossText},
      {"clip between pixels across the text scaled up", 1.40625, {10.2, 8}, amber, 0, false, DrawTarget::ClipAcrossText},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    UITextLayout::Params p;
    p.text = "Wrapped words of a label in a box, over three lines or more of it";
    p.font = UIFont::fontWithName_size(c.font, 19);
    p.width = 190;
    p.numberOfLines = c.numberOfLines;
    if (c.underline) p.underlines = {{8, 13}, {30, 36}};
    const UITextLayout layout(p);
    UITextLayout::Params unlimited = p;
    unlimited.numberOfLines = 0;
    if (c.numberOfLines > 0) {
      ASSERT_GT(UITextLayout(unlimited).lineCount(), c.numberOfLines);
    }

    const SurfaceRef glyphs = drawOnce(layout, c);  // first use: drawn glyph by glyph
    EXPECT_EQ(layout.pictureBytes(), 0u);
    const SurfaceRef made = drawOnce(layout, c);  // the picture is made and copied
    // Cairo blends glyphs cut by an edge between pixels in its own way: those are drawn again.
    if (c.target == DrawTarget::ClipAcrossText)
      EXPECT_EQ(layout.pictureBytes(), 0u);
    else
      EXPECT_GT(layout.pictureBytes(), 0u);
    const SurfaceRef copied = drawOnce(layout, c);  // copied from the picture kept
    EXPECT_LE(largestDifference(glyphs.get(), made.get()), 2);
    EXPECT_LE(largestDifference(glyphs.get(), copied.get()), 2);
    // The text really is there to compare: the drawing changed the background.
    EXPECT_GT(compare(glyphs.get(), background(320, 200).get(), 16).bytesOver, 200);
  }
}

// A layout drawn once holds nothing; two keys in turn (a label and its shadow) are both kept;
// a page too large to keep is drawn glyph by glyph every time.
TEST(TextPicture, KeepsPicturesOnlyOfSmallTextDrawnAgain) {
  UITextLayout::Params p;
  p.text = "A title";
  p.font = UIFont::fontWithName_size("Helvetica", 20);
  const UITextLayout label(p);
  const DrawCase text{"text", 1, {4, 4}, {1, 1, 1, 1}}, shadow{"shadow", 1, {4, 5}, {0, 0, 0, 0.5}};
  drawOnce(label, text);
  EXPECT_EQ(label.pictureBytes(), 0u);
  drawOnce(label, shadow);
  drawOnce(label, text);
  const std::size_t one = label.pictureBytes();
  EXPECT_GT(one, 0u);
  EXPECT_LT(one, 60u * 30 * 4) << "about the ink of a short title";
  drawOnce(label, shadow);
  EXPECT_EQ(label.pictureBytes(), 2 * one);
  // Moved by whole pixels: the same pictures serve.
  drawOnce(label, {"text moved", 1, {40, 24}, {1, 1, 1, 1}});
  EXPECT_EQ(label.pictureBytes(), 2 * one);

  std::string page;
  for (int i = 0; i < 60; ++i) page += "A line of a long page of help text that wraps. ";
  p.text = page;
  p.width = 300;
  const UITextLayout longPage(p);
  ASSERT_GT(longPage.size().height * 300, 512.0 * 512);
  const DrawCase scrolled{"page", 1, {0, -100}, {0, 0, 0, 1}};
  for (int frame = 0; frame < 3; ++frame) drawOnce(longPage, scrolled);
  EXPECT_EQ(longPage.pictureBytes(), 0u);
}

// A screen drawn again shows the very same bytes (the window tests compare whole screens): at a
// window's scale, labels inside their bounds and labels whose text overflows them (cut by an
// edge between pixels) alike, with shadows and with centred text.
TEST(TextPicture, AScaledScreenDrawnAgainIsTheSameToTheByte) {
  auto window = UIWindow::create(CGRectMake(0, 0, 1024, 576));
  window->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.1, 0.15, 0.4, 1));
  auto root = UIView::create(CGRectMake(0, 0, 1440, 810));
  root->setTransform(CGAffineTransformMakeScale(1024.0 / 1440, 1024.0 / 1440));
  root->setCenter(CGPointMake(512, 288));
  window->addSubview(root);
  struct Row {
    CGRect frame;
    const char* font;
    CGFloat size;
    UITextAlignment alignment;
    bool shadow;
  };
  const Row rows[] = {
      {{333, 407, 290, 21}, "Copperplate", 31, UITextAlignmentCenter, false},  // taller than its bounds
      {{796, 576.5, 213, 21}, "Copperplate", 31, UITextAlignmentLeft, false},
      {{40, 40, 400, 40}, "Helvetica", 22, UITextAlignmentLeft, false},
      {{40.3, 100.6, 400, 40}, "Interstate-Bold", 24, UITextAlignmentCenter, true},
  };
  for (const Row& r : rows) {
    auto l = UILabel::create(r.frame);
    l->setText("BONUS MODES 2000");
    l->setFont(UIFont::fontWithName_size(r.font, r.size));
    l->setTextColor(UIColor::whiteColor());
    l->setTextAlignment(r.alignment);
    if (r.shadow) {
      l->setShadowColor(UIColor::colorWithWhite_alpha(0, 0.6));
      l->setShadowOffset(CGSizeMake(0, 2));
    }
    root->addSubview(l);
  }
  UIRenderer once(1024, 576), again(1024, 576);
  once.renderAll(*window);
  for (int frame = 0; frame < 3; ++frame) again.renderAll(*window);
  EXPECT_EQ(largestDifference(once.surface(), again.surface()), 0);
}

// Each change is made to a label drawn twice already (its picture kept); the next frame must
// show what a fresh label in the new state shows.
TEST(TextPicture, ALabelShowsItsChangeOnTheNextFrame) {
  struct Change {
    const char* name;
    std::function<void(UILabel&)> apply;
  };
  const Change changes[] = {
      {"text", [](UILabel& l) { l.setText("Changed words"); }},
      {"font", [](UILabel& l) { l.setFont(UIFont::fontWithName_size("Interstate-Bold", 24)); }},
      {"font size", [](UILabel& l) { l.setFont(l.font()->fontWithSize(17)); }},
      {"colour", [](UILabel& l) { l.setTextColor(UIColor::colorWithRed_green_blue_alpha(1, 0.2, 0.1, 1)); }},
      {"translucent colour", [](UILabel& l) { l.setTextColor(UIColor::colorWithWhite_alpha(1, 0.4)); }},
      {"frame moved by whole points", [](UILabel& l) { l.setFrame(CGRectMake(53, 61, 260, 40)); }},
      {"frame moved by part of a point", [](UILabel& l) { l.setFrame(CGRectMake(20.4, 30.7, 260, 40)); }},
      {"frame narrower", [](UILabel& l) { l.setFrame(CGRectMake(20, 30, 120, 40)); }},
      {"alignment", [](UILabel& l) { l.setTextAlignment(UITextAlignmentRight); }},
      {"shadow", [](UILabel& l) {
         l.setShadowColor(UIColor::blackColor());
         l.setShadowOffset(CGSizeMake(1, 2));
       }},
  };
  const auto makeLabel = [] {
    auto l = UILabel::create(CGRectMake(20, 30, 260, 40));
    l->setText("The first words shown");
    l->setFont(UIFont::fontWithName_size("Helvetica", 22));
    l->setTextColor(UIColor::whiteColor());
    return l;
  };
  // At the game's own scale and at a window's scale.
  for (const double scale : {1.0, 0.625}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.name) + " at scale " + std::to_string(scale));
      const auto screen = [&](const Ref<UILabel>& l) {
        auto window = UIWindow::create(CGRectMake(0, 0, 320, 120));
        window->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.1, 0.15, 0.4, 1));
        auto root = UIView::create(CGRectMake(0, 0, 320, 120));
        root->setTransform(CGAffineTransformMakeScale(scale, scale));
        root->setCenter(CGPointMake(160 * scale, 60 * scale));
        window->addSubview(root);
        root->addSubview(l);
        return window;
      };
      const auto shown = makeLabel();
      const auto window = screen(shown);
      UIRenderer renderer(320, 120);
      renderer.renderAll(*window);
      renderer.renderAll(*window);
      change.apply(*shown);
      renderer.render(*window);

      const auto fresh = makeLabel();
      change.apply(*fresh);
      const auto freshWindow = screen(fresh);
      UIRenderer expected(320, 120);
      expected.renderAll(*freshWindow);
      EXPECT_LE(largestDifference(renderer.surface(), expected.surface()), 2);
    }
  }
}

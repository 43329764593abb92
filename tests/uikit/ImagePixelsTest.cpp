// Pictures on a scaled window: placed between device pixels they land on the nearest ones (a
// straight copy, not a resampling each frame).
#include <gtest/gtest.h>

#include <cairo.h>


#include "TestImages.h"
#include "UIImageView.h"
#include "UIRenderer.h"
#include "UIWindow.h"

namespace {
const CGColor kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

}  // namespace

TEST(ImagePixels, APictureBetweenDevicePixelsLandsOnTheNearestOnes) {
  // Edges at 10.4 and 30.4 device pixels, scaled windows and all: column 10 is wholly the
  // picture's and column 30 wholly the ground's, with nothing mixed at either edge.
  struct Case {
    double scale;
    CGRect frame;
  };
  constexpr double kWindowScale = 900.0 / 810;
  const Case cases[] = {{1.0, CGRectMake(10.4, 10.4, 20, 20)},
                        {kWindowScale, CGRectMake(10.4 / kWindowScale, 10.4 / kWindowScale, 20 / kWindowScale,
                                                  20 / kWindowScale)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    auto window = UIWindow::create(CGRectMake(0, 0, 64, 64));
    auto root = UIView::create(CGRectMake(0, 0, 64, 64));
    root->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 1, 0, 1));
    root->setTransform(CGAffineTransformMakeScale(c.scale, c.scale));
    root->setFrame(CGRectMake(0, 0, 64 * c.scale, 64 * c.scale));
    window->addSubview(root);
    auto view = UIImageView::create(c.frame);
    view->setImage(makeTestImage(40, 40, {1, 0, 0, 1}));
    root->addSubview(view);
    UIRenderer r(64, 64);
    r.renderAll(*window);
    EXPECT_EQ(r.pixelAt(10, 20), kRed);
    EXPECT_EQ(r.pixelAt(29, 20), kRed);
    EXPECT_EQ(r.pixelAt(30, 20), kGreen);
    EXPECT_EQ(r.pixelAt(20, 10), kRed);
    EXPECT_EQ(r.pixelAt(20, 30), kGreen);
  }
}

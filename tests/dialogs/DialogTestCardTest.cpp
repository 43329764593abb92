// The test card: a panel and an alert over a 1440 × 810 game placeholder, rendered headless
// mid-slide and landed into the build's review folder, and checked by their pixels: the panel
// comes down from above, the alert sits in front of the panel, the board shows beside them.
#include <cairo.h>

#include <cstdint>
#include <filesystem>

#include "../Legibility.h"
#include "DialogTestFixture.h"
#include "UIImageView.h"
#include "UIRenderer.h"
#include "common/ImageCache.h"

using namespace dialogtest;

namespace {
struct Rgb {
  int r, g, b;
};
bool isPlaceholderDark(const Rgb& c) { return c.r < 40 && c.g < 45 && c.b < 55; }

class TestCard : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialog::setLayoutBuilder(&buildCardLayout);
    // The game placeholder: a dark screen with a lighter board where the board lies.
    game->view()->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.10, 0.12, 0.16, 1));
    const Ref<UIView> board = UIView::create(CGRectMake(40, 33, 688, 688));
    board->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.45, 0.47, 0.50, 1));
    game->view()->insertSubview_atIndex(board, 0);
    review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
    std::filesystem::create_directories(review);
  }
  // Renders the window and reads pixels of the PNG back (x, y in the 1440 × 810 design).
  std::vector<Rgb> renderAndSample(const std::string& name, std::initializer_list<CGPoint> points) {
    const std::string path = (review / name).string();
    EXPECT_TRUE(UIRenderer::renderToPNG(*window_, 1440, 810, path));
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::vector<Rgb> out;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (const CGPoint p : points) {
      const auto* px = data + static_cast<int>(p.y) * stride + static_cast<int>(p.x) * 4;
      out.push_back({px[2], px[1], px[0]});
    }
    cairo_surface_destroy(s);
    return out;
  }
  std::filesystem::path review;
};
}  // namespace

TEST_F(TestCard, APanelSlidesDownAndAnAlertSitsInFrontOfIt) {
  ASSERT_TRUE(request(31));  // slides in from above
  // A point inside the landed panel's card, and one beside the board that no dialog covers.
  const CGPoint inPanel = CGPointMake(384, 600);
  const CGPoint besideBoard = CGPointMake(1200, 700);
  advance(0.15);
  auto mid = renderAndSample("dialog-card-mid-slide.png", {inPanel, besideBoard, CGPointMake(384, 40)});
  EXPECT_FALSE(isPlaceholderDark(mid[2])) << "mid-slide the card is above its resting place";
  advance(0.15);
  ASSERT_TRUE(request(36));  // an alert over the landed panel
  auto landed = renderAndSample("dialog-card-landed.png", {inPanel, besideBoard, CGPointMake(384, 484)});
  EXPECT_TRUE(isPlaceholderDark(landed[1])) << "nothing covers the game beside the board";
  EXPECT_FALSE(isPlaceholderDark(landed[0])) << "the panel's card is in place";
  EXPECT_NE(landed[2].r + landed[2].g + landed[2].b, landed[0].r + landed[0].g + landed[0].b)
      << "the alert's card lies in front of the panel";
}

// The card's title and text are read on its light face: each must stand out from what lies
// under it, on the panel and on the alert alike.
TEST_F(TestCard, ItsTextsStandOutFromTheCard) {
  for (const unsigned screen : {31u, 36u}) {
    SCOPED_TRACE(screen);
    ASSERT_TRUE(request(screen, false));
    advance(0.5);
    const auto contrasts = legibility::shownLabelContrasts(*window_);
    ASSERT_GE(contrasts.size(), 2u) << "the title and the text are shown";
    for (const auto& c : contrasts) EXPECT_GE(c.contrast, 4.5) << c.label->text();
    ASSERT_TRUE(manager->answer(screen, false));
    advance(0.5);
  }
}

// A closed panel's picture may still be held (the board keeps panels built, the game menu's, on
// the same card picture): the copy it was drawn from at the window's size goes all the same once
// the panel has gone, as the whole pixels a large screen draws it from do, so they are not held
// under the next panel for the rest of the level. Pictures the window still shows keep theirs.
TEST_F(TestCard, AClosedPanelsPictureLetsItsCopyGoThoughAViewStillHoldsIt) {
  const Ref<UIImage> card = GetUIImageNamed("wv-dialog-bg.png");
  ASSERT_TRUE(card);
  const auto shown = UIImageView::create(CGRectMake(1000, 100, 300, 320));
  shown->setImage(GetUIImageNamed("wv-ui-ipad-vert-tutorial-bg.png"));
  game->view()->addSubview(shown);
  UIRenderer r(1440, 810);
  ASSERT_TRUE(request(31, false));
  advance(0.5);
  r.renderAll(*window_);
  constexpr std::uint64_t kCardCopy = 600u * 640 * 4, kShownCopy = 300u * 320 * 4;
  const std::uint64_t withPanel = UIImage::drawnCopyBytesHeld();
  ASSERT_GE(withPanel, kCardCopy + kShownCopy) << "the card and the picture beside it are drawn from copies at their sizes";
  ASSERT_TRUE(manager->answer(31, false));
  advance(0.5);
  EXPECT_LE(UIImage::drawnCopyBytesHeld(), withPanel - kCardCopy) << "the closed panel's card let its copy go";
  EXPECT_GE(UIImage::drawnCopyBytesHeld(), kShownCopy) << "the picture the screen shows kept its copy";
}

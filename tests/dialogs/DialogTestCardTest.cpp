// The test card: a panel and an alert over a 1440 × 810 game placeholder, rendered headless
// mid-slide and landed into the build's review folder, and checked by their pixels: the panel
// comes down from above, the alert sits in front of the panel, the board shows beside them.
#include <cairo.h>

#include <filesystem>

#include "DialogTestFixture.h"
#include "UIImageView.h"
#include "UIRenderer.h"
#include "shell/ImageCache.h"
#include "shell/RedBorderedButton.h"

using namespace dialogtest;

namespace {
// A card as the layouts make them: the dialog background, a title, a text, a red-bordered OK
// and the do-not-show-again box.
void buildCard(dialog& d) {
  const bool alert = d.viewPlacement == 2;
  const Ref<UIView> root = UIView::create(alert ? CGRectMake(0, 0, 768, 1024) : kPanel);
  const CGRect cardFrame = alert ? CGRectMake(172, 269, 425, 430) : CGRectMake(84, 60, 600, 640);
  const Ref<UIImageView> card = UIImageView::create(cardFrame);
  card->setImage(GetUIImageNamed("wv-dialog-bg.png"));
  root->addSubview(card);
  const Ref<UILabel> header = UILabel::create(CGRectMake(cardFrame.origin.x + 20, cardFrame.origin.y + 30,
                                                         cardFrame.size.width - 40, 50));
  header->setTextAlignment(UITextAlignmentCenter);
  header->setTextColor(UIColor::whiteColor());
  header->setFont(UIFont::fontWithName_size("Helvetica", 34));
  header->setText(alert ? "ARE YOU SURE?" : "LEVEL 3 COMPLETE");
  root->addSubview(header);
  const Ref<UILabel> text = UILabel::create(CGRectMake(cardFrame.origin.x + 30, cardFrame.origin.y + 110,
                                                       cardFrame.size.width - 60, 120));
  text->setNumberOfLines(3);
  text->setTextAlignment(UITextAlignmentCenter);
  text->setTextColor(UIColor::whiteColor());
  text->setFont(UIFont::fontWithName_size("Helvetica", 22));
  text->setText(alert ? "USE THE WRENCH FOR 2 GIGAWATTS?" : "NEW BOARD BONUS: 1,250 POINTS\nSWAPS: 12   JUMP SWAPS: 2");
  root->addSubview(text);
  const Ref<UIButton> ok = UIButton::buttonWithType(UIButtonTypeCustom);
  ok->setFrame(CGRectMake(cardFrame.origin.x + cardFrame.size.width / 2 - 90,
                          cardFrame.origin.y + cardFrame.size.height - 110, 180, 60));
  ok->setTitle_forState("OK", UIControlStateNormal);
  RedBorderedButton::makeRedBorderedButton(*ok);
  root->addSubview(ok);
  const Ref<UIButton> box = UIButton::buttonWithType(UIButtonTypeCustom);
  box->setFrame(CGRectMake(cardFrame.origin.x + 30, cardFrame.origin.y + cardFrame.size.height - 45, 30, 30));
  root->addSubview(box);
  d.setSubview(root);
  d.setOutlet(DialogOutlet::alert_genericText_header, header);
  d.setOutlet(DialogOutlet::alert_genericText, text);
  d.setOutlet(DialogOutlet::alert_OKButton, ok);
  d.setOutlet(DialogOutlet::alert_checkBox, box);
  d.bindAction(ok, DialogAction::doAlertOK, UIControlEventTouchUpInside);
  d.bindCheckbox(alert ? "checkbox_confirmWrenchUse" : "checkbox_5_gaps");
}

struct Rgb {
  int r, g, b;
};
bool isPlaceholderDark(const Rgb& c) { return c.r < 40 && c.g < 45 && c.b < 55; }

class TestCard : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialog::setLayoutBuilder(&buildCard);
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

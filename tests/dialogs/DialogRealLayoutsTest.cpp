// Every screen with the game's own layouts: made with its row, opened, its labels in the dialog
// font, closed, and gone; and a test card of real screens over the game placeholder.
#include <cmath>
#include <filesystem>

#include "DialogTestFixture.h"
#include "UIRenderer.h"
#include "dialogs/DialogScreenTable.h"
#include "layouts/DialogLayoutHost.h"

using namespace dialogtest;

namespace {
class RealLayouts : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    layouts::installDialogLayouts();
    game->view()->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.10, 0.12, 0.16, 1));
  }
  // Every label of the tree but buttons' titles and text fields' own.
  static void expectDialogFont(UIView& view, int screen) {
    const bool isButton = dynamic_cast<UIButton*>(&view) != nullptr;
    for (const Ref<UIView>& child : view.subviews()) {
      if (isButton) continue;
      if (auto* label = dynamic_cast<UILabel*>(child.get())) {
        EXPECT_EQ(label->font()->fontName(), "Interstate-Bold") << screen << " " << label->text();
      }
      if (!dynamic_cast<UITextField*>(child.get())) expectDialogFont(*child, screen);
    }
  }
};
}  // namespace

TEST_F(RealLayouts, EveryScreenOpensWithItsLayoutAndEndsAfterItsClose) {
  const int baseline = dialog::liveCount();
  for (unsigned id = 0; id <= 130; ++id) {
    const DialogScreenRow* row = freshManagerFor(id);
    if (!row) {
      EXPECT_FALSE(request(id)) << id;
      continue;
    }
    ASSERT_TRUE(request(id)) << id;
    {
      const Ref<dialog> d = manager->currentDialog(row->placement);
      ASSERT_TRUE(d) << id;
      // Roots come with the layouts; a screen whose layout is still to be written opens bare.
      if (id == 28 || id == 34) {
        EXPECT_FALSE(d->subview()) << id;
      } else if (d->subview()) {
        EXPECT_EQ(d->subview()->superview(), d->hostView()) << id;
        expectDialogFont(*d->subview(), static_cast<int>(id));
      }
      advance(0.3);
      if (id != 34 && id != 35) d->closeDialog();
    }
    advance(2.5);
    EXPECT_EQ(manager->numDialogsOpen, 0) << id;
    EXPECT_EQ(dialog::liveCount(), baseline) << id;
  }
}

// The new-level panel slides down from above the board over 0.3 s, slowing as it lands; the
// wrench confirmation then sits in front of it with its prices written in.
TEST_F(RealLayouts, TestCardOfTheNewLevelPanelAndTheWrenchConfirmation) {
  const auto review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  std::filesystem::create_directories(review);
  const CGColor boardColour = CGColorMake(0.45, 0.47, 0.50, 1);
  const Ref<UIView> board = UIView::create(CGRectMake(40, 33, 688, 688));
  board->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(boardColour.red, boardColour.green, boardColour.blue, 1));
  game->view()->insertSubview_atIndex(board, 0);
  const auto isBoard = [&](const CGColor& c) {
    return std::abs(c.red - boardColour.red) < 0.02 && std::abs(c.green - boardColour.green) < 0.02 &&
           std::abs(c.blue - boardColour.blue) < 0.02;
  };
  UIRenderer image(1440, 810);

  ASSERT_TRUE(request(31));
  const Ref<dialog> panel = manager->currentDialog(0);
  ASSERT_TRUE(panel && panel->subview());
  const CGFloat height = panel->subview()->frame().size.height;
  advance(0.15);
  // Half the time gone, more than half the way down.
  const CGFloat y = panel->subview()->presentation().center.y - height / 2;
  EXPECT_LT(y, 0);
  EXPECT_GT(y, -height / 2);
  image.renderAll(*window_);
  EXPECT_TRUE(image.writePNG((review / "dialog-real-31-mid-slide.png").string()));
  // The board's lower part still shows; the panel covers the top.
  EXPECT_TRUE(isBoard(image.pixelAt(384, 690)));
  EXPECT_FALSE(isBoard(image.pixelAt(384, 100)));

  advance(0.15);
  EXPECT_EQ(panel->subview()->frame().origin.y, 0);
  ASSERT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(
      36, params({{"gigawattPrice", 30}, {"numAvailableWatts", 12}, {"nextPurchase", 60}}), nullptr, nullptr, true));
  const Ref<dialog> wrench = manager->currentDialog(2);
  ASSERT_TRUE(wrench);
  EXPECT_EQ(text(wrench->alert_genericText()), dialog::formatKey("alert_wrenchactivate", 30, 12, 60));
  image.renderAll(*window_);
  EXPECT_TRUE(image.writePNG((review / "dialog-real-31-36-landed.png").string()));
  EXPECT_FALSE(isBoard(image.pixelAt(384, 690))) << "the landed panel covers the board";
  // The confirmation's card, in front, lies over the middle of the panel.
  const CGRect card = wrench->subview()->convertRect_toView(wrench->subview()->bounds(), nullptr);
  EXPECT_TRUE(CGRectContainsPoint(card, CGPointMake(384, 380)));
}

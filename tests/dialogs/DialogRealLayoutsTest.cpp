// Every screen with the game's own layouts: made with its row, opened, its labels in the dialog
// font, closed, and gone; and a test card of real screens over the game placeholder.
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

TEST_F(RealLayouts, TestCardOfTheNewLevelPanelAndTheWrenchConfirmation) {
  const auto review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  std::filesystem::create_directories(review);
  const Ref<UIView> board = UIView::create(CGRectMake(40, 33, 688, 688));
  board->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.45, 0.47, 0.50, 1));
  game->view()->insertSubview_atIndex(board, 0);
  ASSERT_TRUE(request(31));
  advance(0.15);
  EXPECT_TRUE(UIRenderer::renderToPNG(*window_, 1440, 810, (review / "dialog-real-31-mid-slide.png").string()));
  advance(0.15);
  ASSERT_TRUE(request(36));
  EXPECT_TRUE(UIRenderer::renderToPNG(*window_, 1440, 810, (review / "dialog-real-31-36-landed.png").string()));
}

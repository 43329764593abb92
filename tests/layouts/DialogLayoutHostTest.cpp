// The real layouts on the real dialog: what the builder stores and binds reaches the dialog,
// buttons run the dialog's actions in the order added, and the delayed focus of the look-up
// fields dies with the dialog's close.
#include "../dialogs/DialogTestFixture.h"
#include "layouts/DialogLayoutHost.h"
#include "layouts/LayoutBuilder.h"

namespace layouts {
namespace {

class DialogLayoutTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    installDialogLayouts();
  }
  Ref<dialog> open(unsigned screen) {
    EXPECT_TRUE(request(screen, /*animate=*/false));
    return manager->currentDialog();
  }
};

TEST_F(DialogLayoutTest, TheLookUpFieldTakesTheFocusAfterAFifthOfASecond) {
  for (unsigned screen : {63u, 78u}) {
    const Ref<dialog> d = open(screen);
    ASSERT_TRUE(d);
    const Ref<UITextField> field = d->searchForWord();
    ASSERT_TRUE(field) << screen;
    advance(0.1);
    EXPECT_FALSE(field->isFirstResponder()) << screen << ": not at once";
    advance(0.15);
    EXPECT_TRUE(field->isFirstResponder()) << screen;
    field->resignFirstResponder();
    d->closeDialog();
    UIViewAnimator::shared().finishAll();
    advance(1);
  }
}

// Escape right after the panel opens: the focus request must not wake a leaving field, or the
// keys would go to it instead of the game.
TEST_F(DialogLayoutTest, NoFocusOnceTheCloseHasBegun) {
  const Ref<dialog> d = open(63);
  ASSERT_TRUE(d);
  const WeakRef<UITextField> field = d->searchForWord();
  d->doAlertCANCEL();
  advance(0.25);
  if (const auto f = field.lock()) {
    EXPECT_FALSE(f->isFirstResponder());
  }
  UIViewAnimator::shared().finishAll();
  advance(1);
  if (const auto f = field.lock()) {
    EXPECT_FALSE(f->isFirstResponder());
  }
}

TEST_F(DialogLayoutTest, OutletsAndTargetsLandOnTheDialog) {
  const Ref<dialog> d = open(1);
  ASSERT_TRUE(d && d->subview());
  EXPECT_EQ(d->subview()->frame().size.width, 768);
  ASSERT_TRUE(d->alert_OKButton());
  EXPECT_EQ(d->alert_OKButton()->frame().origin.x, 308);
  d->alert_OKButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  UIViewAnimator::shared().finishAll();
  advance(1);
  EXPECT_EQ(game->actions, std::vector<std::string>{"onClose"}) << "OK closed through doAlertOK";
}

}  // namespace
}  // namespace layouts

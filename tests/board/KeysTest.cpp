// The board's Mac keys: the word tube's arrows and Return and Escape on open dialogs.
#include "BoardFixture.h"
#include "UIEvent.h"
#include "UIScrollView.h"
#include "UIViewAnimator.h"
#include "dialogs/dialog.h"

namespace {

class KeysTest : public BoardTest {
 protected:
  void press(unsigned short key, bool command = false) {
    screen->keyPressed_withEvent(UIEvent::keyEvent(key, command).get());
    UIViewAnimator::shared().finishAll();
  }
};

TEST_F(KeysTest, ArrowsScrollTheTubeWithinItsContent) {
  openScreen(5);
  UIScrollView& tube = *screen->scrollView;
  tube.setContentSize(CGSizeMake(620, 43));
  tube.setContentOffset(CGPointMake(20, 0));
  press(123);
  EXPECT_EQ(tube.contentOffset().x, 0);  // not below 0
  press(123);
  EXPECT_EQ(tube.contentOffset().x, 0);
  press(124);
  press(124);
  EXPECT_EQ(tube.contentOffset().x, 80);  // content 620 less the strip's 540
}

TEST_F(KeysTest, ReturnAndEscapeSpareTheStartPanel) {
  openScreen(5);
  press(17, true);  // Command-T with no dialog: nothing
  ASSERT_TRUE(screen->showDialog(65));
  advance(2);
  for (unsigned short key : {36, 53}) {
    press(key);
    advance(2);
    ASSERT_TRUE(dialogManager::instance()->currentDialog(0));
    EXPECT_EQ(dialogManager::instance()->currentDialog(0)->screen, 65);
  }
}

}  // namespace

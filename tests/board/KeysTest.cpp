// The board's Mac keys, as the window hands them on: Command-O, -Z and -T, every other code with
// and without Command, the word tube's arrows, Return and Escape on the open dialogs, and a
// focused text field taking typing and Return first.
#include "BoardFixture.h"
#include "UIAlertView.h"
#include "UIScrollView.h"
#include "UITextField.h"
#include "UIViewAnimator.h"
#include "dialogs/dialog.h"
#include "layouts/DialogLayoutHost.h"

namespace {

// A screen that counts the two-player screen's way out to the games list.
class ExitCountingScreen : public gameViewController {
 public:
  static Ref<ExitCountingScreen> create() {
    auto s = std::make_shared<ExitCountingScreen>();
    s->init();
    return s;
  }
  void doExitToMenuAndShowMoreGames(NSObject*) override { ++exits; }
  int exits = 0;
};

constexpr unsigned short kReturn = 36, kEscape = 53, kLeft = 123, kRight = 124;

class KeysTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    layouts::installDialogLayouts();  // the game menu's look-up field
    recordDialogRequests();
    exitCounter = openScreenOf<ExitCountingScreen>(5);
    screen->busy = false;
  }
  void press(unsigned short key, bool command = false) {
    window_->sendKey(key, command);
    UIViewAnimator::shared().finishAll();
  }
  static Ref<dialog> open(int placement) { return dialogManager::instance()->currentDialog(placement); }
  // The screens of the open dialogs, alert placement first.
  static std::vector<int> openScreens() {
    std::vector<int> shown;
    for (int p = 2; p >= 0; --p)
      if (const auto d = open(p); d && !d->isClosing) shown.push_back(d->screen);
    return shown;
  }
  void closeAll() {
    while (!openScreens().empty()) dialogManager::instance()->answer(openScreens().front(), false);
    advance(1);
    screen->busy = false;
    requests.clear();
  }
  Ref<ExitCountingScreen> exitCounter;
};

TEST_F(KeysTest, CommandKeysAndEveryOtherCodeWithAndWithoutCommand) {
  const struct {
    unsigned short key;
    bool command;
    std::vector<int> dialogs;
  } cases[] = {
      {31, true, {63}},  // Command-O: the game menu
      {31, false, {}},
      {6, true, {44}},  // Command-Z with nothing to undo
      {6, false, {}},
      {17, true, {}},  // Command-T with no dialog in the first layer
      {17, false, {}},
      {kReturn, true, {}},
      {kEscape, true, {}},
      {kLeft, true, {}},
      {kRight, true, {}},
      {0, true, {}},  // A
      {0, false, {}},
      {12, false, {}},  // Q
      {49, false, {}},  // the space bar
  };
  UIScrollView& tube = *screen->scrollView;
  tube.setContentSize(CGSizeMake(900, 43));
  tube.setContentOffset(CGPointMake(100, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << (c.command ? " with Command" : ""));
    press(c.key, c.command);
    EXPECT_EQ(requests, c.dialogs);
    EXPECT_EQ(tube.contentOffset().x, 100) << "only the plain arrows scroll";
    closeAll();
  }
  // Command-Z with an undo on record asks to confirm it; without undos left says so.
  screen->prevMoveType = 2;
  press(6, true);
  EXPECT_EQ(requests, std::vector<int>{42});
  closeAll();
  screen->gsm->numUndos = 0;
  press(6, true);
  EXPECT_EQ(requests, std::vector<int>{43});
}

TEST_F(KeysTest, ArrowsScrollTheTubeWithinItsContent) {
  UIScrollView& tube = *screen->scrollView;
  tube.setContentSize(CGSizeMake(620, 43));
  tube.setContentOffset(CGPointMake(0, 0));
  press(kLeft);
  EXPECT_EQ(tube.contentOffset().x, 0) << "not below 0";
  tube.setContentOffset(CGPointMake(20, 0));
  press(kLeft);
  EXPECT_EQ(tube.contentOffset().x, 0);
  press(kRight);
  EXPECT_EQ(tube.contentOffset().x, 50);
  press(kRight);
  EXPECT_EQ(tube.contentOffset().x, 80) << "content 620 less the strip's 540";
  press(kRight);
  EXPECT_EQ(tube.contentOffset().x, 80);
  EXPECT_EQ(tube.contentOffset().y, 0);
}

// Return confirms and Escape cancels, except where confirming would spend or throw the board or
// the game away.
TEST_F(KeysTest, ReturnAndEscapeDismissTheHighestDialogButSpareTheStartPanels) {
  const struct {
    int screen;
    unsigned short key;
    bool closes, confirmed;
    int exits;
  } cases[] = {
      {65, kReturn, false, false, 0}, {65, kEscape, false, false, 0}, {85, kReturn, false, false, 0},
      {85, kEscape, false, false, 0}, {117, kEscape, false, false, 0}, {117, kReturn, false, false, 1},
      {45, kReturn, true, true, 0},   {45, kEscape, true, false, 0},   {31, kReturn, true, true, 0},
      {31, kEscape, true, false, 0},
      // confirmations that spend Gigawatts: Return answers their Cancel, as Escape does
      {36, kReturn, true, false, 0},  {38, kReturn, true, false, 0},  {40, kReturn, true, false, 0},
      {40, kEscape, true, false, 0},  {41, kReturn, true, false, 0},  {100, kReturn, true, false, 0},
      // confirmations that cannot be undone: the free apocalypse swap, the restart, the
      // resignation; Return answers their Cancel too, and only a click confirms them
      {37, kReturn, true, false, 0},  {37, kEscape, true, false, 0},  {58, kReturn, true, false, 0},
      {120, kReturn, true, false, 0},
      // an undo can itself be undone: Return still confirms it
      {42, kReturn, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " key " << c.key);
    bool confirmed = false;
    ASSERT_TRUE(screen->showDialog(c.screen, Value(), [&confirmed] { confirmed = true; }));
    advance(1);
    exitCounter->exits = 0;
    press(c.key);
    advance(1);
    EXPECT_EQ(openScreens().empty(), c.closes);
    EXPECT_EQ(confirmed, c.confirmed);
    EXPECT_EQ(exitCounter->exits, c.exits);
    closeAll();
  }
  // A confirmation over a level panel: the key answers the confirmation only.
  screen->showDialog(31);
  screen->showDialog(42);
  advance(1);
  ASSERT_EQ(openScreens(), (std::vector<int>{42, 31}));
  press(kReturn);
  advance(1);
  EXPECT_EQ(openScreens(), std::vector<int>{31});
}

TEST_F(KeysTest, CommandTOpensTheGuideInPlaceOfTheFirstLayersDialog) {
  screen->showDialog(31);
  advance(1);
  requests.clear();
  press(17, true);
  advance(1);
  EXPECT_EQ(requests, std::vector<int>{30});
  EXPECT_EQ(openScreens(), std::vector<int>{30});
}

TEST_F(KeysTest, ALetterNeverClosesAPopup) {
  screen->showDialog(45);
  advance(1);
  for (unsigned short key : {0, 12, 49, 0xFFFF}) press(key);
  advance(1);
  EXPECT_EQ(openScreens(), std::vector<int>{45});
}

TEST_F(KeysTest, TheGameMenusFieldTakesTypingAndReturnFirst) {
  screen->doMenu();
  advance(1);
  ASSERT_EQ(openScreens(), std::vector<int>{63});
  const Ref<UITextField> field = open(0)->searchForWord();
  ASSERT_TRUE(field);
  field->becomeFirstResponder();
  window_->sendText("stone");
  press(kReturn);
  EXPECT_EQ(field->text(), "stone");
  EXPECT_EQ(openScreens(), std::vector<int>{63}) << "Return looked the word up instead of closing the menu";
  ASSERT_TRUE(UIAlertView::frontmostAlert()) << "the look-up's answer";
  press(kReturn);  // the answer's OK: a word found closes the menu
  advance(1);
  EXPECT_FALSE(UIAlertView::frontmostAlert());
  EXPECT_TRUE(openScreens().empty());
}

}  // namespace

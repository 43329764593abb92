// The letter picker: its Mac layout, the keys that choose by click and by physical key, the
// cancel catcher, the two slides and what the picker posts.
#include "BoardFixture.h"
#include "NSNotificationCenter.h"
#include "UIButton.h"
#include "board/BoardServices.h"
#include "board/keyboardManager.h"

namespace {

class LetterPickerTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    keyboardManager::resetInstanceForTesting();
    parent = UIView::create(CGRectMake(0, 0, 1440, 810));
    window_->addSubview(parent);
    NSNotificationCenter::defaultCenter().addObserver(
        static_cast<const void*>(this), [this](const NSNotification& n) { posted.push_back(n.object().intValue()); },
        keyboardManager::kDidHideNotification);
    board::soundObserver = [this](const std::string& name) { sounds.push_back(name); };
  }
  void TearDown() override {
    board::soundObserver = nullptr;
    NSNotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
    keyboardManager::resetInstanceForTesting();
    BoardTest::TearDown();
  }
  Ref<keyboardManager> picker() const { return keyboardManager::instance(); }
  void open() { picker()->openView(parent); }
  bool shown() const { return picker()->subview->superview() == parent; }
  void click(CGPoint p) {
    window_->sendMouseDown(p, 1);
    window_->sendMouseUp(p);
  }
  // Where a key's button lies on the screen: the panel's origin, the cell and the offset.
  static CGPoint keyButtonCentre(CGFloat cellX, CGFloat cellY, CGFloat dx, CGFloat dy) {
    return CGPointMake(165 + cellX + dx + 32, 2 + cellY + dy + 29);
  }
  int soundCount(const std::string& name) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), name)); }

  Ref<UIView> parent;
  std::vector<int> posted;
  std::vector<std::string> sounds;
};

TEST_F(LetterPickerTest, TheMacLayoutIsBuiltInCode) {
  const auto p = picker();
  EXPECT_EQ(p->subview->frame(), CGRectMake(0, 0, 1440, 810));
  ASSERT_GE(p->subview->subviews().size(), 2u);
  const auto catcher = std::dynamic_pointer_cast<UIButton>(p->subview->subviews()[0]);
  ASSERT_NE(catcher, nullptr) << "the first child is the cancel catcher";
  EXPECT_EQ(catcher->frame(), CGRectMake(0, 0, 1440, 810));
  EXPECT_EQ(p->subview->subviews()[1], p->boardView);
  EXPECT_EQ(p->boardView->frame(), CGRectMake(165, 2, 261, 766));
  EXPECT_FLOAT_EQ(p->originalY, 2);
  // The background, then three views a key: face, letter, button.
  ASSERT_EQ(p->boardView->subviews().size(), 1u + 27 * 3);
  const auto background = std::dynamic_pointer_cast<UIImageView>(p->boardView->subviews()[0]);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->frame(), CGRectMake(0, 5, 261, 756));
  // Keys Q (row 5, column 2), I (the narrowest letter) and the cancel arrow, cell by cell.
  const struct {
    int key;
    CGRect face, letter, button;
  } cases[] = {
      {16, {{87, 418}, {75, 77}}, {{110, 437}, {24, 27}}, {{92, 425}, {64, 59}}},
      {8, {{159, 181}, {75, 77}}, {{188, 201}, {12, 24}}, {{161, 189}, {64, 59}}},
      {26, {{159, 655}, {75, 77}}, {{181, 673}, {24, 25}}, {{162, 662}, {64, 59}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const auto& views = p->boardView->subviews();
    const std::size_t first = 1 + static_cast<std::size_t>(c.key) * 3;
    EXPECT_EQ(views[first]->frame(), c.face);
    EXPECT_EQ(views[first + 1]->frame(), c.letter);
    EXPECT_EQ(views[first + 2]->frame(), c.button);
    EXPECT_NE(std::dynamic_pointer_cast<UIButton>(views[first + 2]), nullptr);
  }
}

TEST_F(LetterPickerTest, AClickOnAKeyPostsItsLetterAndTheCancelsPostMinusThree) {
  const struct {
    const char* what;
    CGPoint at;
    int code;
  } cases[] = {
      {"A", keyButtonCentre(15, 23, 3, 8), 'a'},
      {"E", keyButtonCentre(87, 102, 4, 8), 'e'},
      {"M", keyButtonCentre(15, 339, 1, 8), 'm'},
      {"Q", keyButtonCentre(87, 418, 5, 7), 'q'},
      {"Z", keyButtonCentre(87, 655, 2, 7), 'z'},
      {"the arrow", keyButtonCentre(159, 655, 3, 7), -3},
      {"outside the panel", CGPointMake(700, 400), -3},
      {"left of the panel", CGPointMake(100, 5), -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    posted.clear();
    open();
    advance(0.5);
    click(c.at);
    EXPECT_EQ(posted, std::vector<int>{c.code});
    advance(0.5);
    EXPECT_FALSE(shown()) << "the picker slid away";
  }
  EXPECT_EQ(picker()->letter, keyboardManager::kCancel) << "the last choice stays";
}

TEST_F(LetterPickerTest, TheKeyboardChoosesByPhysicalKeyOnly) {
  open();
  advance(0.5);
  const struct {
    int code;
    int posts;
  } cases[] = {{12, 'q'}, {0, 'a'}, {1, 's'}, {31, 'o'}, {45, 'n'}, {46, 'm'}, {6, 'z'},
               // Digits, Return, Escape, Space, a bracket and codes past the table do nothing.
               {18, 0}, {29, 0}, {36, 0}, {53, 0}, {49, 0}, {33, 0}, {10, 0}, {47, 0}, {122, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    posted.clear();
    picker()->doEquivForMacKeyCode(c.code);
    if (c.posts == 0)
      EXPECT_TRUE(posted.empty());
    else
      EXPECT_EQ(posted, std::vector<int>{c.posts});
  }
}

TEST_F(LetterPickerTest, AClickBetweenKeysOrOnAFaceOutsideItsButtonDoesNothing) {
  open();
  advance(0.5);
  // Between the A and B faces; on the A face left of its button; the panel's bottom margin.
  for (const CGPoint p : {CGPointMake(165 + 15 + 74, 2 + 23 + 40), CGPointMake(165 + 15 + 1, 2 + 23 + 40),
                          CGPointMake(165 + 130, 2 + 760)}) {
    click(p);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(shown());
  }
}

TEST_F(LetterPickerTest, OpeningSlidesUpEasedOutAndClosingSlidesDownEasedIn) {
  const auto top = [this] {
    const auto& shownNow = picker()->boardView->presentation();
    return shownNow.center.y - shownNow.bounds.size.height / 2;
  };
  open();
  EXPECT_EQ(soundCount("KeyboardAppear.caf"), 1);
  EXPECT_TRUE(shown());
  EXPECT_NEAR(top(), 810, 1) << "it starts below the screen";
  advance(0.15);
  EXPECT_LT(top(), 406) << "an ease-out is past half way at half time";
  // The keys take clicks during the opening slide (at the places they slide to).
  click(keyButtonCentre(87, 418, 5, 7));
  EXPECT_EQ(posted, std::vector<int>{'q'}) << "posted before the slide away starts";
  advance(0.3);
  EXPECT_FALSE(shown());

  open();
  EXPECT_EQ(soundCount("KeyboardAppear.caf"), 2) << "one sound per opening";
  advance(0.5);
  EXPECT_NEAR(top(), 2, 0.5);
  picker()->doEquivForMacKeyCode(14);
  advance(0.15);
  EXPECT_GT(top(), 2);
  EXPECT_LT(top(), 406) << "an ease-in is short of half way at half time";
  // A second click during the closing slide lands on the catcher (the keys have slid away
  // already in the views' own frames): it posts again, and the slide goes on to its end.
  click(keyButtonCentre(15, 23, 3, 8));
  EXPECT_EQ(posted, (std::vector<int>{'q', 'e', -3}));
  advance(0.4);
  EXPECT_FALSE(shown());
  EXPECT_NEAR(top(), 810, 1);
}

TEST_F(LetterPickerTest, AnOpeningDuringTheClosingSlideKeepsThePicker) {
  open();
  advance(0.5);
  picker()->doEquivForMacKeyCode(14);
  advance(0.1);
  open();
  advance(1.0);
  EXPECT_TRUE(shown()) << "the interrupted close does not take the new picker away";
  EXPECT_FLOAT_EQ(static_cast<float>(picker()->boardView->frame().origin.y), 2);
}

}  // namespace

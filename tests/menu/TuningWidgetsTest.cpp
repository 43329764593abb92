// The tuning rows: what each field lets in, how numbers show and are kept, the clamps applied
// when an edit ends, and how the weight rows call their owner.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "../ReviewPicture.h"
#include "../shell/ShellTestFixture.h"
#include "UIRenderer.h"
#include "menu/TuningNumbers.h"
#include "model/ResourceManager.h"
#include "model/levelData.h"
#include "menu/customDoubleTextField.h"
#include "menu/customLevelButton.h"
#include "menu/customSlider.h"
#include "menu/customTextField.h"

namespace {
// An owner that records the balancing it is asked for.
class RecordingMaster : public customSliderMaster {
 public:
  // Holds the letterIndex of each slider passed to balanceValues, in call order, so a test can
  // check both which row called and how often.
  std::vector<int> rows;
  std::vector<float> shares;
  // Only notes the call and never writes back to the slider, so the values a test reads afterwards
  // come from the row's own clamping and not from an owner's balancing.
  void balanceValues(customSlider& s) override { rows.push_back(s.letterIndex); }
  void balanceVowels(float v) override { shares.push_back(v); }
};

// Puts five rows in one window, 40 points apart. Only the two sliders get an owner. The text rows
// are built with a null master, so their edits must also work with nobody to call.
class TuningWidgets : public ShellTest {
 protected:
  void SetUp() override {
    // The base goes first because the end of this method adds the rows to window_, which is
    // inherited from it.
    ShellTest::SetUp();
    integerRow = customTextField::initWithMaster_atOrigin_withValue_andLabel(nullptr, CGPointMake(0, 0), 5, "Swaps");
    floatRow =
        customTextField::initWithMaster_atOrigin_withValue_andLabel_isFloat(nullptr, CGPointMake(0, 40), 5, "Rate", true);
    doubleRow = customDoubleTextField::initWithMaster_atOrigin_withValue1_andLabel1_withValue2_andLabel2(
        nullptr, CGPointMake(0, 80), 7.5f, "Bonus", 250, "after");
    // The two sliders differ in how they report: this one has index 4 and calls balanceValues,
    // while the macro row below has index -1 and calls balanceVowels with its value.
    letter = customSlider::initWithMaster_atOrigin_withValue_withScore_andLabel_andIndex(&master, CGPointMake(0, 120),
                                                                                         11.78f, 1, "E", 4);
    blend = customSlider::initWithMaster_atOrigin_withValue_withScore_andLabel_andIndex_isMacro(
        &master, CGPointMake(0, 160), 37.37f, 0, "blend", -1, true);
    for (const Ref<UIView>& row : std::vector<Ref<UIView>>{integerRow, floatRow, doubleRow, letter, blend})
      window_->addSubview(row);
  }
  void TearDown() override {
    // The rows leave the window while it is still there, so this has to come before the base's
    // TearDown.
    for (const Ref<UIView>& row : std::vector<Ref<UIView>>{integerRow, floatRow, doubleRow, letter, blend})
      row->removeFromSuperview();
    ShellTest::TearDown();
  }
  // Types `text` into an emptied field the way a player does, then ends the edit.
  static void type(UITextField& field, const std::string& text) {
    // Emptied first so that the inserted text is the whole content; otherwise "3" typed into a
    // score showing "1" would be read together with the old digit.
    field.setText("");
    // On failure ASSERT_TRUE leaves only this helper. The calling test goes on, and its later
    // checks then fail against the old value.
    ASSERT_TRUE(field.becomeFirstResponder());
    field.insertText(text);
    // Ending the edit belongs to the helper because the values, clamps and owner calls are all
    // checked after this point.
    field.resignFirstResponder();
  }

  // Declared before the rows, so it is destroyed after them; the sliders were given its address.
  RecordingMaster master;
  Ref<customTextField> integerRow, floatRow;
  Ref<customDoubleTextField> doubleRow;
  Ref<customSlider> letter, blend;
};

TEST_F(TuningWidgets, RowsHaveTheirFrames) {
  // A row's frame is in window coordinates, while the field frames below are relative to their own
  // row. At 40 high, rows placed 40 apart touch without overlapping.
  EXPECT_TRUE(doubleRow->frame() == CGRectMake(0, 80, 320, 40));
  EXPECT_TRUE(integerRow->valueField->frame() == CGRectMake(245, 10, 70, 30));
  EXPECT_TRUE(doubleRow->value2Field->frame() == CGRectMake(255, 10, 60, 30));
  EXPECT_TRUE(letter->slider->frame() == CGRectMake(10, 20, 170, 20));
  EXPECT_TRUE(letter->scoreField->frame() == CGRectMake(255, 10, 60, 30));
  EXPECT_TRUE(blend->valueField->frame() == CGRectMake(250, 10, 60, 30));
  // A macro row has no score field, so code that handles both kinds of slider row must expect null
  // here.
  EXPECT_EQ(blend->scoreField, nullptr);
  EXPECT_FLOAT_EQ(blend->slider->maximumValue(), 99.9f);
  EXPECT_EQ(letter->valueField->placeholder(), "11.78");
  EXPECT_EQ(letter->scoreField->placeholder(), "1");
}

// Asks each row's delegate method directly instead of typing, so a refusal can be tied to one
// field, its current text and one replacement. The range is passed as 0, 0 throughout.
TEST_F(TuningWidgets, FilterTable) {
  enum Field { Int, Dbl1, Dbl2, Weight, Score };
  struct Case {
    Field field;
    const char* before;
    const char* replacement;
    bool accepted;
  };
  // A second point is refused ("1.2" plus "."), but a digit after the first is fine ("1.2" plus
  // "5"). One bad character refuses the whole replacement, as in "3a". An empty replacement, which
  // is a deletion, is let through. Of the rows here only the integer row takes a minus. The score
  // takes 1 to 4 but neither 0 nor 5.
  const Case cases[] = {
      {Int, "", "-", true},      {Dbl1, "", "-", false},  {Dbl2, "", "-", false}, {Weight, "", "-", false},
      {Int, "12", ".", true},    {Dbl1, "1", ".", true},  {Weight, "3", ".", true},
      {Int, "1.2", ".", false},  {Dbl2, "2.", ".", false}, {Weight, "3.5", ".", false}, {Int, "1.2", "5", true},
      {Int, "", "3a", false},    {Dbl1, "", "3a", false}, {Weight, "", "3a", false}, {Score, "", "3a", false},
      {Score, "", "0", false},   {Score, "", "5", false}, {Score, "", ".", false}, {Score, "", "1234", true},
      {Int, "", "12.5", true},   {Int, "9", "", true},    {Score, "2", "", true},
  };
  for (const Case& c : cases) {
    UITextField* field = nullptr;
    UITextFieldDelegate* row = nullptr;
    // Weight and Score share one delegate, the letter row, which must tell them apart by the field
    // it is handed.
    switch (c.field) {
      case Int: field = integerRow->valueField.get(), row = integerRow.get(); break;
      case Dbl1: field = doubleRow->value1Field.get(), row = doubleRow.get(); break;
      case Dbl2: field = doubleRow->value2Field.get(), row = doubleRow.get(); break;
      case Weight: field = letter->valueField.get(), row = letter.get(); break;
      case Score: field = letter->scoreField.get(), row = letter.get(); break;
    }
    field->setText(c.before);
    // The point rule looks at the weight text even for the score field. Emptying it means "." is
    // refused by the score's own character set, not because of a point left in the weight.
    if (c.field == Score) letter->valueField->setText("");
    EXPECT_EQ(row->textField_shouldChangeCharactersInRange_replacementString(field, 0, 0, c.replacement), c.accepted)
        << "field " << c.field << " before \"" << c.before << "\" replacement \"" << c.replacement << "\"";
  }
}

TEST_F(TuningWidgets, ScoreFieldJudgesThePointOnTheWeightText) {
  // The weight field's point decides, but the score's own set has no point anyway.
  letter->valueField->setText("3.5");
  EXPECT_TRUE(letter->textField_shouldChangeCharactersInRange_replacementString(letter->scoreField.get(), 0, 0, "3"));
  letter->valueField->setText("3");
  // The score's point must not count against the weight: with "3" in the weight field a first
  // point is still accepted.
  letter->scoreField->setText("1.");
  EXPECT_TRUE(letter->textField_shouldChangeCharactersInRange_replacementString(letter->valueField.get(), 0, 0, "."));
}

TEST_F(TuningWidgets, ValuesShownAndKept) {
  // Setting a value from code cuts the fraction in both text and value, giving 12. Typing the same
  // number, just below, keeps 12.9 in both.
  integerRow->setValue(12.9f);
  EXPECT_EQ(integerRow->valueField->text(), "12");
  EXPECT_EQ(integerRow->value, 12);
  type(*integerRow->valueField, "12.9");
  EXPECT_FLOAT_EQ(integerRow->value, 12.9f);
  EXPECT_EQ(integerRow->valueField->text(), "12.9");

  // One decimal is shown. 2.25 is exact in binary, so it is a true tie and goes to the even digit:
  // "2.2", not "2.3".
  floatRow->setValue(2.25f);
  EXPECT_EQ(floatRow->valueField->text(), "2.2");
  floatRow->setValue(-3.5f);
  EXPECT_EQ(floatRow->valueField->text(), "-3.5");

  // The text drops the fraction but the stored number does not: 7.5 shows as "7" and stays 7.5.
  EXPECT_EQ(doubleRow->value1Field->text(), "7");
  EXPECT_EQ(doubleRow->value2Field->text(), "250");
  EXPECT_FLOAT_EQ(doubleRow->value1, 7.5f);
  type(*doubleRow->value2Field, "300.5");
  EXPECT_FLOAT_EQ(doubleRow->value2, 300.5f);
  // Ending an edit in the second field must not read the first one again, or its shown "7" would
  // replace the stored 7.5.
  EXPECT_FLOAT_EQ(doubleRow->value1, 7.5f);

  EXPECT_EQ(letter->valueField->text(), "11.78");
  EXPECT_EQ(letter->scoreField->text(), "1");
  type(*letter->scoreField, "3");
  EXPECT_EQ(letter->score, 3);
  EXPECT_TRUE(master.rows.empty());  // a score is not a weight: no balancing
}

TEST_F(TuningWidgets, ClampsAtEndOfEditing) {
  struct Case {
    bool blendRow;
    const char* typed;
    float value;
    float slider;
  };
  // The macro row limits value and slider alike to 0.1 through 99.9. The letter row limits them
  // separately: the value stops at 100 and the slider at 0.01 and 25, so "40" keeps the value 40
  // with the slider at 25. Empty text counts as 0.
  const Case cases[] = {
      {true, "150", 99.9f, 99.9f}, {true, "0", 0.1f, 0.1f},    {true, "99.9", 99.9f, 99.9f}, {true, "50", 50, 50},
      {false, "40", 40, 25},       {false, "150", 100, 25},     {false, "0", 0, 0.01f},       {false, "", 0, 0.01f},
  };
  for (const Case& c : cases) {
    customSlider& row = c.blendRow ? *blend : *letter;
    type(*row.valueField, c.typed);
    EXPECT_EQ(row.value, c.value) << c.typed;
    EXPECT_FLOAT_EQ(row.slider->value(), c.slider) << c.typed;
  }
  // The owner hears the clamped share, once per edit: the typed 150 arrives as 99.9 and 0 as 0.1.
  EXPECT_EQ(master.shares, (std::vector<float>{99.9f, 0.1f, 99.9f, 50}));
  // Each letter edit reports the row, including the one that ended with empty text.
  EXPECT_EQ(master.rows, (std::vector<int>{4, 4, 4, 4}));
}

// An owner that sets rows while balancing relies on this silence; a callback from setValue would
// send it into its own balancing again.
TEST_F(TuningWidgets, SetValueNeverCallsBackAndSliderKeepsTheRange) {
  letter->setValue(40);
  blend->setValue(60);
  EXPECT_EQ(letter->value, 40);
  EXPECT_EQ(letter->valueField->text(), "40.00");
  // The slider stops at its maximum of 25, and that limit must not flow back into the value, which
  // stays 40.
  EXPECT_FLOAT_EQ(letter->slider->value(), 25);
  EXPECT_TRUE(master.rows.empty());
  EXPECT_TRUE(master.shares.empty());
}

TEST_F(TuningWidgets, SliderMovedTellsTheOwnerOnce) {
  letter->slider->setValue(12.5f);
  // Setting the slider from code sends no action by itself, so the event of a player's drag is
  // sent by hand.
  letter->slider->sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_EQ(letter->value, 12.5f);
  EXPECT_EQ(letter->valueField->text(), "12.50");
  // The braces make a list with the single element 4, not four elements, so a second call would
  // fail the check.
  EXPECT_EQ(master.rows, std::vector<int>{4});
  blend->slider->setValue(40);
  blend->slider->sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_EQ(master.shares, std::vector<float>{40});
}

// Renders the rows over the developer screens' dark backdrop, for review by eye.
TEST_F(TuningWidgets, RowsRenderReadably) {
  auto backdrop = UIView::create(CGRectMake(0, 0, 1440, 810));
  backdrop->setBackgroundColor(UIColor::colorWithWhite_alpha(0.8, 1));
  // Index 0 puts the backdrop behind the rows, which SetUp has already added.
  window_->insertSubview_atIndex(backdrop, 0);
  const LabelsOnPicture labels = renderForReview(*window_, "tuning-rows.png");
  EXPECT_GE(labels.checked, 4) << "every row's caption";
  EXPECT_EQ(labels.unreadable, std::vector<std::string>{});
  // TearDown takes out only the five rows, so the backdrop is removed here.
  backdrop->removeFromSuperview();
}

TEST(TuningNumbers, TypedNumbersBeyondTheIntegerRangeSaturate) {
  struct Case {
    const char* text;
    int expected;
  };
  // Fractions are cut toward zero, so "-3.5" gives -3, not -4. Reading stops at the first
  // character that does not fit: "3a" is 3 and "abc" is 0. "1e400" shows that exponents are read,
  // and it is too large even for a double. As a float, 2147483647 rounds up to 2147483648, one
  // past INT_MAX, so the limit itself needs saturation too.
  const Case cases[] = {{"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"7.9", 7},   {"-3.5", -3},
                        {"12.5", 12},             {"3a", 3},                 {"abc", 0},   {"", 0},
                        {"1e400", INT_MAX},       {"2147483647", INT_MAX},   {".5", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TuningNumbers::truncated(TuningNumbers::leadingFloat(c.text)), c.expected) << c.text;
}

TEST_F(TuningWidgets, IntegerRowGivenAHugeNumberSaturates) {
  integerRow->setValue(TuningNumbers::leadingFloat("99999999999"));
  EXPECT_EQ(integerRow->valueField->text(), "2147483647");
}

// The level rows read the live level list of the settings object.
class LevelRows : public ShellTest, public customLevelButtonMaster {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResourceManager::initialize();
    auto& levels = ResourceManager::instance()->tuning.levelList;
    // Cleared so that indexes 0 and 1 are exactly the two levels added below, with 8 and 12 words.
    levels.clear();
    for (int words : {8, 12}) {
      auto level = std::make_shared<levelData>();
      level->numWordsNextLevel = words;
      levels.push_back(level);
    }
  }
  void TearDown() override {
    // Ended before the base is torn down, in the reverse order of SetUp.
    ResourceManager::end();
    ShellTest::TearDown();
  }
  void showLevelOptions(bool show) override { shown.push_back(show); }
  std::vector<bool> shown;
};

TEST_F(LevelRows, TitledAndFilledFromTheirLevel) {
  auto first = customLevelButton::initWithMaster_atOrigin_withIndex(this, CGPointMake(0, 537 + 280), 0);
  // The title counts from one while the index counts from zero, so row 0 reads "LEVEL 1".
  EXPECT_EQ(first->button->currentTitle(), "LEVEL 1");
  EXPECT_TRUE(first->button->frame() == CGRectMake(10, 10, 80, 30));
  EXPECT_TRUE(first->valueField->frame() == CGRectMake(265, 10, 50, 30));
  EXPECT_EQ(first->value, 8);
  EXPECT_EQ(first->valueField->text(), "8");

  auto second = customLevelButton::initWithMaster_atOrigin_withIndex(this, CGPointMake(0, 537 + 320), 1);
  second->button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The press stores the zero-based index of the row and then, as the next check shows, asks the
  // owner once to show the options.
  EXPECT_EQ(ResourceManager::instance()->level.curLevel, 1);
  EXPECT_EQ(shown, std::vector<bool>{true});
}

TEST_F(LevelRows, EditsTruncateAndSaturate) {
  auto row = customLevelButton::initWithMaster_atOrigin_withIndex(this, CGPointZero, 0);
  window_->addSubview(row);
  EXPECT_FALSE(row->textField_shouldChangeCharactersInRange_replacementString(row->valueField.get(), 0, 0, "-"));
  // A point may be typed although the row keeps whole numbers; the fraction is dropped when the
  // edit ends.
  EXPECT_TRUE(row->textField_shouldChangeCharactersInRange_replacementString(row->valueField.get(), 0, 0, "."));
  // Unlike the integer tuning row, which keeps a typed 12.9, this row stores 12. Empty text
  // becomes 0, and a number too large for an int stops at INT_MAX.
  for (auto [typed, expected] : {std::pair{"12.9", 12}, std::pair{"99999999999", INT_MAX}, std::pair{"", 0}}) {
    row->valueField->setText("");
    ASSERT_TRUE(row->valueField->becomeFirstResponder());
    row->valueField->insertText(typed);
    row->valueField->resignFirstResponder();
    EXPECT_EQ(row->value, expected) << typed;
  }
  row->setValue(30.7f);
  EXPECT_EQ(row->valueField->text(), "30");
  // This fixture's TearDown knows nothing of rows, so a test that adds one to the window takes it
  // out itself.
  row->removeFromSuperview();
}

TEST_F(LevelRows, ARowWithoutALevelKeepsItsValue) {
  auto row = customLevelButton::initWithMaster_atOrigin_withIndex(this, CGPointZero, 1);
  // The row is built while level 1 exists, then the list shrinks to one entry, leaving index 1
  // past the end. Setting and resetting must then keep the row's own 5 and not reach into the
  // list.
  ResourceManager::instance()->tuning.levelList.resize(1);
  row->setValue(5);
  row->resetValue();
  EXPECT_EQ(row->value, 5);
  EXPECT_EQ(row->valueField->text(), "5");
}
}  // namespace

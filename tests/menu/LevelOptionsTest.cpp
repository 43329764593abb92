// The level tuning screen: its rows, the two balancing passes of the letter weights, the
// level defaults of the run, the reset of the weights and what DONE writes into the level.
#include <gtest/gtest.h>

#include <numeric>

#include "../ReviewPicture.h"
#include "DeveloperScreenTest.h"
#include "UIRenderer.h"
#include "UISwitch.h"
#include "menu/customTextField.h"
#include "menu/gsGameOptions.h"
#include "menu/gsLevelOptions.h"

namespace {

// The weights from A to Z, which add up to 100. The five vowels make 7.78 + 11.78 + 8.13 + 6.21 +
// 3.47 = 37.37 of it and the other letters 62.63; the tests below derive their numbers from these
// sums.
constexpr float kDefaults[26] = {7.78f, 2.08f, 3.81f, 3.92f, 11.78f, 1.41f, 2.93f, 2.37f, 8.13f,
                                 0.21f, 1.17f, 5.42f, 2.83f, 6.23f, 6.21f,  2.88f, 0.18f, 7.23f,
                                 9.45f, 6.13f, 3.47f, 0.97f, 1.02f, 0.31f,  1.64f, 0.44f};
// A, E, I, O and U. Y, at index 24, counts with the rest.
constexpr bool isVowel(int i) { return i == 0 || i == 4 || i == 8 || i == 14 || i == 20; }

class LevelOptions : public DeveloperScreenTest<> {
 protected:
  // The level is chosen and its weights are reset before the level screen opens, because its rows
  // are filled from the live level at that point. The wait at the end outlasts the 0.5-s curl.
  void SetUp() override {
    DeveloperScreenTest::SetUp();
    delegate->setPreferences(5);
    delegate->displayOptions(true);
    options = std::static_pointer_cast<gsGameOptions>(delegate->optionsView());
    // Level 3, with the built-in default weights.
    ResourceManager::instance()->setCurLevel(2);
    live().resetLetterWeights();
    options->showLevelOptions(true);
    screen = options->levelOptionsView;
    advance(0.6);
  }
  // The live level is separate from the record in the tuning set's level list; DONE has to write
  // both.
  static LevelState& live() { return ResourceManager::instance()->level; }
  float weight(int i) const { return screen->weightList[i]->value; }
  float total() const {
    float sum = 0;
    for (const auto& row : screen->weightList) sum += row->value;
    return sum;
  }
  // valList holds rows of several kinds and the casts are unchecked, so the index must match the
  // kind: switches such as rows 0, 1 and 7, number fields such as 2 and 18, and the blend slider.
  customSlider& blend() const { return static_cast<customSlider&>(*screen->valList[gsLevelOptions::kBlendRow]); }
  customTextField& number(int row) const { return static_cast<customTextField&>(*screen->valList[row]); }
  UISwitch& toggle(int row) const { return static_cast<UISwitch&>(*screen->valList[row]); }

  Ref<gsGameOptions> options;
  Ref<gsLevelOptions> screen;
};

TEST_F(LevelOptions, RowsAndBanner) {
  EXPECT_EQ(screen->bannerLabel->text(), "OPTIONS - 5, LEVEL - 3");
  // Rows 0 to 18 take 19 * 40 = 760 points, the 26 letters go on to 1800, and the blend row ends
  // at 1840 inside the 2080.
  EXPECT_TRUE(screen->scrollView->contentSize() == CGSizeMake(320, 2080));
  EXPECT_TRUE(screen->valList[0]->frame() == CGRectMake(220, 10, 79, 27));
  EXPECT_TRUE(screen->valList[7]->frame() == CGRectMake(220, 290, 79, 27));
  EXPECT_TRUE(screen->valList[2]->frame() == CGRectMake(0, 80, 320, 40));
  EXPECT_TRUE(screen->valList[18]->frame() == CGRectMake(0, 720, 320, 40));
  EXPECT_TRUE(blend().frame() == CGRectMake(0, 1800, 320, 40));
  EXPECT_TRUE(blend().isMacro);
  // The index -1 and the isMacro flag tell the blend row from a letter, though both are sliders of
  // one class.
  EXPECT_EQ(blend().letterIndex, -1);
  ASSERT_EQ(screen->weightList.size(), 26u);
  EXPECT_TRUE(screen->weightList[25]->frame() == CGRectMake(0, 760 + 25 * 40, 320, 40));
  EXPECT_EQ(screen->weightList[4]->letterIndex, 4);
  EXPECT_EQ(number(2).value, live().swapCount);
  EXPECT_EQ(toggle(0).isOn(), live().newBoard);
  EXPECT_EQ(blend().valueField->text(), "37.37") << "the vowel share of the default weights";
  EXPECT_EQ(screen->buttons.size(), 4u);
}

TEST_F(LevelOptions, OneLetterChangedRescalesTheOthers) {
  type(*screen->weightList[4]->valueField, "21.78");
  EXPECT_FLOAT_EQ(weight(4), 21.78f);
  for (int i = 0; i < 26; ++i) {
    if (i == 4) continue;
    // The other letters shared 100 - 11.78 = 88.22 and now share 78.22, so each is multiplied by
    // 78.22 / 88.22. A goes from 7.78 to about 6.90.
    EXPECT_NEAR(weight(i), kDefaults[i] * 78.22 / 88.22, 1e-4) << char('A' + i);
  }
  EXPECT_NEAR(total(), 100, 1e-4);
  // 21.78 and the other four vowels (37.37 - 11.78) scaled.
  EXPECT_NEAR(blend().value, 21.78 + 25.59 * 78.22 / 88.22, 1e-4);
  // The blend row follows a letter's edit: 21.78 and the scaled 22.69 make 44.47.
  EXPECT_EQ(blend().valueField->text(), "44.47");
}

TEST_F(LevelOptions, TheBlendRowRescalesVowelsAgainstTheRest) {
  // The vowels grow by 50 / 37.37 and the rest shrink by 50 / 62.63, so proportions within each
  // group stay. E goes from 11.78 to about 15.76.
  type(*blend().valueField, "50");
  for (int i = 0; i < 26; ++i)
    EXPECT_NEAR(weight(i), isVowel(i) ? kDefaults[i] * 50 / 37.37 : kDefaults[i] * 50 / 62.63, 1e-4) << char('A' + i);
  EXPECT_NEAR(total(), 100, 1e-4);
}

TEST_F(LevelOptions, ALetterAtAHundredZeroesTheRestForGood) {
  // With A at 100 nothing is left for the others, so they are scaled to 0. Zeros cannot be scaled
  // up again, so lowering A to 30 leaves the total at 30.
  type(*screen->weightList[0]->valueField, "100");
  for (int i = 1; i < 26; ++i) EXPECT_EQ(weight(i), 0) << char('A' + i);
  type(*screen->weightList[0]->valueField, "30");
  for (int i = 1; i < 26; ++i) EXPECT_EQ(weight(i), 0) << char('A' + i);
  EXPECT_EQ(weight(0), 30);
}

TEST_F(LevelOptions, WithoutVowelsTheBlendOnlyScalesTheRest) {
  // setValue changes a row without balancing the others, so the remaining letters keep their
  // default weights here.
  for (int i : gsLevelOptions::vowelIndex) screen->weightList[i]->setValue(0);
  // The rest are scaled by 60 / 100, not 60 / 62.63: their old share counts as 100 less the
  // vowels' 0. B goes from 2.08 to 1.248, and the vowels, being 0, stay 0.
  type(*blend().valueField, "40");
  for (int i = 0; i < 26; ++i)
    EXPECT_NEAR(weight(i), isVowel(i) ? 0 : kDefaults[i] * 60 / 100, 1e-5) << char('A' + i);
}

TEST_F(LevelOptions, DoneSavesIntoTheLevelAndCloses) {
  type(*number(2).valueField, "3.7");
  type(*number(18).valueField, "99999999999");
  toggle(0).setOn(!live().newBoard);
  const bool board = toggle(0).isOn();
  type(*screen->weightList[3]->scoreField, "4");
  type(*screen->weightList[3]->valueField, "5");
  // Read after the edit of D, which has already rescaled B; the record must get this number and
  // not the default.
  const float b = weight(1);
  screen->doDone();
  const auto& record = *ResourceManager::instance()->tuning.levelList[2];
  // The fraction is cut, and the same 3 must be in the live level and in the list's record.
  EXPECT_EQ(live().swapCount, 3);
  EXPECT_EQ(record.swapCount, 3);
  EXPECT_EQ(record.minimumWordSize, INT_MAX);
  EXPECT_EQ(record.newBoard, board);
  EXPECT_EQ(record.letterScores[3], 4);
  EXPECT_FLOAT_EQ(record.letterWeights[3], 5);
  EXPECT_FLOAT_EQ(record.letterWeights[1], b);
  EXPECT_EQ(screen->superview(), nullptr);
  EXPECT_EQ(options->levelOptionsView, nullptr);
}

TEST_F(LevelOptions, LevelDefaultsOfTheRun) {
  const int swaps = live().swapCount;
  type(*number(2).valueField, "9");
  // With no level defaults set in this run the call changes nothing, so the typed 9 stays on the
  // screen and out of the live level.
  screen->doUseDef();
  EXPECT_EQ(number(2).value, 9) << "nothing before the first SET Def";
  EXPECT_EQ(live().swapCount, swaps);

  toggle(1).setOn(true);
  type(*screen->weightList[4]->valueField, "21.78");
  type(*screen->weightList[4]->scoreField, "3");
  screen->doSetDef();
  // The blend followed from E's edit, so it is kept here to compare with after the defaults come
  // back.
  const float blendAfterSet = blend().value;
  type(*number(2).valueField, "1");
  toggle(1).setOn(false);
  // Moves E and the other weights away from what was set, so their return is the work of doUseDef.
  type(*blend().valueField, "60");
  type(*screen->weightList[4]->scoreField, "1");
  screen->doUseDef();
  EXPECT_EQ(number(2).valueField->text(), "9");
  EXPECT_TRUE(toggle(1).isOn());
  EXPECT_FLOAT_EQ(weight(4), 21.78f);
  EXPECT_EQ(screen->weightList[4]->score, 3);
  EXPECT_EQ(screen->weightList[4]->scoreField->text(), "3");
  EXPECT_FLOAT_EQ(blend().value, blendAfterSet);
}

TEST_F(LevelOptions, ResetBringsTheDefaultWeightsOnly) {
  type(*screen->weightList[4]->valueField, "30");
  type(*screen->weightList[4]->scoreField, "4");
  // With E at 30 the blend stands at 30 + 25.59 * 70 / 88.22, about 50.30, while the default
  // weights would make it 37.37. The check after the reset rests on that difference.
  const float blendBefore = blend().value;
  screen->doReset();
  for (int i = 0; i < 26; ++i) EXPECT_FLOAT_EQ(weight(i), kDefaults[i]) << char('A' + i);
  EXPECT_EQ(screen->weightList[4]->score, 4);
  EXPECT_EQ(blend().value, blendBefore) << "until the next balancing or refresh";
}

TEST_F(LevelOptions, OwnFieldFilter) {
  // The field belongs to no row of the screen: the filter judges the field it is given.
  auto field = UITextField::create(CGRectMake(0, 0, 50, 30));
  struct Case {
    const char* before;
    const char* replacement;
    bool accepted;
  };
  for (const Case& c : {Case{"", "-", false}, Case{"1", ".", true}, Case{"1.5", ".", false}, Case{"1.5", "7", true},
                        Case{"", "3a", false}, Case{"4", "", true}}) {
    field->setText(c.before);
    EXPECT_EQ(screen->textField_shouldChangeCharactersInRange_replacementString(field.get(), 0, 0, c.replacement),
              c.accepted)
        << "\"" << c.before << "\" + \"" << c.replacement << "\"";
  }
}

// The top of the screen, scrolled to the letters and to the blend: every label shown stands out
// from what is drawn under it. The pictures are kept for review by eye.
TEST_F(LevelOptions, RendersReadably) {
  // At offset 700 the "Minimum word" row, at 720, stands 20 points below the top of the view, with
  // the letters after it.
  const struct {
    CGFloat offset;
    const char* picture;
    int labels;  // at least the names of the rows shown whole
  } views[] = {{0, "level-options.png", 18},            // "New board:" to "Gigawatts on board"
               {700, "level-options-letters.png", 18},  // "Minimum word", A to Q
               {1343, "level-options-blend.png", 12}};  // P to Z, "Vowel blend"
  for (const auto& v : views) {
    screen->scrollView->setContentOffset(CGPointMake(0, v.offset));
    expectRendersReadably(*window_, v.picture, v.labels, screen.get());
  }
}

}  // namespace

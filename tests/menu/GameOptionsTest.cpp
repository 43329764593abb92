// The developer tuning overlay: its layout on the desktop, what its rows and preset fields save,
// the stored default set, the level rows against level lists of another length, the keyboard,
// the Gigawatt reset and the 0.5-s flip and curls.
#include <gtest/gtest.h>

#include <climits>

#include "../ReviewPicture.h"
#include "DeveloperScreenTest.h"
#include "NSUserDefaults.h"
#include "UIRenderer.h"
#include "economy/gigawattManager.h"
#include "menu/customDoubleTextField.h"
#include "menu/customTextField.h"
#include "menu/gsGameOptions.h"

namespace {

// The game's screen manager, noting what the stored set held when the overlay asked to go.
class Delegate : public vorlixAppDelegate {
 public:
  // Holds one entry for each displayOptions call, in call order. The two tests that hide an
  // overlay they built share the type, and the DONE test clears the list first so that it compares
  // one entry.
  std::vector<std::string> asked;
  void displayOptions(bool show) override {
    const auto defaults = NSUserDefaults::standardUserDefaults();
    // Noted before the base class acts, so the number is what the stored set held at the moment of
    // the request. If DONE asked to go before it stored, the entry would carry the old cascade
    // value.
    asked.push_back(std::string(show ? "show" : "hide") + " stored cascade " +
                    std::to_string(defaults->integerForKey("bonusCascadeWords5")));
    vorlixAppDelegate::displayOptions(show);
  }
};

class GameOptions : public DeveloperScreenTest<Delegate> {
 protected:
  // The gigawatt manager ends while the settings object still exists. The base teardown then takes
  // the overlay down and ends the settings.
  void TearDown() override {
    gigawattManager::end();
    DeveloperScreenTest::TearDown();
  }
  // Selects set 5, as the screen manager does, and takes its new overlay; or, given a number
  // of levels, makes the set that long and builds an overlay for it.
  Ref<gsGameOptions> build(int levels = -1) {
    // Selecting the set comes first in both cases. A negative `levels` then takes the overlay the
    // delegate holds; otherwise the list gets its length before makeScreen, because the overlay
    // makes one row for each level it finds. An overlay made that way is not the delegate's own
    // optionsView.
    delegate->setPreferences(5);
    if (levels < 0) return std::static_pointer_cast<gsGameOptions>(delegate->optionsView());
    resizeLevels(levels);
    const ScreenClass* options = ScreenClass::named("gsGameOptions");
    return std::static_pointer_cast<gsGameOptions>(options->makeScreen(CGRectMake(0, 0, 768, 1024), delegate.get()));
  }
  // The live level list made `n` long, level i needing 100 + i words.
  static void resizeLevels(int n) {
    auto& levels = settings().tuning.levelList;
    // Shrinking drops records from the end and growing adds null pointers, which the loop fills
    // with new records. Records that were there stay and only their word count is overwritten, so
    // level 4 needs 104 words after each call.
    levels.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      if (!levels[i]) levels[i] = std::make_shared<levelData>();
      levels[i]->numWordsNextLevel = 100 + i;
    }
  }
  // The cast is unchecked, so `i` must be a row with a single value field. Row 4 holds a pair of
  // fields and rows 5 and 12 are switches; the tests cast those themselves.
  static customTextField& row(const gsGameOptions& s, int i) { return static_cast<customTextField&>(*s.valList[i]); }
};

TEST_F(GameOptions, DesktopLayout) {
  const auto screen = build();
  EXPECT_EQ(screen->bannerLabel->text(), "OPTIONS - 5");
  EXPECT_TRUE(screen->subview->frame() == CGRectMake(0, 0, 768, 810));
  // The 320-point column is centred on the 768-point width: (768 - 320) / 2 = 224. It ends at 20 +
  // 737 = 757, 8 points above the buttons at 765.
  EXPECT_TRUE(screen->scrollView->frame() == CGRectMake(224, 20, 320, 737));
  ASSERT_EQ(screen->buttons.size(), 3u);
  EXPECT_TRUE(screen->buttons[0]->frame() == CGRectMake(238, 765, 83, 37));
  EXPECT_TRUE(screen->buttons[2]->frame() == CGRectMake(457, 765, 72, 37));
  EXPECT_EQ(screen->buttons[2]->currentTitle(), "DONE");
  // Rows 0 to 4 take 5 * 40 = 200 points, the preset controls follow from 200 to 537, and the
  // later rows count their places from 537.
  EXPECT_TRUE(screen->presetControlsView->frame() == CGRectMake(0, 200, 320, 337));
  EXPECT_TRUE(screen->startAtLevel->frame() == CGRectMake(253, 13, 40, 31));
  EXPECT_TRUE(screen->groupSwapThreshhold->frame() == CGRectMake(182, 296, 53, 31));
  const int n = static_cast<int>(screen->levelButtonList.size());
  ASSERT_EQ(n, static_cast<int>(settings().tuning.levelList.size()));
  struct Place {
    int row;
    CGFloat y;
  };
  // The level rows stand between row 12 and the rows above it, so rows 13 and on move down by 40
  // for each level. With 15 levels row 13 lies at 537 + 320 + 600 = 1457 and row 29, sixteen rows
  // on, at 2097.
  for (const Place& p : {Place{0, 0}, Place{4, 160}, Place{7, 537 + 80}, Place{11, 537 + 240},
                         Place{13, 537 + 320 + 40.0 * n}, Place{29, 537 + 320 + 40.0 * n + 16 * 40}})
    EXPECT_EQ(screen->valList[p.row]->frame().origin.y, p.y) << "row " << p.row;
  // A switch row: the switch at (220, y + 10), its label at (0, y + 15) beside it.
  EXPECT_TRUE(screen->valList[5]->frame() == CGRectMake(220, 537 + 10, 79, 27));
  EXPECT_TRUE(screen->valList[12]->frame() == CGRectMake(220, 537 + 280 + 40.0 * n + 10, 79, 27));
  // The level rows begin at 537 + 280 = 817, so index 2 lies at 897. Indices count from 0 and
  // titles from 1, hence LEVEL 3.
  EXPECT_EQ(screen->levelButtonList[2]->frame().origin.y, 537 + 280 + 80);
  EXPECT_EQ(screen->levelButtonList[2]->button->currentTitle(), "LEVEL 3");
}

TEST_F(GameOptions, ContentHeightFollowsTheNumberOfLevels) {
  // The lengths first fall and then rise, so resizeLevels both drops and adds records. For 15
  // levels the height is 1777 + 600 = 2377, for 6 it is 2017.
  for (int levels : {15, 10, 6, 24, 30}) {
    const auto screen = build(levels);
    EXPECT_EQ(screen->levelButtonList.size(), static_cast<std::size_t>(levels));
    EXPECT_EQ(screen->scrollView->contentSize().height, 1777 + 40 * levels) << levels;
    EXPECT_EQ(screen->scrollView->contentSize().width, 320);
  }
}

// The filter is called directly with an empty range at 0, so the answer rests on the field's text
// and the replacement. A second point is refused, one bad character refuses the whole of "3a", and
// an empty replacement, which is a deletion, passes.
TEST_F(GameOptions, PresetFieldFilter) {
  const auto screen = build();
  struct Case {
    const char* before;
    const char* replacement;
    bool accepted;
  };
  const Case cases[] = {{"", "-", false},  {"12", ".", true}, {"1.2", ".", false}, {"1.2", "5", true},
                        {"", "3a", false}, {"9", "", true},   {"", "0123456789", true}};
  UITextField& field = *screen->jumpSwapBonus;
  for (const Case& c : cases) {
    field.setText(c.before);
    EXPECT_EQ(screen->textField_shouldChangeCharactersInRange_replacementString(&field, 0, 0, c.replacement),
              c.accepted)
        << "\"" << c.before << "\" + \"" << c.replacement << "\"";
  }
}

TEST_F(GameOptions, WhatDoneSavesAndInWhichOrder) {
  const auto screen = build();
  delegate->displayOptions(true);
  // The fraction is cut towards zero on saving: 7.9 becomes 7 and -3.5 becomes -3, where rounding
  // down would give -4. Row 7 feeds a float and keeps its 2.75.
  type(*row(*screen, 0).valueField, "7.9");
  type(*row(*screen, 1).valueField, "-3.5");
  type(*row(*screen, 7).valueField, "2.75");
  // This is larger than an int can hold and must be saved as INT_MAX, not wrapped round. The
  // preset field below gets the same number, because rows and preset fields are separate ways into
  // the set.
  type(*row(*screen, 13).valueField, "99999999999");
  auto& pair = static_cast<customDoubleTextField&>(*screen->valList[4]);
  type(*pair.value1Field, "4.5");
  type(*pair.value2Field, "250");
  std::static_pointer_cast<UISwitch>(screen->valList[5])->setOn(!settings().tuning.wordLengthMultiply);
  // Worked out before DONE, which overwrites the live value it is derived from.
  const bool switched = !settings().tuning.wordLengthMultiply;
  // The preset fields need no edit to be begun and ended: saving reads their text as it stands.
  // The rows are typed into, since they take their value when the edit ends.
  screen->jumpSwapBonus->setText("12.5");
  screen->reverseSwapThreshhold->setText("99999999999");
  screen->startAtLevel->setText("3");
  type(*screen->levelButtonList[1]->valueField, "42");
  // Drops the entry of the call that put the overlay up, so what remains was asked by doDone.
  delegate->asked.clear();

  screen->doDone();
  const PreferenceSet& set = settings().tuning;
  EXPECT_EQ(set.bonusCascadeWords, 7);
  EXPECT_EQ(set.multipleWordBonus, -3);
  EXPECT_FLOAT_EQ(set.letterValue_tier1, 2.75f);
  EXPECT_EQ(set.gigawattPay8letterWord, INT_MAX);
  EXPECT_EQ(set.swapBonus, 4);
  EXPECT_EQ(set.swapBonusThreshhold, 250);
  EXPECT_EQ(set.wordLengthMultiply, switched);
  EXPECT_EQ(set.jumpSwapBonus, 12);
  EXPECT_EQ(set.reverseSwapThreshhold, INT_MAX);
  // The start level is kept on the settings object itself, not in the preference set like the
  // other values.
  EXPECT_EQ(settings().startAtLevelOverride, 3);
  EXPECT_EQ(set.levelList[1]->numWordsNextLevel, 42);
  // Saved, stored, then taken away.
  EXPECT_EQ(delegate->asked, std::vector<std::string>{"hide stored cascade 7"});
  // The overlay has left its superview as soon as doDone returns; no time has to pass.
  EXPECT_EQ(screen->superview(), nullptr);
}

TEST_F(GameOptions, SavingDoesNotEndTheEditOfARow) {
  const auto screen = build();
  const int before = settings().tuning.bonusCascadeWords;
  // The last argument leaves the edit open, so the field shows 31 while the row still holds its
  // earlier value.
  type(*row(*screen, 0).valueField, "31", false);
  screen->jumpSwapStartScore->setText("8");
  screen->saveValues();
  EXPECT_EQ(settings().tuning.bonusCascadeWords, before) << "the row keeps its last ended value";
  EXPECT_EQ(settings().tuning.jumpSwapStartScore, 8) << "the preset fields are read as they stand";
}

TEST_F(GameOptions, UseDefNeedsASetDefOfTheSameRun) {
  const auto screen = build();
  // The live value is made to differ from the 5 the field shows. A refresh would change the field
  // and a reload would change the 77, so either would be noticed.
  settings().tuning.bonusCascadeWords = 77;
  screen->doUseDef();
  EXPECT_EQ(row(*screen, 0).valueField->text(), "5");
  EXPECT_EQ(settings().tuning.bonusCascadeWords, 77);

  type(*row(*screen, 0).valueField, "9");
  type(*row(*screen, 7).valueField, "3.5");
  screen->jumpSwapBonus->setText("6");
  // Saves the rows and fields into the set, stores it and records its number in defaultPref, which
  // is what doUseDef goes by.
  screen->doSetDef();
  EXPECT_EQ(settings().defaultPref, 5);
  // Everything changed again, the start-level field included.
  type(*row(*screen, 0).valueField, "1");
  type(*row(*screen, 7).valueField, "1");
  screen->jumpSwapBonus->setText("1");
  screen->startAtLevel->setText("4");
  // Typing into a row does not reach the live set until a save, so the live value is changed by
  // hand. USE Def must bring 9 back in three places: the field's text, the row's value and the
  // live set.
  settings().tuning.bonusCascadeWords = 1;
  screen->doUseDef();
  EXPECT_EQ(row(*screen, 0).valueField->text(), "9");
  EXPECT_EQ(row(*screen, 0).value, 9);
  EXPECT_EQ(row(*screen, 7).valueField->text(), "3.5");
  EXPECT_EQ(screen->jumpSwapBonus->text(), "6");
  EXPECT_EQ(screen->startAtLevel->text(), "4") << "the start-level field is not refreshed";
  EXPECT_EQ(settings().tuning.bonusCascadeWords, 9);
}

TEST_F(GameOptions, UseDefWithAStoredListOfAnotherLength) {
  struct Case {
    int rows, stored;
  };
  // One stored list is longer than the rows on the screen and one is shorter, so an index taken
  // from either side alone would run past the other.
  for (const Case c : {Case{6, 9}, Case{9, 4}}) {
    const auto screen = build(c.rows);
    // The default set holds `stored` levels, level i needing 200 + i words.
    resizeLevels(c.stored);
    for (int i = 0; i < c.stored; ++i) settings().tuning.levelList[i]->numWordsNextLevel = 200 + i;
    // Stores the list at its `stored` length. Setting defaultPref directly leaves the state SET
    // Def would, without first writing the rows into that list.
    settings().saveState();
    settings().defaultPref = 5;
    // The live list goes back to the length the rows were built for, with level i at 100 + i
    // again, so the loaded 200s can be told from what was there.
    resizeLevels(c.rows);

    screen->doUseDef();
    // A reference to the live list, so the checks after DONE and SET Def see the changes made
    // since.
    const auto& levels = settings().tuning.levelList;
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(c.stored));
    // A row without a stored level keeps its number. With 9 rows and 4 stored levels, row 3 shows
    // 203 and row 4 still shows 104.
    for (int i = 0; i < c.rows; ++i)
      EXPECT_EQ(screen->levelButtonList[i]->value, i < c.stored ? 200 + i : 100 + i) << c.rows << " rows, row " << i;
    for (int i = 0; i < std::min(c.rows, c.stored); ++i) type(*screen->levelButtonList[i]->valueField, "50");
    screen->doDone();
    screen->doSetDef();
    // Saving neither lengthens nor shortens the list. With 6 rows and 9 stored levels, levels 0 to
    // 5 take the typed 50 and levels 6 to 8 keep 206 to 208.
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(c.stored));
    for (int i = 0; i < c.stored; ++i)
      EXPECT_EQ(levels[i]->numWordsNextLevel, i < c.rows ? 50 : 200 + i) << "level " << i;
  }
}

TEST_F(GameOptions, UseDefAfterTheStoredSetWasRemoved) {
  const auto screen = build();
  screen->doSetDef();
  // The main menu's reset takes the stored set away.
  const auto defaults = NSUserDefaults::standardUserDefaults();
  // The stored keys carry the set's number at their end, as in "bonusCascadeWords5", so the last
  // character picks them out.
  for (const auto& [key, value] : defaults->dictionaryRepresentation())
    if (const std::string name = key.stringValue(); name.back() == '5') defaults->removeObjectForKey(name);
  const std::size_t levels = settings().tuning.levelList.size();
  // Marks the live list, to show below that the rows are filled from it when nothing is stored.
  settings().tuning.levelList[0]->numWordsNextLevel = 61;
  screen->doUseDef();
  EXPECT_EQ(settings().tuning.levelList.size(), levels) << "the live level list stays";
  EXPECT_EQ(screen->levelButtonList[0]->value, 61) << "and the rows are refreshed from it";
  // NSUserDefaults gives 0 for a missing number and false for a missing flag, and those reach the
  // rows.
  EXPECT_EQ(row(*screen, 0).valueField->text(), "0");
  EXPECT_FALSE(std::static_pointer_cast<UISwitch>(screen->valList[5])->isOn());
}

TEST_F(GameOptions, StartLevelFieldTakesTheKeyboardOnlyWhileShown) {
  const auto screen = build();
  // Gives a delayed request for the keyboard time to happen before the check.
  advance(0.2);
  EXPECT_FALSE(screen->startAtLevel->isFirstResponder()) << "built for a preference set but not shown";
  for (bool show : {true, false}) {
    // Row 0 takes the keyboard before both steps, so the start-level field can have it afterwards
    // only if the change of superview gave it.
    ASSERT_TRUE(row(*screen, 0).valueField->becomeFirstResponder());
    delegate->displayOptions(show);
    // Put up, the screen takes the keyboard; taken away, it leaves the focus alone.
    EXPECT_EQ(screen->startAtLevel->isFirstResponder(), show) << "after the superview changed, shown " << show;
  }
}

TEST_F(GameOptions, ResetWattsSetsTheStartingBalance) {
  const auto screen = build();
  type(*row(*screen, 29).valueField, "250");
  // No DONE comes before this: the reset itself saves the typed 250 into the set and then makes it
  // the balance.
  screen->doResetWatts();
  EXPECT_EQ(settings().tuning.startingWatts, 250);
  EXPECT_EQ(gigawattManager::instance()->numWatts(), 250);
}

TEST_F(GameOptions, PricesAndAmountsRefuseValuesBelowZero) {
  const auto screen = build();
  // Rows 13 to 29: the Gigawatt pays, the prices and the starting balance.
  for (int i = 13; i <= 29; ++i) {
    customTextField& price = row(*screen, i);
    type(*price.valueField, "-750");
    EXPECT_EQ(price.valueField->text(), "") << "row " << i << ": a minus sign is refused";
    // setValue does not pass through the field's filter, so a negative amount gets into the row
    // and the save is what must raise it to 0.
    price.setValue(-750);  // as a stored set may hold
  }
  type(*row(*screen, 1).valueField, "-3");
  screen->saveValues();
  const PreferenceSet& set = settings().tuning;
  // Pointers to members let one loop read a sample of the rows, from the first of them, row 13, to
  // the last, row 29.
  for (int PreferenceSet::*price : {&PreferenceSet::gigawattPay8letterWord, &PreferenceSet::gigawattCostUpgradeEOLBonus,
                                    &PreferenceSet::gigawattCostUpgradeTiles1, &PreferenceSet::gigawattCostWrench,
                                    &PreferenceSet::startingWatts})
    EXPECT_EQ(set.*price, 0);
  EXPECT_EQ(set.multipleWordBonus, -3) << "a bonus may still be negative";
  screen->doResetWatts();
  EXPECT_EQ(gigawattManager::instance()->numWatts(), 0);
}

TEST_F(GameOptions, FlipAndCurlsTakeHalfASecond) {
  const auto screen = build();
  delegate->displayOptions(true);
  auto& animator = UIViewAnimator::shared();
  // The flip lasts 0.5 s. At 0.25 s the window is side-on, so its horizontal scale is near 0; at
  // 0.45 s it still runs and at 0.55 s it has ended.
  advance(0.25);
  EXPECT_LT(window_->presentation().transform.a, 0.2) << "the window is edge-on halfway through the flip";
  advance(0.2);
  EXPECT_TRUE(animator.hasRunningAnimations());
  advance(0.1);
  EXPECT_FALSE(animator.hasRunningAnimations()) << "ended through the animation's end";

  // A level row opens its level's screen in a curl, and that screen's DONE curls it away.
  screen->levelButtonList[2]->button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The row's index becomes the current level before its screen opens: index 2, titled LEVEL 3.
  EXPECT_EQ(settings().level.curLevel, 2);
  // A reference of the test's own, because closing clears the tuning screen's pointer and `level`
  // is still examined afterwards.
  const auto level = screen->levelOptionsView;
  ASSERT_TRUE(level);
  EXPECT_EQ(level->superview(), screen);
  EXPECT_TRUE(level->frame() == CGRectMake(0, 0, 768, 1024));
  advance(0.25);
  // Halfway through the curl the presented alpha is near 0.5; the wide tolerance leaves room for
  // the step the clock stops on.
  EXPECT_NEAR(screen->presentation().alpha, 0.5, 0.1);
  advance(0.3);
  EXPECT_FALSE(animator.hasRunningAnimations());
  level->doDone();
  // The level screen is out of the tree at once, though the curl that shows it leaving runs for
  // another half second.
  EXPECT_EQ(level->superview(), nullptr);
  EXPECT_EQ(screen->levelOptionsView, nullptr);
  EXPECT_TRUE(animator.hasRunningAnimations());
  advance(0.55);
  EXPECT_FALSE(animator.hasRunningAnimations());
  EXPECT_EQ(screen->superview(), root->view()) << "the tuning screen is left as it was";
}

// The overlay over the menu's place, at the top and scrolled to the level rows: every label
// shown stands out from what is drawn under it. The pictures are kept for review by eye.
TEST_F(GameOptions, RendersReadably) {
  const auto screen = build();
  delegate->displayOptions(true);
  // Longer than the 0.5-s flip, so the pictures show the overlay at rest.
  advance(0.6);
  const struct {
    CGFloat offset;
    const char* picture;
    int labels;  // at least the names of the rows shown whole
  } views[] = {{0, "game-options.png", 15},          // "Cascade bonus" to "Tier 3"
               {700, "game-options-levels.png", 18}};  // "Tier 3", "Tier 4", "Delay", "Words" of 15 levels
  for (const auto& v : views) {
    screen->scrollView->setContentOffset(CGPointMake(0, v.offset));
    expectRendersReadably(*window_, v.picture, v.labels, screen.get());
  }
}

}  // namespace

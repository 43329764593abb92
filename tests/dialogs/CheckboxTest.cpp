// Do-not-show-again boxes: their life over requests, binds, toggles and resets, and what they
// and the viewed flags leave in the user defaults for the next run.

#include "../SecondProcess.h"
#include "DialogTestFixture.h"
#include "dialogs/DialogScreenTable.h"
#include "dialogs/checkBoxControl.h"

using namespace dialogtest;

namespace {
// Environment variable that hands the first run's container folder to the second process.
constexpr const char* kReaderVariable = "VORLIX_DIALOG_READER";

// A key that was never stored reads as 0, so 0 means nothing written, 1 unticked and 2 ticked.
int stored(const std::string& key) {
  return static_cast<int>(NSUserDefaults::standardUserDefaults()->integerForKey(key));
}

// Shows the screen, whose content step has bound the box of the key, and answers OK.
void showAndBind(dialogManager& manager, unsigned screen, const std::string& key, bool toggle = false) {
  const Ref<dialog> d = manager.currentDialog(dialogScreenRow(screen)->placement);
  // A fatal assertion leaves only this helper; the calling test carries on after it.
  ASSERT_TRUE(d);
  ASSERT_EQ(manager.getCheckbox(key)->checkBox(), d->alert_checkBox()) << key;
  // Sending the touch event instead of calling toggleButton also proves that the button is bound
  // to its box. It has to come before OK, which answers the dialog.
  if (toggle) d->alert_checkBox()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  d->doAlertOK();
}
}  // namespace

// The box starts out ticked, yet the first request shows because a box with no stored value has
// one showing to spend. Binding then stores the 2 that turns the second request away.
TEST_F(DialogTest, FiveGapsOnAFreshInstallShowsOnceThenStaysAway) {
  EXPECT_TRUE(request(2));
  showAndBind(*manager, 2, "checkbox_5_gaps");
  EXPECT_EQ(stored("checkbox_5_gaps"), 2) << "bound ticked, stored at once";
  EXPECT_FALSE(request(2));
}

TEST_F(DialogTest, UntickingTheFiveGapsBoxBringsItBackEveryTime) {
  EXPECT_TRUE(request(2));
  showAndBind(*manager, 2, "checkbox_5_gaps", /*toggle=*/true);
  EXPECT_EQ(stored("checkbox_5_gaps"), 1);
  // With 1 stored there is no limit on showings, so each round must show again once the last one
  // is answered.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(request(2));
    manager->answer(2, true);
  }
}

TEST_F(DialogTest, OneSwapRemainingShowsUntilTicked) {
  // This box starts unticked, so showing and answering it does not use it up, and the single
  // toggle below takes it to 2 where the five-gaps box went to 1.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(request(3));
    manager->answer(3, true);
  }
  EXPECT_TRUE(request(3));
  showAndBind(*manager, 3, "checkbox_1swapRemaining", /*toggle=*/true);
  EXPECT_EQ(stored("checkbox_1swapRemaining"), 2);
  EXPECT_FALSE(request(3));
}

TEST_F(DialogTest, ResettingBringsEveryScreenBackButTheToxicWarning) {
  for (const std::string_view key : checkboxKeys())
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(2, std::string(key));
  EXPECT_FALSE(request(2));
  // Resetting puts the stored values back to 0, as on a fresh install, so screen 2 regains its
  // first showing although its box is ticked by default.
  manager->resetCheckboxes();
  for (const std::string_view key : checkboxKeys())
    EXPECT_EQ(stored(std::string(key)), key == "checkbox_toxictile3wordsformed" ? 2 : 0) << key;
  EXPECT_TRUE(request(2));
  EXPECT_FALSE(request(75)) << "the toxic warning stays ticked";
}

TEST_F(DialogTest, ToggleAndUnboundUpdate) {
  const Ref<checkBoxControl> box = manager->getCheckbox("checkbox_apocalypse");
  // The box holds its own value apart from the defaults: it can read 1 here while the defaults
  // still have 0.
  EXPECT_EQ(box->storedValue(), 1);
  box->update();
  EXPECT_EQ(stored("checkbox_apocalypse"), 0) << "no button bound: nothing written";
  box->toggleButton(nullptr);
  EXPECT_EQ(box->storedValue(), 2);
  EXPECT_EQ(stored("checkbox_apocalypse"), 0) << "still unbound";
  box->toggleButton(nullptr);
  EXPECT_EQ(box->storedValue(), 1);

  // A stored value that is neither 1 nor 2 toggles to ticked.
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(7, "checkbox_deadspaceAlert");
  // The 7 must be stored before this call, since a box is made once per key and is then handed out
  // again.
  const Ref<checkBoxControl> odd = manager->getCheckbox("checkbox_deadspaceAlert");
  EXPECT_FALSE(odd->firstLaunch());
  odd->toggleButton(nullptr);
  EXPECT_EQ(odd->storedValue(), 2);
}

TEST_F(DialogTest, AnAbsentBoxBindsAndStoresNothing) {
  const Ref<checkBoxControl> box = manager->getCheckbox("checkbox_wrench_intro");
  EXPECT_TRUE(box->prepareButton(nullptr));  // ticked by default
  EXPECT_FALSE(box->checkBox());
  EXPECT_EQ(stored("checkbox_wrench_intro"), 0);
  EXPECT_TRUE(box->showAlert()) << "its first-show allowance is still there";
  // The first call spent the allowance, and a ticked box has no other reason to show.
  EXPECT_FALSE(box->showAlert());
}

TEST_F(DialogTest, BoxesAreMadeOncePerKeyWithTheirDefaults) {
  EXPECT_EQ(manager->getCheckbox("checkbox_dictOption"), manager->getCheckbox("checkbox_dictOption"));
  EXPECT_TRUE(manager->getCheckbox("checkbox_dictOption")->checkboxSelected());
  EXPECT_FALSE(manager->getCheckbox("checkbox_weldoftheday")->checkboxSelected());
  EXPECT_FALSE(manager->getCheckbox("checkbox_no_such_key")->checkboxSelected()) << "unknown keys are unticked";
  EXPECT_EQ(checkboxKeys().size(), 54u);
  manager->forceTutorialOff = true;
  EXPECT_FALSE(request(13)) << "every gated screen stays away";
  EXPECT_TRUE(request(10)) << "ungated screens still show";
}

// The second process of the test below: reads what the first left, fails on any difference.
TEST_F(DialogTest, DISABLED_ReaderRole) {
  const char* firstRunFolder = ::getenv(kReaderVariable);
  ASSERT_TRUE(firstRunFolder) << "runs only as the second process of a test below";
  // The folder is switched before the defaults are reset, so that the defaults made next read the
  // first run's values and not this fixture's.
  setContainerDirectory(firstRunFolder);
  NSUserDefaults::resetStandardUserDefaults();
  EXPECT_EQ(manager->getCheckbox("checkbox_5_gaps")->storedValue(), 1);
  EXPECT_FALSE(manager->getCheckbox("checkbox_5_gaps")->firstLaunch());
  // The viewed flags do not come back by themselves; they stay unset until loadState.
  EXPECT_FALSE(manager->viewedThisGame(10));
  manager->loadState();
  // The first run requested 2, 10 and 21, and screen 21 shows as 18, so 18 carries the flag.
  for (int id = 0; id < dialogManager::kNumScreens; ++id)
    EXPECT_EQ(manager->viewedThisGame(id), id == 10 || id == 2 || id == 18) << id;
}

TEST_F(DialogTest, ASecondRunReadsTheBoxesAndTheSavedViewedFlags) {
  ASSERT_TRUE(request(2));
  showAndBind(*manager, 2, "checkbox_5_gaps", /*toggle=*/true);
  ASSERT_TRUE(request(10));
  ASSERT_TRUE(request(21));
  // saveState puts the flags into the defaults and synchronize writes those out; both must be done
  // before the second process starts reading.
  manager->saveState();
  NSUserDefaults::standardUserDefaults()->synchronize();

  EXPECT_TRUE(testsupport::passesInSecondProcess(
      "DialogTest.DISABLED_ReaderRole", {std::string(kReaderVariable) + "=" + container().string()}))
      << "the second run read something else";
}

TEST_F(DialogTest, LoadStateTakesAShorterValueAndIgnoresAnEmptyOne) {
  request(10);
  // Empty data must not clear the flag that the request for screen 10 has just set.
  NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(Data{}), "dialogsViewedThisGame");
  manager->loadState();
  EXPECT_TRUE(manager->viewedThisGame(10));
  // Three bytes cover ids 0 to 2 only: 0 and 2 are set, 1 is cleared.
  NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(Data{1, 0, 1}), "dialogsViewedThisGame");
  manager->loadState();
  EXPECT_TRUE(manager->viewedThisGame(0));
  EXPECT_FALSE(manager->viewedThisGame(1));
  EXPECT_TRUE(manager->viewedThisGame(2));
  EXPECT_TRUE(manager->viewedThisGame(10)) << "beyond the stored bytes the flags stay";
  // Byte 130 of the long value has to reach its flag, which the three-byte value could not.
  NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(Data(500, 1)), "dialogsViewedThisGame");
  manager->loadState();
  EXPECT_TRUE(manager->viewedThisGame(130));
}

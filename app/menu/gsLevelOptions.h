#pragma once
// The developer's tuning screen of one level of the selected preference set: whether the level
// starts a new board, its swap allotments and resets, how often the special tiles come, the
// shortest word, and the 26 letter weights and scores with one control for the vowels' share.
// It edits the settings object's live values of the current level and writes them into the
// level's record when done; storing the set is the tuning overlay's business.
//
// The letter weights are percentages of the weighted draw and are kept summing to 100: a change
// of one letter rescales the others, a change of the vowels' share rescales vowels against the
// rest. Rows are set back through setValue, which never calls back, so each edit is one pass.
#include <array>
#include <vector>

#include "UIButton.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "UITextField.h"
#include "customSlider.h"
#include "customSliderMaster.h"
#include "DeveloperScreen.h"

class gsLevelOptions : public DeveloperScreen, public customSliderMaster {
 public:
  static constexpr int kRows = 20;
  static constexpr int kLetters = 26;
  static constexpr int kBlendRow = 19;
  static constexpr std::array<int, 5> vowelIndex = {0, 4, 8, 14, 20};

  void initWithFrame_andManager(CGRect frame, GameStateManager* manager) override;
  void doSetDef();
  void doUseDef();
  void doReset();
  void doDone();
  void balanceValues(customSlider& changed) override;
  void balanceVowels(float vowelShare) override;
  void saveValues();
  std::string className() const override { return "gsLevelOptions"; }

  // The sum of the vowel rows' weights.
  float vowelSum() const;

  std::vector<Ref<customSlider>> weightList;
  // The 20 other controls by row number: a UISwitch, a customTextField, or the blend row.
  std::vector<Ref<UIView>> valList;
  // The layout's buttons (`buttons`): SET Def, USE Def, RESET, DONE.

 private:
  void loadLayout();
  void buildRows();
  void showRow(int row);
  void saveRow(int row) const;
  customSlider& blendRow() const;
};

#pragma once
// The developer tuning overlay: edits, while the game runs, the tuning values of the selected
// preference set (swap awards, bonuses, letter tiers, the collapse delay, every level's word
// count, the Gigawatt pays and costs) and the level a game from the beginning starts at. It can
// store the set as the default ("SET Def"), bring the stored default back ("USE Def"), set the
// Gigawatt balance ("reset watts") and open one level's tuning screen.
//
// The screen manager builds a new one each time a set is chosen, so the rows show the values of
// that moment and there is one level row per level the set had then. Edits live in the rows
// until DONE or "SET Def" writes them back; a row's value is what its field held when its
// editing last ended.
#include <vector>

#include "UIScrollView.h"
#include "UISwitch.h"
#include "UITextField.h"
#include "customLevelButton.h"
#include "customLevelButtonMaster.h"
#include "gsLevelOptions.h"
#include "DeveloperScreen.h"

class gsGameOptions : public DeveloperScreen, public customLevelButtonMaster {
 public:
  static constexpr int kRows = 30;

  void initWithFrame_andManager(CGRect frame, GameStateManager* manager) override;
  void loadView() override;
  // The start-level field takes the keyboard whenever the screen is shown or taken away.
  void didMoveToSuperview() override;
  // Opens (YES) or closes (NO) the per-level tuning screen in a 0.5-s page curl.
  void showLevelOptions(bool show) override;
  void doResetWatts();
  void doSetDef();
  void doUseDef();
  void saveValues();
  void doDone();
  std::string className() const override { return "gsGameOptions"; }

  // Where row `row` stands in the scroll view, with the preset panel ending at `panelEnd` and
  // `levels` level rows between rows 11 and 12.
  static CGFloat rowY(int row, CGFloat panelEnd, int levels);
  // Where level row i stands.
  static CGFloat levelRowY(int i, CGFloat panelEnd) { return panelEnd + 280 + 40 * i; }

  // The 30 tuning rows by row number: customTextField, customDoubleTextField or, for the three
  // switch rows, the UISwitch.
  std::vector<Ref<UIView>> valList;
  std::vector<Ref<customLevelButton>> levelButtonList;
  Ref<UIView> presetControlsView;
  Ref<UITextField> jumpSwapStartScore, jumpSwapStartAllotment, jumpSwapBonus, jumpSwapThreshhold;
  Ref<UITextField> groupSwapStartScore, groupSwapStartAllotment, groupSwapBonus, groupSwapThreshhold;
  Ref<UITextField> reverseSwapStartScore, reverseSwapStartAllotment, reverseSwapBonus, reverseSwapThreshhold;
  Ref<UITextField> startAtLevel;
  Ref<gsLevelOptions> levelOptionsView;
  // The layout's buttons (`buttons`): SET Def, USE Def, DONE.

 private:
  void buildPresetPanel();
  void showPresetValues();
  void buildRows();
  void showRow(int row);
  void saveRow(int row) const;
  void makeStartLevelFieldFirstResponder();
};

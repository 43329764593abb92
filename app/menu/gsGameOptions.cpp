/*
 * Builds a scrolling form over the live tuning values in ResourceManager and copies values between
 * its widgets and those settings. One table describes the tuning rows; buildRows makes a widget
 * for each entry, showRow refreshes it and saveRow reads it back, all three switching on the same
 * kind. The preset fields have a table of their own, and the level buttons are paired by index
 * with the tuning's level list. loadView has to run first, because it creates the views that the
 * other steps fill. Edits reach the settings through saveValues, except for the watts reset, which
 * applies its one value at once.
 */
#include "gsGameOptions.h"

#include <algorithm>

#include "DeveloperLayout.h"
#include "UIColor.h"
#include "PerformRequests.h"
#include "TuningNumbers.h"
#include "UIFont.h"
#include "UIViewAnimator.h"
#include "customDoubleTextField.h"
#include "customTextField.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "common/Localization.h"

using namespace TuningNumbers;

namespace {

// The kind decides which widget class stands in valList[row] and which member pointers of the row
// are set. The unchecked casts in showRow and saveRow rely on that, so a new kind needs a branch
// there and in buildRows.
enum class Kind { Integer, Float, Pair, Switch };

// One tuning row: its widget, its label (a string-table key, or shown as written) and the
// field of the preference set it edits. The pair row edits `whole` and `second`.
struct GameOptionsRow {
  Kind kind;
  const char* label;
  bool localized;
  // Only the pointers that belong to the kind are set: `whole` for Integer, `fraction` for Float,
  // `flag` for Switch, `whole` and `second` for Pair. The others stay null and must not be applied
  // to a set.
  int PreferenceSet::*whole = nullptr;
  float PreferenceSet::*fraction = nullptr;
  bool PreferenceSet::*flag = nullptr;
  const char* label2 = nullptr;
  int PreferenceSet::*second = nullptr;
  // A price or an amount of Gigawatts: below 0 a cost would pay out and a pay would charge.
  bool nonNegative = false;
};

constexpr GameOptionsRow integer(const char* key, int PreferenceSet::*f) { return {Kind::Integer, key, true, f}; }
// The initializer goes by member order, so the nullptr fills `whole` and `f` lands in `fraction`.
constexpr GameOptionsRow decimal(const char* key, float PreferenceSet::*f) { return {Kind::Float, key, true, nullptr, f}; }
constexpr GameOptionsRow gameOptionsToggle(const char* label, bool localized, bool PreferenceSet::*f) {
  return {Kind::Switch, label, localized, nullptr, nullptr, f};
}
// Rows 13 on are titled with the name of the field they edit: the Gigawatt prices and amounts.
constexpr GameOptionsRow named(const char* name, int PreferenceSet::*f) {
  // nonNegative is the last member, so it is set after construction; buildRows hands it on to the
  // text field.
  GameOptionsRow row{Kind::Integer, name, false, f};
  row.nonNegative = true;
  return row;
}

using P = PreferenceSet;
// An entry's index is its row number: rowY places it, valList holds its widget and
// kStartingWattsRow names one by that number. Inserting or moving an entry means checking kRows,
// the breaks in rowY and that constant. With fewer entries than kRows this would still compile,
// but the rest would be Integer rows with null labels and pointers.
constexpr GameOptionsRow kRowTable[gsGameOptions::kRows] = {
    integer("dev_cascadebonus", &P::bonusCascadeWords),
    integer("dev_multi", &P::multipleWordBonus),
    integer("dev_anchorbonus", &P::useAnchorTileBonus),
    integer("dev_brokenbonus", &P::useBrokenTileBonus),
    {Kind::Pair, "dev_addswaps", true, &P::swapBonus, nullptr, nullptr, "dev_afterpoints", &P::swapBonusThreshhold},
    gameOptionsToggle("Word Length Multiplier:", false, &P::wordLengthMultiply),
    gameOptionsToggle("dev_blanksswaps", true, &P::blanksCountAsSwaps),
    decimal("dev_tier1", &P::letterValue_tier1),
    decimal("dev_tier2", &P::letterValue_tier2),
    decimal("dev_tier3", &P::letterValue_tier3),
    decimal("dev_tier4", &P::letterValue_tier4),
    decimal("dev_delay", &P::collapseDelay),
    gameOptionsToggle("dev_GWdisappear:", true, &P::gwTilesDisappearAfterWordForm),
    named("gigawattPay8letterWord", &P::gigawattPay8letterWord),
    named("gigawattPay8letterWord_upgrade1", &P::gigawattPay8letterWord_upgrade1),
    named("gigawattPay8letterWord_upgrade2", &P::gigawattPay8letterWord_upgrade2),
    named("gigawattPayUsedTile", &P::gigawattPayUsedTile),
    named("gigawattPayUsedTile_upgrade1", &P::gigawattPayUsedTile_upgrade1),
    named("gigawattPayUsedTile_upgrade2", &P::gigawattPayUsedTile_upgrade2),
    named("gigawattPayFollowTwitter", &P::gigawattPayFollowTwitter),
    named("gigawattPayLikeFacebook", &P::gigawattPayLikeFacebook),
    named("gigawattCostApocalypse", &P::gigawattCostApocalypse),
    named("gigawattCostWrench", &P::gigawattCostWrench),
    named("gigawattCostSwapRefill", &P::gigawattCostSwapRefill),
    named("gigawattCostUpgradeEOLBonus", &P::gigawattCostUpgradeEOLBonus),
    named("gigawattCostUpgradeTiles1", &P::gigawattCostUpgradeTiles1),
    named("gigawattCostUpgradeTiles2", &P::gigawattCostUpgradeTiles2),
    named("gigawattCostUpgrade8letterWord1", &P::gigawattCostUpgrade8letterWord1),
    named("gigawattCostUpgrade8letterWord2", &P::gigawattCostUpgrade8letterWord2),
    named("startingWatts", &P::startingWatts),
};
// Must stay the index of the startingWatts entry, because doResetWatts casts the widget found
// there to customTextField.
constexpr int kStartingWattsRow = 29;

// A field of the preset panel, the preset value it shows and its frame in the panel. In the
// order the panel is filled: jump, group, reverse, each bonus, threshold, start score, start
// allotment.
struct PresetField {
  // Pointers to members rather than to objects, so one constant table serves any instance of the
  // screen and whatever the tuning set holds at the time.
  Ref<UITextField> gsGameOptions::*outlet;
  int PreferenceSet::*value;
  CGRect frame;
};
using G = gsGameOptions;
// Creating, showing, refreshing and saving the panel are loops over this table, so a further field
// needs an entry here and its outlet in the class. Frames are relative to the panel. The three
// blocks lie 92 points apart: the bonus fields stand at y 112, 204 and 296.
constexpr PresetField kPresetFields[] = {
    {&G::jumpSwapBonus, &P::jumpSwapBonus, CGRectMake(36, 112, 41, 31)},
    {&G::jumpSwapThreshhold, &P::jumpSwapBonusThreshhold, CGRectMake(182, 112, 53, 31)},
    {&G::jumpSwapStartScore, &P::jumpSwapStartScore, CGRectMake(125, 80, 41, 31)},
    {&G::jumpSwapStartAllotment, &P::jumpSwapStartAllotment, CGRectMake(253, 80, 40, 31)},
    {&G::groupSwapBonus, &P::groupSwapBonus, CGRectMake(36, 296, 41, 31)},
    {&G::groupSwapThreshhold, &P::groupSwapThreshhold, CGRectMake(182, 296, 53, 31)},
    {&G::groupSwapStartScore, &P::groupSwapStartScore, CGRectMake(125, 264, 41, 31)},
    {&G::groupSwapStartAllotment, &P::groupSwapStartAllotment, CGRectMake(253, 264, 40, 31)},
    {&G::reverseSwapBonus, &P::reverseSwapBonus, CGRectMake(36, 204, 41, 31)},
    {&G::reverseSwapThreshhold, &P::reverseSwapThreshhold, CGRectMake(182, 204, 53, 31)},
    {&G::reverseSwapStartScore, &P::reverseSwapStartScore, CGRectMake(125, 172, 41, 31)},
    {&G::reverseSwapStartAllotment, &P::reverseSwapStartAllotment, CGRectMake(253, 172, 40, 31)},
};
// The start level has no entry in kPresetFields because it is not part of the tuning set;
// showPresetValues and saveValues handle it on its own.
constexpr CGRect kStartLevelField = CGRectMake(253, 13, 40, 31);
constexpr CGRect kGameOptionsPanel = CGRectMake(0, 0, 320, 337);
constexpr CGRect kResetWatts = CGRectMake(10, 10, 104, 37);

// The sentences of each block; its four fields lie over the blanks.
constexpr const char* kStartSentence = "after reaching level              you receive ";
// How wide the runs of spaces come out depends on the font, so the wording, kPanelFontSize and the
// x of the fields have to be changed together.
constexpr const char* kAwardSentence = "add             more swaps after                more points";

struct PanelLabel {
  CGRect frame;
  const char* text;
  bool rightAligned;
};
constexpr PanelLabel kPanelLabels[] = {
    {CGRectMake(36, 18, 209, 21), "begin game at level:", true},
    {CGRectMake(11, 59, 103, 21), "Jump Swaps:", false},
    {CGRectMake(11, 86, 304, 21), kStartSentence, false},
    {CGRectMake(11, 118, 309, 21), kAwardSentence, false},
    {CGRectMake(11, 151, 109, 21), "Reverse Swaps:", false},
    {CGRectMake(11, 178, 304, 21), kStartSentence, false},
    {CGRectMake(11, 210, 309, 21), kAwardSentence, false},
    {CGRectMake(11, 243, 103, 21), "Group Swaps:", false},
    {CGRectMake(11, 270, 304, 21), kStartSentence, false},
    {CGRectMake(11, 302, 309, 21), kAwardSentence, false},
};

// Small enough that the sentences' words stand clear of the fields over their blanks.
constexpr CGFloat kPanelFontSize = 13;

constexpr DeveloperLayout::Button<gsGameOptions> kButtons[] = {
    {"SET Def", CGRectMake(238, 979, 83, 37), &gsGameOptions::doSetDef},
    {"USE Def", CGRectMake(326, 979, 84, 37), &gsGameOptions::doUseDef},
    {"DONE", CGRectMake(457, 979, 72, 37), &gsGameOptions::doDone},
};

constexpr double kFirstResponderDelay = 0.2;
constexpr double kCurlSeconds = 0.5;
// The per-level screen's frame on the tablet and desktop.
constexpr CGRect kLevelScreenFrame = CGRectMake(0, 0, 768, 1024);

// A key passed with `localized` false would appear on the screen as the bare key.
std::string labelOf(const char* label, bool localized) { return localized ? tableText(label) : label; }

}  // namespace

// Rows are 40 points apart in three runs: 0 to 4 above the panel, 5 to 11 from its end, 12 on
// below the level rows. The 280 is the height of the seven rows 5 to 11. With the panel ending at
// 537 and 10 levels, row 4 stands at 160, row 5 at 537, row 11 at 777 and row 12 at 537 + 280 +
// 400 = 1217.
CGFloat gsGameOptions::rowY(int row, CGFloat panelEnd, int levels) {
  if (row <= 4) return 40 * row;
  if (row <= 11) return panelEnd + 40 * (row - 5);
  return panelEnd + 280 + 40 * levels + 40 * (row - 12);
}

void gsGameOptions::initWithFrame_andManager(CGRect frame, GameStateManager* manager) {
  GameState::initWithFrame_andManager(frame, manager);
  // Comes before the remaining steps because they use the banner, the scroll view and the preset
  // fields set up here.
  loadView();
  addSubview(subview);
  bannerLabel->setText(tableText("dev_options") + " - " +
                       std::to_string(ResourceManager::instance()->preferencesSelected));
  valList.clear();
  // buildRows appends to this list without clearing it, so buttons left from an earlier build
  // would shift the pairing with the level list.
  levelButtonList.clear();
  showPresetValues();
  buildRows();
}

void gsGameOptions::loadView() {
  const auto self = std::static_pointer_cast<gsGameOptions>(shared_from_this());
  const DeveloperLayout::Shell shell = DeveloperLayout::makeShell(self, kButtons);
  // buildPresetPanel adds its view to scrollView, so the shell has to be adopted first.
  adoptShell(shell);
  buildPresetPanel();
  DeveloperLayout::fitToSurface(shell);
  // A second attempt beside didMoveToSuperview. The screen may have no superview yet while it is
  // being loaded; whether it has one is tested when the delay is over, not here.
  performSelector_withObject_afterDelay(
      self, [this](const Value&) { makeStartLevelFieldFirstResponder(); }, {}, kFirstResponderDelay);
}

void gsGameOptions::buildPresetPanel() {
  // The y of 0 is provisional: buildRows moves the panel down below the first five rows.
  presetControlsView = UIView::create(kGameOptionsPanel);
  presetControlsView->setBackgroundColor(UIColor::whiteColor());
  scrollView->addSubview(presetControlsView);
  const auto self = std::static_pointer_cast<gsGameOptions>(shared_from_this());
  auto reset = DeveloperLayout::makeButton("reset watts", kResetWatts);
  reset->addTarget_action_forControlEvents(self, &gsGameOptions::doResetWatts, UIControlEventTouchUpInside);
  presetControlsView->addSubview(reset);
  // The labels go in before the fields, so the fields are drawn over the blanks in the sentences.
  for (const PanelLabel& l : kPanelLabels) {
    auto label = DeveloperLayout::makeLabel(l.frame, l.text, l.rightAligned);
    label->setFont(UIFont::systemFontOfSize(kPanelFontSize));
    presetControlsView->addSubview(label);
  }
  // Shares ownership with the screen while pointing at its UITextFieldDelegate base. A shared_ptr
  // made from `this` alone would start a second reference count and delete the screen twice.
  const std::shared_ptr<UITextFieldDelegate> delegate(self, static_cast<UITextFieldDelegate*>(this));
  startAtLevel = DeveloperLayout::makeField(kStartLevelField);
  // `this->*f.outlet` is the Ref member that the entry names, so this loop fills jumpSwapBonus,
  // jumpSwapThreshhold and the rest in turn.
  for (const PresetField& f : kPresetFields) this->*f.outlet = DeveloperLayout::makeField(f.frame);
  for (const PresetField& f : kPresetFields) presetControlsView->addSubview(this->*f.outlet);
  presetControlsView->addSubview(startAtLevel);
  startAtLevel->setDelegate(delegate);
  for (const PresetField& f : kPresetFields) (this->*f.outlet)->setDelegate(delegate);
}

void gsGameOptions::showPresetValues() {
  startAtLevel->setText(formatInt(ResourceManager::instance()->startAtLevel));
  for (const PresetField& f : kPresetFields)
    (this->*f.outlet)->setText(formatInt(ResourceManager::instance()->tuning.*f.value));
}

void gsGameOptions::buildRows() {
  CGRect panel = presetControlsView->frame();
  // Rows 0 to 4 take 5 * 40 = 200 points, and the panel starts right below them. The same 200 goes
  // into panelEnd, so both figures and the breaks in rowY change together.
  panel.origin.y = 200;
  presetControlsView->setFrame(panel);
  const CGFloat panelEnd = 200 + panel.size.height;
  // The number of levels at this moment fixes how many level buttons there are and how far down
  // rows 12 on stand; neither follows a later change of the list.
  const int levels = static_cast<int>(ResourceManager::instance()->tuning.levelList.size());
  valList.assign(kRows, nullptr);
  const PreferenceSet& set = ResourceManager::instance()->tuning;
  for (int row = 0; row < kRows; ++row) {
    const GameOptionsRow& r = kRowTable[row];
    const CGFloat y = rowY(row, panelEnd, levels);
    const std::string label = labelOf(r.label, r.localized);
    switch (r.kind) {
      case Kind::Integer: {
        // The field takes a float, which holds whole numbers exactly up to 16,777,216; a larger
        // amount may be shown rounded.
        auto field = customTextField::initWithMaster_atOrigin_withValue_andLabel(this, CGPointMake(0, y),
                                                                                 static_cast<float>(set.*r.whole), label);
        // saveRow makes no check of the sign, so the limit rests on this flag.
        field->refusesNegative = r.nonNegative;
        valList[row] = field;
        break;
      }
      case Kind::Float:
        valList[row] = customTextField::initWithMaster_atOrigin_withValue_andLabel_isFloat(this, CGPointMake(0, y),
                                                                                           set.*r.fraction, label, true);
        break;
      case Kind::Pair:
        valList[row] = customDoubleTextField::initWithMaster_atOrigin_withValue1_andLabel1_withValue2_andLabel2(
            this, CGPointMake(0, y), static_cast<float>(set.*r.whole), label, static_cast<float>(set.*r.second),
            tableText(r.label2));
        break;
      case Kind::Switch: {
        // A switch carries no text, so its caption is a view of its own. Only the switch goes into
        // valList, since the caption has nothing to save.
        auto caption = makeLabel(CGRectMake(0, y + 15, 200, 20), label, true);
        scrollView->addSubview(caption);
        auto toggle = UISwitch::create(CGRectMake(220, y + 10, 0, 0));
        toggle->setOn(set.*r.flag);
        valList[row] = toggle;
        break;
      }
    }
    // Each branch has stored its widget by now. A kind without a branch would leave a null pointer
    // here.
    scrollView->addSubview(valList[row]);
  }
  for (int i = 0; i < levels; ++i) {
    // The index ties the button to levelList[i], and its position in levelButtonList has to stay
    // the same number.
    auto level = customLevelButton::initWithMaster_atOrigin_withIndex(this, CGPointMake(0, levelRowY(i, panelEnd)), i);
    scrollView->addSubview(level);
    levelButtonList.push_back(level);
  }
  // The last row needs its own 40 points, and 240 more let it scroll clear of the buttons at the
  // bottom. With the panel ending at 537 and 10 levels, row 29 stands at 1217 + 17 * 40 = 1897,
  // which makes the height 2177.
  scrollView->setContentSize(CGSizeMake(320, rowY(kRows - 1, panelEnd, levels) + 280));
}

// The opposite direction of saveRow: it overwrites what the widget shows with the live value, so
// an unsaved edit in that row is lost.
void gsGameOptions::showRow(int row) {
  const GameOptionsRow& r = kRowTable[row];
  const PreferenceSet& set = ResourceManager::instance()->tuning;
  switch (r.kind) {
    case Kind::Integer:
      std::static_pointer_cast<customTextField>(valList[row])->setValue(static_cast<float>(set.*r.whole));
      break;
    case Kind::Float:
      std::static_pointer_cast<customTextField>(valList[row])->setValue(set.*r.fraction);
      break;
    case Kind::Pair:
      std::static_pointer_cast<customDoubleTextField>(valList[row])
          ->setValue1_andValue2(static_cast<float>(set.*r.whole), static_cast<float>(set.*r.second));
      break;
    case Kind::Switch:
      std::static_pointer_cast<UISwitch>(valList[row])->setOn(set.*r.flag);
      break;
  }
}

// The const covers the screen only; the value is written into the shared live tuning set. Nothing
// is stored on disk until the caller runs saveState.
void gsGameOptions::saveRow(int row) const {
  const GameOptionsRow& r = kRowTable[row];
  PreferenceSet& set = ResourceManager::instance()->tuning;
  switch (r.kind) {
    case Kind::Integer:
      set.*r.whole = std::static_pointer_cast<customTextField>(valList[row])->intValue();
      break;
    case Kind::Float:
      set.*r.fraction = std::static_pointer_cast<customTextField>(valList[row])->value;
      break;
    case Kind::Pair: {
      const auto pair = std::static_pointer_cast<customDoubleTextField>(valList[row]);
      set.*r.whole = truncated(pair->value1);
      set.*r.second = truncated(pair->value2);
      break;
    }
    case Kind::Switch:
      set.*r.flag = std::static_pointer_cast<UISwitch>(valList[row])->isOn();
      break;
  }
}

// Also runs when the screen is removed; superview() is null then, and the called method leaves the
// focus alone.
void gsGameOptions::didMoveToSuperview() { makeStartLevelFieldFirstResponder(); }

// Only a screen that is up takes the keyboard. One built for a preference set but not shown (as
// a bonus game selects its set on starting), or one taken away, would hold the focus from
// outside the window, and the game's Return and Escape would go to its field.
void gsGameOptions::makeStartLevelFieldFirstResponder() {
  // startAtLevel is null until buildPresetPanel has run.
  if (startAtLevel && superview()) startAtLevel->becomeFirstResponder();
}

// The views are changed between setting the transition and committing it, so the curl leads from
// the old content to the new. Opening builds a fresh level screen each time, which therefore
// starts from the level's live values.
void gsGameOptions::showLevelOptions(bool show) {
  UIView::beginAnimations_context("", {});
  UIView::setAnimationDuration(kCurlSeconds);
  const auto self = std::static_pointer_cast<UIView>(shared_from_this());
  if (show) {
    UIView::setAnimationTransition_forView_cache(UIViewAnimationTransitionCurlUp, self, true);
    levelOptionsView = GameState::create<gsLevelOptions>(kLevelScreenFrame, m_pManager);
    addSubview(levelOptionsView);
  } else {
    UIView::setAnimationTransition_forView_cache(UIViewAnimationTransitionCurlDown, self, true);
    if (levelOptionsView) levelOptionsView->removeFromSuperview();
    // Gives up this screen's reference. When the call comes from the level screen's own doDone,
    // that method holds another one until it returns.
    levelOptionsView.reset();
  }
  UIView::commitAnimations();
}

// Applies the number in the startingWatts row to the tuning set and to the present balance. Edits
// in the other rows stay pending, and saveState is not called.
void gsGameOptions::doResetWatts() {
  const int watts = std::static_pointer_cast<customTextField>(valList[kStartingWattsRow])->intValue();
  ResourceManager::instance()->tuning.startingWatts = watts;
  gigawattManager::instance()->setNumWatts(watts);
}

// defaultPref holds just the number of a set, so the values have to be saved and stored under that
// set for doUseDef to load them again.
void gsGameOptions::doSetDef() {
  saveValues();
  ResourceManager::instance()->saveState();
  ResourceManager::instance()->defaultPref = ResourceManager::instance()->preferencesSelected;
}

void gsGameOptions::doUseDef() {
  ResourceManager& rm = *ResourceManager::instance();
  // A negative number means that no default is set; the rows and their unsaved edits then stay as
  // they are.
  if (rm.defaultPref < 0) return;
  // Without a stored level list the live one stays, and the rows are refreshed from it.
  rm.loadPrefsFromDisk(rm.defaultPref);
  for (const PresetField& f : kPresetFields) (this->*f.outlet)->setText(formatInt(rm.tuning.*f.value));
  for (int row = 0; row < kRows; ++row) showRow(row);
  // Rows and levels pair by index as far as both exist: a level without a row keeps what the
  // stored list gave it, a row without a level keeps what it shows.
  const std::size_t paired = std::min(levelButtonList.size(), rm.tuning.levelList.size());
  // With 12 rows and 10 stored levels, the first 10 rows are refreshed.
  for (std::size_t i = 0; i < paired; ++i) levelButtonList[i]->resetValue();
}

void gsGameOptions::saveValues() {
  ResourceManager& rm = *ResourceManager::instance();
  // The preset fields are plain text fields without a parsed value, so their text is converted
  // here, unlike that of the tuning rows.
  rm.startAtLevelOverride = leadingInt(startAtLevel->text());
  for (int row = 0; row < kRows; ++row) saveRow(row);
  for (const PresetField& f : kPresetFields) rm.tuning.*f.value = leadingInt((this->*f.outlet)->text());
  auto& levels = rm.tuning.levelList;
  const std::size_t paired = std::min(levelButtonList.size(), levels.size());
  // The list may hold null entries, which are passed over without shifting the pairing of the
  // rest.
  for (std::size_t i = 0; i < paired; ++i)
    if (levels[i]) levels[i]->numWordsNextLevel = levelButtonList[i]->value;
}

// Saving comes before closing, because the manager may release this screen and its fields once the
// options are taken down. Without a manager the values are still stored.
void gsGameOptions::doDone() {
  saveValues();
  ResourceManager::instance()->saveState();
  if (m_pManager) m_pManager->displayOptions(false);
}

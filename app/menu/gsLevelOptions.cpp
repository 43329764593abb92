/*
 * Edits the live values of the current level through a table of rows and keeps the letter weights
 * in balance while they are changed. buildRows fills the widgets from the level, showRow refreshes
 * them and saveValues writes them back, with the letters held apart in weightList. balanceValues
 * and balanceVowels rewrite only sliders, so the level learns of a rebalancing when the values are
 * saved. The letters have to exist, and be up to date, before the blend row is set, because its
 * value is the sum of the vowel sliders.
 */
#include "gsLevelOptions.h"

#include <algorithm>

#include "DeveloperLayout.h"
#include "TuningNumbers.h"
#include "UISwitch.h"
#include "customLevelButtonMaster.h"
#include "customTextField.h"
#include "model/ResourceManager.h"
#include "common/Localization.h"

using namespace TuningNumbers;

namespace {

// Blend is the kind of the last row alone. It stores nothing of its own, so buildRows makes it
// separately and saveRow passes over it.
enum class LevelRowKind { Switch, Number, Blend };

// One control of the level: a switch (label at `labelY`, switch at `origin`) or a number row
// at `origin`, and the live value it edits; the blend row edits none.
struct LevelRow {
  LevelRowKind kind;
  const char* label;
  bool localized;
  // Set for a switch row, as `value` is for a number row; the other pointer is null and must not
  // be applied to a level.
  bool LevelState::*flag;
  int LevelState::*value;
  CGFloat labelY;
  CGPoint origin;
};

// The switch starts 5 points above its label: a labelY of 55 puts the switch at y 50.
constexpr LevelRow toggle(const char* label, bool localized, bool LevelState::*f, CGFloat labelY) {
  return {LevelRowKind::Switch, label, localized, f, nullptr, labelY, CGPointMake(220, labelY - 5)};
}
// The text field is given its label directly, so labelY stays 0 and is not read.
constexpr LevelRow number(const char* key, int LevelState::*f, CGFloat y) {
  return {LevelRowKind::Number, key, true, nullptr, f, 0, CGPointMake(0, y)};
}

using L = LevelState;
// The index is the row number, and the blend entry has to stay at kBlendRow. The y values are
// written out by hand, so a row put in between means moving the ones below it, the letters
// included.
constexpr LevelRow kLevelRowTable[gsLevelOptions::kRows] = {
    toggle("New board:", false, &L::newBoard, 15),
    toggle("dev_resetswaps", true, &L::resetSwaps, 55),
    number("dev_swap", &L::swapCount, 80),
    toggle("Reset Group Swaps to 0:", false, &L::resetGroupSwaps, 135),
    number("dev_group", &L::groupSwapCount, 160),
    toggle("dev_resetreverse", true, &L::resetReverseSwaps, 215),
    number("dev_reverse", &L::reverseSwapCount, 240),
    toggle("dev_resetjump", true, &L::resetJumpSwaps, 295),
    number("dev_jump", &L::jumpSwapCount, 320),
    number("dev_blanks", &L::percentBlankTiles, 360),
    number("dev_2X_appear", &L::percentDoubleWord, 400),
    number("dev_3X_appear", &L::percentTripleWord, 440),
    number("dev_4X_appear", &L::percentQuadrupleWord, 480),
    number("dev_broken_appear:", &L::anchorTileInterval, 520),
    number("dev_anchor_appear", &L::superAnchorTileInterval, 560),
    number("dev_toxicappear", &L::toxicTileInterval, 600),
    number("dev_GWappear", &L::gigawattInterval, 640),
    number("dev_gwboard", &L::numGigawatts, 680),
    number("dev_minword", &L::minimumWordSize, 720),
    {LevelRowKind::Blend, "dev_blend", true, nullptr, nullptr, 0, CGPointMake(0, 1800)},
};

// The letters follow one pitch below the last number row at 720. Their 26 rows end at 760 + 26 *
// 40 = 1800, which is the y given to the blend row in the table.
constexpr CGFloat kFirstLetterY = 760, kRowPitch = 40;
// The blend row's y, plus a row, plus room to scroll the last rows clear of the buttons.
constexpr CGSize kContentSize = CGSizeMake(320, 1800 + 40 + 240);

constexpr DeveloperLayout::Button<gsLevelOptions> kLevelButtons[] = {
    {"SET Def", CGRectMake(224, 979, 76, 37), &gsLevelOptions::doSetDef},
    {"USE Def", CGRectMake(304, 979, 76, 37), &gsLevelOptions::doUseDef},
    {"RESET", CGRectMake(384, 979, 76, 37), &gsLevelOptions::doReset},
    {"DONE", CGRectMake(468, 979, 76, 37), &gsLevelOptions::doDone},
};

}  // namespace

void gsLevelOptions::initWithFrame_andManager(CGRect frame, GameStateManager* manager) {
  GameState::initWithFrame_andManager(frame, manager);
  // Has to precede the banner text and buildRows, which use the views set up here.
  loadLayout();
  addSubview(subview);
  const ResourceManager& rm = *ResourceManager::instance();
  // curLevel counts from 0 and is shown from 1: a curLevel of 4 reads as 5.
  bannerLabel->setText(tableText("dev_options") + " - " + std::to_string(rm.preferencesSelected) + ", " + tableText("LEVEL") +
                       " - " + std::to_string(rm.level.curLevel + 1));
  buildRows();
}

void gsLevelOptions::loadLayout() {
  const auto self = std::static_pointer_cast<gsLevelOptions>(shared_from_this());
  const DeveloperLayout::Shell shell = DeveloperLayout::makeShell(self, kLevelButtons);
  adoptShell(shell);
  DeveloperLayout::fitToSurface(shell);
}

// Letters are appended to weightList without clearing it, so this is meant to run once per screen;
// a second run would leave the old sliders at indices 0 to 25.
void gsLevelOptions::buildRows() {
  LevelState& level = ResourceManager::instance()->level;
  valList.assign(kRows, nullptr);
  // Stops short of the blend row, whose value needs the letter sliders made in the next loop.
  for (int row = 0; row < kBlendRow; ++row) {
    const LevelRow& r = kLevelRowTable[row];
    const std::string label = r.localized ? tableText(r.label) : r.label;
    if (r.kind == LevelRowKind::Switch) {
      scrollView->addSubview(makeLabel(CGRectMake(0, r.labelY, 200, 20), label, true));
      auto toggle = UISwitch::create(CGRectMake(r.origin.x, r.origin.y, 0, 0));
      toggle->setOn(level.*r.flag);
      valList[row] = toggle;
    } else {
      valList[row] =
          customTextField::initWithMaster_atOrigin_withValue_andLabel(this, r.origin, static_cast<float>(level.*r.value), label);
    }
    scrollView->addSubview(valList[row]);
  }
  for (int i = 0; i < kLetters; ++i) {
    // i is at once the letter, the place in the weight and score arrays and the index in
    // weightList: 4 stands for E in all of them.
    auto letter = customSlider::initWithMaster_atOrigin_withValue_withScore_andLabel_andIndex(
        this, CGPointMake(0, kFirstLetterY + kRowPitch * i), level.letterWeights()[i], level.letterScores()[i],
        std::string(1, static_cast<char>('A' + i)), i);
    scrollView->addSubview(letter);
    weightList.push_back(letter);
  }
  const LevelRow& blend = kLevelRowTable[kBlendRow];
  // The blend row stands for no letter, so it gets -1 for both score and index and is marked as
  // the macro slider.
  valList[kBlendRow] = customSlider::initWithMaster_atOrigin_withValue_withScore_andLabel_andIndex_isMacro(
      this, blend.origin, vowelSum(), -1, tableText(blend.label), -1, true);
  scrollView->addSubview(valList[kBlendRow]);
  scrollView->setContentSize(kContentSize);
}

// Valid only once buildRows has filled the slot; the cast is not checked.
customSlider& gsLevelOptions::blendRow() const { return static_cast<customSlider&>(*valList[kBlendRow]); }

// Adds up what the sliders hold, not what the level stores, so the sum follows unsaved edits.
float gsLevelOptions::vowelSum() const {
  float sum = 0;
  for (int i : vowelIndex) sum += weightList[i]->value;
  return sum;
}

// The changed letter keeps its value, and the others share the rest of 100 in their old
// proportions. If the others hold 60 and 20 and the changed one goes to 50, they become 60 / 80 *
// 50 = 37.5 and 12.5.
void gsLevelOptions::balanceValues(customSlider& changed) {
  float others = 0;
  // The sum is complete before any slider is rewritten; otherwise the proportions would shift
  // during the pass. If it is 0 there are no proportions to keep, and the test below avoids the
  // division.
  for (const auto& row : weightList)
    if (row.get() != &changed) others += row->value;
  const float rest = 100 - changed.value;
  for (const auto& row : weightList)
    if (row.get() != &changed) row->setValue(others > 0 ? row->value / others * rest : 0);
  // Comes after the letters, since their new weights decide the vowels' share.
  blendRow().setValue(vowelSum());
}

// Scales the vowels to `vowelShare` and the other letters to what remains of 100. It relies on the
// weights summing to 100, as it takes the consonants' sum to be 100 - vowels. Going from a share
// of 40 to 50, a vowel at 10 becomes 12.5 and a consonant at 6 becomes 6 * 50 / 60 = 5.
void gsLevelOptions::balanceVowels(float vowelShare) {
  // Taken once before the loop, because the sum changes as soon as the first vowel is set.
  const float vowels = vowelSum();
  for (int i = 0; i < kLetters; ++i) {
    customSlider& row = *weightList[i];
    const bool vowel = std::find(vowelIndex.begin(), vowelIndex.end(), i) != vowelIndex.end();
    if (vowel)
      row.setValue(vowels > 0 ? row.value * vowelShare / vowels : 0);
    else
      row.setValue(100 - vowels > 0 ? row.value * (100 - vowelShare) / (100 - vowels) : 0);
  }
}

void gsLevelOptions::showRow(int row) {
  const LevelRow& r = kLevelRowTable[row];
  const LevelState& level = ResourceManager::instance()->level;
  switch (r.kind) {
    case LevelRowKind::Switch:
      std::static_pointer_cast<UISwitch>(valList[row])->setOn(level.*r.flag);
      break;
    case LevelRowKind::Number:
      std::static_pointer_cast<customTextField>(valList[row])->setValue(static_cast<float>(level.*r.value));
      break;
    case LevelRowKind::Blend:
      blendRow().setValue(vowelSum());
      break;
  }
}

void gsLevelOptions::saveRow(int row) const {
  const LevelRow& r = kLevelRowTable[row];
  LevelState& level = ResourceManager::instance()->level;
  if (r.kind == LevelRowKind::Switch) level.*r.flag = std::static_pointer_cast<UISwitch>(valList[row])->isOn();
  if (r.kind == LevelRowKind::Number) level.*r.value = truncated(std::static_pointer_cast<customTextField>(valList[row])->value);
}

// Reaches the live level only; doSetDef and doDone each follow it with the call that stores the
// level.
void gsLevelOptions::saveValues() {
  for (int row = 0; row < kRows; ++row) saveRow(row);
  LevelState& level = ResourceManager::instance()->level;
  for (int i = 0; i < kLetters; ++i) {
    level.letterWeights()[i] = weightList[i]->value;
    level.letterScores()[i] = weightList[i]->score;
  }
}

void gsLevelOptions::doSetDef() {
  saveValues();
  ResourceManager::instance()->level.storeLevelDefaults();
}

void gsLevelOptions::doUseDef() {
  LevelState& level = ResourceManager::instance()->level;
  // Without stored defaults the level and the sliders stay as they are, unsaved edits included.
  if (!level.defaultLevelData) return;
  level.useLevelDefaults();
  for (int i = 0; i < kLetters; ++i) {
    weightList[i]->setValue(level.letterWeights()[i]);
    weightList[i]->setScore(level.letterScores()[i]);
  }
  // The blend row last: it shows the vowel sum of the refreshed letters.
  for (int row = 0; row < kRows; ++row) showRow(row);
}

// Changes the live level's weights at once, without waiting for saveValues. Scores, switches and
// number rows are left alone.
void gsLevelOptions::doReset() {
  LevelState& level = ResourceManager::instance()->level;
  level.resetLetterWeights();
  for (int i = 0; i < kLetters; ++i) weightList[i]->setValue(level.letterWeights()[i]);
}

void gsLevelOptions::doDone() {
  saveValues();
  ResourceManager::instance()->level.saveLevelState();
  // Closing releases this screen: it stays alive to the end of the call.
  const auto keep = shared_from_this();
  // The options view is asked whether it can also open and close level screens. Without a manager,
  // or with another kind of view, the level is saved and nothing is closed.
  if (auto options = m_pManager ? std::dynamic_pointer_cast<customLevelButtonMaster>(m_pManager->optionsView()) : nullptr)
    options->showLevelOptions(false);
}

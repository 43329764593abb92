/*
 * Builds the row of one level and ties it to the shared ResourceManager, whose level list supplies
 * the word count. Pressing the button makes this level current there and then asks the master to
 * open the options. A typed count stays in the row's value; nothing here writes it back to the
 * level.
 */
#include "customLevelButton.h"

#include "TuningNumbers.h"
#include "UILabel.h"
#include "model/ResourceManager.h"
#include "common/Localization.h"

using namespace TuningNumbers;

Ref<customLevelButton> customLevelButton::initWithMaster_atOrigin_withIndex(customLevelButtonMaster* master,
                                                                            CGPoint origin, int index) {
  auto row = std::make_shared<customLevelButton>();
  row->placeAt(origin);
  row->master = master;
  row->levelIndex = index;
  row->button = UIButton::buttonWithType(UIButtonTypeRoundedRect);
  row->button->setFrame(CGRectMake(0, 0, 80, 30));
  row->button->setCenter(CGPointMake(50, 25));
  // levelIndex counts from 0 and the title from 1, so index 4 is titled 5.
  row->button->setTitle_forState(tableText("LEVEL") + " " + formatInt(index + 1), UIControlStateNormal);
  row->button->addTarget_action_forControlEvents(row, &customLevelButton::doPrefs, UIControlEventTouchUpInside);
  row->addSubview(row->button);
  row->addSubview(makeLabel(CGRectMake(30, 15, 220, 20), tableText("dev_words"), true));
  row->valueField = row->addField(CGRectMake(265, 10, 50, 30));
  // Needs levelIndex and valueField, both set above.
  row->resetValue();
  return row;
}

void customLevelButton::setValue(float v) {
  value = truncated(v);
  valueField->setText(formatInt(value));
}

void customLevelButton::resetValue() {
  const auto& levels = ResourceManager::instance()->tuning.levelList;
  // The negative test must precede the cast, which would turn -1 into a huge index. An empty list
  // entry counts as no level.
  if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= levels.size() || !levels[levelIndex]) {
    setValue(static_cast<float>(value));
    return;
  }
  setValue(static_cast<float>(levels[levelIndex]->numWordsNextLevel));
}

void customLevelButton::doPrefs() {
  // Selected first, so the level is already current when the master's showLevelOptions runs.
  ResourceManager::instance()->setCurLevel(levelIndex);
  if (master) master->showLevelOptions(true);
}

bool customLevelButton::textField_shouldChangeCharactersInRange_replacementString(UITextField*, std::size_t,
                                                                                  std::size_t,
                                                                                  const std::string& text) {
  return editAccepted(kUnsigned, valueField->text(), text);
}

// "12.7" gives 12 and an emptied field gives 0.
void customLevelButton::textFieldDidEndEditing(UITextField* field) { value = truncated(leadingFloat(field->text())); }

// The steps of the new-level and next-level panels. Each call uses up the next step of the
// dialog's step list; what a step shows is filled in with the panels' content.
#include "dialog.h"

void dialog::newLevelPanelText(bool) {
  if (!stepList.empty()) stepList.erase(stepList.begin());
}

void dialog::nextLevelPanelText() {
  if (!stepList.empty()) stepList.erase(stepList.begin());
}

/*
 * Asks before the application ends, with one shared delegate that takes the answer and also marks
 * the question as already showing.
 */
#include "common/QuitAlert.h"

#include "NSApplication.h"
#include "common/Localization.h"

void QuitAlert::show() {
  // Alerts hold their delegate weakly: the one answer lives as long as the program.
  static const auto answer = std::make_shared<QuitAlert>();
  // Without this a repeated Command-Q would stack alerts; only the frontmost one is compared.
  if (const Ref<UIAlertView> shown = UIAlertView::frontmostAlert(); shown && shown->delegate() == answer) return;
  const Ref<UIAlertView> alert =
      UIAlertView::create(getTranslation("quit_alert_title_mac"), getTranslation("quit_alert_message_mac"), answer,
                          getTranslation("menu_cancel"), {getTranslation("menu_ok1")});
  alert->setTag(kTag);
  alert->show();
}

void QuitAlert::alertView_clickedButtonAtIndex(UIAlertView*, int buttonIndex) {
  // Index 0 is the cancel button, so another index means OK.
  if (buttonIndex != 0) NSApplication::sharedApplication()->terminate(nullptr);
}

/*
 * Prompts for a rating and records the answer. Other code raises the public flags; nagWindowHome
 * consumes them and calls nag, which shows the alert with this object as its delegate, and the
 * button callback then stores the answer and may open the store page.
 */
#include "nagManager.h"

#include <mutex>

#include "AnalyticsFacade.h"
#include "HostList.h"
#include "NSUserDefaults.h"
#include "HelperSettings.h"
#include "UIApplication.h"
#include "Localization.h"

namespace {
constexpr const char* kHasRatedAppKey = "hasRatedApp";
}  // namespace

Ref<nagManager> nagManager::instance() {
  static std::mutex lock;
  static Ref<nagManager> shared;
  std::lock_guard guard(lock);
  if (!shared) shared = std::make_shared<nagManager>();
  return shared;
}

void nagManager::nagWindowHome() {
  if (timeToNag_Home_afterMPwin) {
    nag();
  } else if (timeToNag_Home) {
    // Too early in the player's career: keep the moment for a later visit.
    if (HelperSettings::current().numWordsFormedCum() < kWordsBeforeHomePrompt) return;
    nag();
  }
  // Both flags drop together, so one visit gives at most one prompt even if both were raised.
  timeToNag_Home = false;
  timeToNag_Home_afterMPwin = false;
}

void nagManager::nag() {
  if (NSUserDefaults::standardUserDefaults()->boolForKey(kHasRatedAppKey)) return;
  // The aliasing constructor shares ownership with shared_from_this() but points at the delegate
  // base, which is the type the alert takes.
  const Ref<UIAlertViewDelegate> self(shared_from_this(), static_cast<UIAlertViewDelegate*>(this));
  auto alert = UIAlertView::create(tableText("alert_nag_subj"), tableText("menu_nag"), self, tableText("menu_ignore"),
                                   {tableText("menu_ok1"), tableText("menu_never")});
  alert->setTag(kPromptTag);
  alert->show();
}

void nagManager::alertView_clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) {
  // Button 0, ignore, stores nothing, so a later moment can prompt again. Both other answers set
  // the flag, and only button 1 goes on to the store.
  if (!alertView || alertView->tag() != kPromptTag || buttonIndex == 0) return;
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBool_forKey(true, kHasRatedAppKey);
  defaults->synchronizeBehind();
  if (buttonIndex == 1) rateApp();
}

void nagManager::rateApp() {
  AnalyticsFacade::logEvent("Home_Rate");
  UIApplication::sharedApplication()->openURL(reviewPageURL());
}

std::string nagManager::reviewPageURL() {
  const HostList& hosts = HostList::shared();
  return hosts.url("storeSite", "https", "/us/app/v.o.r.l.i.x./id" + hosts.value("storeIdentifier") + "?ls=1&mt=12");
}

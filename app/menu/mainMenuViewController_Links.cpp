// The news badge, the links out of the game, the support mail and the social overlay.
#include "HostList.h"
#include "MFMailComposeViewController.h"
#include "NSLog.h"
#include "NSURL.h"
#include "NSURLRequest.h"
#include "NSUserDefaults.h"
#include "UIApplication.h"
#include "dialogs/dialogManager.h"
#include "mainMenuViewController.h"
#include "menu/MenuRecord.h"
#include "NSStringFormat.h"
#include "model/ResourceManager.h"
#include "common/BGLocalizedString.h"
#include "common/UIDeviceHardware.h"
#include "social/FBLoginButton.h"
#include "social/fbManager.h"
#include "social/twitManager.h"

using menu::Slot;

namespace {
// Handles what leads out of the menu to the network, and the badge that tells of news. A news
// check sends at most one request in ten hours; the listener passes the response to
// connectionResponse, which stores its tag, and the badge compares that tag with the one last
// viewed. Most links go through openLink, whose result tells the caller whether to log the visit
// or mark the news as read. The social overlay shows one of two panes at a time, and its Facebook
// pane changes when fbManager reports a login or logout.
constexpr const char* kNewsDateKey = "LAST_UPDATED_ETAG_DATE_DEFAULTS_KEY";
constexpr const char* kNewsTagKey = "LAST_UPDATED_ETAG_DEFAULTS_KEY";
constexpr const char* kViewedTagKey = "LAST_VIEWED_ETAG_DEFAULTS_KEY";

// The news request's delegate. It holds the menu weakly: a request still running when the
// menu is replaced must not keep the old menu alive.
class NewsListener : public NSURLConnectionDelegate {
 public:
  explicit NewsListener(WeakRef<NSObject> menu) : menu_(std::move(menu)) {}
  void connection_didReceiveResponse(NSURLConnection*, const Ref<NSHTTPURLResponse>& response) override {
    // Locking gives a strong reference for the length of the call, so the menu cannot go away
    // while it handles the response; if it has already gone, the response is dropped. The static
    // cast relies on checkForNewsUpdate passing the menu itself.
    if (auto m = std::static_pointer_cast<mainMenuViewController>(menu_.lock())) m->connectionResponse(response);
  }

 private:
  WeakRef<NSObject> menu_;
};

// The support mail's composer answers here; every answer dismisses it.
class MailListener : public MFMailComposeViewControllerDelegate {
 public:
  void mailComposeController_didFinishWithResult_error(MFMailComposeViewController* controller, MFMailComposeResult,
                                                       const Ref<NSError>&) override {
    if (controller) controller->dismissModalViewControllerAnimated(true);
  }
};

// Shared by the gift and the rating links, so both lead to the same store page.
std::string storePath() { return "/us/app/v.o.r.l.i.x./id" + HostList::shared().value("storeIdentifier") + "?ls=1&mt=12"; }
}  // namespace

void mainMenuViewController::checkForNewsUpdate() {
  auto defaults = NSUserDefaults::standardUserDefaults();
  const Value stored = defaults->objectForKey(kNewsDateKey);
  const NSDate limit = NSDate::dateWithTimeIntervalSinceNow(-kNewsInterval);
  // A request made less than ten hours ago is not repeated, and the badge is decided from the
  // stored tags. After a request at 08:00, a visit at 17:00 has its limit at 07:00 and skips; one
  // at 18:30 has it at 08:30 and asks again. A stored value that is not a date also skips, before
  // date() could be called on it.
  if (!stored.isNull() && (!stored.isDate() || stored.date().timeIntervalSinceDate(limit) >= 0)) {
    showOrHideNewsExclamation();
    return;
  }
  const auto url = NSURL::URLWithString(HostList::shared().url("makerSite", "http", "/appnews/?feed=rss2"));
  if (url) {
    // The menu owns the listener and the listener holds the menu weakly, so the two form no cycle.
    newsListener_ = std::make_shared<NewsListener>(shared_from_this());
    newsConnection_ = NSURLConnection::connectionWithRequest_delegate(NSURLRequest::requestWithURL(url), newsListener_);
  }
  // The time is stored when the request is sent, not when it is answered, so a request that fails
  // also waits out the interval.
  defaults->setObject_forKey(Value(NSDate::date()), kNewsDateKey);
}

// Uses only the response's headers; the feed itself is not read. A response without the tag leaves
// the stored one in place, and the badge is decided again either way.
void mainMenuViewController::connectionResponse(const Ref<NSHTTPURLResponse>& response) {
  const auto& headers = response->allHeaderFields();
  // Header names are matched without regard to case, so a server's "ETag" is found as "Etag".
  if (auto tag = headers.find("Etag"); tag != headers.end())
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(tag->second), kNewsTagKey);
  showOrHideNewsExclamation();
}

void mainMenuViewController::showOrHideNewsExclamation() {
  auto defaults = NSUserDefaults::standardUserDefaults();
  // Both tags are optional. The badge is on when no tag has been stored, when none has been
  // viewed, or when the two differ: with "a" stored and "a" viewed it is off, and a new "b" turns
  // it on.
  const auto updated = defaults->stringForKey(kNewsTagKey);
  // The desktop layout has no badge view to show; the decision is kept for the tests.
  newsBadgeShown_ = !updated || updated != defaults->stringForKey(kViewedTagKey);
}

// Marks the stored tag as viewed, which turns the badge off. With no tag stored there is nothing
// to copy, and the badge stays on.
void mainMenuViewController::bumpLastViewedNewsEtag() {
  auto defaults = NSUserDefaults::standardUserDefaults();
  if (auto updated = defaults->stringForKey(kNewsTagKey)) defaults->setObject_forKey(Value(*updated), kViewedTagKey);
  showOrHideNewsExclamation();
}

// Returns false only when the internet check stops it. An address that comes out empty opens
// nothing but still returns true, so the result means that the check was passed, not that a page
// appeared.
bool mainMenuViewController::openLink(const std::string& host, const std::string& path, bool checked) {
  if (checked && (!g_ResManager || !g_ResManager->checkInternetStatus())) return false;
  const std::string url = HostList::shared().url(host, "http", path);
  if (!url.empty()) UIApplication::sharedApplication()->openURL(url);
  return true;
}

void mainMenuViewController::doNews(NSObject*) {
  MenuRecord::logEvent("Home_News");
  // The news counts as viewed only if the link got past the check, so a press without a connection
  // keeps the badge.
  if (openLink("makerSite", "/news/", true)) bumpLastViewedNewsEtag();
}

void mainMenuViewController::doTutorial_HELP() {
  if (openLink("makerSite", "/rules", true)) MenuRecord::logEvent("Help_GameRules");
}

// Opens a dialog first and hands it executeWordList as the onClose action, with this menu as the
// delegate to call it on. The two events tell the dialog's opening from the visit to the page.
void mainMenuViewController::doWordList_ABOUT() {
  MenuRecord::logEvent("Help_WordList");
  dialogManager::instance()->showScreen_withParams_onOpen_onClose_closeDelegate(
      12, {}, nullptr, dialogSelector(&mainMenuViewController::executeWordList), shared_from_this());
}

void mainMenuViewController::executeWordList() {
  if (openLink("makerSite", "/wordlist/list", true)) MenuRecord::logEvent("Help_WordList_Online");
}

void mainMenuViewController::doStore_HOME() {
  openLink("merchandiseStore", "/", false);
  MenuRecord::logEvent("Home_Merch");
}

void mainMenuViewController::doPromoVideo_HOME() {
  MenuRecord::logEvent("Home_Trailer");
  openLink("videoSite", "/watch?v=" + HostList::shared().value("promoVideoIdentifier"), false);
}

void mainMenuViewController::doMoreGames_HOME() {
  if (openLink("publisherSite", "/", true)) MenuRecord::logEvent("Home_Tarvio");
}

void mainMenuViewController::doBrellisGames_ABOUT() {
  if (openLink("studioSite", "/", true)) MenuRecord::logEvent("About_BrellisGames");
}

void mainMenuViewController::doFeedBackForm() { openLink("studioSite", "/WordVorlix/survey.html", false); }

void mainMenuViewController::doGift_HOME() {
  if (openLink("storeSite", storePath(), true)) MenuRecord::logEvent("Home_Gift");
}

void mainMenuViewController::doRateApp() {
  MenuRecord::logEvent("Home_Rate");
  // Unlike the gift link, this one goes out without the internet check, and the press is logged
  // beforehand.
  openLink("storeSite", storePath(), false);
}

void mainMenuViewController::doSendSupportEmail(NSObject*) { displayMailComposerSheet(); }

void mainMenuViewController::displayMailComposerSheet() {
  // The listener has no state, so one made on the first call serves every composer and lasts as
  // long as the program.
  static const auto listener = std::make_shared<MailListener>();
  auto composer = MFMailComposeViewController::create();
  // No composer is made when mail is not set up; the method then ends without showing the player
  // anything.
  if (!composer) {
    NSLog("No mail account is set up: the support mail is not written");
    return;
  }
  composer->setMailComposeDelegate(listener);
  composer->setSubject("Support Request: " + UIDeviceHardware::uniqueDeviceIdentifierUUID());
  composer->setToRecipients({HostList::shared().value("supportMail")});
  presentModalViewController_animated(composer, true);
}

void mainMenuViewController::doTellFriends() {
  MenuRecord::logEvent("Home_Email");
  if (!g_ResManager) return;
  // The body is a format from the string table: checked, never trusted.
  const std::string link = HostList::shared().url("shortLinkSite", "http", "/app/vorlix");
  // The link fills the placeholder in the translated body. The recipient list is empty, leaving
  // the player to choose whom to write to.
  g_ResManager->sendEmail_withSubject_toRecipients(
      NSString::stringWithFormat(BGLocalizedString("menu_tellfriends_body"), link),
      BGLocalizedString("menu_tellfriends_subj"), {});
}

// Works as a toggle: a press while the pane is visible closes the overlay, and a press while the
// share pane is up swaps the two. The connection is checked only on opening, so closing works
// offline too.
void mainMenuViewController::doFacebook_HOME() {
  if (!view(Slot::socialUi_FacebookView)->isHidden()) return doCloseSocial_HOME();
  if (!g_ResManager || !g_ResManager->checkInternetStatus()) return;
  MenuRecord::logEvent("Home_Facebook");
  // The power plant, opened over the menu, takes fbManager's delegate and keeps it after it has
  // gone; taking it back answers with the present login state, so the pane never shows a login
  // the player has since changed, nor logs in a second time.
  becomeFacebookDelegate();
  view(Slot::socialUiView)->setHidden(false);
  view(Slot::subview)->bringSubviewToFront(view(Slot::socialUiView));
  view(Slot::socialUi_FacebookView)->setHidden(false);
  view(Slot::socialUi_ShareView)->setHidden(true);
}

// The counterpart of doFacebook_HOME with the panes exchanged. It needs no delegate, as nothing in
// this pane depends on the login.
void mainMenuViewController::doShare_HOME() {
  if (!view(Slot::socialUi_ShareView)->isHidden()) return doCloseSocial_HOME();
  if (!g_ResManager || !g_ResManager->checkInternetStatus()) return;
  view(Slot::socialUiView)->setHidden(false);
  view(Slot::subview)->bringSubviewToFront(view(Slot::socialUiView));
  view(Slot::socialUi_FacebookView)->setHidden(true);
  view(Slot::socialUi_ShareView)->setHidden(false);
}

// Both panes are hidden as well as the overlay around them, because the two toggles look at the
// pane's own flag; one left visible would make the next press close instead of open. Sending the
// overlay to the back undoes the move to the front made on opening.
void mainMenuViewController::doCloseSocial_HOME() {
  view(Slot::socialUi_ShareView)->setHidden(true);
  view(Slot::socialUi_FacebookView)->setHidden(true);
  view(Slot::socialUiView)->setHidden(true);
  view(Slot::subview)->sendSubviewToBack(view(Slot::socialUiView));
}

void mainMenuViewController::becomeFacebookDelegate() {
  // The dynamic cast is needed to get from the object's own pointer to a different base class. As
  // the answer comes during this call, the outlets that showFacebookLogin uses must already be
  // loaded.
  fbManager::instance()->setDelegate(std::dynamic_pointer_cast<FBManagerDelegate>(shared_from_this()));
}

void mainMenuViewController::fbDidLogin() { showFacebookLogin(true); }

void mainMenuViewController::fbDidLogout() { showFacebookLogin(false); }

void mainMenuViewController::showFacebookLogin(bool loggedIn) {
  button(Slot::publishButton)->setEnabled(loggedIn);
  const auto login = outlet<FBLoginButton>(Slot::fbButton);
  // The flag is set before updateImage, so that the picture is updated for the new state.
  login->setIsLoggedIn(loggedIn);
  login->updateImage();
  view(Slot::webView)->setHidden(!loggedIn);
}

// The button's own flag decides, as fbManager last told it to the menu.
void mainMenuViewController::fbButtonClick(NSObject*) {
  // Nothing in the pane changes here; that happens when fbManager answers through fbDidLogin or
  // fbDidLogout.
  if (outlet<FBLoginButton>(Slot::fbButton)->isLoggedIn()) fbManager::instance()->logout();
  else fbManager::instance()->login();
  MenuRecord::logEvent("Home_FBLogin");
}

// Makes no login check of its own: showFacebookLogin enables the publish button only while the
// player is logged in.
void mainMenuViewController::doPublishFeed() {
  fbManager::instance()->publishFeed();
  MenuRecord::logEvent("Home_PublishFeed");
}

void mainMenuViewController::doFollowTwitter() {
  MenuRecord::logEvent("Home_Twitter");
  // The press is logged even when the check then stops the follow.
  if (g_ResManager && g_ResManager->checkInternetStatus()) twitManager::instance()->follow();
}

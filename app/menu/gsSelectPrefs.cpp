/*
 * Lays out a developer menu in code and passes each button on to the manager or service that does
 * the work. Choosing a set goes through the manager's setPreferences, after which the label is
 * read back from the settings. The results of logging in and of sending mail arrive later through
 * delegate methods, which is why the screen registers itself as delegate for both. loadLayout has
 * to run before the label, the switch and the publish button are touched.
 */
#include "gsSelectPrefs.h"

#include "HostList.h"
#include "NSUserDefaults.h"
#include "UIApplication.h"
#include "UIWindow.h"
#include "gamecenter/GameCenterManager.h"
#include "UIColor.h"
#include "UIFont.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "social/fbManager.h"
#include "social/twitManager.h"
#include "common/Localization.h"

namespace {

struct ActionButton {
  // May be null for a button without an effect; loadLayout then adds it without a target.
  const char* title;
  void (gsSelectPrefs::*action)();
};

// The layout's buttons, one column under the set row.
constexpr ActionButton kActions[] = {
    {"Set 1 (sandbox)", &gsSelectPrefs::doPref1},
    {"Set 2 (broken)", &gsSelectPrefs::doPref2},
    {"Set 3 (two-player)", &gsSelectPrefs::doPref3},
    {"Set 4 (reverse)", &gsSelectPrefs::doPref4},
    {"Set 5 (normal)", &gsSelectPrefs::doPref5},
    {"Tell Friends", &gsSelectPrefs::doTellFriends},
    {"Rate App", &gsSelectPrefs::doRateApp},
    {"Follow on Twitter", &gsSelectPrefs::doFollowTwitter},
    {"Delete Cloud Record", &gsSelectPrefs::doHighScores},
    {"Reset Checkboxes", &gsSelectPrefs::doResetCheckboxes},
    {"Options", &gsSelectPrefs::doOptions},
    {"Game Center Test", &gsSelectPrefs::doGameCenterTest},
    {"Back to Menu", &gsSelectPrefs::doBackToMenu},
};

// A pitch of 45 leaves 8 points between buttons 37 high. The thirteenth button stands at 150 + 12
// * 45 = 690 and ends at 727.
constexpr CGFloat kColumnX = 60, kColumnWidth = 240, kButtonHeight = 37, kPitch = 45, kFirstButtonY = 150;

Ref<UIButton> makeButton(const std::string& title, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeRoundedRect);
  button->setFrame(frame);
  button->setTitle_forState(title, UIControlStateNormal);
  return button;
}

Ref<UILabel> makeLabel(const std::string& text, CGRect frame) {
  auto label = UILabel::create(frame);
  // Lets the dark background set in loadLayout show through behind the white text.
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::whiteColor());
  label->setFont(UIFont::systemFontOfSize(17));
  label->setText(text);
  return label;
}

}  // namespace

// Pairs the screen's name with a factory, so a caller can create the screen from this description
// without knowing its type.
ScreenClass gsSelectPrefs::screenClass() {
  return {"gsSelectPrefs", nullptr,
          [](CGRect frame, GameStateManager* manager) -> Ref<GameState> {
            return GameState::create<gsSelectPrefs>(frame, manager);
          },
          nullptr};
}

void gsSelectPrefs::initWithFrame_andManager(CGRect frame, GameStateManager* manager) {
  GameState::initWithFrame_andManager(frame, manager);
  loadLayout();
  addSubview(subview);
  // Hidden before the delegate is set, so that a login reported from then on can show the button
  // without being undone here.
  publishButton->setHidden(true);
  // The manager holds its delegate weakly, so a replaced screen hears no later login.
  const auto self = std::static_pointer_cast<gsSelectPrefs>(shared_from_this());
  // Shares ownership with the screen while pointing at its FBManagerDelegate base; a separate
  // shared_ptr to that base would count references on its own and delete the screen a second time.
  fbManager::instance()->setDelegate(std::shared_ptr<FBManagerDelegate>(self, static_cast<FBManagerDelegate*>(self.get())));
  const auto settings = ResourceManager::instance();
  // A number of 0 or less means that no set has been chosen yet, and set 5 is taken. This comes
  // before setLabel, so the label already shows the 5.
  if (settings->preferencesSelected <= 0 && m_pManager) m_pManager->setPreferences(5);
  setLabel();
  useDiskPrefs->setOn(settings->usePrefsFromDisk);
}

void gsSelectPrefs::loadLayout() {
  subview = UIView::create(bounds());
  subview->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.13, 0.14, 0.16, 1));
  const auto self = std::static_pointer_cast<gsSelectPrefs>(shared_from_this());
  subview->addSubview(makeLabel("Preference set", CGRectMake(kColumnX, 20, 160, 30)));
  // Starts out empty; setLabel fills it in once a set is certain to have been looked up.
  prefLabel = makeLabel("", CGRectMake(kColumnX + 170, 20, 60, 30));
  subview->addSubview(prefLabel);
  subview->addSubview(makeLabel("Stored sets", CGRectMake(kColumnX, 60, 160, 30)));
  useDiskPrefs = UISwitch::create(CGRectMake(kColumnX + 170, 60, 79, 27));
  useDiskPrefs->addTarget_action_forControlEvents(self, &gsSelectPrefs::switchValueChanged, UIControlEventValueChanged);
  subview->addSubview(useDiskPrefs);
  _fbButton = FBLoginButton::create(CGRectMake(kColumnX + 300, 20, 160, 37));
  _fbButton->addTarget_action_forControlEvents(self, &gsSelectPrefs::fbButtonClick, UIControlEventTouchUpInside);
  subview->addSubview(_fbButton);
  publishButton = makeButton("Publish Feed", CGRectMake(kColumnX + 300, 65, 160, kButtonHeight));
  publishButton->addTarget_action_forControlEvents(self, &gsSelectPrefs::doPublishFeed, UIControlEventTouchUpInside);
  subview->addSubview(publishButton);
  for (std::size_t i = 0; i < std::size(kActions); ++i) {
    // Places the buttons from the top down in table order: i = 2 gives y 150 + 2 * 45 = 240.
    auto button = makeButton(kActions[i].title, CGRectMake(kColumnX, kFirstButtonY + kPitch * i, kColumnWidth, kButtonHeight));
    if (kActions[i].action) button->addTarget_action_forControlEvents(self, kActions[i].action, UIControlEventTouchUpInside);
    subview->addSubview(button);
    actionButtons_.push_back(button);
  }
}

// The label shows what the settings hold after the call, not the number asked for. Without a
// manager the selection, and so the label, stays the same.
void gsSelectPrefs::selectSet(int set) {
  if (m_pManager) m_pManager->setPreferences(set);
  setLabel();
}

void gsSelectPrefs::setLabel() { prefLabel->setText(std::to_string(ResourceManager::instance()->preferencesSelected)); }

// The flag is stored first and the current set then selected again, so that the selection runs
// with the new flag in place.
void gsSelectPrefs::switchValueChanged() {
  const auto settings = ResourceManager::instance();
  settings->usePrefsFromDisk = useDiskPrefs->isOn();
  if (m_pManager) m_pManager->setPreferences(settings->preferencesSelected);
}

// Only sends the request. The button's image and the publish button change when fbDidLogin or
// fbDidLogout arrives, so an attempt that is not answered leaves the screen as it was.
void gsSelectPrefs::fbButtonClick(UIControl*) {
  if (_fbButton->isLoggedIn())
    fbManager::instance()->logout();
  else
    fbManager::instance()->login();
}

void gsSelectPrefs::fbDidLogin() { showLoggedIn(true); }

void gsSelectPrefs::fbDidLogout() { showLoggedIn(false); }

void gsSelectPrefs::showLoggedIn(bool loggedIn) {
  // The manager may answer during creation, before the layout exists.
  if (!publishButton) return;
  // loadLayout creates publishButton after _fbButton, so once the check above has passed both
  // exist.
  publishButton->setHidden(!loggedIn);
  _fbButton->setIsLoggedIn(loggedIn);
  _fbButton->updateImage();
}

void gsSelectPrefs::doPublishFeed() { fbManager::instance()->publishFeed(); }

// The mail's texts come straight from the string table, with no desktop variant.
void gsSelectPrefs::doTellFriends() {
  auto composer = MFMailComposeViewController::create();
  // A composer that cannot be made sends nothing and counts nothing.
  if (!composer) return;
  const auto self = std::static_pointer_cast<gsSelectPrefs>(shared_from_this());
  // The same shared ownership as for the login delegate, here pointing at the mail delegate base.
  composer->setMailComposeDelegate(
      std::shared_ptr<MFMailComposeViewControllerDelegate>(self, static_cast<MFMailComposeViewControllerDelegate*>(self.get())));
  composer->setSubject(tableText("In app email..."));
  // The false marks the body as plain text, so any markup in the table's text would be shown
  // literally.
  composer->setMessageBody_isHTML(tableText("In app email body..."), false);
  // With no controller to present it, the composer is simply dropped and no result is reported.
  if (const auto holder = holdingController()) holder->presentModalViewController_animated(composer, true);
}

void gsSelectPrefs::mailComposeController_didFinishWithResult_error(MFMailComposeViewController* controller,
                                                                    MFMailComposeResult result, const Ref<NSError>&) {
  // Only a mail that was sent counts; a cancelled, saved or failed one goes straight on to the
  // closing below.
  if (result == MFMailComposeResultSent) {
    // A reference, so the increment lands in the settings' own counter.
    int& invited = ResourceManager::instance()->counters.numFriendsInvitedCum;
    ++invited;
    // Equality rather than "at least": as the count runs 1, 2, 3, the achievement is reported at
    // the second mail and not again at the third.
    if (invited == 2 && g_GCManager) g_GCManager->reportAchievement("WordVorlixWithFriends");
  }
  // Looks up the holder in the same way as doTellFriends did when presenting. If there is none by
  // now, the composer is asked to dismiss itself.
  if (const auto holder = holdingController()) {
    holder->becomeFirstResponder();
    holder->dismissModalViewControllerAnimated(true);
  } else if (controller) {
    controller->dismissModalViewControllerAnimated(true);
  }
}

// Finds the controller that presents and dismisses the mail composer. The result can be null, so
// callers have to test it.
Ref<UIViewController> gsSelectPrefs::holdingController() const {
  // `held` is null both without a manager and with one that has no controller, and either case
  // goes on to the window.
  if (const auto held = m_pManager ? m_pManager->viewController() : nullptr) return held;
  // A manager without a holding controller: the window's root holds the composer instead.
  const auto window = UIApplication::sharedApplication()->keyWindow();
  return window ? window->rootViewController() : nullptr;
}

// The scheme is one the App Store app handles, so the page opens there and not in a browser. The
// site and the app's identifier come from the shared host list.
std::string gsSelectPrefs::ratingURL() {
  const HostList& hosts = HostList::shared();
  return "itms-apps://" + hosts.value("storeSite") +
         "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" + hosts.value("storeIdentifier");
}

void gsSelectPrefs::doRateApp() {
  UIApplication::sharedApplication()->openURL(ratingURL());
}

void gsSelectPrefs::doFollowTwitter() { twitManager::instance()->follow(); }

// Goes with the button "Delete Cloud Record": it shows no scores but has the Gigawatt manager
// delete its data on the server.
void gsSelectPrefs::doHighScores() { gigawattManager::instance()->deleteAllServerData(); }

void gsSelectPrefs::doResetCheckboxes() {
  dialogManager::instance()->resetCheckboxes();
  auto defaults = NSUserDefaults::standardUserDefaults();
  // The tutorial's checkbox has a key of its own in the defaults. Removing the key, instead of
  // writing false, leaves it as if it had never been set.
  defaults->removeObjectForKey("checkbox_tutorialOn");
  defaults->synchronizeBehind();
}

void gsSelectPrefs::doOptions() {
  if (m_pManager) m_pManager->displayOptions(true);
}

void gsSelectPrefs::doGameCenterTest() { changeScreen("gsGameCenterTest"); }

void gsSelectPrefs::doBackToMenu() {
  // Stores the switch's state without selecting the set again, unlike switchValueChanged.
  ResourceManager::instance()->usePrefsFromDisk = useDiskPrefs->isOn();
  changeScreen("mainMenuViewController");
}

// The next screen is looked up by its registered name. A name that is not found gives null, and
// the present screen stays.
void gsSelectPrefs::changeScreen(const char* name) {
  if (!m_pManager) return;
  if (const ScreenClass* next = ScreenClass::named(name)) m_pManager->doStateChange(*next);
}

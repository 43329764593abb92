#include "mainMenuViewController.h"

#include "UIImageView.h"
#include "shell/AppDelegate.h"
#include "shell/SettingsLink.h"
#include "shell/UIImageMac.h"
#include "shell/nagManager.h"
#include "shell/vorlixAppDelegate.h"
#include "UIApplication.h"
#include "sound/SoundFacade.h"

namespace {
const CGRect kDesignSurface = CGRectMake(0, 0, 1440, 810);
// The home screen's title plaque, where the full menu shows it.
const CGRect kTitlePlaque = CGRectMake(516, 30, 408, 170);
const CGRect kNormalGameButton = CGRectMake(620, 300, 200, 50);
constexpr int kNormalGameType = 5;
}  // namespace

Ref<mainMenuViewController> mainMenuViewController::create() {
  auto menu = std::make_shared<mainMenuViewController>();
  menu->init();
  return menu;
}

void mainMenuViewController::loadView() {
  auto root = UIView::create(kDesignSurface);
  root->setBackgroundColor(UIColor::blackColor());
  auto background = UIImageView::create(kDesignSurface);
  background->setImage(UIImageMac::macImageNamed("mac-og-uni-bg.png"));
  root->addSubview(background);
  auto title = UIImageView::create(kTitlePlaque);
  title->setImage(UIImageMac::macImageNamed("wv-ui-ipad-vert-menu-title-home.png"));
  root->addSubview(title);
  spinner_ = UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyleWhiteLarge);
  spinner_->setCenter(CGPointMake(720, 480));
  root->addSubview(spinner_);
  normalGameButton_ = UIButton::buttonWithType(UIButtonTypeRoundedRect);
  normalGameButton_->setFrame(kNormalGameButton);
  normalGameButton_->setTitle_forState("Normal game", UIControlStateNormal);
  root->addSubview(normalGameButton_);
  setView(root);
  normalGameButton_->addTarget_action_forControlEvents(std::static_pointer_cast<mainMenuViewController>(shared_from_this()),
                                                       &mainMenuViewController::doNormalGame,
                                                       UIControlEventTouchUpInside);
}

void mainMenuViewController::launchMenu() {
  view();
  busy_ = false;
  if (!SettingsLink::isOlderDevice()) SoundFacade::sharedEngine()->playBackgroundMusic("homescreen.mp3");
  nagManager::instance()->nagWindowHome();
}

void mainMenuViewController::doNormalGame() {
  const auto app = std::dynamic_pointer_cast<vorlixAppDelegate>(UIApplication::sharedApplication()->delegate());
  if (!app) return;
  app->setPreferences(kNormalGameType);
  app->gotoGameWithUserInfo({});
}

void mainMenuViewController::showWaitingForMultiplayerSpinner() {
  view();
  spinner_->startAnimating();
}

Ref<NSObject> mainMenuViewController::mouseCursorForEvent(UIEvent*) { return AppDelegate::currentCursor(); }

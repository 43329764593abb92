#include "mainMenuViewController.h"

#include "UIImageView.h"
#include "shell/AppDelegate.h"
#include "shell/SettingsLink.h"
#include "shell/UIImageMac.h"
#include "shell/nagManager.h"
#include "sound/SoundFacade.h"

namespace {
const CGRect kDesignSurface = CGRectMake(0, 0, 1440, 810);
// The home screen's title plaque, where the full menu shows it.
const CGRect kTitlePlaque = CGRectMake(516, 30, 408, 170);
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
  setView(root);
}

void mainMenuViewController::launchMenu() {
  view();
  busy_ = false;
  if (!SettingsLink::isOlderDevice()) SoundFacade::sharedEngine()->playBackgroundMusic("homescreen.mp3");
  nagManager::instance()->nagWindowHome();
}

void mainMenuViewController::showWaitingForMultiplayerSpinner() {
  view();
  spinner_->startAnimating();
}

Ref<NSObject> mainMenuViewController::mouseCursorForEvent(UIEvent*) { return AppDelegate::currentCursor(); }

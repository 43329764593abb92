#include "gamecenter/GKAchievementHandler.h"

#include "UIApplication.h"
#include "UIImage.h"
#include "UIViewController.h"
#include "UIWindow.h"
#include "common/GameStateManager.h"

namespace {
// Kept past the end of the program: its destructor must not run among the other statics'
// destructors at exit.
Ref<GKAchievementHandler>& shared() {
  static auto* const kept = new Ref<GKAchievementHandler>();
  return *kept;
}
}  // namespace

Ref<GKAchievementHandler> GKAchievementHandler::defaultHandler() {
  if (!shared()) {
    shared() = std::make_shared<GKAchievementHandler>();
    if (const auto delegate = GameStateManager::ofApplication())
      if (delegate->viewController()) shared()->topView_ = delegate->viewController()->view();
    shared()->image = UIImage::imageNamed("gk-icon.png");
  }
  return shared();
}

void GKAchievementHandler::resetForTesting() { shared().reset(); }

void GKAchievementHandler::notifyAchievement(const Ref<GKAchievementDescription>& achievement) {
  enqueue(GKAchievementNotification::initWithAchievementDescription(achievement));
}

void GKAchievementHandler::notifyAchievementTitle_andMessage(const std::string& title, const std::string& message) {
  enqueue(GKAchievementNotification::initWithTitle_andMessage(title, message));
}

void GKAchievementHandler::enqueue(const Ref<GKAchievementNotification>& banner) {
  banner->setFrame(banner->kGKAchievementFrameStart);
  banner->handlerDelegate = this;
  queue_.push_back(banner);
  if (queue_.size() == 1) display(banner);
}

void GKAchievementHandler::display(const Ref<GKAchievementNotification>& banner) {
  banner->setImage(image);
  // Over the screen the window shows now (the menu, a game): the screen holder's view taken at
  // the handler's making leaves the window once a root screen replaces it, and a banner on it
  // would be seen by no one. Before any root screen, that view is the one shown.
  Ref<UIView> top;
  if (const auto delegate = GameStateManager::ofApplication())
    if (const auto window = delegate->window())
      if (const auto root = window->rootViewController()) top = root->view();
  if (!top) top = topView_.lock();
  if (top) top->addSubview(banner);
  banner->animateIn();
}

void GKAchievementHandler::didHideAchievementNotification(GKAchievementNotification&) {
  if (!queue_.empty()) queue_.pop_front();
  if (!queue_.empty()) display(queue_.front());
}

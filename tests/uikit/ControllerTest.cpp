/*
 * Checks the life of screens in a window, a modal presentation and a navigation stack, and how the
 * application treats links and nested switches. The screens write each load and appearance call to
 * one shared list, and the tests compare the whole list, so a missing, repeated or misplaced call
 * fails. The link tests put a hook in place of the desktop's opener, so no browser starts. The
 * list, the hook and the run loop outlast a test, which is why tests clear or reset what they use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopOpener.h"
#include "NSRunLoop.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "UIDevice.h"
#include "UINavigationController.h"
#include "UIViewController.h"
#include "UIWindow.h"

namespace {
// Shared by all screens, so calls of different screens keep their order relative to each other.
// Each test that reads it clears it first.
std::vector<std::string> controllerCalls;

// A screen that does nothing but log its life cycle under its name, as in "menu:load".
class RecordingScreen : public UIViewController {
 public:
  std::string name;
  explicit RecordingScreen(std::string n) : name(std::move(n)) {}
  void loadView() override {
    controllerCalls.push_back(name + ":load");
    // A loadView that replaces the default has to set the view itself.
    setView(UIView::create(CGRectMake(0, 0, 1440, 810)));
  }
  void viewDidLoad() override { controllerCalls.push_back(name + ":didLoad"); }
  void viewWillAppear(bool) override { controllerCalls.push_back(name + ":willAppear"); }
  void viewDidAppear(bool) override { controllerCalls.push_back(name + ":didAppear"); }
  void viewWillDisappear(bool) override { controllerCalls.push_back(name + ":willDisappear"); }
  void viewDidDisappear(bool) override { controllerCalls.push_back(name + ":didDisappear"); }
};
}  // namespace

TEST(ViewController, LoadsOnceAppearsAsRootAndPresentsModally) {
  controllerCalls.clear();
  auto window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
  window->makeKeyAndVisible();
  auto menu = std::make_shared<RecordingScreen>("menu");
  auto board = std::make_shared<RecordingScreen>("board");
  window->setRootViewController(menu);
  // The second request must return the same view; the single "menu:load" in the list below shows
  // that loading happens once.
  EXPECT_EQ(menu->view(), menu->view());
  window->setRootViewController(board);
  // The old root has fully disappeared before the new one even loads its view. This order is part
  // of what is checked, not just the set of calls.
  EXPECT_EQ(controllerCalls, (std::vector<std::string>{"menu:load", "menu:didLoad", "menu:willAppear", "menu:didAppear",
                                             "menu:willDisappear", "menu:didDisappear", "board:load",
                                             "board:didLoad", "board:willAppear", "board:didAppear"}));
  EXPECT_EQ(menu->view()->superview(), nullptr);
  EXPECT_EQ(window->rootViewController(), board);

  // A modal screen lies over the root and anything added to the window, and goes when it
  // dismisses itself.
  window->addSubview(UIView::create(CGRectMake(0, 0, 10, 10)));
  controllerCalls.clear();
  auto mail = std::make_shared<RecordingScreen>("mail");
  board->presentModalViewController_animated(mail, true);
  // The last subview is the front one, so the mail screen also covers the loose view added to the
  // window directly.
  EXPECT_EQ(window->subviews().back(), mail->view());
  EXPECT_EQ(board->modalViewController(), mail);
  // The dismissal is asked of the presented screen itself, and the presenting one must lose its
  // reference too.
  mail->dismissModalViewControllerAnimated(true);
  EXPECT_EQ(mail->view()->superview(), nullptr);
  EXPECT_EQ(board->modalViewController(), nullptr);
  // No call of the board is in the list: a screen covered by a modal one is not told that it
  // disappears.
  EXPECT_EQ(controllerCalls, (std::vector<std::string>{"mail:load", "mail:didLoad", "mail:willAppear", "mail:didAppear",
                                             "mail:willDisappear", "mail:didDisappear"}));
}

TEST(Application, OpensWebAddressesOnlyAndKeepsItsSwitches) {
  const auto app = UIApplication::sharedApplication();
  // Only http and https pass. The last address has an accepted scheme but holds a line break, and
  // is refused for that.
  const struct {
    const char* url;
    bool opens;
  } cases[] = {{"https://example.test/a", true}, {"http://example.test/", true},
               {"itms-apps://itunes.test/app/id1", false}, {"fbauth://authorize?x=1", false},
               {"fbauth2://authorize", false}, {"gamecenter:", false}, {"mailto:a@b.test", false},
               {"https://bad.test/\nrm", false}};
  std::vector<std::string> handed;
  // The hook stands in for the desktop and claims success, so the list holds exactly what would
  // have been handed on.
  DesktopOpener::setHook([&](const std::string& address) {
    handed.push_back(address);
    return true;
  });
  for (const auto& c : cases) EXPECT_EQ(app->openURL(c.url), c.opens) << c.url;
  DesktopOpener::setHook(nullptr);
  // Refused addresses must not reach the opener at all; a false return alone wouldn't show that.
  EXPECT_EQ(handed, (std::vector<std::string>{"https://example.test/a", "http://example.test/"}));
  // The application object is shared, and other tests may have opened links on it, so only the
  // newest entry is compared.
  EXPECT_EQ(app->openedURLs().back(), "http://example.test/");

  // The calls are counted: after two begins, one end still leaves input ignored. The third end has
  // no begin to match, and input stays on.
  app->beginIgnoringInteractionEvents();
  app->beginIgnoringInteractionEvents();
  app->endIgnoringInteractionEvents();
  EXPECT_TRUE(app->isIgnoringInteractionEvents());
  app->endIgnoringInteractionEvents();
  app->endIgnoringInteractionEvents();
  EXPECT_FALSE(app->isIgnoringInteractionEvents());

  EXPECT_NE(app->beginBackgroundTaskWithExpirationHandler(nullptr), UIBackgroundTaskInvalid);
  EXPECT_EQ(UIDevice::currentDevice()->userInterfaceIdiom(), 2);
  EXPECT_EQ(UIDevice::currentDevice()->systemVersion(), "10.8");
}

// Where no browser takes the address, the player is told so and shown the address.
TEST(Application, ALinkNoBrowserOpenedIsShownToThePlayer) {
  auto window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
  window->makeKeyAndVisible();
  for (const bool opens : {true, false}) {
    // The closure refers to the loop's variable, so the hook is replaced on each round and taken
    // away after the loop, before it could be called with a dead reference.
    DesktopOpener::setHook([&](const std::string&) { return opens; });
    // True in both rounds: the result says the address was accepted, not that a browser opened it.
    ASSERT_TRUE(UIApplication::sharedApplication()->openURL("https://example.test/news"));
    // The failure is told through the run loop, so the alert can be looked for only after its due
    // work has run.
    NSRunLoop::mainRunLoop().runDue();
    const auto alert = UIAlertView::frontmostAlert();
    if (opens) {
      EXPECT_EQ(alert, nullptr);
      continue;
    }
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Could Not Open the Link");
    EXPECT_NE(alert->message().find("https://example.test/news"), std::string::npos) << alert->message();
    // An alert left open would still be the frontmost one for later tests.
    alert->dismissWithClickedButtonIndex(0);
  }
  DesktopOpener::setHook(nullptr);
  NSRunLoop::mainRunLoop().cancelAll();
}

TEST(NavigationController, PushesAndPopsWithAppearanceWhileShownAndKeepsItsRoot) {
  controllerCalls.clear();
  auto window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
  window->makeKeyAndVisible();
  auto menu = std::make_shared<RecordingScreen>("menu");
  auto list = std::make_shared<RecordingScreen>("list");
  auto stack = UINavigationController::initWithRootViewController(menu);
  EXPECT_EQ(menu->navigationController(), stack);
  // Not shown yet: the push changes the stack and says nothing.
  auto early = std::make_shared<RecordingScreen>("early");
  // A push and a pop before the stack is in a window load no view and announce nothing; only the
  // membership changes.
  stack->pushViewController_animated(early, false);
  EXPECT_EQ(stack->popViewControllerAnimated(false), early);
  EXPECT_EQ(early->navigationController(), nullptr);
  EXPECT_TRUE(controllerCalls.empty());

  window->setRootViewController(stack);
  EXPECT_EQ(menu->view()->superview(), stack->view());
  // The top screen is fitted to the stack's view, whatever frame it made for itself.
  EXPECT_EQ(menu->view()->frame(), stack->view()->bounds());
  controllerCalls.clear();
  stack->pushViewController_animated(list, true);
  EXPECT_EQ(stack->topViewController(), list);
  EXPECT_EQ(list->navigationController(), stack);
  EXPECT_EQ(list->view()->superview(), stack->view());
  // The covered screen's view is taken out of the stack's view, not merely hidden behind the new
  // one.
  EXPECT_EQ(menu->view()->superview(), nullptr);
  // The same screen twice, or null, is refused.
  stack->pushViewController_animated(list, true);
  stack->pushViewController_animated(nullptr, true);
  // Two entries, menu and list, remain. The full list of calls further down shows that the refused
  // pushes sent no appearance calls either.
  EXPECT_EQ(stack->viewControllers().size(), 2u);

  EXPECT_EQ(stack->popViewControllerAnimated(true), list);
  EXPECT_EQ(list->navigationController(), nullptr);
  EXPECT_EQ(list->view()->superview(), nullptr);
  EXPECT_EQ(menu->view()->superview(), stack->view());
  // Covers the push, both refusals and the pop. The leaving screen finishes before the arriving
  // one starts, and on the way back the menu appears without loading again.
  EXPECT_EQ(controllerCalls, (std::vector<std::string>{"menu:willDisappear", "menu:didDisappear", "list:load", "list:didLoad",
                                             "list:willAppear", "list:didAppear", "list:willDisappear",
                                             "list:didDisappear", "menu:willAppear", "menu:didAppear"}));
  // The root stays.
  controllerCalls.clear();
  // Popping the last screen returns null and changes nothing, so the stack keeps something to
  // show.
  EXPECT_EQ(stack->popViewControllerAnimated(true), nullptr);
  EXPECT_EQ(stack->topViewController(), menu);
  EXPECT_TRUE(controllerCalls.empty());
  // The stack's own disappearance reaches its top screen.
  window->setRootViewController(nullptr);
  EXPECT_EQ(controllerCalls, (std::vector<std::string>{"menu:willDisappear", "menu:didDisappear"}));
}

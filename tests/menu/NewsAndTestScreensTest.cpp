// The small screens nothing in the game opens: the news text, the maker's news page (against a
// loopback server), the test screen with its way back to the menu, and the title screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "../social/SocialFixture.h"
#include "../ReviewPicture.h"
#include "DeveloperScreenTest.h"
#include "HostList.h"
#include "NSBundle.h"
#include "UIApplication.h"
#include "UIRenderer.h"
#include "UIButton.h"
#include "UIWindow.h"
#include "menu/VONewsViewController.h"
#include "menu/VOTitleViewController.h"
#include "menu/gsTest.h"
#include "menu/newsView.h"

namespace {

// The maker's site on a loopback server whose answers each test scripts.
class NewsPage : public ::testing::Test {
 protected:
  // The order matters. The hosts file has to be written and VORLIX_HOSTS_FILE has to name it
  // before HostList::reload(), and all of that comes before present() makes a page, so the page
  // finds the loopback server under makerSite. The process id in the file's name keeps test
  // processes running side by side from overwriting each other's file.
  void SetUp() override {
    server = std::make_unique<social_test::SocialServer>(false);
    hostsPath = std::string(::testing::TempDir()) + "/news-hosts-" + std::to_string(getpid()) + ".plist";
    std::ofstream(hostsPath) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                             << "<key>makerSite</key><string>" << server->host() << "</string></dict></plist>";
    setenv("VORLIX_HOSTS_FILE", hostsPath.c_str(), 1);
    HostList::reload();
    window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
    window->makeKeyAndVisible();
    root = UIViewController::create();
    window->setRootViewController(root);
  }
  // Nothing on the desktop presents the page: the test does, as a modal screen, once the
  // server's answer is scripted.
  void present() {
    news = VONewsViewController::create();
    root->presentModalViewController_animated(news, false);
  }
  // Goes down from the page to what it stands on: page, controller and window first, the server
  // last, so the page does not lose its server while it still exists. The variable is unset and
  // the file removed before the reload, otherwise later tests in this process would keep the
  // address of a server that is gone.
  void TearDown() override {
    news.reset();
    root.reset();
    window.reset();
    unsetenv("VORLIX_HOSTS_FILE");
    std::remove(hostsPath.c_str());
    HostList::reload();
    server.reset();
  }
  // The button's handler is called directly, with no sender. The dismissal is waited for instead
  // of checked at once, so it may take some turns of the run loop.
  void closes() {
    news->closePressed(nullptr);
    EXPECT_TRUE(social_test::runUntil([&] { return !root->modalViewController(); }));
  }

  std::unique_ptr<social_test::SocialServer> server;
  std::string hostsPath;
  Ref<UIWindow> window;
  Ref<UIViewController> root;
  Ref<VONewsViewController> news;
};

// The checks before runUntil look at the page as present() leaves it, with the load still under
// way. The page's alpha then serves as the signal that the load is over: it goes from 0 to 1.
TEST_F(NewsPage, HiddenBehindTheSpinnerUntilItsFirstLoad) {
  server->reply("/appnews/", 200, "<html><head><title>News</title></head><body><p>Version 2 is here.</p></body></html>");
  present();
  EXPECT_EQ(news->webView()->alpha(), 0);
  EXPECT_TRUE(news->spinner()->isAnimating());
  EXPECT_EQ(news->label()->font()->fontName(), "Interstate-Bold");
  EXPECT_EQ(news->label()->font()->pointSize(), 12);
  ASSERT_TRUE(social_test::runUntil([&] { return news->webView()->alpha() == 1; }));
  EXPECT_FALSE(news->spinner()->isAnimating());
  EXPECT_EQ(news->webView()->stringByEvaluatingJavaScriptFromString("document.title"), "News");
  const auto asked = server->requests();
  // Exactly one request is expected, so a page that loaded twice would fail here. The assertion
  // also guards asked[0] below, which must not be read from an empty list.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].path, "/appnews/");
  EXPECT_TRUE(UIRenderer::renderToPNG(*window, 1440, 810, reviewPicture("news-page.png")));
  closes();
}

TEST_F(NewsPage, AFailingPageKeepsTheSpinnerAndCloses) {
  server->reply("/appnews/", 200, "", "", true);
  present();
  // Alpha stays 0 after a failure, so it can't tell when the load has ended. Both conditions are
  // needed: isLoading() alone could also be false before the load has begun, and a request alone
  // may still be waiting for its answer.
  ASSERT_TRUE(social_test::runUntil([&] { return !server->requests().empty() && !news->webView()->isLoading(); }));
  EXPECT_EQ(news->webView()->alpha(), 0);
  EXPECT_TRUE(news->spinner()->isAnimating());
  closes();
}

using Screens = DeveloperScreenTest<>;

TEST_F(Screens, NewsTextTakesTheFaceAndFitsItsLabel) {
  auto news = newsView::create();
  // Asking for view() loads the screen, and that fills scrollView, contentView and newsLabel. The
  // checks below depend on it having happened.
  window_->addSubview(news->view());
  EXPECT_TRUE(news->scrollView->contentSize() == news->contentView->frame().size);
  for (const Ref<UIView>& child : news->contentView->subviews()) {
    // The cast gives null for a view of another kind, so anything but a label put into contentView
    // fails the test here.
    const auto label = std::dynamic_pointer_cast<UILabel>(child);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->font()->fontName(), "Interstate-Bold") << label->text();
  }
  EXPECT_EQ(news->newsLabel->font()->pointSize(), 20) << "the size of the layout kept";
  EXPECT_TRUE(UIRenderer::renderToPNG(*window_, 1440, 810, reviewPicture("news-text.png")));
  const CGRect fitted = news->newsLabel->frame();
  EXPECT_TRUE(fitted.origin == CGPointMake(20, 60));
  // The two bounds are loose because the exact height depends on how the font breaks the lines:
  // under 900 shows that the label shrank, over 100 that it did not collapse.
  EXPECT_LT(fitted.size.height, 900) << "shrunk to the text";
  EXPECT_GT(fitted.size.height, 100);

  // A text longer than the label never makes it grow.
  auto longer = newsView::create();
  // loadView() and viewDidLoad() are called by hand so that the text can be replaced between them.
  // The fitting happens in viewDidLoad(), and going through view() would have run it on the
  // ordinary text already.
  longer->loadView();
  // Two unbroken words of 4000 letters strain the width as well as the height.
  longer->newsLabel->setText(std::string(4000, 'w') + " " + std::string(4000, 'x'));
  const CGSize layout = longer->newsLabel->frame().size;
  longer->viewDidLoad();
  EXPECT_LE(longer->newsLabel->frame().size.width, layout.width);
  EXPECT_LE(longer->newsLabel->frame().size.height, layout.height);

  news->done(nullptr);
  EXPECT_EQ(news->view()->superview(), nullptr) << "the desktop closes it by taking the view away";
}

TEST_F(Screens, OnlyPortraitTurns) {
  auto text = newsView::create();
  auto page = VONewsViewController::create();
  VOTitleViewController title;
  // In UIKit's numbering 0 is unknown, 1 portrait, 2 portrait upside down, and 3 and 4 the two
  // landscapes, so upside down is refused too.
  for (int orientation = 0; orientation <= 4; ++orientation) {
    EXPECT_EQ(text->shouldAutorotateToInterfaceOrientation(orientation), orientation == 1);
    EXPECT_EQ(page->shouldAutorotateToInterfaceOrientation(orientation), orientation == 1);
    EXPECT_EQ(title.shouldAutorotateToInterfaceOrientation(orientation), orientation == 1);
  }
}

// The screen manager, holding back the main menu so that its way there is only noted.
class MenuNoting : public vorlixAppDelegate {
 public:
  std::vector<std::string> menus;
  // The main menu is stopped by its name and does not open. Other screens go on to the real
  // manager, which is how gsTest itself gets opened in the test below.
  void doStateChange_withCall(const ScreenClass& c, const ScreenCall& call) override {
    if (c.name == "mainMenuViewController")
      menus.push_back(c.name);
    else
      vorlixAppDelegate::doStateChange_withCall(c, call);
  }
};

using TestScreen = DeveloperScreenTest<MenuNoting>;

TEST_F(TestScreen, LeadsBackToTheMenu) {
  delegate->setViewController(UIViewController::create());
  delegate->doStateChange(gsTest::screenClass());
  // The local reference keeps the screen alive while its buttons are pressed below, even if an
  // action were to replace it.
  auto screen = std::dynamic_pointer_cast<gsTest>(delegate->viewController()->view());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->superview(), window_);
  ASSERT_TRUE(screen->subview);
  EXPECT_EQ(screen->subview->superview(), screen);
  EXPECT_TRUE(UIRenderer::renderToPNG(*window_, 1440, 810, reviewPicture("test-screen.png")));
  // Presses each button directly inside the subview without knowing its title. The list expected
  // afterwards has one entry, so a second button leading to the menu would fail the test.
  for (const Ref<UIView>& child : screen->subview->subviews())
    if (auto button = std::dynamic_pointer_cast<UIButton>(child)) button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(delegate->menus, std::vector<std::string>{"mainMenuViewController"});
}

}  // namespace

/*
 * Checks that a composed mail becomes a mailto link, that the result depends on whether the
 * desktop accepted the link, and that no composer exists where mail is absent. The link is tested
 * on its own through mailtoURL; the delivery test presents the composer, lets the main loop run
 * and follows the result to the delegate, which dismisses it. A hook on the opener stands in for
 * the desktop, so no mail program starts there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopOpener.h"
#include "MFMailComposeViewController.h"
#include "NSRunLoop.h"
#include "UIView.h"
#include "UIWindow.h"

namespace {
// Dismisses the composer whatever the result, as every caller of the game does.
class Holder : public MFMailComposeViewControllerDelegate {
 public:
  // A list, so that a result reported twice would be noticed.
  std::vector<int> results;
  void mailComposeController_didFinishWithResult_error(MFMailComposeViewController* composer, MFMailComposeResult result,
                                                       const Ref<NSError>&) override {
    results.push_back(result);
    composer->dismissModalViewControllerAnimated(true);
  }
};
}  // namespace

TEST(MailComposer, WritesTheMessageAsAMailtoLink) {
  struct Case {
    std::vector<std::string> to;
    std::string subject;
    std::string body;
    bool html;
    std::string link;
  };
  const std::vector<Case> cases = {
      {{"support@vorlix.example"}, "Support Request: 1A2B-3C", "line one\nline two", false,
       "mailto:support@vorlix.example?subject=Support%20Request%3A%201A2B-3C&body=line%20one%0D%0Aline%20two"},
      {{}, "Play & win?", "<p>Try <b>Vorlix</b>!</p><p><a href=\"http://go.vorlix.example/app/vorlix\">Get it</a></p>", true,
       "mailto:?subject=Play%20%26%20win%3F&body=Try%20Vorlix%21%0D%0AGet%20it%20%28http%3A%2F%2Fgo.vorlix.example%2Fapp%2Fvorlix%29"},
      // Text that is its own link is not repeated; accents go as UTF-8; a second recipient
      // cannot smuggle a header in.
      {{"a@b.test", "c@d.test?cc=x"}, "caf\xC3\xA9", "<a href='http://x.test/'>http://x.test/</a>", true,
       "mailto:a@b.test,c@d.test%3Fcc%3Dx?subject=caf%C3%A9&body=http%3A%2F%2Fx.test%2F"},
  };
  for (const Case& c : cases) {
    auto composer = MFMailComposeViewController::create();
    composer->setToRecipients(c.to);
    composer->setSubject(c.subject);
    composer->setMessageBody_isHTML(c.body, c.html);
    EXPECT_EQ(composer->mailtoURL(), c.link) << c.subject;
  }
}

TEST(MailComposer, ReportsSentOnlyWhenTheDesktopTookTheMail) {
  auto window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
  window->makeKeyAndVisible();
  auto root = UIViewController::create();
  window->setRootViewController(root);
  for (const bool worked : {true, false}) {
    std::vector<std::string> handed;
    // The hook refers to handed and worked, which live for one round only, so it must not be
    // called once the round is over. Its return value tells the composer whether the desktop took
    // the link.
    DesktopOpener::setHook([&](const std::string& address) {
      handed.push_back(address);
      return worked;
    });
    auto holder = std::make_shared<Holder>();
    auto composer = MFMailComposeViewController::create();
    composer->setMailComposeDelegate(holder);
    composer->setSubject("Hi");
    root->presentModalViewController_animated(composer, true);
    EXPECT_TRUE(holder->results.empty()) << "the answer comes on the main loop, never inside present";
    // Runs what presenting has queued; only here is the link handed over and the delegate told.
    NSRunLoop::mainRunLoop().runDue();
    EXPECT_EQ(holder->results, std::vector<int>{worked ? MFMailComposeResultSent : MFMailComposeResultFailed});
    EXPECT_EQ(handed, std::vector<std::string>{"mailto:?subject=Hi&body="});
    // The delegate's dismissal must both release the composer from its presenter and take its view
    // off the window.
    EXPECT_EQ(root->modalViewController(), nullptr);
    EXPECT_EQ(composer->view()->superview(), nullptr);
  }
  // Hook and main loop are shared by the whole process, so both are cleared before later tests use
  // them.
  DesktopOpener::setHook(nullptr);
  NSRunLoop::mainRunLoop().cancelAll();
}

TEST(MailComposer, NoneWhereMailIsAbsent) {
  // The variable is set and removed within one process and the answers follow, so it is looked up
  // again on later calls. While it is set, create() returns null, which a caller has to expect.
  setenv("VORLIX_MAIL_ABSENT", "1", 1);
  EXPECT_FALSE(MFMailComposeViewController::canSendMail());
  EXPECT_EQ(MFMailComposeViewController::create(), nullptr);
  unsetenv("VORLIX_MAIL_ABSENT");
  EXPECT_TRUE(MFMailComposeViewController::canSendMail());
  EXPECT_NE(MFMailComposeViewController::create(), nullptr);
}

#pragma once
// The mail composer of this desktop: it writes no mail itself but hands the message to the
// user's mail program as a mailto: link (recipients, subject, and the body as plain text, an
// HTML body turned into its words with each link's address after them). The hand-off happens
// when the composer appears; its delegate then hears, on the main loop, result 2 (sent) when the
// desktop took the link and 3 (failed) when it did not. The composer's view is empty and clear,
// so presenting it shows nothing over the screen before the delegate dismisses it.
#include <memory>
#include <string>
#include <vector>

#include "NSError.h"
#include "UIViewController.h"

enum MFMailComposeResult {
  MFMailComposeResultCancelled = 0,
  MFMailComposeResultSaved = 1,
  MFMailComposeResultSent = 2,
  MFMailComposeResultFailed = 3,
};

class MFMailComposeViewController;

class MFMailComposeViewControllerDelegate {
 public:
  virtual ~MFMailComposeViewControllerDelegate() = default;
  virtual void mailComposeController_didFinishWithResult_error(MFMailComposeViewController*, MFMailComposeResult,
                                                               const Ref<NSError>&) {}
};

class MFMailComposeViewController : public UIViewController {
 public:
  // A composer, and the desktop's opener decides at the hand-off whether mail can go; none
  // while VORLIX_MAIL_ABSENT=1 (tests of a system where no composer can be made).
  static Ref<MFMailComposeViewController> create();
  static bool canSendMail();

  // Not owned.
  std::shared_ptr<MFMailComposeViewControllerDelegate> mailComposeDelegate() const { return delegate_.lock(); }
  void setMailComposeDelegate(const std::shared_ptr<MFMailComposeViewControllerDelegate>& d) { delegate_ = d; }
  void setSubject(const std::string& subject) { subject_ = subject; }
  void setToRecipients(const std::vector<std::string>& recipients) { recipients_ = recipients; }
  void setMessageBody_isHTML(const std::string& body, bool isHTML);

  // The link handed to the desktop: "mailto:" recipients "?subject=…&body=…", every character
  // other than letters, digits, "-._~" (and "@" in addresses) percent-escaped in UTF-8, line
  // breaks as CR LF.
  std::string mailtoURL() const;
  // The body as it goes out.
  const std::string& plainBody() const { return body_; }

  void loadView() override;
  void viewDidAppear(bool animated) override;
  std::string className() const override { return "MFMailComposeViewController"; }

 private:
  std::weak_ptr<MFMailComposeViewControllerDelegate> delegate_;
  std::string subject_;
  std::vector<std::string> recipients_;
  std::string body_;
  bool handedOn_ = false;
};

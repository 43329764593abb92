// The mail composer and the high-score text view of the settings object.
#include "UIApplication.h"
#include "UIColor.h"
#include "UILabel.h"
#include "UIWindow.h"
#include "model/ResourceManager.h"
#include "common/GameStateManager.h"

void ResourceManager::mailComposeController_didFinishWithResult_error(MFMailComposeViewController* controller,
                                                                       MFMailComposeResult result, const Ref<NSError>&) {
  // The result goes to the shorter overload first, so it is handled while the composer is still on
  // screen.
  mailComposeController_didFinishWithResult(result);
  // Every answer closes the composer, whichever controller presented it; the root controller
  // takes the keys back first, so that they reach the menu again.
  const auto window = UIApplication::sharedApplication()->keyWindow();
  // A missing key window counts as a missing root. The controller then dismisses itself, and with
  // neither of them nothing is closed.
  if (const auto root = window ? window->rootViewController() : nullptr) {
    root->becomeFirstResponder();
    root->dismissModalViewControllerAnimated(true);
  } else if (controller) {
    controller->dismissModalViewControllerAnimated(true);
  }
}

void ResourceManager::sendEmail_withSubject_toRecipients(const std::string& body, const std::string& subject,
                                                         const std::vector<std::string>& recipients) {
  auto composer = MFMailComposeViewController::create();
  if (!composer) return;
  // shared_from_this needs the settings object to be owned by a shared pointer already. The cast
  // gives null if the object does not implement the delegate interface.
  composer->setMailComposeDelegate(std::dynamic_pointer_cast<MFMailComposeViewControllerDelegate>(shared_from_this()));
  composer->setSubject(subject);
  // The body is sent as HTML, so callers must pass markup and escape characters such as < and & in
  // plain text.
  composer->setMessageBody_isHTML(body, true);
  composer->setToRecipients(recipients);
  const auto window = UIApplication::sharedApplication()->keyWindow();
  // Without a root controller the composer is dropped here and the caller is not told.
  if (const auto root = window ? window->rootViewController() : nullptr) root->presentModalViewController_animated(composer, true);
}

void ResourceManager::showHighScores() {
  const auto app = GameStateManager::ofApplication();
  const auto host = app && app->viewController() ? app->viewController()->view() : nullptr;
  if (!host) return;
  // The view and its label are built together on the first call and kept, so a non-null view means
  // that the label exists too.
  if (!highScoreView) {
    highScoreView = UIView::create(CGRectMake(0, 0, 1440, 810));
    highScoreView->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.8));
    // Centred in the parent: 370 + 700 + 370 = 1440 across and 100 + 610 + 100 = 810 down.
    highScoresLabel = UILabel::create(CGRectMake(370, 100, 700, 610));
    highScoresLabel->setNumberOfLines(0);
    highScoresLabel->setTextColor(UIColor::whiteColor());
    highScoresLabel->setBackgroundColor(UIColor::clearColor());
    highScoresLabel->setTextAlignment(UITextAlignmentCenter);
    highScoreView->addSubview(highScoresLabel);
  }
  host->addSubview(highScoreView);
  // Set on every call, outside the building block, so that a reused view shows the current scores.
  highScoresLabel->setText(getHighScores());
}

void ResourceManager::closeHighScoreView() {
  if (highScoreView) highScoreView->removeFromSuperview();
}

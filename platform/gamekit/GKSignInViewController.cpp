#include "GKSignInViewController.h"

#include "GKAlias.h"
#include "GKDialogController.h"
#include "GKPanel.h"

Ref<GKSignInViewController> GKSignInViewController::create(Answer answer, const std::string& refused) {
  auto controller = std::make_shared<GKSignInViewController>();
  controller->answer_ = std::move(answer);
  controller->refused_ = refused;
  controller->init();
  return controller;
}

bool GKSignInViewController::present(Answer answer, const std::string& refused) {
  return GKDialogController::sharedDialogController()->presentViewController(create(std::move(answer), refused));
}

void GKSignInViewController::loadView() {
  auto panel = GKPanel::plate(CGSizeMake(420, 220), "Game Center");
  panel->addSubview(GKPanel::text("Choose the name other players will see:", CGRectMake(24, 48, 372, 24)));
  aliasField_ = GKPanel::field(CGRectMake(24, 78, 372, 36), "Your alias");
  panel->addSubview(aliasField_);
  // Why the typed alias was refused, under the field; empty until then. The longest reason
  // takes two lines at the panel's width.
  refusalLabel_ = GKPanel::text("", CGRectMake(24, 116, 372, 36), 13);
  refusalLabel_->setNumberOfLines(2);
  panel->addSubview(refusalLabel_);
  if (!refused_.empty()) showRefusal(refused_);
  const auto self = std::static_pointer_cast<GKSignInViewController>(shared_from_this());
  setKeyField(aliasField_);
  auto cancelButton = GKPanel::button("Cancel", CGRectMake(24, 156, 170, 40));
  cancelButton->addTarget_action_forControlEvents(self, &GKSignInViewController::cancel, UIControlEventTouchUpInside);
  auto signInButton = GKPanel::button("Sign In", CGRectMake(226, 156, 170, 40));
  signInButton->addTarget_action_forControlEvents(self, &GKSignInViewController::signIn, UIControlEventTouchUpInside);
  panel->addSubview(cancelButton);
  panel->addSubview(signInButton);
  setView(panel);
}

// An alias the game cannot use is refused here, with the reason, and the panel stays for
// another: closing it would sign nobody in and leave the player guessing.
void GKSignInViewController::signIn() {
  const std::string typed = aliasField_ ? aliasField_->text() : std::string();
  std::string why;
  GKAlias::fromTyped(typed, &why);
  if (!why.empty()) return showRefusal(why);
  answer(typed);
}

void GKSignInViewController::showRefusal(const std::string& why) {
  if (refusalLabel_) refusalLabel_->setText("That alias cannot be used: " + why + ".");
}

void GKSignInViewController::cancel() { answer({}); }

void GKSignInViewController::answer(const std::string& alias) {
  // Keep the panel alive through the answer: dismissing drops the dialog controller's hold.
  const auto self = shared_from_this();
  GKDialogController::sharedDialogController()->dismiss();
  if (auto a = std::move(answer_)) a(alias);
}

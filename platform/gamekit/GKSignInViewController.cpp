#include "GKSignInViewController.h"

#include "GKAlias.h"
#include "GKDialogController.h"
#include "GKPanel.h"

namespace {

// The notice's height: four lines of the small text at the panel's width, enough for the
// longest (a kept alias with the store's reason).
constexpr CGFloat kNoticeHeight = 68;
// Three lines of the refusal's text: a character named by its longest Unicode name, with the
// spelling to type instead, takes them all; an Arabic spelling's line, drawn in the face that
// holds its script, stands taller than a Latin one (58 points for the three).
constexpr CGFloat kRefusalHeight = 60;

}  // namespace

Ref<GKSignInViewController> GKSignInViewController::create(Answer answer, const std::string& refused,
                                                           const std::string& notice, const std::string& alias) {
  auto controller = std::make_shared<GKSignInViewController>();
  controller->answer_ = std::move(answer);
  controller->refused_ = refused;
  controller->notice_ = notice;
  controller->alias_ = alias;
  controller->init();
  return controller;
}

bool GKSignInViewController::present(Answer answer, const std::string& refused, const std::string& notice,
                                     const std::string& alias) {
  return GKDialogController::sharedDialogController()->presentViewController(
      create(std::move(answer), refused, notice, alias));
}

void GKSignInViewController::loadView() {
  const CGFloat below = notice_.empty() ? 0 : kNoticeHeight + 6;
  auto panel = GKPanel::plate(CGSizeMake(420, 120 + kRefusalHeight + 64 + below), "Game Center");
  if (!notice_.empty()) {
    noticeLabel_ = GKPanel::text(notice_, CGRectMake(24, 46, 372, kNoticeHeight), 13);
    noticeLabel_->setNumberOfLines(4);
    panel->addSubview(noticeLabel_);
  }
  panel->addSubview(GKPanel::text("Choose the name other players will see:", CGRectMake(24, 48 + below, 372, 24)));
  aliasField_ = GKPanel::field(CGRectMake(24, 78 + below, 372, 36), "Your alias");
  aliasField_->setText(alias_);
  panel->addSubview(aliasField_);
  // Why the typed alias was refused, under the field; empty until then.
  refusalLabel_ = GKPanel::text("", CGRectMake(24, 116 + below, 372, kRefusalHeight), 13);
  refusalLabel_->setNumberOfLines(3);
  panel->addSubview(refusalLabel_);
  if (!refused_.empty()) showRefusal(refused_);
  const auto self = std::static_pointer_cast<GKSignInViewController>(shared_from_this());
  setKeyField(aliasField_);
  auto cancelButton = GKPanel::button("Cancel", CGRectMake(24, 120 + kRefusalHeight + below, 170, 40));
  cancelButton->addTarget_action_forControlEvents(self, &GKSignInViewController::cancel, UIControlEventTouchUpInside);
  auto signInButton = GKPanel::button("Sign In", CGRectMake(226, 120 + kRefusalHeight + below, 170, 40));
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

#pragma once
// The friend-request composer: the message, and the alias of the player to befriend (or the
// player IDs given with addRecipientsWithPlayerIDs). Send records the friendship both ways in
// the store; Cancel sends nothing. Either way the delegate hears that it finished.
#include <string>
#include <vector>

#include "UILabel.h"
#include "UITextField.h"
#include "UIViewController.h"

class GKFriendRequestComposeViewController;

class GKFriendRequestComposeViewControllerDelegate {
 public:
  virtual ~GKFriendRequestComposeViewControllerDelegate() = default;
  virtual void friendRequestComposeViewControllerDidFinish(GKFriendRequestComposeViewController*) {}
};

class GKFriendRequestComposeViewController : public UIViewController {
 public:
  static Ref<GKFriendRequestComposeViewController> create();
  std::string className() const override { return "GKFriendRequestComposeViewController"; }
  void loadView() override;

  // Not retained.
  GKFriendRequestComposeViewControllerDelegate* composeViewDelegate = nullptr;
  void setMessage(const std::string& message);
  void addRecipientsWithPlayerIDs(const std::vector<std::string>& playerIDs);
  const Ref<UITextField>& recipientField() const { return recipientField_; }

  void send();
  void cancel();

 private:
  void finish();

  std::string message_;
  std::vector<std::string> recipients_;
  Ref<UILabel> messageLabel_;
  Ref<UITextField> recipientField_;
};

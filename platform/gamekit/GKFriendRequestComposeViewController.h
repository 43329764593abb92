#pragma once
// The friend-request composer: the message, and the alias of the player to befriend (or the
// player IDs given with addRecipientsWithPlayerIDs). Send records the friendship both ways in
// the store; Cancel (or Escape) sends nothing. Either way the delegate hears that it finished.
#include <string>
#include <vector>

#include "GKPanelController.h"
#include "UILabel.h"
#include "UITextField.h"

class GKFriendRequestComposeViewController;

class GKFriendRequestComposeViewControllerDelegate {
 public:
  virtual ~GKFriendRequestComposeViewControllerDelegate() = default;
  virtual void friendRequestComposeViewControllerDidFinish(GKFriendRequestComposeViewController*) {}
};

class GKFriendRequestComposeViewController : public GKPanelController {
 public:
  static Ref<GKFriendRequestComposeViewController> create();
  std::string className() const override { return "GKFriendRequestComposeViewController"; }
  // The alias field has the keys as soon as the panel shows; Return in it sends.
  void loadView() override;

  // Not retained.
  GKFriendRequestComposeViewControllerDelegate* composeViewDelegate = nullptr;
  void setMessage(const std::string& message);
  void addRecipientsWithPlayerIDs(const std::vector<std::string>& playerIDs);
  const Ref<UITextField>& recipientField() const { return recipientField_; }

  void send();
  void cancel();
  void cancelPanel() override { cancel(); }
  void confirmPanel() override { send(); }

 private:
  void finish();

  std::string message_;
  std::vector<std::string> recipients_;
  Ref<UILabel> messageLabel_;
  Ref<UITextField> recipientField_;
};

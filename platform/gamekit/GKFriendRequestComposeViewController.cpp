/*
 * Builds the friend-request panel and turns its input into friendships in the store. The message,
 * the given player IDs and the typed alias gather in members. send() copies what it needs into a
 * store job and an answer, passes both to GKService, and then finishes the panel. As the panel
 * does not wait for the answer, a failure is told in an alert of its own.
 */
#include "GKFriendRequestComposeViewController.h"

#include "GKLocalPlayer.h"
#include "GKPanel.h"
#include "GKService.h"
#include "GKStore.h"
#include "NSLog.h"
#include "UIAlertView.h"

Ref<GKFriendRequestComposeViewController> GKFriendRequestComposeViewController::create() {
  auto composer = std::make_shared<GKFriendRequestComposeViewController>();
  composer->init();
  return composer;
}

void GKFriendRequestComposeViewController::loadView() {
  auto panel = GKPanel::plate(CGSizeMake(440, 260), "Friend Request");
  messageLabel_ = GKPanel::text(message_, CGRectMake(24, 54, 392, 60), 14);
  messageLabel_->setNumberOfLines(3);
  panel->addSubview(messageLabel_);
  panel->addSubview(GKPanel::text("To (alias):", CGRectMake(24, 128, 100, 30)));
  recipientField_ = GKPanel::field(CGRectMake(124, 126, 292, 34), "Friend's alias");
  panel->addSubview(recipientField_);
  // Both buttons take member functions of this class, so the base pointer from shared_from_this()
  // is cast down. That call needs an owning shared_ptr, which create() provides.
  const auto self = std::static_pointer_cast<GKFriendRequestComposeViewController>(shared_from_this());
  setKeyField(recipientField_);
  auto cancelButton = GKPanel::button("Cancel", CGRectMake(24, 196, 180, 40));
  cancelButton->addTarget_action_forControlEvents(self, &GKFriendRequestComposeViewController::cancel,
                                                  UIControlEventTouchUpInside);
  auto sendButton = GKPanel::button("Send", CGRectMake(236, 196, 180, 40));
  sendButton->addTarget_action_forControlEvents(self, &GKFriendRequestComposeViewController::send,
                                                UIControlEventTouchUpInside);
  panel->addSubview(cancelButton);
  panel->addSubview(sendButton);
  setView(panel);
}

void GKFriendRequestComposeViewController::setMessage(const std::string& message) {
  message_ = message;
  // Before loadView() there is no label yet; the text waits in message_ and loadView() puts it in.
  if (messageLabel_) messageLabel_->setText(message);
}

void GKFriendRequestComposeViewController::addRecipientsWithPlayerIDs(const std::vector<std::string>& playerIDs) {
  recipients_.insert(recipients_.end(), playerIDs.begin(), playerIDs.end());
}

void GKFriendRequestComposeViewController::send() {
  const std::string me = GKLocalPlayer::localPlayer()->playerID();
  const std::string alias = recipientField_ ? recipientField_->text() : std::string();
  // Copied, like the alias, so that neither the job nor the answer touches the composer, which may
  // be gone once finish() has told the delegate.
  const auto recipients = recipients_;
  GKService::shared().perform(
      [me, alias, recipients](GKStore& s) {
        std::vector<std::string> ids = recipients;
        if (!alias.empty()) {
          const std::string found = s.playerIDForAlias(alias);
          // The alias is resolved before the first friendship is written: with two given IDs and
          // an unknown alias, neither of the two is recorded.
          if (found.empty()) throw GKStoreRefusal(GKStore::kInvalidParameter, "no player is called " + alias);
          ids.push_back(found);
        }
        for (const auto& id : ids) s.addFriendship(me, id);
      },
      [alias](const Ref<NSError>& error) {
        if (!error) return;
        NSLog("Game Center: the friend request failed: %@", error->localizedDescription());
        // The panel has closed: the player is told that nothing was sent, and why.
        const std::string why = error->code() == GKStore::kInvalidParameter
                                    ? "No player is called \"" + alias + "\". Check the alias and send it again."
                                    : "Game Center could not be reached. Try again later.";
        UIAlertView::create("Friend Request Not Sent", why, nullptr, "OK", {})->show();
      });
  finish();
}

void GKFriendRequestComposeViewController::cancel() { finish(); }

void GKFriendRequestComposeViewController::finish() {
  // Keeps the composer alive through the call, in which the delegate may drop the last other
  // reference to it.
  const auto self = shared_from_this();
  if (composeViewDelegate) composeViewDelegate->friendRequestComposeViewControllerDidFinish(this);
}

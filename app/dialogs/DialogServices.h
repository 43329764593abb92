#pragma once
// The neighbours the dialogs' buttons open and that live in other parts of the game: the social
// networks, the Game Center screens and the feedback page. Each is one call; the game installs
// the real ones at start-up, tests install recording ones, and until then a call does nothing.
#include <memory>
#include <string>

class DialogServices {
 public:
  virtual ~DialogServices() = default;
  // Asks the player to post the text on Twitter.
  virtual void tweet(const std::string&) {}
  // Opens the Facebook feed dialog with the text.
  virtual void publishFeed(const std::string&) {}
  virtual void showAchievements() {}
  virtual void showLeaderboard() {}
  // A friend request to the player id, over the key window.
  virtual void presentFriendRequest(const std::string&) {}
  // Opens the feedback page in the desktop's browser.
  virtual void openFeedbackForm() {}

  static DialogServices& current();
  // None puts the do-nothing services back.
  static void install(std::shared_ptr<DialogServices> services);
};

#pragma once
// Posts short texts ("tweets") and follows the game's own account through the Twitter account
// of the player's system (the Accounts and Social stand-ins). A text is posted once the player
// confirms it on dialog screen 8 (skipped when its do-not-show-again box is ticked); following
// pays the one-time Gigawatt bonus.
#include <optional>
#include <string>

#include <functional>

#include "NSObject.h"
#include "social/SharedManager.h"
#include "Value.h"

class twitManager : public NSObject {
 public:
  static constexpr const char* kStatusPath = "/1/statuses/update.json";
  static constexpr const char* kFollowPath = "/1/friendships/create.json";
  static constexpr const char* kGameAccount = "VorlixGame";

  static Ref<twitManager> instance();
  // A fresh manager in place of the shared one (tests only).
  static void resetInstanceForTesting();

  void tweet(const std::string& text);
  void follow();
  // The confirmation's close action: posts the held text and lets it go. Once let go, a later
  // confirmation (of a second dialog for the same text) sends nothing.
  void sendTweetOS8();
  void sendTweetOS8(const std::string& text);
  void followOS8();
  void canTweetStatusOS8() { twitterOS8enabled_ = true; }

  void displayAlert();
  void displayConfigureError();
  void displayAccessError();
  void displayText(const std::string&) {}

  bool runningOS8() const { return runningOS8_; }
  bool twitterOS8enabled() const { return twitterOS8enabled_; }
  const std::optional<std::string>& holdTwit() const { return holdTwit_; }

  ~twitManager() override;
  std::string className() const override { return "twitManager"; }

 private:
  friend class SharedManager<twitManager>;
  void init();
  // Asks for the system's first Twitter account and, with one, posts the parameters to the
  // path; `sent` runs at once after the request is issued, whatever the service answers.
  void post(const std::string& path, const Dictionary& parameters, std::function<void()> sent);

  bool runningOS8_ = false;
  bool twitterOS8enabled_ = false;
  std::optional<std::string> holdTwit_;
};

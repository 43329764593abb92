#pragma once
// What the power plant asks of the social managers (the Twitter manager's follow, the Facebook
// manager's delegate). Start-up installs the game's fbManager and twitManager behind this; until
// then (and in tests that install none) following reaches no one and pays nothing.
#include <memory>

class NSObject;

class EconomySocial {
 public:
  virtual ~EconomySocial() = default;
  // twitManager follow: follows the game's account; a success pays through followingOnTwitter.
  virtual void follow() {}
  // fbManager setDelegate: the power plant listens to the Facebook log-in state.
  virtual void setFacebookDelegate(const std::shared_ptr<NSObject>&) {}

  static EconomySocial& current();
  // nullptr puts the plain one (nothing is sent) back.
  static void install(std::shared_ptr<EconomySocial> social);
};

#pragma once
// The power plant's social neighbours as the running game has them: twitManager's follow and
// fbManager's delegate. Start-up installs one.
#include "economy/EconomySocial.h"

class GameEconomySocial : public EconomySocial {
 public:
  void follow() override;
  // Only a screen that answers the login calls takes fbManager's delegate; any other object
  // leaves the present delegate (the menu) in place, as taking it would only silence that one.
  void setFacebookDelegate(const std::shared_ptr<NSObject>& screen) override;
};

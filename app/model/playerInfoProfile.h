#pragma once
// A player's profile on the game's own server. No server is contacted: the factory yields no
// record, so none exists.
#include <string>

#include "NSObject.h"

class playerInfoProfile : public NSObject {
 public:
  static void setup() {}
  static Ref<playerInfoProfile> playerInfoProfileWithProfileUUID_delegate(const std::string& uuid, NSObject* delegate);

  std::string className() const override { return "playerInfoProfile"; }

  const std::string& profile_uuid() const { return vorlix_player_uuid_; }

 private:
  std::string vorlix_player_uuid_;
};

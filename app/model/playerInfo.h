#pragma once
// What the game's own server knows of a player: the push-notification record and the profile.
// No server is contacted, so both stay empty and the answers are empty texts.
#include <string>

#include "NSObject.h"
#include "model/playerInfoProfile.h"
#include "model/playerInfoPushNotifications.h"

class playerInfo : public NSObject {
 public:
  static void setup();
  // Asks for the player's push-notification record (none comes) and notes whether the player
  // is this machine's.
  static Ref<playerInfo> initWithGameKitID_isLocal(const std::string& gameKitID, bool isLocal);

  std::string className() const override { return "playerInfo"; }

  std::string push_notification_player_channel() const;
  std::string vorlix_player_uuid() const;

  void didLoadPlayerInfoPushNotification();
  void didLoadPlayerInfoProfile();
  void handleError(const std::string& errorDescription);

  Ref<playerInfoPushNotifications> pn_player;
  Ref<playerInfoProfile> profile_player;
  bool isLocal = false;

 private:
  void handleDidLoadLocalPlayerInfoPushNotification() {}
};

#pragma once
// A player's push-notification record on the game's own server. No server is contacted: the
// factory yields no record, so none exists.
#include <string>

#include "NSObject.h"

class playerInfo;

class playerInfoPushNotifications : public NSObject {
 public:
  static void setup() {}
  static Ref<playerInfoPushNotifications> playerInfoPushNotificationsForGameKitID_isLocal_parentPlayerObject(
      const std::string& gameKitID, bool isLocal, playerInfo* parent);

  std::string className() const override { return "playerInfoPushNotifications"; }

  const std::string& gamekit_player_id() const { return gamekit_player_id_; }
  const std::string& push_notification_player_channel_id() const { return push_notification_player_channel_id_; }
  const std::string& profile_uuid() const { return vorlix_player_uuid_; }

 private:
  std::string gamekit_player_id_;
  std::string gamekit_player_alias_;
  std::string push_notification_player_channel_id_;
  std::string vorlix_player_uuid_;
};

/*
 * Creates a player's record and answers its channel and UUID queries from the push-notification
 * record it holds, or with an empty text when that is null. The load and error callbacks write to
 * the log.
 */
#include "model/playerInfo.h"

#include "NSLog.h"

void playerInfo::setup() {
  playerInfoPushNotifications::setup();
  playerInfoProfile::setup();
}

// The object is made first because the factory takes it as parent, through a raw pointer that does
// not keep it alive.
Ref<playerInfo> playerInfo::initWithGameKitID_isLocal(const std::string& gameKitID, bool isLocal) {
  auto info = std::make_shared<playerInfo>();
  info->pn_player =
      playerInfoPushNotifications::playerInfoPushNotificationsForGameKitID_isLocal_parentPlayerObject(gameKitID, isLocal,
                                                                                                    info.get());
  info->isLocal = isLocal;
  return info;
}

std::string playerInfo::push_notification_player_channel() const {
  return pn_player ? pn_player->push_notification_player_channel_id() : std::string();
}

// Read from the push-notification record, not from profile_player.
std::string playerInfo::vorlix_player_uuid() const { return pn_player ? pn_player->profile_uuid() : std::string(); }

void playerInfo::didLoadPlayerInfoPushNotification() {
  if (isLocal) handleDidLoadLocalPlayerInfoPushNotification();
  NSLog("Player PN UUID: %@", vorlix_player_uuid());
}

void playerInfo::didLoadPlayerInfoProfile() { NSLog("did load player info profile"); }

void playerInfo::handleError(const std::string& errorDescription) {
  NSLog("ERROR doing RESTKIT server work: %@", errorDescription);
}

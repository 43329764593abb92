/*
 * Yields null whatever the arguments, so callers must test the result before using it.
 */
#include "model/playerInfoPushNotifications.h"

Ref<playerInfoPushNotifications>
playerInfoPushNotifications::playerInfoPushNotificationsForGameKitID_isLocal_parentPlayerObject(const std::string&,
                                                                                              bool, playerInfo*) {
  return nullptr;
}

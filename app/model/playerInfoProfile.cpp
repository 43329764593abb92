/*
 * Yields null for every UUID and ignores the delegate.
 */
#include "model/playerInfoProfile.h"

Ref<playerInfoProfile> playerInfoProfile::playerInfoProfileWithProfileUUID_delegate(const std::string&, NSObject*) {
  return nullptr;
}

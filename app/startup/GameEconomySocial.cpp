/*
 * Forwards follow requests to twitManager, and hands fbManager a screen only if it casts to
 * FBManagerDelegate.
 */
#include "startup/GameEconomySocial.h"

#include "social/fbManager.h"
#include "social/twitManager.h"

void GameEconomySocial::follow() { twitManager::instance()->follow(); }

void GameEconomySocial::setFacebookDelegate(const std::shared_ptr<NSObject>& screen) {
  if (auto delegate = std::dynamic_pointer_cast<FBManagerDelegate>(screen)) fbManager::instance()->setDelegate(delegate);
}

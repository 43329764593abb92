/*
 * Finds the screen manager by casting the application's delegate; a delegate of another type gives
 * null.
 */
#include "GameStateManager.h"

#include "UIApplication.h"

Ref<GameStateManager> GameStateManager::ofApplication() {
  const auto app = UIApplication::sharedApplication();
  return app ? std::dynamic_pointer_cast<GameStateManager>(app->delegate()) : nullptr;
}

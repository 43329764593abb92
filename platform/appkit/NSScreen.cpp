/*
 * Asks SDL for a display's bounds at each call, so no stale frame is kept.
 */
#include "NSScreen.h"

#include <SDL2/SDL.h>

Ref<NSScreen> NSScreen::mainScreen() { return std::make_shared<NSScreen>(0); }

CGRect NSScreen::frame() const {
  SDL_Rect r;
  if (SDL_GetDisplayBounds(index_, &r) != 0) return CGRectZero;
  return CGRectMake(r.x, r.y, r.w, r.h);
}

/*
 * Turns an image into an SDL cursor the first time set() shows it, and keeps that cursor for later
 * calls until the destructor frees it.
 */
#include "NSCursor.h"

#include <SDL2/SDL.h>

#include <algorithm>

NSCursor::~NSCursor() {
  if (cursor_) SDL_FreeCursor(cursor_);
}

Ref<NSCursor> NSCursor::initWithImage_hotSpot(const Ref<NSImage>& image, CGPoint hotSpot) {
  auto c = std::make_shared<NSCursor>();
  c->image_ = image;
  c->hotSpot_ = hotSpot;
  return c;
}

Ref<NSCursor> NSCursor::arrowCursor() {
  static const Ref<NSCursor> arrow = initWithImage_hotSpot(nullptr, CGPointZero);
  return arrow;
}

void NSCursor::set() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (!image_) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    return;
  }
  // A failed conversion leaves cursor_ null, so the next call tries again.
  if (!cursor_) {
    SDL_Surface* surface = image_->createSDLSurface();
    if (!surface) return;
    // The hot spot is kept inside the image.
    const int x = std::clamp(static_cast<int>(hotSpot_.x), 0, surface->w - 1);
    // With a 32-pixel-high image, a hot spot at y = 40 becomes 31.
    const int y = std::clamp(static_cast<int>(hotSpot_.y), 0, surface->h - 1);
    cursor_ = SDL_CreateColorCursor(surface, x, y);
    SDL_FreeSurface(surface);
  }
  if (cursor_) SDL_SetCursor(cursor_);
}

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
  if (!cursor_) {
    cairo_surface_t* s = image_->cgImage()->surface();
    cairo_surface_flush(s);
    // Cairo's ARGB32 is SDL's ARGB8888 on every byte order; the hot spot is kept inside the image.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), 32,
        cairo_image_surface_get_stride(s), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    const int x = std::clamp(static_cast<int>(hotSpot_.x), 0, surface->w - 1);
    const int y = std::clamp(static_cast<int>(hotSpot_.y), 0, surface->h - 1);
    cursor_ = SDL_CreateColorCursor(surface, x, y);
    SDL_FreeSurface(surface);
  }
  if (cursor_) SDL_SetCursor(cursor_);
}

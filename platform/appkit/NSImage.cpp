#include "NSImage.h"

#include <SDL2/SDL.h>

#include <cstdint>

#include "UIImage.h"

Ref<NSImage> NSImage::imageNamed(const std::string& name) {
  const auto image = UIImage::imageNamed(name);
  return image ? std::make_shared<NSImage>(image->CGImage()) : nullptr;
}

SDL_Surface* NSImage::createSDLSurface() const {
  cairo_surface_t* s = image_->surface();
  cairo_surface_flush(s);
  const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  // Cairo's ARGB32 is SDL's ARGB8888 on every byte order, but with the colour premultiplied by
  // the alpha, which SDL and the desktop don't expect: edges would darken.
  const unsigned char* source = cairo_image_surface_get_data(s);
  const int sourceStride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(source + y * sourceStride);
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = from[x], a = p >> 24;
      auto straight = [&](int shift) { return a == 0 ? 0u : (((p >> shift) & 0xffu) * 255u + a / 2) / a; };
      to[x] = (a << 24) | (straight(16) << 16) | (straight(8) << 8) | straight(0);
    }
  }
  return surface;
}

#include "WindowPresenter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The image's areas in whole pixels, cut to what both the image and the target hold.
std::vector<SDL_Rect> pixelRects(const std::vector<CGRect>& areas, bool whole, int width, int height) {
  std::vector<SDL_Rect> rects;
  if (width <= 0 || height <= 0) return rects;
  if (whole) return {SDL_Rect{0, 0, width, height}};
  for (const CGRect& a : areas) {
    const int x0 = std::max(0, static_cast<int>(std::floor(a.origin.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(a.origin.y)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(a.origin.x + a.size.width)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(a.origin.y + a.size.height)));
    if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  return rects;
}
}  // namespace

WindowPresenter::WindowPresenter(SDL_Window* window) : window_(window) {
  // The user's own choice in the environment still wins over this default.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_GetWindowSurface(window_)) return;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

WindowPresenter::~WindowPresenter() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

WindowPresenter::Canvas WindowPresenter::canvas() {
  if (renderer_) return {};
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target || SDL_MUSTLOCK(target) || target->pitch % 4 != 0) return {};
  const Uint32 format = target->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return {};
  return {static_cast<unsigned char*>(target->pixels), target->w, target->h, target->pitch};
}

bool WindowPresenter::present(cairo_surface_t* image, const std::vector<CGRect>& areas, bool whole) {
  if (!image || (!whole && areas.empty())) return false;
  cairo_surface_flush(image);
  return renderer_ ? presentWithRenderer(image, areas, whole) : presentToSurface(image, areas, whole);
}

bool WindowPresenter::presentToSurface(cairo_surface_t* image, const std::vector<CGRect>& areas, bool whole) {
  // Taken afresh each time: the window makes a new one when its size changes.
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return false;
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // A frame drawn into the window's own pixels (canvas) is there already: it is only sent.
  const bool drawnThere = data == target->pixels;
  // Just after a resize the image may not yet have the window's size: what it does not cover
  // is black, as the bars around the picture are.
  if (!drawnThere && whole && (target->w != width || target->h != height))
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  const std::vector<SDL_Rect> rects = pixelRects(areas, whole, std::min(width, target->w), std::min(height, target->h));
  if (rects.empty()) return false;
  if (!drawnThere && !copyAreas(image, rects, target)) return false;
  return (whole ? SDL_UpdateWindowSurface(window_)
                : SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()))) == 0;
}

bool WindowPresenter::copyAreas(cairo_surface_t* image, const std::vector<SDL_Rect>& rects, SDL_Surface* target) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  auto* pixels = static_cast<unsigned char*>(target->pixels);
  const int bytes = target->format->BytesPerPixel;
  // The image's opaque pixels read the same as the window's usual 32-bit format, alpha or
  // none: rows are copied as they are. Other formats go through the converter.
  const Uint32 format = target->format->format;
  const bool sameLayout = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
  for (const SDL_Rect& r : rects) {
    const unsigned char* from = data + r.y * stride + r.x * 4;
    unsigned char* to = pixels + r.y * target->pitch + r.x * bytes;
    if (!sameLayout) {
      SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, stride, format, to, target->pitch);
      continue;
    }
    for (int row = 0; row < r.h; ++row) std::memcpy(to + row * target->pitch, from + row * stride, r.w * 4);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
}

bool WindowPresenter::presentWithRenderer(cairo_surface_t* image, const std::vector<CGRect>& areas, bool whole) {
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  if (!texture_ || textureW_ != width || textureH_ != height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureW_ = width;
    textureH_ = height;
    whole = true;
  }
  if (!texture_) return false;
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // Only the areas drawn again travel to the texture; the frame is drawn and shown whole.
  for (const SDL_Rect& r : pixelRects(areas, whole, width, height))
    SDL_UpdateTexture(texture_, &r, data + r.y * stride + r.x * 4, stride);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  return true;
}

#include "ImageCache.h"

#include <malloc.h>

#include <map>
#include <memory>

#include "NSBundle.h"
#include "UIImageMac.h"

namespace {
using ImageMap = std::map<std::string, Ref<UIImage>, std::less<>>;

std::unique_ptr<ImageMap>& permanentCache() {
  static std::unique_ptr<ImageMap> cache;
  return cache;
}

std::unique_ptr<ImageMap>& disposableCache() {
  static std::unique_ptr<ImageMap> cache;
  return cache;
}
}  // namespace

Ref<UIImage> GetUIImageNamed(const std::string& name) { return GetDisposableUIImageNamed(name, false); }

Ref<UIImage> GetDisposableUIImageNamed(const std::string& name, bool disposable) {
  const std::string resolved = UIImageMac::macImageName(name);
  if (!permanentCache()) permanentCache() = std::make_unique<ImageMap>();
  if (!disposableCache()) disposableCache() = std::make_unique<ImageMap>();
  ImageMap& cache = disposable ? *disposableCache() : *permanentCache();
  if (auto it = cache.find(resolved); it != cache.end()) return it->second;
  // Names are the game's own, but a name must never reach outside the bundle's folder.
  if (resolved.empty() || resolved.find("..") != std::string::npos) return nullptr;
  auto image = UIImage::imageWithContentsOfFile(NSBundle::mainBundle()->resourcePath() + "/" + resolved);
  if (!image) return nullptr;
  cache[resolved] = image;
  return image;
}

void flushImageCache() { disposableCache().reset(); }

void trimImageCaches() {
  for (auto* cache : {&permanentCache(), &disposableCache()})
    if (*cache) std::erase_if(**cache, [](const auto& entry) { return entry.second.use_count() == 1; });
  UIImage::trimNamedCache();
  // What the closed screen's smaller blocks left free in the allocator's heap goes back to the
  // system too, once per change of screen.
  malloc_trim(0);
}

#include "ImageCache.h"

#include <malloc.h>

#include <map>
#include <memory>

#include "CGImage.h"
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

// Resolving a name asks the disk whether the bundle holds its "@2x" twin, and every tile made
// (64 for each game read from the saved games) asks it for the same hundred names of its weld
// pictures: the answers are kept, for the bundle folder they were given for. The rule that
// keeps them true: the bundle's files do not change while the game runs from it. Without them
// a start with 20 matches in progress took 4.4 times a fresh start (StartUpBench).
const std::string& resolvedName(const std::string& name) {
  static std::string folder;
  static std::map<std::string, std::string, std::less<>> names;
  const std::string& current = NSBundle::mainBundle()->resourcePath();
  if (current != folder) {
    names.clear();
    folder = current;
  }
  auto [entry, added] = names.try_emplace(name);
  if (added) entry->second = UIImageMac::macImageName(name);
  return entry->second;
}

Ref<UIImage> imageOfFile(const std::string& resolved) {
  // Names are the game's own, but a name must never reach outside the bundle's folder.
  if (resolved.empty() || resolved.find("..") != std::string::npos) return nullptr;
  return UIImage::imageWithContentsOfFile(NSBundle::mainBundle()->resourcePath() + "/" + resolved);
}
}  // namespace

Ref<UIImage> GetUIImageNamed(const std::string& name) { return GetDisposableUIImageNamed(name, false); }

Ref<UIImage> GetDisposableUIImageNamed(const std::string& name, bool disposable) {
  const std::string& resolved = resolvedName(name);
  if (!permanentCache()) permanentCache() = std::make_unique<ImageMap>();
  if (!disposableCache()) disposableCache() = std::make_unique<ImageMap>();
  ImageMap& cache = disposable ? *disposableCache() : *permanentCache();
  if (auto it = cache.find(resolved); it != cache.end()) return it->second;
  auto image = imageOfFile(resolved);
  if (!image) return nullptr;
  cache[resolved] = image;
  return image;
}

Ref<UIImage> ReadUIImageNamed(const std::string& name) { return imageOfFile(resolvedName(name)); }

void flushImageCache() { disposableCache().reset(); }

namespace {
// The images of both caches, and of the UIKit layer's named images, that nothing but a cache holds.
void dropImagesOnlyCachesHold() {
  for (auto* cache : {&permanentCache(), &disposableCache()})
    if (*cache) std::erase_if(**cache, [](const auto& entry) { return entry.second.use_count() == 1; });
  UIImage::trimNamedCache();
}
}  // namespace

void dropUnheldImages() {
  dropImagesOnlyCachesHold();
  malloc_trim(0);
}

void dropPicturesNotShown(const UIView& shown) {
  dropImagesOnlyCachesHold();
  UIImage::trimDrawnCopies(&shown);
  malloc_trim(0);
}

void trimImageCaches(const UIView* shown) {
  dropImagesOnlyCachesHold();
  // The pictures kept at the sizes the closed screen drew them, held for images that outlive
  // it (the board's, the buttons shared by every screen): what the new screen draws before the
  // next trim stays, the rest goes.
  UIImage::trimDrawnCopies(shown);
  // A picture still held after its screen closed would keep the whole pixels that screen
  // needed for the rest of the run; the next screen decodes them anew if it needs them.
  CGImage::releaseKeptPixels();
  // What the closed screen's smaller blocks left free in the allocator's heap goes back to the
  // system too, once per change of screen.
  malloc_trim(0);
}

/*
 * Hands out one process-wide cache object, built on first use and replaceable through the setter;
 * getter and setter both go through the same function-local static.
 */
#include "NSURLCache.h"

namespace {
Ref<NSURLCache>& shared() {
  // The platform's default capacities: 512 KB in memory, 10 MB on disk.
  static Ref<NSURLCache> cache = NSURLCache::initWithMemoryCapacity_diskCapacity_diskPath(512 << 10, 10 << 20, "");
  return cache;
}
}  // namespace

Ref<NSURLCache> NSURLCache::initWithMemoryCapacity_diskCapacity_diskPath(std::size_t memory, std::size_t disk,
                                                                        std::string path) {
  auto cache = std::make_shared<NSURLCache>();
  cache->memory_ = memory;
  cache->disk_ = disk;
  cache->path_ = std::move(path);
  return cache;
}

Ref<NSURLCache> NSURLCache::sharedURLCache() { return shared(); }

void NSURLCache::setSharedURLCache(const Ref<NSURLCache>& cache) {
  // A null is ignored, so sharedURLCache() always has an object to return.
  if (cache) shared() = cache;
}

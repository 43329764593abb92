#pragma once
// The response cache. This desktop keeps none (every request goes to the server, see
// NSURLConnection.h), so the cache only remembers the capacities it was given; emptying it
// and replacing the shared one are safe to call and change nothing else.
#include <cstddef>
#include <string>

#include "NSObject.h"

class NSURLCache : public NSObject {
 public:
  static Ref<NSURLCache> initWithMemoryCapacity_diskCapacity_diskPath(std::size_t memory, std::size_t disk,
                                                                      std::string path);
  static Ref<NSURLCache> sharedURLCache();
  static void setSharedURLCache(const Ref<NSURLCache>& cache);

  void removeAllCachedResponses() {}
  std::size_t memoryCapacity() const { return memory_; }
  std::size_t diskCapacity() const { return disk_; }
  const std::string& diskPath() const { return path_; }

  std::string className() const override { return "NSURLCache"; }

 private:
  std::size_t memory_ = 0;
  std::size_t disk_ = 0;
  std::string path_;
};

#pragma once
// The one shared instance of a social manager, made on first use under a lock and then kept for
// the run (tests may let it go). The manager's init() runs once the object is owned, so it can
// hand itself out as a delegate.
#include <memory>
#include <mutex>
#include <string>

#include "NSBundle.h"
#include "Ref.h"

template <class T>
class SharedManager {
 public:
  static Ref<T> instance() {
    std::lock_guard<std::mutex> guard(lock());
    if (!slot()) {
      slot() = std::make_shared<T>();
      slot()->init();
    }
    return slot();
  }
  static void reset() {
    std::lock_guard<std::mutex> guard(lock());
    slot().reset();
  }

 private:
  static Ref<T>& slot() {
    static Ref<T> shared;
    return shared;
  }
  static std::mutex& lock() {
    static std::mutex m;
    return m;
  }
};

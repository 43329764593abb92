/*
 * Maps each archived class name to its factory and superclass list in one process-wide registry
 * behind a single mutex. registerClass fills it, while instantiate and classHierarchy look names
 * up and have an answer for unknown ones too.
 */
#include "NSCoding.h"

#include <map>
#include <mutex>

namespace {

struct RegisteredClass {
  NSCoding::Factory factory;
  std::vector<std::string> superclasses;
};

// Function-local statics: registrations run from static initialisers of other files, in an
// order no one controls.
std::mutex& registryLock() {
  static std::mutex lock;
  return lock;
}

std::map<std::string, RegisteredClass>& registry() {
  static std::map<std::string, RegisteredClass> classes;
  return classes;
}

}  // namespace

bool NSCoding::registerClass(const std::string& name, Factory factory, std::vector<std::string> superclasses) {
  if (name.empty() || !factory) return false;
  std::lock_guard<std::mutex> guard(registryLock());
  // try_emplace leaves an existing entry untouched, and its second is true only when this call
  // added the name.
  return registry().try_emplace(name, RegisteredClass{std::move(factory), std::move(superclasses)}).second;
}

Ref<NSObject> NSCoding::instantiate(const std::string& name) {
  Factory factory;
  {
    std::lock_guard<std::mutex> guard(registryLock());
    const auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    // Copied, so that the call below needs neither the lock nor the map entry; std::mutex is not
    // recursive.
    factory = it->second.factory;
  }
  // Outside the lock: a constructor may itself register or decode.
  return factory();
}

std::vector<std::string> NSCoding::classHierarchy(const std::string& name) {
  std::vector<std::string> chain{name};
  std::lock_guard<std::mutex> guard(registryLock());
  const auto it = registry().find(name);
  if (it == registry().end()) {
    chain.emplace_back("NSObject");
  } else {
    // A class registered with the default list yields {name, "NSObject"}, the same as an
    // unregistered one.
    chain.insert(chain.end(), it->second.superclasses.begin(), it->second.superclasses.end());
  }
  return chain;
}

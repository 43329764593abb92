/*
 * Keeps one process-wide table of screen classes by name, filled by registerClass and searched by
 * named.
 */
#include "ScreenClass.h"

#include <map>

namespace {
std::map<std::string, ScreenClass, std::less<>>& registry() {
  // Being local, the map is built on first use, so registration may run during static
  // initialisation.
  static std::map<std::string, ScreenClass, std::less<>> classes;
  return classes;
}
}  // namespace

const ScreenClass* ScreenClass::named(const std::string& name) {
  const auto it = registry().find(name);
  return it == registry().end() ? nullptr : &it->second;
}

void ScreenClass::registerClass(ScreenClass screenClass) {
  std::string name = screenClass.name;
  registry()[name] = std::move(screenClass);
}

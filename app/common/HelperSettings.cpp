/*
 * Holds the one settings reader in a static that starts as the base class and turns null into a
 * fresh one, so current can dereference it unchecked.
 */
#include "HelperSettings.h"

namespace {
std::shared_ptr<HelperSettings>& installedHelperSettings() {
  static std::shared_ptr<HelperSettings> settings = std::make_shared<HelperSettings>();
  return settings;
}
}  // namespace

const HelperSettings& HelperSettings::current() { return *installedHelperSettings(); }

void HelperSettings::install(std::shared_ptr<HelperSettings> settings) {
  installedHelperSettings() = settings ? std::move(settings) : std::make_shared<HelperSettings>();
}

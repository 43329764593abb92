#include "HelperSettings.h"

namespace {
std::shared_ptr<HelperSettings>& installed() {
  static std::shared_ptr<HelperSettings> settings = std::make_shared<HelperSettings>();
  return settings;
}
}  // namespace

const HelperSettings& HelperSettings::current() { return *installed(); }

void HelperSettings::install(std::shared_ptr<HelperSettings> settings) {
  installed() = settings ? std::move(settings) : std::make_shared<HelperSettings>();
}

#include "common/BGLocalizedString.h"

#include "NSBundle.h"

std::string BGLocalizedString(const std::string& key) {
  const auto bundle = NSBundle::mainBundle();
  const std::string macKey = key + "_mac";
  // A key the table lacks comes back as itself.
  const std::string mac = bundle->localizedStringForKey_value_table(macKey, "", "");
  if (mac != macKey) return mac;
  return bundle->localizedStringForKey_value_table(key, "", "");
}

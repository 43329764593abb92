#include "common/BGLocalizedString.h"

#include "common/Localization.h"

std::string BGLocalizedString(const std::string& key) {
  const std::string macKey = key + "_mac";
  // A key the table lacks comes back as itself.
  const std::string mac = tableText(macKey);
  if (mac != macKey) return mac;
  return tableText(key);
}

/*
 * Asks Gestalt for the system version one part at a time, and the questions without arguments pass
 * the live major and minor to the header's overloads, which hold the comparisons.
 */
#include "NSApplicationSystemVersion.h"

#include "Gestalt.h"

namespace {
// The sign is tested before the cast, because a negative answer would turn into a huge unsigned
// number.
std::uint64_t part(OSType selector) {
  std::int32_t value = 0;
  return Gestalt(selector, &value) == noErr && value > 0 ? static_cast<std::uint64_t>(value) : 0;
}

struct Version {
  std::uint64_t major, minor;
};
Version current() { return {part(gestaltSystemVersionMajor), part(gestaltSystemVersionMinor)}; }
}  // namespace

void NSApplicationSystemVersion::getSystemVersionMajor_minor_bugFix(std::uint64_t* major, std::uint64_t* minor,
                                                                    std::uint64_t* bugFix) {
  if (major) *major = part(gestaltSystemVersionMajor);
  if (minor) *minor = part(gestaltSystemVersionMinor);
  if (bugFix) *bugFix = part(gestaltSystemVersionBugFix);
}

bool NSApplicationSystemVersion::isSnowLeaopard() { return isSnowLeaopard(current().major, current().minor); }
bool NSApplicationSystemVersion::isLion() { return isLion(current().major, current().minor); }
// On 10.8 this asks isLionOrGreater(10, 8), true since 8 > 6; an unreadable major arrives as 0 and
// gives false.
bool NSApplicationSystemVersion::isLionOrGreater() { return isLionOrGreater(current().major, current().minor); }
bool NSApplicationSystemVersion::isMountainLion() { return isMountainLion(current().major, current().minor); }
bool NSApplicationSystemVersion::isMountainLionOrGreater() {
  return isMountainLionOrGreater(current().major, current().minor);
}

#include "UIDeviceHardware.h"

#include <sys/utsname.h>

#include <array>
#include <string_view>

#include "NSBundle.h"
#include "NSUUID.h"
#include "NSUserDefaults.h"
#include "UIDevice.h"

namespace {
constexpr const char* kDeviceIdentifierKey = "uniqueDeviceIdentifierUUID";

struct KnownDevice {
  std::string_view identifier;
  int code;
};
constexpr std::array<KnownDevice, 13> kKnownDevices{{{"iPhone1,1", 0},
                                                      {"iPhone1,2", 1},
                                                      {"iPhone2,1", 2},
                                                      {"iPhone3,1", 3},
                                                      {"iPod1,1", 4},
                                                      {"iPod2,1", 5},
                                                      {"iPod3,1", 6},
                                                      {"iPod4,1", 7},
                                                      {"iPad1,1", 8},
                                                      {"iPad2,1", 9},
                                                      {"iPad2,2", 10},
                                                      {"iPad2,3", 11},
                                                      {"i386", 12}}};
constexpr int kUnknownDevice = 13;
}  // namespace

std::string UIDeviceHardware::platform() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return name.machine;
}

int UIDeviceHardware::platformCodeFor(const std::string& identifier) {
  for (const KnownDevice& d : kKnownDevices)
    if (d.identifier == identifier) return d.code;
  return kUnknownDevice;
}

std::string UIDeviceHardware::uniqueDeviceIdentifierUUID() {
  const auto defaults = NSUserDefaults::standardUserDefaults();
  // Only a text counts: a damaged value is replaced rather than handed out as the identity.
  if (auto stored = defaults->objectForKey(kDeviceIdentifierKey); stored.isString() && !stored.string().empty())
    return stored.string();
  std::string fresh = uuid();
  defaults->setObject_forKey(fresh, kDeviceIdentifierKey);
  // Waits, once per profile: the identifier names this device's record on the server, so it is
  // on the disk before anyone is handed it; a kill must not leave a record no later start finds.
  defaults->synchronize();
  return fresh;
}

std::string UIDeviceHardware::uuid() { return NSUUID::UUID().UUIDString(); }

std::string UIDeviceHardware::getPlatformString() {
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  if (idiom != UIUserInterfaceIdiomPhone && idiom != UIUserInterfaceIdiomPad) return "macos";
  return NSBundle::mainBundle()->objectForInfoDictionaryKey("DTPlatformName").stringValue();
}

std::string UIDeviceHardware::getVersionNumber() {
  return NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion").stringValue();
}

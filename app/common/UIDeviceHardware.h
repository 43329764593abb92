#pragma once
// What the game knows of the machine: its identifier, a code for the handful of devices the
// game once told apart, and a stable identifier of this installation.
#include <string>

class UIDeviceHardware {
 public:
  UIDeviceHardware() = delete;
  // The kernel's machine name ("x86_64", "aarch64" ...).
  static std::string platform();
  // The code of a machine identifier: 0 to 12 for the devices of the table, 13 for any other.
  static int platformCodeFor(const std::string& identifier);
  static int platformString() { return platformCodeFor(platform()); }
  // The user default "uniqueDeviceIdentifierUUID", made (and stored) on first use.
  static std::string uniqueDeviceIdentifierUUID();
  // A new UUID in its standard text form.
  static std::string uuid();
  // "macos" on the desktop; the bundle's "DTPlatformName" on a phone or tablet.
  static std::string getPlatformString();
  // The bundle's "CFBundleVersion".
  static std::string getVersionNumber();
};

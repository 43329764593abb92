#pragma once
// What start-up does with the settings an earlier version left: the version check, the wipe of
// a first start, and the padding of the legacy game record to its full size.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Value.h"

class NSUserDefaults;

class VersionMigration {
 public:
  struct Outcome {
    bool firstUse = true;
    bool needsWattsUpgrade = false;
  };

  // A version text as a number: the digits after dropping every full stop, the k-th (from 0)
  // worth (c - '0') / 10^k. "1.2.3" is 1.23, "1.0" is 1.0, "2.10" is 2.1, "" is 0.
  static float convertVersionStringToFloat(std::string_view version);

  // Compares the stored "currentVersion" with the running version. No stored version is a
  // first start: every stored setting goes, except the saves of earlier versions, which the
  // conversions after this turn into current saves (a wipe would lose them unconverted). A
  // changed version drops the "checkbox_5swapsAlert" choice, and coming from 1.0 asks for the
  // Gigawatt upgrade.
  static Outcome checkStoredVersion(NSUserDefaults& defaults, const std::string& runningVersion);

  // A legacy game record of up to 275 bytes grown to the full 276, the missing fields at the
  // values the older versions played with; none for a record that is empty or already full
  // (or longer: that is no record of this format).
  static std::optional<Data> padLegacyGameRecord(const Data& stored);
  // Pads the record stored under "gameSave" in place.
  static void padStoredLegacyGameRecord(NSUserDefaults& defaults);

  // The keys earlier versions kept their games and statistics under.
  static const std::vector<std::string>& legacySaveKeys();
};

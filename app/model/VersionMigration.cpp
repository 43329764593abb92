/*
 * Adjusts the preferences an earlier version left, in place, through the NSUserDefaults it is
 * handed. The version check wipes a first-start profile down to the legacy saves, or reports what
 * a changed version needs; the running version is compared but not stored. The padding then finds
 * its record under "gameSave", one of the keys the wipe spares.
 */
#include "model/VersionMigration.h"

#include <algorithm>
#include <cmath>

#include "NSUserDefaults.h"
#include "model/LegacyGameRecord.h"

namespace {

constexpr const char* kCurrentVersionKey = "currentVersion";
constexpr const char* kFiveSwapsCheckboxKey = "checkbox_5swapsAlert";
constexpr const char* kLegacyGameKey = "gameSave";

}  // namespace

float VersionMigration::convertVersionStringToFloat(std::string_view version) {
  float value = 0.0f;
  int place = 0;
  for (char c : version) {
    if (c == '.') continue;
    // The first digit counts whole and each later one is worth a tenth as much, so "1.0.1" sums to
    // 1 + 0 + 0.01 = 1.01. Characters other than full stops must be digits: nothing checks them.
    value += static_cast<float>(c - '0') / std::pow(10.0f, static_cast<float>(place));
    ++place;
  }
  return value;
}

const std::vector<std::string>& VersionMigration::legacySaveKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    // Three bases under four suffixes make 12 keys, "gameSave" to "foundWordsSave_cloud"; the two
    // statistics keys bring the list to 14.
    for (const char* suffix : {"", "_1", "_2", "_cloud"})
      for (const char* base : {"gameSave", "boardSave", "foundWordsSave"}) k.push_back(std::string(base) + suffix);
    k.push_back("lastGameStats");
    k.push_back("historicalGameStats");
    return k;
  }();
  return keys;
}

VersionMigration::Outcome VersionMigration::checkStoredVersion(NSUserDefaults& defaults,
                                                               const std::string& runningVersion) {
  Outcome outcome;
  const std::optional<std::string> stored = defaults.stringForKey(kCurrentVersionKey);
  if (!stored) {
    const auto& spared = legacySaveKeys();
    for (const auto& [key, value] : defaults.dictionaryRepresentation()) {
      const std::string& name = key.string();
      if (std::find(spared.begin(), spared.end(), name) == spared.end()) defaults.removeObjectForKey(name);
    }
    // The start checks the version under its hold of the preferences, before play: the
    // cleared profile is written once, when the start releases it.
    defaults.synchronize();
    return outcome;
  }
  outcome.firstUse = false;
  if (*stored != runningVersion) {
    defaults.removeObjectForKey(kFiveSwapsCheckboxKey);
    // A float sum needs a tolerance: "1.0" and "1.0.0" both match, while "1.0.1" is 0.01 away.
    if (std::fabs(convertVersionStringToFloat(*stored) - 1.0f) < 0.00001f) outcome.needsWattsUpgrade = true;
  }
  return outcome;
}

std::optional<Data> VersionMigration::padLegacyGameRecord(const Data& stored) {
  // An empty value holds no game to pad into one.
  if (stored.empty() || stored.size() >= LegacyGameRecord::kSize) return std::nullopt;
  return LegacyGameRecord::padded(stored);
}

void VersionMigration::padStoredLegacyGameRecord(NSUserDefaults& defaults) {
  const std::optional<Data> stored = defaults.dataForKey(kLegacyGameKey);
  if (!stored) return;
  const std::optional<Data> padded = padLegacyGameRecord(*stored);
  // A record already at full size ends here too, so a repeated run writes nothing.
  if (!padded) return;
  defaults.setObject_forKey(Value(*padded), kLegacyGameKey);
  // At the start, under its hold, as the version check above.
  defaults.synchronize();
}

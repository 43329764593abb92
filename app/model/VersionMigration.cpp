#include "model/VersionMigration.h"

#include <algorithm>
#include <cmath>

#include "NSUserDefaults.h"
#include "model/LittleEndianBytes.h"

namespace {

constexpr const char* kCurrentVersionKey = "currentVersion";
constexpr const char* kFiveSwapsCheckboxKey = "checkbox_5swapsAlert";
constexpr const char* kLegacyGameKey = "gameSave";

// The record grew in steps; a record that ends before a step lacks its fields.
constexpr std::size_t kBeforeSpecialSwaps = 239;  // ends before the swap counts at 224-239
constexpr std::size_t kBeforeThresholds = 251;    // ends before the award marks at 240-251
constexpr std::size_t kBeforeLastBlock = 267;     // ends before the block at 252-267

}  // namespace

float VersionMigration::convertVersionStringToFloat(std::string_view version) {
  float value = 0.0f;
  int place = 0;
  for (char c : version) {
    if (c == '.') continue;
    value += static_cast<float>(c - '0') / std::pow(10.0f, static_cast<float>(place));
    ++place;
  }
  return value;
}

const std::vector<std::string>& VersionMigration::legacySaveKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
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
    defaults.synchronize();
    return outcome;
  }
  outcome.firstUse = false;
  if (*stored != runningVersion) {
    defaults.removeObjectForKey(kFiveSwapsCheckboxKey);
    if (std::fabs(convertVersionStringToFloat(*stored) - 1.0f) < 0.00001f) outcome.needsWattsUpgrade = true;
  }
  return outcome;
}

std::optional<Data> VersionMigration::padLegacyGameRecord(const Data& stored) {
  // An empty value holds no game to pad into one.
  if (stored.empty() || stored.size() >= kLegacyGameRecordSize) return std::nullopt;
  Data record(kLegacyGameRecordSize, 0);
  std::copy(stored.begin(), stored.end(), record.begin());
  const std::span<std::uint8_t> bytes(record);
  const std::size_t size = stored.size();
  if (size <= kBeforeSpecialSwaps) {
    LittleEndianBytes::putByte(bytes, 224, 0);
    LittleEndianBytes::putInt32(bytes, 228, 1);
    LittleEndianBytes::putInt32(bytes, 232, 3);
    LittleEndianBytes::putInt32(bytes, 236, 1);
  }
  if (size <= kBeforeThresholds)
    for (std::size_t at : {240, 244, 248}) LittleEndianBytes::putInt32(bytes, at, 0);
  if (size <= kBeforeLastBlock) std::fill(record.begin() + 252, record.begin() + 268, 0);
  LittleEndianBytes::putInt32(bytes, 268, 0);
  LittleEndianBytes::putByte(bytes, 272, 0);
  return record;
}

void VersionMigration::padStoredLegacyGameRecord(NSUserDefaults& defaults) {
  const std::optional<Data> stored = defaults.dataForKey(kLegacyGameKey);
  if (!stored) return;
  const std::optional<Data> padded = padLegacyGameRecord(*stored);
  if (!padded) return;
  defaults.setObject_forKey(Value(*padded), kLegacyGameKey);
  defaults.synchronize();
}

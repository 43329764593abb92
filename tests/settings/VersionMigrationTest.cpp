/*
 * Checks how stored settings and saves move from one program version to the next: how version
 * texts become numbers, which changes a stored and a running version lead to, and how short game
 * records grow to 276 bytes. The tests that need settings build a TempContainer first, write into
 * its defaults, call a VersionMigration function and read the result back. The padding is tested
 * twice, first as a plain function on bytes and then on the record stored under "gameSave".
 */
#include <gtest/gtest.h>

#include <optional>

#include "../model/TempContainer.h"
#include "model/LegacyGameRecord.h"
#include "model/LittleEndianBytes.h"
#include "model/VersionMigration.h"

namespace {

// The first dot is the decimal point and later dots drop out, so "1.2.3" reads as 1.23 and "1.0.0"
// equals "1.0". "2.10" reads as 2.1, so as a number it lies below 2.2.
TEST(VersionMigration, VersionTextsReadAsNumbers) {
  const struct {
    const char* text;
    float value;
  } cases[] = {{"", 0.0f}, {"1.0", 1.0f}, {"1.0.0", 1.0f}, {"1.2.3", 1.23f}, {"2.10", 2.1f}, {"1.1", 1.1f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(VersionMigration::convertVersionStringToFloat(c.text), c.value) << c.text;
}

TEST(VersionMigration, AStoredVersionDecidesWhatChanges) {
  // An empty stored value means that no version was ever written, which is not the same as an old
  // version. In these rows the checkbox goes whenever the two versions differ, while the watts
  // upgrade also needs a stored 1.0: the step from 1.1 to 1.2 does without it.
  const struct {
    std::optional<const char*> stored;
    const char* running;
    bool firstUse, checkboxRemoved, wattsUpgrade;
  } cases[] = {
      {std::nullopt, "1.1", true, true, false},  // first start: everything goes
      {"1.0", "1.1", false, true, true},
      {"1.0.0", "1.1", false, true, true},
      {"1.1", "1.2", false, true, false},
      {"1.2", "1.2", false, false, false},
      {"1.0", "1.0", false, false, false},  // same version: no upgrade either
  };
  for (const auto& c : cases) {
    TempContainer container;
    auto& d = TempContainer::defaults();
    if (c.stored) d.setObject_forKey(Value(*c.stored), "currentVersion");
    d.setBool_forKey(true, "checkbox_5swapsAlert");
    const auto outcome = VersionMigration::checkStoredVersion(d, c.running);
    const std::string label = std::string(c.stored.value_or("none")) + " -> " + c.running;
    EXPECT_EQ(outcome.firstUse, c.firstUse) << label;
    EXPECT_EQ(outcome.needsWattsUpgrade, c.wattsUpgrade) << label;
    EXPECT_EQ(d.objectForKey("checkbox_5swapsAlert").isNull(), c.checkboxRemoved) << label;
  }
}

TEST(VersionMigration, AFirstStartWipesTheSettingsButKeepsTheOldSavesForConversion) {
  TempContainer container;
  auto& d = TempContainer::defaults();
  d.setInteger_forKey(7, "numWordsFormedCum");
  d.setBool_forKey(true, "bonus_sanboxEnabled");
  // The four saves differ in length and fill byte, so a save that came back under another one's
  // key would fail the comparison as well.
  d.setObject_forKey(Value(Data(276, 1)), "gameSave");
  d.setObject_forKey(Value(Data(10, 2)), "boardSave_2");
  d.setObject_forKey(Value(Data(20, 3)), "foundWordsSave_cloud");
  d.setObject_forKey(Value(Data(152, 4)), "historicalGameStats");
  d.registerDefaults({{Value("wantsGameCenter"), Value(true)}});

  // No "currentVersion" was written above, so this call takes the path of a first start.
  VersionMigration::checkStoredVersion(d, "1.0.0");
  d.synchronize();
  NSUserDefaults::resetStandardUserDefaults();  // what is on disk, not what was in memory
  auto& reread = TempContainer::defaults();
  EXPECT_TRUE(reread.objectForKey("numWordsFormedCum").isNull());
  EXPECT_TRUE(reread.objectForKey("bonus_sanboxEnabled").isNull());
  EXPECT_EQ(reread.dataForKey("gameSave"), Data(276, 1));
  EXPECT_EQ(reread.dataForKey("boardSave_2"), Data(10, 2));
  EXPECT_EQ(reread.dataForKey("foundWordsSave_cloud"), Data(20, 3));
  EXPECT_EQ(reread.dataForKey("historicalGameStats"), Data(152, 4));
}

// The fields each step of the old record lacks, read back from a padded record.
struct PaddedFields {
  // The names are byte offsets into the record. fieldsOf fills the struct by position, so the
  // order here and the order of its reads must stay the same.
  std::uint8_t at224;
  std::int32_t at228, at232, at236, at240, at248;
  std::uint8_t at260, at270, at275;
};
// Needs a record of at least 276 bytes, as the last read is at offset 275.
PaddedFields fieldsOf(const Data& r) {
  const std::span<const std::uint8_t> b(r);
  return {LittleEndianBytes::byteAt(b, 224), LittleEndianBytes::int32At(b, 228), LittleEndianBytes::int32At(b, 232),
          LittleEndianBytes::int32At(b, 236), LittleEndianBytes::int32At(b, 240), LittleEndianBytes::int32At(b, 248),
          LittleEndianBytes::byteAt(b, 260), LittleEndianBytes::byteAt(b, 270), LittleEndianBytes::byteAt(b, 275)};
}

TEST(VersionMigration, ShortLegacyRecordsArePaddedByTheStepTheyLack) {
  // Stored bytes are 0xAB, so what the padding writes stands out.
  constexpr std::uint8_t S = 0xAB;
  // Four equal bytes give the same integer in either byte order, so W stands for any stored 32-bit
  // field.
  constexpr std::int32_t W = static_cast<std::int32_t>(0xABABABAB);
  // A field counts as stored only when the record reaches the end of its step. With 239 bytes the
  // byte at 224 was there, yet it is expected as 0, because that step ends at 240. With 251 bytes
  // the field at 240 is cleared too, and 252 bytes keep both 240 and 248.
  const struct {
    std::size_t size;
    PaddedFields expected;
  } cases[] = {
      {100, {0, 1, 3, 1, 0, 0, 0, 0, 0}},
      {224, {0, 1, 3, 1, 0, 0, 0, 0, 0}},
      {239, {0, 1, 3, 1, 0, 0, 0, 0, 0}},  // the swap counts are written over what was stored
      {240, {S, W, W, W, 0, 0, 0, 0, 0}},
      {251, {S, W, W, W, 0, 0, 0, 0, 0}},
      {252, {S, W, W, W, W, W, 0, 0, 0}},
      {268, {S, W, W, W, W, W, S, 0, 0}},
      {275, {S, W, W, W, W, W, S, 0, 0}},  // 268-272 always restart at 0
  };
  for (const auto& c : cases) {
    const auto padded = VersionMigration::padLegacyGameRecord(Data(c.size, S));
    ASSERT_TRUE(padded) << c.size;
    ASSERT_EQ(padded->size(), LegacyGameRecord::kSize) << c.size;
    const PaddedFields f = fieldsOf(*padded);
    const PaddedFields& e = c.expected;
    EXPECT_EQ(f.at224, e.at224) << c.size;
    EXPECT_EQ(f.at228, e.at228) << c.size;
    EXPECT_EQ(f.at232, e.at232) << c.size;
    EXPECT_EQ(f.at236, e.at236) << c.size;
    EXPECT_EQ(f.at240, e.at240) << c.size;
    EXPECT_EQ(f.at248, e.at248) << c.size;
    EXPECT_EQ(f.at260, e.at260) << c.size;
    EXPECT_EQ(f.at270, e.at270) << c.size;
    EXPECT_EQ(f.at275, e.at275) << c.size;
    // What lies before offset 224 must come through unchanged. A record of 100 bytes is compared
    // over its own 100 bytes, the longer ones over 224.
    EXPECT_TRUE(std::equal(padded->begin(), padded->begin() + std::min<std::size_t>(c.size, 224), Data(224, S).begin()))
        << c.size;
  }
  // An empty record and those of 276 bytes or more give no result, which tells the caller that
  // there is nothing to write back.
  for (std::size_t size : {0, 276, 300}) EXPECT_FALSE(VersionMigration::padLegacyGameRecord(Data(size, S))) << size;
}

TEST(VersionMigration, TheStoredRecordIsPaddedInPlaceAndFullOnesAreLeftAlone) {
  TempContainer container;
  auto& d = TempContainer::defaults();
  d.setObject_forKey(Value(Data(224, 9)), "gameSave");
  VersionMigration::padStoredLegacyGameRecord(d);
  EXPECT_EQ(d.dataForKey("gameSave")->size(), 276u);

  // A record longer than 276 bytes keeps its length and is not cut down to it.
  d.setObject_forKey(Value(Data(280, 9)), "gameSave");
  VersionMigration::padStoredLegacyGameRecord(d);
  EXPECT_EQ(d.dataForKey("gameSave"), Data(280, 9));
}

}  // namespace

// The ledger of credits on a damaged disk: what cannot be read as a purchase and its Gigawatts
// is kept aside and read as none, the start pays nothing for it, and the next purchase is
// written to the ledger and credited once. Entries written by hand (plain, or of Gigawatts no
// product buys) and balances no play reaches pay nothing, and a real purchase after them is
// credited whole; the plain entries of the ledger's first version are taken once; the start
// sweeps the temporaries killed writes left in the ledger.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DamagedFile.h"
#include "EconomyFixture.h"
#include "NSData.h"
#include "economy/CreditLedger.h"
#include "model/ScrambledArchive.h"
#include "startup/StartupFiles.h"

namespace {

class CreditLedgerTest : public EconomyFixture {
 protected:
  // The profile as no run left it: no record, no ledger, no credits in the preferences.
  static void emptyProfile() {
    gigawattManager::end();
    LCObject().deleteInBackground();
    removeLedger();
    defaults().removeObjectForKey("gigawatts");
    defaults().removeObjectForKey("creditedPurchases");
    defaults().synchronize();
  }
};

Data bytesOf(const std::string& text) { return Data(text.begin(), text.end()); }

std::string plistOf(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

Value entryOf(const std::string& identifier, std::int64_t gigawatts) {
  return Value(Dictionary{{Value("id"), Value(identifier)}, {Value("gigawatts"), Value(gigawatts)}});
}

// An entry as the ledger writes it: its dictionary archived under "vorlixcredit", scrambled as
// the account record is, in "<name>.dat".
void writeScrambled(const std::string& name, const Value& entry) {
  std::string why;
  const std::optional<Data> bytes = ScrambledArchive::bytesOf(entry, "vorlixcredit", why);
  ASSERT_TRUE(bytes) << why;
  std::filesystem::create_directories(CreditLedger::folderPath());
  ASSERT_TRUE(NSData::writeToFile_atomically(*bytes, CreditLedger::folderPath() + "/" + name + ".dat", true));
}

// An entry as the ledger's first version wrote it: a plain property list in "<name>.plist".
void writePlain(const std::string& name, const std::string& identifier, std::int64_t gigawatts) {
  std::filesystem::create_directories(CreditLedger::folderPath());
  ASSERT_TRUE(NSData::writeToFile_atomically(
      bytesOf(plistOf("<dict><key>id</key><string>" + identifier + "</string><key>gigawatts</key><integer>" +
                      std::to_string(gigawatts) + "</integer></dict>")),
      CreditLedger::folderPath() + "/" + name + ".plist", true));
}

std::string hexName(int n) {
  char name[17];
  std::snprintf(name, sizeof name, "%016x", n);
  return name;
}

TEST_F(CreditLedgerTest, DamagedEntriesAreKeptAsideAndReadAsNone) {
  const std::string entry = CreditLedger::folderPath() + "/0123456789abcdef.plist";
  const struct {
    const char* what;
    std::string path;  // what stands damaged
    std::string bytes;
  } rows[] = {
      {"bytes of no property list", entry, "\x01\x02 not a list"},
      {"a property list of another kind", entry, plistOf("<array><string>B</string></array>")},
      {"a credit of negative Gigawatts", entry,
       plistOf("<dict><key>id</key><string>X</string><key>gigawatts</key><integer>-150</integer></dict>")},
      {"a credit with no identifier", entry,
       plistOf("<dict><key>id</key><string></string><key>gigawatts</key><integer>150</integer></dict>")},
      {"the ledger's folder a file", CreditLedger::folderPath(), "a file"},
      {"scrambled bytes of no archive", CreditLedger::folderPath() + "/0123456789abcdef.dat", "\x3d\x3e not an archive"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    emptyProfile();
    std::error_code ignored;
    std::filesystem::remove(row.path + ".damaged", ignored);
    std::filesystem::create_directories(std::filesystem::path(row.path).parent_path(), ignored);
    ASSERT_TRUE(NSData::writeToFile_atomically(bytesOf(row.bytes), row.path, true));

    restart();
    EXPECT_EQ(watts()->numWatts(), 2000) << "nothing is paid for it";
    EXPECT_TRUE(CreditLedger::credits().empty());

    bool onDisk = false;
    EXPECT_TRUE(watts()->creditPurchase("B", 150, [&](bool written) { onDisk = written; }));
    settle();
    EXPECT_TRUE(onDisk);
    EXPECT_TRUE(DamagedFile::hasKeptAside(row.path)) << "its bytes are kept";
    EXPECT_EQ(CreditLedger::credits(), (std::vector<CreditLedger::Credit>{{"B", 150}}));
    restart();
    EXPECT_EQ(watts()->numWatts(), 2150);
    EXPECT_FALSE(watts()->creditPurchase("B", 150)) << "credited once";
  }
}

// A credit the ledger cannot hold (every name its identifier may take is another purchase's)
// is no credit on the disk, even with the record holding it: the store, told so, leaves its
// payment unfinished for the next start to hand over again.
TEST_F(CreditLedgerTest, ACreditTheLedgerCannotHoldIsNotOnTheDisk) {
  const auto startOver = [] {
    emptyProfile();
    restart();
  };
  // The name the ledger gives the purchase "B".
  startOver();
  EXPECT_TRUE(watts()->creditPurchase("B", 150));
  settle();
  std::string name;
  for (const auto& entry : std::filesystem::directory_iterator(CreditLedger::folderPath()))
    name = entry.path().stem().string();
  ASSERT_FALSE(name.empty());
  startOver();
  std::filesystem::create_directories(CreditLedger::folderPath());
  for (int number = 0; number < 8; ++number)
    writeScrambled(name + (number == 0 ? "" : "-" + std::to_string(number)), entryOf("other " + std::to_string(number), 150));

  bool onDisk = true;
  EXPECT_TRUE(watts()->creditPurchase("B", 150, [&](bool written) { onDisk = written; }));
  settle();
  // The eight others, each a pack of 150, are owed as well: the record takes them with B.
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 2150 + 8 * 150) << "the record holds it";
  EXPECT_FALSE(onDisk) << "the ledger does not";
}

// Entries dropped into the ledger by hand pay nothing, and are kept aside: plain ones once the
// ledger is scrambled, and any whose Gigawatts no product of the store buys (150, 1,500, 4,500,
// 15,000, 30,000). A real purchase after them is credited whole, then and at the next start.
TEST_F(CreditLedgerTest, ForgedEntriesPayNothingAndAPurchaseAfterThemIsCreditedWhole) {
  const struct {
    const char* what;
    std::function<void()> forge;
    std::vector<std::string> files;  // what the forge wrote, in the folder
  } rows[] = {
      {"a plain entry of an unknown purchase of 1,500", [] { writePlain(hexName(1), "unknown", 1500); },
       {hexName(1) + ".plist"}},
      {"50 plain entries of 15,000",
       [] {
         for (int i = 0; i < 50; ++i) writePlain(hexName(i), "forged " + std::to_string(i), 15000);
       },
       {hexName(0) + ".plist", hexName(49) + ".plist"}},
      {"a plain entry of 2,147,483,647", [] { writePlain(hexName(2), "unknown", INT_MAX); }, {hexName(2) + ".plist"}},
      {"an entry of a product's wrong amount", [] { writeScrambled(hexName(3), entryOf("unknown", 1501)); },
       {hexName(3) + ".dat"}},
      {"an entry of 2,147,483,647", [] { writeScrambled(hexName(4), entryOf("unknown", INT_MAX)); },
       {hexName(4) + ".dat"}},
      {"an entry of more than 32 bits hold", [] { writeScrambled(hexName(5), entryOf("unknown", 1500 + (1LL << 32))); },
       {hexName(5) + ".dat"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    emptyProfile();
    // A first start makes the record, the next one marks the ledger scrambled in it.
    restart();
    restart();
    ASSERT_EQ(watts()->numWatts(), 2000);
    row.forge();

    restart();
    EXPECT_EQ(watts()->numWatts(), 2000) << "nothing is paid for it";
    for (const std::string& file : row.files)
      EXPECT_TRUE(DamagedFile::hasKeptAside(CreditLedger::folderPath() + "/" + file)) << file << " is kept aside";
    EXPECT_TRUE(CreditLedger::credits().empty());

    bool onDisk = false;
    EXPECT_TRUE(watts()->creditPurchase("real", 1500, [&](bool written) { onDisk = written; }));
    settle();
    EXPECT_TRUE(onDisk);
    EXPECT_EQ(watts()->numWatts(), 3500) << "the purchase after it is credited whole";
    restart();
    EXPECT_EQ(watts()->numWatts(), 3500) << "and once";
    EXPECT_EQ(CreditLedger::credits(), (std::vector<CreditLedger::Credit>{{"real", 1500}}));
  }
}

// The entries the ledger's first version wrote plain are taken at the first start that
// scrambles it (the record says so from then on): a purchase only they still name is credited
// once, one the record lists is not paid again, and each is kept scrambled. Later, a plain entry
// of a purchase the record does not list was written by hand.
TEST_F(CreditLedgerTest, PlainEntriesOfTheFirstVersionAreTakenOnce) {
  emptyProfile();
  // As that version left the profile: "A" credited into the record; "L" credited and then taken
  // out of the record by an older copy that wrote it over; a damaged entry beside them.
  writeRecord({{Value("playerDevice"), Value("elsewhere")},
               {Value("gigawatts"), Value(2150)},
               {Value("creditedPurchases"), Value(Array{Value("A")})}});
  writePlain(hexName(10), "A", 150);
  writePlain(hexName(11), "L", 1500);
  writePlain(hexName(12), "Z", 777);

  restart();
  EXPECT_EQ(watts()->numWatts(), 2150 + 1500) << "L credited once, A not again";
  EXPECT_TRUE(DamagedFile::hasKeptAside(CreditLedger::folderPath() + "/" + hexName(12) + ".plist"));
  EXPECT_EQ(CreditLedger::credits(), (std::vector<CreditLedger::Credit>{{"A", 150}, {"L", 1500}}));
  EXPECT_FALSE(std::filesystem::exists(CreditLedger::folderPath() + "/" + hexName(10) + ".plist"));
  EXPECT_FALSE(std::filesystem::exists(CreditLedger::folderPath() + "/" + hexName(11) + ".plist"));
  EXPECT_TRUE(record()->objectForKey("ledgerScrambled").boolValue());

  restart();
  EXPECT_EQ(watts()->numWatts(), 3650);
  writePlain(hexName(13), "M", 1500);
  restart();
  EXPECT_EQ(watts()->numWatts(), 3650) << "a plain entry written after pays nothing";
  EXPECT_TRUE(DamagedFile::hasKeptAside(CreditLedger::folderPath() + "/" + hexName(13) + ".plist"));
}

// A balance no play or purchase reaches (a stored one above 1,000,000,000) was written by hand:
// it is not taken, and the purchase after it is credited whole rather than lost to the 32-bit
// clamp.
TEST_F(CreditLedgerTest, ABalanceNoPlayReachesIsNotTakenAndAPurchaseAfterItCounts) {
  const struct {
    const char* what;
    int inRecord, inPreferences, taken;
  } rows[] = {
      {"both forged: the starting balance", INT_MAX, INT_MAX, 2000},
      {"the record's forged: the preferences'", INT_MAX, 5000, 5000},
      {"the preferences' forged: the record's", 999'000'000, INT_MAX, 999'000'000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    emptyProfile();
    defaults().setInteger_forKey(row.inPreferences, "gigawatts");
    defaults().synchronize();
    writeRecord({{Value("playerDevice"), Value("elsewhere")},
                 {Value("gigawatts"), Value(row.inRecord)},
                 {Value("creditedPurchases"), Value(Array{})}});
    restart();
    EXPECT_EQ(watts()->numWatts(), row.taken);
    EXPECT_TRUE(watts()->creditPurchase(std::string("real ") + row.what, 1500));
    settle();
    EXPECT_EQ(watts()->numWatts(), row.taken + 1500);
    restart();
    EXPECT_EQ(watts()->numWatts(), row.taken + 1500) << "as the next start finds it";
  }
}

// A write killed half-way leaves its temporary in the ledger's folder; the start sweeps those of
// its entries, old enough not to be another copy's write under way, and nothing else.
TEST_F(CreditLedgerTest, TheStartSweepsTheLedgersStaleTemporaries) {
  const struct {
    std::string name;
    bool old, swept;
  } files[] = {
      {".0123456789abcdef.dat.tmp-a1B2c3", true, true},
      {".0123456789abcdef-2.dat.tmp-Zz9yX8", true, true},
      {".0123456789abcdef.plist.tmp-b2C3d4", true, true},
      {".0123456789abcdef.dat.tmp-q7W8e9", false, false},  // a write under way
      {"0123456789abcdef.dat", true, false},                // an entry
      {".notes.tmp-a1B2c3", true, false},                   // no entry's
      {".0123456789abcdef.dat.damaged.tmp-a1B2c3", true, false},
  };
  removeLedger();
  std::filesystem::create_directories(CreditLedger::folderPath());
  const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
  for (const auto& file : files) {
    const std::string path = CreditLedger::folderPath() + "/" + file.name;
    ASSERT_TRUE(NSData::writeToFile_atomically(bytesOf("bytes"), path, true));
    if (file.old) std::filesystem::last_write_time(path, longAgo);
  }
  StartupFiles::sweepTemporaries(600);
  for (const auto& file : files)
    EXPECT_EQ(std::filesystem::exists(CreditLedger::folderPath() + "/" + file.name), !file.swept) << file.name;
}

}  // namespace

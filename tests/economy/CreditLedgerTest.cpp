// The ledger of credits on a damaged disk: what cannot be read as a purchase and its Gigawatts
// is kept aside and read as none, the start pays nothing for it, and the next purchase is
// written to the ledger and credited once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DamagedFile.h"
#include "EconomyFixture.h"
#include "NSData.h"
#include "economy/CreditLedger.h"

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
  for (int number = 0; number < 8; ++number) {
    const std::string path =
        CreditLedger::folderPath() + "/" + name + (number == 0 ? "" : "-" + std::to_string(number)) + ".plist";
    ASSERT_TRUE(NSData::writeToFile_atomically(
        bytesOf(plistOf("<dict><key>id</key><string>other " + std::to_string(number) +
                        "</string><key>gigawatts</key><integer>0</integer></dict>")),
        path, true));
  }

  bool onDisk = true;
  EXPECT_TRUE(watts()->creditPurchase("B", 150, [&](bool written) { onDisk = written; }));
  settle();
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 2150) << "the record holds it";
  EXPECT_FALSE(onDisk) << "the ledger does not";
}

}  // namespace

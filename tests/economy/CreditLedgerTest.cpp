// The ledger of credits on a damaged disk: what cannot be read as a purchase and its Gigawatts
// is kept aside and read as none, the start pays nothing for it, and the next purchase is
// written to the ledger and credited once. Entries written by hand (plain, or of Gigawatts no
// product buys) and balances no play reaches pay nothing, and a real purchase after them is
// credited whole; the plain entries of the ledger's first version are taken once; the start
// sweeps the temporaries killed writes left in the ledger.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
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
#include "FileContents.h"
#include "NSData.h"
#include "NSUserDefaults.h"
#include "common/UIDeviceHardware.h"
#include "economy/CreditLedger.h"
#include "model/Encryption.h"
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
  // The ledger's credits of this profile.
  static std::vector<CreditLedger::Credit> ledgerCredits() {
    return CreditLedger::credits({UIDeviceHardware::uniqueDeviceIdentifierUUID(), {}});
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

// An entry as the ledger writes it now, for a purchase of `profile`, under the name given
// ("<name>.credit"): the ledger writes it where it names it, and it is moved there.
void writeChecked(const std::string& name, const std::string& identifier, int gigawatts, const std::string& profile) {
  std::vector<std::filesystem::path> before;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(CreditLedger::folderPath(), ignored))
    before.push_back(entry.path());
  ASSERT_TRUE(CreditLedger::add({{identifier, gigawatts}}, profile));
  for (const auto& entry : std::filesystem::directory_iterator(CreditLedger::folderPath()))
    if (std::find(before.begin(), before.end(), entry.path()) == before.end())
      std::filesystem::rename(entry.path(), CreditLedger::folderPath() + "/" + name + ".credit");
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
      {"an entry of no archive", CreditLedger::folderPath() + "/0123456789abcdef.credit", "\x3d\x3e not an archive"},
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
    EXPECT_TRUE(ledgerCredits().empty());

    bool onDisk = false;
    EXPECT_TRUE(watts()->creditPurchase("B", 150, [&](bool written) { onDisk = written; }));
    settle();
    EXPECT_TRUE(onDisk);
    EXPECT_TRUE(DamagedFile::hasKeptAside(row.path)) << "its bytes are kept";
    EXPECT_EQ(ledgerCredits(), (std::vector<CreditLedger::Credit>{{"B", 150}}));
    restart();
    EXPECT_EQ(watts()->numWatts(), 2150);
    EXPECT_FALSE(watts()->creditPurchase("B", 150)) << "credited once";
  }
}

// The bytes of a file, or none.
std::optional<Data> fileBytes(const std::string& path) {
  BackgroundWriter::drain();
  FileContents file = FileContents::read(path, 1 << 20);
  if (!file.ok()) return std::nullopt;
  return std::move(file).data();
}

// The one entry of this version in the ledger.
std::string onlyCheckedEntry() {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(CreditLedger::folderPath()))
    if (entry.path().extension() == ".credit") found.push_back(entry.path().string());
  EXPECT_EQ(found.size(), 1u);
  return found.empty() ? "" : found.front();
}

// Flips the lowest bit of the byte `offset` into the text `text` where the entry's archive holds
// it, as a disk's damage would: in the scrambled file, where the same bit of the same byte stands.
void flipBitIn(const std::string& path, const std::string& text, std::size_t offset) {
  std::optional<Data> bytes = fileBytes(path);
  ASSERT_TRUE(bytes);
  Data plain = *bytes;
  Encryption::encrypt(plain);
  const auto at = std::search(plain.begin(), plain.end(), text.begin(), text.end());
  ASSERT_NE(at, plain.end()) << text << " is in the entry";
  (*bytes)[static_cast<std::size_t>(at - plain.begin()) + offset] ^= 1;
  ASSERT_TRUE(NSData::writeToFile_atomically(*bytes, path, true));
}

// A field of the entry's archive.
std::string fieldOf(const std::string& path, const char* key) {
  std::string why;
  const std::optional<Value> entry = ScrambledArchive::valueIn(fileBytes(path).value_or(Data()), "vorlixcredit", why);
  return entry ? (*entry)[key].string() : "";
}

// Whatever damage or a copy leaves in the ledger pays nothing, and nothing bought is lost: a real
// purchase of 1,500 whose entry then has a bit flipped (in its identifier, its profile, its
// check), an entry copied in from another profile's ledger, an entry of an earlier version
// planted in a fresh profile's ledger, and a purchase paid when the balance has no room for it.
TEST_F(CreditLedgerTest, NothingDamageOrACopyLeavesIsPaidAgainAndNothingBoughtIsLost) {
  static const std::string kBought = "1000000012345678";
  static const std::string kOwed = "4000000012345678";
  const auto flipInIdentifier = [](std::size_t offset) {
    return [offset] { flipBitIn(onlyCheckedEntry(), kBought, offset); };
  };
  const auto flipInField = [](const char* key, std::size_t offset) {
    return [key, offset] {
      const std::string path = onlyCheckedEntry();
      flipBitIn(path, fieldOf(path, key), offset);
    };
  };
  const struct {
    const char* what;
    int handSetBalance;  // in the record before the purchase; 0: the starting 2,000
    bool buys;           // the purchase of 1,500 is paid first
    std::function<void()> leave;
    int balance;         // as the next start finds it, once the purchase is or is not paid
    bool bought;         // the purchase is on the disk, its payment finished
    // For a purchase left owed: what hands it over again once 10,000 are spent (the store, at a
    // start, for an unfinished payment; the start, for a ledger's entry).
    std::function<void()> handOverAgain = {};
  } rows[] = {
      {"a bit flipped in the identifier's first byte", 0, true, flipInIdentifier(0), 3500, true},
      {"a bit flipped in the identifier's ninth byte", 0, true, flipInIdentifier(8), 3500, true},
      {"a bit flipped in the identifier's last byte", 0, true, flipInIdentifier(15), 3500, true},
      {"a bit flipped in the profile", 0, true, flipInField("profile", 5), 3500, true},
      {"a bit flipped in the check", 0, true, flipInField("check", 3), 3500, true},
      {"an entry copied from another profile's ledger", 0, true,
       [] { ASSERT_TRUE(CreditLedger::add({{"2000000012345678", 1500}}, "5C1A0B7E-ANOTHER-PROFILE")); }, 3500, true},
      {"a plain entry planted in a fresh profile's ledger", 0, false,
       [] { writePlain(hexName(20), "2000000012345678", 1500); }, 2000, false},
      {"an unchecked entry planted in a fresh profile's ledger", 0, false,
       [] { writeScrambled(hexName(21), entryOf("2000000012345678", 1500)); }, 2000, false},
      {"a purchase paid at 999,999,000", 999'999'000, true, [] {}, 999'999'000, false,
       [] { EXPECT_TRUE(watts()->creditPurchase(kBought, 1500)); }},
      {"a ledger's entry the record lacks, at 999,999,000", 999'999'000, false,
       [] { ASSERT_TRUE(CreditLedger::add({{kOwed, 1500}}, UIDeviceHardware::uniqueDeviceIdentifierUUID())); },
       999'999'000, false, [] { restart(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    emptyProfile();
    restart();  // the fresh profile's first start makes its record
    if (row.handSetBalance != 0) {
      writeRecord({{Value("playerDevice"), Value(UIDeviceHardware::uniqueDeviceIdentifierUUID())},
                   {Value("gigawatts"), Value(row.handSetBalance)},
                   {Value("creditedPurchases"), Value(Array{})},
                   {Value("ledgerScrambled"), Value(true)},
                   {Value("ledgerChecked"), Value(true)}});
      restart();
    }
    const int before = watts()->numWatts();
    bool onDisk = false;
    if (row.buys) {
      watts()->creditPurchase(kBought, 1500, [&](bool written) { onDisk = written; });
      settle();
      EXPECT_EQ(onDisk, row.bought);
    }
    const std::optional<Data> recordBefore = fileBytes(LCObject::dataFilePath());
    row.leave();

    restart();
    EXPECT_EQ(watts()->numWatts(), row.balance) << "nothing is paid twice, or for what was never bought";
    // A save of the record merges what the ledger owes into it: as the next start finds it.
    watts()->addWatts(0);
    settle();
    restart();
    EXPECT_EQ(watts()->numWatts(), row.balance) << "after a save of the record";
    if (!row.buys && !row.handOverAgain)
      EXPECT_EQ(fileBytes(LCObject::dataFilePath()), recordBefore) << "the start rewrites no record";
    std::error_code none;  // a ledger no credit was written to
    for (const auto& entry : std::filesystem::directory_iterator(CreditLedger::folderPath(), none))
      EXPECT_TRUE(entry.path().extension() == ".credit" || entry.path().string().find(".damaged") != std::string::npos)
          << entry.path() << " is kept aside";
    const std::vector<CreditLedger::Credit> held = ledgerCredits();
    for (const auto& credit : held) EXPECT_TRUE(credit.first == kBought || credit.first == kOwed) << credit.first;

    // Nothing lost: the store hands an unfinished payment over again at a start, paid once the
    // balance has room; a new purchase is paid whole.
    if (row.handOverAgain) {
      watts()->addWatts(-10'000);
      row.handOverAgain();
      settle();
      EXPECT_EQ(watts()->numWatts(), before - 10'000 + 1500);
    }
    const int now = watts()->numWatts();
    EXPECT_TRUE(watts()->creditPurchase("3000000012345678", 150));
    settle();
    restart();
    EXPECT_EQ(watts()->numWatts(), now + 150);
    if (row.buys) EXPECT_FALSE(watts()->creditPurchase(kBought, 1500)) << "credited once";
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
    writeChecked(name + (number == 0 ? "" : "-" + std::to_string(number)), "other " + std::to_string(number), 150,
                 UIDeviceHardware::uniqueDeviceIdentifierUUID());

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
    EXPECT_TRUE(ledgerCredits().empty());

    bool onDisk = false;
    EXPECT_TRUE(watts()->creditPurchase("real", 1500, [&](bool written) { onDisk = written; }));
    settle();
    EXPECT_TRUE(onDisk);
    EXPECT_EQ(watts()->numWatts(), 3500) << "the purchase after it is credited whole";
    restart();
    EXPECT_EQ(watts()->numWatts(), 3500) << "and once";
    EXPECT_EQ(ledgerCredits(), (std::vector<CreditLedger::Credit>{{"real", 1500}}));
  }
}

// The entries the ledger's earlier versions wrote (plain, then scrambled without profile and
// check) are taken at the first start that finds them (the record says so from then on): a
// purchase only they still name is credited once, one the record lists is not paid again, and
// each is written again as entries are now. Later, such an entry of a purchase the record does
// not list was written by hand, or damaged into another purchase.
TEST_F(CreditLedgerTest, EntriesOfTheEarlierVersionsAreTakenOnce) {
  const struct {
    const char* what;
    void (*write)(const std::string& name, const std::string& identifier, std::int64_t gigawatts);
    const char* suffix;
    bool scrambledMark;  // what the version's record held
    const char* mark;    // what the start sets
  } versions[] = {
      {"the first version's plain entries", writePlain, ".plist", false, "ledgerScrambled"},
      {"the second version's unchecked entries",
       [](const std::string& name, const std::string& identifier, std::int64_t gigawatts) {
         writeScrambled(name, entryOf(identifier, gigawatts));
       },
       ".dat", true, "ledgerChecked"},
  };
  for (const auto& version : versions) {
    SCOPED_TRACE(version.what);
    emptyProfile();
    // As that version left the profile: "A" credited into the record; "L" credited and then
    // taken out of the record by an older copy that wrote it over; a damaged entry beside them.
    writeRecord({{Value("playerDevice"), Value("elsewhere")},
                 {Value("gigawatts"), Value(2150)},
                 {Value("creditedPurchases"), Value(Array{Value("A")})},
                 {Value("ledgerScrambled"), Value(version.scrambledMark)}});
    version.write(hexName(10), "A", 150);
    version.write(hexName(11), "L", 1500);
    version.write(hexName(12), "Z", 777);
    const auto entry = [&](int n) { return CreditLedger::folderPath() + "/" + hexName(n) + version.suffix; };

    restart();
    EXPECT_EQ(watts()->numWatts(), 2150 + 1500) << "L credited once, A not again";
    EXPECT_TRUE(DamagedFile::hasKeptAside(entry(12)));
    EXPECT_EQ(ledgerCredits(), (std::vector<CreditLedger::Credit>{{"A", 150}, {"L", 1500}}));
    EXPECT_FALSE(std::filesystem::exists(entry(10)));
    EXPECT_FALSE(std::filesystem::exists(entry(11)));
    EXPECT_TRUE(record()->objectForKey(version.mark).boolValue());

    restart();
    EXPECT_EQ(watts()->numWatts(), 3650);
    version.write(hexName(13), "M", 1500);
    restart();
    EXPECT_EQ(watts()->numWatts(), 3650) << "an entry of that version written after pays nothing";
    EXPECT_TRUE(DamagedFile::hasKeptAside(entry(13)));
  }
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

// The folders no other release writes in, the ledger's and the kept copy's of what this release
// stored, in another form (a pipe, a link to /dev/zero, a file, a folder its player may not
// enter): what stands there is set aside and the folder made again, so that their writes do not
// fail at every start.
TEST_F(CreditLedgerTest, TheLedgersAndTheKeptCopysFoldersInAnotherFormAreSetAsideAndMadeAgain) {
  const std::string keptFile = NSUserDefaults::keptUserDefaults()->plistPath();
  const struct {
    const char* what;
    std::string folder;
    std::function<bool()> make;
  } folders[] = {
      {"the ledger's", CreditLedger::folderPath(),
       [] { return CreditLedger::add({{"1000000012345678", 1500}}, UIDeviceHardware::uniqueDeviceIdentifierUUID()); }},
      {"the kept copy's", keptFile.substr(0, keptFile.rfind('/')), &StartupFiles::makeKeptCopysFolder},
  };
  const struct {
    const char* what;
    void (*shape)(const std::string& path);
    bool asRoot;  // root enters and writes any folder
  } forms[] = {
      {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, true},
      {"a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }, true},
      {"a file", [](const std::string& path) { ASSERT_TRUE(NSData::writeToFile_atomically(bytesOf("x"), path, true)); },
       true},
      {"a folder of mode 000",
       [](const std::string& path) {
         std::filesystem::create_directory(path);
         ::chmod(path.c_str(), 0);
       },
       false},
  };
  for (const auto& folder : folders)
    for (const auto& form : forms) {
      SCOPED_TRACE(std::string(folder.what) + " folder as " + form.what);
      if (!form.asRoot && ::geteuid() == 0) continue;
      BackgroundWriter::drain();
      std::error_code ignored;
      std::filesystem::remove_all(folder.folder, ignored);
      std::filesystem::remove_all(folder.folder + ".damaged", ignored);
      std::filesystem::create_directories(std::filesystem::path(folder.folder).parent_path());
      form.shape(folder.folder);

      EXPECT_TRUE(folder.make());
      EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(folder.folder)));
      EXPECT_EQ(::access(folder.folder.c_str(), W_OK | X_OK), 0);
      EXPECT_TRUE(DamagedFile::hasKeptAside(folder.folder)) << "what stood there is kept";
      ::chmod((folder.folder + ".damaged").c_str(), 0700);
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
      {".0123456789abcdef.credit.tmp-c3D4e5", true, true},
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

#include "economy/CreditLedger.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

#include "BackgroundWriter.h"
#include "DamagedFile.h"
#include "FileContents.h"
#include "NSData.h"
#include "NSFileManager.h"
#include "NSLog.h"
#include "PrivateFolders.h"
#include "PropertyListFile.h"
#include "Value.h"
#include "economy/storeManager.h"
#include "model/LCObject.h"
#include "model/ScrambledArchive.h"

namespace {

constexpr const char* kFolderName = "vorlix.credits";
constexpr const char* kWhat = "A credit in the ledger of purchases";
// Entries as they are written now: scrambled as the account record is.
constexpr const char* kSuffix = ".dat";
// Entries as the ledger's first version wrote them: plain property lists.
constexpr const char* kPlainSuffix = ".plist";
// The key the entry's dictionary is archived under.
constexpr const char* kArchiveKey = "vorlixcredit";
// An entry holds an identifier and a number: anything larger is no entry.
constexpr std::size_t kEntryLimit = 64 * 1024;
// Entries whose identifiers share a name (two identifiers of one hash) take the next number;
// a 64-bit hash makes a second one unlikely, so a few are room enough.
constexpr int kNamesPerHash = 8;
constexpr std::size_t kHashDigits = 16;

enum class Kind { Scrambled, Plain };

// A name of the identifier's own that any file system takes (an identifier read from a file
// can hold any bytes): its 64-bit FNV-1a hash, stable from run to run, and the number of the
// identifiers before it with that hash.
std::string entryPath(const std::string& identifier, int number) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : identifier) hash = (hash ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return CreditLedger::folderPath() + "/" + name + (number == 0 ? "" : "-" + std::to_string(number)) + kSuffix;
}

// The credit an entry's value holds; none, with the reason in `why`, when it holds none a
// purchase can be.
std::optional<CreditLedger::Credit> creditIn(const Value& entry, std::string& why) {
  const Value& id = entry["id"];
  const Value& gigawatts = entry["gigawatts"];
  if (!entry.isDictionary() || !id.isString() || id.string().empty() || !gigawatts.isInteger()) {
    why = "it holds no purchase's identifier and Gigawatts";
    return std::nullopt;
  }
  // Every purchase bought one of the store's products: any other amount was never paid.
  if (gigawatts.integerValue() < INT_MIN || gigawatts.integerValue() > INT_MAX ||
      !storeManager::isPackOfKnownProduct(static_cast<int>(gigawatts.integerValue()))) {
    why = "its " + std::to_string(gigawatts.integerValue()) + " Gigawatts are none of the store's products";
    return std::nullopt;
  }
  return CreditLedger::Credit{id.string(), static_cast<int>(gigawatts.integerValue())};
}

// The value an entry's file holds; none, with the reason in `why`, when it holds none (`why`
// empty when there is no file).
std::optional<Value> entryValue(const std::string& path, Kind kind, std::string& why) {
  if (kind == Kind::Plain) return PropertyListFile::propertyListWithContentsOfFile(path, &why);
  FileContents file = FileContents::read(path, kEntryLimit);
  if (!file.ok()) {
    if (file.refusal() != FileContents::Refusal::Missing) why = file.reason();
    return std::nullopt;
  }
  return ScrambledArchive::valueIn(std::move(file).data(), kArchiveKey, why);
}

// The entry's credit; none, with the reason in `why`, when the file holds no credit (`why`
// empty when there is no file).
std::optional<CreditLedger::Credit> readEntry(const std::string& path, Kind kind, std::string& why) {
  why.clear();
  const std::optional<Value> read = entryValue(path, kind, why);
  if (!read) return std::nullopt;
  return creditIn(*read, why);
}

bool writeEntry(const CreditLedger::Credit& credit, const std::string& path) {
  const Value entry(Dictionary{{Value("id"), Value(credit.first)}, {Value("gigawatts"), Value(credit.second)}});
  std::string why;
  const std::optional<Data> bytes = ScrambledArchive::bytesOf(entry, kArchiveKey, why);
  if (!bytes) {
    NSLog("The purchase %@ could not be archived for the ledger of purchases: %@", credit.first, why);
    return false;
  }
  return NSData::writeToFile_atomically(*bytes, path, true);
}

// The ledger's folder, made when missing; false when there can be none.
bool makeFolder() {
  const std::string folder = CreditLedger::folderPath();
  std::error_code error;
  if (PrivateFolders::create(folder, error)) return true;
  // Something else standing there (a file, say) is kept, and the folder made in its place.
  std::error_code ignored;
  if (std::filesystem::exists(std::filesystem::symlink_status(folder, ignored)) &&
      !DamagedFile::moveAside(folder, "The ledger of purchases", "it is not a folder").empty() &&
      PrivateFolders::create(folder, error))
    return true;
  NSLog("The ledger of purchases cannot be kept in %@: %@", folder, error.message());
  return false;
}

// Writes the credit's entry unless the ledger holds it.
bool addOne(const CreditLedger::Credit& credit) {
  for (int number = 0; number < kNamesPerHash; ++number) {
    const std::string path = entryPath(credit.first, number);
    std::string why;
    const std::optional<CreditLedger::Credit> held = readEntry(path, Kind::Scrambled, why);
    if (held && held->first == credit.first) return true;
    if (held) continue;  // another identifier of the same hash
    if (why.empty()) return writeEntry(credit, path);
    // A damaged entry of this name: its bytes are kept before the new entry replaces them.
    return DamagedFile::replace(path, kWhat, why, [&] { return writeEntry(credit, path); });
  }
  NSLog("The ledger of purchases has no room for the purchase %@", credit.first);
  return false;
}

// The paths of the folder's entries of one kind. The atomic writer's temporaries start with a
// dot; kept-aside bytes end otherwise.
std::vector<std::string> entriesOf(Kind kind) {
  std::vector<std::string> paths;
  std::error_code error;
  for (std::filesystem::directory_iterator it(CreditLedger::folderPath(), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with('.') && name.ends_with(kind == Kind::Plain ? kPlainSuffix : kSuffix))
      paths.push_back(it->path().string());
  }
  return paths;
}

}  // namespace

std::string CreditLedger::folderPath() {
  const std::string record = LCObject::dataFilePath();
  return record.substr(0, record.rfind('/') + 1) + kFolderName;
}

bool CreditLedger::add(const std::vector<Credit>& credits) {
  bool written = true;
  bool folderMade = false;
  for (const Credit& credit : credits) {
    if (credit.first.empty()) continue;
    if (!storeManager::isPackOfKnownProduct(credit.second)) {
      // Read back it would be refused: the record alone keeps what it paid.
      NSLog("The purchase %@ of %d Gigawatts is none of the store's products: the ledger of purchases does not keep it",
            credit.first, credit.second);
      continue;
    }
    if (!folderMade && !(folderMade = makeFolder())) return false;
    if (!addOne(credit)) {
      NSLog("The purchase %@ could not be written to the ledger of purchases", credit.first);
      written = false;
    }
  }
  return written;
}

void CreditLedger::addBehind(std::vector<Credit> credits, std::function<void(bool written)> written) {
  // A key of its own: a later credit's save must not replace this one while it waits.
  static std::atomic<std::uint64_t> handed{0};
  BackgroundWriter::write(folderPath() + '\n' + std::to_string(++handed),
                          [credits = std::move(credits), written = std::move(written)] {
                            const bool added = add(credits);
                            if (written) written(added);
                          });
}

std::vector<CreditLedger::Credit> CreditLedger::credits() {
  std::map<std::string, int> held;
  std::vector<std::pair<std::string, std::string>> damaged;
  for (const std::string& path : entriesOf(Kind::Scrambled)) {
    std::string why;
    if (const auto credit = readEntry(path, Kind::Scrambled, why))
      held.emplace(credit->first, credit->second);
    else if (!why.empty())
      damaged.emplace_back(path, why);
  }
  // Once the folder is read: the listing does not meet the names the bytes are kept under.
  for (const auto& [path, why] : damaged) DamagedFile::moveAside(path, kWhat, why);
  return {held.begin(), held.end()};
}

bool CreditLedger::takePlainEntries(const std::function<bool(const std::string& identifier)>& taken) {
  bool judged = true;
  for (const std::string& path : entriesOf(Kind::Plain)) {
    std::string why;
    const std::optional<Credit> credit = readEntry(path, Kind::Plain, why);
    if (credit && taken(credit->first)) {
      // Its plain file goes once the entry that replaces it is on the disk.
      if (!addOne(*credit) || !NSFileManager::defaultManager()->removeItemAtPath_error(path)) {
        NSLog("The plain entry %@ of the ledger of purchases is left for the next start", path);
        judged = false;
      }
      continue;
    }
    if (credit) why = "it is written plain, and the account record does not list its purchase";
    if (!why.empty() && DamagedFile::moveAside(path, kWhat, why).empty()) judged = false;
  }
  return judged;
}

bool CreditLedger::isEntryName(const std::string& name) {
  // The hash's digits, a number after a dash when the hash's first name was taken, the suffix.
  const std::string_view suffix = name.ends_with(kSuffix) ? kSuffix : name.ends_with(kPlainSuffix) ? kPlainSuffix : "";
  if (suffix.empty() || name.size() < kHashDigits + suffix.size()) return false;
  const std::string_view stem = std::string_view(name).substr(0, name.size() - suffix.size());
  const auto isHex = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); };
  if (!std::all_of(stem.begin(), stem.begin() + kHashDigits, isHex)) return false;
  const std::string_view number = stem.substr(kHashDigits);
  if (number.empty()) return true;
  return number.size() == 2 && number[0] == '-' && number[1] >= '1' && number[1] < '0' + kNamesPerHash;
}

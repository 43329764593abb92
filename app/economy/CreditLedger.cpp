#include "economy/CreditLedger.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "BackgroundWriter.h"
#include "DamagedFile.h"
#include "NSLog.h"
#include "PrivateFolders.h"
#include "PropertyListFile.h"
#include "Value.h"
#include "model/LCObject.h"

namespace {

constexpr const char* kFolderName = "vorlix.credits";
constexpr const char* kWhat = "A credit in the ledger of purchases";
constexpr const char* kSuffix = ".plist";
// Entries whose identifiers share a name (two identifiers of one hash) take the next number;
// a 64-bit hash makes a second one unlikely, so a few are room enough.
constexpr int kNamesPerHash = 8;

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

// The entry's credit; none, with the reason in `why`, when the file holds no credit (`why`
// empty when there is no file).
std::optional<CreditLedger::Credit> readEntry(const std::string& path, std::string& why) {
  why.clear();
  const std::optional<Value> read = PropertyListFile::propertyListWithContentsOfFile(path, &why);
  if (!read) return std::nullopt;
  const Value& id = (*read)["id"];
  const Value& gigawatts = (*read)["gigawatts"];
  if (!read->isDictionary() || !id.isString() || id.string().empty() || !gigawatts.isInteger() ||
      gigawatts.integerValue() < 0 || gigawatts.integerValue() > INT_MAX) {
    why = "it holds no purchase's identifier and Gigawatts";
    return std::nullopt;
  }
  return CreditLedger::Credit{id.string(), static_cast<int>(gigawatts.integerValue())};
}

bool writeEntry(const CreditLedger::Credit& credit, const std::string& path) {
  const Value entry(Dictionary{{Value("id"), Value(credit.first)}, {Value("gigawatts"), Value(credit.second)}});
  return PropertyListFile::writeToFile_atomically(entry, path, true);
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
    const std::optional<CreditLedger::Credit> held = readEntry(path, why);
    if (held && held->first == credit.first) return true;
    if (held) continue;  // another identifier of the same hash
    if (why.empty()) return writeEntry(credit, path);
    // A damaged entry of this name: its bytes are kept before the new entry replaces them.
    return DamagedFile::replace(path, kWhat, why, [&] { return writeEntry(credit, path); });
  }
  NSLog("The ledger of purchases has no room for the purchase %@", credit.first);
  return false;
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
  std::error_code error;
  for (std::filesystem::directory_iterator it(folderPath(), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The atomic writer's temporaries start with a dot; kept-aside bytes end otherwise.
    if (name.starts_with('.') || !name.ends_with(kSuffix)) continue;
    const std::string path = it->path().string();
    std::string why;
    if (const auto credit = readEntry(path, why))
      held.emplace(credit->first, credit->second);
    else if (!why.empty())
      damaged.emplace_back(path, why);
  }
  // Once the folder is read: the listing does not meet the names the bytes are kept under.
  for (const auto& [path, why] : damaged) DamagedFile::moveAside(path, kWhat, why);
  return {held.begin(), held.end()};
}

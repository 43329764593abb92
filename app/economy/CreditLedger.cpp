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
#include <tuple>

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
// The key the entry's dictionary is archived under.
constexpr const char* kArchiveKey = "vorlixcredit";
// An entry holds an identifier, a profile, a check and a number: anything larger is no entry.
constexpr std::size_t kEntryLimit = 64 * 1024;
// Entries whose identifiers share a name (two identifiers of one hash) take the next number;
// a 64-bit hash makes a second one unlikely, so a few are room enough.
constexpr int kNamesPerHash = 8;
constexpr std::size_t kHashDigits = 16;

// Entries as they are written now (named and checked), and as the ledger's earlier versions
// wrote them: scrambled with neither, and plain property lists before that.
enum class Kind { Checked, Unchecked, Plain };
struct KindOfEntry {
  Kind kind;
  const char* suffix;
};
constexpr KindOfEntry kKinds[] = {{Kind::Checked, ".credit"}, {Kind::Unchecked, ".dat"}, {Kind::Plain, ".plist"}};

constexpr const char* suffixOf(Kind kind) {
  for (const KindOfEntry& known : kKinds)
    if (known.kind == kind) return known.suffix;
  return "";
}

// 64-bit FNV-1a: stable from run to run and build to build, and a change of any one byte of
// what it hashes always changes it (each step is one-to-one in both the byte and the state).
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string hexOf(std::uint64_t number) {
  char digits[kHashDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
  return digits;
}

// The check an entry carries: of every field it holds, each ended by a zero byte (no field's
// bytes run into the next's).
std::string checkOf(const std::string& profile, const std::string& identifier, std::int64_t gigawatts) {
  std::string fields = profile;
  fields += '\0';
  fields += identifier;
  fields += '\0';
  fields += std::to_string(gigawatts);
  fields += '\0';
  return hexOf(fnv1a(fields));
}

// A name of the identifier's own that any file system takes (an identifier read from a file
// can hold any bytes): its hash, and the number of the identifiers before it with that hash.
std::string entryPath(const std::string& identifier, int number, Kind kind) {
  return CreditLedger::folderPath() + "/" + hexOf(fnv1a(identifier)) +
         (number == 0 ? "" : "-" + std::to_string(number)) + suffixOf(kind);
}

// The credit an entry's value holds; none, with the reason in `why`, when it holds none a
// purchase of the profile can be. Entries of the earlier versions name no profile.
std::optional<CreditLedger::Credit> creditIn(const Value& entry, Kind kind, const CreditLedger::Profile& profile,
                                             std::string& why) {
  const Value& id = entry["id"];
  const Value& gigawatts = entry["gigawatts"];
  if (!entry.isDictionary() || !id.isString() || id.string().empty() || !gigawatts.isInteger()) {
    why = "it holds no purchase's identifier and Gigawatts";
    return std::nullopt;
  }
  if (kind == Kind::Checked) {
    const Value& named = entry["profile"];
    const Value& check = entry["check"];
    if (!named.isString() || !check.isString() ||
        check.string() != checkOf(named.string(), id.string(), gigawatts.integerValue())) {
      why = "its check is not that of what it holds";
      return std::nullopt;
    }
    if (!profile.owns(named.string())) {
      why = "it was credited in another profile (" + named.string() + ")";
      return std::nullopt;
    }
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

// The entry's credit; none, with the reason in `why`, when the file holds no credit of the
// profile (`why` empty when there is no file).
std::optional<CreditLedger::Credit> readEntry(const std::string& path, Kind kind, const CreditLedger::Profile& profile,
                                              std::string& why) {
  why.clear();
  const std::optional<Value> read = entryValue(path, kind, why);
  if (!read) return std::nullopt;
  return creditIn(*read, kind, profile, why);
}

bool writeEntry(const CreditLedger::Credit& credit, const std::string& profile, const std::string& path) {
  const Value entry(Dictionary{{Value("id"), Value(credit.first)},
                               {Value("gigawatts"), Value(credit.second)},
                               {Value("profile"), Value(profile)},
                               {Value("check"), Value(checkOf(profile, credit.first, credit.second))}});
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
  // Something else standing there (a file, say) is kept, and the folder made in its place.
  if (PrivateFolders::createInPlaceOfAnyOther(folder, "The ledger of purchases", error)) return true;
  NSLog("The ledger of purchases cannot be kept in %@: %@", folder, error.message());
  return false;
}

// Writes the credit's entry unless the ledger holds it.
bool addOne(const CreditLedger::Credit& credit, const std::string& profile) {
  const CreditLedger::Profile writing{profile, {}};
  for (int number = 0; number < kNamesPerHash; ++number) {
    const std::string path = entryPath(credit.first, number, Kind::Checked);
    std::string why;
    const std::optional<CreditLedger::Credit> held = readEntry(path, Kind::Checked, writing, why);
    if (held && held->first == credit.first) return true;
    if (held) continue;  // another identifier of the same hash
    if (why.empty()) return writeEntry(credit, profile, path);
    // A damaged entry of this name: its bytes are kept before the new entry replaces them.
    return DamagedFile::replace(path, kWhat, why, [&] { return writeEntry(credit, profile, path); });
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
    if (!name.starts_with('.') && name.ends_with(suffixOf(kind))) paths.push_back(it->path().string());
  }
  return paths;
}

}  // namespace

std::string CreditLedger::folderPath() {
  const std::string record = LCObject::dataFilePath();
  return record.substr(0, record.rfind('/') + 1) + kFolderName;
}

bool CreditLedger::add(const std::vector<Credit>& credits, const std::string& profile) {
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
    if (!addOne(credit, profile)) {
      NSLog("The purchase %@ could not be written to the ledger of purchases", credit.first);
      written = false;
    }
  }
  return written;
}

void CreditLedger::addBehind(std::vector<Credit> credits, std::string profile,
                             std::function<void(bool written)> written) {
  // A key of its own: a later credit's save must not replace this one while it waits.
  static std::atomic<std::uint64_t> handed{0};
  BackgroundWriter::write(
      folderPath() + '\n' + std::to_string(++handed),
      [credits = std::move(credits), profile = std::move(profile), written = std::move(written)] {
        const bool added = add(credits, profile);
        if (written) written(added);
      });
}

std::vector<CreditLedger::Credit> CreditLedger::credits(const Profile& profile) {
  std::map<std::string, int> held;
  std::vector<std::pair<std::string, std::string>> damaged;
  for (const std::string& path : entriesOf(Kind::Checked)) {
    std::string why;
    if (const auto credit = readEntry(path, Kind::Checked, profile, why))
      held.emplace(credit->first, credit->second);
    else if (!why.empty())
      damaged.emplace_back(path, why);
  }
  // Once the folder is read: the listing does not meet the names the bytes are kept under.
  for (const auto& [path, why] : damaged) DamagedFile::moveAside(path, kWhat, why);
  return {held.begin(), held.end()};
}

bool CreditLedger::takeEarlierEntries(const Profile& profile,
                                      const std::function<bool(Earlier version, const std::string& identifier)>& taken) {
  bool judged = true;
  for (const auto& [kind, version, what] : {std::tuple{Kind::Plain, Earlier::Plain, "written plain"},
                                            std::tuple{Kind::Unchecked, Earlier::Unchecked, "written unchecked"}}) {
    for (const std::string& path : entriesOf(kind)) {
      std::string why;
      const std::optional<Credit> credit = readEntry(path, kind, profile, why);
      if (credit && taken(version, credit->first)) {
        // Its old file goes once the entry that replaces it is on the disk.
        if (!addOne(*credit, profile.name) ||
            !NSFileManager::defaultManager()->removeItemAtPath_error(path)) {
          NSLog("The entry %@ of the ledger of purchases is left for the next start", path);
          judged = false;
        }
        continue;
      }
      if (credit) why = std::string("it is ") + what + ", and the account record does not list its purchase";
      if (!why.empty() && DamagedFile::moveAside(path, kWhat, why).empty()) judged = false;
    }
  }
  return judged;
}

bool CreditLedger::isEntryName(const std::string& name) {
  // The hash's digits, a number after a dash when the hash's first name was taken, the suffix.
  std::string_view suffix;
  for (const KindOfEntry& known : kKinds)
    if (name.ends_with(known.suffix)) suffix = known.suffix;
  if (suffix.empty() || name.size() < kHashDigits + suffix.size()) return false;
  const std::string_view stem = std::string_view(name).substr(0, name.size() - suffix.size());
  const auto isHex = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); };
  if (!std::all_of(stem.begin(), stem.begin() + kHashDigits, isHex)) return false;
  const std::string_view number = stem.substr(kHashDigits);
  if (number.empty()) return true;
  return number.size() == 2 && number[0] == '-' && number[1] >= '1' && number[1] < '0' + kNamesPerHash;
}

#include "GKIdentityFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>

#include "DamagedFile.h"
#include "GKAlias.h"
#include "FileContents.h"
#include "NSFileManager.h"
#include "NSLog.h"
#include "NSPropertyListSerialization.h"
#include "NSString.h"
#include "PropertyListFile.h"

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr std::string_view kBinaryMagic = "bplist";

// The text with every byte that is not part of a UTF-8 character replaced by U+FFFD. The markup
// of an XML property list is ASCII, so a damaged byte can only lie inside a value or a key: the
// list keeps its shape and the values around the damage read as they are.
Data withDamagedBytesReplaced(const Data& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string repaired;
  repaired.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) NSString::appendCharacter(repaired, NSString::decodeCharacter(text, at));
  return Data(repaired.begin(), repaired.end());
}

// The property list of an identity file; where the only damage is bytes that are not UTF-8 in an
// XML list, the list with those bytes replaced (`repaired` set), so that what is whole is kept.
std::optional<Value> identityList(const Data& bytes, bool& repaired, std::string& why) {
  repaired = false;
  std::optional<Value> plist = NSPropertyListSerialization::propertyListWithData(bytes, &why);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A binary list is left alone: a replacement would move every offset after it.
  if (plist || text.starts_with(kBinaryMagic) || NSString::isValidUTF8(text)) return plist;
  std::string ignored;
  plist = NSPropertyListSerialization::propertyListWithData(withDamagedBytesReplaced(bytes), &ignored);
  repaired = plist.has_value();
  return plist;
}

// A text value of the list read, unless it is missing, of another kind, or held damaged bytes.
std::optional<std::string> textOf(const Value& plist, const char* key, bool repaired) {
  const Value& value = plist[key];
  if (!value.isString()) return std::nullopt;
  if (repaired && value.string().find(kReplacementCharacter) != std::string::npos) return std::nullopt;
  return value.string();
}

// What one file holds, as GKIdentityFile::read tells it.
GKIdentityFile::Contents readOne(const std::string& path) {
  using Contents = GKIdentityFile::Contents;
  constexpr std::size_t kMaxSize = GKIdentityFile::kMaxSize;
  Contents kept;
  const FileContents file = FileContents::read(path, kMaxSize);
  if (file.refusal() == FileContents::Refusal::Missing) return kept;
  if (!file.ok()) {
    kept.refusal = file.refusal() == FileContents::Refusal::TooLarge ? "larger than an identity the game writes"
                                                                      : file.reason();
    return kept;
  }
  const Data& bytes = file.data();
  bool repaired = false;
  std::string why;
  const std::optional<Value> plist = identityList(bytes, repaired, why);
  if (!plist || !plist->isDictionary()) {
    kept.refusal = plist ? "not a dictionary" : "a damaged property list: " + why;
    return kept;
  }
  if (const auto playerID = textOf(*plist, "playerID", repaired);
      playerID && !playerID->empty() && playerID->size() <= GKIdentityFile::kMaxPlayerIDBytes)
    kept.playerID = *playerID;
  else
    kept.refusal = "no player ID that can be read";
  if ((*plist)["alias"].isString()) {
    const auto alias = textOf(*plist, "alias", repaired);
    kept.aliasRefusal = alias ? GKAlias::refusal(*alias) : std::string("it is not UTF-8 text");
    if (!kept.aliasRefusal.empty() && alias) kept.refusedAlias = *alias;
    if (kept.aliasRefusal.empty()) kept.alias = *alias;
    else if (kept.refusal.empty()) kept.refusal = "the alias cannot be used: " + kept.aliasRefusal;
  }
  if (repaired && kept.refusal.empty()) kept.refusal = "it holds bytes that are not UTF-8 text";
  return kept;
}

bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Only a file that is not there is no identity: one that cannot be looked at (a looping link on
// its way, a folder that may not be read) is there, and its reading is refused and told.
bool missing(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// Writes one of the two files; one whose contents were refused is kept aside first and then
// replaced, so that a kill at any moment leaves it at its place, old or new.
bool writeOne(const std::string& path, const Value& identity, const std::string& refused, const char* what) {
  const auto write = [&] { return PropertyListFile::writeToFile_atomically(identity, path, true); };
  if (!refused.empty() && exists(path)) {
    if (DamagedFile::replace(path, what, refused, write)) return true;
  } else if (write()) {
    return true;
  }
  NSLog("Game Center: %@ could not be written to %@", std::string(what), path);
  return false;
}

}  // namespace

std::string GKIdentityFile::copyPath(const std::string& path) { return path + ".backup"; }

GKIdentityFile::Contents GKIdentityFile::read(const std::string& path) {
  Contents kept;
  // A file missing beside the bytes a repair kept aside is one whose repair an older game
  // broke off (it moved the file away before writing the new one): the copy stands in for it.
  // Missing alone, it was deleted, which is how a profile starts as a new player.
  if (missing(path)) {
    if (!DamagedFile::hasKeptAside(path) || missing(copyPath(path))) return {};
    kept.refusal = "it is missing, and the bytes of its last repair are kept aside";
  } else {
    kept = readOne(path);
  }
  const Contents copy = readOne(copyPath(path));
  const bool copyWhole = copy.refusal.empty() && !copy.playerID.empty();
  if (kept.refusal.empty()) {
    kept.copyRefusal = copy.refusal;
    kept.copyHolds = copyWhole && copy.playerID == kept.playerID && copy.alias == kept.alias;
    return kept;
  }
  // The file is refused: the copy stands in for it where it is whole, or where it keeps the
  // player ID the file lost. A copy of another player never replaces a player ID the file keeps.
  if (!copy.playerID.empty() && (kept.playerID.empty() || kept.playerID == copy.playerID) &&
      (copyWhole || kept.playerID.empty())) {
    const std::string refusal = kept.refusal;
    kept = copy;
    kept.copyRefusal = copy.refusal;
    kept.copyHolds = copyWhole;
    kept.refusal = refusal;
    kept.fromCopy = true;
    NSLog("Game Center: the identity in %@ cannot be used (%@); its second copy is read instead", path, refusal);
  } else {
    kept.copyRefusal = copy.refusal;
  }
  return kept;
}

bool GKIdentityFile::write(const std::string& path, const std::string& playerID, const std::string& alias,
                           Contents& kept) {
  const bool same = kept.playerID == playerID && kept.alias == alias;
  const bool fileHolds = same && kept.refusal.empty();
  if (fileHolds && kept.copyHolds) return true;
  NSFileManager::defaultManager()->createDirectoryAtPath_withIntermediateDirectories_attributes_error(
      path.substr(0, path.find_last_of('/')), true, {});
  const Value identity(Dictionary{{Value("playerID"), Value(playerID)}, {Value("alias"), Value(alias)}});
  if (!fileHolds && !writeOne(path, identity, kept.refusal, "the Game Center identity")) return false;
  const bool copyHolds =
      (same && kept.copyHolds) ||
      writeOne(copyPath(path), identity, kept.copyRefusal, "the second copy of the Game Center identity");
  kept = Contents();
  kept.playerID = playerID;
  kept.alias = alias;
  kept.copyHolds = copyHolds;
  return true;
}

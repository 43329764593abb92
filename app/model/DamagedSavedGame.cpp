/*
 * Sets aside the bytes of saved games that cannot be used, so that play can go on, and tells the
 * log and the player. storedData fetches a key's value and hands one of the wrong kind to keep,
 * with the whole preferences file as its bytes. tellOfDamagedPreferences handles the case where
 * the preferences file itself was set aside.
 */
#include "model/DamagedSavedGame.h"

#include <optional>

#include "DamagedFile.h"
#include "NSData.h"
#include "NSLog.h"
#include "NSPropertyListSerialization.h"
#include "NSStringFormat.h"
#include "NSUserDefaults.h"
#include "common/PlayerNotice.h"

namespace {

const char* kindOf(const Value& value) {
  if (value.isString()) return "a string";
  if (value.isNumber()) return "a number";
  if (value.isDictionary()) return "a dictionary";
  if (value.isArray()) return "a list";
  if (value.isDate()) return "a date";
  return "a value of another kind";
}

}  // namespace

std::string DamagedSavedGame::keep(const std::string& key, const Data& bytes, const std::string& why,
                                   const Value& replacement) {
  const auto defaults = NSUserDefaults::standardUserDefaults();
  std::string path = DamagedFile::keepBytes(defaults->plistPath() + "-" + key + ".damaged", bytes);
  if (path.empty()) {
    NSLog("The saved game \"%@\" is damaged (%@) and no copy of it could be kept", key, why);
  } else {
    NSLog("The saved game \"%@\" is damaged (%@); its bytes are kept in %@", key, why, path);
    // The entry is replaced only once a copy exists. When keeping fails, the stored value stays as
    // it is, since it may be the last one left.
    defaults->setObject_forKey(replacement, key);
    defaults->synchronizeBehind();
  }
  PlayerNotice::showOnce("damaged saved game", "A saved game could not be read",
                         path.empty() ? std::string("The game goes on without it.")
                                      : NSString::stringWithFormat(
                                            "The game goes on without it. Its data is kept in %@.", path));
  return path;
}

Value DamagedSavedGame::storedData(const std::string& key) {
  Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(key);
  // A missing value comes back as null and data comes back unchanged; neither is reported as
  // damage.
  if (stored.isNull() || stored.isData()) return stored;
  // The value is kept as the preferences file that holds it, copied as it is: writing the
  // value out anew costs far more than its size when it is a large nested list (hundreds of
  // bytes of text per element, or a writer slower than linear in the number of elements).
  const std::string path = NSUserDefaults::standardUserDefaults()->plistPath();
  std::string whyNot;
  if (const std::optional<Data> file = NSData::dataWithContentsOfFile(path, NSPropertyListSerialization::kMaxInputSize, &whyNot)) {
    keep(key, *file, std::string("it is ") + kindOf(stored) + ", not data");
  } else {
    // Here keep is not called, so the entry stays in the defaults and the player gets no notice,
    // only the log does.
    NSLog("The saved game \"%@\" is %@, not data, and cannot be kept: %@ cannot be read (%@)", key, kindOf(stored),
          path, whyNot);
  }
  // Null in both cases, so to the caller a value of the wrong kind looks like a missing one.
  return Value();
}

void DamagedSavedGame::tellOfDamagedPreferences() {
  const std::string aside = NSUserDefaults::standardUserDefaults()->damagedFileKeptAs();
  // An empty path means that no preferences file was set aside, so there is nothing to tell.
  if (aside.empty()) return;
  PlayerNotice::showOnce("damaged preferences", "The saved settings could not be read",
                         NSString::stringWithFormat("The game starts afresh. What was saved, the game in progress "
                                                    "included, is kept in %@.",
                                                    aside));
}

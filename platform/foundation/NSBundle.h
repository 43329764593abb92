#pragma once
// The game's resources: the folder vorlix-mac.resources beside the executable, or in
// ../share/games/vorlix/ from it once installed (the environment variable VORLIX_BUNDLE, or
// setMainBundlePath, puts it elsewhere). The folder is flat: it is
// both the bundle and its resource folder, with Info.plist at its top and the English texts in
// en.lproj/<table>.strings.
//
// A resource that is not there is answered with an empty path, so that passing it on to the
// file functions fails cleanly as a nil path does.
#include <map>
#include <mutex>
#include <string>

#include "NSObject.h"
#include "StringsFile.h"
#include "Value.h"

class NSBundle : public NSObject {
 public:
  // The most the game reads whole of a file of the bundle (its word lists, texts, tables): the
  // largest it ships is far smaller, and a file past this is no file of the game's.
  static constexpr std::size_t kMaximumResourceSize = 16u * 1024 * 1024;

  static Ref<NSBundle> mainBundle();
  // Moves the main bundle (tests); an empty path goes back to VORLIX_BUNDLE or the folder
  // beside the executable. Bundles handed out before keep their folder.
  static void setMainBundlePath(const std::string& path);

  explicit NSBundle(std::string path);
  std::string className() const override { return "NSBundle"; }

  const std::string& bundlePath() const { return path_; }
  const std::string& resourcePath() const { return path_; }

  // The path of the resource `name` + "." + `type` (`type` empty: `name` as it is), looked up
  // first in the folder, then in its language folder en.lproj; "" when there is none.
  std::string pathForResource_ofType(const std::string& name, const std::string& type) const;
  // The same inside a folder of the bundle ("" for the top).
  std::string pathForResource_ofType_inDirectory(const std::string& name, const std::string& type,
                                                 const std::string& directory) const;

  // Info.plist, with "CFBundleVersion" set to this build's version.
  const Dictionary& infoDictionary() const;
  Value objectForInfoDictionaryKey(const std::string& key) const;

  // The text of `key` in the string table `table` (empty: "Localizable"); for a key the table
  // does not hold, `value` when it is not empty, else the key itself. Each table is read once;
  // a damaged one is reported once and holds nothing.
  std::string localizedStringForKey_value_table(const std::string& key, const std::string& value,
                                                const std::string& table) const;

 private:
  const StringsFile::Table& stringTable(const std::string& name) const;

  const std::string path_;
  mutable std::once_flag infoLoaded_;
  mutable Dictionary info_;
  mutable std::mutex tablesMutex_;
  mutable std::map<std::string, StringsFile::Table, std::less<>> tables_;
};

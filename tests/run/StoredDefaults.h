#pragma once
// The settings a game keeps in its container: read once it has quit, changed while it is stopped
// (a returning player's state without a hook in the game).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "PropertyListFile.h"
#include "Value.h"

inline std::filesystem::path defaultsFile(const std::filesystem::path& container) {
  return container / "Library/Preferences/net.vorlix.mac.plist";
}

inline Value storedDefaults(const std::filesystem::path& container) {
  return PropertyListFile::dictionaryWithContentsOfFile(defaultsFile(container).string());
}

// Changes the stored defaults of a stopped game (an empty set when it has none yet).
inline void editStoredDefaults(const std::filesystem::path& container, const std::function<void(Dictionary&)>& edit) {
  const Value stored = storedDefaults(container);
  Dictionary d = stored.isDictionary() ? stored.dictionary() : Dictionary();
  edit(d);
  ASSERT_TRUE(PropertyListFile::writeToFile_atomically(Value(d), defaultsFile(container).string(), true));
}

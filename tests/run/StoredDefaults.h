#pragma once
// The settings a game keeps in its container: read once it has quit, changed while it is stopped
// (a returning player's state without a hook in the game).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "PropertyListFile.h"
#include "Value.h"
#include "model/gameStateModel.h"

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

// Changes the one-player game the stopped game saved: a returning player's game at the state a
// test sets, reached without playing there.
inline void editSavedGame(const std::filesystem::path& container, const std::function<void(gameStateModel&)>& edit) {
  editStoredDefaults(container, [&](Dictionary& d) {
    std::string error;
    ASSERT_TRUE(d["savedGames"].isData()) << "a game was saved";
    const Value list = NSKeyedUnarchiver::unarchiveObjectWithData(d["savedGames"].data(), &error);
    ASSERT_TRUE(list.isArray()) << error;
    int edited = 0;
    for (const Value& element : list.array())
      if (const auto game = element.objectAs<gameStateModel>(); game && game->isSinglePlayer()) {
        edit(*game);
        ++edited;
      }
    ASSERT_EQ(edited, 1);
    d["savedGames"] = Value(NSKeyedArchiver::archivedDataWithRootObject(list, &error));
    ASSERT_TRUE(error.empty()) << error;
  });
}

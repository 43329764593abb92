#pragma once
// A board test's world: a fresh game folder, the built bundle, a manual clock, one seeded
// source of chance, and a settings object with the built-in normal-game rules at level 1, a
// small dictionary, and no special tiles unless a test asks for them.
#include <string>

#include "../shell/ShellTestFixture.h"
#include "RandomSource.h"
#include "model/ResourceManager.h"

class BoardTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RandomSource::seed(7);
    g_ResManager = std::make_shared<ResourceManager>();
    useGameType(5);
    addWords("stone stones tone ones cats coat coats star stars rate rates vorlix able table tables");
  }
  void TearDown() override {
    ResourceManager::end();
    ShellTest::TearDown();
  }

  static ResourceManager& rules() { return *g_ResManager; }
  static LevelState& level() { return g_ResManager->level; }

  // The built-in rules of the game type at its first level, with special tiles switched off.
  static void useGameType(int type) {
    rules().preferencesSelected = type;
    rules().loadState();
    rules().setCurLevel(0);
    noSpecialTiles();
  }
  static void noSpecialTiles() {
    LevelState& l = level();
    l.percentDoubleWord = l.percentTripleWord = l.percentQuadrupleWord = 0;
    l.anchorTileInterval = l.superAnchorTileInterval = l.toxicTileInterval = 0;
  }
  static void addWords(const std::string& words) {
    std::string text = words;
    for (char& c : text)
      if (c == ' ') c = '\n';
    rules().dictTrie.addWordsFromText(text);
  }
};

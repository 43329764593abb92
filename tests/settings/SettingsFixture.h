#pragma once
// A fresh game folder and a small bundle of its own for each test of the settings object: a
// word list of a few words, two words of the day, some proper nouns and the texts the tests
// read. Sound has no device, so start-up runs headless. Every singleton that start-up makes is
// let go afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../audiosupport/AudioTestSupport.h"
#include "../model/TempContainer.h"
#include "GKLocalPlayer.h"
#include "NSBundle.h"
#include "UIApplication.h"
#include "gamecenter/GameCenterManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/playerManager.h"
#include "sound/SoundFacade.h"

class SettingsFixture : public ::testing::Test {
 protected:
  SettingsFixture() {
    static const bool silent = (audiotest::useNoDevice(), true);
    (void)silent;
    bundle_ = container_.path() / "bundle";
    std::filesystem::create_directories(bundle_ / "en.lproj");
    write("WordReference.txt", "cat\ncats\r\ndog\n\n");
    write("WordsOfTheDay.txt", "alpha\r\nbravo\r\n");
    write("ProperNounReference.txt", "Boston\nParis\n");
    write("en.lproj/Localizable.strings",
          "\"menu_tip_13\" = \"First tip.\";\n"
          "\"menu_tip_07\" = \"Tap a tile.\";\n"
          "\"menu_tip_07_mac\" = \"Click a tile.\";\n"
          "\"level\" = \"Level\";\n"
          "\"menu_bestwordstat\" = \"BEST WORD: %s\";\n"
          "\"menu_bestword\" = \"BEST WORD\";\n"
          "\"menu_totgamepoints\" = \"POINTS\";\n");
    NSBundle::setMainBundlePath(bundle_.string());
    resetGames();
  }
  ~SettingsFixture() override {
    ResourceManager::end();
    GameCenterManager::end();
    SoundFacade::end();
    resetGames();
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
    UIApplication::sharedApplication()->setIdleTimerDisabled(false);
    NSBundle::setMainBundlePath("");
  }

  static void resetGames() {
    playerManager::instance()->reset();
    gameManager::instance()->reset();
    gameManager::instance()->setGameInProgress(nullptr);
  }
  // A normal game with a statistics record, not in the list.
  static Ref<gameStateModel> normalGame(int status) {
    auto g = gameStateModel::create();
    g->preferencesSelected = gameStateModel::kNormal;
    g->gameStatus = status;
    g->currentPlayerStats = std::make_shared<statsModel>();
    g->currentPlayerStats->gameType = gameStateModel::kNormal;
    return g;
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(bundle_ / name, std::ios::binary) << text;
  }
  void removeFromBundle(const std::string& name) { std::filesystem::remove(bundle_ / name); }

  // Start-up as the application runs it.
  static ResourceManager& startUp() {
    ResourceManager::initialize();
    return *g_ResManager;
  }
  static NSUserDefaults& defaults() { return TempContainer::defaults(); }
  static std::string runningVersion() {
    return NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion").stringValue();
  }

  TempContainer container_;
  std::filesystem::path bundle_;
};

#include "model/SavedGameTransfer.h"

#include <string>

#include "NSFileManager.h"
#include "NSKeyedArchiver.h"
#include "NSLog.h"
#include "NSStringFormat.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "UIDevice.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "common/Localization.h"

namespace {

constexpr const char* kCloudGameKey = "savedCloudGame";
// The types whose games earlier versions saved, in the order they are converted.
constexpr int kLegacyTypes[] = {gameStateModel::kSandbox, gameStateModel::kBroken, gameStateModel::kNormal};

struct LegacyKeys {
  std::string game, board, foundWords;
};

// The normal game used the plain keys, the other types the keys with their number.
LegacyKeys keysOfType(int type) {
  if (type == gameStateModel::kNormal) return {"gameSave", "boardSave", "foundWordsSave"};
  return {NSString::stringWithFormat("gameSave_%i", type), NSString::stringWithFormat("boardSave_%i", type),
          NSString::stringWithFormat("foundWordsSave_%i", type)};
}
const LegacyKeys kCloudKeys{"gameSave_cloud", "boardSave_cloud", "foundWordsSave_cloud"};

// A fresh game read from the three keys; null unless all three read. Each reader runs whatever
// the others answered, as earlier versions read them.
Ref<gameStateModel> readLegacyGame(const LegacyKeys& keys) {
  auto game = gameStateModel::create();
  const bool record = game->loadGameStateFromFile(keys.game);
  const bool board = game->loadBoardFromFile(keys.board);
  const bool words = game->loadFoundWordsFromFile(keys.foundWords);
  return record && board && words ? game : nullptr;
}

void removeKeys(const LegacyKeys& keys) {
  const auto defaults = NSUserDefaults::standardUserDefaults();
  for (const std::string* key : {&keys.game, &keys.board, &keys.foundWords}) defaults->removeObjectForKey(*key);
  // Only the start converts old saves, under its hold of the preferences: nothing is written
  // here, and the start writes the converted games and the removal once, before play.
  defaults->synchronize();
}

bool storeCloudCopy(gameStateModel& game) {
  game.isFromCloud = true;
  std::string error;
  const Data archive = NSKeyedArchiver::archivedDataWithRootObject(Value(game.shared_from_this()), &error);
  game.isFromCloud = false;
  if (archive.empty()) {
    NSLog("The cloud copy could not be archived: %@", error);
    return false;
  }
  NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(archive), kCloudGameKey);
  return true;
}

bool hasCloudContainer() { return !NSFileManager::defaultManager()->URLForUbiquityContainerIdentifier("").empty(); }

// An alert with no title, the text of the key as its message and an OK button.
void showKeyAlert(const std::string& key) {
  UIAlertView::create("", tableText(key), nullptr, tableText("menu_ok1"), {})->show();
}

}  // namespace

void SavedGameTransfer::convertGamesInProgressDataFormat(gameManager& games) {
  for (int type : kLegacyTypes) {
    const LegacyKeys keys = keysOfType(type);
    if (auto game = readLegacyGame(keys)) games.addGame(game);
    removeKeys(keys);
  }
}

bool SavedGameTransfer::convertCloudDataFormat() {
  const auto game = readLegacyGame(kCloudKeys);
  const bool converted = game && storeCloudCopy(*game);
  removeKeys(kCloudKeys);
  return converted;
}

void SavedGameTransfer::pushToCloud(gameManager& games, const std::function<void()>& done) {
  if (!hasCloudContainer()) {
    showKeyAlert("menu_icloudloadfail");
    return;
  }
  const auto game = games.gameInProgress();
  if (!game) {
    showKeyAlert("menu_icloudpushfail");
    return;
  }
  const bool stored = storeCloudCopy(*game);
  NSUserDefaults::standardUserDefaults()->synchronizeBehind();
  if (stored && done) done();
}

void SavedGameTransfer::pullFromCloud(gameManager& games, const std::function<void()>& succeeded,
                                      const std::function<void()>& failed) {
  if (Value(UIDevice::currentDevice()->systemVersion()).floatValue() < 5.0f) {
    showKeyAlert("alert_noios5");
    return;
  }
  if (!hasCloudContainer()) {
    showKeyAlert("menu_icloudloadfail");
    return;
  }
  const bool ok = games.loadCloudGame();
  NSUserDefaults::standardUserDefaults()->synchronizeBehind();
  const auto& answer = ok ? succeeded : failed;
  if (answer) answer();
}

void SavedGameTransfer::clearDisk(int gameType) { removeKeys(keysOfType(gameType)); }

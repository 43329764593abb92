#pragma once
// Moves whole games between stores, for the settings object: once at start-up the games that
// earlier versions kept as three separate user defaults (a 276-byte game record, a board image
// and an archived found-word list) become game records and the old keys go; later, on the
// player's request, the game in progress is copied to the cloud copy ("savedCloudGame", one
// archived game record) and a game taken back from it. The cloud operations check that a cloud
// container exists but read and write only that user default.
#include <functional>

class gameManager;

class SavedGameTransfer {
 public:
  // Converts the legacy games of types 1, 2 and 5 into the games in progress; a game is kept
  // only when all three of its keys read, and the keys are removed either way.
  static void convertGamesInProgressDataFormat(gameManager& games);
  // Converts the legacy cloud copy into "savedCloudGame"; true when a game was converted.
  static bool convertCloudDataFormat();
  // Copies the game in progress into "savedCloudGame" and calls `done`; an alert instead when
  // there is no cloud container or no game in progress.
  static void pushToCloud(gameManager& games, const std::function<void()>& done);
  // Takes the cloud game into the games in progress; calls `succeeded` or `failed`, or neither
  // (after an alert) when the cloud cannot be used.
  static void pullFromCloud(gameManager& games, const std::function<void()>& succeeded,
                            const std::function<void()>& failed);
  // Removes the three legacy keys of a game type.
  static void clearDisk(int gameType);
};

#pragma once
// What the benchmarks that run the real screens share: a scratch game folder, the bundle, a
// manual clock and a fixed seed, a fresh player's normal game, and the process's resident
// memory as the kernel counts it; a two-player match as years of play leave it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "BackgroundWriter.h"
#include "Clock.h"
#include "NSBundle.h"
#include "NSPathUtilities.h"
#include "NSUserDefaults.h"
#include "RandomSource.h"
#include "gamecenter/GameCenterManager.h"
#include "model/ResourceManager.h"
#include "model/TubeEntry.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"

namespace benchgame {

// A folder of this process's own under the temporary folder.
inline std::filesystem::path scratchFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("vorlix-" + name + "-bench-" + std::to_string(getpid()));
}

// Removes a scratch folder once the preferences set in it are written and every save handed to
// the writer has been: removed before, the writer's later saves failed into the log, and they or
// the preferences' write at the exit made parts of the folder again, left in the temporary folder.
inline void removeScratchFolder(const std::filesystem::path& folder) {
  NSUserDefaults::standardUserDefaults()->synchronize();
  NSUserDefaults::keptUserDefaults()->synchronize();
  BackgroundWriter::drain();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// The game's services as a fresh player's normal game at its first level sees them, silent and
// on a clock that moves only when told.
inline void startFreshGame(const std::filesystem::path& folder) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::filesystem::create_directories(folder);
  setContainerDirectory(folder.string());
  NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
  Clock::install(std::make_shared<ManualClock>(1000));
  RandomSource::seed(7);
  g_ResManager = std::make_shared<ResourceManager>();
  g_ResManager->preferencesSelected = gameStateModel::kNormal;
  g_ResManager->loadState();
  g_ResManager->setCurLevel(0);
  GameCenterManager::initialize();
}

// A word of eight letters a-z, different for each n.
inline std::string word(int n) {
  std::string w(8, 'a');
  for (int i = 7; i >= 0 && n > 0; --i, n /= 26) w[i] = static_cast<char>('a' + n % 26);
  return w;
}

// A two-player match as play leaves it: every cell holding a tile, `words` words on the tube
// (different for each `m`), `chatLines` lines of chat, a score and a number of turns.
inline void playOut(gameStateModel& match, int m, int words, int chatLines) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const auto tile = match.getPieceAtRow_andCol(r, c);
      tile->setLetter(static_cast<char>('a' + (m + 3 * r + c) % 26));
      match.setLetterAtRow_andCol_toValue(r, c, tile->letter);
    }
  for (int i = 0; i < words; ++i)
    match.foundList.push_back(
        std::make_shared<TubeEntry>(TubeEntry::kWordOrSeparator, word(m * words + i), 40, false, false));
  Array chat;
  for (int i = 0; i < chatLines; ++i)
    chat.emplace_back("a line of chat between two old rivals, number " + std::to_string(i));
  match.gamesChatMessages = Value(std::move(chat));
  match.setScore(100 + m);
  match.numTurns = 2 + m % 30;
  match.gameStatus = gameStateModel::kActive;
}

// Match m as play leaves it: a full board, 60 words on the tube, 20 lines of chat; the other
// player's turn, so a start on it opens the main menu, not a board.
inline Ref<gameStateModel> playedMatch(gameManager& games, int m) {
  const auto match = games.createMultiplayerGameWithGameID_andPlayerID("M:" + std::to_string(m),
                                                                       "G:rival" + std::to_string(m));
  playOut(*match, m, 60, 20);
  match->currentPlayerID = "G:rival" + std::to_string(m);
  return match;
}

// Writes a profile of `matches` two-player matches in progress (playedMatch), saved as play saves
// them, in a process of its own: the memory the writing took, and what it left in the heap, stay
// out of the caller's figures. To be called before the caller starts a thread: a fork copies
// only the thread that calls it. False when it failed.
inline bool writeMatchesInChild(const std::filesystem::path& folder, int matches) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  const pid_t writer = ::fork();
  if (writer == 0) {
    startFreshGame(folder);
    // A first start marks the profile as the game's (it clears what it finds).
    ResourceManager::end();
    ResourceManager::initialize();
    const auto games = gameManager::create();
    for (int m = 0; m < matches; ++m) games->addGame(playedMatch(*games, m));
    games->saveGames();
    NSUserDefaults::resetStandardUserDefaults();
    std::_Exit(0);
  }
  int status = 0;
  return writer > 0 && ::waitpid(writer, &status, 0) == writer && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Resident memory of this process in megabytes, from the kernel's own account.
inline double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
}

}  // namespace benchgame

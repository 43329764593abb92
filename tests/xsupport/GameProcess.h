#pragma once
// The real game as a child process on a test's X display, in a container folder of its own (its
// settings, saves and caches), with sound going nowhere. VORLIX_FAST_START skips the launch
// pause and the intro, so a test starts at the main menu within a second or two; a test of the
// intro itself passes {"VORLIX_FAST_START", ""} to remove it. The player is signed in to Game
// Center as "Tester" (a store in the container) and the network is off (VORLIX_OFFLINE).
// viewTree() asks the game for its screen's view tree (SIGUSR1, written to VORLIX_VIEW_DUMP).
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Patience.h"

namespace xsupport {

class GameProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // An empty value removes that variable from the game's environment. With a `log`, the game's
  // standard error (its log) is appended to that file instead of going to the test's. With a
  // `user`, the game runs as that user (and its group of the same number, no other groups), as
  // an ordinary player does where the test runs as root; the test gives it its folders.
  GameProcess(const std::string& binary, const std::string& display, const Environment& extra = {},
              std::filesystem::path container = {}, const std::filesystem::path& log = {},
              std::optional<uid_t> user = std::nullopt);
  // Stops the game if it still runs and removes the container it made.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  const std::filesystem::path& container() const { return container_; }
  bool running();

  // SIGTERM (the game saves and quits), then waits for its end; true when it exited with
  // status 0. One that has not ended by the deadline is killed.
  bool stop();
  // The screen's view tree as the game holds it now (ViewTree.h reads it); empty when the game
  // has ended or wrote none by the deadline.
  std::string viewTree();
  // Waits for the game to end by itself; true when it did by the deadline.
  bool waitForExit(int* status = nullptr);

 private:
  pid_t pid_ = -1;
  bool ownsContainer_ = false;
  std::filesystem::path container_;
};

}  // namespace xsupport

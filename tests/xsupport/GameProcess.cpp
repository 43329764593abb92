#include "GameProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

extern char** environ;

namespace xsupport {
namespace {
std::filesystem::path freshContainer() {
  static std::atomic<int> serial{0};
  const auto path = std::filesystem::temp_directory_path() /
                    ("vorlix-game-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

// A server that has just told its display number may still refuse a first client on a loaded
// machine, and a game that finds no display quits at once: wait until a client gets in.
void waitForServer(const std::string& display) {
  waitUntil(
      [&] {
        Display* d = XOpenDisplay(display.c_str());
        if (d) XCloseDisplay(d);
        return d != nullptr;
      });
}
}  // namespace

GameProcess::GameProcess(const std::string& binary, const std::string& display, const Environment& extra,
                         std::filesystem::path container, const std::filesystem::path& log, std::optional<uid_t> user)
    : ownsContainer_(container.empty()), container_(container.empty() ? freshContainer() : std::move(container)) {
  waitForServer(display);
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq) env[std::string(*e, static_cast<std::size_t>(eq - *e))] = eq + 1;
  }
  const Environment defaults = {{"DISPLAY", display},
                                {"VORLIX_CONTAINER", container_.string()},
                                {"VORLIX_FAST_START", "1"},
                                // Signed in at once, to a store of the test's own, and no network.
                                {"VORLIX_GC_STORE", (container_ / "gamecenter.sqlite").string()},
                                {"VORLIX_GC_ALIAS", "Tester"},
                                {"VORLIX_OFFLINE", "1"},
                                {"VORLIX_VIEW_DUMP", (container_ / "view-tree.txt").string()},
                                {"SDL_VIDEODRIVER", "x11"},
                                {"SDL_AUDIODRIVER", "dummy"},
                                {"ALSOFT_DRIVERS", "null"}};
  for (const auto* list : {&defaults, &extra})
    for (const auto& [name, value] : *list) {
      if (value.empty())
        env.erase(name);
      else
        env[name] = value;
    }
  std::vector<std::string> entries;
  for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = binary;
  char* argv[] = {program.data(), nullptr};
  if (user) {
    // posix_spawn cannot change the user: a fork that does only what is safe between fork and
    // exec in a process with threads (system calls on what was prepared above).
    const int logFd = log.empty() ? -1 : ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_ = ::fork();
    if (pid_ == 0) {
      if (logFd >= 0) ::dup2(logFd, STDERR_FILENO);
      if (::setgroups(0, nullptr) == 0 && ::setgid(*user) == 0 && ::setuid(*user) == 0)
        ::execve(program.c_str(), argv, envp.data());
      ::_exit(127);
    }
    if (logFd >= 0) ::close(logFd);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!log.empty())
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
  if (pid_ > 0) stop();
  if (ownsContainer_) {
    std::error_code ignored;
    std::filesystem::remove_all(container_, ignored);
  }
}

bool GameProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

std::string GameProcess::viewTree() {
  if (pid_ <= 0) return {};
  const auto file = container_ / "view-tree.txt";
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  // Until the game blocks the signal (first thing in its main), SIGUSR1 would end it.
  const auto blocksTheSignal = [this] {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("SigBlk:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGUSR1 - 1) & 1) != 0;
    return false;
  };
  // A game that has ended answers no more: the waits end with it.
  if (!waitUntil([&] { return !running() || blocksTheSignal(); }) || !running()) return {};
  kill(pid_, SIGUSR1);
  if (!waitUntil([&] { return !running() || std::filesystem::exists(file); }) || !std::filesystem::exists(file))
    return {};
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool GameProcess::waitForExit(int* status) {
  if (pid_ <= 0) return true;
  int local = 0;
  const bool ended = waitUntil([&] { return waitpid(pid_, &local, WNOHANG) == pid_; });
  if (!ended) return false;
  pid_ = -1;
  if (status) *status = local;
  return true;
}

bool GameProcess::stop() {
  if (pid_ <= 0) return false;
  kill(pid_, SIGTERM);
  int status = -1;
  if (!waitForExit(&status)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace xsupport

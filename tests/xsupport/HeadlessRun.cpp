/*
 * Spawns a program with a filtered copy of the test's environment, polls until it ends or the
 * deadline passes, then reads back what it wrote. Both output streams go to files rather than
 * pipes, so a program that prints a lot cannot block on a full pipe while the test waits.
 */
#include "HeadlessRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "GameProcess.h"

extern char** environ;

namespace xsupport {
namespace {
std::string headlessRunFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

HeadlessRun runHeadless(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& dropped, const std::vector<std::string>& added,
                        const std::filesystem::path& folder) {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    bool kept = true;
    // The "=" makes these whole names: "DISPLAY=:1" goes, "DISPLAY_X=1" stays. The entries of
    // `dropped` match as bare prefixes unless they hold a "=" themselves.
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}) kept &= entry.rfind(name, 0) != 0;
    for (const std::string& prefix : dropped) kept &= entry.rfind(prefix, 0) != 0;
    if (kept) entries.push_back(entry);
  }
  // Added after the filter, so an entry here stays even if it starts with a dropped prefix.
  entries.insert(entries.end(), added.begin(), added.end());
  std::vector<char*> envp;
  // These pointers lead into the strings of `entries`, which must not change before the spawn.
  for (auto& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  const std::filesystem::path out = folder / "stdout.txt", err = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  HeadlessRun run;
  pid_t pid = -1;
  const auto start = std::chrono::steady_clock::now();
  const bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return run;
  int status = 0;
  run.ended = waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!run.ended) {
    // After the kill, the blocking wait reaps the child, so it writes nothing more before its
    // files are read.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  // Exit code 3 gives 3; a death by signal gives -1 with `ended` still true.
  run.status = run.ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = headlessRunFile(out);
  run.err = headlessRunFile(err);
  return run;
}

}  // namespace xsupport

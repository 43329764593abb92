// The game's entry: the desktop application with the shell as its delegate, once the command
// line (CommandLine: --help, --version, nothing else) lets it start. SIGTERM and
// SIGINT end the game as closing its window does, so the game saves on the way out (see
// TerminationSignals for a main thread that does not answer). For tests
// that run the whole program, SIGUSR1 writes the screen's view tree to the file that
// VORLIX_VIEW_DUMP names (nothing without it).
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "CommandLine.h"
#include "GKService.h"
#include "NSApplication.h"
#include "NSUserDefaults.h"
#include "StandardDescriptors.h"
#include "UIApplication.h"
#include "UIWindow.h"
#include "ViewTreeText.h"
#include "gamecenter/gsGameCenterTest.h"
#include "board/GameControllers.h"
#include "menu/MenuScreens.h"
#include "startup/AppDelegate.h"
#include "startup/ProfileLock.h"
#include "startup/SaveFailures.h"
#include "startup/StartRefusal.h"
#include "startup/TerminationSignals.h"
#include "twoplayer/multiplayerGameController.h"

namespace {
// The screen's view tree, written whole or not at all, so a test never reads half of it.
void writeViewTree() {
  const char* path = std::getenv("VORLIX_VIEW_DUMP");
  if (!path || !*path) return;
  const auto window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return;
  const auto controller = window->rootViewController();
  const UIView& root = controller && controller->isViewLoaded() ? *controller->view() : *window;
  const std::string partial = std::string(path) + ".partial";
  if (std::FILE* f = std::fopen(partial.c_str(), "w")) {
    std::string text = ViewTreeText::describe(root);
    // What stands over the screen in the window itself (alerts, Game Center's panels) follows
    // it, framed in the window's points.
    if (&root != window.get())
      for (const auto& over : window->subviews())
        if (over.get() != &root) text += ViewTreeText::describe(*over, window.get());
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) == 0 && written) std::rename(partial.c_str(), path);
  }
}

// How long the main loop has to save and end after a quit signal before the process is ended
// without it: saving the preferences and the games takes well under a second.
constexpr double kQuitGrace = 10.0;
}  // namespace

int main(int argc, char** argv) {
  // Before any file is opened: a closed standard descriptor would go to the first file opened,
  // and the log with it.
  StandardDescriptors::openClosedOnNull();
  // Answered before anything else is set up: --help and --version need no display and touch no
  // file, and an argument the game does not take never starts it.
  const std::span<char* const> arguments(argv + (argc > 0 ? 1 : 0), argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  if (const std::optional<int> status = CommandLine::handle(arguments, {VORLIX_VERSION, VORLIX_COPYRIGHT}, std::cout, std::cerr)) return *status;
  // The player's files are held before anything of them is written; a second copy finds them
  // held and ends once its window has told so (AppDelegate).
  ProfileLock::take();
  // Pictures are decoded, scaled and let go as screens come and go. Left to itself the
  // allocator raises its threshold for mapping a block of its own to the largest block freed
  // so far (a full-screen backdrop), after which every picture below that size comes from the
  // heap and its memory, once freed, stays with the process. A fixed threshold keeps each
  // picture in its own mapping, returned to the system when the picture goes.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  TerminationSignals::install({.quit = [] { NSApplication::sharedApplication()->terminate(nullptr); },
                               .saveWithoutMainThread = [] { NSUserDefaults::writeUnsavedChangesBeforeExit(); },
                               .onUser1 = writeViewTree},
                              kQuitGrace);
  registerMenuScreens();
  ScreenClass::registerClass(gsGameCenterTest::screenClass());
  registerGameControllers();
  registerTwoPlayerControllers();
  const int status = NSApplicationMain(argc, argv, std::make_shared<AppDelegate>());
  // The last save is made here, before any static is destroyed on the way out of main.
  TerminationSignals::endingOnMainThread();
  NSUserDefaults::writeUnsavedChangesBeforeExit();
  const int exitStatus = StartRefusal::made() ? 1 : SaveFailures::exitStatus(status);
  // A store job still running after the wait is left behind with everything it reads: the
  // saves are made, and the process ends with this status without destroying a static.
  GKService::stopWorkerBeforeExit(exitStatus);
  return exitStatus;
}

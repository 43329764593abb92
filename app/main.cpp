// The game's entry: the desktop application with the shell as its delegate. SIGTERM and
// SIGINT end the game as closing its window does, so the game saves on the way out.
#include <pthread.h>
#include <signal.h>

#include <memory>
#include <thread>

#include "NSApplication.h"
#include "NSRunLoop.h"
#include "gamecenter/gsGameCenterTest.h"
#include "board/GameControllers.h"
#include "menu/MenuScreens.h"
#include "shell/AppDelegate.h"
#include "twoplayer/multiplayerGameController.h"

namespace {
// Blocks the two signals in every thread (before any other thread starts) and waits for them on
// a thread of its own, which hands the quit to the main loop.
void quitOnTerminationSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([signals] {
    int received = 0;
    while (sigwait(&signals, &received) == 0)
      NSRunLoop::performOnMainThread([] { NSApplication::sharedApplication()->terminate(nullptr); });
  }).detach();
}
}  // namespace

int main(int argc, char** argv) {
  quitOnTerminationSignals();
  registerMenuScreens();
  ScreenClass::registerClass(gsGameCenterTest::screenClass());
  registerGameControllers();
  registerTwoPlayerControllers();
  return NSApplicationMain(argc, argv, std::make_shared<AppDelegate>());
}

#pragma once
// SIGTERM and SIGINT end the game as closing its window does: the main loop is asked to quit
// and saves on the way out. The main thread may be busy for a long time (a huge board search,
// a disk that stopped answering); then a main thread that has not ended the process a while after the first
// signal (`grace`, or kSaveLimit after a second signal) is ended from here. Only the main
// thread can save the games in play, so the end from here first gives the main thread
// kSaveLimit more to make its quit's save, then writes what the preferences hold. A main thread
// that is saving on a slow disk is not stuck: no deadline ends the process while a save
// progresses (SaveProgress), since ending it then loses the file being written; it ends when
// the save is made, with the game's own status. SIGUSR1 hands its action to the main loop too.
//
// One path ends the process. Once the main thread claims the end (endingOnMainThread), nothing
// more is saved or asked from here, as the main thread's way out destroys what those would
// use. When the signal thread has claimed the end first, the main thread's claim tells it that
// the quit's save is made and waits for the end instead of ending the process itself.
#include <functional>

class TerminationSignals {
 public:
  struct Actions {
    std::function<void()> quit;           // run on the main loop at the first signal
    std::function<void()> saveWithoutMainThread;  // when the main thread does not answer
    std::function<void()> onUser1;        // run on the main loop at every SIGUSR1
  };

  // Blocks the signals in this thread and in every thread started after (so call it before
  // any other) and waits for them on a thread of its own. `grace` is how long, in seconds, the
  // main thread has to end the process after the first signal. False, with a line on the
  // standard error, when that thread cannot start: the signals then keep their default action.
  static bool install(Actions actions, double grace);

  // The main thread's claim to end the process, made after its loop has ended (and its quit's
  // save is made) and before its last save. Returns when the claim holds; never returns when the
  // signal thread is already ending the process (that thread then writes what is left and ends
  // it).
  static void endingOnMainThread();

  // How long the main thread's save, and then the save without it, may each take before the
  // process ends, unless a save still progresses; also how soon a second signal ends the process.
  static constexpr double kSaveLimit = 3.0;
};

#pragma once
// The process's link to the match service: which store it uses, the one worker thread that
// talks to it, and the poll that tells the process when another player changed something.
//
// Store. VORLIX_GC_STORE names it (a SQLite file path, or a PostgreSQL connection as libpq
// takes it: a postgresql:// URL or keyword/value pairs such as "service=vorlix"), else the line
// "store = ..." of $XDG_CONFIG_HOME/vorlix/gamecenter.conf, else the SQLite file
// "vorlix-gamecenter.sqlite" in the folder "Library/Application Support/GameCenter" of the
// game's folder, with the identity, readable by the player alone. A store an older game made
// beside the game's folder ($XDG_DATA_HOME/vorlix-gamecenter.sqlite) is used where it is, as long
// as it is there. The store is opened on first use and again whenever the location changes.
// The configuration is read once a start: one that is there but cannot be used (too large, a
// folder, a link to nothing, unreadable) names no store, and the store is then out of reach
// with that reason (told once on the standard error), never the default one: the player's
// matches and kept turns are in the store he named.
//
// Threads. Store work runs on the worker, one job at a time in the order asked; each job's
// completion runs on the main run loop. Completions report failures as NSError: in
// NSURLErrorDomain, -1009 (not connected to the internet) only when the machine is offline
// (the reachability switch), -1004 (cannot connect to the host) when the store itself cannot
// be reached (a server stopped or refusing the connection, a file gone), with the store's
// own reason, or when no worker thread could be started; GameKit's codes otherwise (3: a turn
// the caller no longer holds).
//
// Polling. While anyone listens, the main run loop reads the store's change counter about
// once a second (on the worker) and tells the listeners when it moved.
//
// The way out. The worker must not be inside a job while the process destroys its statics
// (the job reads the game's folder, the log, the run loop): once the program has come out of
// its main loop, stopWorker() takes no more jobs and lets those asked before end, for as long as
// it may wait; what is left then is dropped, and loses nothing kept: a turn stays in the game's
// record of unsent turns until the store took it, and is sent at the next start. stopWorker()
// runs by itself at exit, after whatever stopped it earlier.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "NSError.h"
#include "NSRunLoop.h"

class GKStore;

class GKService {
 public:
  static GKService& shared();
  // Never destroyed (see shared()); the worker ends by stopWorker.
  ~GKService() = delete;

  // Where the store is, by the rule above; empty when the configuration cannot be used.
  static std::string storeLocation();
  // What tells the store apart from others without naming it (a PostgreSQL address may still
  // hold a password): a digest of its location; empty when there is none.
  static std::string storeIdentity();
  // The configuration file that may name it ($XDG_CONFIG_HOME/vorlix/gamecenter.conf); empty
  // when neither XDG_CONFIG_HOME nor HOME is set.
  static std::string configurationPath();

  // Runs `work` on the worker with the store, then `done` on the main loop with the failure,
  // if any. `work` must touch nothing but the store and what it captured for itself.
  void perform(std::function<void(GKStore&)> work, std::function<void(const Ref<NSError>&)> done);

  // Listeners hear on the main loop that the change counter moved (not for the first read).
  // Polling runs while there is a listener.
  using Listener = std::function<void()>;
  void setChangeListener(const void* owner, Listener listener);
  void removeChangeListener(const void* owner);
  static constexpr double kPollInterval = 1.0;

  // Tests: blocks until the worker has nothing to do; the number of jobs finished so far.
  void waitUntilIdle();
  std::uint64_t jobsFinished();
  // Tests: closes the store and forgets the configuration read, so the next job reads it and
  // opens the location anew, as a new start would.
  void closeStore();

  // Takes no more jobs and waits at most `seconds` for those asked before to end; drops what is
  // left then. True once the worker has ended (or was never started); false while it is still
  // inside a job, when the caller must end the process without destroying statics (_exit).
  static bool stopWorker(double seconds);
  // The way out of a program: stopWorker(kExitWait), and where a job outlasts it, the process
  // ends here with `status` (said on the log), its statics left as they are.
  static void stopWorkerBeforeExit(int status);
  // How long the exit waits for a running job: ample for a store that answers (a lock is
  // waited for 5 s); a server gone silent does not hold the process for ever.
  static constexpr double kExitWait = 10.0;

  static constexpr int kOfflineCode = -1009;
  static constexpr int kUnreachableCode = -1004;
  // The machine is offline: -1009, "the machine is offline".
  static Ref<NSError> offlineError();
  // The store cannot be reached for the reason given: -1004.
  static Ref<NSError> unreachableError(const std::string& why);

 private:
  GKService();
  void run();
  bool stop(double seconds);
  GKStore& store();
  void schedulePoll();
  void poll();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::uint64_t finished_ = 0;
  std::thread worker_;

  // Worker only.
  std::unique_ptr<GKStore> store_;
  std::string storeAt_;

  // Main thread only.
  std::map<const void*, Listener> listeners_;
  NSRunLoop::Ticket pollTicket_;
  bool polling_ = false;
  std::int64_t lastCounter_ = -1;
};

#include "GKService.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

#include "Clock.h"
#include "FileContents.h"
#include "GKDigest.h"
#include "GKLocalPlayer.h"
#include "GKSQLiteConnection.h"
#include "GKStore.h"
#include "GKStoreConnection.h"
#include "NSLog.h"
#include "NSPathUtilities.h"
#include "PrivateFolders.h"
#include "SCNetworkReachability.h"
#include "ThreadStart.h"
#if VORLIX_HAS_LIBPQ
#include "GKPostgresConnection.h"
#endif

namespace {

constexpr char kStoreName[] = "vorlix-gamecenter.sqlite";

// The configuration holds one line; anything near this is no configuration of the game's (a
// link to a device, a file that grows), refused unread.
constexpr std::size_t kMaximumConfigSize = 64 * 1024;

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// What the configuration file gave: the store it names (none: the default one), or why it
// cannot be used.
struct Configuration {
  std::string store;
  std::string refusal;
};

// Paths in what the player reads are shortened, never the reason beside them: the home folder
// as "~", and a long one to its last two names (the log keeps the whole path).
constexpr std::size_t kLongestShownPath = 48;

std::string shownPath(const std::string& path) {
  std::string shown = path;
  const char* home = std::getenv("HOME");
  const std::string homeFolder = home && *home ? std::string(home) : std::string();
  if (!homeFolder.empty() && homeFolder != "/" && shown.rfind(homeFolder + "/", 0) == 0)
    shown = "~" + shown.substr(homeFolder.size());
  if (shown.size() <= kLongestShownPath) return shown;
  const auto last = shown.find_last_of('/');
  const auto before = last == std::string::npos || last == 0 ? std::string::npos : shown.find_last_of('/', last - 1);
  return before == std::string::npos ? shown : "\u2026" + shown.substr(before);
}

// Why a path that is there reads as missing: a link to nothing.
std::string danglingLink(const std::string& path, bool shortened) {
  std::string target(4096, '\0');
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  if (length < 0) return "it cannot be read";
  target.resize(static_cast<std::size_t>(length));
  return "it is a link to " + (shortened ? shownPath(target) : target) + ", which is not there";
}

Configuration readConfiguration(const std::string& path) {
  Configuration read;
  if (path.empty()) return read;
  const FileContents file = FileContents::read(path, kMaximumConfigSize);
  if (!file.ok()) {
    struct stat info {};
    // Only a file that is not there means the default store; one that is there and cannot be
    // used names a store the game cannot know, and another store would not be the player's.
    const auto refusal = [&](bool shortened) {
      std::string why;
      if (file.refusal() != FileContents::Refusal::Missing) why = file.reason();
      else if (::lstat(path.c_str(), &info) == 0) why = danglingLink(path, shortened);
      else return std::string();
      return "the Game Center configuration " + (shortened ? shownPath(path) : path) + " cannot be used (" + why +
             "); mend it or take it away and start the game again";
    };
    read.refusal = refusal(true);
    if (read.refusal.empty()) return read;
    NSLogMessage("Game Center: " + refusal(false));
    return read;
  }
  std::istringstream in(std::string(file.data().begin(), file.data().end()));
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos || trim(line.substr(0, eq)) != "store") continue;
    read.store = trim(line.substr(eq + 1));
    break;
  }
  return read;
}

// The configuration is read once a start (the store is looked for at every job, the poll's
// each second included), and a refusal told once; read again only where another file is named
// (tests give each case a folder of its own) or the store was closed (a test's next start).
std::mutex configurationMutex;
std::optional<std::pair<std::string, Configuration>> configurationRead;

Configuration configuration() {
  const std::string path = GKService::configurationPath();
  const std::lock_guard hold(configurationMutex);
  if (!configurationRead || configurationRead->first != path) configurationRead.emplace(path, readConfiguration(path));
  return configurationRead->second;
}

// A PostgreSQL location is what libpq takes: a URL of its two schemes, or keyword/value pairs
// ("service=vorlix", "host=db.example dbname=vorlix"). A file path never starts "word=".
bool isPostgresLocation(const std::string& location) {
  if (location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0) return true;
  std::size_t i = 0;
  while (i < location.size() && (std::islower(static_cast<unsigned char>(location[i])) || location[i] == '_')) ++i;
  if (i == 0) return false;
  while (i < location.size() && location[i] == ' ') ++i;
  return i < location.size() && location[i] == '=';
}

// The one service, set by the first shared(); read by stopWorker, which must not start a worker
// to stop it.
std::atomic<GKService*> made{nullptr};

}  // namespace

GKService& GKService::shared() {
  // Never destroyed: objects released at exit (the event handler, matches in flight) may still
  // call in; what they ask once the worker stopped is dropped.
  [[maybe_unused]] static const bool started = [] {
    made = new GKService;
    // Registered after every static made before the first job, so it runs before they go.
    std::atexit([] { stopWorkerBeforeExit(EXIT_FAILURE); });
    return true;
  }();
  return *made;
}

// A worker that cannot start (no memory for its stack, too many threads) leaves the service
// without one: ThreadStart says so on the log, and perform() answers each job at once.
GKService::GKService() : worker_(ThreadStart::joinable("Game Center's store", [this] { run(); })) {}

bool GKService::stopWorker(double seconds) {
  GKService* service = made;
  return !service || service->stop(seconds);
}

void GKService::stopWorkerBeforeExit(int status) {
  if (stopWorker(kExitWait)) return;
  NSLogMessage("Game Center: the store did not answer in time; the program ends without it");
  std::fflush(nullptr);
  _exit(status);
}

bool GKService::stop(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  stopping_ = true;
  const bool ended = idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [this] { return jobs_.empty() && !busy_; });
  std::deque<std::function<void()>> dropped;
  dropped.swap(jobs_);
  wake_.notify_all();
  lock.unlock();
  // Let go of outside the lock: what a job held may ask for another as it goes.
  dropped.clear();
  if (ended && worker_.joinable()) worker_.join();
  return ended;
}

std::string GKService::configurationPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::string folder =
      xdg && *xdg ? std::string(xdg) : (home && *home ? std::string(home) + "/.config" : std::string());
  return folder.empty() ? std::string() : folder + "/vorlix/gamecenter.conf";
}

std::string GKService::storeLocation() {
  if (const char* env = std::getenv("VORLIX_GC_STORE"); env && *env) return env;
  const Configuration configured = configuration();
  if (!configured.refusal.empty()) return {};
  if (!configured.store.empty()) return configured.store;
  // An older game made its store beside the game's folder, where it keeps working; a new one
  // lies inside, with the identity, among the player's own files.
  const std::string home = NSHomeDirectory();
  const auto slash = home.find_last_of('/');
  const std::string beside =
      (slash == std::string::npos || slash == 0 ? std::string() : home.substr(0, slash)) + "/" + kStoreName;
  if (struct stat info {}; ::stat(beside.c_str(), &info) == 0) return beside;
  return expandTildeInContainer(std::string("~/Library/Application Support/GameCenter/") + kStoreName);
}

std::string GKService::storeIdentity() {
  const std::string location = storeLocation();
  if (location.empty()) return {};
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(gkDigest(location)));
  return text;
}

Ref<NSError> GKService::offlineError() {
  return NSError::errorWithDomain_code_userInfo(
      "NSURLErrorDomain", kOfflineCode,
      Dictionary{{Value(NSLocalizedFailureReasonErrorKey), Value("the machine is offline")}});
}

Ref<NSError> GKService::unreachableError(const std::string& why) {
  return NSError::errorWithDomain_code_userInfo(
      "NSURLErrorDomain", kUnreachableCode, Dictionary{{Value(NSLocalizedFailureReasonErrorKey), Value(why)}});
}

GKStore& GKService::store() {
  const std::string location = storeLocation();
  if (location.empty()) throw GKStoreUnreachable(configuration().refusal);
  if (!store_ || location != storeAt_) {
    store_.reset();
    std::unique_ptr<GKStoreConnection> connection;
    if (isPostgresLocation(location)) {
#if VORLIX_HAS_LIBPQ
      // Kept working for a configuration written before the password file was the way, but
      // said each time: the configuration is no place for a secret.
      if (GKPostgresConnection::holdsPassword(location))
        NSLog("Game Center: the store's address holds a password; it belongs in ~/.pgpass (or the file "
              "PGPASSFILE names), readable by you alone, and out of the address");
      connection = std::make_unique<GKPostgresConnection>(location);
#else
      throw GKStoreUnreachable("this build has no PostgreSQL client");
#endif
    } else {
      // The folder of a store inside the game's folder is the game's to make (privately); any
      // other is where the player put it, and a missing one is his to fix.
      if (const std::string folder = location.substr(0, location.find_last_of('/'));
          location.starts_with(NSHomeDirectory() + "/")) {
        std::error_code ignored;
        PrivateFolders::create(folder, ignored);
      }
      connection = std::make_unique<GKSQLiteConnection>(location);
    }
    store_ = std::make_unique<GKStore>(std::move(connection));
    storeAt_ = location;
  }
  return *store_;
}

void GKService::perform(std::function<void(GKStore&)> work, std::function<void(const Ref<NSError>&)> done) {
  bool noWorker = false;
  {
    // A stop sets stopping_ under the lock before it joins the worker, so worker_ is read here
    // only while nothing changes it.
    std::lock_guard<std::mutex> hold(mutex_);
    if (stopping_) return;
    noWorker = !worker_.joinable();
  }
  if (noWorker) {
    // No job can run: the caller hears that the store cannot be reached, as when it does not
    // answer, and the game goes on without Game Center.
    if (done) NSRunLoop::performOnMainThread([done = std::move(done)] {
      done(unreachableError("Game Center could not start its worker thread"));
    });
    return;
  }
  auto job = [this, work = std::move(work), done = std::move(done)]() mutable {
    Ref<NSError> error;
    try {
      // An offline machine is told as such, whatever the store would answer: a player sees
      // "no Internet access" only when it is true.
      if (SCNetworkReachabilityForcedOffline()) error = offlineError();
      else work(store());
    } catch (const GKStoreUnreachable& e) {
      error = unreachableError(e.what());
    } catch (const GKStoreRefusal& e) {
      error = NSError::errorWithDomain_code_userInfo(
          "GKErrorDomain", e.code(), Dictionary{{Value(NSLocalizedFailureReasonErrorKey), Value(e.what())}});
    } catch (const std::exception& e) {
      NSLog("Game Center store: %@", std::string(e.what()));
      error = NSError::errorWithDomain_code_userInfo(
          "GKErrorDomain", 1, Dictionary{{Value(NSLocalizedFailureReasonErrorKey), Value(e.what())}});
    }
    if (done) NSRunLoop::performOnMainThread([done = std::move(done), error] { done(error); });
  };
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void GKService::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Stopped, the worker still runs what was asked before; stop() drops what it cannot wait for.
    if (jobs_.empty()) return;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    ++finished_;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void GKService::waitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::uint64_t GKService::jobsFinished() {
  std::lock_guard<std::mutex> hold(mutex_);
  return finished_;
}

void GKService::closeStore() {
  waitUntilIdle();
  std::lock_guard<std::mutex> hold(mutex_);
  store_.reset();
  storeAt_.clear();
  lastCounter_ = -1;
  const std::lock_guard forget(configurationMutex);
  configurationRead.reset();
}

void GKService::setChangeListener(const void* owner, Listener listener) {
  listeners_[owner] = std::move(listener);
  if (!polling_) {
    polling_ = true;
    schedulePoll();
  }
}

void GKService::removeChangeListener(const void* owner) {
  listeners_.erase(owner);
  if (listeners_.empty() && polling_) {
    polling_ = false;
    NSRunLoop::mainRunLoop().cancel(pollTicket_);
  }
}

void GKService::schedulePoll() {
  pollTicket_ = NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + kPollInterval, [this] { poll(); });
}

void GKService::poll() {
  // Nobody signed in: nothing of this process's can have changed.
  if (!GKLocalPlayer::localPlayer()->isAuthenticated()) {
    schedulePoll();
    return;
  }
  auto counter = std::make_shared<std::int64_t>(-1);
  perform([counter](GKStore& s) { *counter = s.changeCounter(); },
          [this, counter](const Ref<NSError>& error) {
            if (!polling_) return;
            schedulePoll();
            if (error) return;
            const bool moved = lastCounter_ >= 0 && *counter != lastCounter_;
            lastCounter_ = *counter;
            if (!moved) return;
            auto listeners = listeners_;
            for (auto& [owner, listener] : listeners)
              if (listeners_.count(owner)) listener();
          });
}

#include "BackgroundWriter.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "ThreadStart.h"

namespace {

struct Save {
  std::string key;
  std::function<void()> write;
  // The keys whose waiting saves this one is written after.
  std::vector<std::string> follows;
};

struct Line {
  std::mutex mutex;
  // Told when a save is queued (the writer wakes) and when one ends (the waiters look again).
  std::condition_variable changed;
  // Oldest first; at most one save per key.
  std::deque<Save> waiting;
  // The key of the save the writer runs now; empty while it waits.
  std::string writing;
  bool started = false;
  bool threadless = false;
  // The writer thread's, once it runs: an exit from a save must not wait for itself.
  std::thread::id writer;
  // In a child made by fork, the parent's line it replaced: never used again, only kept, as
  // every line is, for the rest of the process.
  Line* parents = nullptr;
};

// Never destroyed: the last saves of the process may be waited for while statics are destroyed.
Line*& current() {
  static Line* kept = [] {
    // A child made by fork has no writer thread, and its copy of the line may be locked by one:
    // it starts a line and a writer of its own, with none of its parent's saves (the parent
    // writes those).
    pthread_atfork(nullptr, nullptr, [] {
      Line* fresh = new Line;
      fresh->parents = current();
      current() = fresh;
    });
    return new Line;
  }();
  return kept;
}

Line& line() { return *current(); }

// The waiting saves that follow `moved`, or follow one that does, and so on, go to the end in
// their order; the newest state of `moved` goes before them, where this answers.
std::deque<Save>::iterator behindTheirLeader(std::deque<Save>& waiting, const std::string& moved) {
  std::vector<std::string> leaders{moved};
  std::vector<bool> follows(waiting.size(), false);
  for (bool more = true; more;) {
    more = false;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      const std::vector<std::string>& theirs = waiting[i].follows;
      if (follows[i] || std::find_first_of(theirs.begin(), theirs.end(), leaders.begin(), leaders.end()) == theirs.end())
        continue;
      follows[i] = true;
      leaders.push_back(waiting[i].key);
      more = true;
    }
  }
  std::deque<Save> kept, followers;
  for (std::size_t i = 0; i < waiting.size(); ++i) (follows[i] ? followers : kept).push_back(std::move(waiting[i]));
  const std::size_t at = kept.size();
  waiting = std::move(kept);
  for (Save& s : followers) waiting.push_back(std::move(s));
  return waiting.begin() + static_cast<std::ptrdiff_t>(at);
}

void runSaves() {
  Line& l = line();
  std::unique_lock lock(l.mutex);
  l.writer = std::this_thread::get_id();
  for (;;) {
    l.changed.wait(lock, [&] { return !l.waiting.empty(); });
    Save save = std::move(l.waiting.front());
    l.waiting.pop_front();
    l.writing = save.key;
    lock.unlock();
    save.write();
    // Its bytes go before the waiters are told: a drained writer holds no copy of any file.
    save = {};
    lock.lock();
    l.writing.clear();
    l.changed.notify_all();
  }
}

void drainAtExit() {
  bool fromASave = false;
  {
    Line& l = line();
    const std::lock_guard lock(l.mutex);
    fromASave = l.writer == std::this_thread::get_id();
  }
  if (!fromASave) BackgroundWriter::drain();
}

}  // namespace

void BackgroundWriter::write(const std::string& key, std::function<void()> save, std::vector<std::string> follows) {
  Line& l = line();
  Save replaced;
  {
    const std::lock_guard lock(l.mutex);
    if (!l.started) {
      l.started = true;
      l.threadless = !ThreadStart::detached("writing saves", runSaves);
      if (!l.threadless) std::atexit(drainAtExit);
    }
    if (!l.threadless) {
      const auto older = std::find_if(l.waiting.begin(), l.waiting.end(), [&](const Save& s) { return s.key == key; });
      const bool replacing = older != l.waiting.end();
      if (replacing) {
        replaced = std::move(*older);
        l.waiting.erase(older);
        // The newer state holds the older's, so it keeps what the older had to follow.
        for (std::string& leader : replaced.follows)
          if (std::find(follows.begin(), follows.end(), leader) == follows.end()) follows.push_back(std::move(leader));
      }
      const auto place = replacing ? behindTheirLeader(l.waiting, key) : l.waiting.end();
      l.waiting.insert(place, {key, std::move(save), std::move(follows)});
      l.changed.notify_all();
      return;
    }
  }
  save();
}

void BackgroundWriter::drain() {
  Line& l = line();
  std::unique_lock lock(l.mutex);
  l.changed.wait(lock, [&] { return l.waiting.empty() && l.writing.empty(); });
}

void BackgroundWriter::waitFor(const std::string& key) {
  Line& l = line();
  std::unique_lock lock(l.mutex);
  l.changed.wait(lock, [&] {
    return l.writing != key &&
           std::none_of(l.waiting.begin(), l.waiting.end(), [&](const Save& s) { return s.key == key; });
  });
}

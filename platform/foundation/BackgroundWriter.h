#pragma once
// Saves written behind the game, by one thread, so that the main thread never waits on the
// disk: on a slow disk one file's atomic write takes two flushes, seconds each.
//
// The caller makes the bytes and hands over a save that writes them; it returns at once. The
// rule, which whoever changes this class keeps:
//   - One writer thread runs the saves one at a time, in the order they were handed over.
//   - A file has at most one save waiting: a newer save of the same key (the file, and whose
//     state of it) replaces the waiting one and goes to the end of the line, so an older state of
//     a file is never written after a newer one, and every file handed over before a file's
//     newest state is written before it, but for the saves that follow that file (below). A
//     replaced save never runs.
//   - A save may follow keys: it is written after the waiting saves of those keys. When a waiting
//     save of a key is replaced and goes to the end, every waiting save that follows that key
//     goes behind it, in its order (and those that follow these, and so on); a newer save of a
//     key follows what the one it replaced followed. So a save handed after another file's
//     save it depends on (a spend after its goods) never reaches the disk before the newest
//     state of that file handed before it.
//   - A save already being written is not stopped; the newer one follows it.
//   - drain() and waitFor() return once the saves they wait for have been written or have
//     failed; every save reports its own outcome (NSData notes it in UnsavedFiles).
// A kill loses the saves that are still waiting or being written: the files keep their last
// complete version (each write is atomic), so the player loses at most what was done since the
// last save that reached the disk.
//
// When no thread can be started the saves are written on the caller's thread, as they were. A
// child made by fork starts with no save waiting.
//
// A process that ends by exit (main's return included) writes the saves handed over before its
// statics are destroyed: the writer thread is not stopped by the end, and a save still being
// written would use what is being destroyed under it. The wait is registered with atexit when
// the writer starts, so it runs before the destruction of every static made before the first
// save. An exit called from a save itself does not wait.
#include <functional>
#include <string>
#include <vector>

class BackgroundWriter {
 public:
  // Queues `save`, which writes the file `key` names (only compared: the file's path, or more
  // where two owners write one file, each merging the other's state). Any thread but the
  // writer's own. `save` runs on the writer thread and must not wait for the caller. `follows`:
  // the keys whose waiting saves it is written after.
  static void write(const std::string& key, std::function<void()> save, std::vector<std::string> follows = {});
  // Waits until no save is waiting or being written. Never from a save.
  static void drain();
  // Waits until no save of `key` is waiting or being written. Never from a save.
  static void waitFor(const std::string& key);
};

#pragma once
// A lock on a file that the process holds until it ends: an advisory lock (flock) on a
// descriptor that is never closed, so the system lets go of it with the process however that
// ends, a kill included. Nothing is written to the file, and no pid or stamp is kept in it that
// could outlive its holder and shut the next one out. The descriptor closes on exec, so a
// program the process starts (the desktop's opener) never keeps the lock after it.
#include <string>

class ProcessLock {
 public:
  enum class Outcome {
    Held,           // this process holds it now, for the rest of its life
    HeldElsewhere,  // another running process holds it
    Unavailable,    // it cannot be taken here at all (see `reason`)
  };
  struct Result {
    Outcome outcome = Outcome::Unavailable;
    std::string reason;  // in words, for Unavailable
    // Where what stood at the path was kept aside before the lock was made; empty when nothing was.
    std::string keptAs;
  };

  // Takes the lock on the regular file at `path`, made (empty, 0600) when missing, without
  // waiting. A link at the path is not followed. Anything there that no lock can be kept on
  // (not a regular file, or one that cannot be opened for writing) is moved aside
  // (DamagedFile, "<path>.damaged") and a fresh file locked. Unavailable where that cannot be
  // done: a folder that may not be written, a read-only file system, one that keeps no locks.
  // A second take in the same process, on another descriptor, finds the first one's lock:
  // HeldElsewhere.
  static Result take(const std::string& path);
};

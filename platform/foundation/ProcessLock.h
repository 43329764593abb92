#pragma once
// A lock that the process holds until it ends: advisory locks (flock) on descriptors that are
// never closed, so the system lets go of them with the process however that ends, a kill
// included. Nothing is written, and no pid or stamp is kept that could outlive its holder and
// shut the next one out. The descriptors close on exec, so a program the process starts (the
// desktop's opener) never keeps the lock after it.
//
// Two locks are taken. The folder the file stands in, opened as a folder and locked: nothing
// can stand in its way, so two takes never both hold it, whatever stands at the file's path or
// whoever owns it. And the file, which is what an earlier release of the game locks (it knows
// no folder lock): held as well, so that either excludes the other. A file system that keeps no
// lock on a folder (NFS) leaves the file's lock alone, judged as below.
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
    std::string reason;  // in words, for Unavailable (and for Held without the file's lock)
    // Where what stood at the path was kept aside before the lock was made; empty when nothing was.
    std::string keptAs;
  };

  // Takes the lock on the folder of `path` and on the regular file at `path`, made (empty, 0600)
  // when missing, without waiting; HeldElsewhere when another process holds either. A link at
  // the path is not followed. Anything there that no lock can be kept on (not a regular file, or
  // one that cannot be opened for writing) is moved aside (DamagedFile, "<path>.damaged") and the
  // file taken again: only the very entry judged is moved (a file put there meanwhile is put
  // back), and never a file a process holds a lock on, whoever owns it (HeldElsewhere). Held
  // with the folder's lock alone where the file cannot be had (a folder that may not be
  // written, a file this process may not even read whose locks the system does not tell):
  // `reason` then says why. Unavailable where neither lock can be taken: a missing folder, a
  // file system that keeps no locks.
  // A second take in the same process, on another descriptor, finds the first one's lock:
  // HeldElsewhere.
  static Result take(const std::string& path);
};

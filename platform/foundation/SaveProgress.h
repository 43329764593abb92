#pragma once
// Whether a save is still reaching the disk. On a slow disk (a flush that takes seconds, a
// loaded machine) a save is long but not stuck; ending the process in the middle of it leaves
// the old file in place with the newer contents in a temporary beside it, so that what the
// player last did is lost. Whoever would end the process (the quit signals' watchdog) asks here
// first and waits while the save goes on.
//
// Every file's write (its bytes, the flush to the disk, the rename, the folder's flush) is
// marked while it runs (NSData). A save progresses while a write runs that has not taken
// kStalledAfter yet, and for kBetweenWrites after a write ended: the next file's contents are
// being made meanwhile.
class SaveProgress {
 public:
  // A write that has not returned after this long is a disk that stopped answering: a file's
  // write on the slowest disk takes seconds (two flushes).
  static constexpr double kStalledAfter = 30.0;
  // How long after a write the save still counts as under way: making the next file's contents
  // (archiving the games) takes well under that.
  static constexpr double kBetweenWrites = 1.0;

  // Marks a file's write for as long as it lives.
  class Writing {
   public:
    Writing();
    ~Writing();
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
  };

  // Whether a save is under way and progressing now, by the rule above.
  static bool isProgressing();
};

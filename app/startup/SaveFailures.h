#pragma once
// When the disk takes no more (full, read-only, gone), the game plays on: every save tries
// again, and the files on the disk stay as they last were. The player is told once, and the
// game ends with a non-zero status when what it last tried to save is not on the disk.
class SaveFailures {
 public:
  // Starts listening for failed saves (UnsavedFiles.h) and for what stood in a save's way and
  // was kept aside (DamagedFile.h); the first of each kind in this run shows an alert.
  static void watch();
  // The status the game ends with, given the main loop's: 1 instead of 0 when a file's last
  // write failed (each such file and the reason go to the standard error).
  static int exitStatus(int loopStatus);
};

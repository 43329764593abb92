#pragma once
// One game at a time on a player's files. Two copies of the game on one folder each keep
// their own state and save it over the other's (the last to quit wins: a purchase the other
// credited, its moves). So the start holds the folder for as long as the game runs
// (ProcessLock on the folder itself and on ".vorlix.lock" in it, which an earlier release locks;
// the hold goes with the process, a kill included), and a
// second start on a held folder tells the player, on the standard error and in its alert, and
// ends without writing to the folder. Two profiles (two folders) run side by side.

class ProfileLock {
 public:
  // The lock file's name in the game's folder.
  static constexpr const char* kFileName = ".vorlix.lock";

  // Takes the hold on the game's folder (made if missing, as every start makes it). Called in
  // main once the command line lets the game start, before any file of the folder is written.
  // Whatever stands at the lock's path that no lock can be kept on (a folder, a pipe, a link, a
  // file it may not open for writing) and that no process holds is kept aside and a fresh lock
  // taken. Only where neither the folder nor the file can be locked (a file system without
  // locks) the game plays as before, unguarded, and says so on the standard error.
  static void take();
  // Tells the player what stood in the lock's way and where it was kept (the start calls it once
  // the game's notices can be shown); nothing when nothing did.
  static void tellOfWhatStoodInTheWay();
  // When another running game holds the folder: tells the player and ends the game
  // (StartRefusal), true; the start then goes no further. False otherwise.
  static bool endIfHeldElsewhere();
};

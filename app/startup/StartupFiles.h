#pragma once
// The player's files the game reads as it starts, listed once: the start sweeps the stale
// temporaries of those it writes (NSData::removeStaleTemporaryFiles), and the start-up test puts
// each, in turn, in every form a path can take (a folder, a pipe, a looping link, a device, a
// huge sparse file, no permissions ...). A file the start comes to read joins this table.
#include <span>
#include <string>
#include <vector>

class StartupFiles {
 public:
  struct File {
    const char* what;      // in the player's words
    std::string (*path)(); // where it is, by the game's own rule
    bool written;          // whether the game also writes it
  };

  static std::span<const File> all();
  // The paths of those the game writes, and of the identity's copy written with it.
  static std::vector<std::string> written();
  // Removes the temporaries that killed writes left (NSData::removeStaleTemporaryFiles), not
  // changed for `olderThanSeconds`: beside the files of written(), and in the ledger of credits'
  // folder, the start's other reading, those of its entries (CreditLedger::isEntryName). The
  // number removed.
  static int sweepTemporaries(double olderThanSeconds);
  // Makes the folder of the kept copy of what this release stored, setting aside whatever else
  // stands there (PrivateFolders::createInPlaceOfAnyOther), as the ledger of credits' folder is
  // made: no other release writes there, so its saves would otherwise fail at every start.
  // Whether it is a folder the game can write in.
  static bool makeKeptCopysFolder();
};

#pragma once
// The store purchases this release of the game credited, each with the Gigawatts it paid: the
// one witness of a purchase that no other writer of the profile knows. The account record, the
// preferences and the payment queue are also written by the previous release, which rewrites
// each whole from what it holds, so a purchase this copy credited can be gone from all three
// once it has written; this ledger it never writes.
//
// The ledger is a folder beside the account record ("vorlix.credits") holding one small file
// per purchase, kept from casual edits as the record is (ScrambledArchive), written through the
// one atomic writer and never rewritten or removed: it only grows, and two copies of this
// release crediting at once write two files, so neither can drop the other's entry, lock or no
// lock. An entry is written behind the game like the record (BackgroundWriter), handed to the
// writer before the record's save of the same credit and so on the disk before it, and before
// the payment is finished.
//
// What the ledger holds is owed, not paid: the account record stays the judge of what its
// balance was paid (its credited list), and a purchase here that the record does not list is
// credited into it once (gigawattManager at start, AccountRecordSaves at each merge). So an
// entry is believed only for what this profile's purchase can be, and nothing damage or a copy
// makes can read as a new one: it names the profile it was credited in (Profile), carries a
// check of its own fields (a bit flipped anywhere in the identifier, the Gigawatts, the profile
// or the check leaves them unequal), and holds the Gigawatts of one of the store's products
// (storeManager::isPackOfKnownProduct). Any other is kept aside as damaged and pays nothing.
// The ledger's earlier versions wrote entries without profile and check (the first plain, the
// second scrambled); the start takes them once (takeEarlierEntries).
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CreditLedger {
 public:
  // A purchase's transaction identifier and the Gigawatts its credit paid.
  using Credit = std::pair<std::string, int>;
  // The names a profile's entries carry: the device identifier (UIDeviceHardware), which new
  // entries name, and the one the account record was made with ("playerDevice"), which differs
  // only where the preferences lost theirs and made a new one. An entry naming neither was
  // copied from another profile.
  struct Profile {
    std::string name;
    std::string recordName;
    bool owns(const std::string& named) const { return !named.empty() && (named == name || named == recordName); }
  };
  // The versions of the ledger whose entries carry no profile and no check.
  enum class Earlier { Plain, Unchecked };

  // The ledger's folder, beside the account record.
  static std::string folderPath();
  // Writes an entry naming `profile` for each credit that the ledger does not hold yet, each on
  // the disk when this returns. A credit without an identifier, or whose Gigawatts are no
  // product's, gets none (it would be refused when read; logged): no entry is owed for it. False
  // when one could not be written.
  static bool add(const std::vector<Credit>& credits, const std::string& profile);
  // add() behind the game: hands it to the BackgroundWriter, as a save that no later one
  // replaces, and tells `written` on the writer's thread whether every entry is on the disk. A
  // save handed to the writer after this returns is written after it.
  static void addBehind(std::vector<Credit> credits, std::string profile, std::function<void(bool written)> written);
  // Every credit of the profile the ledger holds, each identifier once, in identifier order. An
  // entry that cannot be read as one (damaged, of another kind, refused by the reader, its check
  // unequal, another profile's, its Gigawatts no product's) is kept aside (DamagedFile) and left
  // out; a missing or unreadable folder holds none. Entries of the earlier versions are not read
  // here.
  static std::vector<Credit> credits(const Profile& profile);
  // The entries the ledger's earlier versions wrote: each that holds a credit and is `taken`
  // (by its version and identifier) is written again as this version writes entries, naming
  // the profile, and its old file goes; the others are kept aside and left out. False when one
  // could not be judged (written again, or kept aside): it stays for the next start.
  static bool takeEarlierEntries(const Profile& profile,
                                 const std::function<bool(Earlier version, const std::string& identifier)>& taken);
  // Whether a file of this name in the folder is an entry, of any version (the start sweeps the
  // temporaries of their writes that a kill left).
  static bool isEntryName(const std::string& name);
};

#pragma once
// The file that keeps a profile's Game Center identity: the player ID the store knows the
// player by, and the alias the other players read. The player ID is what ties the player to his
// matches, so damage to the file must not make him a new player: a player ID that can be read is
// kept even when the rest of the file cannot (an alias with bytes that are not UTF-8, or one the
// alias checks refuse), and only a new alias is asked for.
//
// Every write makes a second copy beside the file ("Identity.plist.backup", the same bytes, written
// the same atomic way after it), read when the file itself is refused: one damaged file cannot
// lose the player ID. The file stays the one older games read and write; a copy missing or
// behind is written again at the next sign-in. A file that was deleted is not brought back from
// the copy: deleting it is how a profile starts as a new player. A file missing beside the
// damaged bytes a repair kept ("Identity.plist.damaged") was not deleted but lost by an older
// game's repair broken off, and is read from the copy.
//
// A file refused whole or in part is never written over: its bytes are kept aside
// (DamagedFile::replace, a link beside it) and the identity that replaces it is then renamed
// over it, so that what it held can be recovered by hand and a kill between the two leaves the
// old file at its place; a refused copy is replaced the same way. Until then both stay as they
// are, and a player who cancels the alias panel keeps his player ID for the next start.
#include <cstddef>
#include <string>

class GKIdentityFile {
 public:
  // The game writes a few hundred bytes; a larger file is not one it wrote, and is refused
  // unread.
  static constexpr std::size_t kMaxSize = 64 * 1024;
  // The longest player ID taken from the file; the store's are far shorter.
  static constexpr std::size_t kMaxPlayerIDBytes = 128;

  struct Contents {
    std::string playerID;      // empty when the file holds none that can be read
    std::string alias;         // empty when the file holds none, or one that is refused
    std::string aliasRefusal;  // why the kept alias may not be used
    std::string refusedAlias;  // that alias, when it is UTF-8 text
    std::string refusal;       // why the file, or a part of it, is refused; empty when it is whole
    std::string copyRefusal;   // why the second copy is refused; empty when it is whole or absent
    bool copyHolds = false;    // the second copy holds this player ID and alias, whole
    bool fromCopy = false;     // the player ID (and the alias) came from the second copy

    // The file was there and no copy gave a player ID: the player it kept cannot be known.
    bool lost() const { return playerID.empty() && !refusal.empty(); }
  };

  // Where the second copy of the file at `path` lies.
  static std::string copyPath(const std::string& path);

  // What the file at `path` holds, from its second copy where the file is refused and the copy
  // is whole (or holds a player ID the file lacks); empty contents (no refusal) when there is no
  // file.
  static Contents read(const std::string& path);

  // Keeps the identity in the file at `path` and its copy, each written only when `kept` (what
  // was read, updated here to what the files now hold) shows it differs; a refused file or copy
  // is kept aside first. False (logged) when the file could not be written, or a refused file's
  // bytes could not be kept aside and it is then left as it is; a copy that could not be written is
  // logged and written again by the next call.
  static bool write(const std::string& path, const std::string& playerID, const std::string& alias, Contents& kept);
};

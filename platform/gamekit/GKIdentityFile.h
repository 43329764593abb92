#pragma once
// The file that keeps a profile's Game Center identity: the player ID the store knows the
// player by, and the alias the other players read. The player ID is what ties the player to his
// matches, so damage to the file must not make him a new player: a player ID that can be read is
// kept even when the rest of the file cannot (an alias with bytes that are not UTF-8, or one the
// alias checks refuse), and only a new alias is asked for.
//
// A file refused whole or in part is never written over: it is moved aside (DamagedFile) just
// before the identity that replaces it is written, so that what it held can be recovered by hand.
// Until then it stays in place, and a player who cancels the alias panel keeps his player ID for
// the next start.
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
    std::string refusal;       // why the file, or a part of it, is refused; empty when it is whole
  };

  // What the file at `path` holds; empty contents (no refusal) when there is no file.
  static Contents read(const std::string& path);

  // Writes the identity to `path`, first moving aside the file there when `replaced` (what was
  // read from it) was refused. False (logged) when the refused file could not be moved aside, and
  // it is then left as it is, or when the identity could not be written.
  static bool write(const std::string& path, const std::string& playerID, const std::string& alias,
                    const Contents& replaced);
};

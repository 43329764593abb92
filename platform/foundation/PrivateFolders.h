#pragma once
// The folders the game makes for the player's files (settings, saves, records, the payments
// waiting to finish) are the player's alone: the base directory rules of the desktop ask for
// 0700 on the data folders a program makes, and with a shared match store the saves hold what
// other users of the machine have no business reading. Every folder the platform makes goes
// through here.
#include <string>
#include <system_error>

namespace PrivateFolders {

// Makes `path` and every missing folder above it, each readable and writable by its owner only
// (0700, whatever the umask leaves of the owner's bits). Folders that exist already keep their
// mode: a player who opened one up chose to. A link that loops standing where a folder goes is
// moved aside (DamagedFile::moveAsideAndTell) and the folder made. True when `path` is a folder
// afterwards; otherwise `error` tells why.
bool create(const std::string& path, std::error_code& error);
// create() for a folder of the game's own, which nothing but the game puts there: whatever else
// stands at `path` (a file, a pipe, a link to a device or to nowhere, a folder the player may not
// enter or write in) is moved aside (DamagedFile::moveAside, told as `what`) and the folder made
// in its place, so that the game's writes there do not fail at every try. True when `path` is a
// folder the game can use afterwards; otherwise `error` tells why.
bool createInPlaceOfAnyOther(const std::string& path, const std::string& what, std::error_code& error);

}  // namespace PrivateFolders

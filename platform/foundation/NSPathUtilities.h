#pragma once
// Where the game's files live. The game keeps everything in one folder per user, like a
// sandbox container: $XDG_DATA_HOME/vorlix/ (by default ~/.local/share/vorlix/). That folder is
// the game's home folder, and the usual folders of a home sit inside it:
//
//   <container>/Documents
//   <container>/Library/Application Support
//   <container>/Library/Preferences          (the user defaults' file)
//
// The caches are the exception: they live where the desktop keeps caches, $XDG_CACHE_HOME/vorlix/
// (by default ~/.cache/vorlix/), except in a moved container (below), which holds them as
// <container>/Library/Caches.
//
// The game names its files as "~/Library/..." paths, and its "~" is the container, never the
// user's real home: expandTildeInContainer is the expansion for every path the game makes.
//
// The environment variable VORLIX_CONTAINER, or setContainerDirectory, puts the container
// elsewhere (tests point it at a temporary folder). The folders above are created the first
// time the container is asked for, the caches' folder the first time it is.
#include <string>
#include <vector>

enum NSSearchPathDirectory {
  NSLibraryDirectory = 5,
  NSDocumentDirectory = 9,
  NSCachesDirectory = 13,
  NSApplicationSupportDirectory = 14,
};

enum NSSearchPathDomainMask : unsigned {
  NSUserDomainMask = 1,
};

// The container: the game's home folder, without a trailing slash.
std::string NSHomeDirectory();

// The folder of that kind inside the container, as "~/..." unless expandTilde is set (the caches
// outside the container: always in full). Only the user domain has folders; any other domain
// answers an empty list.
std::vector<std::string> NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                             NSSearchPathDomainMask domains, bool expandTilde);

// "~" and "~/..." with the container in place of the tilde; any other path as it is.
std::string expandTildeInContainer(const std::string& path);

// Moves the container to `path`; an empty path goes back to VORLIX_CONTAINER or the default.
void setContainerDirectory(const std::string& path);

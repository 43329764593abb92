#pragma once
// Where the sound engine finds its files.
#include <string>

class SEUtilities {
 public:
  // An absolute path is used as it is. Any other path names a resource of the main bundle: its
  // last component is the resource, the rest the folder inside the bundle. A resource the
  // bundle lacks gives the path back unchanged, so the later open fails quietly.
  static std::string fullPathFromRelativePath(const std::string& relativePath);
};

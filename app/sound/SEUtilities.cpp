/*
 * Resolves resource paths against the main bundle, returning the input when there is no bundle or
 * no match.
 */
#include "SEUtilities.h"

#include <filesystem>

#include "NSBundle.h"

std::string SEUtilities::fullPathFromRelativePath(const std::string& relativePath) {
  if (!relativePath.empty() && relativePath.front() == '/') return relativePath;
  const std::filesystem::path path(relativePath);
  // "sfx/hit.wav" splits into "hit.wav" and "sfx"; the extension stays in the name, so the type is
  // passed empty.
  const std::string name = path.filename().string();
  const std::string directory = path.parent_path().string();
  auto bundle = NSBundle::mainBundle();
  if (!bundle) return relativePath;
  const std::string found = bundle->pathForResource_ofType_inDirectory(name, "", directory);
  return found.empty() ? relativePath : found;
}

#include "SEUtilities.h"

std::string SEUtilities::fullPathFromRelativePath(const std::string& relativePath) {
  if (!relativePath.empty() && relativePath.front() == '/') return relativePath;
  return relativePath;
}

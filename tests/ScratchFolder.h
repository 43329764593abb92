#pragma once
// A fresh folder of a test's own under the temporary folder: TMPDIR when it is set (a machine
// whose /tmp is small, shared or a tmpfs), else /tmp.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

// Makes "<temporary folder>/<prefix>-XXXXXX", its end unique; its path. The test removes it.
inline std::string makeScratchFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder " + pattern);
  return pattern;
}

}  // namespace testsupport

#pragma once
// A fresh folder of a test's own under the temporary folder: TMPDIR when it is set (a machine
// whose /tmp is small, shared or a tmpfs), else /tmp.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

// Makes "<parent>/<prefix>-XXXXXX", its end unique, in the temporary folder unless another
// parent is given; its path. The caller removes it (a ScratchFolder does).
inline std::string makeScratchFolder(const std::string& prefix,
                                     const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
  std::string pattern = (parent / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder " + pattern);
  return pattern;
}

// A scratch folder removed with the object, so that it goes however its test ends: a pass, a
// failed assertion that returns early, a skip or an exception. Only a killed test program
// leaves it, and scripts/test removes what such a run left.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix) : path_(makeScratchFolder(prefix)) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport

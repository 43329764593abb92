#pragma once
// Where headless renders are written for review by eye: the build's review folder, made on
// first use.
#include <filesystem>
#include <string>

inline std::string reviewPicture(const std::string& name) {
  const auto dir = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

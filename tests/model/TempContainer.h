#pragma once
// A fresh game folder for one test: the user defaults, Documents and Library live in a new
// temporary directory, and the random source draws the same letters on every run.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "BackgroundWriter.h"
#include "NSPathUtilities.h"
#include "NSUserDefaults.h"
#include "RandomSource.h"

class TempContainer {
 public:
  TempContainer() {
    static int serial = 0;
    // The game's folder one down: what the game keeps beside it (the shared Game Center store)
    // stays in the test's folder too.
    folder_ = std::filesystem::temp_directory_path() /
              ("vorlix-model-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(folder_);
    path_ = folder_ / "container";
    std::filesystem::create_directories(path_);
    setContainerDirectory(path_.string());
    NSUserDefaults::resetStandardUserDefaults();
    RandomSource::seed(42);
  }
  ~TempContainer() {
    // What was handed over to be written behind goes to this folder, not the next test's.
    BackgroundWriter::drain();
    NSUserDefaults::resetStandardUserDefaults();
    setContainerDirectory("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempContainer(const TempContainer&) = delete;
  TempContainer& operator=(const TempContainer&) = delete;

  const std::filesystem::path& path() const { return path_; }
  static NSUserDefaults& defaults() { return *NSUserDefaults::standardUserDefaults(); }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
};

#pragma once
// A fresh temporary folder for each test, with the game's container inside it, so that no test
// touches the real data folder or sees another test's files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "BackgroundWriter.h"
#include "NSData.h"
#include "NSPathUtilities.h"
#include "NSUserDefaults.h"

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlix-storage-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    container_ = root_ + "/container";
    setContainerDirectory(container_);
    NSUserDefaults::resetStandardUserDefaults();
  }

  void TearDown() override {
    NSData::delaySyncsForTesting(0);
    // No write behind the test goes on into the next one's folder.
    BackgroundWriter::drain();
    NSUserDefaults::resetStandardUserDefaults();
    NSData::failAtomicWritesAtStepForTesting(std::nullopt);
    setContainerDirectory("");
    std::filesystem::remove_all(root_);
  }

  // Writes a file, making its folder first.
  static void writeFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(NSData::writeToFile_atomically(Data(bytes.begin(), bytes.end()), path, false)) << path;
  }

  static std::string readFile(const std::string& path) {
    const auto bytes = NSData::dataWithContentsOfFile(path, std::size_t{1} << 30);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
  }

  std::string root_;
  std::string container_;
};

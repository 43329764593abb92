// What the game says about its licence agrees with LICENSE: the About screen's notice and the
// Debian copyright file, whose Files: patterns name paths of the source tree (what the build
// makes from them is named in the comments), never where a package installs them or where a
// build folder happens to be.
#include <gtest/gtest.h>
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BundleManifest.h"

namespace {
namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}
}  // namespace

TEST(LicenceNotice, TheAboutScreensNoticeNamesTheMitLicenceAndItsHolder) {
  const std::string licence = readText(BundleManifest::sourceRoot() / "LICENSE");
  std::smatch holder;
  ASSERT_TRUE(std::regex_search(licence, holder, std::regex("Copyright \\(c\\) (\\d{4}) ([^\\n]+)")));
  ASSERT_EQ(licence.rfind("MIT License", 0), 0u);
  const std::string images = readText(BundleManifest::sourceRoot() / "tools/interface/images.txt");
  std::smatch notice;
  ASSERT_TRUE(std::regex_search(images, notice, std::regex("wv-ui-ipad-vert-menu-home-copyright\\.png[^\\n]*text=([^;\\n]+)")));
  const std::string text = notice[1];
  EXPECT_NE(text.find("© " + std::string(holder[1]) + " " + upper(holder[2])), std::string::npos) << text;
  EXPECT_NE(text.find("MIT"), std::string::npos) << text;
  EXPECT_EQ(text.find("RESERVED"), std::string::npos) << "all rights reserved contradicts the MIT licence: " << text;
}

TEST(LicenceNotice, TheCopyrightFilesPatternsNamePathsOfTheSourceTree) {
  const fs::path root = BundleManifest::sourceRoot();
  const fs::path build = fs::path(VORLIX_BUNDLE_DIR).parent_path();
  // The tree's files as a pattern sees them, relative to the source root: the sources, not the
  // build folders (a pattern matching only what a build makes matches nothing where the
  // package's sources are read) or the repository's own.
  std::vector<std::string> paths;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == ".git" || fs::exists(it->path() / "CMakeCache.txt"))) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) paths.push_back(fs::relative(it->path(), root).string());
  }

  std::istringstream copyright(readText(build / "docs/copyright"));
  std::vector<std::string> patterns;
  bool inFiles = false;
  for (std::string line; std::getline(copyright, line);) {
    if (line.rfind("Files:", 0) == 0) {
      inFiles = true;
      line = line.substr(6);
    } else if (!inFiles || line.empty() || line.front() != ' ') {
      inFiles = false;
      continue;
    }
    std::istringstream words(line);
    for (std::string pattern; words >> pattern;) {
      patterns.push_back(pattern);
      SCOPED_TRACE(pattern);
      EXPECT_NE(pattern.front(), '/');
      EXPECT_NE(pattern.rfind("usr/", 0), 0u) << "an installed path, not one of the source";
      bool matched = false;
      for (const std::string& p : paths) matched = matched || fnmatch(pattern.c_str(), p.c_str(), 0) == 0;
      EXPECT_TRUE(matched) << "matches no file of the tree";
    }
  }
  ASSERT_FALSE(patterns.empty()) << "the copyright file's Files: fields were not read";
  // The word lists' licence is SCOWL's, not the project's: a paragraph of their own names the
  // sources they are made with.
  const std::string wordList = "resources/wordlists/offensive-words.txt";
  ASSERT_TRUE(fs::exists(root / wordList));
  EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
    return pattern != "*" && fnmatch(pattern.c_str(), wordList.c_str(), 0) == 0;
  })) << "no paragraph of their own names the word lists";
}

/*
 * Checks how a relative sound path is resolved against the main bundle. The fixture builds a
 * scratch bundle with one file at the top and one in a folder, and a table then pairs given paths
 * with the result wanted: the full path when the file is there, else the text unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../audiosupport/AudioTestSupport.h"
#include "NSBundle.h"
#include "sound/SEUtilities.h"

namespace {

class SEUtilitiesTest : public testing::Test {
 protected:
  void SetUp() override {
    bundle = audiotest::scratchPath("utilities.bundle");
    std::filesystem::create_directories(bundle + "/sub");
    std::ofstream(bundle + "/top.caf") << "x";
    std::ofstream(bundle + "/sub/deep.caf") << "x";
    NSBundle::setMainBundlePath(bundle);
  }
  // The bundle path outlives the fixture, so it is cleared for later tests.
  void TearDown() override { NSBundle::setMainBundlePath(""); }

  std::string bundle;
};

TEST_F(SEUtilitiesTest, ARelativePathNamesAResourceOfTheMainBundle) {
  struct Case {
    std::string given;
    std::string expected;  // relative to the bundle when it starts with "@/"
  } cases[] = {
      {"top.caf", "@/top.caf"},
      {"sub/deep.caf", "@/sub/deep.caf"},
      {"deep.caf", "deep.caf"},        // only inside its folder
      {"sub/top.caf", "sub/top.caf"},  // not in that folder
      {"missing.caf", "missing.caf"},
      {"/elsewhere/top.caf", "/elsewhere/top.caf"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // substr(1) drops only the "@": "@/top.caf" becomes bundle + "/top.caf".
    const std::string expected = c.expected.starts_with("@/") ? bundle + c.expected.substr(1) : c.expected;
    EXPECT_EQ(SEUtilities::fullPathFromRelativePath(c.given), expected) << c.given;
  }
}

}  // namespace

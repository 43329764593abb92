// The game looks for what it cannot run without before it starts: a bundle that is missing, a
// word list that is empty or garbled, or tile pictures that are missing or broken are named.
#include <functional>

#include "NSData.h"
#include "ShellTestFixture.h"
#include "startup/BundleCheck.h"
#include "startup/StartRefusal.h"

namespace {

namespace fs = std::filesystem;

class BundleCheckTest : public ShellTest {
 protected:
  // The main bundle path is shared by the whole process, so it goes back to the built bundle
  // before the next test looks for its resources.
  void TearDown() override {
    NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
    ShellTest::TearDown();
  }

  // A bundle with a two-word list and the tile faces copied from the built one.
  std::string smallBundle() {
    const fs::path bundle = folder_ / "bundle";
    fs::create_directories(bundle);
    for (const auto& entry : fs::directory_iterator(VORLIX_BUNDLE_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name == "ipad-8x8-letter-blank@2x.png" || (name.size() == 24 && name.starts_with("ipad-8x8-letter-")))
        fs::copy_file(entry.path(), bundle / name);
    }
    write(bundle / "WordReference.txt", "weld\nvolt\n");
    return bundle.string();
  }

  // Returns nothing because ASSERT_TRUE leaves the function with a plain return, which a function
  // with a result could not compile.
  static void write(const fs::path& path, std::string_view bytes) {
    ASSERT_TRUE(NSData::writeToFile_atomically(Data(bytes.begin(), bytes.end()), path.string(), true)) << path;
  }

  // Leaves the main bundle pointing at the given folder; TearDown sets it back. The problems are
  // joined one to a line, so an empty text means that none was found.
  static std::string problemsIn(const std::string& bundle) {
    NSBundle::setMainBundlePath(bundle);
    std::string all;
    for (const std::string& p : BundleCheck::problems()) all += p + "\n";
    return all;
  }
};

}  // namespace

TEST_F(BundleCheckTest, WhatTheGameCannotRunWithoutIsNamed) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    const char* named;  // empty: nothing is missing
  };
  // The first row damages nothing. It shows that the small bundle passes as it stands, so a
  // problem in a later row comes from that row's damage. The picture rows damage the "@2x" file
  // but expect the plain name in the message.
  const Case cases[] = {
      {"the whole bundle", [](const fs::path&) {}, ""},
      {"no bundle", [](const fs::path& b) { fs::remove_all(b); }, "resources are missing"},
      {"no word list", [](const fs::path& b) { fs::remove(b / "WordReference.txt"); }, "WordReference.txt is missing"},
      {"an empty word list", [](const fs::path& b) { write(b / "WordReference.txt", ""); }, "holds no word"},
      {"a garbled word list", [](const fs::path& b) { write(b / "WordReference.txt", "\x89PNG\r\n\x1a\n\xff\xfe"); },
       "holds no word"},
      {"a broken tile picture", [](const fs::path& b) { write(b / "ipad-8x8-letter-q@2x.png", "not a picture"); },
       "ipad-8x8-letter-q.png"},
      {"a tile picture cut short behind its header",
       [](const fs::path& b) { fs::resize_file(b / "ipad-8x8-letter-e@2x.png", 120); }, "ipad-8x8-letter-e.png"},
      {"a missing tile picture", [](const fs::path& b) { fs::remove(b / "ipad-8x8-letter-blank@2x.png"); },
       "ipad-8x8-letter-blank.png"},
  };
  for (const Case& c : cases) {
    const std::string bundle = smallBundle();
    c.damage(bundle);
    const std::string problems = problemsIn(bundle);
    if (*c.named == '\0') {
      EXPECT_EQ(problems, "") << c.what;
    } else {
      EXPECT_NE(problems.find(c.named), std::string::npos) << c.what << ": " << problems;
    }
    // The next row copies into the same folder, and copy_file fails on a file that exists. For the
    // row that removed the bundle itself this does nothing.
    fs::remove_all(bundle);
  }
}

TEST_F(BundleCheckTest, TheGameSaysWhatIsMissingAndEndsWithAFailure) {
  // The problem handed in becomes the alert's message, and the refusal is recorded for
  // StartRefusal::made() to report.
  BundleCheck::endWith({"the word list WordReference.txt is missing"});
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "The game cannot start");
  EXPECT_EQ(alert->message(), "the word list WordReference.txt is missing");
  EXPECT_TRUE(StartRefusal::made());
}

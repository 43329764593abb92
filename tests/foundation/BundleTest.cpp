/*
 * Checks how a bundle finds its files, its version and its texts, and how the .strings parser
 * reads a table or reports damage. The main bundle is state shared by the whole process, so tests
 * that place it run on a fixture that clears the placement afterwards. The aliases of that fixture
 * only give each group its own suite name. The parser tests need no folder or bundle, since they
 * hand text straight to StringsFile::parse.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "NSBundle.h"
#include "StorageTestFolder.h"
#include "StringsFile.h"

namespace {

// The two literals are joined at compile time, so the macro has to expand to a string literal.
const std::string kFixtureBundle = VORLIX_TEST_DATA_DIR "/TestBundle";

}  // namespace

class BundleTest : public StorageTest {
 protected:
  // An empty path withdraws the placement, so the next test does not start with a main bundle in
  // this test's folder.
  void TearDown() override {
    NSBundle::setMainBundlePath("");
    StorageTest::TearDown();
  }
};

using BundleResources = BundleTest;

TEST_F(BundleResources, AreFoundByNameTypeAndFolder) {
  const std::string bundle = root_ + "/Game.resources";
  for (const char* file : {"tile.png", "tile@2x.png", "200pts.caf", "sounds/chime.caf", "en.lproj/Menu.strings",
                           "sounds/en.lproj/voice.caf", "WordReference.txt"})
    writeFile(bundle + "/" + file, "");
  NSBundle::setMainBundlePath(bundle);
  const auto main = NSBundle::mainBundle();
  EXPECT_EQ(main->resourcePath(), bundle);

  // An empty type means that the name carries its own extension, and a type may have a leading
  // dot. The en.lproj folder is searched without being named, at the top and inside a given
  // directory. Other folders are not searched: "chime" is found with "sounds" as directory or as
  // part of the name, but not alone. A miss gives an empty path.
  const struct {
    const char* name;
    const char* type;
    const char* directory;
    std::string found;
  } cases[] = {
      {"tile", "png", "", bundle + "/tile.png"},
      {"tile@2x", "png", "", bundle + "/tile@2x.png"},
      {"tile", ".png", "", bundle + "/tile.png"},
      {"200pts.caf", "", "", bundle + "/200pts.caf"},
      {"WordReference", "txt", "", bundle + "/WordReference.txt"},
      {"chime", "caf", "sounds", bundle + "/sounds/chime.caf"},
      {"sounds/chime", "caf", "", bundle + "/sounds/chime.caf"},
      {"Menu", "strings", "", bundle + "/en.lproj/Menu.strings"},
      {"voice", "caf", "sounds", bundle + "/sounds/en.lproj/voice.caf"},
      {"chime", "caf", "", ""},
      {"missing@2x", "png", "", ""},
      {"tile", "jpg", "", ""},
      {"", "png", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(main->pathForResource_ofType_inDirectory(c.name, c.type, c.directory), c.found)
        << c.name << "." << c.type << " in '" << c.directory << "'";
  EXPECT_EQ(main->pathForResource_ofType("tile", "png"), bundle + "/tile.png");
}

TEST_F(BundleResources, TheMainBundleIsBesideTheExecutableUnlessPlacedElsewhere) {
  char exe[4096];
  // readlink writes no terminating zero and returns the length, so the string is built from
  // exactly n characters. Zero or less would leave nothing usable in the buffer.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  const std::string folder = std::filesystem::path(std::string(exe, static_cast<std::size_t>(n))).parent_path();

  const char* old = ::getenv("VORLIX_BUNDLE");
  // The value is copied before the environment changes, since the old pointer may not survive
  // that. Afterwards the pointer only tells whether the variable was set.
  const std::string saved = old ? old : "";
  ::unsetenv("VORLIX_BUNDLE");
  // The empty path hands the choice back to the environment or, with the variable unset as here,
  // to the folder of the executable.
  NSBundle::setMainBundlePath("");
  EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), folder + "/vorlix-mac.resources");

  ::setenv("VORLIX_BUNDLE", kFixtureBundle.c_str(), 1);
  NSBundle::setMainBundlePath("");
  EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), kFixtureBundle);

  NSBundle::setMainBundlePath(root_);
  EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), root_) << "the setter wins over the environment";

  // An unset variable is unset again and not left empty, so later tests find the environment as it
  // was.
  old ? ::setenv("VORLIX_BUNDLE", saved.c_str(), 1) : ::unsetenv("VORLIX_BUNDLE");
}

using BundleInfo = BundleTest;

TEST_F(BundleInfo, TheVersionIsTheBuildsWhateverInfoPlistSays) {
  NSBundle::setMainBundlePath(kFixtureBundle);
  const auto fixture = NSBundle::mainBundle();
  EXPECT_EQ(fixture->objectForInfoDictionaryKey("CFBundleIdentifier"), Value("net.vorlix.test"));
  const Value version = fixture->objectForInfoDictionaryKey("CFBundleVersion");
  EXPECT_TRUE(version.isString());
  // Names a value that must not appear instead of the right one, so the test holds for whatever
  // version the build carries.
  EXPECT_NE(version, Value("0.0-stale"));
  EXPECT_TRUE(fixture->objectForInfoDictionaryKey("DTPlatformName").isNull());

  // A bundle without Info.plist still knows the build's version.
  const NSBundle empty(root_);
  // The single entry is the version. That it equals the one the fixture bundle gives shows that it
  // does not depend on the bundle's files.
  EXPECT_EQ(empty.infoDictionary().size(), 1u);
  EXPECT_EQ(empty.objectForInfoDictionaryKey("CFBundleVersion"), version);
}

using BundleStrings = BundleTest;

TEST_F(BundleStrings, LookUpFollowsThePlatformsRules) {
  NSBundle::setMainBundlePath(kFixtureBundle);
  const auto bundle = NSBundle::mainBundle();
  // An empty table name means "Localizable". A key that is not found gives the fallback value or,
  // if that is empty, the key itself; a table that does not exist is treated the same way, so
  // "menu_ok1" in "NoSuchTable" comes back as "menu_ok1".
  const struct {
    const char* key;
    const char* value;
    const char* table;
    const char* text;
  } cases[] = {
      {"menu_ok1", "", "", "OK"},
      {"menu_ok1", "", "Localizable", "OK"},
      {"quote", "", "", "Say \"hi\"\nto \u00e9mile"},
      // "_mac" means nothing to the table: the Mac-first rule belongs to the game's own helper.
      {"menu_tip_07", "", "", "Tap a tile."},
      {"menu_tip_07_mac", "", "", "Click a tile."},
      {"menu_ok1_mac", "", "", "menu_ok1_mac"},
      {"absent", "", "", "absent"},
      {"absent", "fallback", "", "fallback"},
      {"menu_ok1", "", "NoSuchTable", "menu_ok1"},
      // A damaged table is reported and holds nothing, even the entries before the damage.
      {"first", "", "Damaged", "first"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bundle->localizedStringForKey_value_table(c.key, c.value, c.table), c.text) << c.key;
}

TEST_F(BundleStrings, ATableIsReadOnce) {
  const std::string bundlePath = root_ + "/Cached.resources";
  writeFile(bundlePath + "/en.lproj/Localizable.strings", "\"k\" = \"before\";");
  const NSBundle bundle(bundlePath);
  EXPECT_EQ(bundle.localizedStringForKey_value_table("k", "", ""), "before");
  // The lookup before this has already loaded the table. Without it the rewritten file would be
  // the first one read, and the test would prove nothing about keeping it.
  writeFile(bundlePath + "/en.lproj/Localizable.strings", "\"k\" = \"after\";");
  EXPECT_EQ(bundle.localizedStringForKey_value_table("k", "", ""), "before");
}

TEST(BundleStringsFile, ParsesThePlatformsSyntax) {
  const struct {
    // A view with a length, because the UTF-16 rows contain zero bytes at which a plain C string
    // would end. The first such row is 2 bytes of byte order mark and 8 characters of 2 bytes, 18
    // in all.
    std::string_view text;
    // A key given twice keeps its last value. Two escapes that form a surrogate pair become one
    // character: D83D and DE00 give U+1F600. A lone half becomes U+FFFD, and the text after it is
    // kept.
    StringsFile::Table table;
  } cases[] = {
      {"", {}},
      {"/* only a comment */\n// and another\n", {}},
      {R"("a" = "b";)", {{"a", "b"}}},
      {"  \"a\"=\"b\" ;\n\"c\" =\n \"d\";", {{"a", "b"}, {"c", "d"}}},
      {R"("k" = "q\"b\\s\nt\tr\r";)", {{"k", "q\"b\\s\nt\tr\r"}}},
      {R"("k" = "\U00E9\u00e8";)", {{"k", "\u00e9\u00e8"}}},
      {R"("k" = "\UD83D\UDE00";)", {{"k", "\U0001F600"}}},
      {R"("k" = "\UD83Dx";)", {{"k", "\uFFFDx"}}},
      {R"("k" = "it\'s";)", {{"k", "it's"}}},
      {"/* a */ \"a\" /* b */ = // c\n \"b\"; // d", {{"a", "b"}}},
      {"\"url\" = \"http://example/a//b\";", {{"url", "http://example/a//b"}}},
      {"\"k\" = \"line one\nline two\";", {{"k", "line one\nline two"}}},
      {R"("k" = "first"; "k" = "second";)", {{"k", "second"}}},
      {"\"caf\xC3\xA9\" = \"raw UTF-8\";", {{"caf\u00e9", "raw UTF-8"}}},
      {"\xEF\xBB\xBF\"bom\" = \"skipped\";", {{"bom", "skipped"}}},
      {std::string_view("\xFF\xFE\"\0k\0\"\0=\0\"\0\xE9\0\"\0;\0", 18), {{"k", "\u00e9"}}},
      {std::string_view("\xFE\xFF\0\"\0k\0\"\0=\0\"\xD8\x3D\xDE\x00\0\"\0;", 20), {{"k", "\U0001F600"}}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto table = StringsFile::parse(c.text, &error);
    ASSERT_TRUE(table) << c.text << ": " << error;
    EXPECT_EQ(*table, c.table) << c.text;
  }
}

TEST(BundleStringsFile, ReportsDamageWithItsLine) {
  const struct {
    std::string_view text;
    const char* report;
  } cases[] = {
      {"\"a\" = \"b\";\n\"c\" = \"d\"\n\"e\" = \"f\";", "line 2: expected ';'"},
      {"\"a\" \"b\";", "line 1: expected '='"},
      {"\"a\" = b;", "line 1: expected a quoted value"},
      {"a = \"b\";", "line 1: expected a quoted key"},
      {"\"a\" = \"b\";\n\"c\" = \"never closed;\n\n", "line 2: text not closed"},
      {"\n/* never closed", "line 2: comment not closed"},
      {R"("a" = "\U00G0";)", "\\U needs four hex digits"},
      {"\"a\" = \"\xC3\";", "not valid UTF-8"},
      {std::string_view("\xFF\xFE\"\0k", 5), "malformed UTF-16"},
      {std::string_view("\xFF\xFE\x3D\xD8", 4), "malformed UTF-16"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(StringsFile::parse(c.text, &error)) << c.text;
    // Searches within the message, so the wording around the expected part may change.
    EXPECT_NE(error.find(c.report), std::string::npos) << c.text << " gave: " << error;
  }
}

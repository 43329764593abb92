// The program's command line, run where no display exists: --help and --version answer and end
// with status 0 without starting the game or touching the player's folders, an answer that cannot
// be written is a failure that says why, and an argument the game does not take is an error with
// status 2. The manual page lists what --help lists.
#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "../ScratchFolder.h"

namespace {
namespace fs = std::filesystem;

// A fresh folder (its name holds a space) to be the player's home and data folders.
struct Scratch : testsupport::ScratchFolder {
  Scratch() : ScratchFolder("vorlix command line") { fs::create_directories(path() / "home"); }
};

// The game with these arguments, no display of any kind and its folders in `scratch`.
xsupport::HeadlessRun runGame(const std::vector<std::string>& arguments, const Scratch& scratch) {
  return xsupport::runHeadless(VORLIX_GAME_BINARY, arguments, {"HOME=", "XDG_", "VORLIX_"},
                               {"HOME=" + (scratch.path() / "home").string(),
                                "XDG_DATA_HOME=" + (scratch.path() / "data").string(),
                                "XDG_CONFIG_HOME=" + (scratch.path() / "config").string(),
                                "XDG_CACHE_HOME=" + (scratch.path() / "cache").string()},
                               scratch.path());
}

// LICENSE's copyright line, "Copyright (c) YEAR HOLDER", as YEAR HOLDER.
std::string licenceHolder() {
  std::ifstream in(fs::path(VORLIX_TEST_DATA_DIR).parent_path().parent_path() / "LICENSE");
  std::ostringstream text;
  text << in.rdbuf();
  std::smatch line;
  const std::string licence = text.str();
  return std::regex_search(licence, line, std::regex("Copyright \\(c\\) ([^\n]+)")) ? line[1].str() : std::string();
}

// What the manual page documents: the two options and the environment the game reads.
const std::vector<std::string> kDocumented = {"--help",          "--version",       "XDG_DATA_HOME",
                                              "XDG_CONFIG_HOME", "VORLIX_CONTAINER", "VORLIX_BUNDLE",
                                              "VORLIX_WORDNET_DIR", "VORLIX_GC_STORE", "VORLIX_OFFLINE",
                                              "VORLIX_SEED"};

}  // namespace

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplayAndTouchNoFolder) {
  const Scratch scratch;
  const xsupport::HeadlessRun help = runGame({"--help"}, scratch);
  ASSERT_TRUE(help.ended) << "the game started instead of answering";
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: vorlix-mac", 0), 0u) << help.out;
  for (const std::string& name : kDocumented) EXPECT_NE(help.out.find(name), std::string::npos) << name;
  for (std::size_t start = 0, end; start < help.out.size(); start = end + 1) {
    end = help.out.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the help ends its last line";
    EXPECT_LE(end - start, 79u) << help.out.substr(start, end - start);
  }
  const xsupport::HeadlessRun shortHelp = runGame({"-h"}, scratch);
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_EQ(shortHelp.out, help.out);

  // The version, then the copyright and the licence as GNU's programs print them.
  const std::string holder = licenceHolder();
  ASSERT_NE(holder, "") << "LICENSE names no copyright holder";
  const xsupport::HeadlessRun version = runGame({"--version"}, scratch);
  ASSERT_TRUE(version.ended);
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out.rfind("vorlix-mac " VORLIX_EXPECTED_VERSION "\nCopyright (C) " + holder + "\nLicense MIT: ", 0), 0u)
      << version.out;
  EXPECT_NE(version.out.find("\nThere is NO WARRANTY, to the extent permitted by law.\n"), std::string::npos)
      << version.out;
  EXPECT_EQ(version.err, "");

  for (const char* folder : {"data", "config", "cache"})
    EXPECT_FALSE(fs::exists(scratch.path() / folder)) << folder << " was made by an answer that needs no folder";
}

// An answer standard output cannot take is no success: the status says it failed and the error
// says why (a shell gives the game a full disk for its standard output).
TEST(CommandLine, AnAnswerThatCannotBeWrittenFailsAndSaysWhy) {
  const Scratch scratch;
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    const xsupport::HeadlessRun run =
        xsupport::runHeadless("/bin/sh", {"-c", "exec \"$0\" \"$1\" >/dev/full", VORLIX_GAME_BINARY, option},
                              {"HOME=", "XDG_", "VORLIX_"}, {"HOME=" + (scratch.path() / "home").string()}, scratch.path());
    ASSERT_TRUE(run.ended) << "the game started instead of answering";
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "vorlix-mac: write error: No space left on device\n");
  }
}

TEST(CommandLine, AnArgumentTheGameDoesNotTakeIsAnErrorWithStatusTwo) {
  const Scratch scratch;
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"-x"}, {"savedgame.plist"}, {"--bogus", "--help"}, {"--version=2"}, {""}};
  for (const auto& arguments : cases) {
    const std::string first = arguments.front();
    SCOPED_TRACE("first argument '" + first + "'");
    const xsupport::HeadlessRun run = runGame(arguments, scratch);
    ASSERT_TRUE(run.ended) << "the game started";
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("'" + first + "'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos) << "points to the help: " << run.err;
  }
  EXPECT_FALSE(fs::exists(scratch.path() / "data"));
}

// The manual page the package installs lists the same options and variables as --help, names
// the lock file that keeps a profile to one game, and tells that a start with no display ends
// with status 1.
TEST(CommandLine, TheManualPageListsWhatTheHelpLists) {
  const fs::path page = fs::path(VORLIX_BUNDLE_DIR).parent_path() / "docs" / "vorlix-mac.6.gz";
  ASSERT_TRUE(fs::exists(page)) << page;
  std::string text;
  if (FILE* pipe = popen(("gzip -dc '" + page.string() + "'").c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
    pclose(pipe);
  }
  const std::size_t options = text.find("\n.SH OPTIONS\n"), files = text.find("\n.SH FILES\n"),
                    environment = text.find("\n.SH ENVIRONMENT\n"), author = text.find("\n.SH AUTHOR\n");
  ASSERT_TRUE(options < files && environment < author && author != std::string::npos) << text;
  const std::string optionsSection = text.substr(options, files - options);
  const std::size_t status = text.find("\n.SH \"EXIT STATUS\"\n");
  ASSERT_TRUE(status < files) << text;
  const std::size_t one = text.find("\n.B 1\n", status);
  ASSERT_LT(one, files) << text;
  const std::string statusOne = text.substr(one, text.find("\n.TP\n", one) - one);
  EXPECT_NE(statusOne.find("no display"), std::string::npos) << statusOne;
  EXPECT_NE(text.find(".I $XDG_DATA_HOME/vorlix/.vorlix.lock\n", files), std::string::npos) << "the lock in FILES";
  const std::string environmentSection = text.substr(environment, author - environment);
  for (const std::string& name : kDocumented) {
    std::string roff;  // as the page writes it: each hyphen a minus sign
    for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    if (name.front() == '-')
      EXPECT_NE(optionsSection.find(roff), std::string::npos) << name << " in\n" << optionsSection;
    else
      EXPECT_NE(environmentSection.find(".B " + roff + "\n"), std::string::npos) << name << " in\n" << environmentSection;
  }
}

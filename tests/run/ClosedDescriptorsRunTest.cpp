// The game started with standard descriptors closed (a shell's 2>&-, a parent that closed them
// all): each closed one is /dev/null in the running game, so no file the game opens takes its
// number, and the log goes nowhere rather than into a file. The start logs a line (a damaged
// payment queue is moved aside and told); after the quit's save every file in the game's folder
// reads whole and holds no line of the log.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "GameProcess.h"
#include "NSKeyedUnarchiver.h"
#include "Patience.h"
#include "PropertyListFile.h"
#include "Value.h"
#include "ViewTree.h"
#include "Xvfb.h"
#include "model/Encryption.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Why a file the game wrote does not read whole by its kind; empty when it does, or when it is
// of a kind read elsewhere (the log check below still looks into it).
std::string damageOf(const fs::path& file) {
  const std::string name = file.filename().string();
  if (name == ".vorlix.lock") return contentsOf(file).empty() ? "" : "the lock file holds bytes";
  if (file.extension() == ".plist") {
    std::string error;
    return PropertyListFile::propertyListWithContentsOfFile(file.string(), &error) ? "" : error;
  }
  if (name == "vorlix.dat") {
    const std::string text = contentsOf(file);
    Data bytes(text.begin(), text.end());
    Encryption::encrypt(bytes);
    NSKeyedUnarchiver unarchiver;
    return unarchiver.initForReadingWithData(bytes) && unarchiver.decodeObjectForKey("vorlixdata").isDictionary()
               ? ""
               : "not the account record's archive";
  }
  if (file.extension() == ".archive") {
    std::string error;
    return NSKeyedUnarchiver::unarchiveObjectWithFile(file.string(), &error).isNull() ? error : "";
  }
  return "";
}

const struct {
  const char* name;
  const char* redirections;  // as the shell closes them
  std::vector<int> closed;
} kStarts[] = {
    {"standard error closed", "2>&-", {2}},
    {"every standard descriptor closed", "0<&- 1>&- 2>&-", {0, 1, 2}},
};

}  // namespace

TEST(ClosedDescriptorsRun, EachIsDevNullAndEveryFileWrittenIsWholeWithoutALogLine) {
  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start("1024x576x24"));
  const testsupport::ScratchFolder scratch("vorlix closed descriptors");
  for (const auto& start : kStarts) {
    SCOPED_TRACE(start.name);
    const fs::path row = scratch / start.name;
    const fs::path game = row / "game";
    fs::create_directories(game / "Library/StoreKit");
    std::ofstream(game / "Library/StoreKit/transactions.plist") << "not a property list";
    // The shell closes the descriptors and becomes the game, keeping its process.
    const fs::path program = row / "start";
    std::ofstream(program) << "#!/bin/sh\nexec '" << VORLIX_GAME_BINARY << "' " << start.redirections << "\n";
    fs::permissions(program, fs::perms::owner_all);

    // The run's view dumps and Game Center store lie beside the game's folder, in the row's own.
    xsupport::GameProcess run(program.string(), xvfb.display(), {{"VORLIX_CONTAINER", game.string()}}, row);
    ASSERT_TRUE(xsupport::waitUntil([&] {
      const xsupport::ViewTree tree = xsupport::ViewTree::parse(run.viewTree());
      return tree.shown(tree.withImage("shared-og-uni-btn-red-1player.png"));
    })) << "the menu came";
    for (const int fd : start.closed) {
      std::error_code failure;
      EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(run.pid()) + "/fd/" + std::to_string(fd), failure),
                "/dev/null")
          << "descriptor " << fd;
    }
    const std::string logged = "[" + std::to_string(run.pid()) + "] ";
    EXPECT_TRUE(run.stop()) << "the quit saved and ended with status 0";

    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
      if (!entry.is_regular_file()) continue;
      const std::string relative = entry.path().lexically_relative(game).string();
      files.push_back(relative);
      if (!relative.ends_with(".damaged")) {
        EXPECT_EQ(damageOf(entry.path()), "") << relative;
      }
      EXPECT_EQ(contentsOf(entry.path()).find(logged), std::string::npos) << relative << " holds a log line";
    }
    for (const char* saved : {"Library/Preferences/net.vorlix.mac.plist", "Library/Application Support/Vorlix/vorlix.dat",
                              "Library/StoreKit/transactions.plist.damaged"})
      EXPECT_NE(std::find(files.begin(), files.end(), saved), files.end()) << saved << " was not written";
  }
}

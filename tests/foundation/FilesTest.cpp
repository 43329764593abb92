#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <fstream>
#include <filesystem>
#include <optional>
#include <string>

#include "../PeakResidentGrowth.h"
#include "../ScopedEnvironment.h"
#include "DamagedFile.h"
#include "FileContents.h"
#include "NSData.h"
#include "NSFileManager.h"
#include "NSNotificationCenter.h"
#include "NSPathUtilities.h"
#include "NSStringFile.h"
#include "OpenedFile.h"
#include "PrivateFolders.h"
#include "PropertyListFile.h"
#include "StorageTestFolder.h"

namespace fs = std::filesystem;

namespace {

Data bytesOf(std::string_view text) { return Data(text.begin(), text.end()); }

std::size_t entriesIn(const std::string& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

}  // namespace

using FilesData = StorageTest;

TEST_F(FilesData, AtomicWriteReplacesTheFileAndKeepsItsMode) {
  const std::string path = root_ + "/file.bin";
  ASSERT_TRUE(NSData::writeToFile_atomically(bytesOf("first"), path, true));
  ::chmod(path.c_str(), 0600);
  ASSERT_TRUE(NSData::writeToFile_atomically(bytesOf("second"), path, true));
  EXPECT_EQ(readFile(path), "second");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(entriesIn(root_), 1u) << "no temporary file is left behind";
}

// What the game writes is the player's own: a file it makes is readable and writable by its
// owner alone whatever the umask (077 included, and the usual 022); one that was there keeps the
// mode its player gave it.
TEST_F(FilesData, AFileTheGameMakesIsItsOwnersAlone) {
  const struct {
    mode_t umask;
    bool atomically;
  } cases[] = {{022, true}, {022, false}, {077, true}, {077, false}, {0, true}};
  for (const auto& c : cases) {
    const std::string made = root_ + "/made.plist";
    const std::string opened = root_ + "/opened.plist";
    writeFile(opened, "before");
    ::chmod(opened.c_str(), 0644);
    const mode_t oldMask = ::umask(c.umask);
    const bool written = NSData::writeToFile_atomically(bytesOf("new"), made, c.atomically) &&
                         NSData::writeToFile_atomically(bytesOf("again"), opened, c.atomically);
    ::umask(oldMask);
    ASSERT_TRUE(written) << c.umask;
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms(0600))
        << "umask " << c.umask << (c.atomically ? ", atomically" : "");
    EXPECT_EQ(fs::status(opened).permissions() & fs::perms::all, fs::perms(0644))
        << "umask " << c.umask << (c.atomically ? ", atomically" : "");
    EXPECT_EQ(readFile(opened), "again");
    fs::remove(made);
    fs::remove(opened);
  }
}

TEST_F(FilesData, AFailedAtomicWriteLeavesTheOldFileAndNoTemporary) {
  const std::string path = root_ + "/keep.dat";
  ASSERT_TRUE(NSData::writeToFile_atomically(bytesOf("old contents"), path, true));
  for (const auto step : {NSData::WriteStep::CreateTemporary, NSData::WriteStep::Write, NSData::WriteStep::Sync,
                          NSData::WriteStep::Rename}) {
    NSData::failAtomicWritesAtStepForTesting(step);
    EXPECT_FALSE(NSData::writeToFile_atomically(bytesOf("new contents"), path, true)) << static_cast<int>(step);
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(entriesIn(root_), 1u);
  }
  NSData::failAtomicWritesAtStepForTesting(std::nullopt);
  EXPECT_TRUE(NSData::writeToFile_atomically(bytesOf("new contents"), path, true));
  EXPECT_EQ(readFile(path), "new contents");
}

// The one way out: a write goes over the regular file the path names, or through a link to the
// regular file it leads to (the link stays, as a dotfile manager made it), keeping that file's
// mode. Anything else standing at the path is moved aside as it is and the game told, never
// written through, and the new file is the player's alone, whatever the mode of what stood there.
TEST_F(FilesData, AWriteReplacesOnlyARegularFileAndMovesAnythingElseAside) {
  const std::string target = root_ + "/elsewhere/target";
  const struct {
    const char* what;
    std::function<void(const std::string&)> place;
    bool movedAside;
  } cases[] = {
      {"nothing", [](const std::string&) {}, false},
      {"a file of mode 0644", [](const std::string& p) { std::ofstream(p) << "old"; ::chmod(p.c_str(), 0644); }, false},
      {"a link to a file", [&](const std::string& p) { fs::create_symlink(target, p); }, false},
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, true},
      {"a link that loops", [](const std::string& p) { fs::create_symlink(p, p); }, true},
      {"a link to nothing", [&](const std::string& p) { fs::create_symlink(root_ + "/absent", p); }, true},
      {"a pipe of mode 0644", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, true},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, true},
  };
  std::vector<std::string> told;
  const int observer = 0;
  NSNotificationCenter::defaultCenter().addObserver(
      &observer, [&](const NSNotification& n) { told.push_back(n.userInfo()["path"].stringValue()); },
      DamagedFileKeptAsideNotification);
  for (const auto& c : cases) {
    fs::create_directories(root_ + "/elsewhere");
    std::ofstream(target) << "target";
    ::chmod(target.c_str(), 0640);
    const std::string path = root_ + "/saves/file.plist";
    fs::create_directories(root_ + "/saves");
    c.place(path);
    told.clear();
    const bool throughLink = std::string(c.what) == "a link to a file";
    ASSERT_TRUE(NSData::writeToFile_atomically(bytesOf("new"), path, true)) << c.what << ": " << std::strerror(errno);
    EXPECT_EQ(readFile(path), "new") << c.what;
    EXPECT_EQ(fs::is_symlink(path), throughLink) << c.what;
    EXPECT_EQ(readFile(target), throughLink ? "new" : "target") << c.what;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0) << c.what;
    EXPECT_TRUE(S_ISREG(info.st_mode)) << c.what;
    EXPECT_EQ(info.st_mode & 07777, throughLink ? 0640u : std::string(c.what) == "a file of mode 0644" ? 0644u : 0600u)
        << c.what;
    EXPECT_EQ(fs::exists(fs::symlink_status(path + ".damaged")), c.movedAside) << c.what;
    EXPECT_EQ(told, c.movedAside ? std::vector<std::string>{path} : std::vector<std::string>{}) << c.what;
    EXPECT_FALSE(fs::exists(root_ + "/absent")) << c.what << ": nothing made where a link pointed";
    fs::remove_all(root_ + "/saves");
    fs::remove_all(root_ + "/elsewhere");
  }
  NSNotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(FilesData, OnlyStaleTemporariesOfTheGamesOwnFilesAreSweptBesideThem) {
  const std::string preferences = root_ + "/Library/Preferences/net.vorlix.mac.plist";
  const std::string record = root_ + "/Library/Application Support/Vorlix/vorlix.dat";
  struct Case {
    const char* name;
    bool old;
    bool swept;
  };
  const Case cases[] = {
      {"Library/Preferences/.net.vorlix.mac.plist.tmp-a1B2c3", true, true},
      {"Library/Application Support/Vorlix/.vorlix.dat.tmp-Zz9yX8", true, true},
      {"Library/Preferences/.net.vorlix.mac.plist.tmp-q7W8e9", false, false},  // a write under way
      {"Library/Preferences/net.vorlix.mac.plist", true, false},
      {"Documents/.notes.tmp-backup", true, false},                        // not a file the game writes
      {"Documents/.vorlix.dat.tmp-before", true, false},                   // the right name, another folder
      {"Library/Preferences/Old/.net.vorlix.mac.plist.tmp-a1B2c3", true, false},  // below the folder
      {"Library/Application Support/Vorlix/.vorlix.dat.tmp-ab-cd!", true, false},  // no suffix mkstemp makes
      {"Library/Application Support/Vorlix/.vorlix.dat.tmp-a1B2c3d", true, false},
      {"Library/Application Support/Vorlix/.other.dat.tmp-a1B2c3", true, false},
  };
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const Case& c : cases) {
    writeFile(root_ + "/" + c.name, "bytes");
    if (c.old) fs::last_write_time(root_ + "/" + c.name, longAgo);
  }
  // The player's own file, linked under a temporary's name, is kept under both names.
  const std::string linked = root_ + "/Library/Preferences/.net.vorlix.mac.plist.tmp-LnK123";
  writeFile(root_ + "/Documents/mine", "the player's");
  fs::create_hard_link(root_ + "/Documents/mine", linked);
  fs::last_write_time(linked, longAgo);
  // A folder the game writes in that does not exist yet is no error.
  const std::string absent = root_ + "/Library/StoreKit/queue.plist";
  // A file the player linked to one of his own elsewhere is written through the link, its
  // temporaries made beside the file the link leads to: they are swept there.
  const std::string throughLink = root_ + "/Library/Preferences/linked.plist";
  writeFile(root_ + "/dotfiles/kept.plist", "the player's");
  fs::create_symlink(root_ + "/dotfiles/kept.plist", throughLink);
  const std::string leftByAWrite = root_ + "/dotfiles/.kept.plist.tmp-Dt0f1l";
  const std::string notOfTheGame = root_ + "/dotfiles/.linked.plist.tmp-Dt0f1l";
  for (const std::string& path : {leftByAWrite, notOfTheGame}) {
    writeFile(path, "bytes");
    fs::last_write_time(path, longAgo);
  }

  EXPECT_EQ(NSData::removeStaleTemporaryFiles({preferences, record, absent, throughLink}, 600), 3);
  EXPECT_FALSE(fs::exists(leftByAWrite));
  EXPECT_TRUE(fs::exists(notOfTheGame)) << "named after the link, not after the file it leads to";
  EXPECT_EQ(readFile(root_ + "/dotfiles/kept.plist"), "the player's");
  for (const Case& c : cases) EXPECT_EQ(fs::exists(root_ + "/" + c.name), !c.swept) << c.name;
  EXPECT_EQ(readFile(linked), "the player's");
  EXPECT_EQ(readFile(root_ + "/Documents/mine"), "the player's");
}

TEST_F(FilesData, WritesIntoAMissingFolderFailWithoutCreatingIt) {
  for (const bool atomically : {true, false}) {
    EXPECT_FALSE(NSData::writeToFile_atomically(bytesOf("x"), root_ + "/absent/file", atomically));
    EXPECT_FALSE(fs::exists(root_ + "/absent"));
  }
  EXPECT_FALSE(NSData::writeToFile_atomically(bytesOf("x"), "", true));
}

// Every read goes through one reader: what stands at the path is refused, with a reason,
// unless it is a regular file (or a link to one) within the caller's limit; a pipe is refused at
// once rather than waited on, a sparse file of 100 GB before a byte of it is allocated, and a
// file whose size says less than it holds (as /proc's do) after limit + 1 bytes.
TEST_F(FilesData, TheReaderTakesOnlyARegularFileWithinItsLimit) {
  using Refusal = FileContents::Refusal;
  writeFile(root_ + "/ten", "0123456789");
  writeFile(root_ + "/empty", "");
  ASSERT_EQ(::mkfifo((root_ + "/pipe").c_str(), 0600), 0);
  fs::create_symlink("ten", root_ + "/link to ten");
  fs::create_symlink("/dev/zero", root_ + "/link to zero");
  fs::create_symlink("loop", root_ + "/loop");
  fs::create_symlink("nothing", root_ + "/link to nothing");
  std::ofstream(root_ + "/sparse").close();
  ASSERT_EQ(::truncate((root_ + "/sparse").c_str(), 100LL << 30), 0) << "a sparse file of 100 GB";
  const struct {
    std::string path;
    std::size_t limit;
    Refusal refusal;
    const char* bytes;
  } cases[] = {
      {root_ + "/ten", 10, Refusal::None, "0123456789"},
      {root_ + "/ten", 9, Refusal::TooLarge, ""},
      {root_ + "/empty", 0, Refusal::None, ""},
      {root_ + "/link to ten", 10, Refusal::None, "0123456789"},
      {root_ + "/missing", 10, Refusal::Missing, ""},
      {root_ + "/link to nothing", 10, Refusal::Missing, ""},
      {"", 10, Refusal::Missing, ""},
      {root_, 10, Refusal::NotRegular, ""},
      {root_ + "/pipe", 10, Refusal::NotRegular, ""},
      {root_ + "/link to zero", 1 << 20, Refusal::NotRegular, ""},
      {root_ + "/loop", 10, Refusal::Unreadable, ""},
      {root_ + "/ten/below", 10, Refusal::Unreadable, ""},
      {root_ + "/sparse", 64u << 20, Refusal::TooLarge, ""},
      {"/proc/self/status", 16, Refusal::TooLarge, ""},
      // No limit at all: limit + 1 has no room, and the file is read whole all the same.
      {root_ + "/ten", SIZE_MAX, Refusal::None, "0123456789"},
      {root_ + "/empty", SIZE_MAX, Refusal::None, ""},
  };
  for (const auto& c : cases) {
    const FileContents read = FileContents::read(c.path, c.limit);
    EXPECT_EQ(read.refusal(), c.refusal) << c.path << " within " << c.limit;
    EXPECT_EQ(std::string(read.data().begin(), read.data().end()), c.bytes) << c.path;
    EXPECT_EQ(read.reason().empty(), c.refusal == Refusal::None) << c.path << ": " << read.reason();
    // NSData's callers are told the same reason.
    std::string reason = "stale";
    EXPECT_EQ(NSData::dataWithContentsOfFile(c.path, c.limit, &reason).has_value(), c.refusal == Refusal::None) << c.path;
    EXPECT_EQ(reason, read.reason()) << c.path;
  }
  EXPECT_EQ(FileContents::read("/proc/self/status", SIZE_MAX).refusal(), Refusal::None) << "a file whose size says 0";
  EXPECT_FALSE(FileContents::read("/proc/self/status", 64 * 1024).data().empty()) << "read past its size of 0";
}

// The one opener every reader gets its descriptor from (the bytes, the pictures, the sounds): a
// descriptor of the regular file the path leads to, its size, or a refusal with its reason,
// each at once (a pipe is never waited on) and before a byte is read.
TEST_F(FilesData, TheOneOpenerGivesOnlyARegularFileWithinItsLimit) {
  using Refusal = OpenedFile::Refusal;
  writeFile(root_ + "/ten", "0123456789");
  ASSERT_EQ(::mkfifo((root_ + "/pipe").c_str(), 0600), 0);
  fs::create_directory(root_ + "/folder");
  fs::create_symlink("ten", root_ + "/link to ten");
  fs::create_symlink("nothing", root_ + "/link to nothing");
  std::ofstream(root_ + "/sparse").close();
  ASSERT_EQ(::truncate((root_ + "/sparse").c_str(), 100LL << 30), 0) << "a sparse file of 100 GB";
  const struct {
    std::string name;
    std::uint64_t limit;
    Refusal refusal;
    const char* reason;  // a part of the reason told
  } cases[] = {
      {"ten", 10, Refusal::None, ""},
      {"link to ten", 10, Refusal::None, ""},
      {"ten", 9, Refusal::TooLarge, "more than the 9 bytes"},
      {"pipe", 10, Refusal::NotRegular, "pipe"},
      {"folder", 10, Refusal::NotRegular, "folder"},
      {"sparse", 256u << 20, Refusal::TooLarge, "more than the 268435456 bytes"},
      {"sparse", OpenedFile::kAnySize, Refusal::None, ""},
      {"link to nothing", 10, Refusal::Missing, "No such file"},
  };
  for (const auto& c : cases) {
    const OpenedFile file = OpenedFile::open(root_ + "/" + c.name, c.limit);
    EXPECT_EQ(file.refusal(), c.refusal) << c.name << " within " << c.limit;
    EXPECT_NE(file.reason().find(c.reason), std::string::npos) << c.name << ": " << file.reason();
    EXPECT_EQ(file.descriptor() >= 0, c.refusal == Refusal::None) << c.name;
    if (c.refusal != Refusal::None || c.name == "sparse") continue;
    // The descriptor is the file's: its size and its bytes.
    EXPECT_EQ(file.size(), 10u) << c.name;
    char bytes[16] = {};
    EXPECT_EQ(::pread(file.descriptor(), bytes, sizeof bytes, 0), 10) << c.name;
    EXPECT_STREQ(bytes, "0123456789") << c.name;
  }
}

TEST_F(FilesData, ASliceIsReadFromARegularFileOnlyAndNeverPastItsEnd) {
  using Refusal = FileContents::Refusal;
  writeFile(root_ + "/ten", "0123456789");
  ASSERT_EQ(::mkfifo((root_ + "/pipe").c_str(), 0600), 0);
  std::ofstream(root_ + "/sparse").close();
  ASSERT_EQ(::truncate((root_ + "/sparse").c_str(), 100LL << 30), 0) << "a sparse file of 100 GB";
  const struct {
    std::string path;
    std::uint64_t offset;
    std::size_t length;
    Refusal refusal;
    std::string bytes;
  } cases[] = {
      {root_ + "/ten", 3, 4, Refusal::None, "3456"},
      {root_ + "/ten", 8, 64 * 1024, Refusal::None, "89"},
      {root_ + "/ten", 10, 5, Refusal::None, ""},
      {root_ + "/ten", std::uint64_t{1} << 62, 5, Refusal::None, ""},
      {root_ + "/sparse", (100ULL << 30) - 2, 1 << 30, Refusal::None, std::string(2, '\0')},
      {root_ + "/pipe", 0, 10, Refusal::NotRegular, ""},
      {root_, 0, 10, Refusal::NotRegular, ""},
      {root_ + "/missing", 0, 10, Refusal::Missing, ""},
  };
  for (const auto& c : cases) {
    const std::uint64_t grown = testsupport::peakResidentGrowthAcross([&] {
      const FileContents slice = FileContents::readSlice(c.path, c.offset, c.length);
      EXPECT_EQ(slice.refusal(), c.refusal) << c.path << " at " << c.offset;
      EXPECT_EQ(std::string(slice.data().begin(), slice.data().end()), c.bytes) << c.path << " at " << c.offset;
    });
    // Nothing near a gigabyte asked past a sparse file's end is ever held.
    EXPECT_LT(grown, 16u << 20) << c.path << " at " << c.offset;
  }
}

TEST_F(FilesData, TextFilesAreCheckedAgainstTheirEncoding) {
  writeFile(root_ + "/ascii.txt", "apple\r\nbanana\r\n");
  writeFile(root_ + "/accent.txt", "caf\xC3\xA9");
  writeFile(root_ + "/broken.txt", "caf\xE9");
  using NSString::stringWithContentsOfFile_encoding;
  EXPECT_EQ(stringWithContentsOfFile_encoding(root_ + "/ascii.txt", NSASCIIStringEncoding, 64), "apple\r\nbanana\r\n");
  EXPECT_FALSE(stringWithContentsOfFile_encoding(root_ + "/accent.txt", NSASCIIStringEncoding, 64));
  EXPECT_EQ(stringWithContentsOfFile_encoding(root_ + "/accent.txt", NSUTF8StringEncoding, 64), "caf\xC3\xA9");
  EXPECT_FALSE(stringWithContentsOfFile_encoding(root_ + "/broken.txt", NSUTF8StringEncoding, 64));
  EXPECT_FALSE(stringWithContentsOfFile_encoding(root_ + "/missing.txt", NSASCIIStringEncoding, 64));
}

using FilesManager = StorageTest;

TEST_F(FilesManager, CreatesEveryLevelOnlyWhenAsked) {
  const auto manager = NSFileManager::defaultManager();
  const std::string deep = root_ + "/a/b/c";
  Ref<NSError> error;
  EXPECT_FALSE(manager->createDirectoryAtPath_withIntermediateDirectories_attributes_error(deep, false, {}, &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), NSFileNoSuchFileError);
  EXPECT_NE(error->localizedDescription().find(deep), std::string::npos);

  EXPECT_TRUE(manager->createDirectoryAtPath_withIntermediateDirectories_attributes_error(deep, true, {}, nullptr));
  bool isDirectory = false;
  EXPECT_TRUE(manager->fileExistsAtPath(deep, &isDirectory));
  EXPECT_TRUE(isDirectory);
  // An existing folder is fine with intermediates and an error without, as on the platform.
  EXPECT_TRUE(manager->createDirectoryAtPath_withIntermediateDirectories_attributes_error(deep, true, {}, nullptr));
  EXPECT_FALSE(manager->createDirectoryAtPath_withIntermediateDirectories_attributes_error(deep, false, {}, &error));
  EXPECT_EQ(error->code(), NSFileWriteFileExistsError);

  writeFile(root_ + "/plain", "x");
  EXPECT_FALSE(
      manager->createDirectoryAtPath_withIntermediateDirectories_attributes_error(root_ + "/plain", true, {}, nullptr));
  EXPECT_TRUE(manager->fileExistsAtPath(root_ + "/plain", &isDirectory));
  EXPECT_FALSE(isDirectory);
}

TEST_F(FilesManager, RemovesAndMovesWithoutOverwriting) {
  const auto manager = NSFileManager::defaultManager();
  writeFile(root_ + "/tree/inner/file", "inside");
  writeFile(root_ + "/source", "source");
  writeFile(root_ + "/target", "target");

  Ref<NSError> error;
  EXPECT_FALSE(manager->moveItemAtPath_toPath_error(root_ + "/source", root_ + "/target", &error));
  EXPECT_EQ(error->code(), NSFileWriteFileExistsError);
  EXPECT_EQ(readFile(root_ + "/source"), "source");
  EXPECT_EQ(readFile(root_ + "/target"), "target");

  EXPECT_TRUE(manager->moveItemAtPath_toPath_error(root_ + "/source", root_ + "/moved", nullptr));
  EXPECT_FALSE(manager->fileExistsAtPath(root_ + "/source"));
  EXPECT_EQ(readFile(root_ + "/moved"), "source");

  EXPECT_TRUE(manager->removeItemAtPath_error(root_ + "/tree", nullptr));
  EXPECT_FALSE(manager->fileExistsAtPath(root_ + "/tree"));
  EXPECT_FALSE(manager->removeItemAtPath_error(root_ + "/tree", &error));
  EXPECT_EQ(error->code(), NSFileNoSuchFileError);
}

TEST_F(FilesManager, ThereIsNoCloudContainerUnlessOneIsNamed) {
  const auto manager = NSFileManager::defaultManager();
  EXPECT_EQ(manager->URLForUbiquityContainerIdentifier(""), "");
  manager->setUbiquityContainerURL("file:///cloud/");
  EXPECT_EQ(manager->URLForUbiquityContainerIdentifier(""), "file:///cloud/");
  manager->setUbiquityContainerURL("");
}

// A looping link where a folder of the game's goes leads nowhere, ever: it is kept aside and the
// folder made, so the saves below it succeed; a link to nothing may lead to a disk not mounted
// yet, and stays as it is.
TEST_F(FilesManager, ALoopingLinkWhereAFolderGoesIsMovedAsideAndTheFolderMade) {
  const struct {
    const char* what;
    std::string linkTarget;
    bool made;
  } cases[] = {{"a link that loops", root_ + "/folder", true}, {"a link to nothing", root_ + "/unmounted", false}};
  for (const auto& c : cases) {
    const std::string folder = root_ + "/folder";
    fs::create_symlink(c.linkTarget, folder);
    std::error_code error;
    EXPECT_EQ(PrivateFolders::create(folder + "/below", error), c.made) << c.what << ": " << error.message();
    EXPECT_EQ(fs::is_directory(fs::symlink_status(folder + "/below")), c.made) << c.what;
    EXPECT_EQ(fs::is_symlink(folder + ".damaged"), c.made) << c.what;
    EXPECT_EQ(fs::is_symlink(folder), !c.made) << c.what;
    EXPECT_FALSE(fs::exists(root_ + "/unmounted")) << c.what << ": nothing made where the link led";
    fs::remove_all(folder);
    fs::remove(folder + ".damaged");
  }
}

using FilesPaths = StorageTest;

TEST_F(FilesPaths, TheContainerIsTheHomeAndHoldsTheStandardFolders) {
  EXPECT_EQ(NSHomeDirectory(), container_);
  for (const char* folder : {"Documents", "Library/Application Support", "Library/Preferences"})
    EXPECT_TRUE(fs::is_directory(container_ + "/" + folder)) << folder;
  EXPECT_FALSE(fs::exists(container_ + "/Library/Caches")) << "made only when the caches are asked for";

  const struct {
    NSSearchPathDirectory directory;
    const char* folder;
  } cases[] = {{NSDocumentDirectory, "Documents"},
               {NSLibraryDirectory, "Library"},
               {NSApplicationSupportDirectory, "Library/Application Support"},
               {NSCachesDirectory, "Library/Caches"}};
  for (const auto& c : cases) {
    EXPECT_EQ(NSSearchPathForDirectoriesInDomains(c.directory, NSUserDomainMask, true),
              std::vector<std::string>{container_ + "/" + c.folder});
    EXPECT_EQ(NSSearchPathForDirectoriesInDomains(c.directory, NSUserDomainMask, false),
              std::vector<std::string>{std::string("~/") + c.folder});
  }
  EXPECT_TRUE(NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSSearchPathDomainMask(8), true).empty());
  EXPECT_TRUE(fs::is_directory(container_ + "/Library/Caches"));
}

// Outside a moved container the caches live where the desktop keeps caches, never in the data
// folder; a relative XDG_CACHE_HOME is ignored, as XDG asks.
TEST_F(FilesPaths, TheCachesFollowXdgCacheHome) {
  setContainerDirectory("");
  const ScopedEnvironment container("VORLIX_CONTAINER", nullptr);
  const ScopedEnvironment dataHome("XDG_DATA_HOME", (root_ + "/data").c_str());
  const ScopedEnvironment home("HOME", (root_ + "/home").c_str());
  const struct {
    std::optional<std::string> cacheHome;
    std::string caches;
  } cases[] = {
      {root_ + "/cache/", root_ + "/cache/vorlix"},
      {"relative/cache", root_ + "/home/.cache/vorlix"},
      {std::nullopt, root_ + "/home/.cache/vorlix"},
  };
  for (const auto& c : cases) {
    const ScopedEnvironment xdgCache("XDG_CACHE_HOME", c.cacheHome ? c.cacheHome->c_str() : nullptr);
    setContainerDirectory("");  // forget the folders made for the previous case
    for (bool expandTilde : {true, false})
      EXPECT_EQ(NSSearchPathForDirectoriesInDomains(NSCachesDirectory, NSUserDomainMask, expandTilde),
                std::vector<std::string>{c.caches})
          << c.cacheHome.value_or("(unset)");
    EXPECT_TRUE(fs::is_directory(c.caches)) << c.caches;
  }
  EXPECT_EQ(NSHomeDirectory(), root_ + "/data/vorlix");
  EXPECT_FALSE(fs::exists(root_ + "/data/vorlix/Library/Caches")) << "no caches inside the data folder";
}

// Every folder the game makes for the player's files, from the data home down, is the owner's
// alone (0700), whatever the umask; a folder that was there already keeps its mode.
TEST_F(FilesPaths, EveryFolderTheGameMakesIsItsOwnersAlone) {
  const mode_t oldMask = ::umask(022);
  setContainerDirectory("");
  const ScopedEnvironment container("VORLIX_CONTAINER", nullptr);
  const ScopedEnvironment dataHome("XDG_DATA_HOME", (root_ + "/data home/share").c_str());
  const ScopedEnvironment cacheHome("XDG_CACHE_HOME", (root_ + "/cache home").c_str());
  const ScopedEnvironment home("HOME", (root_ + "/home").c_str());
  fs::create_directory(root_ + "/open");
  fs::permissions(root_ + "/open", fs::perms(0755), fs::perm_options::replace);

  const std::string game = NSHomeDirectory();
  EXPECT_EQ(game, root_ + "/data home/share/vorlix");
  NSSearchPathForDirectoriesInDomains(NSCachesDirectory, NSUserDomainMask, true);
  const auto manager = NSFileManager::defaultManager();
  EXPECT_TRUE(manager->createDirectoryAtPath_withIntermediateDirectories_attributes_error(game + "/Library/StoreKit", false,
                                                                                          {}, nullptr));
  EXPECT_TRUE(manager->createDirectoryAtPath_withIntermediateDirectories_attributes_error(game + "/Documents/a/b", true,
                                                                                          {}, nullptr));
  EXPECT_TRUE(
      manager->createDirectoryAtPath_withIntermediateDirectories_attributes_error(root_ + "/open/inner", true, {}, nullptr));
  // The settings make their folder again when it went.
  fs::remove_all(game + "/Library/Preferences");
  NSUserDefaults::resetStandardUserDefaults();
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, "made");
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->synchronize());
  ::umask(oldMask);

  const std::vector<std::string> made = {
      "data home", "data home/share", "data home/share/vorlix", "data home/share/vorlix/Documents",
      "data home/share/vorlix/Documents/a", "data home/share/vorlix/Documents/a/b", "data home/share/vorlix/Library",
      "data home/share/vorlix/Library/Application Support", "data home/share/vorlix/Library/Preferences",
      "data home/share/vorlix/Library/StoreKit", "cache home", "cache home/vorlix", "open/inner"};
  for (const std::string& folder : made) {
    ASSERT_TRUE(fs::is_directory(root_ + "/" + folder)) << folder;
    EXPECT_EQ(fs::status(root_ + "/" + folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
  }
  EXPECT_EQ(fs::status(root_ + "/open").permissions() & fs::perms::all, fs::perms(0755)) << "a folder that was there";
}

TEST_F(FilesPaths, TheGamesTildeMeansTheContainer) {
  const struct {
    const char* path;
    std::string expanded;
  } cases[] = {
      {"~", container_},
      {"~/Library/Application Support/Vorlix/vorlix.dat", container_ + "/Library/Application Support/Vorlix/vorlix.dat"},
      {"/absolute/path", "/absolute/path"},
      {"~someone/file", "~someone/file"},
      {"relative/~/path", "relative/~/path"},
  };
  for (const auto& c : cases) EXPECT_EQ(expandTildeInContainer(c.path), c.expanded) << c.path;
}

TEST_F(FilesPaths, TheContainerComesFromTheEnvironmentWhenNotSet) {
  setContainerDirectory("");
  {
    const ScopedEnvironment container("VORLIX_CONTAINER", (root_ + "/from-env/").c_str());
    EXPECT_EQ(NSHomeDirectory(), root_ + "/from-env");
  }
  {
    const ScopedEnvironment container("VORLIX_CONTAINER", nullptr);
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (root_ + "/xdg").c_str());
    EXPECT_EQ(NSHomeDirectory(), root_ + "/xdg/vorlix");
    EXPECT_TRUE(fs::is_directory(root_ + "/xdg/vorlix/Library/Preferences"));
  }
  {
    const ScopedEnvironment container("VORLIX_CONTAINER", nullptr);
    const ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    const ScopedEnvironment home("HOME", (root_ + "/home").c_str());
    EXPECT_EQ(NSHomeDirectory(), root_ + "/home/.local/share/vorlix");
  }
}

using FilesPropertyList = StorageTest;

TEST_F(FilesPropertyList, CollectionsReadBackFromTheirFiles) {
  const Value dict(Dictionary{{Value("frames"), Value(Array{Value("a.png"), Value("b.png")})}});
  const std::string path = NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true)[0] + "/appstorage";
  ASSERT_TRUE(PropertyListFile::writeToFile_atomically(dict, path, true));
  EXPECT_EQ(readFile(path).rfind("<?xml", 0), 0u) << "written as XML, as the platform's collections are";
  EXPECT_EQ(PropertyListFile::dictionaryWithContentsOfFile(path), dict);
  EXPECT_TRUE(PropertyListFile::arrayWithContentsOfFile(path).isNull()) << "the root is not an array";

  const Value array(Array{Value(1), Value("two")});
  ASSERT_TRUE(PropertyListFile::writeToFile_atomically(array, root_ + "/list.plist", false));
  EXPECT_EQ(PropertyListFile::arrayWithContentsOfFile(root_ + "/list.plist"), array);
}

TEST_F(FilesPropertyList, MissingOrDamagedFilesReadAsNull) {
  writeFile(root_ + "/damaged.plist", "<?xml version=\"1.0\"?><plist><dict><key>");
  EXPECT_TRUE(PropertyListFile::dictionaryWithContentsOfFile(root_ + "/missing.plist").isNull());
  EXPECT_TRUE(PropertyListFile::dictionaryWithContentsOfFile(root_ + "/damaged.plist").isNull());

  std::string error;
  EXPECT_FALSE(PropertyListFile::propertyListWithContentsOfFile(root_ + "/missing.plist", &error));
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(PropertyListFile::propertyListWithContentsOfFile(root_ + "/damaged.plist", &error));
  EXPECT_NE(error.find("damaged.plist"), std::string::npos) << error;

  EXPECT_FALSE(PropertyListFile::writeToFile_atomically(Value(Dictionary{{Value(1), Value(2)}}), root_ + "/bad", true));
  EXPECT_FALSE(fs::exists(root_ + "/bad"));
}

TEST_F(FilesData, TheSameDamagedBytesAreKeptOnceAndNoOtherCopyIsReplaced) {
  // Five starts meet the same damage and make one copy; other bytes get a copy of their own,
  // and bytes met again after them go onto the copy that holds them, wherever it lies.
  const std::string folder = root_ + "/kept";
  const std::string path = folder + "/queue.plist";
  const struct {
    const char* bytes;
    const char* keptAs;
  } starts[] = {
      {"damaged", ".damaged"}, {"damaged", ".damaged"}, {"damaged", ".damaged"}, {"damaged", ".damaged"},
      {"damaged", ".damaged"}, {"damaged too", ".damaged-2"}, {"damage", ".damaged-3"}, {"damaged too", ".damaged-2"},
      {"damaged", ".damaged"},
  };
  for (const auto& start : starts) {
    writeFile(path, start.bytes);
    EXPECT_EQ(DamagedFile::moveAside(path, "A test file", "it is damaged"), path + start.keptAs) << start.bytes;
    EXPECT_FALSE(fs::exists(path));
  }
  EXPECT_EQ(entriesIn(folder), 3u);
  EXPECT_EQ(readFile(path + ".damaged"), "damaged");
  EXPECT_EQ(readFile(path + ".damaged-2"), "damaged too");
  EXPECT_EQ(readFile(path + ".damaged-3"), "damage");
}

// Bytes kept aside by keepAside stay at their place too, until the new file is renamed over
// them: at no moment does the path hold nothing. Kept again (a start killed before the
// replacement), they make no second copy; a link to nothing is kept as the link.
TEST_F(FilesData, KeptAsideTheFileStaysAtItsPlaceUntilItIsReplaced) {
  const std::string folder = root_ + "/kept";
  const std::string path = folder + "/identity.plist";
  fs::create_directories(folder);
  writeFile(path, "damaged");
  for (int start = 0; start < 2; ++start) {
    EXPECT_EQ(DamagedFile::keepAside(path, "A test file", "it is damaged"), path + ".damaged");
    EXPECT_EQ(readFile(path), "damaged");
    EXPECT_EQ(readFile(path + ".damaged"), "damaged");
    EXPECT_EQ(entriesIn(folder), 2u);
  }
  ASSERT_TRUE(NSData::writeToFile_atomically(bytesOf("new"), path, true));
  EXPECT_EQ(readFile(path), "new");
  EXPECT_EQ(readFile(path + ".damaged"), "damaged");

  const std::string link = folder + "/link.plist";
  fs::create_symlink(root_ + "/absent", link);
  EXPECT_EQ(DamagedFile::keepAside(link, "A test file", "it leads nowhere"), link + ".damaged");
  EXPECT_EQ(fs::read_symlink(link + ".damaged"), root_ + "/absent");
  EXPECT_TRUE(fs::is_symlink(link));
}

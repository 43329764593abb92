// Every sound of the bundle, the effects and the music, standing as a pipe, a folder or a sparse
// file of 100 GB, in a copy of the bundle the game is started from: each start shows its first
// screen about as soon as a clean start of the same copy does, ends with status 0 at the quit,
// and tells, for every sound the start opens (the effects loaded at start-up and the menu's
// music), that it is not played and why.
//
// One start per form, every sound in that form at once: a start takes seconds, and one per
// sound and form (222) would take most of CI's time, while each refusal is told by the sound's
// own name and a single sound waited on would hold the whole start. The effects a start does
// not open (loaded when first played in a game) go through the same loader, which
// BundleSoundsTest tries on every sound of the bundle in these forms.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BundleManifest.h"
#include "StartRun.h"
#include "model/ResourceManager.h"

namespace {

using namespace startrun;

const struct {
  const char* name;
  Form form;
  const char* reason;  // as the game tells it
} kForms[] = {
    {"a pipe", Form::Pipe, "it is a pipe, not a file"},
    {"a folder", Form::Folder, "it is a folder, not a file"},
    {"a sparse file of 100 GB", Form::HugeSparseFile, "it holds more than the "},
};

class SoundFilesRun : public StartRun {
 protected:
  void SetUp() override {
    StartRun::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const ManifestFile& file : BundleManifest::files())
      if (file.kind == "caf" || file.kind == "mp3") sounds_.push_back(file.name);
    // The clean start runs a copy too, read as the forms' copies are.
    program_ = programCopy(scratch_ / "clean program");
  }
  std::string scratchName() const override { return "vorlix sound files"; }

  // A copy of the game whose bundle has every sound in `form`; its program.
  fs::path programWith(Form form, const fs::path& folder) const {
    const fs::path program = programCopy(folder);
    for (const std::string& sound : sounds_) {
      const fs::path path = folder / fs::path(VORLIX_BUNDLE_DIR).filename() / sound;
      // The copy's file is a link to the build's: the form takes its place, the build's stays.
      shape(form, path);
      // Readable by the game's user, as the bundle's own files are.
      ::chmod(path.c_str(), form == Form::Folder ? 0755 : 0644);
    }
    return program;
  }

  // A new player's folders at `row`, the game's user's own.
  fs::path freshRow(const fs::path& row) const {
    std::error_code ignored;
    fs::remove_all(row, ignored);
    fs::create_directories(row / "game");
    giveTo(row / "game", user_.value_or(::geteuid()));
    return row;
  }

  // Whether a sound is opened by every start: an effect loaded at start-up, or the menu's music.
  static bool openedAtStart(const std::string& sound) {
    const auto preloaded = ResourceManager::preloadedEffects();
    return sound.ends_with(".mp3") || std::find(preloaded.begin(), preloaded.end(), sound) != preloaded.end();
  }

  std::vector<std::string> sounds_;
};

TEST_F(SoundFilesRun, EverySoundInEachFormStartsQuitsAndIsTold) {
  ASSERT_GE(sounds_.size(), 73u) << "the bundle's effects and music";
  ASSERT_EQ(std::count_if(sounds_.begin(), sounds_.end(), openedAtStart), 65) << "64 effects loaded at start-up and the music";
  const Run clean = run(freshRow(scratch_ / "clean"));
  ASSERT_TRUE(clean.secondsToMenu && clean.exitedWithZero) << "a clean start:\n" << clean.log;
  EXPECT_EQ(clean.log.find("is not played"), std::string::npos) << "a clean start refuses no sound:\n" << clean.log;

  for (const auto& form : kForms) {
    SCOPED_TRACE(std::string("every sound as ") + form.name);
    const fs::path folder = scratch_ / form.name;
    const fs::path program = programWith(form.form, folder / "program");
    const Run start = run(freshRow(folder / "row"), {}, program);
    EXPECT_TRUE(start.secondsToMenu) << "the menu never came:\n" << start.log;
    if (start.secondsToMenu) {
      EXPECT_TRUE(startsAsSoonAsACleanStart(*clean.secondsToMenu, *start.secondsToMenu, [&] {
        return std::pair{run(freshRow(scratch_ / "again" / "clean")), run(freshRow(scratch_ / "again" / "form"), {}, program)};
      }));
    }
    EXPECT_TRUE(start.exitedWithZero) << start.log;
    for (const std::string& sound : sounds_) {
      if (openedAtStart(sound)) {
        EXPECT_NE(start.log.find("/" + sound + " is not played: " + form.reason), std::string::npos)
            << sound << ": the refusal is told:\n" << start.log;
      }
    }
  }
}

}  // namespace

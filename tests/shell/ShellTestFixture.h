#pragma once
// A fixture for the shell's tests: a fresh game folder (user defaults), the built bundle, a
// ManualClock with an empty run loop, and OpenAL pointed at its wave writer with no file, so
// the counters' loop sounds play nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "../audiosupport/AudioTestSupport.h"
#include "Clock.h"
#include "NSBundle.h"
#include "NSPathUtilities.h"
#include "NSRunLoop.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "UIViewAnimator.h"
#include "UIWindow.h"

class ShellTest : public ::testing::Test {
 protected:
  static constexpr double kStart = 400000000;  // 2013-09-04, a plain weekday

  void SetUp() override {
    setenv("VORLIX_TEST", "1", 1);
    static int serial = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("vorlix-shell-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(container());
    setContainerDirectory(container().string());
    NSUserDefaults::resetStandardUserDefaults();
    NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
    clock_ = std::make_shared<ManualClock>(kStart);
    Clock::install(clock_);
    loop().cancelAll();
    window_ = UIWindow::create(CGRectMake(0, 0, 1440, 810));
    window_->makeKeyAndVisible();
  }

  void TearDown() override {
    UIViewAnimator::shared().finishAll();
    while (auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    loop().cancelAll();
    Clock::install(nullptr);
    NSUserDefaults::resetStandardUserDefaults();
    setContainerDirectory("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static NSRunLoop& loop() { return NSRunLoop::mainRunLoop(); }
  // Runs the loop for that many seconds of the manual clock.
  void advance(double seconds) { loop().advanceBy(seconds); }
  double now() const { return clock_->now(); }

  // The game's folder, one down in the test's: what the game keeps beside it (the shared Game
  // Center store) stays in the test's folder too.
  std::filesystem::path container() const { return folder_ / "container"; }

  std::shared_ptr<ManualClock> clock_;
  std::filesystem::path folder_;
  Ref<UIWindow> window_;
};

namespace shelltest {
// Before the first OpenAL call of the program: no device, every play answers SENoPlay.
inline const bool kSilent = (audiotest::useNoDevice(), true);
}  // namespace shelltest

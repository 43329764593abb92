#pragma once
// A fixture for tests that drive the main run loop by hand: a ManualClock at a fixed start and
// an empty loop before and after each test, so no call leaks from one test into the next.
#include <gtest/gtest.h>

#include <memory>

#include "Clock.h"
#include "NSRunLoop.h"

class ManualRunLoopTest : public ::testing::Test {
 protected:
  static constexpr double kStart = 1000;

  void SetUp() override {
    clock_ = std::make_shared<ManualClock>(kStart);
    Clock::install(clock_);
    loop().cancelAll();
  }
  void TearDown() override {
    loop().cancelAll();
    Clock::install(nullptr);
  }

  static NSRunLoop& loop() { return NSRunLoop::mainRunLoop(); }
  double now() const { return clock_->now(); }

  std::shared_ptr<ManualClock> clock_;
};

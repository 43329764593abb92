/*
 * Checks how an interrupt target group hands its mute and enabled states to its targets, using a
 * target that records each call it gets.
 */
#include <gtest/gtest.h>

#include "sound/SEAudioInterruptTargetGroup.h"

namespace {

struct CountingTarget : SEAudioInterruptProtocol {
  bool mute() const override { return muted; }
  void setMute(bool m) override {
    muted = m;
    ++muteCalls;
  }
  bool enabled() const override { return on; }
  void setEnabled(bool e) override {
    on = e;
    ++enableCalls;
  }
  bool muted = false;
  bool on = true;
  int muteCalls = 0;
  int enableCalls = 0;
};

TEST(SEAudioInterruptTargetGroup, PassesChangesOnOnceAndBringsNewTargetsInLine) {
  SEAudioInterruptTargetGroup group;
  auto first = std::make_shared<CountingTarget>();
  group.addAudioInterruptTarget(first);
  // Joining already passes the group's state on, which is call one; of the two equal setMute(true)
  // calls below just one arrives, making two.
  EXPECT_EQ(first->muteCalls, 1);
  group.setMute(true);
  group.setMute(true);
  EXPECT_EQ(first->muteCalls, 2);
  EXPECT_TRUE(first->muted);

  group.setEnabled(false);
  auto second = std::make_shared<CountingTarget>();
  group.addAudioInterruptTarget(second);
  EXPECT_TRUE(second->muted);
  EXPECT_FALSE(second->on);

  group.removeAudioInterruptTarget(first);
  group.setMute(false);
  // A removed target keeps the state it had last.
  EXPECT_TRUE(first->muted);
  EXPECT_FALSE(second->muted);
}

}  // namespace

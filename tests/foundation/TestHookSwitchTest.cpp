// The switches tests turn on through the environment: each is on only when set to 1, and any
// other value is refused with one line on the standard error and taken as off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../ScopedEnvironment.h"
#include "TestHookSwitch.h"

namespace {

// Every switch the game reads, as the README lists them.
constexpr const char* kSwitches[] = {
    "VORLIX_WRITES_FAIL", "VORLIX_OFFLINE",    "VORLIX_MAIL_ABSENT",
    "VORLIX_SOCIAL_ABSENT", "VORLIX_FAST_START", "VORLIX_DEVELOPER",
    "VORLIX_STOREKIT_EXIT_AFTER_STORE", "VORLIX_STOREKIT_EXIT_BEFORE_FINISH", "VORLIX_TEST",
};

// Values a player or a script may well mean as "off" or as "on": only "1" is on.
constexpr struct {
  const char* text;
  bool on;
} kValues[] = {
    {"1", true}, {"0", false}, {"yes", false}, {"true", false}, {"on", false}, {" 1", false}, {"1 ", false}, {"01", false}, {"2", false},
};

std::string told(const char* name, bool* on) {
  testing::internal::CaptureStderr();
  *on = TestHookSwitch::isOn(name);
  return testing::internal::GetCapturedStderr();
}

TEST(TestHookSwitchTest, EachSwitchIsOnOnlyAtOneAndRefusesAnyOtherValueInOneLine) {
  for (const char* name : kSwitches) {
    for (const auto& value : kValues) {
      const ScopedEnvironment set(name, value.text);
      bool on = false;
      const std::string said = told(name, &on);
      EXPECT_EQ(on, value.on) << name << "=" << value.text;
      if (value.on) {
        EXPECT_EQ(said, "") << name << "=" << value.text;
      } else {
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << name << "=" << value.text << ": " << said;
        EXPECT_NE(said.find(std::string(name) + "=" + value.text), std::string::npos) << said;
      }
    }
  }
}

TEST(TestHookSwitchTest, AnUnsetOrEmptySwitchIsOffAndSaysNothing) {
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    const ScopedEnvironment set("VORLIX_WRITES_FAIL", value);
    bool on = true;
    EXPECT_EQ(told("VORLIX_WRITES_FAIL", &on), "");
    EXPECT_FALSE(on);
  }
}

// Some switches are read at every use (mail, at each message): a refused value is told once.
TEST(TestHookSwitchTest, ARefusedValueReadAgainIsNotToldAgain) {
  const ScopedEnvironment set("VORLIX_MAIL_ABSENT", "absent");
  bool on = true;
  EXPECT_NE(told("VORLIX_MAIL_ABSENT", &on), "");
  EXPECT_FALSE(on);
  EXPECT_EQ(told("VORLIX_MAIL_ABSENT", &on), "");
  EXPECT_FALSE(on);
}

}  // namespace

#pragma once
// A test hook that turns one of the game's behaviours on through the environment: writes that
// fail (VORLIX_WRITES_FAIL), a network that is down (VORLIX_OFFLINE), no mail or social service
// (VORLIX_MAIL_ABSENT, VORLIX_SOCIAL_ABSENT), a start without the intro (VORLIX_FAST_START), the
// developer's buttons (VORLIX_DEVELOPER), the store's fail-points
// (VORLIX_STOREKIT_EXIT_AFTER_STORE, VORLIX_STOREKIT_EXIT_BEFORE_FINISH), and the test runs'
// own switch (VORLIX_TEST, under which nothing is handed to the desktop). A switch is on only
// when set to 1: read as "set at all", VORLIX_WRITES_FAIL=0 made every write fail. Any other
// value is told in one line on the standard error and taken as off.
#include <string_view>

class TestHookSwitch {
 public:
  // Whether the variable is set to 1. Unset or empty: off, said nothing. A value refused is told
  // the first time it is read, however often the switch is read again. A name missing from the
  // table is a fault of the caller, told and taken as off.
  static bool isOn(std::string_view name);
};

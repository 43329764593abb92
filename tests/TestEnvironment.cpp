// Linked into every test program: tests never touch the player's real game folder. Anything
// that forgets to point the container at a temporary folder lands in the build tree instead.
//
// The game's switches left in the caller's environment (VORLIX_OFFLINE from a session of play,
// VORLIX_GC_STORE, VORLIX_CONTAINER ...) would change what the tests see, so a test program
// started from outside drops every VORLIX_ variable but the tests' own (kTestEnvironmentKept)
// and each test sets the switches it needs. It then marks the environment as the tests' own:
// a program it starts in turn (a second process, a death test's child) keeps what the test set
// for it.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kTestEnvironmentMark = "VORLIX_TEST_ENVIRONMENT";

// What the tests themselves read: the build's settings for a run (VORLIX_TEST, the PostgreSQL
// fixtures' addresses), where a developer asks for the pictures of a run to be kept, and the
// earlier release's program that scripts/beside-previous-release runs beside this one.
constexpr std::string_view kTestEnvironmentKept[] = {
    "VORLIX_TEST",      "VORLIX_TEST_PG_URL",   "VORLIX_TEST_PG_TLS_FOLDER",
    "VORLIX_BOARD_PNG", "VORLIX_BOARD_PNG_DIR", "VORLIX_LINES_PNG",
    "VORLIX_SCENE_PNG", "VORLIX_ECONOMY_PNG_DIR", "VORLIX_TEST_PREVIOUS_GAME",
};

void testEnvironmentDropSwitches() {
  std::vector<std::string> dropped;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('='));
    if (!name.starts_with("VORLIX_")) continue;
    bool kept = false;
    for (const std::string_view k : kTestEnvironmentKept) kept |= name == k;
    if (!kept) dropped.emplace_back(name);
  }
  for (const std::string& name : dropped) unsetenv(name.c_str());
}

const bool kContainerSet = [] {
  if (!std::getenv(kTestEnvironmentMark)) {
    testEnvironmentDropSwitches();
    setenv(kTestEnvironmentMark, "1", 1);
  }
  setenv("VORLIX_CONTAINER", VORLIX_TEST_CONTAINER, /*overwrite=*/0);
  setenv("VORLIX_TEST", "1", 0);
  return true;
}();

}  // namespace

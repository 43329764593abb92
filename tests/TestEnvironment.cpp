// Linked into every test program: tests never touch the player's real game folder. Anything
// that forgets to point the container at a temporary folder lands in the build tree instead.
#include <cstdlib>

namespace {
const bool kContainerSet = [] {
  setenv("VORLIX_CONTAINER", VORLIX_TEST_CONTAINER, /*overwrite=*/0);
  setenv("VORLIX_TEST", "1", 0);
  return true;
}();
}  // namespace

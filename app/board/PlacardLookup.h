#pragma once
// What a placard of the word tube does when clicked: it looks its word up. The look-up belongs
// to the social subsystem, above the board; start-up installs it, and until then (and in a test
// that installs none) a click looks nothing up.
#include <memory>

class UIEvent;
class wordFoundView;

class PlacardLookup {
 public:
  virtual ~PlacardLookup() = default;
  virtual void lookupWord_forEvent(const wordFoundView&, UIEvent*) {}

  static PlacardLookup& current();
  // nullptr puts the one that looks nothing up back.
  static void install(std::shared_ptr<PlacardLookup> lookup);
};

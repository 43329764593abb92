#pragma once
// A clicked placard's word goes to the word look-up manager of the time (made on the first
// click, as the manager is).
#include "board/PlacardLookup.h"

class SocialPlacardLookup final : public PlacardLookup {
 public:
  void lookupWord_forEvent(const wordFoundView& placard, UIEvent* event) override;

  // Installs this as the board's placard look-up; called once at start-up.
  static void install();
};

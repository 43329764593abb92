#pragma once
// Looks a word of the word tube up in the system dictionary. The look-up itself comes with the
// social and look-up services; until then a request is accepted and nothing is shown.
#include "NSObject.h"

class UIEvent;
class wordFoundView;

class wordLookupManager : public NSObject {
 public:
  static Ref<wordLookupManager> instance();
  // Reads the placard's word, score and owner; shows the definition near the pointer.
  void lookupWord_forEvent(const wordFoundView& placard, UIEvent* event);
  std::string className() const override { return "wordLookupManager"; }
};

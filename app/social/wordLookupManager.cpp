#include "social/wordLookupManager.h"

Ref<wordLookupManager> wordLookupManager::instance() {
  static const Ref<wordLookupManager> shared = std::make_shared<wordLookupManager>();
  return shared;
}

void wordLookupManager::lookupWord_forEvent(const wordFoundView&, UIEvent*) {}

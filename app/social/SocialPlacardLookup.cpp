/*
 * Forwards the board's placard clicks to the shared word look-up manager, fetching that manager
 * anew on each click.
 */
#include "social/SocialPlacardLookup.h"

#include "social/wordLookupManager.h"

void SocialPlacardLookup::lookupWord_forEvent(const wordFoundView& placard, UIEvent* event) {
  wordLookupManager::instance()->lookupWord_forEvent(placard, event);
}

void SocialPlacardLookup::install() { PlacardLookup::install(std::make_shared<SocialPlacardLookup>()); }

/*
 * Calls sharedManager() only for its side effect and drops the result.
 */
#include "SEAsynchInitialiser.h"

#include "SEAudioManager.h"

void SEAsynchInitialiser::main() { SEAudioManager::sharedManager(); }

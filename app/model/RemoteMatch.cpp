/*
 * Answers every match request with null, whichever games are passed, so callers must check.
 */
#include "model/RemoteMatch.h"

Ref<RemoteMatch> RemoteMatch::remoteMatchWithGameStateModel_withDelegate(const Ref<gameStateModel>&,
                                                                        const Ref<gameStateModel>&) {
  return nullptr;
}

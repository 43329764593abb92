#pragma once
// What the manager's sources share: its notifications, the local alias in its texts, and the
// log line of a call whose failure changes nothing.
#include <string>

#include "GKTurnBasedMatch.h"
#include "NSError.h"
#include "Value.h"

namespace gamecenter {

inline constexpr int kQuit = GKTurnBasedParticipant::GKTurnBasedMatchOutcomeQuit;
inline constexpr int kWon = GKTurnBasedParticipant::GKTurnBasedMatchOutcomeWon;
inline constexpr int kLost = GKTurnBasedParticipant::GKTurnBasedMatchOutcomeLost;

// Posts `name` from the manager.
void post(const char* name, Value userInfo = {});
// The local player's alias as the player records hold it.
std::string localAlias();
// A localized format with the alias as its one argument.
std::string withAlias(const char* key, const std::string& alias);
// Logs a failed call whose failure the player need not hear of.
void logIgnored(const char* what, const Ref<NSError>& error);

}  // namespace gamecenter

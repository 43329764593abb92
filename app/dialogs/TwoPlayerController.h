#pragma once
// What the dialogs need of the two-player game controller, and the keys of the parameters its
// screens are opened with. The controller of the two-player game implements this beside the
// board screen; the dialogs find it as the dialog manager's registered game.
#include <string_view>

#include "Value.h"

class TwoPlayerController {
 public:
  virtual ~TwoPlayerController() = default;
  // Words formed in the match, both players'.
  virtual int numWordsFormedThisGame() const = 0;
  // Whether the local player took the lead in the turn just played (the turn-complete panel).
  virtual bool pulledAhead() const = 0;
  // Sent by the game-complete panel once open: may add "remotePlayerToMaybeInvite" to the
  // panel's params and show its invite button.
  virtual void onEndGamePanelDidOpen() = 0;
  // Writes under each power-up number 0-4 its availability (2 free, 1 priced, 0 unpriced).
  virtual void regulatePowerups(Value& params) = 0;
};

// Keys of the screens' parameters; each "button_N" holds a callable that receives its key.
namespace twoplayer {
// Turn begin (91).
inline constexpr std::string_view kWordsRemaining = "words remaining";
inline constexpr std::string_view kPointsAhead = "points ahead";
inline constexpr std::string_view kToxic = "toxic";
inline constexpr std::string_view kMine = "mine";
inline constexpr std::string_view kLostLead = "lost lead";
inline constexpr std::string_view kHeldOver = "held over";
inline constexpr std::string_view kPlayerAlias = "player alias";
inline constexpr std::string_view kScore = "score";
inline constexpr std::string_view kWordsWelded = "words welded";
inline constexpr std::string_view kAvatarColor = "avatar color";
// Skip confirmation (92) and power-up offers (96-100).
inline constexpr std::string_view kSkipBonus = "skipBonus";
inline constexpr std::string_view kAvailability = "availability";
inline constexpr std::string_view kGigawattPrice = "gigawattprice";
inline constexpr std::string_view kNumAvailableWatts = "numAvailableWatts";
// Turn complete (117).
inline constexpr std::string_view kHighestWordScore = "highest word score";
inline constexpr std::string_view kHighestWordScoreString = "highest word score string";
inline constexpr std::string_view kLocalPlayerAlias = "local player alias";
inline constexpr std::string_view kRemotePlayerAlias = "remote player alias";
// The match the turn was handed to: the panel follows what becomes of the turn.
inline constexpr std::string_view kMatchID = "matchID";
// Game complete (119).
inline constexpr std::string_view kGameData = "game data";
inline constexpr std::string_view kGigawattGameBonus = "gigawattGameBonus";
inline constexpr std::string_view kRemotePlayerId = "remote player id";
inline constexpr std::string_view kRemotePlayerToMaybeInvite = "remotePlayerToMaybeInvite";
// Power-up panel (89) and game menu (90).
inline constexpr std::string_view kPowerupAvailability = "powerupAvailability";
inline constexpr std::string_view kNumGigawatts = "numGigawatts";
inline constexpr std::string_view kNumWordsWeldedOpponent = "numWordsWeldedOpponent";
}  // namespace twoplayer

#include "GKLocalPlayer.h"

Ref<GKLocalPlayer> GKLocalPlayer::localPlayer() {
  static const Ref<GKLocalPlayer> player = std::make_shared<GKLocalPlayer>();
  return player;
}

void GKLocalPlayer::setAuthenticatedPlayer(const std::string& playerID, const std::string& alias) {
  playerID_ = playerID;
  alias_ = playerID.empty() ? std::string() : alias;
  authenticated_ = !playerID.empty();
}

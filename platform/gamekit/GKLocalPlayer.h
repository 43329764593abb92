#pragma once
// The player signed in to Game Center on this machine: a stable id, a display alias and
// whether the sign-in has happened. Only the identity is here so far; sign-in, friends and
// matches come with the rest of Game Center.
#include <string>

#include "GKPlayer.h"

class GKLocalPlayer : public GKPlayer {
 public:
  static Ref<GKLocalPlayer> localPlayer();

  std::string className() const override { return "GKLocalPlayer"; }

  bool isAuthenticated() const { return authenticated_; }

  // Signs the given identity in (an empty id signs out); used by the Game Center layer and by
  // tests that play as a known player.
  void setAuthenticatedPlayer(const std::string& playerID, const std::string& alias);

 private:
  bool authenticated_ = false;
};

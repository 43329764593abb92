#pragma once
// The player signed in to Game Center on this machine: a stable id, a display alias and
// whether the sign-in has happened. Only the identity is here so far; sign-in, friends and
// matches come with the rest of Game Center.
#include <string>

#include "NSObject.h"

class GKLocalPlayer : public NSObject {
 public:
  static Ref<GKLocalPlayer> localPlayer();

  std::string className() const override { return "GKLocalPlayer"; }

  // Empty while nobody is signed in.
  const std::string& playerID() const { return playerID_; }
  const std::string& alias() const { return alias_; }
  bool isAuthenticated() const { return authenticated_; }

  // Signs the given identity in (an empty id signs out); used by the Game Center layer and by
  // tests that play as a known player.
  void setAuthenticatedPlayer(const std::string& playerID, const std::string& alias);

 private:
  std::string playerID_;
  std::string alias_;
  bool authenticated_ = false;
};

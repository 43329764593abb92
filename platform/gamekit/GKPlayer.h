#pragma once
// A Game Center player as a player look-up answers it: the stable id and the display alias.
#include <string>

#include "NSObject.h"

class GKPlayer : public NSObject {
 public:
  GKPlayer() = default;
  GKPlayer(std::string playerID, std::string alias) : playerID_(std::move(playerID)), alias_(std::move(alias)) {}

  std::string className() const override { return "GKPlayer"; }

  // Empty when the player is not known (for the local player: while nobody is signed in).
  const std::string& playerID() const { return playerID_; }
  const std::string& alias() const { return alias_; }

 protected:
  std::string playerID_;
  std::string alias_;
};

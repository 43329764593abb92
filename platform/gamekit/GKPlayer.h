#pragma once
// A Game Center player as a player look-up answers it: the stable id and the display alias.
#include <functional>
#include <string>
#include <vector>

#include "NSError.h"
#include "NSObject.h"

class GKPlayer : public NSObject {
 public:
  GKPlayer() = default;
  GKPlayer(std::string playerID, std::string alias) : playerID_(std::move(playerID)), alias_(std::move(alias)) {}

  std::string className() const override { return "GKPlayer"; }

  // Empty when the player is not known (for the local player: while nobody is signed in).
  const std::string& playerID() const { return playerID_; }
  const std::string& alias() const { return alias_; }

  // The players the store knows among the ids, in the order asked; unknown ids give none.
  static void loadPlayersForIdentifiers_withCompletionHandler(
      const std::vector<std::string>& identifiers,
      std::function<void(const std::vector<Ref<GKPlayer>>&, const Ref<NSError>&)> handler);

 protected:
  std::string playerID_;
  std::string alias_;
};

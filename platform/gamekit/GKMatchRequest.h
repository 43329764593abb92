#pragma once
// What a match is asked for: the number of players and, optionally, friends to invite.
#include <string>
#include <vector>

#include "NSObject.h"

class GKMatchRequest : public NSObject {
 public:
  std::string className() const override { return "GKMatchRequest"; }

  int minPlayers = 2;
  int maxPlayers = 2;
  std::vector<std::string> playersToInvite;

  Ref<GKMatchRequest> copy() const {
    auto c = std::make_shared<GKMatchRequest>();
    c->minPlayers = minPlayers;
    c->maxPlayers = maxPlayers;
    c->playersToInvite = playersToInvite;
    return c;
  }
};

#pragma once
// The players this machine knows: the local player, saved between runs under the user default
// "localPlayer", and the opponents met in matches. One record per Game Center id.
#include <mutex>
#include <string>
#include <vector>

#include "NSObject.h"
#include "Value.h"
#include "model/playerModel.h"

class GKPlayer;

class playerManager : public NSObject {
 public:
  static Ref<playerManager> instance();
  // Loads the saved local player.
  playerManager();

  std::string className() const override { return "playerManager"; }

  void loadLocalPlayer();
  // Stores the local player's record, when it changed since it was loaded or last stored: a
  // record only held since is not stored, so that another copy of the game on the profile that
  // saved its statistics meanwhile keeps them.
  void saveLocalPlayer();
  // The record of this machine's player, following whoever is signed in to Game Center; made
  // (and added) when there is none.
  Ref<playerModel> localPlayer();
  // The record with this id (the last one when several match); null when none.
  Ref<playerModel> getPlayerWithID(const std::string& playerID) const;
  // Adds the player of an opponent's match data; data that is no player record adds nothing.
  void loadRemotePlayer_withID(const Data& data, const std::string& playerID);
  // Adds a player unless one with its id is there already (which is kept, not refreshed).
  void addPlayer(const Ref<playerModel>& player);
  // The players of a Game Center look-up; those without an id are left out. A known record
  // stays in place and takes the looked-up alias when it has none.
  void addPlayers(const std::vector<Ref<GKPlayer>>& found);
  // Game Center has signed the local player in.
  void onLocalPlayerAutheticated() { localPlayer()->retrieveFromServer(); }
  void reset() { players.clear(); }

  std::vector<Ref<playerModel>> players;

 private:
  // The local player's archive as loaded or last stored, and the id it held then.
  Data storedLocalPlayer_;
  std::string storedLocalPlayerID_;
};

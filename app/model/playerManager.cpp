#include "model/playerManager.h"

#include <algorithm>
#include <utility>

#include "GKLocalPlayer.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSUserDefaults.h"

namespace {
constexpr const char* kLocalPlayerKey = "localPlayer";

Data archiveOf(const Ref<playerModel>& player) {
  return NSKeyedArchiver::archivedDataWithRootObject(Value(player));
}
}  // namespace

Ref<playerManager> playerManager::instance() {
  static std::mutex lock;
  static Ref<playerManager> shared;
  std::lock_guard<std::mutex> hold(lock);
  if (!shared) shared = std::make_shared<playerManager>();
  return shared;
}

playerManager::playerManager() { loadLocalPlayer(); }

void playerManager::loadLocalPlayer() {
  Ref<playerModel> loaded;
  if (const std::optional<Data> stored = NSUserDefaults::standardUserDefaults()->dataForKey(kLocalPlayerKey))
    loaded = NSKeyedUnarchiver::unarchiveObjectWithData(*stored).objectAs<playerModel>();
  addPlayer(loaded);
  // The record as a save would archive it now: the loaded one, or the new record localPlayer
  // makes when there is none.
  if (!loaded || !loaded->isLocalPlayer) {
    loaded = std::make_shared<playerModel>();
    loaded->isLocalPlayer = true;
  }
  storedLocalPlayer_ = archiveOf(loaded);
  storedLocalPlayerID_ = loaded->gameCenterPlayerID;
}

void playerManager::saveLocalPlayer() {
  const Ref<playerModel> player = localPlayer();
  Data archive = archiveOf(player);
  if (archive == storedLocalPlayer_) return;
  // The id the record takes from whoever signs in is no change of the player's own: alone, it
  // does not replace a record another copy stored meanwhile (the next sign-in gives it again).
  if (player->gameCenterPlayerID != storedLocalPlayerID_) {
    std::string signedIn = std::exchange(player->gameCenterPlayerID, storedLocalPlayerID_);
    const bool onlyTheID = archiveOf(player) == storedLocalPlayer_;
    player->gameCenterPlayerID = std::move(signedIn);
    if (onlyTheID) return;
  }
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObject_forKey(Value(archive), kLocalPlayerKey);
  defaults->synchronizeBehind();
  storedLocalPlayer_ = std::move(archive);
  storedLocalPlayerID_ = player->gameCenterPlayerID;
}

void playerManager::addPlayer(const Ref<playerModel>& player) {
  if (!player) return;
  const bool present = std::any_of(players.begin(), players.end(), [&](const auto& p) { return p->isEqual(*player); });
  if (!present) players.push_back(player);
}

Ref<playerModel> playerManager::localPlayer() {
  const auto gk = GKLocalPlayer::localPlayer();
  auto found = std::find_if(players.begin(), players.end(), [](const auto& p) { return p->isLocalPlayer; });
  Ref<playerModel> local = found == players.end() ? nullptr : *found;
  if (!local) {
    local = std::make_shared<playerModel>();
    local->isLocalPlayer = true;
    players.push_back(local);
  }
  if (gk->isAuthenticated()) {
    local->gameCenterPlayerID = gk->playerID();
    local->gameCenterAlias = gk->alias();
    // The id is the player's identity in this set: once the local record takes the signed-in
    // id, another record of that id (the same person met as an opponent) would make two.
    std::erase_if(players, [&](const auto& p) { return p != local && p->isEqual(*local); });
  }
  return local;
}

Ref<playerModel> playerManager::getPlayerWithID(const std::string& playerID) const {
  Ref<playerModel> match;
  for (const auto& p : players)
    if (p->gameCenterPlayerID == playerID) match = p;
  return match;
}

void playerManager::addPlayers(const std::vector<Ref<GKPlayer>>& found) {
  for (const auto& gk : found) {
    if (!gk || gk->playerID().empty()) continue;
    // A record met first in a match's data carries no alias (the archive holds none): the
    // look-up is where its name comes from, so a known record lacking one takes it.
    if (const auto known = getPlayerWithID(gk->playerID())) {
      if (known->gameCenterAlias.empty()) known->gameCenterAlias = gk->alias();
      continue;
    }
    auto player = std::make_shared<playerModel>();
    player->gameCenterPlayerID = gk->playerID();
    player->gameCenterAlias = gk->alias();
    player->isLocalPlayer = dynamic_cast<const GKLocalPlayer*>(gk.get()) != nullptr;
    addPlayer(player);
  }
}

void playerManager::loadRemotePlayer_withID(const Data& data, const std::string&) {
  const auto player = NSKeyedUnarchiver::unarchiveObjectWithData(data).objectAs<playerModel>();
  // The sender's archive calls it the local player; here it never is (localPlayer takes the
  // first record with the flag).
  if (player) player->isLocalPlayer = false;
  addPlayer(player);
}

#include "model/playerManager.h"

#include <algorithm>

#include "GKLocalPlayer.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSUserDefaults.h"

namespace {
constexpr const char* kLocalPlayerKey = "localPlayer";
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
  const std::optional<Data> stored = NSUserDefaults::standardUserDefaults()->dataForKey(kLocalPlayerKey);
  if (!stored) return;
  if (auto player = NSKeyedUnarchiver::unarchiveObjectWithData(*stored).objectAs<playerModel>()) addPlayer(player);
}

void playerManager::saveLocalPlayer() {
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObject_forKey(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(localPlayer()))),
                             kLocalPlayerKey);
  defaults->synchronizeBehind();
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

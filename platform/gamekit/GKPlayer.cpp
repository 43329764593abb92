/*
 * Looks up aliases on the service's worker and hands the players found to the handler on the main
 * thread.
 */
#include "GKPlayer.h"

#include <map>

#include "GKService.h"
#include "GKStore.h"

void GKPlayer::loadPlayersForIdentifiers_withCompletionHandler(
    const std::vector<std::string>& identifiers,
    std::function<void(const std::vector<Ref<GKPlayer>>&, const Ref<NSError>&)> handler) {
  // Shared by both closures: the worker fills it before the completion is queued.
  auto found = std::make_shared<std::map<std::string, std::string>>();
  GKService::shared().perform([identifiers, found](GKStore& s) { *found = s.aliases(identifiers); },
                              [identifiers, found, handler](const Ref<NSError>& error) {
                                std::vector<Ref<GKPlayer>> players;
                                // An id asked twice gives two players; after an error the map, and
                                // so the list, is empty.
                                for (const auto& id : identifiers)
                                  if (auto it = found->find(id); it != found->end())
                                    players.push_back(std::make_shared<GKPlayer>(id, it->second));
                                if (handler) handler(players, error);
                              });
}

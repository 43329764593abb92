#pragma once
// One player, known by the Game Center player id: alias, whether it is the player of this
// machine, and the player's statistics records (one previous-game and one historic record per
// game type).
#include <string>
#include <vector>

#include "NSCoding.h"
#include "NSObject.h"
#include "model/playerInfo.h"
#include "model/statsModel.h"

class playerModel : public NSObject, public NSCoding {
 public:
  std::string className() const override { return "playerModel"; }
  // Equal when the other is a player with the same id; a player without an id equals nothing.
  bool isEqual(const NSObject& other) const override;
  std::size_t hash() const override { return std::hash<std::string>()(gameCenterPlayerID); }
  std::string description() const override;

  // The historic / previous-game record of the type; later duplicates are removed.
  Ref<statsModel> getHistoricStatsForType(int gameType);
  Ref<statsModel> getPreviousGameStatsForType(int gameType);
  // Files a finished game's record (the game's own object) as the previous game of its type
  // and folds it into the historic record.
  void recordPreviousGameStats(const Ref<statsModel>& game);
  // Imports the statistics of earlier versions ("lastGameStats", "historicalGameStats") once,
  // removing both keys whatever they held.
  void convertStatsDataFormat();
  // Asks the game's own server about the player, once.
  void retrieveFromServer();
  // The colour of the player's letter avatar: 0 blue for this machine's player, 1 red for any
  // other. The avatar shows the alias.
  int avatarColor() const { return isLocalPlayer ? 0 : 1; }

  // Keyed archive: "isLocalPlayer", "stats" (a nested archive of the records) and
  // "gameCenterPlayerID"; the alias is not stored.
  void encodeWithCoder(NSCoder& coder) const override;
  bool initWithCoder(NSCoder& coder) override;

  std::vector<Ref<statsModel>> stats;
  bool isLocalPlayer = false;
  std::string gameCenterPlayerID;
  std::string gameCenterAlias;
  // The player's id on the game's own server; never given one.
  Value vorlixProfilePlayerID;
  Ref<playerInfo> remotePlayerInfo;

 private:
  Ref<statsModel> firstOfKind(int gameType, bool historic);
  void importLegacy(const char* key, bool historic);
};

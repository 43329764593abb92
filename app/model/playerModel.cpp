/*
 * Keeps one player's statistics records in a single list and moves them between play, the keyed
 * archive and the older preferences data. A record's kind is its game type plus its historic flag;
 * lookups by kind share one search that also prunes duplicates, so even a getter may shorten the
 * list. Filing a finished game first merges it into the historic record and then puts it in place
 * of the previous game. Importing the older data replaces the last record of the same kind instead
 * of merging.
 */
#include "model/playerModel.h"

#include <algorithm>

#include "NSCoder.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSUserDefaults.h"

namespace {
[[maybe_unused]] const bool playerRegistered = NSCoding::registerClass<playerModel>("playerModel");
}  // namespace

bool playerModel::isEqual(const NSObject& other) const {
  const auto* player = dynamic_cast<const playerModel*>(&other);
  return player && !gameCenterPlayerID.empty() && player->gameCenterPlayerID == gameCenterPlayerID;
}

std::string playerModel::description() const {
  return NSObject::description() + ": gcid: " + gameCenterPlayerID + ", alias: " + gameCenterAlias +
         ", isLocalPlayer? " + (isLocalPlayer ? "1" : "0");
}

// The first record of the kind is the one; any later one is a duplicate and goes.
Ref<statsModel> playerModel::firstOfKind(int gameType, bool historic) {
  Ref<statsModel> first;
  // The lambda captures first by reference, so the found record is kept even if the algorithm
  // copies its predicate.
  std::erase_if(stats, [&](const Ref<statsModel>& s) {
    if (s->isHistoric != historic || s->gameType != gameType) return false;
    if (!first) {
      first = s;
      return false;
    }
    return true;
  });
  return first;
}

Ref<statsModel> playerModel::getHistoricStatsForType(int gameType) { return firstOfKind(gameType, true); }

Ref<statsModel> playerModel::getPreviousGameStatsForType(int gameType) { return firstOfKind(gameType, false); }

void playerModel::recordPreviousGameStats(const Ref<statsModel>& game) {
  if (!game) return;
  const Ref<statsModel> previous = getPreviousGameStatsForType(game->gameType);
  if (const Ref<statsModel> historic = getHistoricStatsForType(game->gameType)) {
    historic->combineWithStats(*game);
  } else {
    // The first game of a type starts the historic record from a copy, because game itself joins
    // the list below as a separate, non-historic record.
    auto made = game->copyStats();
    made->makeHistoric();
    stats.push_back(made);
  }
  // Erasing compares pointers, so records with equal figures stay. If game already is the previous
  // record, it is taken out here and added back once.
  if (previous) std::erase(stats, previous);
  game->isHistoric = false;
  stats.push_back(game);
}

void playerModel::importLegacy(const char* key, bool historic) {
  auto record = std::make_shared<statsModel>();
  if (!record->loadStatsFromFile(key)) return;
  record->isHistoric = historic;
  // The imported record replaces the last one of its kind.
  const auto last = std::find_if(stats.rbegin(), stats.rend(), [&](const Ref<statsModel>& s) {
    return s->isHistoric == historic && s->gameType == record->gameType;
  });
  // base() of a reverse iterator points one past its element, hence the step first: with the match
  // at index 2 of 3, last.base() is end() and std::next(last).base() is index 2.
  if (last != stats.rend()) stats.erase(std::next(last).base());
  stats.push_back(record);
}

void playerModel::convertStatsDataFormat() {
  importLegacy("lastGameStats", false);
  importLegacy("historicalGameStats", true);
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->removeObjectForKey("lastGameStats");
  defaults->removeObjectForKey("historicalGameStats");
  // The start converts the statistics under its hold of the preferences, before play: the
  // start writes them once, with everything else it settled.
  defaults->synchronize();
}

void playerModel::retrieveFromServer() {
  if (!remotePlayerInfo) remotePlayerInfo = playerInfo::initWithGameKitID_isLocal(gameCenterPlayerID, isLocalPlayer);
}

void playerModel::encodeWithCoder(NSCoder& coder) const {
  coder.encodeBool_forKey(isLocalPlayer, "isLocalPlayer");
  Array list;
  for (const auto& s : stats) list.push_back(Value(s));
  coder.encodeObject_forKey(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(list))), "stats");
  coder.encodeObject_forKey(gameCenterPlayerID.empty() ? Value() : Value(gameCenterPlayerID), "gameCenterPlayerID");
}

bool playerModel::initWithCoder(NSCoder& coder) {
  isLocalPlayer = coder.decodeBoolForKey("isLocalPlayer");
  const Value nested = coder.decodeObjectForKey("stats");
  if (nested.isData()) {
    // Records that are not statistics (damaged or foreign data) are left out.
    const Value list = NSKeyedUnarchiver::unarchiveObjectWithData(nested.data());
    // Records are appended and stats is not cleared first, so decoding expects a freshly made
    // player.
    for (const Value& v : list.array())
      if (auto s = v.objectAs<statsModel>()) stats.push_back(std::move(s));
  }
  gameCenterPlayerID = coder.decodeObjectForKey("gameCenterPlayerID").string();
  return true;
}

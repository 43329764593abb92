#include "model/gameManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string_view>

#include "GKDigest.h"
#include "GKLocalPlayer.h"
#include "KeyedArchiveList.h"
#include "MadeBehindValue.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSData.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSUserDefaults.h"
#include "UnsavedFiles.h"
#include "model/DamagedSavedGame.h"
#include "model/GameListArchives.h"
#include "model/GameCenterReports.h"
#include "model/ResourceManager.h"
#include "model/playerManager.h"

namespace {

constexpr const char* kSavedGamesKey = "savedGames";
// The mark of the list stored, in the preferences beside it and in the kept defaults; there
// also the mark at which each place's game came into the list, and at which a place was emptied.
constexpr const char* kSavedGamesMarkKey = "savedGamesMark";
// The digest of the list stored with the mark, beside it in the preferences: an earlier release
// that lays its own list over the file leaves the mark standing, but not a digest of its list.
constexpr const char* kSavedGamesDigestKey = "savedGamesDigest";
constexpr const char* kStoredPlacesKey = "savedGamesPlaces";
constexpr const char* kEmptiedPlacesKey = "savedGamesEmptiedPlaces";
// In the kept defaults: the digest of each game as this release stored it, with the mark of the
// first store that held it so, which tells a game an earlier writer wrote back as it had read it
// from one it played or began itself, and from which store at the earliest it read it.
constexpr const char* kStoredVersionsKey = "savedGamesVersions";
// As many as a few places' games over a long session of moves.
constexpr std::size_t kVersionsKept = 256;
// A place emptied is remembered for an earlier copy that read the list before and may still
// write it: the newest ones, as many as a player has places in use at most several times over.
constexpr std::size_t kEmptiedPlacesKept = 64;
// How a snapshot of the games that could not be made is listed among the unsaved files.
constexpr const char* kGamesInProgress = "The games in progress";
// A game the last snapshot had to leave out; listed until a snapshot holds every game again.
constexpr const char* kGameLeftOut = "A game in progress";
// A turn (or end) of a match whose data could not be made, so it was not sent; listed, one entry
// per match, until that match's data can be made again: another match's turn going out says
// nothing of this one.
std::string turnNotSentNotice(const std::string& matchID) { return "A turn of the two-player match " + matchID; }
constexpr const char* kSavedCloudGameKey = "savedCloudGame";
constexpr const char* kGameSaveKey = "gameSave";
constexpr const char* kPlayerDataKey = "playerData";

// The settings object's start level (1-based); 1 before start-up has made the settings object.
int settingsStartAtLevel() {
  const auto rm = ResourceManager::instance();
  return rm ? rm->startAtLevel : 1;
}

// Every game's own archive is kept (see gameManager::archives_), and the list is made from them:
// a save archives only the games that may have changed.
Data listOf(const std::vector<std::shared_ptr<const Data>>& archives, std::string* error) {
  return KeyedArchiveList::join(archives, error);
}

// A game left out of a save goes the way of every failed save: the player is told through the
// notice of failed writes, naming the preferences that keep the games and which game is missing.
void reportGameLeftOut(const gameStateModel& game, const std::string& why) {
  // Named by its kind alone: the text that failed may be in the match's own identifiers.
  const std::string which = game.isSinglePlayer()
                                ? "the one-player game of type " + std::to_string(game.preferencesSelected)
                                : std::string("a two-player match");
  const std::string reason = which + " cannot be archived: " + why;
  NSLog("The games in progress are saved without %@", reason);
  UnsavedFiles::noteNotSaved(kGameLeftOut, reason);
}

// A game's place in the list: one game of each one-player type, one of each match.
std::string placeOf(const gameStateModel& game) {
  return game.isSinglePlayer() ? "type " + std::to_string(game.preferencesSelected) : "match " + game.matchID;
}

using PlaceMarks = std::map<std::string, std::int64_t>;

PlaceMarks placeMarksOf(const Value& stored) {
  PlaceMarks marks;
  if (!stored.isDictionary()) return marks;
  for (const auto& [place, mark] : stored.dictionary())
    if (place.isString() && mark.isNumber()) marks[place.string()] = mark.integerValue();
  return marks;
}

Value valueOf(const PlaceMarks& marks) {
  Dictionary stored;
  for (const auto& [place, mark] : marks) stored[Value(place)] = Value(mark);
  return Value(std::move(stored));
}

// The newest `count` entries, by mark.
void keepNewest(PlaceMarks& marks, std::size_t count) {
  while (marks.size() > count)
    marks.erase(std::min_element(marks.begin(), marks.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; }));
}

// The marks as the kept defaults hold them, made by their writer from these very marks, which
// the writer lets go once it has made them.
Ref<MadeBehindValue> placeMarksMadeBehind(std::shared_ptr<const PlaceMarks> marks) {
  return MadeBehindValue::create([marks = std::move(marks)]() -> std::optional<Value> { return valueOf(*marks); });
}

std::string digestOf(const Data& bytes) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(
                    gkDigest(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))));
  return hex;
}

// The digest of a game as a store archives it.
Ref<gameStateModel> decodeGame(const Data& archive, std::string* error);

// The digest of the archive a save makes of the game. A game held as its record is decoded for
// it: the record's bytes are its part of the list as the file held it, which need not be the
// archive a save makes. Asked only where a writer that knows no mark laid its list.
std::string versionOf(const Ref<gameStateModel>& game) {
  if (game->isCompact())
    if (const auto woken = decodeGame(*game->compactArchive(), nullptr))
      return digestOf(NSKeyedArchiver::archivedDataWithRootObject(Value(woken)));
  return digestOf(NSKeyedArchiver::archivedDataWithRootObject(Value(game)));
}

bool holdsPlace(const std::vector<Ref<gameStateModel>>& games, const std::string& place) {
  return std::any_of(games.begin(), games.end(), [&](const Ref<gameStateModel>& g) { return placeOf(*g) == place; });
}

Ref<gameStateModel> decodeGame(const Data& archive, std::string* error) {
  std::string why;
  const Value decoded = NSKeyedUnarchiver::unarchiveObjectWithData(archive, &why);
  auto game = decoded.objectAs<gameStateModel>();
  if (!game && error) *error = why.empty() ? "it holds no playable game record" : why;
  return game;
}

}  // namespace

Ref<gameManager> gameManager::instance() {
  static std::mutex lock;
  static Ref<gameManager> shared;
  std::lock_guard<std::mutex> hold(lock);
  if (!shared) shared = create();
  return shared;
}

Ref<gameManager> gameManager::create() {
  Ref<gameManager> manager(new gameManager);
  const WeakRef<gameManager> weak = manager;
  NSNotificationCenter::defaultCenter().addObserver(
      manager.get(),
      [weak](const NSNotification& n) {
        if (auto self = weak.lock()) self->turnSentSuccessfully(n);
      },
      "turn sent successfully");
  return manager;
}

gameManager::~gameManager() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void gameManager::turnSentSuccessfully(const NSNotification& notification) {
  deleteMatchWithMatchID(notification.userInfo()["matchID"].string());
}

void gameManager::addGame(const Ref<gameStateModel>& game) {
  if (game) games.push_back(game);
}

Ref<gameStateModel> gameManager::getCurrentGameOfType_withMatchID(int type, const std::string& matchID) {
  if (games.empty()) return nullptr;
  if (type == gameStateModel::kTwoPlayer) return matchWithMatchID(matchID);
  Ref<gameStateModel> first;
  std::erase_if(games, [&](const Ref<gameStateModel>& g) {
    if (g->preferencesSelected != type) return false;
    if (!first) {
      first = g;
      return false;
    }
    return true;
  });
  return first ? awake(first) : nullptr;
}

Ref<gameStateModel> gameManager::createGameOfType(int type) {
  auto game = gameStateModel::create();
  auto stats = std::make_shared<statsModel>();
  stats->playerGCID = GKLocalPlayer::localPlayer()->playerID();
  stats->gameType = type;
  game->currentPlayerStats = stats;
  game->setDefaults();
  game->preferencesSelected = type;
  // The start level counts from 1, the level list from 0.
  game->setCurLevel(settingsStartAtLevel() - 1);
  games.push_back(game);
  return game;
}

Ref<gameStateModel> gameManager::findGameInProgress() {
  for (const auto& g : games)
    if (g->isGameActive()) return awake(g);
  return nullptr;
}

Ref<gameStateModel> gameManager::awake(Ref<gameStateModel> held) {
  if (!held || !held->isCompact()) return held;
  std::string why;
  auto game = decodeGame(*held->compactArchive(), &why);
  if (!game) {
    // It decoded when it was loaded: nothing the game does makes that change. The record stays
    // on the list, its archive saved as it is.
    NSLog("A saved game cannot be read again: %@", why);
    return nullptr;
  }
  std::replace(games.begin(), games.end(), held, game);
  if (gameInProgress_ == held) gameInProgress_ = game;
  archives_.emplace(game.get(), held->compactArchive());
  return game;
}

// A turn, an end or a resignation whose data cannot be made is never sent (the opponent would
// get an empty game): it is told as a failed save, and the game stays as it was, the local
// player's to send again.
void gameManager::exitGame(const Ref<gameStateModel>& game) {
  if (!game) return;
  game->exitGame();
  if (game->preferencesSelected != gameStateModel::kTwoPlayer) return;
  std::swap(game->currentPlayerID, game->remotePlayerID);
  const auto gc = GameCenterReports::current();
  if (!gc) return;
  const Data data = multiplayerGameData(game);
  if (data.empty()) {
    std::swap(game->currentPlayerID, game->remotePlayerID);
    return;
  }
  gc->endTurnWithGameData_isSubTurn(data, false, game->matchID);
}

void gameManager::sendTurnWithoutSwitchingCurrentPlayer(const Ref<gameStateModel>& game) {
  if (!game) return;
  const auto gc = GameCenterReports::current();
  if (!gc) return;
  if (const Data data = multiplayerGameData(game); !data.empty())
    gc->endTurnWithGameData_isSubTurn(data, false, game->matchID);
}

void gameManager::endCurrentGameOfType_matchID(int type, const std::string& matchID) {
  const auto game = getCurrentGameOfType_withMatchID(type, matchID);
  if (!game) return;
  if (game->preferencesSelected == gameStateModel::kTwoPlayer) {
    const bool won = game->currentPlayerStats && game->currentPlayerStats->isWinner;
    if (const auto gc = GameCenterReports::current()) {
      const Data data = multiplayerGameData(game);
      if (data.empty()) return;
      gc->endGameWithGameData_didWin(data, won, game->matchID);
    }
  }
  endGame(game);
}

void gameManager::quitMultiplayerGameWithMatchID(const std::string& matchID) {
  const auto game = getCurrentGameOfType_withMatchID(gameStateModel::kTwoPlayer, matchID);
  if (!game) return;
  const auto gc = GameCenterReports::current();
  if (!gc) return;
  const Data data = multiplayerGameData(game);
  if (data.empty()) return;
  // An opponent not yet known cannot be resigned to: the match just ends.
  if (game->remotePlayerID.empty()) {
    gc->endGameWithGameData_didWin(data, false, matchID);
  } else {
    gc->quitGameWithGameData(data, matchID);
  }
}

void gameManager::endGame(const Ref<gameStateModel>& game) {
  if (!game) return;
  if (game->preferencesSelected == gameStateModel::kNormal && game->numWordsFormed() > 0 && game->currentPlayerStats)
    playerManager::instance()->localPlayer()->recordPreviousGameStats(game->currentPlayerStats);
  game->removeFromBoard();
  game->reportStats();
  std::erase(games, game);
}

// --- Saving ---

void gameManager::saveGames() {
  // The list holds the very games of the last store: only those awake then can have changed (a
  // game held as its record is woken into another object, which makes another list), and only
  // they are archived and looked at. A move's save touches its own game, not every one.
  const bool sameGames = holdsStoredGames() && storedArchives_.size() == games.size();
  GameListArchives archives = storedArchives_;
  if (!sameGames || !archiveAwakeGames(archives)) archives = GameListArchives(gameArchives());
  const auto defaults = NSUserDefaults::standardUserDefaults();
  // The list there is the one this manager last stored or read while the preferences' value has
  // the version it had then: a move's save neither reads nor makes the whole list for that. Only
  // when another writer laid a list over the file since is it read, and compared by its digest.
  std::optional<Data> there;
  ListReading reading;
  const std::uint64_t listVersion = defaults->versionOfKey(kSavedGamesKey);
  bool writtenSince = listVersion != storedListVersion_;
  if (writtenSince) {
    there = defaults->dataForKey(kSavedGamesKey);
    const std::string thereDigest = digestOf(there.value_or(Data{}));
    reading = readingOf(*defaults, there, thereDigest);
    writtenSince = thereDigest != storedDigest();
    // The very list stored here, read again (the preferences were read anew, or another writer
    // wrote it back unchanged): its version tells it from now on, or every save until the next
    // change would read and hash the whole list once more.
    if (!writtenSince) storedListVersion_ = listVersion;
  }
  // A writer that had not read this manager's last store wrote its own, older, list over it.
  const bool writtenOverStale = storedMark_ > 0 && reading.mark < storedMark_ && writtenSince;
  // A list that could not be made left the file's as it was: it is stored again.
  const bool lastFailed = storedList_ && storedList_->failed();
  if (archives.sameAs(storedArchives_) && !writtenOverStale && !lastFailed) {
    keepStoredGamesCompactly(sameGames);
    return;
  }
  if (there && writtenSince && takeInPlacesEmptyHere(gamesOfList(*there), reading))
    archives = GameListArchives(gameArchives());
  const auto kept = NSUserDefaults::keptUserDefaults();
  const std::int64_t mark =
      std::max({defaults->integerForKey(kSavedGamesMarkKey), kept->integerForKey(kSavedGamesMarkKey), storedMark_}) + 1;
  // A move changes no place of the list: its places and those emptied stay as the last store
  // left them, and are neither made again nor stored (going over every place would cost each
  // move the whole list).
  const bool samePlaces = holdsStoredGames();
  PlaceMarks places;
  PlaceMarks emptied;
  if (!samePlaces) {
    for (const auto& g : games) {
      const auto stored = storedPlaces_.find(placeOf(*g));
      places.try_emplace(placeOf(*g), stored == storedPlaces_.end() ? mark : stored->second);
    }
    emptied = emptiedPlaces_;
    for (const auto& [place, added] : storedPlaces_)
      if (!places.contains(place)) emptied[place] = mark;
    for (const auto& [place, added] : places) emptied.erase(place);
    keepNewest(emptied, kEmptiedPlacesKept);
  }
  // A game's version is the digest of the archive this save made of it. A game held as its
  // record is unchanged since the save that stored it, which noted its version then: archiving
  // every game again for its digest would cost each move the whole list. They are taken into the
  // versions kept here at once (nothing below fails the save: a list that cannot be made is made
  // again from the same archives), copied only while the writer still holds the last save's.
  if (versions_.use_count() > 1) versions_ = std::make_shared<PlaceMarks>(*versions_);
  const auto noteVersion = [&](const Ref<gameStateModel>& g) {
    if (g->isCompact()) return;
    const auto archive = archives_.find(g.get());
    versions_->try_emplace(archive != archives_.end() ? digestOf(*archive->second) : versionOf(g), mark);
  };
  if (samePlaces && sameGames) {
    for (const std::size_t i : awake_) noteVersion(games[i]);
  } else {
    for (const auto& g : games) noteVersion(g);
  }
  keepNewest(*versions_, kVersionsKept);
  // The list and its digest are made by the preferences' writer, behind the move, from the
  // games' archives: the move costs the main thread what it changed, not the whole list.
  const Ref<MadeBehindValue> list = listMadeBehind(archives);
  const Ref<MadeBehindValue> digest = digestMadeBehind(list);
  defaults->setInteger_forKey(mark, kSavedGamesMarkKey);
  defaults->setValueMadeBehind_forKey(digest, kSavedGamesDigestKey);
  defaults->setValueMadeBehind_forKey(list, kSavedGamesKey);
  storedListVersion_ = defaults->versionOfKey(kSavedGamesKey);
  // Every move ends here: the file is written behind the game, which never waits on the disk.
  defaults->synchronizeBehind();
  // What Game Center keeps of the move goes with it.
  if (const auto gc = GameCenterReports::current()) gc->gamesSaved();
  // Behind the preferences, which a slow disk then writes no later for it: a start that finds
  // the kept list's mark behind theirs takes theirs. The same list, made once.
  kept->setValueMadeBehind_forKey(list, kSavedGamesKey);
  kept->setInteger_forKey(mark, kSavedGamesMarkKey);
  // The places and versions are made into values by the writer too.
  if (!samePlaces) {
    kept->setValueMadeBehind_forKey(placeMarksMadeBehind(std::make_shared<const PlaceMarks>(places)), kStoredPlacesKey);
    kept->setValueMadeBehind_forKey(placeMarksMadeBehind(std::make_shared<const PlaceMarks>(emptied)), kEmptiedPlacesKey);
  }
  kept->setValueMadeBehind_forKey(placeMarksMadeBehind(versions_), kStoredVersionsKey);
  kept->synchronizeBehind();
  storedList_ = list;
  storedListDigest_ = digest;
  loadedListDigest_.clear();
  storedArchives_ = std::move(archives);
  storedMark_ = mark;
  if (!samePlaces) {
    storedPlaces_ = std::move(places);
    emptiedPlaces_ = std::move(emptied);
    storedGames_.assign(games.begin(), games.end());
  }
  // Unless the list is the one stored before, the games awake are found anew for the next save.
  const bool sameList = samePlaces && sameGames;
  keepStoredGamesCompactly(sameList);
  if (!sameList) {
    awake_.clear();
    for (std::size_t i = 0; i < games.size(); ++i)
      if (!games[i]->isCompact()) awake_.push_back(i);
  }
}

bool gameManager::holdsStoredGames() const {
  // By the games' owners, not their addresses: a game let go while another took its address
  // is another game. One owner is the other's while the game on the list is alive, so a stored
  // game that is its owner has not expired: the games themselves are never looked at (a move's
  // save would go over every one).
  return std::equal(games.begin(), games.end(), storedGames_.begin(), storedGames_.end(),
                    [](const Ref<gameStateModel>& g, const WeakRef<gameStateModel>& stored) {
                      return !g.owner_before(stored) && !stored.owner_before(g);
                    });
}

bool gameManager::archiveAwakeGames(GameListArchives& archives) {
  for (const std::size_t i : awake_) {
    std::shared_ptr<const Data> archive = archiveOf(games[i]);
    // Left out of the list: every game's place in it moves, and the whole list is made again.
    if (!archive) return false;
    archives.replace(i, std::move(archive));
  }
  UnsavedFiles::noteSaved(kGameLeftOut);
  return true;
}

std::string gameManager::storedDigest() const {
  if (!storedListDigest_) return loadedListDigest_;
  const MadeBehindValue::Hold digest = storedListDigest_->value();
  return digest->isString() ? digest->string() : std::string();
}

Ref<MadeBehindValue> gameManager::listMadeBehind(GameListArchives archives) {
  // Held only while it is written (both files' writes, and its digest, each make it once): the
  // list is as large as every game in progress together, and the archives it is made from are
  // held anyway.
  return MadeBehindValue::create(
      [archives = std::move(archives), told = false]() mutable -> std::optional<Value> {
        Data list = snapshotOf(archives.all());
        if (list.empty()) return std::nullopt;
        // Once: made again as a fallback behind a list that could not be made, it must not take
        // back that list's notice.
        if (!told) UnsavedFiles::noteSaved(kGamesInProgress);
        told = true;
        return Value(std::move(list));
      },
      MadeBehindValue::Keeping::WhileHeld);
}

Ref<MadeBehindValue> gameManager::digestMadeBehind(const Ref<MadeBehindValue>& list) {
  return MadeBehindValue::create([list]() -> std::optional<Value> {
    // A list that could not be made stands for the one it replaced, and so does its digest.
    const MadeBehindValue::Hold made = list->value();
    if (list->failed() || !made->isData()) return std::nullopt;
    return Value(digestOf(made->data()));
  });
}

void gameManager::keepStoredGamesCompactly(bool awakeOnly) {
  const auto keep = [&](const Ref<gameStateModel>& g) {
    // Only a game nothing else holds: the board, a screen or a caller may still be using it.
    if (g->isCompact() || g == gameInProgress_ || g.use_count() > 1) return;
    if (const auto archive = archives_.find(g.get()); archive != archives_.end()) g->keepCompactly(archive->second);
  };
  if (awakeOnly) {
    for (const std::size_t i : awake_) keep(games[i]);
  } else {
    for (const auto& g : games) keep(g);
  }
}

gameManager::ListReading gameManager::readingOf(const NSUserDefaults& defaults, const std::optional<Data>& list,
                                                const std::string& listDigest) const {
  const std::int64_t fileMark = defaults.integerForKey(kSavedGamesMarkKey);
  const Value digest = defaults.objectForKey(kSavedGamesDigestKey);
  // A list stored before lists carried their digest is judged by its mark alone.
  if (!list || !digest.isString() || digest.string() == listDigest) return {false, fileMark};
  // Written by a writer that knows no mark: what it had read shows in the games it wrote back as
  // this release stored them (from the first store that held each as it stands), and in a mark
  // lower than the kept one, which only a writer of the whole file, marks included, leaves. A
  // writer that laid its list alone over the file left the mark of this release's last store.
  std::int64_t read = 0;
  for (const auto& g : gamesOfList(*list))
    if (const auto stored = versions_->find(versionOf(g)); stored != versions_->end()) read = std::max(read, stored->second);
  if (fileMark < NSUserDefaults::keptUserDefaults()->integerForKey(kSavedGamesMarkKey)) read = std::max(read, fileMark);
  return {true, read};
}

std::int64_t gameManager::markOf(const Ref<gameStateModel>& game, const ListReading& reading) const {
  if (!reading.unvouched) return reading.mark;
  const auto stored = versions_->find(versionOf(game));
  // A game this release never stored was played or begun by that writer after anything here.
  return stored == versions_->end() ? std::numeric_limits<std::int64_t>::max() : stored->second;
}

std::vector<Ref<gameStateModel>> gameManager::gamesOfList(const Data& list) {
  std::vector<Ref<gameStateModel>> found;
  const Value decoded = NSKeyedUnarchiver::unarchiveObjectWithData(list, nullptr);
  if (!decoded.isArray()) return found;
  for (const Value& element : decoded.array())
    if (auto game = element.objectAs<gameStateModel>(); game && !game->isGameOver()) found.push_back(std::move(game));
  return found;
}

bool gameManager::takeInPlacesEmptyHere(const std::vector<Ref<gameStateModel>>& list, const ListReading& reading) {
  bool added = false;
  for (const auto& g : list) {
    const std::string place = placeOf(*g);
    if (holdsPlace(games, place)) continue;
    // Stored by this manager and gone from its list since: this save empties the place, and the
    // file's game there is the one taken out (or an older copy of it).
    if (storedPlaces_.contains(place)) continue;
    // Emptied here after the writer read the list: its game there is the one taken out.
    if (const auto emptied = emptiedPlaces_.find(place);
        emptied != emptiedPlaces_.end() && emptied->second > markOf(g, reading))
      continue;
    games.push_back(g);
    added = true;
  }
  return added;
}

Data gameManager::snapshotGames() { return snapshotOf(gameArchives()); }

std::shared_ptr<const Data> gameManager::archiveOf(const Ref<gameStateModel>& game) {
  if (game->isCompact()) return game->compactArchive();
  // A game in play may have changed since it was last archived: it is archived again, and the
  // earlier bytes are kept when they are the same, so that an unchanged list is seen as such by
  // comparing the bytes' addresses.
  std::string why;
  Data archive = NSKeyedArchiver::archivedDataWithRootObject(Value(game), &why);
  if (archive.empty()) {
    // The archiver refuses a game it cannot store (text it cannot write): only that game is
    // left out of this save.
    reportGameLeftOut(*game, why);
    return nullptr;
  }
  std::shared_ptr<const Data>& known = archives_[game.get()];
  if (!known || *known != archive) known = std::make_shared<const Data>(std::move(archive));
  return known;
}

std::vector<std::shared_ptr<const Data>> gameManager::gameArchives() {
  std::vector<std::shared_ptr<const Data>> archives;
  archives.reserve(games.size());
  std::map<const gameStateModel*, std::shared_ptr<const Data>> kept;
  bool leftOut = false;
  for (const auto& g : games) {
    auto bytes = archiveOf(g);
    if (!bytes) {
      leftOut = true;
      continue;
    }
    if (!g->isCompact()) kept.emplace(g.get(), bytes);
    archives.push_back(std::move(bytes));
  }
  // Only the games on the list now are remembered: an address let go may be taken by another.
  archives_ = std::move(kept);
  if (!leftOut) UnsavedFiles::noteSaved(kGameLeftOut);
  return archives;
}

Data gameManager::snapshotOf(const std::vector<std::shared_ptr<const Data>>& archives) {
  std::string error;
  Data list = listOf(archives, &error);
  if (list.empty()) {
    NSLog("The games in progress could not be archived: %@", error);
    UnsavedFiles::noteNotSaved(kGamesInProgress, "they could not be archived: " + error);
  }
  return list;
}

bool gameManager::storeGamesSnapshot(const Data& snapshot) {
  if (snapshot.empty()) return false;
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObject_forKey(Value(snapshot), kSavedGamesKey);
  // Every move ends here: the file is written behind the game, which never waits on the disk.
  const bool handedOver = defaults->synchronizeBehind();
  // What Game Center keeps of the move goes with it.
  if (const auto gc = GameCenterReports::current()) gc->gamesSaved();
  if (!handedOver) return false;
  UnsavedFiles::noteSaved(kGamesInProgress);
  return true;
}

void gameManager::loadGames() {
  const std::optional<std::string> readDigest = appendStoredGames();
  // The list as the file holds it now (the readable part of a damaged one, see
  // appendStoredGames), and its games' archives: a save that finds the same archives stores nothing.
  const auto defaults = NSUserDefaults::standardUserDefaults();
  // The list's bytes are as large as every game's archive: the copy the games were read from
  // gave its digest, and the list is copied again only where it was put right or where its
  // digest does not vouch for it (the reading then goes over its games).
  std::optional<Data> fileList;
  if (readDigest) {
    loadedListDigest_ = *readDigest;
    const Value digestThere = defaults->objectForKey(kSavedGamesDigestKey);
    if (!digestThere.isString() || digestThere.string() != loadedListDigest_)
      fileList = defaults->dataForKey(kSavedGamesKey);
  } else {
    fileList = defaults->dataForKey(kSavedGamesKey);
    loadedListDigest_ = digestOf(fileList.value_or(Data{}));
  }
  storedListVersion_ = defaults->versionOfKey(kSavedGamesKey);
  storedList_ = nullptr;
  storedListDigest_ = nullptr;
  std::vector<std::shared_ptr<const Data>> loaded;
  loaded.reserve(games.size());
  for (const auto& g : games) loaded.push_back(g->isCompact() ? g->compactArchive() : std::make_shared<const Data>());
  storedArchives_ = GameListArchives(std::move(loaded));
  const auto kept = NSUserDefaults::keptUserDefaults();
  storedMark_ = defaults->integerForKey(kSavedGamesMarkKey);
  storedPlaces_ = placeMarksOf(kept->objectForKey(kStoredPlacesKey));
  emptiedPlaces_ = placeMarksOf(kept->objectForKey(kEmptiedPlacesKey));
  versions_ = std::make_shared<PlaceMarks>(placeMarksOf(kept->objectForKey(kStoredVersionsKey)));
  // Unknown until a store: the kept places may be of another list.
  storedGames_.clear();
  awake_.clear();
  const std::int64_t keptMark = kept->integerForKey(kSavedGamesMarkKey);
  const ListReading reading = readingOf(*defaults, fileList, loadedListDigest_);
  if (keptMark == 0 || (!reading.unvouched && reading.mark >= keptMark)) return;
  // The list was written by a copy that had read an older one than this release last stored:
  // the games stored since that older list come back to the places it leaves empty, and the
  // games of the places emptied since go.
  std::erase_if(games, [&](const Ref<gameStateModel>& g) {
    const auto emptied = emptiedPlaces_.find(placeOf(*g));
    return emptied != emptiedPlaces_.end() && emptied->second > markOf(g, reading);
  });
  for (const auto& g : gamesOfList(kept->dataForKey(kSavedGamesKey).value_or(Data{}))) {
    const auto added = storedPlaces_.find(placeOf(*g));
    if (added == storedPlaces_.end()) continue;
    const auto here = std::find_if(games.begin(), games.end(), [&](const auto& h) { return placeOf(*h) == added->first; });
    if (here == games.end()) {
      if (added->second > reading.mark) games.push_back(g);
    } else if (reading.unvouched) {
      // A game that writer wrote back as this release had stored it, before its later moves
      // here: the game as this release last stored it.
      const std::string version = versionOf(*here);
      if (versions_->contains(version) && version != versionOf(g)) *here = g;
    }
  }
  saveGames();
}

std::optional<std::string> gameManager::appendStoredGames() {
  DamagedSavedGame::tellOfDamagedPreferences();
  const auto defaults = NSUserDefaults::standardUserDefaults();
  // Each game is read from its own part of the list straight into its record, which keeps that
  // part: only a game played or shown is decoded whole (awake). So a start reads the list once,
  // holds one game's objects at a time, and writes nothing back. The list is split and hashed
  // where the preferences hold it, not copied out of them first (6 MB for a long history).
  std::optional<std::vector<Data>> parts;
  std::string error;
  std::string digest;
  bool isData = false;
  defaults->withObjectForKey(kSavedGamesKey, [&](const Value& stored) {
    if (!stored.isData()) return;
    isData = true;
    parts = KeyedArchiveList::split(stored.data(), &error);
    if (parts) digest = digestOf(stored.data());
  });
  // None, or a value of another kind, which is kept aside.
  if (!isData) {
    DamagedSavedGame::storedData(kSavedGamesKey);
    return std::nullopt;
  }
  // A damaged list is kept as the preferences hold it.
  const auto keepDamaged = [&](const std::string& why, const Value& readable) {
    const Value stored = defaults->objectForKey(kSavedGamesKey);
    DamagedSavedGame::keep(kSavedGamesKey, stored.data(), why, readable);
  };
  if (!parts) {
    keepDamaged(error.empty() ? "not a list" : error, Value());
    return std::nullopt;
  }
  bool damaged = false;
  std::vector<Ref<gameStateModel>> loaded;
  loaded.reserve(parts->size());
  for (Data& part : *parts) {
    const auto game = gameStateModel::recordOf(std::make_shared<const Data>(std::move(part)), nullptr);
    if (!game) {
      damaged = true;
      continue;
    }
    // A record carries what ending a game reads: its type, its statistics and its level.
    if (game->isGameOver()) {
      endGame(game);
    } else {
      loaded.push_back(game);
    }
  }
  parts.reset();
  // The whole list is kept as it was, and the games that could be read take its place at once.
  if (damaged) {
    std::vector<std::shared_ptr<const Data>> archives;
    for (const auto& g : loaded) archives.push_back(g->compactArchive());
    Data readable = listOf(archives, nullptr);
    keepDamaged("a game of the list cannot be read", readable.empty() ? Value() : Value(std::move(readable)));
  }
  games.insert(games.end(), loaded.begin(), loaded.end());
  if (damaged) return std::nullopt;
  return digest;
}

bool gameManager::loadCloudGame() {
  const Value storedValue = DamagedSavedGame::storedData(kSavedCloudGameKey);
  if (storedValue.isNull()) return false;
  const Data& stored = storedValue.data();
  std::string error;
  const auto game = decodeGame(stored, &error);
  if (!game) {
    DamagedSavedGame::keep(kSavedCloudGameKey, stored, error);
    return false;
  }
  game->scoreForGigawattBonus = 0;
  game->gameStartBeginning = false;
  // The pulled game takes the place of the local game of its own type, whatever type is
  // selected: ending another type's game would lose it, and the pulled one would then stand
  // beside a game of its type and be dropped as a duplicate.
  endCurrentGameOfType_matchID(game->preferencesSelected, std::string());
  games.push_back(game);
  return true;
}

// --- Two-player matches ---

Ref<gameStateModel> gameManager::matchWithMatchID(const std::string& matchID) {
  if (matchID.empty()) return nullptr;
  for (const auto& g : games)
    if (g->matchID == matchID) return awake(g);
  return nullptr;
}

std::optional<Dictionary> gameManager::matchDictionaryFromData(const Data& matchData, std::string* error) {
  const auto refuse = [&](std::string why) -> std::optional<Dictionary> {
    if (error) *error = "damaged match data: " + why;
    return std::nullopt;
  };
  if (matchData.empty()) return Dictionary{};
  if (matchData.size() > kMaximumMatchData)
    return refuse(std::to_string(matchData.size()) + " bytes, more than the " + std::to_string(kMaximumMatchData) +
                  " a match's data can hold");
  std::string why;
  const Value root = NSKeyedUnarchiver::unarchiveObjectWithData(matchData, &why);
  if (!root.isDictionary()) return refuse(why.empty() ? "it is not a dictionary" : why);
  for (const char* key : {kGameSaveKey, kPlayerDataKey}) {
    const Value& entry = root[key];
    if (!entry.isNull() && !entry.isData()) return refuse(std::string("\"") + key + "\" is not data");
  }
  return root.dictionary();
}

Ref<gameStateModel> gameManager::loadWithoutStoringMultiplayerGame(const Dictionary& match, std::string* error) {
  const auto found = match.find(Value(kGameSaveKey));
  if (found == match.end() || found->second.isNull()) return nullptr;
  if (!found->second.isData()) {
    if (error) *error = "damaged match data: \"gameSave\" is not data";
    return nullptr;
  }
  std::string why;
  auto game = decodeGame(found->second.data(), &why);
  if (!game && error) *error = "damaged match data: \"gameSave\": " + why;
  return game;
}

void gameManager::storeMultiplayerGame(const Ref<gameStateModel>& game) {
  // An empty match ID names no match: it would replace every one-player game.
  if (!game || game->matchID.empty()) return;
  if (gameInProgress_ && gameInProgress_->matchID == game->matchID) gameInProgress_ = game;
  std::erase_if(games, [&](const Ref<gameStateModel>& g) { return g->matchID == game->matchID; });
  games.push_back(game);
}

bool gameManager::isFirstPlayerPlaying() const {
  return gameInProgress_ && !gameInProgress_->firstPlayerID.empty() &&
         gameInProgress_->firstPlayerID == GKLocalPlayer::localPlayer()->playerID();
}

Ref<gameStateModel> gameManager::createMultiplayerGameWithGameID_andPlayerID(const std::string& matchID,
                                                                             const std::string& playerID) {
  auto game = gameStateModel::create();
  const std::string local = GKLocalPlayer::localPlayer()->playerID();
  game->currentPlayerID = local;
  game->firstPlayerID = local;
  game->preferencesSelected = gameStateModel::kTwoPlayer;
  auto mine = std::make_shared<statsModel>();
  mine->gameType = gameStateModel::kTwoPlayer;
  mine->playerGCID = local;
  auto theirs = std::make_shared<statsModel>();
  theirs->gameType = gameStateModel::kTwoPlayer;
  theirs->playerGCID = playerID;
  game->currentPlayerStats = mine;
  game->remotePlayerStats = theirs;
  game->remotePlayerID = playerID;
  game->matchID = matchID;
  return game;
}

void gameManager::convertGameToLocalPlayersTurn_withRemotePlayerID(const Ref<gameStateModel>& game,
                                                                   const std::string&) {
  if (!game) return;
  if (game->currentPlayerID.empty()) {
    // The sender did not know its opponent yet: that opponent is this player.
    game->currentPlayerID = GKLocalPlayer::localPlayer()->playerID();
    if (game->remotePlayerStats) game->remotePlayerStats->playerGCID = game->currentPlayerID;
  }
  const std::string statsOwner = game->currentPlayerStats ? game->currentPlayerStats->playerGCID : std::string();
  if (statsOwner != game->currentPlayerID) std::swap(game->currentPlayerStats, game->remotePlayerStats);
  game->gameTurnState = 0;
}

bool gameManager::loadMultiplayerGame_withGameID_andPlayerID_convertToLocalPlayersTurn(
    const Dictionary& match, const std::string& matchID, const std::string& playerID, bool convert,
    std::string* error) {
  std::string why;
  auto game = loadWithoutStoringMultiplayerGame(match, &why);
  bool created = false;
  if (!why.empty()) {
    // A damaged copy must not be replaced by a new game: the stored one stays.
    if (error) *error = why;
    return false;
  }
  if (game) {
    if (game->matchID != matchID) {
      if (error) *error = "damaged match data: its game belongs to another match";
      return false;
    }
    if (convert) convertGameToLocalPlayersTurn_withRemotePlayerID(game, playerID);
  } else {
    game = createMultiplayerGameWithGameID_andPlayerID(matchID, playerID);
    created = true;
  }
  storeMultiplayerGame(game);
  return created;
}

Ref<gameStateModel> gameManager::openMatch(const Dictionary& match, const std::string& matchID,
                                           const std::string& playerID, bool localPlayerIsCurrent,
                                           std::string* error) {
  std::string why;
  const auto received = loadWithoutStoringMultiplayerGame(match, &why);
  if (received && received->matchID != matchID) why = "damaged match data: its game belongs to another match";
  if (!why.empty()) {
    if (error) *error = why;
    return nullptr;
  }
  auto stored = matchWithMatchID(matchID);
  if (!stored) {
    loadMultiplayerGame_withGameID_andPlayerID_convertToLocalPlayersTurn(match, matchID, playerID,
                                                                         localPlayerIsCurrent);
    stored = matchWithMatchID(matchID);
  }
  Ref<gameStateModel> winner = stored;
  // A tie keeps the stored copy: it may hold moves of a turn not yet sent.
  if (received && (!stored || received->numTurns > stored->numTurns)) {
    storeMultiplayerGame(received);
    convertGameToLocalPlayersTurn_withRemotePlayerID(received, playerID);
    winner = received;
  }
  const auto player = match.find(Value(kPlayerDataKey));
  if (player != match.end() && player->second.isData())
    playerManager::instance()->loadRemotePlayer_withID(player->second.data(), playerID);
  return winner;
}

Data gameManager::multiplayerGameData(const Ref<gameStateModel>& game) {
  if (!game) return {};
  std::string error;
  Data gameSave = NSKeyedArchiver::archivedDataWithRootObject(Value(game), &error);
  std::string playerError;
  Data playerData =
      NSKeyedArchiver::archivedDataWithRootObject(Value(playerManager::instance()->localPlayer()), &playerError);
  if (error.empty()) error = playerError;
  Data data;
  if (!gameSave.empty() && !playerData.empty())
    data = NSKeyedArchiver::archivedDataWithRootObject(
        Value(Dictionary{{kGameSaveKey, Value(std::move(gameSave))}, {kPlayerDataKey, Value(std::move(playerData))}}),
        &error);
  if (data.empty()) {
    NSLog("The match data could not be archived, so it is not sent: %@", error);
    UnsavedFiles::noteNotSaved(turnNotSentNotice(game->matchID), "its match data could not be archived: " + error);
  } else {
    UnsavedFiles::noteSaved(turnNotSentNotice(game->matchID));
  }
  return data;
}

std::vector<Ref<gameStateModel>> gameManager::allMultiplayerGames() {
  std::vector<Ref<gameStateModel>> matches;
  for (const auto& g : std::vector<Ref<gameStateModel>>(games))
    if (!g->isSinglePlayer())
      if (auto game = awake(g)) matches.push_back(std::move(game));
  return matches;
}

void gameManager::deleteAllMultiplayerGamesFromDisk() {
  if (games.empty()) loadGames();
  std::erase_if(games, [](const Ref<gameStateModel>& g) { return !g->isSinglePlayer(); });
  saveGames();
}

void gameManager::deleteMatchWithMatchID(const std::string& matchID) {
  // Found without being decoded: it goes as it is.
  if (!matchID.empty())
    if (const auto game = std::find_if(games.begin(), games.end(), [&](const auto& g) { return g->matchID == matchID; });
        game != games.end())
      games.erase(game);
  saveGames();
}

#pragma once
// The games in progress: the one-player games of the five game types and the two-player
// matches this machine knows. It creates games, finds the game of a type or of a match, ends
// them (recording the player's statistics), saves and loads the whole list under the user
// default "savedGames", takes the cloud copy in, and builds and takes apart the match data that
// travels through Game Center.
//
// Match data: a keyed archive of a dictionary {"gameSave": archive of the match's game,
// "playerData": archive of the sender's player record}. Empty match data (nobody has played
// yet) holds no game. When a match is opened, the stored copy wins unless the received one has
// more turns.
//
// Main thread only, except storeGamesSnapshot (see saveGames).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NSNotification.h"
#include "NSObject.h"
#include "Value.h"
#include "model/GameListArchives.h"
#include "model/gameStateModel.h"

class MadeBehindValue;
class NSUserDefaults;

class gameManager : public NSObject {
 public:
  static Ref<gameManager> instance();
  // A manager with no games that listens for sent turns (instance() makes one of these).
  static Ref<gameManager> create();
  ~gameManager() override;

  std::string className() const override { return "gameManager"; }

  // A turn Game Center confirmed as sent takes its match off the list.
  void turnSentSuccessfully(const NSNotification& notification);

  void addGame(const Ref<gameStateModel>& game);
  void reset() { games.clear(); }
  int currentGameType() const { return currentGameType_; }
  void setCurrentGameType(int type) { currentGameType_ = type; }
  Ref<gameStateModel> gameInProgress() const { return gameInProgress_; }
  void setGameInProgress(Ref<gameStateModel> game) { gameInProgress_ = std::move(game); }

  // Type 3: the game of the match. Any other type: the first game of the type; later games of
  // that type are dropped from the list.
  Ref<gameStateModel> getCurrentGameOfType_withMatchID(int type, const std::string& matchID);
  // A new game of the type at the settings object's start level, with a statistics record of
  // the local player; added to the list, not saved.
  Ref<gameStateModel> createGameOfType(int type);
  // The first active game.
  Ref<gameStateModel> findGameInProgress();
  // Leaves the game; a two-player game passes the turn to the opponent.
  void exitGame(const Ref<gameStateModel>& game);
  void sendTurnWithoutSwitchingCurrentPlayer(const Ref<gameStateModel>& game);
  void endCurrentGameOfType_matchID(int type, const std::string& matchID);
  void quitMultiplayerGameWithMatchID(const std::string& matchID);
  // Records a normal game's statistics with the local player, reports the game and drops it.
  void endGame(const Ref<gameStateModel>& game);

  // Stores the list under "savedGames" and synchronizes behind the caller: the games changed are
  // archived here, and the list is joined from every game's archive by the preferences' writer
  // (listMadeBehind). The background save takes a snapshot on the main thread (snapshotGames)
  // before its thread starts and stores it from there (storeGamesSnapshot), so the list is never
  // archived while the game changes it (archiving a game can also add loose tiles to it). A list this manager has not
  // changed since it loaded or last stored it is not stored: another copy of the game on the
  // profile may have saved its games meanwhile, which an old list must not replace; unless the
  // list there was written by a copy that had not read this manager's last store (an earlier
  // release lays the list it read at its start over the file at its quit): this manager's list
  // is stored again then. A list stored takes in the games the file holds of the places (a
  // one-player type, a match) it holds none of, unless this manager took that place's game out
  // since the file's writer read the list, or in this very save.
  //
  // Each store is marked ("savedGamesMark", one more than any mark seen) beside the digest of
  // its list ("savedGamesDigest"), and kept also in the kept defaults
  // (NSUserDefaults::keptUserDefaults) with the mark at which each place's game came into the
  // list, at which each place's game was taken out, and at which each game was last stored as
  // it stood (by its digest), so that a start finds again what this release stored when an
  // earlier one wrote its stale list over it, leaving the mark standing or writing back its own.
  void saveGames();
  // The archive of the list as it stands; a game that cannot be archived is left out of it
  // and reported as a failed save (UnsavedFiles), the others are kept. Empty
  // only when even that list cannot be archived. Main thread.
  Data snapshotGames();
  // Stores a snapshot and synchronizes the user defaults behind the caller (the file reaches
  // the disk after it returns, NSUserDefaults::synchronizeBehind); an empty snapshot leaves the
  // saved games as they are. Any thread.
  static bool storeGamesSnapshot(const Data& snapshot);
  // Appends the saved games; games found over are ended (their statistics recorded). A damaged
  // list, or a damaged game in it, is reported and left out. When the list there is older than
  // the one this release last stored (its mark lower than the kept one), the kept list's games
  // stored since that mark come back into the places the file's list left empty, the games of
  // the places this release emptied since go, and the list is stored so.
  void loadGames();
  // Takes the game of "savedCloudGame" in place of the local game of its type; false when there
  // is none or it is damaged.
  bool loadCloudGame();

  // --- Two-player matches ---
  Ref<gameStateModel> matchWithMatchID(const std::string& matchID);
  // The most match data the other player's device is read for. What the game sends is one game
  // (a board, at most gameStateModel::kFoundListLength tube entries, a chat of at most 5,000
  // characters, a move record of at most 1,000 entries) and one player record: tens of
  // kilobytes. Larger data is no game's and is refused before anything in it is read, so a
  // peer cannot make the opponent spend seconds and hundreds of megabytes on it.
  static constexpr std::size_t kMaximumMatchData = 1u << 20;
  // The match data's dictionary: empty for empty data; none, with the reason, when the data is
  // larger than kMaximumMatchData, damaged or of the wrong shape (not a dictionary, or
  // "gameSave" / "playerData" not data).
  static std::optional<Dictionary> matchDictionaryFromData(const Data& matchData, std::string* error = nullptr);
  // The game of the match data, not stored; null when there is none, and null with the reason
  // when "gameSave" is damaged.
  static Ref<gameStateModel> loadWithoutStoringMultiplayerGame(const Dictionary& match, std::string* error = nullptr);
  // Replaces every stored copy of the game's match with the game.
  void storeMultiplayerGame(const Ref<gameStateModel>& game);
  bool isFirstPlayerPlaying() const;
  // A new match game started by the local player; not stored.
  Ref<gameStateModel> createMultiplayerGameWithGameID_andPlayerID(const std::string& matchID,
                                                                  const std::string& playerID);
  // Makes the local player the current player of a received game, with its own statistics.
  void convertGameToLocalPlayersTurn_withRemotePlayerID(const Ref<gameStateModel>& game, const std::string& playerID);
  // Stores the match's game (made new when the data holds none); true when it was made new. A
  // damaged game, or one of another match, is refused with the reason and nothing is stored.
  bool loadMultiplayerGame_withGameID_andPlayerID_convertToLocalPlayersTurn(const Dictionary& match,
                                                                            const std::string& matchID,
                                                                            const std::string& playerID, bool convert,
                                                                            std::string* error = nullptr);
  // Opening a match: takes the received game when it has more turns than the stored one (a tie
  // keeps the stored copy), passes the sender's player record on, and answers the game to play;
  // null, with the reason, when the match data is damaged (nothing then changes).
  Ref<gameStateModel> openMatch(const Dictionary& match, const std::string& matchID, const std::string& playerID,
                                bool localPlayerIsCurrent, std::string* error = nullptr);
  // The match data of the game; empty when it cannot be archived, which is reported to
  // UnsavedFiles (as a turn not sent) until match data can be made again.
  Data multiplayerGameData(const Ref<gameStateModel>& game);
  std::vector<Ref<gameStateModel>> allMultiplayerGames();
  void deleteAllMultiplayerGamesFromDisk();
  void deleteMatchWithMatchID(const std::string& matchID);

  // The games in progress. A saved game that is not played nor shown is a compact record here
  // (gameStateModel::keepCompactly): its archive and the fields the look-ups read. Every method
  // that answers a game answers it decoded, and that game takes the record's place.
  std::vector<Ref<gameStateModel>> games;

 private:
  gameManager() = default;
  // Appends the saved games (see loadGames); answers the digest of the list it read when the
  // preferences still hold that very list (none when there was none, or a damaged one was put
  // aside), so that the start copies and hashes its bytes once.
  std::optional<std::string> appendStoredGames();
  // The game of the compact record, decoded and put in its place (the game itself when it is
  // not compact); null when the record can no longer be decoded.
  Ref<gameStateModel> awake(Ref<gameStateModel> held);
  // The archive of each game of the list, in order: a compact record's own, the others archived
  // now (a game that cannot be archived is left out and reported). Main thread.
  std::vector<std::shared_ptr<const Data>> gameArchives();
  // The game's archive: a compact record's own, or made now and kept in archives_ (the earlier
  // bytes when they are the same); null, reported, when the game cannot be archived.
  std::shared_ptr<const Data> archiveOf(const Ref<gameStateModel>& game);
  // For a list that holds the very games stored last: archives again into `archives` (the
  // stored ones) the games awake then (awake_). False when one of them cannot be archived.
  bool archiveAwakeGames(GameListArchives& archives);
  // The list made of those archives; empty, reported, when it cannot be made.
  static Data snapshotOf(const std::vector<std::shared_ptr<const Data>>& archives);
  // The list of those archives made behind the caller (by the preferences' writer, or by whoever
  // reads it first), reported as snapshotOf reports it; and its digest, made from it.
  static Ref<MadeBehindValue> listMadeBehind(GameListArchives archives);
  static Ref<MadeBehindValue> digestMadeBehind(const Ref<MadeBehindValue>& list);
  // After a store: the games stored that nothing but the list holds become compact records.
  // Those awake at the store before only (awake_), when the list holds the same games.
  void keepStoredGamesCompactly(bool awakeOnly);
  // The games of an archived list that are not over; none when it cannot be read.
  static std::vector<Ref<gameStateModel>> gamesOfList(const Data& list);
  // What the file's list tells of the store its writer had read. A list whose digest is the
  // one stored beside the mark is vouched for by that mark. One that is not was laid over the
  // file by a writer that knows no mark (an earlier release lays its own list over the file and
  // leaves every other key standing): its games this release stored, found by their digests,
  // and a mark lower than the kept one tell the earliest store it can have read (0: nothing).
  struct ListReading {
    bool unvouched = false;
    std::int64_t mark = 0;
  };
  // `listDigest` is the digest of `list`, which its callers need too: the list is as large as
  // every game's archive, and is hashed once.
  ListReading readingOf(const NSUserDefaults& defaults, const std::optional<Data>& list,
                        const std::string& listDigest) const;
  // The mark of the store from which the list's writer had the game: the list's mark, or for an
  // unvouched list the mark of the first store here that held that very game (none: the
  // writer's own game, newer than anything here).
  std::int64_t markOf(const Ref<gameStateModel>& game, const ListReading& reading) const;
  // Adds the list's games of the places this manager holds no game of, except a place this
  // manager stored and has emptied since, or emptied after the store the list's writer had
  // read. True when one was added.
  bool takeInPlacesEmptyHere(const std::vector<Ref<gameStateModel>>& list, const ListReading& reading);

  int currentGameType_ = gameStateModel::kNormal;
  Ref<gameStateModel> gameInProgress_;
  // The list as loadGames left it or saveGames last stored it, which tells a list changed here
  // from one only held since: the version of the preferences' value then
  // (NSUserDefaults::versionOfKey), which tells without reading the list that it is still that
  // one; for when it is not, the digest of the list read at the start, or the list stored, made
  // behind (storeGamesList), and its digest.
  std::uint64_t storedListVersion_ = 0;
  std::string loadedListDigest_;
  Ref<MadeBehindValue> storedList_;
  Ref<MadeBehindValue> storedListDigest_;
  std::string storedDigest() const;
  // The games of the last list stored, with their places (storedPlaces_, emptiedPlaces_): a
  // list of the same games has the same places. Their owners only: a game let go is let go.
  std::vector<WeakRef<gameStateModel>> storedGames_;
  bool holdsStoredGames() const;
  // Where the list held games that were not compact records after the store that stored its
  // games (the board's, one shown, one held by a caller). While the list holds those very games,
  // no other can change: a compact record is woken into another object (awake).
  std::vector<std::size_t> awake_;
  // The archives of the games of that list, and the last archive of each game archived since:
  // a list whose archives are the same bytes is stored no more.
  GameListArchives storedArchives_;
  std::map<const gameStateModel*, std::shared_ptr<const Data>> archives_;
  // The mark of that list (0: none known), and of each place in it the mark at which its game
  // came into the stored list; the places emptied by a store, with its mark.
  std::int64_t storedMark_ = 0;
  std::map<std::string, std::int64_t> storedPlaces_;
  std::map<std::string, std::int64_t> emptiedPlaces_;
  // The digest of each game as stored here, with the mark of the first store that held it so.
  // Shared with the writer that makes them into the kept defaults' value (see saveGames).
  std::shared_ptr<std::map<std::string, std::int64_t>> versions_ = std::make_shared<std::map<std::string, std::int64_t>>();
};

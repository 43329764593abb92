#pragma once
// The rules of the match service over one database connection, the same for every back end:
// players and friendships, scores, achievements and turn-based matches. Each operation is one
// transaction; every write raises the store's change counter, which each process polls to learn
// that something changed.
//
// Errors are exceptions: GKStoreUnreachable (the database is gone: -1004 to the game),
// GKStoreRefusal (a rule said no, with GameKit's code: 3 for a turn the caller no longer holds)
// and GKStoreFailure (anything else). Called from the service's worker thread only.
//
// Each match row carries the change counter of the write that stored it (its stamp; none when an
// older game wrote it), so a list is kept fresh by reading what was written since.
//
// Anything in the database may have been written by a rogue peer: a match row without two
// seats, with numbers outside GameKit's or that are not whole numbers, a current seat out of
// range, or data or a message past the caps is skipped (and logged) when read, never handed to
// the game. A message the connection refuses (a NUL, not UTF-8) is left out alone: the match
// still shows.
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GKMatchRecord.h"
#include "GKStoreConnection.h"

class GKStoreRefusal : public std::runtime_error {
 public:
  GKStoreRefusal(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

class GKStore {
 public:
  // Codes of refusals, GameKit's numbers where the game tells them apart.
  static constexpr int kStaleTurn = 3;
  static constexpr int kInvalidParameter = 17;
  static constexpr int kMatchNotFound = 24;
  // Why match() finds no match that is not damaged.
  static constexpr const char* kNotInStore = "it is not in the store";
  // The reason of the kStaleTurn refusal of a turn the match already took.
  static constexpr const char* kTurnAlreadyTaken = "the match already took this turn";
  // Generous caps for match data and messages: a turn carries the whole game twice over (its
  // snapshot), which stays far below this.
  static constexpr std::size_t kMaxMatchData = 16u << 20;
  static constexpr std::size_t kMaxMessage = 4096;

  // The schema this game writes; a store of an earlier version is brought up to it on opening.
  static constexpr int kSchemaVersion = 3;
  // The change counters start again from 1 past this.
  static constexpr std::int64_t kMaxCounter = INT64_MAX - 1;

  // Creates the tables when they are missing and migrates an earlier schema; throws
  // GKStoreFailure for a damaged schema version, and what the database says when it may not
  // create what is missing.
  explicit GKStore(std::unique_ptr<GKStoreConnection> connection);

  // Tells this opening of a store from every other one in the process (a list read from one is
  // no base for a read of another, even at the same place).
  std::uint64_t serial() const { return serial_; }

  // Raised by every write (gk_meta.version); it wraps to 1 at its top, so pollers compare it
  // for a difference, never for order.
  std::int64_t changeCounter();
  // The schema version the store holds (gk_schema.version).
  int schemaVersion();

  // Writes only when the record differs: an unchanged sign-in needs no right to write. An alias
  // GKAlias refuses, or one that looks like another player's (a skeleton of it is his), is
  // refused (kInvalidParameter).
  void savePlayer(const std::string& playerID, const std::string& alias);
  // Why savePlayer would refuse the alias for this player (GKAlias's reason, or that it looks
  // like another player's); empty when it would keep it.
  std::string aliasRefusal(const std::string& playerID, const std::string& alias);
  // The aliases of the known players among the ids; one GKAlias refuses is left out (logged),
  // unless it is refused for its look alone and the store holds every skeleton of it for him.
  std::map<std::string, std::string> aliases(const std::vector<std::string>& playerIDs);
  // The player with exactly this alias; empty when there is none.
  std::string playerIDForAlias(const std::string& alias);
  std::vector<std::string> friends(const std::string& playerID);
  // Records the friendship both ways.
  void addFriendship(const std::string& playerID, const std::string& friendID);

  void reportScore(const std::string& playerID, const std::string& category, std::int64_t value, double date);
  struct Score {
    std::string playerID;
    std::int64_t value;
    double date;
  };
  // The category's scores, best first.
  std::vector<Score> scores(const std::string& category);
  // Keeps the higher of the stored and the reported percent.
  void reportAchievement(const std::string& playerID, const std::string& identifier, double percent);
  std::map<std::string, double> achievements(const std::string& playerID);
  void resetAchievements(const std::string& playerID);

  // Where a list read a page at a time stands among the player's ended matches: the last one it
  // read, in the order the list shows them (the latest played first, then the latest made, then
  // the greater ID).
  struct PageMark {
    double played = 0, created = 0;
    std::string matchID;
  };
  // The player's matches as a list holds them, read by one query with the seats and the
  // players' aliases joined: each match as its summary, the data only of a match not ended (an
  // ended one's is read when it is opened: match()). With `since` (the counter of an earlier
  // list), only the matches written after it, as long as the counter has not wrapped since
  // then; otherwise, and without it, all of them (`whole`). A row that cannot be read goes into
  // `unreadable` by ID, with the reason. `total` counts every match of the player the list
  // holds, readable or not, so a holder of an earlier list can tell whether it still holds them
  // all; it is -1 when the counter has not moved since `since` and nothing was read.
  //
  // A list read a page at a time: a whole read with `endedPage` reads every match in play and
  // only the `endedPage` ended ones read first (the latest played), each as its summary without
  // its data (`summariesOnly`: read when the match is opened), and `olderEnded` marks where
  // the next page starts (none when no ended match is left); endedPageOf reads that page. A read
  // since an earlier one given that list's `mark` reads, and counts, only the matches in play
  // and the ended ones up to the mark: those past it are the pages'.
  struct MatchList {
    std::int64_t counter = 0;
    bool whole = true;
    std::vector<GKMatchRecord> matches;  // oldest first; a page's in the list's order
    std::map<std::string, std::string> unreadable;
    std::int64_t total = 0;
    std::optional<PageMark> olderEnded;
    // The last match the read came to, in its order (for the mark).
    std::optional<PageMark> lastRead;
    // No match's data was read.
    bool summariesOnly = false;
  };
  MatchList matchListOf(const std::string& playerID, std::optional<std::int64_t> since = std::nullopt,
                        int endedPage = 0, const std::optional<PageMark>& mark = std::nullopt);
  // The next `limit` ended matches past the mark, in the list's order, by one query; the
  // page's `olderEnded` marks the next (none when it was the last).
  MatchList endedPageOf(const std::string& playerID, const PageMark& mark, int limit);
  // Every readable match with a seat of the player, oldest first, as matchListOf reads them;
  // each match of the player whose row cannot be read goes into `unreadable` (when given), by
  // ID, with the reason.
  std::vector<GKMatchRecord> matchesOf(const std::string& playerID,
                                       std::map<std::string, std::string>* unreadable = nullptr);
  // The match whole, its data too; none when it is not in the store or its record is damaged,
  // and then `why` (when given) says which.
  std::optional<GKMatchRecord> match(const std::string& matchID, std::string* why = nullptr);
  // Whether some open match waits for a player to take its empty seat (a quick match would
  // join it).
  bool openSeatWaiting();
  // Quick match (no invitee): joins the oldest open match of someone else whose empty seat
  // holds the turn, else makes one. With an invitee: a new match, the friend's seat invited.
  // The caller's seat is current and active in a new match.
  GKMatchRecord findMatch(const std::string& playerID, const std::string& invitee, const std::string& matchID,
                          double now);
  // Passes the turn: refused with kStaleTurn unless the caller holds the turn of an unfinished
  // match and the data is not data the match already took. A copy of a turn the match already
  // took is refused as such (kTurnAlreadyTaken) whatever happened in the match since: the
  // sender of a turn whose answer it never got learns that the turn arrived.
  GKMatchRecord endTurn(const std::string& matchID, const std::string& playerID, int nextSeat, const Data& data,
                        const std::string& message, double now);
  // Ends the match with the outcomes of both seats; a seat that quit stays quit.
  GKMatchRecord endMatch(const std::string& matchID, const std::string& playerID, const std::array<int, 2>& outcomes,
                         const Data& data, const std::string& message, double now);
  // The caller leaves the match in its turn: its outcome becomes quit and the turn passes on.
  GKMatchRecord quitInTurn(const std::string& matchID, const std::string& playerID, int nextSeat, const Data& data,
                           const std::string& message, double now);

 private:
  template <class Work>
  auto write(Work work);
  template <class Work>
  auto read(Work work);
  void createTables();
  // Whether every table, the counter row and the current schema are there.
  bool upToDate();
  // gk_schema's version, 0 when it holds none; throws GKStoreFailure for a version that no
  // game wrote (below 0, or no number).
  std::int64_t storedSchemaVersion();
  void bump();
  // Whether the store holds exactly this alias for the player.
  bool holdsAlias(const std::string& playerID, const std::string& alias);
  // Whether a skeleton of the alias stands for a player other than this one.
  bool aliasTaken(const std::vector<std::string>& skeletons, const std::string& playerID);
  // Whether every skeleton of the alias stands for this player.
  bool holdsLook(const std::vector<std::string>& skeletons, const std::string& playerID);
  std::optional<GKMatchRecord> readMatch(const std::string& matchID, std::string* why = nullptr);
  // One query of the list: the player's matches the filter keeps (its parameters follow the
  // player's), in the order, up to the limit (none when 0), added to the list; the rows a
  // connection left out for their damaged text are read again one by one (readMatch leaves a
  // damaged message out alone). Returns the count of the rows the filter keeps, before the
  // limit.
  std::int64_t readMatchList(const std::string& playerID, const std::string& filter,
                             const std::vector<Value>& filterParameters, const char* order, int limit,
                             MatchList& list);
  GKMatchRecord turnHeldBy(const std::string& matchID, const std::string& playerID);
  // The common part of the three moves: `first` (when set) checks before anything else, the
  // caller must hold the turn; `change` does the rest.
  GKMatchRecord playTurn(const std::string& matchID, const std::string& playerID, const Data& data,
                         const std::string& message, double now,
                         const std::function<void(GKMatchRecord&, GKSeatRecord& mine)>& change,
                         const std::function<void()>& first = {});
  void storeMatch(const GKMatchRecord& match);

  std::unique_ptr<GKStoreConnection> db_;
  std::uint64_t serial_;
};

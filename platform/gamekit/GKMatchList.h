#pragma once
// The local player's matches as the process last read them, one object a match, kept fresh
// from the store by what was written since (the change counter of the last read): every list
// load (the matches panel, the event poll, the game's refreshes) shares these objects and reads
// only the rows that changed, not the player's whole history at every turn anyone plays. A
// match written since is handed as a new object; the list never changes one it handed out. An
// ended match is held as its summary; its data is read when it is opened. Main thread only.
//
// A long history is read a page at a time: a whole read holds every match in play and the
// ended ones the matches panel shows first (kEndedPage, the latest played); the older ended
// ones come a page (kOlderPage) at a time as the panel scrolls to them (olderMatches), and are held apart
// from matches(), which the turn events compare from read to read: a page's matches were
// written long ago and are no news. A match written since is held once, in matches(), wherever
// it was before.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GKStore.h"
#include "GKTurnBasedMatch.h"

class GKMatchList {
 public:
  static GKMatchList& shared();

  // The ended matches a whole read holds, and each page read after: a panel's screen of rows
  // and more, so that the panel opens on a read list and a scroll reads a page seldom.
  static constexpr int kEndedPage = 200;
  // The ended matches each later page reads: fewer, larger pages for a player who scrolls far
  // (each page sorts every ended match's order columns once; 50 pages of 200 took 4 s to the
  // end of 10,000, MatchHistoryBench).
  static constexpr int kOlderPage = 500;

  // The store (GKStore::serial) and the counter the player's list was read at: what a load
  // reads from; none when the list holds nothing of his, and a whole read is due.
  std::optional<std::pair<std::uint64_t, std::int64_t>> readFrom(const std::string& playerID) const;
  // Takes a read of the player's matches on that store: a whole one replaces what is held, a
  // partial one updates the matches it holds. False when the partial read does not add up to
  // the store's count of his matches (a row removed by hand, another store at the same place):
  // the list then holds nothing, and a whole read is due. A whole read is taken as it is.
  bool take(const std::string& playerID, std::uint64_t store, GKStore::MatchList&& read);
  // Where the next page of ended matches starts; none when the list holds every ended match
  // (or nothing of this player's).
  std::optional<GKStore::PageMark> pageMark(const std::string& playerID) const;
  // Takes a page read from `from` on that store; false (and nothing taken) when the list has
  // moved on since (another player's, another store, a whole read, another page). A match the
  // list already holds keeps its object.
  bool takePage(const std::string& playerID, std::uint64_t store, const GKStore::PageMark& from,
                GKStore::MatchList&& page);
  // Oldest first.
  const std::vector<Ref<GKTurnBasedMatch>>& matches();
  // The ended matches the pages brought, in the list's order (the latest played first).
  const std::vector<Ref<GKTurnBasedMatch>>& olderMatches() const { return older_; }
  const GKTurnBasedMatch::Unreadable& unreadable() const { return unreadable_; }
  // The match was found gone from the store (`damaged` empty) or damaged (the reason) when it
  // was read alone: it is listed so until it is written again.
  void drop(const std::string& matchID, const std::string& damaged);
  // Forgets everything (a new start, in tests).
  void clear();

 private:
  std::string player_;
  std::uint64_t store_ = 0;
  std::int64_t counter_ = 0;
  bool held_ = false;
  std::map<std::string, Ref<GKTurnBasedMatch>> byID_;
  GKTurnBasedMatch::Unreadable unreadable_;
  std::vector<Ref<GKTurnBasedMatch>> ordered_;
  bool orderedStale_ = true;
  std::optional<GKStore::PageMark> mark_;
  std::vector<Ref<GKTurnBasedMatch>> older_;
  std::map<std::string, bool> olderIDs_;
};

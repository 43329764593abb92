#include "GKMatchList.h"

#include <algorithm>

GKMatchList& GKMatchList::shared() {
  static auto* const list = new GKMatchList();
  return *list;
}

std::optional<std::pair<std::uint64_t, std::int64_t>> GKMatchList::readFrom(const std::string& playerID) const {
  if (!held_ || playerID != player_) return std::nullopt;
  return std::pair{store_, counter_};
}

bool GKMatchList::take(const std::string& playerID, std::uint64_t store, GKStore::MatchList&& read) {
  const bool same = held_ && playerID == player_ && store == store_;
  if (!read.whole && !same) {
    // A partial read of another player's list, or of another store: nothing to add it to.
    clear();
    return false;
  }
  if (!read.whole && read.total < 0) return true;  // nothing written since
  if (read.whole) {
    byID_.clear();
    unreadable_.clear();
    older_.clear();
    olderIDs_.clear();
  }
  // A read since counts the matches up to the mark it was asked with; a page taken while it was
  // on its way holds matches past that mark, which it neither read nor counted.
  std::size_t pastItsMark = 0;
  if (read.whole) {
    mark_ = read.olderEnded;
  } else if (read.olderEnded && (!mark_ || mark_->matchID != read.olderEnded->matchID)) {
    const auto at = std::find_if(older_.begin(), older_.end(), [&read](const Ref<GKTurnBasedMatch>& m) {
      return m->matchID() == read.olderEnded->matchID;
    });
    pastItsMark = at == older_.end() ? older_.size() : static_cast<std::size_t>(older_.end() - at - 1);
  }
  player_ = playerID;
  store_ = store;
  counter_ = read.counter;
  held_ = true;
  orderedStale_ = true;
  for (auto& [id, why] : read.unreadable) {
    byID_.erase(id);
    unreadable_[id] = std::move(why);
  }
  // A match written since is a new object: an earlier one stays as a holder was shown it (a
  // panel's rows describe the state it loaded); the others keep theirs.
  bool leftPages = false;
  for (const GKMatchRecord& record : read.matches) {
    unreadable_.erase(record.matchID);
    leftPages = olderIDs_.erase(record.matchID) || leftPages;
    byID_[record.matchID] = GKTurnBasedMatch::fromRecord(record);
  }
  if (leftPages)
    std::erase_if(older_, [this](const Ref<GKTurnBasedMatch>& m) { return !olderIDs_.count(m->matchID()); });
  if (!read.whole &&
      static_cast<std::int64_t>(byID_.size() + older_.size() - pastItsMark + unreadable_.size()) != read.total) {
    clear();
    return false;
  }
  return true;
}

std::optional<GKStore::PageMark> GKMatchList::pageMark(const std::string& playerID) const {
  if (!held_ || playerID != player_) return std::nullopt;
  return mark_;
}

bool GKMatchList::takePage(const std::string& playerID, std::uint64_t store, const GKStore::PageMark& from,
                           GKStore::MatchList&& page) {
  if (!held_ || playerID != player_ || store != store_ || !mark_ || mark_->matchID != from.matchID ||
      mark_->played != from.played || mark_->created != from.created)
    return false;
  mark_ = page.olderEnded;
  for (auto& [id, why] : page.unreadable)
    if (!byID_.count(id)) unreadable_[id] = std::move(why);
  for (const GKMatchRecord& record : page.matches)
    if (!byID_.count(record.matchID) && olderIDs_.emplace(record.matchID, true).second)
      older_.push_back(GKTurnBasedMatch::fromRecord(record));
  return true;
}

const std::vector<Ref<GKTurnBasedMatch>>& GKMatchList::matches() {
  if (!orderedStale_) return ordered_;
  ordered_.clear();
  ordered_.reserve(byID_.size());
  for (const auto& [id, match] : byID_) ordered_.push_back(match);
  const auto older = [](const Ref<GKTurnBasedMatch>& a, const Ref<GKTurnBasedMatch>& b) {
    const double x = a->record().creationDate, y = b->record().creationDate;
    return x != y ? x < y : a->matchID() < b->matchID();
  };
  std::stable_sort(ordered_.begin(), ordered_.end(), older);
  orderedStale_ = false;
  return ordered_;
}

void GKMatchList::drop(const std::string& matchID, const std::string& damaged) {
  if (byID_.erase(matchID)) orderedStale_ = true;
  if (olderIDs_.erase(matchID))
    std::erase_if(older_, [&matchID](const Ref<GKTurnBasedMatch>& m) { return m->matchID() == matchID; });
  if (damaged.empty()) unreadable_.erase(matchID);
  else unreadable_[matchID] = damaged;
}

void GKMatchList::clear() {
  held_ = false;
  player_.clear();
  byID_.clear();
  unreadable_.clear();
  ordered_.clear();
  orderedStale_ = true;
  mark_.reset();
  older_.clear();
  olderIDs_.clear();
}

/*
 * Answers a leaderboard query in two steps: a store job fetches the scores of a category and ranks
 * them, then the answer turns the ranked rows into GKScore objects for the handler. The ranking
 * itself is a static function that touches neither the store nor the clock, so its result depends
 * on its arguments alone.
 */
#include "GKLeaderboard.h"

#include <algorithm>
#include <limits>
#include <map>

#include "Clock.h"
#include "GKLocalPlayer.h"
#include "GKService.h"

Ref<GKLeaderboard> GKLeaderboard::initWithPlayerIDs(std::vector<std::string> playerIDs) {
  auto board = std::make_shared<GKLeaderboard>();
  board->playerIDs_ = std::move(playerIDs);
  return board;
}

// With now at 1,000,000, today starts at 913,600 and week at 395,200. For allTime the start is
// minus infinity, which no score's date is below.
double GKLeaderboard::windowStart(TimeScope scope, double now) {
  switch (scope) {
    case TimeScope::today: return now - kDaySeconds;
    case TimeScope::week: return now - kWeekSeconds;
    case TimeScope::allTime: break;
  }
  return -std::numeric_limits<double>::infinity();
}

std::vector<GKLeaderboard::Ranked> GKLeaderboard::rank(const std::vector<GKStore::Score>& scores,
                                                       const std::optional<std::set<std::string>>& players,
                                                       double since, NSRange range) {
  // Better: the higher value, then the earlier date.
  const auto better = [](const GKStore::Score& a, const GKStore::Score& b) {
    // Strict, as std::sort requires: when value and date are both equal, neither score is better.
    return a.value != b.value ? a.value > b.value : a.date < b.date;
  };
  std::map<std::string, GKStore::Score> best;
  for (const GKStore::Score& s : scores) {
    // A score made exactly at `since` still counts.
    if (s.date < since || (players && !players->contains(s.playerID))) continue;
    // emplace leaves an existing entry alone, so a player's later scores replace it only when
    // better.
    const auto [at, added] = best.emplace(s.playerID, s);
    if (!added && better(s, at->second)) at->second = s;
  }
  std::vector<GKStore::Score> ordered;
  ordered.reserve(best.size());
  for (const auto& [id, s] : best) ordered.push_back(s);
  std::sort(ordered.begin(), ordered.end(), better);

  std::vector<Ranked> ranked;
  // Ranks start at 1; a location of 0 would break the subtraction below.
  if (range.location < 1 || range.length < 1) return ranked;
  // Range {3, 2} takes indexes 2 and 3 as ranks 3 and 4; with three players only rank 3 comes
  // back. Comparing the offset avoids the sum of location and length, which a huge length could
  // overflow.
  for (std::size_t i = range.location - 1; i < ordered.size() && i - (range.location - 1) < range.length; ++i)
    ranked.push_back({ordered[i].playerID, ordered[i].value, ordered[i].date, static_cast<int>(i + 1)});
  return ranked;
}

void GKLeaderboard::loadScoresWithCompletionHandler(ScoresHandler handler) {
  const std::string wanted = category.empty() ? kDefaultCategory : category;
  const std::string local = GKLocalPlayer::localPlayer()->playerID();
  const bool byScope = playerIDs_.empty();
  const bool friendsOnly = byScope && playerScope == PlayerScope::friendsOnly;
  const std::vector<std::string> named = playerIDs_;
  // The query is fixed here, before the job is handed over, so changing the board's properties
  // afterwards does not alter a load under way.
  const double since = windowStart(timeScope, Clock::current().now());
  const NSRange ranks = range;
  auto found = std::make_shared<std::vector<Ranked>>();
  GKService::shared().perform(
      [=](GKStore& s) {
        // No set means everyone, while an empty set would match nobody. Named players and
        // friendsOnly exclude each other, so at most one of the two branches fills it.
        std::optional<std::set<std::string>> players;
        if (!byScope) players.emplace(named.begin(), named.end());
        if (friendsOnly) {
          if (local.empty()) throw GKStoreRefusal(6, "no player is signed in");
          const auto friends = s.friends(local);
          players.emplace(friends.begin(), friends.end());
          players->insert(local);
        }
        *found = rank(s.scores(wanted), players, since, ranks);
      },
      [found, wanted, handler](const Ref<NSError>& error) {
        std::vector<Ref<GKScore>> scores;
        if (!error)
          for (const Ranked& r : *found) {
            auto score = GKScore::initWithCategory(wanted);
            score->value = r.value;
            score->playerID = r.playerID;
            score->date = r.date;
            score->rank = r.rank;
            scores.push_back(score);
          }
        if (handler) handler(scores, error);
      });
}

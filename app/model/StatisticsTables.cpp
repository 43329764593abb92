/*
 * Builds the statistics rows from constant tables that pair a title key with a pointer to a data
 * member, so a new figure usually needs only a new table line. One function reads a single record
 * into title and value dictionaries; the other merges the historic record, the running game and
 * the counters into two lists. Missing records are replaced by a default one or by 0, and nothing
 * passed in is changed.
 */
#include "model/StatisticsTables.h"

#include <algorithm>
#include <string>

#include "NSStringFormat.h"
#include "model/CumulativeCounters.h"
#include "model/statsModel.h"
#include "common/Localization.h"

namespace {

std::string statisticsNumber(int value) { return NSString::stringWithFormat("%i", value); }

struct StatRow {
  const char* title;
  int statsModel::*field;
};

// The best word's row stands third and is built apart: its title carries the word.
constexpr StatRow kPreviousBefore[] = {
    {"menu_totgamepoints", &statsModel::score},
    {"menu_totwordsweld", &statsModel::numWordsFormed},
};
// Table order is screen order: these seven rows follow the two above and the best word.
constexpr StatRow kPreviousAfter[] = {
    {"menu_cascadecount", &statsModel::stat_cascadedWordCount},
    {"menu_cascade", &statsModel::stat_longestCascade},
    {"menu_GWearned", &statsModel::stat_gigawattsEarned},
    {"menu_8Lwords", &statsModel::stat_8letterWordsFormed},
    {"menu_hottile", &statsModel::stat_brokenTilesCleared},
    {"menu_broken_welded", &statsModel::stat_anchorTilesCleared},
    {"menu_toxicweld", &statsModel::stat_toxicTilesWelded},
};

// How a row of all games is made from the historic record (h), the running game (c) and the
// running totals.
enum class Combine { Historic, Sum, Greater, Counter };
// Counter rows need `counter` and the other kinds need `field`; the pointer a row does not use
// stays null and must not be followed. The three builders below set the matching pair.
struct HistoricRow {
  const char* title;
  Combine combine;
  int statsModel::*field = nullptr;
  int CumulativeCounters::*counter = nullptr;
};
constexpr HistoricRow S(const char* t, int statsModel::*f) { return {t, Combine::Sum, f, nullptr}; }
constexpr HistoricRow statisticsGreater(const char* t, int statsModel::*f) { return {t, Combine::Greater, f, nullptr}; }
constexpr HistoricRow C(const char* t, int CumulativeCounters::*c) { return {t, Combine::Counter, nullptr, c}; }

// A null title marks the best word's row. The number of games played leaves the running game
// out: it has not ended.
constexpr HistoricRow kHistoricRows[] = {
    {"menu_totgames", Combine::Historic, &statsModel::numGamesPlayed, nullptr},
    C("menu_quotacomplete", &CumulativeCounters::numGamesCompletedCum),
    C("menu_brokenstat", &CumulativeCounters::numBrokenChallengesCompleted),
    C("menu_totaccumpoints", &CumulativeCounters::numPointsScoredCum),
    C("menu_totwordsweld", &CumulativeCounters::numWordsFormedCum),
    statisticsGreater(nullptr, &statsModel::stat_highestScoredWord),
    S("menu_cascadecount", &statsModel::stat_cascadedWordCount),
    statisticsGreater("menu_cascade", &statsModel::stat_longestCascade),
    C("menu_GWearned", &CumulativeCounters::numGigawattsEarnedCum),
    S("menu_8Lwords", &statsModel::stat_8letterWordsFormed),
    S("menu_hottile", &statsModel::stat_brokenTilesCleared),
    S("menu_broken_welded", &statsModel::stat_anchorTilesCleared),
    C("menu_toxicweld", &CumulativeCounters::numToxicTilesVorlixCum),
    C("menu_totpalindrome", &CumulativeCounters::numPalindromesCum),
    S("menu_swapsused", &statsModel::stat_totalBasicSwapsUsed),
    S("menu_groupused", &statsModel::stat_totalGroupSwapsUsed),
    S("menu_reverseused", &statsModel::stat_totalReverseSwapsUsed),
    S("menu_jumpused", &statsModel::stat_totalJumpSwapsUsed),
    S("menu_vowelsweld", &statsModel::stat_vowelsUsed),
    S("menu_consonants_welded", &statsModel::stat_consonantsUsed),
    S("menu_blanksused", &statsModel::stat_totalBlanksUsed),
};

Value row(std::string title, int value) {
  Dictionary d;
  d[Value("title")] = Value(std::move(title));
  d[Value("value")] = Value(statisticsNumber(value));
  return Value(std::move(d));
}

}  // namespace

// A null record is replaced by a default one, so the loops need no null checks and the row count
// stays the same.
Array StatisticsTables::previousGameRows(const statsModel* previous) {
  const statsModel none;
  const statsModel& s = previous ? *previous : none;
  Array rows;
  for (const StatRow& r : kPreviousBefore) rows.push_back(row(tableText(r.title), s.*r.field));
  // The text is a format that takes the best word.
  rows.push_back(row(NSString::stringWithFormat(tableText("menu_bestwordstat"), s.stat_highestScoredWordString()),
                     s.stat_highestScoredWord));
  for (const StatRow& r : kPreviousAfter) rows.push_back(row(tableText(r.title), s.*r.field));
  return rows;
}

Array StatisticsTables::historicalColumns(const statsModel* historic, const statsModel* current,
                                          const CumulativeCounters& counters) {
  const statsModel none;
  const statsModel& h = historic ? *historic : none;
  Array titles, values;
  for (const HistoricRow& r : kHistoricRows) {
    int value = 0;
    // There is no default case: a new Combine kind without its own case would show 0.
    switch (r.combine) {
      case Combine::Historic: value = h.*r.field; break;
      // The total is taken as it stands, with neither record added to it.
      case Combine::Counter: value = counters.*r.counter; break;
      // With 40 in the historic record and 3 in the running game the row shows 43, and without a
      // running game 40.
      case Combine::Sum: value = h.*r.field + (current ? current->*r.field : 0); break;
      // For records that cannot be added up: a longest cascade of 6 before and 4 now stays 6.
      case Combine::Greater: value = std::max(h.*r.field, current ? current->*r.field : 0); break;
    }
    if (r.title) {
      titles.push_back(Value(tableText(r.title)));
    } else {
      // The running game's best word counts only when it beats the historic one.
      const bool currentBest = current && current->stat_highestScoredWord > h.stat_highestScoredWord;
      // The word comes from the record whose score won above, so title and value agree. On a tie,
      // say 50 and 50, the historic word stays and the value is 50 either way.
      const std::string word = (currentBest ? current : &h)->stat_highestScoredWordString();
      titles.push_back(Value(NSString::stringWithFormat("%@: %s", tableText("menu_bestword"), word)));
    }
    values.push_back(Value(statisticsNumber(value)));
  }
  // Each pass adds one title and one value, so equal positions in the two lists belong together; a
  // row skipped in only one list would shift all later ones.
  return {Value(std::move(titles)), Value(std::move(values))};
}

#pragma once
// The rows of the statistics screens of the normal game: the figures of the previous game, and
// those of all games (the historic record, the game still running and the running totals).
// Titles are texts of the string table; values are whole numbers as text.
#include "Value.h"

class CumulativeCounters;
class statsModel;

class StatisticsTables {
 public:
  // Ten rows {"title", "value"}; without a previous game every value is "0".
  static Array previousGameRows(const statsModel* previous);
  // Two parallel lists of 21 texts, titles then values. Without a historic record its figures
  // count 0 (best word "N/A"); without a running game only the historic figures count.
  static Array historicalColumns(const statsModel* historic, const statsModel* current,
                                 const CumulativeCounters& counters);
};

/*
 * Holds the figures of one game or, in a historic record, the totals, bests and averages of many,
 * and moves them in and out of storage. One table of keys and field pointers drives saving,
 * loading and copying, so the three handle the same numeric and flag fields; the best word and the
 * player id are handled beside it. A second pair of tables maps the older fixed-size record. To
 * start a history, a game's record is copied and made historic; each later game is then folded in
 * one at a time.
 */
#include "model/statsModel.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "NSCoder.h"
#include "NSUserDefaults.h"
#include "model/LittleEndianBytes.h"

namespace {

[[maybe_unused]] const bool statsRegistered = NSCoding::registerClass<statsModel>("statsModel");

// The highest offset in the tables below is 148, and its four bytes end exactly at 152, so reads
// from a buffer of this size stay inside it.
constexpr std::size_t kLegacySize = 152;
constexpr std::size_t kLegacyWordOffset = 52;
constexpr std::size_t kLegacyWordBytes = 20;

struct StatIntKey {
  const char* name;
  int statsModel::*field;
};
struct StatBoolKey {
  const char* name;
  bool statsModel::*field;
};
struct FloatKey {
  const char* name;
  float statsModel::*field;
};

// Written in the archive's key order: "bestTurn" ... "stat_2Pwins", then the best word and the
// player id. The kinds interleave, so each key names its kind.
enum class StatKind { Int, Bool, Float };
// Only the pointer that matches kind is set and the other two are null, so code must look at kind
// before using one. The three helpers below keep the two in step.
struct ArchiveKey {
  const char* name;
  StatKind kind;
  int statsModel::*i = nullptr;
  bool statsModel::*b = nullptr;
  float statsModel::*f = nullptr;
};
constexpr ArchiveKey statInt(const char* n, int statsModel::*p) { return {n, StatKind::Int, p, nullptr, nullptr}; }
constexpr ArchiveKey statBool(const char* n, bool statsModel::*p) { return {n, StatKind::Bool, nullptr, p, nullptr}; }
constexpr ArchiveKey statFloat(const char* n, float statsModel::*p) { return {n, StatKind::Float, nullptr, nullptr, p}; }

// A numeric or flag field added here is saved, loaded and copied without further code; one left
// out keeps its default in a copy and after loading. The names are the stored keys, so renaming
// one loses that value in existing archives.
const ArchiveKey kArchiveKeys[] = {
    statInt("bestTurn", &statsModel::bestTurn),
    statInt("minesPlanted", &statsModel::minesPlanted),
    statInt("minesTriggered", &statsModel::minesTriggered),
    statBool("isWinner", &statsModel::isWinner),
    statBool("sentUnreadChat", &statsModel::sentUnreadChat),
    statBool("inTheLead", &statsModel::inTheLead),
    statInt("lastSelectedPowerUp", &statsModel::lastSelectedPowerUp),
    statInt("numPowerUpsSkipped", &statsModel::numPowerUpsSkipped),
    statInt("swapsRemaining", &statsModel::swapsRemaining),
    statInt("highestScore", &statsModel::highestScore),
    statInt("lowestScore", &statsModel::lowestScore),
    statFloat("averageScore", &statsModel::averageScore),
    statInt("numGamesPlayed", &statsModel::numGamesPlayed),
    statInt("highestLevelReached", &statsModel::highestLevelReached),
    statInt("gameType", &statsModel::gameType),
    statBool("isHistoric", &statsModel::isHistoric),
    statInt("numWordsFormed", &statsModel::numWordsFormed),
    statInt("score", &statsModel::score),
    statInt("multipliersAdded", &statsModel::multipliersAdded),
    statInt("multipliersInCascade", &statsModel::multipliersInCascade),
    statFloat("stat_pointsPerSwap", &statsModel::stat_pointsPerSwap),
    statFloat("stat_swapsPerWord", &statsModel::stat_swapsPerWord),
    statInt("stat_totalBasicSwapsUsed", &statsModel::stat_totalBasicSwapsUsed),
    statInt("stat_totalBlanksUsed", &statsModel::stat_totalBlanksUsed),
    statInt("stat_totalJumpSwapsUsed", &statsModel::stat_totalJumpSwapsUsed),
    statInt("stat_totalGroupSwapsUsed", &statsModel::stat_totalGroupSwapsUsed),
    statInt("stat_totalReverseSwapsUsed", &statsModel::stat_totalReverseSwapsUsed),
    statInt("stat_anchorTilesCleared", &statsModel::stat_anchorTilesCleared),
    statInt("stat_brokenTilesCleared", &statsModel::stat_brokenTilesCleared),
    statInt("stat_cascadedWordCount", &statsModel::stat_cascadedWordCount),
    statInt("stat_multiwordCount", &statsModel::stat_multiwordCount),
    statInt("stat_longestWord", &statsModel::stat_longestWord),
    statInt("stat_tilesUsed", &statsModel::stat_tilesUsed),
    statInt("stat_vowelsUsed", &statsModel::stat_vowelsUsed),
    statInt("stat_consonantsUsed", &statsModel::stat_consonantsUsed),
    statInt("stat_longestCascade", &statsModel::stat_longestCascade),
    statFloat("stat_averageWordLength", &statsModel::stat_averageWordLength),
    statInt("stat_FewestSwapsUsedPerLevel", &statsModel::stat_FewestSwapsUsedPerLevel),
    statInt("stat_MostTilesClearedPerLevel", &statsModel::stat_MostTilesClearedPerLevel),
    statInt("stat_MostAnchorTilesClearedPerLevel", &statsModel::stat_MostAnchorTilesClearedPerLevel),
    statInt("stat_MostBrokenTilesClearedPerLevel", &statsModel::stat_MostBrokenTilesClearedPerLevel),
    statFloat("stat_BestSPWperLevel", &statsModel::stat_BestSPWperLevel),
    statInt("stat_8letterWordsFormed", &statsModel::stat_8letterWordsFormed),
    statInt("stat_toxicTilesWelded", &statsModel::stat_toxicTilesWelded),
    statInt("stat_gigawattsEarned", &statsModel::stat_gigawattsEarned),
    statInt("stat_highestScoredWord", &statsModel::stat_highestScoredWord),
    statInt("stat_2Pwins", &statsModel::stat_2Pwins),
};
// These two are text, which the table has no kind for, so encodeWithCoder, initWithCoder and
// copyStats each handle them by hand.
constexpr const char* kBestWordKey = "stat_highestScoredWordString";
constexpr const char* kPlayerKey = "playerGCID";

// The 152-byte record of earlier versions; the best word sits at 52-71.
struct LegacyInt {
  std::size_t offset;
  int statsModel::*field;
};
// Together with the floats below and the word, these offsets cover the whole record without gap or
// overlap.
const LegacyInt kLegacyInts[] = {
    {8, &statsModel::stat_totalBasicSwapsUsed},
    {12, &statsModel::stat_totalBlanksUsed},
    {16, &statsModel::stat_totalJumpSwapsUsed},
    {20, &statsModel::stat_totalGroupSwapsUsed},
    {24, &statsModel::stat_totalReverseSwapsUsed},
    {28, &statsModel::stat_anchorTilesCleared},
    {32, &statsModel::stat_brokenTilesCleared},
    {36, &statsModel::stat_cascadedWordCount},
    {40, &statsModel::stat_multiwordCount},
    {44, &statsModel::stat_longestWord},
    {48, &statsModel::stat_highestScoredWord},
    {72, &statsModel::stat_tilesUsed},
    {76, &statsModel::stat_vowelsUsed},
    {80, &statsModel::stat_consonantsUsed},
    {84, &statsModel::stat_FewestSwapsUsedPerLevel},
    {88, &statsModel::stat_MostTilesClearedPerLevel},
    {92, &statsModel::stat_MostAnchorTilesClearedPerLevel},
    {96, &statsModel::stat_MostBrokenTilesClearedPerLevel},
    {104, &statsModel::stat_longestCascade},
    {112, &statsModel::numGamesPlayed},
    {116, &statsModel::score},
    {120, &statsModel::highestLevelReached},
    {124, &statsModel::highestScore},
    {128, &statsModel::lowestScore},
    {136, &statsModel::numWordsFormed},
    {140, &statsModel::stat_8letterWordsFormed},
    {144, &statsModel::stat_toxicTilesWelded},
    {148, &statsModel::stat_gigawattsEarned},
};
struct LegacyFloat {
  std::size_t offset;
  float statsModel::*field;
};
const LegacyFloat kLegacyFloats[] = {
    {0, &statsModel::stat_pointsPerSwap},   {4, &statsModel::stat_swapsPerWord},
    {100, &statsModel::stat_BestSPWperLevel}, {108, &statsModel::stat_averageWordLength},
    {132, &statsModel::averageScore},
};

// Per-level bests that are minimums: a value not above 0 is no level's figure.
template <class T>
T betterMinimum(T own, T other) {
  // The incoming value is tested first, so if neither is above 0 the own value stays. Own 12 with
  // other 0 gives 12, own 0 with other 9 gives 9, and 12 with 9 gives 9.
  if (other <= 0) return own;
  if (own <= 0) return other;
  return std::min(own, other);
}

}  // namespace

std::string statsModel::description() const { return NSObject::description() + " playerGCID: " + playerGCID; }

// Expects the record of a single game: its totals and averages already are those of a one-game
// history, so only the count and the score range need setting. Calling it on a record that already
// combines games would throw away their count and range.
void statsModel::makeHistoric() {
  isHistoric = true;
  numGamesPlayed = 1;
  highestScore = lowestScore = score;
  averageScore = static_cast<float>(score);
}

// Counts g as exactly one game, whatever its numGamesPlayed says, and takes its score, not its
// highestScore. The counter is raised first, so n includes the new game and the older ones weigh n
// - 1.
void statsModel::combineWithStats(const statsModel& g) {
  const int n = ++numGamesPlayed;
  NSUserDefaults::standardUserDefaults()->setBool_forKey(true, "has played 1 game");
  const float previous = static_cast<float>(n - 1);
  // The old mean is multiplied back into a sum before the new value joins it: two games averaging
  // 100 and a third of 130 give (2 * 100 + 130) / 3 = 110.
  auto runningMean = [&](float own, float other) { return (previous * own + other) / static_cast<float>(n); };

  highestLevelReached = std::max(highestLevelReached, g.highestLevelReached);
  highestScore = std::max(highestScore, g.score);
  // A plain minimum, so a game with score 0 makes the lowest score 0. This relies on lowestScore
  // already holding a real score, which makeHistoric provides.
  lowestScore = std::min(lowestScore, g.score);
  stat_pointsPerSwap = runningMean(stat_pointsPerSwap, g.stat_pointsPerSwap);
  stat_swapsPerWord = runningMean(stat_swapsPerWord, g.stat_swapsPerWord);
  // These fields are counts, so they add up over the games; the list of member pointers applies
  // the same step to each.
  for (int statsModel::*sum :
       {&statsModel::stat_totalBasicSwapsUsed, &statsModel::stat_totalBlanksUsed, &statsModel::stat_totalJumpSwapsUsed,
        &statsModel::stat_totalGroupSwapsUsed, &statsModel::stat_totalReverseSwapsUsed,
        &statsModel::stat_anchorTilesCleared, &statsModel::stat_brokenTilesCleared, &statsModel::stat_cascadedWordCount,
        &statsModel::stat_multiwordCount, &statsModel::stat_tilesUsed, &statsModel::stat_vowelsUsed,
        &statsModel::stat_consonantsUsed, &statsModel::stat_8letterWordsFormed, &statsModel::stat_toxicTilesWelded,
        &statsModel::stat_gigawattsEarned, &statsModel::numWordsFormed})
    this->*sum += g.*sum;
  // Bests where more is better keep the larger figure.
  for (int statsModel::*most :
       {&statsModel::stat_longestWord, &statsModel::stat_MostTilesClearedPerLevel,
        &statsModel::stat_MostAnchorTilesClearedPerLevel, &statsModel::stat_MostBrokenTilesClearedPerLevel,
        &statsModel::stat_longestCascade})
    this->*most = std::max(this->*most, g.*most);
  // The score and its word change together so that they always belong to each other. On a tie the
  // earlier word stays.
  if (g.stat_highestScoredWord > stat_highestScoredWord) {
    stat_highestScoredWord = g.stat_highestScoredWord;
    bestWord_ = g.bestWord_;
  }
  // For these two a smaller figure is better, but one not above 0 means that no level has set it
  // yet, so a plain minimum would let it win wrongly.
  stat_FewestSwapsUsedPerLevel = betterMinimum(stat_FewestSwapsUsedPerLevel, g.stat_FewestSwapsUsedPerLevel);
  stat_BestSPWperLevel = betterMinimum(stat_BestSPWperLevel, g.stat_BestSPWperLevel);
  averageScore = runningMean(averageScore, static_cast<float>(g.score));
  stat_averageWordLength = runningMean(stat_averageWordLength, g.stat_averageWordLength);
}

// Gives an independent record: changes to the copy, such as makeHistoric, do not reach the
// original.
Ref<statsModel> statsModel::copyStats() const {
  auto copy = std::make_shared<statsModel>();
  for (const ArchiveKey& k : kArchiveKeys) {
    switch (k.kind) {
      // std::shared_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
      case StatKind::Int: copy.get()->*k.i = this->*k.i; break;
      case StatKind::Bool: copy.get()->*k.b = this->*k.b; break;
      case StatKind::Float: copy.get()->*k.f = this->*k.f; break;
    }
  }
  // The loop has copied these two as well, so they have to be cleared after it.
  copy->lastSelectedPowerUp = 0;
  copy->numPowerUpsSkipped = 0;
  copy->bestWord_ = bestWord_;
  copy->playerGCID = playerGCID;
  return copy;
}

// The key names an entry in the preferences, not a file. If the entry is absent or is refused by
// loadLegacyStats, the answer is false and the record stays unchanged.
bool statsModel::loadStatsFromFile(const std::string& key) {
  const std::optional<Data> bytes = NSUserDefaults::standardUserDefaults()->dataForKey(key);
  return bytes && loadLegacyStats(*bytes);
}

bool statsModel::loadLegacyStats(const Data& data) {
  // Shorter records come from versions before the last counters existed; what they lack
  // reads as 0. Longer data is not this format.
  if (data.empty() || data.size() > kLegacySize) return false;
  // The buffer starts as zeros, so each field can be read at its full width even from short data.
  // A record of 140 bytes has nothing at 140, 144 and 148, and those three counters become 0.
  std::uint8_t record[kLegacySize] = {};
  std::copy(data.begin(), data.end(), record);
  const std::span<const std::uint8_t> bytes(record);
  for (const LegacyInt& f : kLegacyInts) this->*f.field = LittleEndianBytes::int32At(bytes, f.offset);
  for (const LegacyFloat& f : kLegacyFloats) this->*f.field = LittleEndianBytes::floatAt(bytes, f.offset);
  const char* word = reinterpret_cast<const char*>(record + kLegacyWordOffset);
  // A word that fills all 20 bytes has no terminating zero, so the search is bounded by the size
  // of the field and then takes all of it.
  bestWord_.assign(word, std::find(word, word + kLegacyWordBytes, '\0'));
  // Earlier versions kept statistics of the normal game only.
  gameType = 5;
  return true;
}

// "N/A" is made up only for the caller; bestWord_ itself stays empty, and encodeWithCoder relies
// on that to leave the key out.
std::string statsModel::stat_highestScoredWordString() const { return bestWord_.empty() ? "N/A" : bestWord_; }

// Null clears the word. The score that belongs to it is set separately.
void statsModel::setStat_highestScoredWordString(const char* word) { bestWord_ = word ? word : ""; }

void statsModel::encodeWithCoder(NSCoder& coder) const {
  for (const ArchiveKey& k : kArchiveKeys) {
    switch (k.kind) {
      case StatKind::Int: coder.encodeInteger_forKey(this->*k.i, k.name); break;
      case StatKind::Bool: coder.encodeBool_forKey(this->*k.b, k.name); break;
      case StatKind::Float: coder.encodeFloat_forKey(this->*k.f, k.name); break;
    }
  }
  // The extra byte stores the terminating zero, so "cat" goes in as 4 bytes. An empty word writes
  // no key at all.
  if (!bestWord_.empty()) coder.encodeBytes_length_forKey(bestWord_.c_str(), bestWord_.size() + 1, kBestWordKey);
  coder.encodeObject_forKey(playerGCID.empty() ? Value() : Value(playerGCID), kPlayerKey);
}

bool statsModel::initWithCoder(NSCoder& coder) {
  // Reads with the same table that wrote the archive, so each key is decoded as the kind it was
  // encoded with.
  for (const ArchiveKey& k : kArchiveKeys) {
    switch (k.kind) {
      case StatKind::Int: this->*k.i = coder.decodeIntForKey(k.name); break;
      case StatKind::Bool: this->*k.b = coder.decodeBoolForKey(k.name); break;
      case StatKind::Float: this->*k.f = coder.decodeFloatForKey(k.name); break;
    }
  }
  // Records written before the per-level minimums started as "none" carry no key for them.
  if (!coder.containsValueForKey("stat_FewestSwapsUsedPerLevel")) stat_FewestSwapsUsedPerLevel = kNone;
  // Has to follow the loop, which has already assigned this field and would otherwise overwrite
  // the value set here.
  if (!coder.containsValueForKey("stat_BestSPWperLevel")) stat_BestSPWperLevel = kNone;
  std::size_t length = 0;
  const std::uint8_t* word = coder.decodeBytesForKey_returnedLength(kBestWordKey, &length);
  // The word ends at the first zero or at the stored length, whichever comes first, so the 4 bytes
  // of "cat" come back as 3 letters and data without a terminator is not read past its end.
  bestWord_.assign(reinterpret_cast<const char*>(word), std::find(word, word + length, '\0') - word);
  playerGCID = coder.decodeObjectForKey(kPlayerKey).string();
  return true;
}

/*
 * Fills a game and a new statistics object from a flat little-endian record. apply() has padded()
 * bring the record to full length first, giving the fields a short one lacks their starting
 * values. Tables then pair byte offsets with member pointers, one loop for each, and since they
 * read the padded copy no read has to check the stored length. The game type and the word are read
 * apart from the tables.
 */
#include "model/LegacyGameRecord.h"

#include <algorithm>
#include <span>

#include "model/LittleEndianBytes.h"
#include "model/gameStateModel.h"

namespace {

// The word takes bytes 204 to 223, right up to the field at 224, so one of 20 letters has no NUL.
constexpr std::size_t kWordOffset = 204;
constexpr std::size_t kWordBytes = 20;

// The lengths at which earlier versions ended their record, and what each added.
constexpr std::size_t kBeforeApocalypse = 240;  // 224-239: betweenLevels, apocalypse swaps, undos
// Each length is the first that is not too short: a record of 252 bytes ends at byte 251, so it
// has its own wrenches and is filled from 252 on.
constexpr std::size_t kBeforeWrench = 252;      // 240-251: wrenches, refills, super swaps
constexpr std::size_t kBeforeGigawatts = 268;   // 252-267: three statistics and tilesTillGigawatt

// A member pointer names a field without an object, so one loop can set them all; its type is
// fixed, hence a table for each field type and class.
struct GameInt {
  std::size_t offset;
  int gameStateModel::*field;
};
// Offsets missing here, such as 20 and 28, belong to the other tables. Offset 68 is listed twice
// on purpose of the loop: one stored number sets both members.
const GameInt kGameInts[] = {
    {4, &gameStateModel::numSwaps},
    {8, &gameStateModel::numJumpSwaps},
    {12, &gameStateModel::numGroupSwaps},
    {16, &gameStateModel::numReverseSwaps},
    {24, &gameStateModel::curLevel},
    {32, &gameStateModel::numSwapsUsed},
    {36, &gameStateModel::threshholdLastSwapBonus},
    {40, &gameStateModel::threshholdLastJumpSwapBonus},
    {44, &gameStateModel::threshholdLastGroupSwapBonus},
    {48, &gameStateModel::threshholdLastReverseSwapBonus},
    {56, &gameStateModel::threshholdLastLevelUp},
    {60, &gameStateModel::numBlanksUsedThisLevel},
    {68, &gameStateModel::numMetaLevel},
    {68, &gameStateModel::startingMetaLevel},
    {140, &gameStateModel::swapsUsedThisLevel},
    {144, &gameStateModel::pointsScoredThisLevel},
    {148, &gameStateModel::tilesClearedThisLevel},
    {152, &gameStateModel::anchorTilesClearedThisLevel},
    {156, &gameStateModel::brokenTilesClearedThisLevel},
    {160, &gameStateModel::numWordsFormedThisLevel},
    {184, &gameStateModel::pointsTillSwapReset},
    {188, &gameStateModel::pointsTillGroupSwapReset},
    {192, &gameStateModel::pointsTillReverseSwapReset},
    {196, &gameStateModel::pointsTillJumpSwapReset},
    {228, &gameStateModel::numApocalypseSwaps},
    {232, &gameStateModel::numUndos},
    {240, &gameStateModel::wrenchesUsed},
    {244, &gameStateModel::numRefills},
    {248, &gameStateModel::numSuperSwaps},
    {264, &gameStateModel::tilesTillGigawatt},
    {268, &gameStateModel::scoreForGigawattBonus},
};
// A flag is one byte, though the next field may start four bytes on, as 20 is followed by 24; the
// bytes between are not read.
struct GameBool {
  std::size_t offset;
  bool gameStateModel::*field;
};
const GameBool kGameBools[] = {
    {20, &gameStateModel::multiSelectEnabled},
    {64, &gameStateModel::hasUsedSpecialSwap},
    {224, &gameStateModel::betweenLevels},
    {272, &gameStateModel::gameStartBeginning},
};
struct StatInt {
  std::size_t offset;
  int statsModel::*field;
};
// These offsets lie in among the game's own: 28 falls between the level at 24 and the swaps used
// at 32.
const StatInt kStatInts[] = {
    {28, &statsModel::score},
    {52, &statsModel::numWordsFormed},
    {80, &statsModel::stat_totalBasicSwapsUsed},
    {84, &statsModel::stat_totalBlanksUsed},
    {88, &statsModel::stat_totalJumpSwapsUsed},
    {92, &statsModel::stat_totalGroupSwapsUsed},
    {96, &statsModel::stat_totalReverseSwapsUsed},
    {100, &statsModel::stat_anchorTilesCleared},
    {104, &statsModel::stat_brokenTilesCleared},
    {108, &statsModel::stat_cascadedWordCount},
    {112, &statsModel::stat_multiwordCount},
    {116, &statsModel::stat_longestWord},
    {120, &statsModel::stat_tilesUsed},
    {124, &statsModel::stat_vowelsUsed},
    {128, &statsModel::stat_consonantsUsed},
    {132, &statsModel::stat_longestCascade},
    {164, &statsModel::stat_FewestSwapsUsedPerLevel},
    {168, &statsModel::stat_MostTilesClearedPerLevel},
    {172, &statsModel::stat_MostAnchorTilesClearedPerLevel},
    {176, &statsModel::stat_MostBrokenTilesClearedPerLevel},
    {200, &statsModel::stat_highestScoredWord},
    {252, &statsModel::stat_8letterWordsFormed},
    {256, &statsModel::stat_toxicTilesWelded},
    {260, &statsModel::stat_gigawattsEarned},
};
struct StatFloat {
  std::size_t offset;
  float statsModel::*field;
};
// Four bytes as well, but they must be read as a float: 1.0 read as an integer would be
// 1065353216.
const StatFloat kStatFloats[] = {
    {72, &statsModel::stat_pointsPerSwap},
    {76, &statsModel::stat_swapsPerWord},
    {136, &statsModel::stat_averageWordLength},
    {180, &statsModel::stat_BestSPWperLevel},
};

}  // namespace

Data LegacyGameRecord::padded(const Data& stored) {
  // Bytes of a short record that no filling rule reaches read as 0.
  Data record(kSize, 0);
  // Bytes beyond kSize are ignored.
  const std::size_t length = std::min(stored.size(), kSize);
  std::copy_n(stored.begin(), length, record.begin());
  const std::span<std::uint8_t> out(record);
  // The tests are not exclusive: a record of 224 bytes passes all four and gets one apocalypse
  // swap, three undos and zeros for the later fields. One that ends inside a group has that
  // group's fields set anew: with 230 bytes, the flag at 224 and the number at 228 are replaced.
  if (length < kBeforeApocalypse) {
    LittleEndianBytes::putByte(out, 224, 0);
    LittleEndianBytes::putInt32(out, 228, 1);
    LittleEndianBytes::putInt32(out, 232, 3);
    LittleEndianBytes::putInt32(out, 236, 1);
  }
  if (length < kBeforeWrench)
    for (std::size_t at : {240, 244, 248}) LittleEndianBytes::putInt32(out, at, 0);
  if (length < kBeforeGigawatts)
    for (std::size_t at : {252, 256, 260, 264}) LittleEndianBytes::putInt32(out, at, 0);
  // A record of 270 bytes holds only half of the number at 268; it is cleared rather than read cut
  // short.
  if (length < kSize) {
    LittleEndianBytes::putInt32(out, 268, 0);
    LittleEndianBytes::putByte(out, 272, 0);
  }
  return record;
}

void LegacyGameRecord::apply(const Data& stored, gameStateModel& game) {
  const Data record = padded(stored);
  const std::span<const std::uint8_t> in(record);
  const int type = LittleEndianBytes::int32At(in, 0);
  auto stats = std::make_shared<statsModel>();
  // The type at offset 0 goes to both the statistics and the game.
  stats->gameType = type;
  game.preferencesSelected = type;
  for (const GameInt& f : kGameInts) game.*f.field = LittleEndianBytes::int32At(in, f.offset);
  for (const GameBool& f : kGameBools) game.*f.field = LittleEndianBytes::byteAt(in, f.offset) != 0;
  for (const StatInt& f : kStatInts) (*stats).*f.field = LittleEndianBytes::int32At(in, f.offset);
  for (const StatFloat& f : kStatFloats) (*stats).*f.field = LittleEndianBytes::floatAt(in, f.offset);

  // The word ends at its NUL, or at the end of its 20 bytes when it has none.
  const auto word = in.subspan(kWordOffset, kWordBytes);
  const auto end = std::find(word.begin(), word.end(), 0);
  stats->setStat_highestScoredWordString(std::string(word.begin(), end).c_str());

  // Replaces the game's statistics object instead of filling it, so a holder of the former one
  // does not see these values.
  game.currentPlayerStats = stats;
  // Not read from the record: whatever status the game had, it is exited after this.
  game.gameStatus = gameStateModel::kExited;
}

/*
 * Decodes a recorded turn of the opponent into checked values for the replay. The entry points
 * split the work: one copies the record's lists into queues, one unarchives the board the moves
 * start from, and the rest decode a single queue entry. Tile bytes pass through one record reader
 * and found words through one validity check, so each range is enforced in one place. Failure
 * comes back as an empty optional or a null reference, with a reason text only for the queues and
 * the snapshot. No state is kept between calls.
 */
#include "twoplayer/MoveRecordReader.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "NSKeyedUnarchiver.h"
#include "NSStringFormat.h"
#include "model/shapeBlock.h"
#include "model/LittleEndianBytes.h"
#include "model/PlayerMoveData.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

namespace {

// Offsets of the fields the replay reads in a tile record.
constexpr std::size_t kRecordLetter = 0;
constexpr std::size_t kRecordXPos = 8;
constexpr std::size_t kRecordYPos = 12;
constexpr std::size_t kRecordSpecial = 16;

// A scan welds at most a handful of words; a word scores far below this. Both bounds keep
// hostile numbers away from the integer conversions of the scoring.
constexpr std::size_t kMaxWordsInScan = 64;

// The move types that each use one of the turn's swaps: swap, jump, group and reverse.
constexpr int kFirstSwapType = 2;
constexpr int kLastSwapType = 5;
constexpr float kMaxWordScore = 1.0e6f;

// 2.15 and its inverse at single precision, as the recorded extents were scaled.
constexpr float kSmallToLarge = 2.15f;
constexpr float kLargeToSmall = 0.4651162922382355f;

bool validLetter(std::int32_t letter) { return letter == ' ' || (letter >= 'a' && letter <= 'z'); }
bool validSpecial(std::int32_t special) { return special == 0 || (special >= 2 && special <= 7); }

// Reads at fixed offsets and does not check the length itself, so a caller must pass a full
// shapeBlock::kRecordSize bytes, as tile and tiles do.
std::optional<TileRecord> readRecord(std::span<const std::uint8_t> in) {
  const std::int32_t letter = LittleEndianBytes::int32At(in, kRecordLetter);
  const std::int32_t special = LittleEndianBytes::int32At(in, kRecordSpecial);
  TileRecord record;
  record.column = LittleEndianBytes::int32At(in, kRecordXPos);
  record.row = LittleEndianBytes::int32At(in, kRecordYPos);
  // The letter is compared as a 32-bit number before it is narrowed to char. A value of 0x161 is
  // refused here, whereas narrowing first would turn it into 'a'.
  if (!validLetter(letter) || !validSpecial(special) || record.row < 0 || record.row >= MoveRecordReader::kBoardSize ||
      record.column < 0 || record.column >= MoveRecordReader::kBoardSize)
    return std::nullopt;
  record.letter = static_cast<char>(letter);
  record.special = special;
  return record;
}

// Checks a found word before its numbers are used as board positions. On a board of 8, a word of
// five letters may start at pieceIndex 0 to 3, since 8 - 5 = 3.
bool validWord(const foundListData& word) {
  const std::string letters = word.asString();
  const auto length = static_cast<int>(letters.size());
  if (length < 1 || length > MoveRecordReader::kBoardSize) return false;
  for (char c : letters)
    if (c < 'a' || c > 'z') return false;
  // The word must stay on its line: its tiles are fetched from the board by these numbers.
  if (word.rowColIndex < 0 || word.rowColIndex >= MoveRecordReader::kBoardSize || word.pieceIndex < 0 ||
      word.pieceIndex > MoveRecordReader::kBoardSize - length)
    return false;
  // The finite test is needed beside the bound: a comparison with NaN is false, so NaN would pass
  // the bound alone.
  if (!std::isfinite(word.wordScore) || std::fabs(word.wordScore) > kMaxWordScore) return false;
  // A word has at most kBoardSize tiles, and the same limit is applied to its multiplier and
  // counts.
  const int counts[] = {word.multiplier, word.numMultipliers, word.numAnchorTiles, word.numBrokenTiles,
                        word.numToxicTiles, word.numBlanks, word.numGigawatts, word.numMines};
  for (int count : counts)
    if (count < 0 || count > MoveRecordReader::kBoardSize) return false;
  return true;
}

}  // namespace

std::optional<MoveQueues> MoveRecordReader::queues(const PlayerMoveData& record, std::string* error,
                                                   std::size_t maxSwaps) {
  // Each row ties a list of the record to its queue through a member pointer, so one loop checks
  // and copies all five. The rows hold references into the record, which must outlive the call.
  const struct {
    const char* name;
    const Value& list;
    std::deque<Value> MoveQueues::*queue;
  } lists[] = {
      {"moveTypes", record.moveTypes, &MoveQueues::moveTypes},
      {"origLocs", record.origLocs, &MoveQueues::origLocs},
      {"destLocs", record.destLocs, &MoveQueues::destLocs},
      {"fallingPieces", record.fallingPieces, &MoveQueues::fallingPieces},
      {"wordsFormed", record.wordsFormed, &MoveQueues::wordsFormed},
  };
  MoveQueues queues;
  for (const auto& l : lists) {
    if (l.list.isNull()) continue;
    // The array test comes first so that the count is asked only of a real list; the message below
    // picks its wording by the same test.
    if (!l.list.isArray() || l.list.count() > kMaxEntries) {
      if (error)
        *error = NSString::stringWithFormat("the move record's %s is %s", l.name,
                                            l.list.isArray() ? "longer than any turn" : "not a list");
      return std::nullopt;
    }
    const Array& entries = l.list.array();
    (queues.*l.queue).assign(entries.begin(), entries.end());
  }
  // Counts over the whole record before anything is replayed. Types 2, 7, 5 and a text entry give
  // two swaps; the other two entries stay in the queue uncounted.
  const auto swaps = std::count_if(queues.moveTypes.begin(), queues.moveTypes.end(), [](const Value& type) {
    return type.isNumber() && type.intValue() >= kFirstSwapType && type.intValue() <= kLastSwapType;
  });
  if (static_cast<std::size_t>(swaps) > maxSwaps) {
    if (error)
      *error = NSString::stringWithFormat("the move record holds %ld swaps, more than a turn has", static_cast<long>(swaps));
    return std::nullopt;
  }
  return queues;
}

Ref<gameStateModel> MoveRecordReader::snapshot(const PlayerMoveData& record, std::string* error) {
  const auto refuse = [&](const std::string& why) -> Ref<gameStateModel> {
    if (error) *error = why;
    return nullptr;
  };
  if (!record.origPieceMap.isData()) return refuse("the move record holds no board snapshot");
  std::string why;
  // The decoder reports into a local string, so its reason can be joined to the message below
  // whether or not the caller asked for one.
  const Value decoded = NSKeyedUnarchiver::unarchiveObjectWithData(record.origPieceMap.data(), &why);
  auto game = decoded.objectAs<gameStateModel>();
  if (!game) return refuse("the board snapshot does not decode as a game" + (why.empty() ? "" : ": " + why));
  // A snapshot is taken with the record's own snapshot cleared; one that holds another was not
  // made by a game.
  if (game->playerLastMove && !game->playerLastMove->origPieceMap.isNull())
    return refuse("the board snapshot holds a snapshot of its own");
  // These are the values scaleExtents knows: 1 and 2 select a factor and 0 leaves the extents
  // alone.
  const int change = game->formatChange();
  if (change < 0 || change > 2) return refuse("the board snapshot has no known layout");
  return game;
}

std::optional<TileRecord> MoveRecordReader::tile(const Value& entry) {
  if (!entry.isData() || entry.data().size() != shapeBlock::kRecordSize) return std::nullopt;
  return readRecord(std::span<const std::uint8_t>(entry.data()));
}

std::optional<std::vector<TileRecord>> MoveRecordReader::tiles(const Value& entry, std::size_t maxTiles) {
  if (!entry.isData()) return std::nullopt;
  const std::span<const std::uint8_t> bytes(entry.data());
  // Whole division drops a trailing part: 100 bytes with records of 48 give 2 tiles and leave 4
  // bytes unread.
  const std::size_t count = bytes.size() / shapeBlock::kRecordSize;
  if (count < 1 || count > maxTiles) return std::nullopt;
  std::vector<TileRecord> records;
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto record = readRecord(bytes.subspan(i * shapeBlock::kRecordSize, shapeBlock::kRecordSize));
    // One bad record refuses the whole list, so a caller never gets a partly decoded group.
    if (!record) return std::nullopt;
    records.push_back(*record);
  }
  return records;
}

// The first entry holds the group's first tile before the move, the second lists the tiles after
// it. The difference of the two first tiles is the offset, which is then taken off every listed
// tile. From row 2 to row 4 dy is 2, so a tile listed at row 5 stood at row 3.
std::optional<GroupMove> MoveRecordReader::groupMove(const Value& origEntry, const Value& destEntry) {
  const auto first = tile(origEntry);
  const auto moved = tiles(destEntry, kBoardSize * kBoardSize);
  if (!first || !moved) return std::nullopt;
  GroupMove move;
  move.row = first->row;
  move.column = first->column;
  // Calling front needs a non-empty list, which tiles guarantees by refusing fewer than one
  // record.
  move.dy = moved->front().row - first->row;
  move.dx = moved->front().column - first->column;
  for (TileRecord before : *moved) {
    before.row -= move.dy;
    before.column -= move.dx;
    // The listed places were checked by readRecord, but the shifted ones were not: row 1 with a dy
    // of 2 gives row -1.
    if (!onBoard(before.row, before.column)) return std::nullopt;
    move.tilesBefore.push_back(before);
  }
  return move;
}

std::optional<std::vector<Ref<foundListData>>> MoveRecordReader::wordsFormed(const Value& entry) {
  if (!entry.isData()) return std::nullopt;
  const Value list = NSKeyedUnarchiver::unarchiveObjectWithData(entry.data());
  // An empty list passes and gives an empty vector, which is a scan without words and not a
  // failure.
  if (!list.isArray() || list.count() > kMaxWordsInScan) return std::nullopt;
  std::vector<Ref<foundListData>> words;
  for (const Value& element : list.array()) {
    auto word = element.objectAs<foundListData>();
    if (!word || !validWord(*word)) return std::nullopt;
    words.push_back(std::move(word));
  }
  return words;
}

// Changes the shared word objects in place, so a second call on the same words would scale them
// again. A width of 100 becomes 215 for change 1, and 215 returns to about 100 for change 2. The
// words must not be null, which holds for those wordsFormed returns.
void MoveRecordReader::scaleExtents(std::vector<Ref<foundListData>>& words, int formatChange) {
  if (formatChange != 1 && formatChange != 2) return;
  const float factor = formatChange == 1 ? kSmallToLarge : kLargeToSmall;
  for (const auto& word : words) {
    CGRect& e = word->wordExtent;
    if (e == CGRectZero) continue;
    e = CGRectMake(e.origin.x * factor, e.origin.y * factor, e.size.width * factor, e.size.height * factor);
  }
}

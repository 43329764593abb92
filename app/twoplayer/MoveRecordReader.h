#pragma once
// Reads the opponent's move record for the replay. The record arrives inside the other
// player's match data, so nothing in it is trusted: every entry is decoded through these
// checks before a tile of the board is touched. A bad entry answers nothing (the replay skips
// that move); a record whose snapshot cannot be played answers no replay at all, and the turn
// simply begins.
//
// Each list of the record is consumed front first, one entry per move that uses it (see
// multiplayerGameController's doNextMove); the reader only decodes entries.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "CGGeometry.h"
#include "Value.h"

class PlayerMoveData;
class foundListData;
class gameStateModel;

// The fields of one 48-byte tile record that the replay reads.
struct TileRecord {
  char letter = ' ';
  int row = 0;
  int column = 0;
  int special = 0;
};

// The tiles of a group move as the replay selects them: the place where the group's first
// tile stood, the offset the group moved by, and where each listed tile stood before the move.
struct GroupMove {
  int row = 0;
  int column = 0;
  int dx = 0;
  int dy = 0;
  std::vector<TileRecord> tilesBefore;
};

// The record's lists as queues, ready to be consumed. Move types that are not integers are
// kept (the replay passes over them like any unknown type).
struct MoveQueues {
  std::deque<Value> moveTypes, origLocs, destLocs, fallingPieces, wordsFormed;
};

class MoveRecordReader {
 public:
  // Our cap on the entries of any one list of the record. A turn of real play stays far below
  // it (a turn has a few dozen swaps at most); more is hostile data.
  static constexpr std::size_t kMaxEntries = 1000;
  static constexpr int kBoardSize = 8;

  // The queues of a record for the replay, or none with the reason: a list that is not a list
  // (absent lists read as empty), a list of more than kMaxEntries entries, or more swaps
  // (move types 2 to 5) than `maxSwaps`, which is what one turn's swaps can make.
  static std::optional<MoveQueues> queues(const PlayerMoveData& record, std::string* error = nullptr,
                                          std::size_t maxSwaps = kMaxEntries);

  // The game the record's snapshot holds, or null with the reason: no snapshot, not data, not a
  // keyed archive of a game, or a game that holds a snapshot of its own.
  static Ref<gameStateModel> snapshot(const PlayerMoveData& record, std::string* error = nullptr);

  // One tile record: data of exactly 48 bytes, a letter a-z or a space, a row and a column on
  // the board, and a special code 0 or 2-7.
  static std::optional<TileRecord> tile(const Value& entry);
  // A list of tile records back to back: at least one whole record, at most `maxTiles`, each as
  // `tile` checks it. A trailing part shorter than a record is ignored.
  static std::optional<std::vector<TileRecord>> tiles(const Value& entry, std::size_t maxTiles);
  // A group move from its two entries, when every tile it selects stands on the board before
  // the move.
  static std::optional<GroupMove> groupMove(const Value& origEntry, const Value& destEntry);
  // The found words of one scan: a keyed archive of a list of found-word records, each a word
  // of letters a-z that stays on its line of the board. None when any record fails.
  static std::optional<std::vector<Ref<foundListData>>> wordsFormed(const Value& entry);

  // Scales the extents of words recorded on another layout class: by 2.15 when the turn was
  // played on the small layout (format change 1), by 1/2.15 the other way (2). Zero extents
  // stay zero.
  static void scaleExtents(std::vector<Ref<foundListData>>& words, int formatChange);

 private:
  static bool onBoard(int row, int column) {
    return row >= 0 && row < kBoardSize && column >= 0 && column < kBoardSize;
  }
};

#pragma once
// The board image: the board of a game as a flat byte image, one record per cell, stored
// column by column (the record of row r, column c at index c * rows + r). It travels inside
// saved games and inside the other player's match data, so reading it trusts nothing.
//
// Record (little-endian, 36 bytes; an older short form stops after 32):
//   0 letter   1 isBlank   2 wasBlank   3 unused (0)
//   4 xPos (int32)   8 yPos (int32)   12 special, plus 1000 for an active tile (int32)
//   16 width  20 height  24 x  28 y (float; y below 0 marks a loose tile waiting above the board)
//   32 isGigawatt   33 isMine   34-35 unused (0)
#include <cstddef>
#include <string>

#include "Value.h"

class gameStateModel;

class BoardImage {
 public:
  static constexpr std::size_t kRecordSize = 36;
  static constexpr std::size_t kShortRecordSize = 32;

  // The image of the game's board. An empty cell carries the next loose tile of its column;
  // a column short of loose tiles gets a new one, kept by the game as a loose tile of that
  // column and written as one, so it can never land on another cell when read back.
  static Data make(gameStateModel& game);

  // Lays the image onto the game's tiles. An image shorter than a board of 36-byte records is
  // read as 32-byte records; only whole records are laid (at most one per cell), and a cell
  // that no record fills keeps a tile of its own. An image that places a tile outside the
  // board is refused with the reason and the board is left untouched.
  static bool apply(gameStateModel& game, const Data& image, std::string* error);
  // Whether `apply` would lay the image on the game's board: false, with the reason, for an
  // image that places a tile outside it. Lays nothing.
  static bool check(const gameStateModel& game, const Data& image, std::string* error);
};

#pragma once
// The moves of one two-player turn, so that the opponent's device can replay them: the kinds
// of the moves in order, a snapshot of the game when the turn began, the tiles each move
// touched (48-byte tile records) and the words each move formed.
//
// Move kinds: 1 a letter stamped into a blank, 2 swap, 3 jump swap, 4 group move, 5 reverse
// swap (these five add tile data to origLocs / destLocs), 6 words formed (adds an archived list
// of found-word records to wordsFormed).
#include <optional>
#include <string>

#include "NSCoding.h"
#include "NSObject.h"
#include "Value.h"

class PlayerMoveData : public NSObject, public NSCoding {
 public:
  // A new turn: the five lists empty and no snapshot.
  PlayerMoveData();

  std::string className() const override { return "PlayerMoveData"; }

  void encodeWithCoder(NSCoder& coder) const override;
  // Each value from its key; a missing key leaves that value absent (null).
  bool initWithCoder(NSCoder& coder) override;

  Value moveTypes;     // list of integer numbers
  Value origPieceMap;  // data: keyed archive of the game when the turn began
  Value origLocs;      // list of data
  Value destLocs;      // list of data
  Value fallingPieces; // list
  Value wordsFormed;   // list of data
};

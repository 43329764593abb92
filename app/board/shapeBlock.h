#pragma once
// One letter tile of the board: its letter, special kind, place on the board, Gigawatt and mine
// marks and the state of its fall, with the two stored forms of a tile — the 48-byte tile
// record that turn records and the two-player replay carry, and the keyed-archive form.
//
// Only the tile's data lives here so far; its faces, overlays and weld animations come with the
// board screen, which also gives `setLetter` its rules (special-tile draws advance with every
// new letter). Until then a letter is stored as it is.
#include <cstdint>
#include <string>
#include <vector>

#include "NSCoding.h"
#include "UIView.h"
#include "Value.h"

class shapeBlock : public UIView, public NSCoding {
 public:
  // Size of one tile record.
  static constexpr std::size_t kRecordSize = 48;

  // A plain tile on the board cell `frame`.
  static Ref<shapeBlock> create(CGRect frame);
  void initWithFrame(CGRect frame) override;
  // A tile rebuilt from one tile record; null when the data is not exactly one record.
  static Ref<shapeBlock> initWithCompressedData(const Data& record);

  std::string className() const override { return "shapeBlock"; }
  std::string description() const override;

  // The tile's 48-byte record (little-endian; padding bytes written as 0).
  Data compressedData() const;
  // The records of the tiles back to back, in list order, no header.
  static Data compressList(const std::vector<Ref<shapeBlock>>& tiles);
  // Appends one 48-byte piece of data per whole record; a trailing part is ignored.
  static void decompressList_addTo(const Data& list, Array& records);

  void encodeWithCoder(NSCoder& coder) const override;
  bool initWithCoder(NSCoder& coder) override;

  // A letter below 33 (the space) makes the tile blank.
  void setLetter(char value);
  void setSpecial(int kind);
  // Redraws the face from the tile's state; the faces come with the board screen.
  void displayTileImg() {}
  void setIsGigawatt(bool on) { isGigawatt = on; }
  void setIsMine(bool on) { isMine = on; }

  // The word multiplier the kind gives (2-4), 0 for every other kind.
  int multiplier() const { return special < 5 ? special : 0; }
  bool anchorTile() const { return special == 5; }
  bool superAnchorTile() const { return special == 6; }
  bool toxicTile() const { return special == 7; }

  char letter = 0;
  bool active = false;
  int matchCount = 0;
  bool isBlank = false;
  bool wasBlank = false;
  int xPos = 0;
  int yPos = 0;
  int special = 0;
  float velocity = 0;
  float targetY = 0;
  float gravity = 0;
  bool falling = false;
  bool isGigawatt = false;
  bool isMine = false;
  bool addExtra2x = false;
  bool addExtra3x = false;
  bool addExtra4x = false;
};

#pragma once
// One letter tile of the board: its letter, special kind, place on the board, Gigawatt and mine
// marks and the state of its fall, with the two stored forms of a tile — the 48-byte tile
// record that turn records and the two-player replay carry, and the keyed-archive form.
//
// The tile draws nothing itself: every look is a named picture set on its face or on an overlay.
// Setting a letter is also a draw of the special-tile counters of the settings object, so the
// order in which the board gives letters decides which tiles come out special.
//
// Every game decoded holds 64 tiles (a saved game kept as a compact record holds none, see
// gameStateModel::keepCompactly), and one board at most is on the screen: the face, overlay and
// weld views exist only while the tile lies on a view (made when it is added, let go when it is
// removed), built from the look the tile keeps (face picture, Gigawatt and mine marks shown or
// not). Off a view they are null.
#include <cstdint>
#include <string>
#include <vector>

#include "NSCoding.h"
#include "UIImageView.h"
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

  // A letter below 33 (the space) makes the tile blank. Unless the tile was stamped by the
  // player, this advances the settings object's special-tile counters and draws the kind.
  void setLetter(char value);
  void setSpecial(int kind);
  // Sets the face from the tile's state.
  void displayTileImg();
  void setIsGigawatt(bool on);
  void setIsMine(bool on);
  bool isGigawattTile() const { return isGigawatt; }
  bool isMineTile() const { return isMine; }
  void hideMine();
  void showMine(bool animated);
  void showShattered();

  // The word multiplier the kind gives (2-4), 0 for every other kind.
  int multiplier() const { return special < 5 ? special : 0; }
  int x2Word() const { return special == 2 ? 2 : 0; }
  int x3Word() const { return special == 3 ? 3 : 0; }
  int x4Word() const { return special == 4 ? 4 : 0; }
  bool anchorTile() const { return special == 5; }
  bool superAnchorTile() const { return special == 6; }
  bool toxicTile() const { return special == 7; }
  // Tier 1-4 of the letter in the current level; 0 for a blank or a stamped letter.
  int tier() const;
  // Points of the letter's tier; 0 for tier 0 and for a stamped letter.
  float letterValue() const;

  void select(bool on);
  void activate(bool on);
  // Lights the tile with the weld seams toward its neighbours in the word: pos 0 is the first
  // letter, 2 the last, 1 any letter between.
  void activate_vertical_pos(bool on, bool vertical, int pos);
  void semiActivate();
  void resetVuroFrames();
  // Returns a reused tile to a plain state; its special kind stays until the next letter.
  void reset();
  void stampAnim();

  // Starts a fall toward the centre y `target`; updatePosition moves it one timer tick and
  // answers whether it landed.
  void animateTile(float target);
  bool updatePosition();

  // A weld-edge animation of `frames` pictures "<prefix><n>@2x.png".
  Ref<UIImageView> loadVuroAnim_frames_repeat_duration(const std::string& prefix, int frames, int repeat,
                                                        double duration) const;

  // The name of the picture the face shows now (for tests and the renderer's checks).
  std::string faceImageName() const { return faceName_; }
  void didMoveToSuperview() override;
  // Null while the tile lies on no view.
  Ref<UIImageView> faceImgView, gigawattImgView, mineImgView;
  Ref<UIImageView> vuroAnimView_TOP, vuroAnimView_BOTTOM, vuroAnimView_LEFT, vuroAnimView_RIGHT;
  CGRect topFrame{}, bottomFrame{}, leftFrame{}, rightFrame{};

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

 private:
  void setFace(const std::string& name);
  // The face picture for the tile's letter with a prefix, or the blank variant below '!'.
  std::string letterFace(const char* prefix, const char* blankName) const;
  // The views of the look, made from what the tile keeps, and let go.
  void makeLook();
  void dropLook();
  std::string faceName_;
  // What the overlays show, kept while the tile has no views.
  bool gigawattShown_ = false;
  bool mineShown_ = false;
  bool mineShattered_ = false;
};

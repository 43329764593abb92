/*
 * Keeps a board tile's data and converts it to and from two stored forms. The fixed-size record is
 * written and read field by field at the offsets below, and records are joined or split as plain
 * lists; the keyed archive holds the same fields by name. Both readers start from a framed tile,
 * so `initWithFrame` has already chosen the fall speed, and then go through the setters before
 * filling in the plain fields. Velocity, gravity, match count and the falling flag are in neither
 * form.
 */
#include "board/shapeBlock.h"

#include <cmath>
#include <span>

#include "NSCoder.h"
#include "NSStringFormat.h"
#include "UIDevice.h"
#include "model/LittleEndianBytes.h"

namespace {

[[maybe_unused]] const bool registered =
    NSCoding::registerClass<shapeBlock>("shapeBlock", {"UIView", "UIResponder", "NSObject"});

// Offsets of the tile record.
enum : std::size_t {
  // These positions are the stored format: writer and reader share them, so moving one makes
  // existing records unreadable. Four-byte fields start on multiples of four, which leaves gaps at
  // 7, 26-27 and 47.
  kLetter = 0,
  kActive = 4,
  kIsBlank = 5,
  kWasBlank = 6,
  kXPos = 8,
  kYPos = 12,
  kSpecial = 16,
  kTargetY = 20,
  kIsGigawatt = 24,
  kIsMine = 25,
  kFrameX = 28,
  kFrameY = 32,
  kFrameWidth = 36,
  kFrameHeight = 40,
  kExtra2x = 44,
  kExtra3x = 45,
  kExtra4x = 46,
};

// The record keeps frames as whole points, cut toward zero.
std::int32_t truncated(CGFloat v) { return static_cast<std::int32_t>(std::trunc(v)); }

}  // namespace

Ref<shapeBlock> shapeBlock::create(CGRect frame) {
  auto tile = std::make_shared<shapeBlock>();
  tile->initWithFrame(frame);
  return tile;
}

void shapeBlock::initWithFrame(CGRect frame) {
  UIView::initWithFrame(frame);
  // Tiles fall twice as fast on the large layouts, whose cells are twice as tall.
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  // Gravity is worked out from the device rather than stored, so a tile saved on a phone and
  // rebuilt on a tablet falls at the tablet's speed.
  gravity = (idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac) ? 1.0f : 0.5f;
}

void shapeBlock::setLetter(char value) {
  letter = value;
  // The space (32) gives a blank and '!' (33) does not. This overwrites any earlier blank flag, so
  // code restoring a saved flag must set it after the letter.
  isBlank = value < 33;
  displayTileImg();
}

void shapeBlock::setSpecial(int kind) {
  special = kind;
  displayTileImg();
}

std::string shapeBlock::description() const {
  return NSString::stringWithFormat("char: %c, special: %d, %@", letter, special, UIView::description());
}

Data shapeBlock::compressedData() const {
  // The buffer starts as zeros, so the gaps between fields have a fixed value and equal tiles give
  // equal bytes.
  Data record(kRecordSize, 0);
  const std::span<std::uint8_t> out(record);
  const CGRect f = frame();
  // The letter is one char widened to a four-byte field; its low byte alone is enough to restore
  // it.
  LittleEndianBytes::putInt32(out, kLetter, letter);
  LittleEndianBytes::putByte(out, kActive, active);
  LittleEndianBytes::putByte(out, kIsBlank, isBlank);
  LittleEndianBytes::putByte(out, kWasBlank, wasBlank);
  LittleEndianBytes::putInt32(out, kXPos, xPos);
  LittleEndianBytes::putInt32(out, kYPos, yPos);
  LittleEndianBytes::putInt32(out, kSpecial, special);
  LittleEndianBytes::putFloat(out, kTargetY, targetY);
  LittleEndianBytes::putByte(out, kIsGigawatt, isGigawatt);
  LittleEndianBytes::putByte(out, kIsMine, isMine);
  LittleEndianBytes::putInt32(out, kFrameX, truncated(f.origin.x));
  LittleEndianBytes::putInt32(out, kFrameY, truncated(f.origin.y));
  LittleEndianBytes::putInt32(out, kFrameWidth, truncated(f.size.width));
  LittleEndianBytes::putInt32(out, kFrameHeight, truncated(f.size.height));
  LittleEndianBytes::putByte(out, kExtra2x, addExtra2x);
  LittleEndianBytes::putByte(out, kExtra3x, addExtra3x);
  LittleEndianBytes::putByte(out, kExtra4x, addExtra4x);
  return record;
}

Ref<shapeBlock> shapeBlock::initWithCompressedData(const Data& record) {
  // The exact size check comes before any read, so every offset below lies inside the data.
  if (record.size() != kRecordSize) return nullptr;
  const std::span<const std::uint8_t> in(record);
  auto tile = create(CGRectMake(LittleEndianBytes::int32At(in, kFrameX), LittleEndianBytes::int32At(in, kFrameY),
                                LittleEndianBytes::int32At(in, kFrameWidth),
                                LittleEndianBytes::int32At(in, kFrameHeight)));
  // Readers take the low byte of the letter field.
  tile->setLetter(static_cast<char>(LittleEndianBytes::byteAt(in, kLetter)));
  tile->active = LittleEndianBytes::byteAt(in, kActive) != 0;
  // The stored flag replaces the one `setLetter` has just derived, so a tile marked blank while
  // carrying a visible letter stays blank.
  tile->isBlank = LittleEndianBytes::byteAt(in, kIsBlank) != 0;
  tile->wasBlank = LittleEndianBytes::byteAt(in, kWasBlank) != 0;
  tile->xPos = LittleEndianBytes::int32At(in, kXPos);
  tile->yPos = LittleEndianBytes::int32At(in, kYPos);
  // The setter is used so that the face is refreshed after the letter and the blank flags are in
  // place.
  tile->setSpecial(LittleEndianBytes::int32At(in, kSpecial));
  tile->targetY = LittleEndianBytes::floatAt(in, kTargetY);
  tile->isGigawatt = LittleEndianBytes::byteAt(in, kIsGigawatt) != 0;
  tile->isMine = LittleEndianBytes::byteAt(in, kIsMine) != 0;
  tile->addExtra2x = LittleEndianBytes::byteAt(in, kExtra2x) != 0;
  tile->addExtra3x = LittleEndianBytes::byteAt(in, kExtra3x) != 0;
  tile->addExtra4x = LittleEndianBytes::byteAt(in, kExtra4x) != 0;
  return tile;
}

Data shapeBlock::compressList(const std::vector<Ref<shapeBlock>>& tiles) {
  Data list;
  // The final size is known beforehand, for example 3 tiles need 144 bytes, so appending never
  // reallocates. An empty list gives empty data, and no entry may be null.
  list.reserve(tiles.size() * kRecordSize);
  for (const auto& tile : tiles) {
    const Data record = tile->compressedData();
    list.insert(list.end(), record.begin(), record.end());
  }
  return list;
}

void shapeBlock::decompressList_addTo(const Data& list, Array& records) {
  // The offset never passes the end, so the unsigned subtraction cannot wrap. With 100 bytes,
  // records are taken at 0 and 48; at 96 only 4 bytes remain and the loop stops.
  for (std::size_t at = 0; list.size() - at >= kRecordSize; at += kRecordSize)
    records.push_back(Value(Data(list.begin() + at, list.begin() + at + kRecordSize)));
}

// The key names are the archive's format and must match those in `initWithCoder`.
void shapeBlock::encodeWithCoder(NSCoder& coder) const {
  coder.encodeInt_forKey(letter, "letter");
  coder.encodeBool_forKey(active, "active");
  coder.encodeBool_forKey(isBlank, "isBlank");
  coder.encodeBool_forKey(wasBlank, "wasBlank");
  coder.encodeInt_forKey(xPos, "xPos");
  coder.encodeInt_forKey(yPos, "yPos");
  coder.encodeInt_forKey(special, "special");
  coder.encodeFloat_forKey(targetY, "targetY");
  coder.encodeBool_forKey(isGigawatt, "isGigawatt");
  coder.encodeBool_forKey(isMine, "isMine");
  // The frame travels as text here, without the cut to whole points that the record makes.
  coder.encodeObject_forKey(Value(NSStringFromCGRect(frame())), "frame");
  coder.encodeBool_forKey(addExtra2x, "addExtra2x");
  coder.encodeBool_forKey(addExtra3x, "addExtra3x");
  coder.encodeBool_forKey(addExtra4x, "addExtra4x");
}

bool shapeBlock::initWithCoder(NSCoder& coder) {
  // The frame comes first because `initWithFrame` also sets gravity, which the archive does not
  // carry.
  initWithFrame(CGRectFromString(coder.decodeObjectForKey("frame").string()));
  setLetter(static_cast<char>(coder.decodeIntForKey("letter")));
  active = coder.decodeBoolForKey("active");
  // As with the record, the saved blank flag must follow `setLetter`, which would otherwise
  // replace it.
  isBlank = coder.decodeBoolForKey("isBlank");
  wasBlank = coder.decodeBoolForKey("wasBlank");
  xPos = coder.decodeIntForKey("xPos");
  yPos = coder.decodeIntForKey("yPos");
  setSpecial(coder.decodeIntForKey("special"));
  targetY = coder.decodeFloatForKey("targetY");
  isGigawatt = coder.decodeBoolForKey("isGigawatt");
  isMine = coder.decodeBoolForKey("isMine");
  addExtra2x = coder.decodeBoolForKey("addExtra2x");
  addExtra3x = coder.decodeBoolForKey("addExtra3x");
  addExtra4x = coder.decodeBoolForKey("addExtra4x");
  return true;
}

/*
 * Checks that a tile survives its two saved forms, a 48-byte binary record and a keyed archive,
 * and that its description names its kind. A sample tile with mostly non-default fields is written
 * out, read back and compared field by field through one shared helper. The frame is left out of
 * that helper because the two forms round it differently: x 172.7 comes back as 172 from the
 * record but as a float 172.7 from the archive. Lists of tiles are plain runs of such records.
 */
#include <gtest/gtest.h>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "model/shapeBlock.h"

namespace {

Ref<shapeBlock> sampleTile() {
  auto tile = shapeBlock::create(CGRectMake(172.7, -86, 86, 86));
  // The letter comes before the kind and the extra flag: setLetter() chooses a kind of its own
  // from the addExtra flags, so a later call would replace the 6 set below.
  tile->setLetter('q');
  tile->active = true;
  tile->wasBlank = true;
  tile->xPos = 2;
  tile->yPos = -1;
  tile->setSpecial(6);
  tile->targetY = 301.5f;
  tile->setIsGigawatt(true);
  tile->addExtra3x = true;
  return tile;
}

void expectSameTile(const shapeBlock& a, const shapeBlock& b) {
  EXPECT_EQ(a.letter, b.letter);
  EXPECT_EQ(a.active, b.active);
  EXPECT_EQ(a.isBlank, b.isBlank);
  EXPECT_EQ(a.wasBlank, b.wasBlank);
  EXPECT_EQ(a.xPos, b.xPos);
  EXPECT_EQ(a.yPos, b.yPos);
  EXPECT_EQ(a.special, b.special);
  EXPECT_FLOAT_EQ(a.targetY, b.targetY);
  EXPECT_EQ(a.isGigawatt, b.isGigawatt);
  EXPECT_EQ(a.isMine, b.isMine);
  EXPECT_EQ(a.addExtra2x, b.addExtra2x);
  EXPECT_EQ(a.addExtra3x, b.addExtra3x);
  EXPECT_EQ(a.addExtra4x, b.addExtra4x);
}

TEST(ShapeBlockTest, TileRecordIs48LittleEndianBytesWithWholePointFrames) {
  const auto tile = sampleTile();
  const Data record = tile->compressedData();
  ASSERT_EQ(record.size(), 48u);
  EXPECT_EQ(record[0], 'q');
  EXPECT_EQ(record[4], 1);                                  // active
  EXPECT_EQ(record[6], 1);                                  // wasBlank
  EXPECT_EQ((Data{record[12], record[13], record[14], record[15]}), (Data{0xFF, 0xFF, 0xFF, 0xFF}));  // yPos -1
  EXPECT_EQ(record[16], 6);                                 // special
  EXPECT_EQ(record[24], 1);                                 // isGigawatt
  EXPECT_EQ(record[28], 172);                               // x cut toward zero
  // As a signed 32-bit number -86 is 0xFFFFFFAA, and the lowest byte comes first.
  EXPECT_EQ((Data{record[32], record[33], record[34], record[35]}), (Data{0xAA, 0xFF, 0xFF, 0xFF}));  // y -86
  EXPECT_EQ(record[45], 1);                                 // addExtra3x

  const auto back = shapeBlock::initWithCompressedData(record);
  ASSERT_TRUE(back);
  expectSameTile(*back, *tile);
  EXPECT_EQ(back->frame(), CGRectMake(172, -86, 86, 86));
}

TEST(ShapeBlockTest, RecordFieldsWinOverTheLetterRule) {
  Data record(48, 0);
  record[0] = 97;
  record[5] = 1;  // isBlank although the letter is 'a'
  record[16] = 4;
  const auto tile = shapeBlock::initWithCompressedData(record);
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->letter, 'a');
  EXPECT_TRUE(tile->isBlank);
  EXPECT_EQ(tile->special, 4);
  EXPECT_EQ(tile->multiplier(), 4);
  // One byte short of a record gives no tile at all, not a partly filled one.
  EXPECT_EQ(shapeBlock::initWithCompressedData(Data(47, 0)), nullptr);
}

TEST(ShapeBlockTest, ListsAreRecordsBackToBack) {
  EXPECT_TRUE(shapeBlock::compressList({}).empty());
  const Data two = shapeBlock::compressList({sampleTile(), shapeBlock::create(CGRectMake(0, 0, 86, 86))});
  EXPECT_EQ(two.size(), 96u);
  Array records;
  // 100 bytes hold two whole 48-byte records; the 4 left over are dropped.
  shapeBlock::decompressList_addTo(Data(100, 0), records);
  EXPECT_EQ(records.size(), 2u);
  // The new records go behind the two already there, so index 2 is the sample tile.
  shapeBlock::decompressList_addTo(two, records);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2].data()[0], 'q');
}

TEST(ShapeBlockTest, KeyedArchiveKeepsTheTileAndItsFrame) {
  const auto tile = sampleTile();
  const auto back = NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(Value(tile)))
                        .objectAs<shapeBlock>();
  ASSERT_TRUE(back);
  expectSameTile(*back, *tile);
  // The archive keeps x in float precision, so the expected 172.7 takes the same rounding before
  // the comparison.
  EXPECT_EQ(back->frame(), CGRectMake(static_cast<float>(172.7), -86, 86, 86));
}

}  // namespace

// The view dump names a tile by what the player calls it: the hot tile wears the picture named
// "broken", the broken tile the "anchor" one.
TEST(ShapeBlockTest, TheDescriptionNamesTheTilesKind) {
  const struct {
    int special;
    const char* kind;
  } cases[] = {{0, "(plain)"}, {3, "(3x)"}, {5, "(hot)"}, {6, "(broken)"}, {7, "(toxic)"}, {42, "(unknown)"}};
  for (const auto& c : cases) {
    const auto tile = shapeBlock::create(CGRectMake(0, 0, 86, 86));
    tile->setLetter('e');
    tile->setSpecial(c.special);
    EXPECT_NE(tile->description().find(std::string("special: ") + std::to_string(c.special) + " " + c.kind),
              std::string::npos)
        << tile->description();
  }
}

// The board image travels inside saved games and the other player's match data: written from a
// game's tiles column by column, read back onto a fresh game's tiles, and refused whole when it
// is not a board.
#include <gtest/gtest.h>

#include <random>

#include "GameFixture.h"
#include "model/BoardImage.h"
#include "model/LittleEndianBytes.h"

namespace {

class BoardImageTest : public GameFixture {
 protected:
  // A game whose every cell holds a lettered tile that knows its place.
  static Ref<gameStateModel> laidGame() {
    auto g = gameStateModel::create();
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        auto tile = g->getPieceAtRow_andCol(r, c);
        tile->setLetter(static_cast<char>('a' + (r + c) % 26));
        tile->xPos = c;
        tile->yPos = r;
        g->setLetterAtRow_andCol_toValue(r, c, tile->letter);
      }
    return g;
  }
  // Empties the cell (its tile stays in the game's list).
  static void emptyCell(gameStateModel& g, int r, int c) {
    g.setPieceAtRow_andCol_toValue(r, c, nullptr);
    g.setLetterAtRow_andCol_toValue(r, c, ' ');
  }
  static Ref<shapeBlock> looseTile(gameStateModel& g, int c, char letter) {
    auto tile = shapeBlock::create(CGRectMake(c * 86, -40, 86, 86));
    tile->setLetter(letter);
    tile->xPos = c;
    tile->yPos = -1;
    g.loosePieceList[c].push_back(tile);
    g.pieceList.push_back(tile);
    return tile;
  }
  static std::span<const std::uint8_t> record(const Data& image, int r, int c) {
    return std::span<const std::uint8_t>(image).subspan((c * 8 + r) * 36, 36);
  }
  static Ref<gameStateModel> readBack(const Data& image) {
    auto g = gameStateModel::create();
    std::string error;
    EXPECT_TRUE(g->applyBoardImage(image, &error)) << error;
    return g;
  }
};

TEST_F(BoardImageTest, FullBoardIsStoredColumnByColumnAndReadBackInPlace) {
  const auto g = laidGame();
  const Data image = g->makeBoardImage();
  ASSERT_EQ(image.size(), 64u * 36);
  EXPECT_EQ(image[0], 'a');                    // row 0, column 0
  EXPECT_EQ(image[36], 'b');                   // row 1, column 0 follows it
  EXPECT_EQ(LittleEndianBytes::int32At(record(image, 3, 5), 4), 5);
  EXPECT_EQ(LittleEndianBytes::int32At(record(image, 3, 5), 8), 3);
  EXPECT_FLOAT_EQ(LittleEndianBytes::floatAt(record(image, 3, 5), 24), 5 * 86);

  const auto back = readBack(image);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(back->getLetterAtRow_andCol(r, c), g->getLetterAtRow_andCol(r, c));
      EXPECT_EQ(back->getPieceAtRow_andCol(r, c)->frame(), back->getRectAtRow_andCol(r, c));
    }
  for (const auto& loose : back->loosePieceList) EXPECT_TRUE(loose.empty());
}

TEST_F(BoardImageTest, EmptyCellsCarryTheirColumnsLooseTilesInOrder) {
  auto g = laidGame();
  emptyCell(*g, 0, 4);
  emptyCell(*g, 1, 4);
  looseTile(*g, 4, 'x');
  looseTile(*g, 4, 'y');
  looseTile(*g, 4, 'z');
  const Data image = g->makeBoardImage();
  EXPECT_EQ(record(image, 0, 4)[0], 'x');
  EXPECT_EQ(record(image, 1, 4)[0], 'y');
  EXPECT_EQ(g->loosePieceList[4].size(), 3u);  // the third is not stored

  const auto back = readBack(image);
  ASSERT_EQ(back->loosePieceList[4].size(), 2u);
  EXPECT_EQ(back->loosePieceList[4][0]->letter, 'x');
  EXPECT_EQ(back->loosePieceList[4][1]->letter, 'y');
  EXPECT_TRUE(back->loosePieceList[4][0]->isHidden());
  EXPECT_EQ(back->loosePieceList[4][0]->frame().origin.y, -86);
  EXPECT_EQ(back->getPieceAtRow_andCol(0, 4), nullptr);
  EXPECT_EQ(back->getLetterAtRow_andCol(0, 4), ' ');
}

TEST_F(BoardImageTest, ColumnShortOfLooseTilesGetsNewOnesThatNeverLandOnAnotherCell) {
  auto g = laidGame();
  emptyCell(*g, 2, 6);
  emptyCell(*g, 5, 6);
  const std::size_t tilesBefore = g->pieceList.size();
  const Data image = g->makeBoardImage();
  EXPECT_EQ(g->loosePieceList[6].size(), 2u);
  EXPECT_EQ(g->pieceList.size(), tilesBefore + 2);

  // Read back, the new tiles wait above column 6; the tile at row 0, column 0 keeps its cell.
  const auto back = readBack(image);
  EXPECT_EQ(back->loosePieceList[6].size(), 2u);
  EXPECT_EQ(back->getPieceAtRow_andCol(0, 0)->letter, 'a');
  EXPECT_EQ(back->getLetterAtRow_andCol(0, 0), 'a');
  EXPECT_EQ(back->getPieceAtRow_andCol(2, 6), nullptr);
  EXPECT_EQ(back->getPieceAtRow_andCol(5, 6), nullptr);
  // Writing the read-back game again gives the same image: nothing more is invented.
  EXPECT_EQ(back->makeBoardImage(), image);
}

TEST_F(BoardImageTest, TileStatesSurviveTheImage) {
  auto g = laidGame();
  auto active = g->getPieceAtRow_andCol(1, 1);
  active->setSpecial(3);
  active->active = true;
  auto marked = g->getPieceAtRow_andCol(2, 2);
  marked->setIsGigawatt(true);
  marked->setIsMine(true);
  marked->wasBlank = true;
  // A tile still falling to row 7 of column 3 is stored where it lands.
  auto falling = g->getPieceAtRow_andCol(7, 3);
  falling->falling = true;
  falling->setFrame(CGRectMake(3 * 86, 300, 86, 86));

  const Data image = g->makeBoardImage();
  EXPECT_EQ(LittleEndianBytes::int32At(record(image, 1, 1), 12), 1003);
  auto back = readBack(image);
  EXPECT_TRUE(back->getPieceAtRow_andCol(1, 1)->active);
  EXPECT_EQ(back->getPieceAtRow_andCol(1, 1)->special, 0);
  EXPECT_TRUE(back->getPieceAtRow_andCol(2, 2)->isGigawatt);
  EXPECT_TRUE(back->getPieceAtRow_andCol(2, 2)->isMine);
  EXPECT_TRUE(back->getPieceAtRow_andCol(2, 2)->wasBlank);
  EXPECT_EQ(back->getPieceAtRow_andCol(7, 3)->frame(), back->getRectAtRow_andCol(7, 3));

  // The short form of earlier versions has no Gigawatt or mine bytes.
  Data shortForm;
  for (std::size_t i = 0; i < 64; ++i) shortForm.insert(shortForm.end(), image.begin() + i * 36, image.begin() + i * 36 + 32);
  back = readBack(shortForm);
  EXPECT_FALSE(back->getPieceAtRow_andCol(2, 2)->isGigawatt);
  EXPECT_FALSE(back->getPieceAtRow_andCol(2, 2)->isMine);
  EXPECT_EQ(back->getLetterAtRow_andCol(2, 2), g->getLetterAtRow_andCol(2, 2));

  // A game read as the cloud copy drops the Gigawatt marks.
  back = gameStateModel::create();
  back->isFromCloud = true;
  ASSERT_TRUE(back->applyBoardImage(image));
  EXPECT_FALSE(back->getPieceAtRow_andCol(2, 2)->isGigawatt);
  EXPECT_TRUE(back->getPieceAtRow_andCol(2, 2)->isMine);
}

TEST_F(BoardImageTest, ImagesThatPlaceTilesOffTheBoardAreRefusedAndTheBoardKept) {
  const Data good = laidGame()->makeBoardImage();
  const auto withRecord = [&](int index, std::size_t offset, std::int32_t value) {
    Data d = good;
    LittleEndianBytes::putInt32(std::span<std::uint8_t>(d).subspan(index * 36, 36), offset, value);
    return d;
  };
  const auto looseAt = [&](int index, std::int32_t column) {
    Data d = withRecord(index, 4, column);
    LittleEndianBytes::putFloat(std::span<std::uint8_t>(d).subspan(index * 36, 36), 28, -86);
    return d;
  };
  const struct {
    const char* what;
    Data image;
  } cases[] = {
      {"column past the board", withRecord(10, 4, 8)},
      {"negative column", withRecord(10, 4, -1)},
      {"row past the board", withRecord(63, 8, 8)},
      {"huge row", withRecord(0, 8, 0x7FFFFFFF)},
      {"loose tile of no column", looseAt(5, 12)},
  };
  for (const auto& c : cases) {
    auto g = laidGame();
    const Data before = g->makeBoardImage();
    std::string error;
    EXPECT_FALSE(g->applyBoardImage(c.image, &error)) << c.what;
    EXPECT_NE(error, "") << c.what;
    EXPECT_EQ(g->makeBoardImage(), before) << c.what;
  }
  // A loose tile may wait at any height above its column, and an unknown kind reads as plain.
  auto back = readBack(withRecord(9, 12, 99));
  EXPECT_EQ(back->getPieceAtRow_andCol(1, 1)->special, 0);
  Data above = looseAt(9, 1);
  LittleEndianBytes::putInt32(std::span<std::uint8_t>(above).subspan(9 * 36, 36), 8, -5);
  back = readBack(above);
  EXPECT_EQ(back->loosePieceList[1].size(), 1u);
}

// Every length is read: shorter than a board of 36-byte records it is read as 32-byte records
// (Gigawatt and mine marks lost), and only whole records are laid; a cell no record fills keeps
// a tile, so the board stays whole.
TEST_F(BoardImageTest, EveryLengthIsReadInTheFormItsLengthPicks) {
  auto marked = laidGame();
  marked->getPieceAtRow_andCol(2, 2)->setIsMine(true);
  const Data full = marked->makeBoardImage();
  // The same board in 32-byte records (the first 32 bytes of each record).
  Data shortForm;
  for (std::size_t i = 0; i < 64; ++i) shortForm.insert(shortForm.end(), full.begin() + i * 36, full.begin() + i * 36 + 32);
  const struct {
    const char* what;
    Data image;
    int recordsLaid;  // in image order: column by column
    bool marks;       // the Gigawatt and mine bytes are read
  } cases[] = {
      {"64 x 36", full, 64, true},
      {"a byte more", [&] { Data d = full; d.push_back(7); return d; }(), 64, true},
      {"two boards", [&] { Data d = full; d.insert(d.end(), full.begin(), full.end()); return d; }(), 64, true},
      {"64 x 32", shortForm, 64, false},
      {"64 x 32 and a byte", [&] { Data d = shortForm; d.push_back(1); return d; }(), 64, false},
      {"a byte short of 64 x 32", Data(shortForm.begin(), shortForm.end() - 1), 63, false},
      {"ten records and a half", Data(shortForm.begin(), shortForm.begin() + 10 * 32 + 16), 10, false},
      {"one byte", Data(1, 'q'), 0, false},
      {"empty", {}, 0, false},
  };
  for (const auto& c : cases) {
    auto g = gameStateModel::create();
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 8; ++col) {
        g->getPieceAtRow_andCol(r, col)->letter = 'z';
        g->setLetterAtRow_andCol_toValue(r, col, 'z');
      }
    std::string error;
    ASSERT_TRUE(g->applyBoardImage(c.image, &error)) << c.what << ": " << error;
    int laid = 0;
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 8; ++col) {
        const auto tile = g->getPieceAtRow_andCol(r, col);
        ASSERT_TRUE(tile) << c.what << " leaves cell " << r << "," << col << " empty";
        EXPECT_EQ(tile->yPos, r);
        EXPECT_EQ(tile->xPos, col);
        EXPECT_EQ(g->getLetterAtRow_andCol(r, col), tile->letter);
        const bool fromImage = col * 8 + r < c.recordsLaid;
        EXPECT_EQ(tile->letter, fromImage ? static_cast<char>('a' + (r + col) % 26) : 'z') << c.what << " " << r << "," << col;
        laid += fromImage;
      }
    EXPECT_EQ(laid, c.recordsLaid) << c.what;
    if (c.recordsLaid == 64) {
      EXPECT_EQ(g->getPieceAtRow_andCol(2, 2)->isMine, c.marks) << c.what;
    }
  }
}

TEST_F(BoardImageTest, RandomDamageNeverCrashes) {
  const Data good = laidGame()->makeBoardImage();
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    Data image = good;
    for (int i = random() % 8; i >= 0; --i) image[random() % image.size()] = static_cast<std::uint8_t>(random());
    auto g = gameStateModel::create();
    std::string error;
    if (g->applyBoardImage(image, &error)) {
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
          if (auto tile = g->getPieceAtRow_andCol(r, c)) {
            EXPECT_EQ(g->getLetterAtRow_andCol(r, c), tile->letter);
          }
      (void)g->makeBoardImage();
    } else {
      EXPECT_NE(error, "");
    }
  }
}

}  // namespace

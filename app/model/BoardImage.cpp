#include "model/BoardImage.h"

#include <algorithm>
#include <span>
#include <vector>

#include "NSStringFormat.h"
#include "model/LittleEndianBytes.h"
#include "model/gameStateModel.h"

namespace {

enum : std::size_t {
  kImageLetter = 0,
  kImageIsBlank = 1,
  kImageWasBlank = 2,
  kImageXPos = 4,
  kImageYPos = 8,
  kImageSpecial = 12,
  kWidth = 16,
  kHeight = 20,
  kX = 24,
  kY = 28,
  kImageIsGigawatt = 32,
  kImageIsMine = 33,
};

// An active tile is written with 1000 added to its special kind (and reads back as active with
// no kind).
constexpr int kActiveMark = 1000;
// The special kinds a tile can carry (0 plain, 2-4 multipliers, 5 hot, 6 broken, 7 toxic).
constexpr int kHighestSpecial = 7;

// The records of an image as the game's board reads them. The length picks the form: anything
// shorter than a full board of long records is read as short records. Only whole records are
// laid, at most one per cell; bytes past them are ignored. Other devices and older versions
// wrote images of other lengths, and refusing them would drop the whole game or match for a
// board that can still be played.
struct ImageRecords {
  ImageRecords(const gameStateModel& game, const Data& image)
      : bytes(image),
        cells(static_cast<std::size_t>(game.numRows * game.numCols)),
        recordSize(image.size() < cells * BoardImage::kRecordSize ? BoardImage::kShortRecordSize
                                                                  : BoardImage::kRecordSize),
        full(recordSize == BoardImage::kRecordSize),
        records(std::min(cells, image.size() / recordSize)) {}
  std::span<const std::uint8_t> record(std::size_t i) const { return bytes.subspan(i * recordSize, recordSize); }

  std::span<const std::uint8_t> bytes;
  std::size_t cells;
  std::size_t recordSize;
  bool full;
  std::size_t records;
};

// A new loose tile for the empty cell (row, col) of a column that has run out of them: it waits
// above the board in that column, as applying the image would lay it.
Ref<shapeBlock> newLooseTile(gameStateModel& game, int row, int col) {
  CGRect rect = game.getRectAtRow_andCol(row, col);
  rect.origin.y = -game.pieceHeight;
  auto tile = shapeBlock::create(rect);
  tile->xPos = col;
  tile->yPos = row;
  tile->setHidden(true);
  game.loosePieceList[col].push_back(tile);
  game.pieceList.push_back(tile);
  return tile;
}

void writeRecord(gameStateModel& game, const shapeBlock& tile, std::span<std::uint8_t> out) {
  LittleEndianBytes::putByte(out, kImageLetter, static_cast<std::uint8_t>(tile.letter));
  LittleEndianBytes::putByte(out, kImageIsBlank, tile.isBlank);
  LittleEndianBytes::putByte(out, kImageWasBlank, tile.wasBlank);
  LittleEndianBytes::putInt32(out, kImageXPos, tile.xPos);
  LittleEndianBytes::putInt32(out, kImageYPos, tile.yPos);
  LittleEndianBytes::putInt32(out, kImageSpecial, tile.special + (tile.active ? kActiveMark : 0));
  // A falling tile is stored where it will land.
  const CGRect frame = tile.falling ? game.getRectAtRow_andCol(tile.yPos, tile.xPos) : tile.frame();
  LittleEndianBytes::putFloat(out, kWidth, static_cast<float>(frame.size.width));
  LittleEndianBytes::putFloat(out, kHeight, static_cast<float>(frame.size.height));
  LittleEndianBytes::putFloat(out, kX, static_cast<float>(frame.origin.x));
  LittleEndianBytes::putFloat(out, kY, static_cast<float>(frame.origin.y));
  LittleEndianBytes::putByte(out, kImageIsGigawatt, tile.isGigawatt);
  LittleEndianBytes::putByte(out, kImageIsMine, tile.isMine);
}

}  // namespace

Data BoardImage::make(gameStateModel& game) {
  const int rows = game.numRows;
  const int cols = game.numCols;
  Data image(static_cast<std::size_t>(rows * cols) * kRecordSize, 0);
  for (int c = 0; c < cols; ++c) {
    std::size_t emptySeen = 0;
    for (int r = 0; r < rows; ++r) {
      Ref<shapeBlock> tile = game.getPieceAtRow_andCol(r, c);
      if (!tile) {
        // The empty cells of a column carry the column's loose tiles, in their order.
        const auto& loose = game.loosePieceList[c];
        tile = emptySeen < loose.size() ? loose[emptySeen] : newLooseTile(game, r, c);
        ++emptySeen;
      }
      const std::size_t at = static_cast<std::size_t>(c * rows + r) * kRecordSize;
      writeRecord(game, *tile, std::span<std::uint8_t>(image).subspan(at, kRecordSize));
    }
  }
  return image;
}

bool BoardImage::check(const gameStateModel& game, const Data& image, std::string* error) {
  const int rows = game.numRows;
  const int cols = game.numCols;
  const ImageRecords form(game, image);
  // A tile on the board must name a cell of it, and a loose tile a column.
  for (std::size_t i = 0; i < form.records; ++i) {
    const auto in = form.record(i);
    const int x = LittleEndianBytes::int32At(in, kImageXPos);
    const int y = LittleEndianBytes::int32At(in, kImageYPos);
    const bool loose = LittleEndianBytes::floatAt(in, kY) < 0;
    if (x < 0 || x >= cols || (!loose && (y < 0 || y >= rows))) {
      if (error) *error = NSString::stringWithFormat("board image record %lu places a tile at column %d, row %d", i, x, y);
      return false;
    }
  }
  return true;
}

bool BoardImage::apply(gameStateModel& game, const Data& image, std::string* error) {
  const int rows = game.numRows;
  const int cols = game.numCols;
  const std::size_t cells = static_cast<std::size_t>(rows * cols);
  const ImageRecords form(game, image);
  const bool full = form.full;
  const std::size_t records = form.records;
  const auto record = [&](std::size_t i) { return form.record(i); };

  // Every position is checked before anything changes.
  if (!check(game, image, error)) return false;

  // Take every tile off the board, in row order; a cell without one gets a fresh tile.
  std::vector<Ref<shapeBlock>> tiles;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      Ref<shapeBlock> tile = game.getPieceAtRow_andCol(r, c);
      if (!tile) {
        tile = shapeBlock::create(game.getRectAtRow_andCol(r, c));
        game.pieceList.push_back(tile);
      }
      game.setPieceAtRow_andCol_toValue(r, c, nullptr);
      game.setLetterAtRow_andCol_toValue(r, c, ' ');
      tiles.push_back(std::move(tile));
    }
  }

  for (std::size_t i = 0; i < records; ++i) {
    const auto in = record(i);
    shapeBlock& tile = *tiles[i];
    tile.letter = static_cast<char>(LittleEndianBytes::byteAt(in, kImageLetter));
    tile.isBlank = LittleEndianBytes::byteAt(in, kImageIsBlank) != 0;
    tile.wasBlank = LittleEndianBytes::byteAt(in, kImageWasBlank) != 0;
    tile.xPos = LittleEndianBytes::int32At(in, kImageXPos);
    tile.yPos = LittleEndianBytes::int32At(in, kImageYPos);
    const int special = LittleEndianBytes::int32At(in, kImageSpecial);
    if (special >= kActiveMark) {
      tile.special = 0;
      tile.active = true;
    } else {
      // A kind no tile can have reads as a plain tile.
      tile.special = special >= 0 && special <= kHighestSpecial ? special : 0;
    }
    tile.displayTileImg();
    tile.setIsGigawatt(full && !game.isFromCloud && LittleEndianBytes::byteAt(in, kImageIsGigawatt) != 0);
    tile.setIsMine(full && LittleEndianBytes::byteAt(in, kImageIsMine) != 0);

    // The stored size and x are not used: frames are rebuilt from the cell and this board's
    // tile size.
    CGRect rect = game.getRectAtRow_andCol(tile.yPos, tile.xPos);
    if (LittleEndianBytes::floatAt(in, kY) < 0) {
      rect.origin.y = -game.pieceHeight;
      game.loosePieceList[tile.xPos].push_back(tiles[i]);
      tile.setHidden(true);
    } else {
      game.setPieceAtRow_andCol_toValue(tile.yPos, tile.xPos, tiles[i]);
      game.setLetterAtRow_andCol_toValue(tile.yPos, tile.xPos, tile.letter);
    }
    tile.setFrame(rect);
  }

  // A short image leaves tiles without a record: each goes back to the cell it came from, or to
  // the first cell still empty, so every cell of the board holds a tile again.
  for (std::size_t i = records; i < cells; ++i) {
    int r = static_cast<int>(i) / cols;
    int c = static_cast<int>(i) % cols;
    for (int at = 0; game.getPieceAtRow_andCol(r, c) && at < static_cast<int>(cells); ++at) {
      r = at / cols;
      c = at % cols;
    }
    if (game.getPieceAtRow_andCol(r, c)) break;  // every cell holds a tile
    shapeBlock& tile = *tiles[i];
    tile.xPos = c;
    tile.yPos = r;
    tile.setFrame(game.getRectAtRow_andCol(r, c));
    game.setPieceAtRow_andCol_toValue(r, c, tiles[i]);
    game.setLetterAtRow_andCol_toValue(r, c, tile.letter);
  }
  return true;
}

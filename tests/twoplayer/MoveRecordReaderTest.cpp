// The opponent's move record is read entry by entry through checks: a tile record, a list of
// them, a group move, the words of a scan, the lists themselves and the board snapshot. Each
// table holds the damage an opponent's device (or a rogue peer) can send.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../model/GameFixture.h"
#include "model/LittleEndianBytes.h"
#include "model/PlayerMoveData.h"
#include "model/foundListData.h"
#include "twoplayer/MoveRecordReader.h"

namespace {

// Feeds MoveRecordReader hand-built input and checks what it accepts, what it refuses and the
// values it returns. The static helpers build the raw forms: byte records, records joined end to
// end and archived word lists. Most tests first prove that a good input passes, then run a table
// of inputs that each break one rule, so a refusal can be traced to that rule. Where the reader
// takes an error string, a refusal must also fill it.
class MoveRecordReaderTest : public GameFixture {
 protected:
  // Builds one 48-byte little-endian tile record: letter at byte 0, column at 8, row at 12,
  // special at 16, the rest zero. The arguments take row before column, while the bytes hold
  // column first.
  static Data record(std::int32_t letter, int row, int column, std::int32_t special = 0) {
    Data d(48, 0);
    const std::span<std::uint8_t> out(d);
    LittleEndianBytes::putInt32(out, 0, letter);
    LittleEndianBytes::putInt32(out, 8, column);
    LittleEndianBytes::putInt32(out, 12, row);
    LittleEndianBytes::putInt32(out, 16, special);
    return d;
  }
  // The records follow each other with no count or separator, so a reader can tell their number
  // only from the byte length.
  static Data joined(std::initializer_list<Data> records) {
    Data all;
    for (const Data& r : records) all.insert(all.end(), r.begin(), r.end());
    return all;
  }
  static Value archivedWords(std::initializer_list<Ref<foundListData>> words) {
    Array list;
    for (const auto& w : words) list.push_back(Value(w));
    return Value(NSKeyedArchiver::archivedDataWithRootObject(Value(list)));
  }
  // rowCol picks the line the word lies on and piece the square along it where the word starts.
  // The score is fixed at 24; a test that needs another value changes the returned object.
  static Ref<foundListData> word(const char* letters, bool vertical, int rowCol, int piece) {
    auto w = foundListData::initWithWord_andScore(letters, 24);
    w->isVertical = vertical;
    w->rowColIndex = rowCol;
    w->pieceIndex = piece;
    return w;
  }
};

TEST_F(MoveRecordReaderTest, TileRecordsAreCheckedFieldByField) {
  // Row 7 and column 0 are the two ends of the board's range, and 7 is the highest special
  // accepted here.
  const auto good = MoveRecordReader::tile(Value(record('q', 7, 0, 7)));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->letter, 'q');
  EXPECT_EQ(good->row, 7);
  EXPECT_EQ(good->column, 0);
  EXPECT_EQ(good->special, 7);
  // A space passes as a letter although it lies outside a to z.
  EXPECT_TRUE(MoveRecordReader::tile(Value(record(' ', 0, 7, 2))));

  // The size cases are cut from or added to this record, so only their length is wrong.
  const Data valid = record('a', 1, 1);
  const struct {
    const char* what;
    Value entry;
  } bad[] = {
      {"not data", Value("a")},
      {"47 bytes", Value(Data(valid.begin(), valid.end() - 1))},
      {"49 bytes", [&] { Data d = valid; d.push_back(0); return Value(d); }()},
      {"capital letter", Value(record('A', 1, 1))},
      {"NUL letter", Value(record(0, 1, 1))},
      {"letter past a byte", Value(record(0x100 + 'a', 1, 1))},
      {"row 8", Value(record('a', 8, 1))},
      {"row -1", Value(record('a', -1, 1))},
      {"column 8", Value(record('a', 1, 8))},
      {"special 1", Value(record('a', 1, 1, 1))},
      {"special 8", Value(record('a', 1, 1, 8))},
      {"special -1", Value(record('a', 1, 1, -1))},
  };
  // The letter 0x100 + 'a' would turn into a plain 'a' if cut to one byte, so it is refused only
  // when the whole 32-bit value is checked.
  for (const auto& c : bad) EXPECT_FALSE(MoveRecordReader::tile(c.entry)) << c.what;
}

TEST_F(MoveRecordReaderTest, TileListsAndGroupMoves) {
  const Data two = joined({record('a', 0, 0), record('b', 0, 1)});
  // 116 bytes divide into two whole records of 48 with 20 bytes left over.
  const auto list = MoveRecordReader::tiles(Value(joined({two, Data(20, 1)})), 8);  // a trailing part is ignored
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2u);
  // Less than one whole record is refused, not read as an empty list.
  EXPECT_FALSE(MoveRecordReader::tiles(Value(Data(47, 0)), 8));
  EXPECT_FALSE(MoveRecordReader::tiles(Value(two), 1));
  // One bad record, here at row 9, refuses the whole list.
  EXPECT_FALSE(MoveRecordReader::tiles(Value(joined({record('a', 0, 0), record('a', 9, 0)})), 8));

  // A group of three moved one row down and two columns right: before, it stood at row 2.
  const Value first(record('c', 2, 1));
  // The shift is the first moved tile less its earlier place: row 3 - 2 = 1, column 3 - 1 = 2.
  // Taking it off the third tile, at row 3, column 5, gives row 2, column 3.
  const Value moved(joined({record('c', 3, 3), record('a', 3, 4), record('t', 3, 5)}));
  const auto group = MoveRecordReader::groupMove(first, moved);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->dy, 1);
  EXPECT_EQ(group->dx, 2);
  ASSERT_EQ(group->tilesBefore.size(), 3u);
  EXPECT_EQ(group->tilesBefore[2].row, 2);
  EXPECT_EQ(group->tilesBefore[2].column, 3);
  // A listed tile whose place before the move lies off the board.
  const Value offBoard(joined({record('c', 3, 0), record('a', 3, 7)}));
  // Here the group moved two columns left, from 2 to 0, so the tile now at column 7 would have
  // come from column 9.
  EXPECT_FALSE(MoveRecordReader::groupMove(Value(record('c', 3, 2)), offBoard));
  EXPECT_FALSE(MoveRecordReader::groupMove(Value("x"), moved));
}

TEST_F(MoveRecordReaderTest, FoundWordsMustStayOnTheirLine) {
  // "stone" starts at 3 and fills squares 3 to 7, the last that fit; "stones" in the table below
  // needs an eighth.
  const auto words = MoveRecordReader::wordsFormed(archivedWords({word("stone", false, 3, 3), word("cat", true, 7, 0)}));
  ASSERT_TRUE(words);
  EXPECT_EQ(words->size(), 2u);
  // An archived list without words is a valid scan.
  EXPECT_TRUE(MoveRecordReader::wordsFormed(archivedWords({})));

  // NaN makes every ordered comparison false, so a range check that only looks for too low or too
  // high would let it through.
  auto nan = word("cat", false, 0, 0);
  nan->wordScore = std::numeric_limits<float>::quiet_NaN();
  auto mines = word("cat", false, 0, 0);
  mines->numMines = 9;
  const struct {
    const char* what;
    Value entry;
  } bad[] = {
      {"running off its row", archivedWords({word("stones", false, 3, 3)})},
      {"negative start", archivedWords({word("cat", true, 2, -1)})},
      {"line off the board", archivedWords({word("cat", true, 8, 0)})},
      {"no letters", archivedWords({word("", false, 0, 0)})},
      {"capital letters", archivedWords({word("CAT", false, 0, 0)})},
      {"score no number", archivedWords({nan})},
      {"more mines than tiles", archivedWords({mines})},
      {"not a list", Value(NSKeyedArchiver::archivedDataWithRootObject(Value("cat")))},
      {"a list of text", Value(NSKeyedArchiver::archivedDataWithRootObject(Value(Array{"cat"})))},
      {"no archive", Value(Data{1, 2, 3})},
      {"not data", Value(5)},
  };
  for (const auto& c : bad) EXPECT_FALSE(MoveRecordReader::wordsFormed(c.entry)) << c.what;
}

// A record holding more swaps than one turn has is damaged; stamps and scans do not count as
// swaps.
TEST_F(MoveRecordReaderTest, MoreSwapsThanATurnHasAreRefused) {
  const std::size_t turnSwaps = 12;
  for (const int type : {2, 3, 4, 5}) {
    SCOPED_TRACE(type);
    PlayerMoveData record;
    // Twelve swaps among 82 entries: the 70 of types 6 and 1 would break the limit if they
    // counted.
    Array types(turnSwaps, Value(type));
    types.insert(types.end(), 40, Value(6));
    types.insert(types.end(), 30, Value(1));
    record.moveTypes = Value(types);
    EXPECT_TRUE(MoveRecordReader::queues(record, nullptr, turnSwaps)) << "as many swaps as the turn had";
    types.push_back(Value(type));
    record.moveTypes = Value(types);
    std::string error;
    EXPECT_FALSE(MoveRecordReader::queues(record, &error, turnSwaps)) << "one swap more";
    EXPECT_NE(error, "");
  }
}

TEST_F(MoveRecordReaderTest, ListsAreCappedAndSnapshotsMustBeGamesWithoutSnapshots) {
  PlayerMoveData record;
  record.moveTypes = Value(Array(1000, Value(2)));
  record.wordsFormed = Value();  // an absent list reads as empty
  auto queues = MoveRecordReader::queues(record);
  ASSERT_TRUE(queues);
  EXPECT_EQ(queues->moveTypes.size(), 1000u);
  EXPECT_TRUE(queues->wordsFormed.empty());
  // One entry over the cap. moveTypes still holds its accepted 1000, so the refusal comes from
  // this list.
  record.origLocs = Value(Array(1001, Value(Data(48, 0))));
  std::string error;
  EXPECT_FALSE(MoveRecordReader::queues(record, &error));
  EXPECT_NE(error, "");
  // A value that is present but not a list is refused, unlike the absent one above.
  record.origLocs = Value("list");
  EXPECT_FALSE(MoveRecordReader::queues(record));

  auto g = game(3);
  g->numTurns = 5;
  g->savePieceMap();
  const auto back = MoveRecordReader::snapshot(*g->playerLastMove);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->numTurns, 5);

  // A game whose own record carries a snapshot, archived as the snapshot of another.
  auto nested = game(3);
  // These three bytes are no readable archive; the game around them is archived normally.
  nested->playerLastMove->origPieceMap = Value(Data{1, 2, 3});
  const struct {
    const char* what;
    Value snapshot;
  } bad[] = {
      {"none", Value()},
      {"text", Value("game")},
      {"no archive", Value(Data(100, 7))},
      {"another record", Value(NSKeyedArchiver::archivedDataWithRootObject(Value(std::make_shared<statsModel>())))},
      {"a snapshot in the snapshot", Value(NSKeyedArchiver::archivedDataWithRootObject(Value(nested)))},
  };
  for (const auto& c : bad) {
    PlayerMoveData r;
    r.origPieceMap = c.snapshot;
    // Cleared for each case, so a message left by an earlier one cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(MoveRecordReader::snapshot(r, &error)) << c.what;
    EXPECT_NE(error, "") << c.what;
  }
}

TEST_F(MoveRecordReaderTest, ExtentsScaleAcrossLayoutClasses) {
  // Only the first word gets an extent; the second keeps the one it was created with.
  const auto scaled = [](int change) {
    std::vector<Ref<foundListData>> words{word("cat", false, 0, 0), word("dog", false, 1, 0)};
    words[0]->wordExtent = CGRectMake(100, 40, 200, 10);
    MoveRecordReader::scaleExtents(words, change);
    return words;
  };
  EXPECT_EQ(scaled(0)[0]->wordExtent, CGRectMake(100, 40, 200, 10));
  const CGRect up = scaled(1)[0]->wordExtent;
  // The factor is a float widened to double, which differs from the double 2.15 by more than this
  // comparison allows.
  EXPECT_DOUBLE_EQ(up.origin.x, 100 * static_cast<double>(2.15f));
  EXPECT_DOUBLE_EQ(up.size.width, 200 * static_cast<double>(2.15f));
  const CGRect down = scaled(2)[0]->wordExtent;
  // This factor is about 1 / 2.15, so change 2 undoes change 1 up to rounding.
  EXPECT_DOUBLE_EQ(down.origin.y, 40 * static_cast<double>(0.4651162922382355f));
  EXPECT_EQ(scaled(1)[1]->wordExtent, CGRectZero);  // a zero extent stays zero
}

}  // namespace

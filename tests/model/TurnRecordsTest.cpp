/*
 * Checks that a found word and a player's turn survive keyed archiving. Each test fills an object,
 * sends it through roundTrip, which archives and at once unarchives it in memory, and compares the
 * copy's fields with what was set.
 */
#include <gtest/gtest.h>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "model/PlayerMoveData.h"
#include "model/foundListData.h"

namespace {

template <class T>
Ref<T> roundTrip(const Ref<T>& object) {
  // The object goes in as the archive's root and comes out as an untyped Value, so objectAs<T> has
  // to turn it back into a typed reference.
  return NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(Value(object)))
      .template objectAs<T>();
}

TEST(FoundListDataTest, ArchiveRoundTripKeepsTheWordAndItsPlace) {
  auto word = foundListData::initWithWord_andScore("volt", 36.5f);
  word->multiplier = 2;
  word->numMines = 1;
  word->isVertical = true;
  word->pieceIndex = 2;
  word->rowColIndex = 5;
  word->wordExtent = CGRectMake(0, 40, 120, 40);
  word->hasMultiWordBonus = true;
  auto back = roundTrip(word);
  // Stops the test here if nothing came back, since the checks below dereference the result.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->asString(), "volt");
  EXPECT_FLOAT_EQ(back->wordScore, 36.5f);
  EXPECT_EQ(back->multiplier, 2);
  EXPECT_EQ(back->numMines, 1);
  EXPECT_TRUE(back->isVertical);
  EXPECT_EQ(back->pieceIndex, 2);
  EXPECT_EQ(back->rowColIndex, 5);
  EXPECT_EQ(back->wordExtent, CGRectMake(0, 40, 120, 40));
  // Never set above, so it must still be false while its neighbour is true; a mix-up of the two
  // flags would show.
  EXPECT_FALSE(back->hasCascadeBonus);
  EXPECT_TRUE(back->hasMultiWordBonus);
}

TEST(FoundListDataTest, ExtentComesBackAtSinglePrecision) {
  auto word = foundListData::initWithWord_andScore("arc", 1);
  word->wordExtent = CGRectMake(0.1, 1.0 / 3.0, 86, 258);
  auto back = roundTrip(word);
  ASSERT_TRUE(back);
  // 0.1 has no exact binary form, so the double set above differs from the float widened back to
  // double. The exact comparison passes only if the value went through a float; 258 fits a float
  // unchanged.
  EXPECT_EQ(back->wordExtent.origin.x, static_cast<double>(0.1f));
  EXPECT_EQ(back->wordExtent.origin.y, static_cast<double>(static_cast<float>(1.0 / 3.0)));
  EXPECT_EQ(back->wordExtent.size.height, 258);
}

TEST(FoundListDataTest, NoWordArchivesOneNulAndReadsBackWithout) {
  auto spacer = foundListData::initWithWord_andScore(nullptr, -3);
  auto back = roundTrip(spacer);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->hasWord());
  EXPECT_FLOAT_EQ(back->wordScore, -3);
}

TEST(PlayerMoveDataTest, ASwapAndAWeldRoundTrip) {
  auto turn = std::make_shared<PlayerMoveData>();
  turn->moveTypes.addObject(2);
  turn->origLocs.addObject(Value(Data(48, 1)));
  turn->destLocs.addObject(Value(Data(48, 2)));
  // The second move adds a type but no locations, so the lists differ in length: two types, one
  // origin, one destination.
  turn->moveTypes.addObject(6);
  Array words{Value(foundListData::initWithWord_andScore("weld", 10))};
  // The words are archived on their own and stored as data inside the turn, so reading them takes
  // a second unarchiving below.
  turn->wordsFormed.addObject(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(words))));
  turn->origPieceMap = Value(Data{9, 9});

  auto back = roundTrip(turn);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->moveTypes.count(), 2u);
  EXPECT_EQ(back->moveTypes.objectAtIndex(0).intValue(), 2);
  EXPECT_EQ(back->moveTypes.objectAtIndex(1).intValue(), 6);
  EXPECT_EQ(back->origLocs.count(), 1u);
  EXPECT_EQ(back->destLocs.objectAtIndex(0).data(), Data(48, 2));
  // The extra parentheses keep the macro from splitting its arguments at the comma in the braces.
  EXPECT_EQ(back->origPieceMap.data(), (Data{9, 9}));
  ASSERT_EQ(back->wordsFormed.count(), 1u);
  const Value formed = NSKeyedUnarchiver::unarchiveObjectWithData(back->wordsFormed.objectAtIndex(0).data());
  ASSERT_EQ(formed.count(), 1u);
  EXPECT_EQ(formed.objectAtIndex(0).objectAs<foundListData>()->asString(), "weld");
}

TEST(PlayerMoveDataTest, MissingKeysLeaveValuesAbsent) {
  auto turn = std::make_shared<PlayerMoveData>();
  EXPECT_TRUE(turn->origPieceMap.isNull());
  EXPECT_TRUE(turn->moveTypes.isArray());
  // A new turn archives its empty lists and no snapshot.
  auto back = roundTrip(turn);
  ASSERT_TRUE(back);
  // An absent snapshot must come back as null.
  EXPECT_TRUE(back->origPieceMap.isNull());
  EXPECT_EQ(back->moveTypes.count(), 0u);
}

}  // namespace

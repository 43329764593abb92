/*
 * Checks the built-in preference sets and their trip through the user defaults. A set is saved
 * under keys that end in a game type's number, and its level list is stored as an archive under
 * its own key. Loading overwrites a set that already has built-in values, so stored levels that
 * cannot be used leave the built-in ones in place.
 */
#include <gtest/gtest.h>

#include "NSCoder.h"
#include "NSKeyedArchiver.h"
#include "TempContainer.h"
#include "model/PreferenceSet.h"

namespace {

// A level as stored by a damaged or foreign writer: its weights stop short of 'z'.
class ShortWeightsLevel : public NSObject, public NSCoding {
 public:
  // The archive records this name, so on reading the bytes are taken for an ordinary levelData
  // object.
  std::string className() const override { return "levelData"; }
  void encodeWithCoder(NSCoder& coder) const override {
    // 100 bytes hold 25 four-byte floats, one short of the 26 letters, which need 104 bytes.
    const std::uint8_t bytes[100] = {};
    coder.encodeInteger_forKey(4, "minimumWordSize");
    coder.encodeBytes_length_forKey(bytes, sizeof bytes, "letterWeights");
    coder.encodeBytes_length_forKey(bytes, sizeof bytes, "letterScores");
  }
  // Instances are only ever encoded here, so decoding is refused.
  bool initWithCoder(NSCoder&) override { return false; }
};

TEST(PreferenceSetTest, BuiltInSetsDifferWhereTabled) {
  const PreferenceSet broken = PreferenceSet::builtIn(1);
  EXPECT_EQ(broken.jumpSwapBonus, 5);
  EXPECT_EQ(broken.jumpSwapBonusThreshhold, 250);
  EXPECT_EQ(broken.groupSwapStartScore, 999);
  EXPECT_EQ(broken.groupSwapStartAllotment, 0);
  EXPECT_EQ(broken.reverseSwapStartScore, 999);
  EXPECT_EQ(broken.levelList.size(), 10u);

  const PreferenceSet normal = PreferenceSet::builtIn(4);
  EXPECT_EQ(normal.swapBonus, 5);
  EXPECT_EQ(normal.jumpSwapStartScore, 7);
  EXPECT_EQ(normal.groupSwapStartScore, 5);
  EXPECT_EQ(normal.reverseSwapStartScore, 3);
  EXPECT_EQ(normal.swapBonusThreshhold, 250);
  EXPECT_FLOAT_EQ(normal.letterValue_tier4, 8.0f);
  EXPECT_FLOAT_EQ(normal.collapseDelay, 1.8f);
  EXPECT_EQ(normal.startingWatts, 2000);
  EXPECT_EQ(normal.gigawattcost_toxicpower, 60);
  EXPECT_TRUE(normal.mined_cascadepoint_opponent);
  EXPECT_EQ(normal.levelList.size(), 30u);

  EXPECT_EQ(PreferenceSet::builtIn(0).jumpSwapStartAllotment, 999);
  EXPECT_EQ(PreferenceSet::builtIn(2).groupSwapStartAllotment, 500);
  EXPECT_EQ(PreferenceSet::builtIn(3).levelList.size(), 24u);
  // A game type outside 1-5 still gets a playable set.
  EXPECT_EQ(PreferenceSet::builtIn(7).levelList.size(), 30u);
}

TEST(PreferenceSetTest, SavedSetReadsBackEqual) {
  TempContainer container;
  // Taken after the container is made, because its constructor resets the standard defaults.
  NSUserDefaults& defaults = TempContainer::defaults();
  PreferenceSet saved = PreferenceSet::builtIn(4);
  // The changes touch an integer, a float, a boolean and the inside of one level, so a kind of
  // value lost on the way shows up in the comparison.
  saved.swapBonus = 11;
  saved.collapseDelay = 0.75f;
  saved.wordLengthMultiply = false;
  saved.levelList[5]->letterWeights[3] = 1.5f;
  saved.levelList[5]->resetJumpSwaps = true;
  // The set came from type 4 but is stored under 5: the number passed here alone picks the keys,
  // as the two hasStoredLevels checks confirm.
  saved.saveToDefaults(defaults, 5);
  EXPECT_EQ(defaults.integerForKey("swapBonus5"), 11);
  EXPECT_FLOAT_EQ(defaults.floatForKey("letterValue_tier2_5"), 2.0f);
  EXPECT_TRUE(PreferenceSet::hasStoredLevels(defaults, 5));
  EXPECT_FALSE(PreferenceSet::hasStoredLevels(defaults, 4));

  // Starts from a different built-in set, so a value the load failed to replace could not pass as
  // a saved one.
  PreferenceSet loaded = PreferenceSet::builtIn(0);
  loaded.loadFromDefaults(defaults, 5);
  EXPECT_TRUE(loaded.isEqualSet(saved));
  // Guards against an isEqualSet that calls everything equal.
  EXPECT_FALSE(loaded.isEqualSet(PreferenceSet::builtIn(4)));
}

TEST(PreferenceSetTest, DamagedStoredLevelsKeepTheLevelsInPlay) {
  TempContainer container;
  NSUserDefaults& defaults = TempContainer::defaults();
  struct Case {
    const char* name;
    Value stored;
  };
  Array strings{Value("not a level")};
  Array shortLevels{Value(std::make_shared<ShortWeightsLevel>())};
  // Each case fails at a later stage than the one before: the archive, its root type, the items'
  // type, the item count, and last the size of a level's weights.
  const Case cases[] = {
      {"bytes that are no archive", Value(Data{1, 2, 3, 4})},
      {"an archive of no list", Value(NSKeyedArchiver::archivedDataWithRootObject(Value("text")))},
      {"a list of strings", Value(NSKeyedArchiver::archivedDataWithRootObject(Value(strings)))},
      {"an empty list", Value(NSKeyedArchiver::archivedDataWithRootObject(Value(Array{})))},
      {"a level with weights short of 104 bytes", Value(NSKeyedArchiver::archivedDataWithRootObject(Value(shortLevels)))},
  };
  for (const Case& c : cases) {
    defaults.setObject_forKey(c.stored, "levelData5");
    // A new set each time, with 30 levels. Accepting the empty list would leave 0 and accepting
    // the short level 1, so a size of 30 means the stored list was turned down.
    PreferenceSet set = PreferenceSet::builtIn(4);
    set.loadFromDefaults(defaults, 5);
    EXPECT_EQ(set.levelList.size(), 30u) << c.name;
  }
}

}  // namespace

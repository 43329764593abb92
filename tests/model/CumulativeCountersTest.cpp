// The running totals of two copies of the game sharing one profile, each loading the totals,
// adding to them and saving: both copies' additions stay whichever saves first.
#include <gtest/gtest.h>

#include <string>

#include "../ScratchFolder.h"
#include "NSUserDefaults.h"
#include "model/CumulativeCounters.h"

namespace {

// Both copies load 100, then one adds 10 and the other 5, so the total must be 115 in either
// order. Had each save simply written its own total, the last one would win and leave 105 or 110.
TEST(CumulativeCounters, TwoCopiesAddingToATotalKeepBothAdditionsInEitherOrder) {
  const struct {
    const char* what;
    bool firstSavesFirst;
  } orders[] = {{"the first copy saves first", true}, {"the second copy saves first", false}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.what);
    const testsupport::ScratchFolder folder("vorlix-counters");
    const std::string preferences = (folder.path() / "net.vorlix.mac.plist").string();
    const std::string keptCopy = (folder.path() / "Kept" / "net.vorlix.mac.plist").string();
    {
      // This block ends before the copies are made, so they can take the starting total only from
      // what was synchronized.
      NSUserDefaults defaults(preferences), kept(keptCopy);
      CumulativeCounters start;
      start.loadFrom(defaults, kept);
      start.numWordsFormedCum = 100;
      start.saveTo(defaults, kept);
      ASSERT_TRUE(defaults.synchronize());
      ASSERT_TRUE(kept.synchronize());
    }
    // Each copy has its own defaults objects over the same two paths, as two running programs
    // would.
    struct Copy {
      Copy(const std::string& preferences, const std::string& keptCopy) : defaults(preferences), kept(keptCopy) {}
      NSUserDefaults defaults, kept;
      CumulativeCounters counters;
      void save() {
        counters.saveTo(defaults, kept);
        ASSERT_TRUE(defaults.synchronize());
        ASSERT_TRUE(kept.synchronize());
      }
    };
    Copy first(preferences, keptCopy), second(preferences, keptCopy);
    // Both must load before either saves; otherwise the second would start from the first one's
    // new total and nothing would overlap.
    first.counters.loadFrom(first.defaults, first.kept);
    second.counters.loadFrom(second.defaults, second.kept);
    ASSERT_EQ(first.counters.numWordsFormedCum, 100);
    ASSERT_EQ(second.counters.numWordsFormedCum, 100);
    first.counters.numWordsFormedCum += 10;
    second.counters.numWordsFormedCum += 5;
    if (order.firstSavesFirst) {
      first.save();
      second.save();
    } else {
      second.save();
      first.save();
    }

    // New objects read the result back, so a total correct only in one copy's memory does not
    // pass.
    NSUserDefaults defaults(preferences), kept(keptCopy);
    CumulativeCounters after;
    after.loadFrom(defaults, kept);
    EXPECT_EQ(after.numWordsFormedCum, 115);
    EXPECT_EQ(defaults.integerForKey("numWordsFormedCum"), 115) << "as the preferences hold it";
  }
}

}  // namespace

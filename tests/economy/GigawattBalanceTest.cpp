// The balance and the earning rules: what each earning pays, and that every change is heard,
// stored and announced (or, while disabled, dropped).
#include "EconomyFixture.h"
#include "NSKeyedArchiver.h"
#include "model/foundListData.h"

namespace {
// Collects each new numWatts value it is told of, in order, so a case can check both the values
// and how many notices one change causes.
class Observer : public NSObject, public NSKeyValueObserver {
 public:
  void observeValueForKeyPath_ofObject_change_context(const std::string& key, NSKeyValueObservable*,
                                                      const Value& change, void*) override {
    if (key == "numWatts") heard.push_back(change[NSKeyValueChangeNewKey].intValue());
  }
  std::vector<int> heard;
};

class GigawattBalanceTest : public EconomyFixture {
 protected:
  // Sets the starting balance, then empties the sound log and the post counter, so that what a
  // case checks afterwards comes from the call under test and not from this setup.
  void setBalance(int n) {
    watts()->setNumWatts(n);
    soundsPlayed();
    wattsPosts = 0;
  }
  static Ref<foundListData> word(const char* text, float score) { return foundListData::initWithWord_andScore(text, score); }
};

TEST_F(GigawattBalanceTest, TilePayByCountAndMultiplier) {
  constexpr int counts[] = {-1, 0, 1, 2, 3, 4, 7};
  // Pairs with counts by index. With slots 2 and 3 set, a count of 3 pays 20 * 4 = 80 and leaves
  // 1080; counts of 4 and 7 both pay the same base of 50.
  constexpr int base[] = {0, 0, 2, 10, 20, 50, 50};
  // Slots 2 and 3: none, the first step, both.
  const std::vector<std::pair<std::vector<int>, int>> upgrades = {{{}, 1}, {{2}, 2}, {{2, 3}, 4}};
  for (const auto& [slots, m] : upgrades) {
    // The record would win for these slots: start without one.
    gigawattManager::end();
    LCObject().deleteInBackground();
    // One byte per slot, 1 meaning bought. It has to be stored before the next watts() call, which
    // makes the manager that reads it.
    Data bytes(11, 0);
    for (int s : slots) bytes[s] = 1;
    defaults().setObject_forKey(Value(bytes), "powerPlantPurchases");
    ASSERT_EQ(watts()->upgradeGWTile(), m);
    for (std::size_t i = 0; i < std::size(counts); ++i) {
      setBalance(1000);
      EXPECT_EQ(watts()->usedGigawattTiles(counts[i]), base[i] * m) << counts[i] << " x" << m;
      EXPECT_EQ(watts()->numWatts(), 1000 + base[i] * m);
      // Nothing paid: no sound, no save, no announcement.
      EXPECT_EQ(wattsPosts, base[i] ? 1 : 0);
      EXPECT_EQ(soundsPlayed(), base[i] ? std::vector<std::string>{"EARN_GW.caf"} : std::vector<std::string>{});
    }
  }
}

TEST_F(GigawattBalanceTest, SetterRowsSoundStoreAndAnnounce) {
  auto observer = std::make_shared<Observer>();
  watts()->addObserver_forKeyPath_options_context(observer.get(), "numWatts", NSKeyValueObservingOptionNew, nullptr);
  setBalance(500);
  struct Row {
    const char* name;
    bool disabled;
    int set;
    bool sound;
    int stored;
    int posts;
  };
  // The rows run in order and each starts from the balance the one before left: 500, 600, 600,
  // 100. Setting the same value still posts but is silent, while the disabled rise still sounds
  // although the balance stays at 100.
  const Row rows[] = {
      {"rise", false, 600, true, 600, 1},
      {"same", false, 600, false, 600, 1},
      {"lower", false, 100, false, 100, 1},
      {"disabled rise", true, 900, true, 100, 0},
  };
  for (const Row& row : rows) {
    watts()->disableUse(row.disabled);
    observer->heard.clear();
    wattsPosts = 0;
    watts()->setNumWatts(row.set);
    EXPECT_EQ(!soundsPlayed().empty(), row.sound) << row.name;
    EXPECT_EQ(watts()->numWatts(), row.stored) << row.name;
    EXPECT_EQ(defaults().integerForKey("gigawatts"), row.stored) << row.name;
    EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), row.stored) << row.name;
    EXPECT_EQ(wattsPosts, row.posts) << row.name;
    // Exactly one notice per set, even for an unchanged or refused value; the disabled row hears
    // the kept 100, not the 900 asked for.
    EXPECT_EQ(observer->heard, std::vector<int>{row.stored}) << row.name;
  }
  // The manager outlives this test body and was given a raw pointer, so the observer must be taken
  // off before it is destroyed.
  watts()->removeObserver_forKeyPath(observer.get(), "numWatts");
}

TEST_F(GigawattBalanceTest, ToxicTilesPayThirtyEachAndZeroStillSaves) {
  setBalance(40);
  // With the stored balance gone, finding 40 there again shows that the call for zero tiles saved
  // it.
  defaults().removeObjectForKey("gigawatts");
  EXPECT_EQ(watts()->usedToxicTiles(0), 0);
  EXPECT_EQ(watts()->numWatts(), 40);
  EXPECT_EQ(defaults().integerForKey("gigawatts"), 40);
  EXPECT_EQ(wattsPosts, 1);
  EXPECT_EQ(watts()->usedToxicTiles(3), 90);
  EXPECT_EQ(watts()->numWatts(), 130);
}

TEST_F(GigawattBalanceTest, EightLetterWordsPayOncePerWordAndScoreAcrossRestarts) {
  setBalance(0);
  EXPECT_EQ(watts()->formed8letterWord(word("strength", 40)), 25);
  EXPECT_EQ(watts()->formed8letterWord(word("strength", 40)), 0);
  EXPECT_EQ(watts()->formed8letterWord(word("strength", 41)), 25);
  EXPECT_EQ(watts()->numWatts(), 50);
  // While disabled the amount is answered, nothing is paid and nothing is remembered.
  watts()->disableUse(true);
  EXPECT_EQ(watts()->formed8letterWord(word("overcast", 30)), 25);
  EXPECT_EQ(watts()->numWatts(), 50);
  watts()->disableUse(false);

  // A new manager has to know the paid words from storage: "strength" with 40 is refused, while
  // "overcast", met only while disabled, still pays.
  gigawattManager::end();
  EXPECT_EQ(watts()->formed8letterWord(word("strength", 40)), 0);
  EXPECT_EQ(watts()->formed8letterWord(word("overcast", 30)), 25);
}

TEST_F(GigawattBalanceTest, DamagedPaidWordsArchiveReadsAsEmptyList) {
  defaults().setObject_forKey(Value(Data{'b', 'a', 'd'}), "found8ltrWords");
  EXPECT_TRUE(watts()->found8ltrWords().empty());
  EXPECT_EQ(watts()->formed8letterWord(word("strength", 40)), 25);
}

TEST_F(GigawattBalanceTest, SocialBonusesPayOnce) {
  setBalance(0);
  // The answer is the state before the call: false the first time, true once the bonus is taken.
  EXPECT_FALSE(watts()->followingOnTwitter());
  EXPECT_TRUE(watts()->followingOnTwitter());
  watts()->likeFacebook();
  watts()->likeFacebook();
  EXPECT_EQ(watts()->numWatts(), 150);
  EXPECT_TRUE(watts()->hasTwitterBonus());
  const auto stored = defaults().dataForKey("powerPlantPurchases");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, (Data{0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}));
}

TEST_F(GigawattBalanceTest, BalanceSumsClampToThe32BitRange) {
  setBalance(2147483600);
  watts()->addWatts(1000);
  EXPECT_EQ(watts()->numWatts(), 2147483647);
  setBalance(-2147483600);
  watts()->addWatts(-1000);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so its negation would
  // not be an int literal.
  EXPECT_EQ(watts()->numWatts(), -2147483647 - 1);
}

// What play earns stops at the most a stored balance holds (1,000,000,000): a balance carried
// past it would be taken at the next start as written by hand, and the player would start over
// from 2,000.
TEST_F(GigawattBalanceTest, EarningsStopAtTheLimitAStoredBalanceHoldsAndTheNextStartKeepsIt) {
  // The first row would reach 1,000,000,040 and is cut to the limit, the second is already there
  // and gains nothing, and the third stays below it and keeps all 50.
  const struct {
    int balance, earned, kept;
  } rows[] = {{999'999'990, 50, 1'000'000'000}, {1'000'000'000, 30, 1'000'000'000}, {999'999'000, 50, 999'999'050}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.balance);
    setBalance(row.balance);
    watts()->addWatts(row.earned);
    EXPECT_EQ(watts()->numWatts(), row.kept);
    // The save must be on disk before the restart, or the new manager could read an older record.
    BackgroundWriter::drain();
    restart();
    EXPECT_EQ(watts()->numWatts(), row.kept) << "as the next start finds it";
  }
}
}  // namespace

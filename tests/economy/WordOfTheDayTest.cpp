// The word of the day: its day index in local time, the list's ends, the rewards, the award and
// its dialog, and the reminder bookkeeping.
#include <cstdlib>
#include <ctime>

#include "EconomyFixture.h"
#include "economy/wordOfTheDayManager.h"
#include "common/DateUtils.h"
#include "common/NSDateSSToolkitAdditions.h"

namespace {
// Stands in for the game's host and keeps what it is asked to show. The test holds its own shared
// pointer to it, so it can read the list after handing the recorder to EconomyHost::install.
class DialogRecorder : public EconomyHost {
 public:
  bool showScreen_withParams(int screen, const Dictionary& params) override {
    shown.emplace_back(screen, params);
    return true;
  }
  std::vector<std::pair<int, Dictionary>> shown;
};

// Fixes what a word depends on: the zone (UTC unless a test changes it), the clock through setNow,
// and a list of 300 words, "w0" to "w299", whose names give their index. The list is longer than
// the highest day used with it, 227, so wrapping cannot hide a wrong index.
class WordOfTheDayTest : public EconomyFixture {
 protected:
  WordOfTheDayTest() {
    const char* tz = std::getenv("TZ");
    // Copied, since a later setenv may invalidate the pointer getenv gave. The optional keeps an
    // unset TZ apart from an empty one, which the C library reads differently.
    savedTZ_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setZone("UTC");
    std::vector<std::string> words;
    // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
    // overlapping copy there (-Wrestrict, a false positive).
    for (int i = 0; i < 300; ++i) words.push_back('w' + std::to_string(i));
    g_ResManager->wordOfTheDayWords = words;
  }
  ~WordOfTheDayTest() override {
    // Also covers a test that changed the zone midway, as the Berlin case does; without it the
    // zone would leak into later tests of the same process.
    if (savedTZ_)
      setenv("TZ", savedTZ_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void setZone(const char* zone) {
    setenv("TZ", zone, 1);
    // The C library takes up a changed TZ for certain only after tzset, so the two calls belong
    // together.
    tzset();
  }
  // Local time of that day, plus hours and minutes.
  void setNow(int year, int month, int day, int hour = 0, int minute = 0) {
    // The hours are added as elapsed seconds, so they equal the wall clock only on days without a
    // change of summer time. The day's start depends on the zone, so setZone has to come first.
    clock_->set(getDateFor(year, month, day).timeIntervalSinceReferenceDate() + hour * 3600.0 + minute * 60.0);
  }
  static Ref<wordOfTheDayManager> wotd() { return wordOfTheDayManager::instance(); }
  static std::string iso(NSDate date) { return NSDateSSToolkitAdditions::ISO8601String(date); }
  static std::vector<std::string> scheduled() {
    std::vector<std::string> words;
    for (const Value& v : defaults().arrayForKey("vuroOfDayNotifsScheduledFor").value_or(Array{})) words.push_back(v.string());
    return words;
  }

  std::optional<std::string> savedTZ_;
};

TEST_F(WordOfTheDayTest, DayIndexCountsWholeDaysFromTheEpochInLocalTime) {
  setNow(2012, 4, 19);
  EXPECT_EQ(wotd()->todaysWord(), "w0");
  EXPECT_EQ(wotd()->nextWord(), "w1");
  setNow(2012, 4, 19, 23, 59);
  EXPECT_EQ(wotd()->todaysWord(), "w0");
  setNow(2012, 4, 20);
  EXPECT_EQ(wotd()->todaysWord(), "w1");
  EXPECT_EQ(wotd()->wotdForDaysFromNow(10), "w11");

  // The epoch is summer time in Berlin, 1 December is not: the word turns at 23:00.
  setZone("Europe/Berlin");
  // 1 December is day 226. The epoch's midnight is 22:00 UTC and so is 23:00 winter time, so the
  // 227th span of 24 hours is complete an hour before local midnight.
  setNow(2012, 12, 1, 22, 59);
  EXPECT_EQ(wotd()->todaysWord(), "w226");
  setNow(2012, 12, 1, 23, 30);
  EXPECT_EQ(wotd()->todaysWord(), "w227");
}

TEST_F(WordOfTheDayTest, DaysOutsideTheListWrapAndNoListGivesNoWord) {
  g_ResManager->wordOfTheDayWords = std::vector<std::string>{"aa", "bb", "cc"};
  // Day 4 of a three-word list: 4 mod 3 is 1, "bb". The day after gives 5 mod 3, which is 2, "cc".
  setNow(2012, 4, 19 + 4);
  EXPECT_EQ(wotd()->todaysWord(), "bb");
  EXPECT_EQ(wotd()->wotdForDaysFromNow(1), "cc");
  // Two and a bit days before the epoch: index -2.
  setNow(2012, 4, 16, 23, 0);
  // A negative index must wrap to a position in the list: -2 becomes 1, "bb", and -4 below becomes
  // 2, "cc". A plain C++ remainder would give -2 and -1.
  EXPECT_EQ(wotd()->todaysWord(), "bb");
  EXPECT_EQ(wotd()->wotdForDaysFromNow(-1), "cc") << "15 April 00:00 is day -4";

  // A missing list and an empty one must behave alike. Neither has a length to wrap by, so the
  // word is empty and the award leaves the balance at 10.
  for (auto list : {std::optional<std::vector<std::string>>{}, std::optional<std::vector<std::string>>{std::vector<std::string>{}}}) {
    g_ResManager->wordOfTheDayWords = list;
    EXPECT_EQ(wotd()->todaysWord(), "");
    EXPECT_EQ(wotd()->nextWord(), "");
    watts()->setNumWatts(10);
    wotd()->awardGigawattsForMatchingTodaysWord();
    EXPECT_EQ(watts()->numWatts(), 10);
  }
}

TEST_F(WordOfTheDayTest, RewardsByLength) {
  // Only lengths of four to eight letters earn anything; "cat" and "strengths" lie one letter
  // outside either end.
  const std::pair<const char*, int> cases[] = {{"cat", 0},     {"cats", 20},     {"plant", 30},    {"planet", 50},
                                               {"planets", 80}, {"strength", 100}, {"strengths", 0}, {"", 0}};
  for (const auto& [word, reward] : cases) EXPECT_EQ(wordOfTheDayManager::creditsForWord(word), reward) << word;
}

TEST_F(WordOfTheDayTest, WeldingTodaysWordPaysOnceAndOpensItsDialog) {
  // With a single word in the list every day's index wraps to 0, so the test need not set a date.
  g_ResManager->wordOfTheDayWords = std::vector<std::string>{"bolt"};
  auto dialogs = std::make_shared<DialogRecorder>();
  EconomyHost::install(dialogs);
  watts()->setNumWatts(0);
  EXPECT_FALSE(wotd()->hasPlayedWord("bolt"));
  wotd()->awardGigawattsForMatchingTodaysWord();
  EXPECT_EQ(watts()->numWatts(), 20);
  EXPECT_TRUE(wotd()->hasPlayedWord("bolt"));
  wotd()->userMatchedTodaysWord();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].first, 77);
  EXPECT_EQ(Value(dialogs->shown[0].second)["todaysWord"].string(), "bolt");
  EXPECT_EQ(Value(dialogs->shown[0].second)["creditGigaWatts"], Value(20));

  EXPECT_FALSE(wotd()->hasTweetedVUROFor("bolt"));
  wotd()->markAsTweeted("bolt");
  // Both marks have to outlive the restart, so they cannot be kept only in the manager's memory.
  restart();
  EXPECT_TRUE(wotd()->hasTweetedVUROFor("bolt"));
  EXPECT_TRUE(wotd()->hasPlayedWord("bolt"));
}

TEST_F(WordOfTheDayTest, RemindersAnHourEarlierTomorrowAtTheLatestNine) {
  struct Row {
    int hour, minute;
    const char* first;
    const char* second;
  };
  // 10:30 and 22:15 give a time 23 hours on. 23:40 would give 22:40 and gets 21:00 instead. The
  // second reminder is on 20 March in each row, ten days after the current date, at the first
  // one's time of day.
  const Row rows[] = {
      {10, 30, "2013-03-11T09:30:00Z", "2013-03-20T09:30:00Z"},
      {22, 15, "2013-03-11T21:15:00Z", "2013-03-20T21:15:00Z"},
      {23, 40, "2013-03-11T21:00:00Z", "2013-03-20T21:00:00Z"},
      {0, 30, "2013-03-10T23:30:00Z", "2013-03-20T23:30:00Z"},
  };
  for (const Row& row : rows) {
    setNow(2013, 3, 10, row.hour, row.minute);
    const NSDate first = wordOfTheDayManager::firstReminderDate();
    EXPECT_EQ(iso(first), row.first) << row.hour << ":" << row.minute;
    EXPECT_EQ(iso(wordOfTheDayManager::secondReminderDate(first)), row.second) << row.hour << ":" << row.minute;
  }
}

TEST_F(WordOfTheDayTest, RemindersAreBookedOncePerWordAndNotWhenSwitchedOff) {
  setNow(2012, 4, 19, 12);
  // Must come before the option is read, because that read stores the default and the key is no
  // longer null afterwards.
  EXPECT_TRUE(defaults().objectForKey("vuro_of_the_day_enabled").isNull());
  EXPECT_TRUE(wotd()->vuroOfTheDay_OPTION());
  EXPECT_TRUE(defaults().boolForKey("vuro_of_the_day_enabled")) << "stored on the first read";
  wotd()->scheduleNewLocalNotification();
  // Books the same two words again, tomorrow's and that of ten days on; the list must not grow.
  wotd()->scheduleNewLocalNotification();
  EXPECT_EQ(scheduled(), (std::vector<std::string>{"w1", "w10"}));
  EXPECT_TRUE(wotd()->didScheduleLocalNotification());

  wotd()->setVuroOfTheDay_OPTION(false);
  // On day 6 the words to book would be w7 and w16, both new. The unchanged list therefore shows
  // the switch at work, not the check for words already booked.
  setNow(2012, 4, 25, 12);
  wotd()->scheduleNewLocalNotification();
  EXPECT_EQ(scheduled(), (std::vector<std::string>{"w1", "w10"}));
  EXPECT_EQ(wordOfTheDayManager::_notificationTextForWord("bolt"),
            "The Dodu of the Day is BOLT. Dodu BOLT today and earn 20 Gigawatts!");
}
}  // namespace

/*
 * Picks a word by counting days from a fixed epoch into the bundled list, so no current word has
 * to be stored. The same lookup serves today's word and the reminders for later days, and the
 * reward follows from the word's length alone. Words already welded or tweeted are asked of
 * gigawattManager, while the reminder switch and the list of booked words live in the user
 * defaults. Paying for a weld and showing its dialog are separate calls.
 */
#include "economy/wordOfTheDayManager.h"

#include <algorithm>
#include <mutex>

#include "NSString.h"
#include "NSStringFormat.h"
#include "NSUserDefaults.h"
#include "economy/EconomyHost.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "common/AnalyticsFacade.h"
#include "common/DateUtils.h"
#include "common/NSDateSSToolkitAdditions.h"

namespace {
constexpr const char* kEnabledKey = "vuro_of_the_day_enabled";
constexpr const char* kScheduledKey = "vuroOfDayNotifsScheduledFor";
constexpr int kWeldedDialog = 77;
constexpr int kReminderDaysAhead = 10;
constexpr int kLatestReminderHour = 21;

// Reward by word length, from 4 letters up.
constexpr int kMinimumRewardLength = 4;
// Slot 0 is for kMinimumRewardLength letters, so a new entry at the end extends the rewards to the
// next longer word.
constexpr int kRewardByLength[] = {20, 30, 50, 80, 100};

bool contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}
}  // namespace

Ref<wordOfTheDayManager> wordOfTheDayManager::instance() {
  // The lock covers the check and the creation together, so two threads asking first cannot each
  // make a manager.
  static std::mutex lock;
  static Ref<wordOfTheDayManager> manager;
  std::lock_guard guard(lock);
  if (!manager) manager = std::make_shared<wordOfTheDayManager>();
  return manager;
}

NSDate wordOfTheDayManager::wordOfTheDayEpoc() { return getDateFor(2012, 4, 19); }

std::string wordOfTheDayManager::wordAtIndex(int index) {
  if (!g_ResManager || !g_ResManager->wordOfTheDayWords || g_ResManager->wordOfTheDayWords->empty()) return "";
  const auto& words = *g_ResManager->wordOfTheDayWords;
  const long n = static_cast<long>(words.size());
  // The second remainder is needed because % keeps the sign of a negative index: with 5 words,
  // index -1 gives -1, then 4, the last word, and index 7 gives 2.
  return words[static_cast<std::size_t>(((index % n) + n) % n)];
}

std::string wordOfTheDayManager::todaysWord() const { return wordAtIndex(getNumberOfDaysSince(wordOfTheDayEpoc())); }

std::string wordOfTheDayManager::wotdForDaysFromNow(int days) const {
  return wordAtIndex(getNumberOfDaysBetween(getDateDaysFromNow(days, 0, 0), wordOfTheDayEpoc()));
}

int wordOfTheDayManager::creditsForWord(const std::string& word) {
  // For a word under 4 letters this unsigned subtraction wraps to a huge number, so the size is
  // tested before the slot is used. Five letters give slot 1 and 30 Gigawatts; nine give slot 5,
  // past the table, and 0.
  const std::size_t slot = word.size() - kMinimumRewardLength;
  return word.size() >= kMinimumRewardLength && slot < std::size(kRewardByLength) ? kRewardByLength[slot] : 0;
}

bool wordOfTheDayManager::hasPlayedWord(const std::string& word) const {
  return contains(gigawattManager::instance()->wordsOfTheDayWelded(), word);
}

bool wordOfTheDayManager::hasTweetedVUROFor(const std::string& word) const {
  return contains(gigawattManager::instance()->wordsOfTheDayTweeted(), word);
}

void wordOfTheDayManager::markAsTweeted(const std::string& word) {
  gigawattManager::instance()->addTweetedWeldedWordOfTheDay(word);
}

void wordOfTheDayManager::awardGigawattsForMatchingTodaysWord() {
  // Read once, so that the word paid for and the word recorded are the same even if the day
  // changes in between. Nothing here asks hasPlayedWord; a caller that wants a single payment must
  // check it first.
  const std::string word = todaysWord();
  const auto watts = gigawattManager::instance();
  watts->addWatts(creditsForWord(word));
  watts->addWeldedWordOfTheDay(word);
}

void wordOfTheDayManager::userMatchedTodaysWord() {
  const std::string word = todaysWord();
  // Only shows the reward, computed by the same creditsForWord; the Gigawatts are added in
  // awardGigawattsForMatchingTodaysWord.
  EconomyHost::current().showScreen_withParams(
      kWeldedDialog, Dictionary{{Value("todaysWord"), Value(word)}, {Value("creditGigaWatts"), Value(creditsForWord(word))}});
  removeWordFromScheduledNotifications(word);
  AnalyticsFacade::logEvent("WordofDayWelded");
}

bool wordOfTheDayManager::vuroOfTheDay_OPTION() {
  // boolForKey alone cannot tell a missing key from a stored no, so the null test comes first and
  // a player's no is kept.
  if (NSUserDefaults::standardUserDefaults()->objectForKey(kEnabledKey).isNull()) setVuroOfTheDay_OPTION(true);
  return NSUserDefaults::standardUserDefaults()->boolForKey(kEnabledKey);
}

void wordOfTheDayManager::setVuroOfTheDay_OPTION(bool enabled) {
  NSUserDefaults::standardUserDefaults()->setBool_forKey(enabled, kEnabledKey);
  // Behind the game: only a payment's credit waits on the disk.
  NSUserDefaults::standardUserDefaults()->synchronizeBehind();
}

NSDate wordOfTheDayManager::firstReminderDate() {
  const NSDate now = NSDate::date();
  const int hour = NSDateSSToolkitAdditions::hourInDate(now) - 1;
  // At 14:35 this gives tomorrow 13:35; at 23:10 the hour is 22, past the limit, and it gives
  // tomorrow 21:00.
  const int minute = NSDateSSToolkitAdditions::minuteInDate(now);
  // At 00:xx the hour is -1: the calendar rolls it back to 23:xx of today.
  return hour <= kLatestReminderHour ? getDateDaysFromNow(1, hour, minute) : getDateDaysFromNow(1, kLatestReminderHour, 0);
}

NSDate wordOfTheDayManager::secondReminderDate(NSDate first) {
  return getDateDaysFromNow(kReminderDaysAhead, NSDateSSToolkitAdditions::hourInDate(first),
                            NSDateSSToolkitAdditions::minuteInDate(first));
}

void wordOfTheDayManager::scheduleNewLocalNotification() {
  const std::string tomorrow = nextWord();
  const std::string later = wotdForDaysFromNow(kReminderDaysAhead);
  if (!vuroOfTheDay_OPTION()) return;
  const NSDate first = firstReminderDate();
  if (!didScheduleLocalNotificationForWord(tomorrow)) {
    _newLocalWotDNotificationFor_onDate(tomorrow, first);
    localNotificationWasSentForWord(tomorrow);
  }
  // This check runs after tomorrow's word has been recorded, so when both days fall on the same
  // word, as in a list of nine, it is booked once.
  if (!didScheduleLocalNotificationForWord(later)) {
    _newLocalWotDNotificationFor_onDate(later, secondReminderDate(first));
    localNotificationWasSentForWord(later);
  }
}

void wordOfTheDayManager::localNotificationWasSentForWord(const std::string& word) {
  // The whole array is read, extended and written back, starting empty when the key is missing.
  // Duplicates are not filtered here; scheduleNewLocalNotification asks
  // didScheduleLocalNotificationForWord first.
  Array scheduled = NSUserDefaults::standardUserDefaults()->arrayForKey(kScheduledKey).value_or(Array{});
  scheduled.emplace_back(word);
  NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(std::move(scheduled)), kScheduledKey);
  NSUserDefaults::standardUserDefaults()->synchronizeBehind();
}

bool wordOfTheDayManager::didScheduleLocalNotificationForWord(const std::string& word) const {
  for (const Value& entry : NSUserDefaults::standardUserDefaults()->arrayForKey(kScheduledKey).value_or(Array{}))
    if (entry.isString() && entry.string() == word) return true;
  return false;
}

std::string wordOfTheDayManager::_notificationTextForWord(const std::string& word) {
  // Only the displayed word is in capitals; the reward is worked out from the word as passed in.
  const std::string upper = NSString::uppercaseString(word);
  return NSString::stringWithFormat("The Dodu of the Day is %@. Dodu %@ today and earn %d Gigawatts!", upper, upper,
                                    creditsForWord(word));
}

// Reminders are not posted on the desktop: the facility does nothing.
void wordOfTheDayManager::_newLocalWotDNotificationFor_onDate(const std::string&, NSDate) {}

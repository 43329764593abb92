#pragma once
// The word of the day: one word of the bundle's list a day, counted in 86,400-second periods
// from 19 April 2012 00:00 local time (so around a daylight-saving change the word turns up to
// an hour before or after midnight). Welding it pays once by its length; tweeting it pays once
// too. The welded and tweeted words are kept by the Gigawatt manager. Reminders for the next
// days' words are only booked: nothing posts them.
//
// A day outside the list (before the epoch, or after its last word) wraps into it; with no list
// there is no word: "" matches no welded word and pays 0.
#include <string>

#include "NSDate.h"
#include "NSObject.h"

class wordOfTheDayManager : public NSObject {
 public:
  static Ref<wordOfTheDayManager> instance();
  std::string className() const override { return "wordOfTheDayManager"; }

  static NSDate wordOfTheDayEpoc();
  std::string todaysWord() const;
  std::string wotdForDaysFromNow(int days) const;
  std::string nextWord() const { return wotdForDaysFromNow(1); }
  // 20, 30, 50, 80, 100 Gigawatts for 4 to 8 letters; 0 for any other length.
  static int creditsForWord(const std::string& word);

  bool hasPlayedWord(const std::string& word) const;
  bool hasTweetedVUROFor(const std::string& word) const;
  void markAsTweeted(const std::string& word);
  // Pays today's word and records it as welded.
  void awardGigawattsForMatchingTodaysWord();
  // Opens the "word of the day welded" dialog (screen 77).
  void userMatchedTodaysWord();

  // Reminders wanted; a fresh installation stores yes on the first read.
  bool vuroOfTheDay_OPTION();
  void setVuroOfTheDay_OPTION(bool enabled);

  // Books reminders for tomorrow's word and the word 10 days from now, each once.
  void scheduleNewLocalNotification();
  // The first reminder's time for a clock reading `now`: tomorrow an hour earlier than now, at
  // the latest 21:00; the second is 10 days from today at the same hour and minute.
  static NSDate firstReminderDate();
  static NSDate secondReminderDate(NSDate first);
  void localNotificationWasSentForWord(const std::string& word);
  bool didScheduleLocalNotificationForWord(const std::string& word) const;
  void scheduleLocalNotificationWasSent() { localNotificationWasSentForWord(nextWord()); }
  bool didScheduleLocalNotification() const { return didScheduleLocalNotificationForWord(nextWord()); }
  static std::string _notificationTextForWord(const std::string& word);
  void _newLocalWotDNotificationFor_onDate(const std::string& word, NSDate date);
  void removeWordFromScheduledNotifications(const std::string&) {}

 private:
  // The list's word at a day index, wrapped; "" with no list.
  static std::string wordAtIndex(int index);
};

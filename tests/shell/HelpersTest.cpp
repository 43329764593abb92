// The shared helpers: images by name with their "@2x" twins and two caches (trimmed of what
// no view holds when a screen closes), the "_mac" texts,
// the alert, time spans in words, ISO 8601, word values and the device facts.
#include <gtest/gtest.h>

#include "ShellTestFixture.h"
#include "UIImageView.h"
#include "common/DateUtils.h"
#include "common/ImageCache.h"
#include "common/Localization.h"
#include "common/NSDateSSToolkitAdditions.h"
#include "model/SettingsLink.h"
#include "common/UIDeviceHardware.h"
#include "common/UIImageMac.h"
#include "common/WordValue.h"

class Helpers : public ShellTest {};

TEST_F(Helpers, ImageNamesPreferTheHighResolutionTwinAndCacheUnderTheResolvedName) {
  // The twin's name is returned only if the bundle holds that file; otherwise the name comes back
  // as given, even when no such picture exists at all.
  EXPECT_EQ(UIImageMac::macImageName("brl_logo.png"), "brl_logo@2x.png");
  EXPECT_EQ(UIImageMac::macImageName("no-pts.png"), "no-pts.png");  // no twin in the bundle
  EXPECT_EQ(UIImageMac::macImageName("nothing-like-it.png"), "nothing-like-it.png");

  const auto plain = GetUIImageNamed("brl_logo.png");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->size().width, 1000);  // the twin's pixels
  EXPECT_EQ(GetUIImageNamed("brl_logo@2x.png"), plain) << "either name finds the one cached image";
  EXPECT_EQ(GetUIImageNamed("nothing-like-it.png"), nullptr);
  EXPECT_EQ(GetUIImageNamed("../Info.plist"), nullptr) << "names never leave the bundle";
}

TEST_F(Helpers, FlushingDropsOnlyTheDisposableImages) {
  // The flag picks the cache: false for the permanent one, true for the one that a flush empties.
  const auto permanent = GetDisposableUIImageNamed("no-pts.png", false);
  const auto disposable = GetDisposableUIImageNamed("no-pts.png", true);
  ASSERT_NE(disposable, nullptr);
  EXPECT_NE(permanent, disposable) << "the two caches are separate";
  EXPECT_EQ(GetDisposableUIImageNamed("no-pts.png", true), disposable);
  // The test still holds the old picture here, so the one loaded next cannot land at the same
  // address and pass for it.
  flushImageCache();
  EXPECT_NE(GetDisposableUIImageNamed("no-pts.png", true), disposable) << "loaded again after the flush";
  EXPECT_EQ(GetUIImageNamed("no-pts.png"), permanent);
}

TEST_F(Helpers, TrimmingLetsGoOnlyThePicturesNothingHolds) {
  // Two screens' pictures: one still shown in a view, the other's screen closed.
  auto shown = UIImageView::create(CGRectMake(0, 0, 10, 10));
  shown->setImage(GetUIImageNamed("brl_logo.png"));
  // Weak pointers keep the test from being a holder itself. They expire as soon as the caches let
  // go, which is what the trim is checked by.
  std::weak_ptr<UIImage> closed = GetUIImageNamed("no-pts.png");
  std::weak_ptr<UIImage> named = UIImage::imageNamed("no-pts.png");
  ASSERT_FALSE(closed.expired()) << "the cache keeps a picture while its screen is up";
  ASSERT_FALSE(named.expired());

  trimImageCaches();
  EXPECT_TRUE(closed.expired()) << "a picture no view holds is freed";
  EXPECT_TRUE(named.expired()) << "so is the UIKit layer's named picture";
  EXPECT_EQ(GetUIImageNamed("brl_logo.png"), shown->image()) << "a shown picture stays the one cached";
  // Held by a strong pointer from here on, so that its bitmap can be compared with what the other
  // two ways of loading return.
  const auto again = GetUIImageNamed("no-pts.png");
  ASSERT_NE(again, nullptr) << "a freed picture is read again when asked for";
  // Both caches, and direct loads, share one decoded bitmap of a file.
  EXPECT_EQ(UIImage::imageNamed("no-pts.png")->CGImage(), again->CGImage());
  EXPECT_EQ(GetDisposableUIImageNamed("no-pts.png", true)->CGImage(), again->CGImage());
}

// The lookup tries the key with "_mac" added, then the plain key, and at last gives back the key
// itself.
TEST_F(Helpers, LocalizedStringsPreferTheMacText) {
  // "tutorial_jump_38" has a Mac text of its own; "half a minute" only the plain one.
  const std::string macText = NSBundle::mainBundle()->localizedStringForKey_value_table("tutorial_jump_38_mac", "", "");
  // A key that is not found comes back as its own text. Without this check a bundle lacking the
  // Mac text would make the next comparison misleading.
  ASSERT_NE(macText, "tutorial_jump_38_mac") << "the bundle holds the Mac text";
  EXPECT_EQ(BGLocalizedString("tutorial_jump_38"), macText);
  EXPECT_EQ(BGLocalizedString("half a minute"), "half a minute");
  EXPECT_EQ(BGLocalizedString("no_such_key_anywhere"), "no_such_key_anywhere");
  EXPECT_EQ(getTranslation("half a minute"), "half a minute");
  // An empty key gives a visible marker instead of an empty text.
  EXPECT_EQ(getTranslation(""), "<<<>>>");
}

TEST_F(Helpers, ShowAlertTitlesTheFormattedTextWithOneOkayButton) {
  // A null format puts up no alert.
  showAlert(nullptr);
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
  // The format takes "%@" beside the printf forms, here with a plain C string. The finished text
  // becomes the title and the message stays empty.
  showAlert("%d words, %@", 3, "well done");
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "3 words, well done");
  EXPECT_EQ(alert->message(), "");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "Okay");
}

TEST_F(Helpers, TimeSpansInWords) {
  struct Case {
    double seconds;
    bool withSeconds;
    const char* words;
  };
  // Without seconds the span is rounded to whole minutes first: 29 s gives 0 and 30 s gives 1, 44
  // min 29 s stays at 44, and 44 min 40 s becomes 45 and so "about 1 hour". Hours round the same
  // way, so 89 minutes is one hour and 90 minutes two. The sign is dropped: -120 s reads as two
  // minutes.
  const Case cases[] = {
      {0, true, "less than 5 seconds"},       {4.9, true, "less than 5 seconds"},  {5, true, "less than 10 seconds"},
      {10, true, "20 seconds"},               {20, true, "half a minute"},         {30, true, "half a minute"},
      {40, true, "less than a minute"},       {60, true, "1 minute"},              {89, true, "1 minute"},
      {29, false, "less than a minute"},      {30, false, "1 minute"},             {120, false, "2 minutes"},
      {44 * 60 + 29, false, "44 minutes"},    {44 * 60 + 40, false, "about 1 hour"}, {89 * 60, false, "about 1 hour"},
      {90 * 60, false, "about 2 hours"},      {1439 * 60, false, "about 24 hours"}, {1440 * 60, false, "1 day"},
      {2880 * 60, false, "2 days"},           {43200 * 60, false, "about 1 month"}, {86400 * 60, false, "2 months"},
      {525600 * 60, false, "about 1 year"},   {1051200 * 60, false, "over 2 years"}, {-120, false, "2 minutes"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NSDateSSToolkitAdditions::timeInWordsFromTimeInterval_includingSeconds(c.seconds, c.withSeconds), c.words)
        << c.seconds << " s";
  // The fixture's clock stands at kStart, so these dates are 30 s behind and 30 s ahead of now.
  // The short form counts seconds, hence "half a minute"; with seconds off the same distance
  // rounds up to a minute.
  EXPECT_EQ(NSDateSSToolkitAdditions::timeInWords(NSDate(kStart - 30)), "half a minute");
  EXPECT_EQ(NSDateSSToolkitAdditions::timeInWordsIncludingSeconds(NSDate(kStart + 30), false), "1 minute");
}

TEST_F(Helpers, BriefTimeInWords) {
  struct Case {
    double ago;
    const char* words;
  };
  // Each unit is rounded to the nearest, halves upwards: 90 s is 1.5 minutes and gives "2m", 5400
  // s gives "2h". Days run on until a year of 365 days is full, and years are grouped by
  // thousands.
  const Case cases[] = {{1, "1s"},          {59, "59s"},          {90, "2m"},           {3540, "59m"},
                        {3600, "1h"},       {5400, "2h"},         {86400, "1d"},        {300 * 86400.0, "300d"},
                        {365 * 86400.0, "1y"}, {3 * 365 * 86400.0, "3y"}, {1500 * 365 * 86400.0, "1,500y"}};
  // Fixes the locale, so that the expected number texts do not depend on the settings of the
  // machine.
  setenv("LC_ALL", "C", 1);
  for (const Case& c : cases) EXPECT_EQ(NSDateSSToolkitAdditions::briefTimeInWords(NSDate(kStart - c.ago)), c.words) << c.ago;
}

TEST_F(Helpers, ISO8601TextsInAndOut) {
  // 10:20:30 at two hours ahead of UTC is 08:20:30 UTC, so all three texts name one moment. The
  // offset is read with or without its colon.
  const auto withOffset = NSDateSSToolkitAdditions::dateFromISO8601String("2012-05-06T10:20:30+02:00");
  const auto utc = NSDateSSToolkitAdditions::dateFromISO8601String("2012-05-06T08:20:30Z");
  const auto compact = NSDateSSToolkitAdditions::dateFromISO8601String("2012-05-06T10:20:30+0200");
  ASSERT_TRUE(withOffset && utc && compact);
  EXPECT_EQ(*withOffset, *utc);
  EXPECT_EQ(*compact, *utc);
  EXPECT_EQ(NSDateSSToolkitAdditions::ISO8601String(*utc), "2012-05-06T08:20:30Z");
  // A date without a time is refused, and so are fields out of range; they are not carried over
  // into the next month or hour.
  for (const char* bad : {"", "yesterday", "2012-05-06", "2012-13-45T99:99:99Z"})
    EXPECT_FALSE(NSDateSSToolkitAdditions::dateFromISO8601String(std::string(bad))) << bad;
  EXPECT_FALSE(NSDateSSToolkitAdditions::dateFromISO8601String(std::nullopt));
}

TEST_F(Helpers, CalendarDaysAndHours) {
  setenv("TZ", "UTC", 1);
  // The C library takes up the new TZ value here. The calendar dates below are local, and with UTC
  // as local time they print unshifted in the "Z" texts.
  tzset();
  const NSDate midnight = getDateFor(2013, 9, 4);
  EXPECT_EQ(NSDateSSToolkitAdditions::ISO8601String(midnight), "2013-09-04T00:00:00Z");
  // The test day is 4 September, and 30 days on is 4 October, as September has 30 days.
  const NSDate later = getDateDaysFromNow(30, 7, 45);  // carries over the end of September
  EXPECT_EQ(NSDateSSToolkitAdditions::ISO8601String(later), "2013-10-04T07:45:00Z");
  EXPECT_EQ(NSDateSSToolkitAdditions::hourInDate(later), 7);
  EXPECT_EQ(NSDateSSToolkitAdditions::minuteInDate(later), 45);
  // Part days are cut off, so 2.9 days count as 2.
  EXPECT_EQ(getNumberOfDaysSince(NSDate(kStart - 2.9 * 86400)), 2);
  // The second date is taken from the first, so a later second date gives a negative count: -1.5
  // is cut to -1.
  EXPECT_EQ(getNumberOfDaysBetween(NSDate(0), NSDate(1.5 * 86400)), -1) << "truncated toward zero";
}

TEST_F(Helpers, WordValuesAndPalindromes) {
  LetterTierTable tiers{};
  // The table has one tier for each letter, indexed by its distance from 'a'. Tiers 1, 3 and 4 are
  // worth 1, 4 and 8 points, and the sum is multiplied by the word's length: "QaB" gives 13 x 3 =
  // 39.
  tiers.fill(1);
  tiers['b' - 'a'] = 3;
  tiers['q' - 'a'] = 4;
  tiers['z' - 'a'] = 7;  // not a tier: adds nothing
  EXPECT_EQ(calculatePlainWordValueFor("ab", tiers), (1 + 4) * 2);
  EXPECT_EQ(calculatePlainWordValueFor("QaB", tiers), (8 + 1 + 4) * 3) << "upper case counts as lower";
  EXPECT_EQ(calculatePlainWordValueFor("", tiers), 0);
  EXPECT_EQ(calculatePlainWordValueFor("z", tiers), 0);
  EXPECT_GT(calculatePlainWordValueFor("vorlix"), 0) << "the built-in tiers are all 1 to 4";

  EXPECT_TRUE(isPalindrome(""));
  EXPECT_TRUE(isPalindrome("a"));
  EXPECT_TRUE(isPalindrome("level"));
  EXPECT_FALSE(isPalindrome("levels"));
  // A null text is no palindrome, although an empty one is.
  EXPECT_FALSE(isPalindrome(nullptr));
}

TEST_F(Helpers, DeviceFacts) {
  EXPECT_EQ(UIDeviceHardware::platformCodeFor("iPhone1,1"), 0);
  EXPECT_EQ(UIDeviceHardware::platformCodeFor("iPad2,3"), 11);
  EXPECT_EQ(UIDeviceHardware::platformCodeFor("i386"), 12);
  EXPECT_EQ(UIDeviceHardware::platformCodeFor("x86_64"), 13);
  // Despite its name this returns the numeric code, here the one for "x86_64"; the text form comes
  // from getPlatformString.
  EXPECT_EQ(UIDeviceHardware::platformString(), 13);
  EXPECT_FALSE(UIDeviceHardware::platform().empty());
  EXPECT_EQ(UIDeviceHardware::getPlatformString(), "macos");
  EXPECT_FALSE(UIDeviceHardware::getVersionNumber().empty());

  const std::string id = UIDeviceHardware::uniqueDeviceIdentifierUUID();
  // The usual UUID text has 32 hexadecimal digits and four hyphens.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(UIDeviceHardware::uniqueDeviceIdentifierUUID(), id);
  // Dropping the defaults in memory makes the next call read the stored ones, as a new run would.
  NSUserDefaults::resetStandardUserDefaults();
  EXPECT_EQ(UIDeviceHardware::uniqueDeviceIdentifierUUID(), id) << "kept across runs";
  // A number is stored where a text belongs, and the identifier must not come back as that
  // number's text.
  NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(42), "uniqueDeviceIdentifierUUID");
  EXPECT_NE(UIDeviceHardware::uniqueDeviceIdentifierUUID(), "42") << "a damaged value is replaced";
}

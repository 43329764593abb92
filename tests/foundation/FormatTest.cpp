/*
 * Compares what stringWithFormat and stringWithFormatArguments return with literal strings, from
 * ordinary placeholders and C length modifiers to broken formats and a foreign number locale.
 * Tables of cases go through expectFormats. Tests that look at diagnostics capture stderr before
 * the calls and search the captured text afterwards, so each capture has to be closed by
 * GetCapturedStderr before another begins. The last test does the same with a line written by
 * NSLog.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "NSLog.h"
#include "NSStringFormat.h"

using NSString::stringWithFormat;
using NSString::stringWithFormatArguments;

namespace {

// Arguments are held as Values, so one table can mix integers, reals, strings and the null
// Value().
struct FormatCase {
  std::string format;
  std::vector<Value> arguments;
  std::string expected;
};

// Uses EXPECT, so a failing row does not hide the rows after it; the format streamed at the end
// tells which row it was.
void expectFormats(const std::vector<FormatCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(stringWithFormatArguments(c.format, c.arguments), c.expected) << c.format;
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(Format, WritesTheGamesPlaceholders) {
  expectFormats({
      {"%d", {42}, "42"},
      {"%i", {-7}, "-7"},
      {"Level %i: %@ points", {3, "many"}, "Level 3: many points"},
      {"%02d:%02d", {5, 7}, "05:07"},
      {"%04d", {42}, "0042"},
      {"%-4d|", {42}, "42  |"},
      {"%+d % d", {5, 5}, "+5  5"},
      {"%x %X %#x %o", {255, 255, 255, 8}, "ff FF 0xff 10"},
      {"%f", {1.5}, "1.500000"},
      {"%.f", {3.7}, "4"},
      {"%.1f", {0.25}, "0.2"},  // ties go to even, as printf
      {"%.2f", {3.14159}, "3.14"},
      {"%3.1f", {7.0}, "7.0"},
      {"%3.2f", {1.0}, "1.00"},
      {"%5.1f|", {3.14159}, "  3.1|"},
      {"%e %g", {1234.5, 0.0001}, "1.234500e+03 0.0001"},
      {"%f", {2}, "2.000000"},  // an integer is a fine real
      {"%@ %@ %@ %@ %@", {"text", 3, 0.5, true, Value()}, "text 3 0.5 1 (null)"},
      {"%s|%s", {"abc", Value()}, "abc|(null)"},
      {"%c%c%c", {'a', 0xE9, 0x1F600}, "a\xC3\xA9\xF0\x9F\x98\x80"},
      {"100%%", {}, "100%"},
      {"%5s|%-5@|", {"ab", "\xC3\xA9"}, "   ab|\xC3\xA9    |"},
      {"%.2@", {"h\xC3\xA9llo"}, "h\xC3\xA9"},
      {"%2$@ %1$@", {"a", "b"}, "b a"},
      {"%1$d%1$d", {7}, "77"},
  });
}

TEST(Format, LengthModifiersReadIntegersAsCWould) {
  // 2^32 + 5 = 4294967301 does not fit 32 bits: %d keeps the low half, 5, while %ld, %lld and %qd
  // print it whole. The narrower types cut in the same way: 300 - 256 = 44 and 70000 - 65536 =
  // 4464.
  const std::int64_t big = (std::int64_t{1} << 32) + 5;
  expectFormats({
      {"%d", {big}, "5"},
      {"%ld %lld %qd", {big, big, big}, "4294967301 4294967301 4294967301"},
      {"%u", {-1}, "4294967295"},
      {"%lu", {-1}, "18446744073709551615"},
      {"%hhd %hu", {300, 70000}, "44 4464"},
      {"%d", {true}, "1"},
  });
}

TEST(Format, HostileFormatsGiveSafeDefaults) {
  testing::internal::CaptureStderr();
  // A placeholder whose argument is missing yields nothing and the text around it stays, whereas
  // one that is not understood is copied out as written.
  expectFormats({
      {"%d and %d", {1}, "1 and "},
      {"%@", {}, ""},
      {"%d", {"12abc"}, "12"},
      {"%d", {2.9}, "2"},
      {"%f", {"2.5"}, "2.500000"},
      {"%s", {5}, "5"},
      {"%c", {"xyz"}, "x"},
      {"%c", {0}, ""},
      {"100%", {}, "100%"},
      {"%5", {1}, "%5"},
      {"%n", {1}, "%n"},
      {"%*d", {5, 3}, "%*d"},
      {"%0$d", {5}, ""},
      {"%99$@", {"a"}, ""},
      {"%99999999999999999999$@", {"a"}, ""},
  });
  // Widths and precisions are capped: a string table cannot make us allocate gigabytes.
  const std::string wide = stringWithFormat("%999999999d", 7);
  // 1023 characters of padding, then the digit.
  EXPECT_EQ(wide.size(), 1024u);
  EXPECT_EQ(wide.back(), '7');
  const std::string precise = stringWithFormat("%.999999999f", 1.0);
  // "1." followed by 1024 decimals.
  EXPECT_EQ(precise.size(), 2u + 1024u);
  EXPECT_EQ(stringWithFormat("%-99999999999999s|", "x").size(), 1025u);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("missing argument in format \"%d and %d\""), std::string::npos) << log;
  EXPECT_NE(log.find("unsupported placeholder %n"), std::string::npos) << log;
}

TEST(Format, ReportsEachFaultyFormatOnce) {
  testing::internal::CaptureStderr();
  // Each call has text for %d and no argument at all for %@, yet three calls together may write
  // one line only.
  for (int i = 0; i < 3; ++i) stringWithFormat("report-once %d %@", "not a number");
  stringWithFormat("fine %d %@", 1, "x");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(occurrences(log, "report-once"), 1u) << log;
  EXPECT_EQ(occurrences(log, "fine"), 0u) << log;
  EXPECT_EQ(occurrences(log, "\n"), 1u) << log;
}

TEST(Format, NumbersIgnoreTheProcessLocale) {
  // The decimal comma of a user's locale must never reach a format (the game reads its own texts
  // back). Any installed locale with a comma will do; without one there is nothing to show.
  const char* previous = setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string the pointer refers to.
  const std::string saved = previous ? previous : "C";
  bool switched = false;
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
    if (setlocale(LC_NUMERIC, name)) {
      switched = true;
      break;
    }
  const std::string text = stringWithFormat("%.2f", 0.5);
  // The locale belongs to the whole process, so it is put back before anything is checked; the
  // text was already formatted under the other one.
  setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, "0.50");
  if (!switched) GTEST_SKIP() << "no locale with a decimal comma is installed";
}

TEST(Log, WritesOneLineWithTheProgramAndProcess) {
  testing::internal::CaptureStderr();
  NSLog("Score %d of %@", 5, "ten");
  const std::string line = testing::internal::GetCapturedStderr();
  // Compares only the end of the line; what precedes the process number is left open.
  EXPECT_TRUE(line.ends_with("] Score 5 of ten\n")) << line;
  // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
  // overlapping copy there (-Wrestrict, a false positive).
  EXPECT_NE(line.find('[' + std::to_string(getpid()) + "]"), std::string::npos) << line;
  EXPECT_EQ(occurrences(line, "\n"), 1u);
}

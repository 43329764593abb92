/*
 * Checks device identifiers, the seeded random source, and the text and control flow of a crash
 * report. RandomSource keeps one state for the whole process, so a test that expects given draws
 * seeds it first and then draws in a fixed order. Seeding through the environment needs a process
 * that has not drawn yet, so one test runs another, disabled one in a second process. The crash
 * tests check callStackText on hand-made frames, then let a real exception escape inside death
 * tests, where the abort ends only the child.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <regex>
#include <set>
#include <stdexcept>

#include "NSUUID.h"
#include "RandomSource.h"
#include "UncaughtExceptionHandler.h"
#include "../SecondProcess.h"

TEST(UUID, NewIdentifiersAreRandomVersion4InUpperCase) {
  // regex_match must cover the whole string, so lower case or extra text fails. The fixed 4 is the
  // version; 8, 9, A and B are the digits whose top two bits are 10, the variant.
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string text = NSUUID::UUID().UUIDString();
    EXPECT_TRUE(std::regex_match(text, form)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 100u);
  // Seeding the game's chance must not make device identifiers repeat.
  RandomSource::seed(1);
  const std::string first = NSUUID::UUID().UUIDString();
  RandomSource::seed(1);
  // Both identifiers were made straight after seed(1), so they would be equal if UUID drew from
  // RandomSource.
  EXPECT_NE(NSUUID::UUID().UUIDString(), first);
}

TEST(Random, ASeedGivesTheSameDrawsOnEveryMachine) {
  RandomSource::seed(2012);
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(RandomSource::arc4random());
  draws.push_back(RandomSource::arc4random_uniform(26));
  draws.push_back(static_cast<std::uint32_t>(RandomSource::random()));

  // A draw moves the generator on, so the second run must make the same calls in the same order as
  // the first.
  RandomSource::seed(2012);
  std::vector<std::uint32_t> again;
  for (int i = 0; i < 5; ++i) again.push_back(RandomSource::arc4random());
  again.push_back(RandomSource::arc4random_uniform(26));
  again.push_back(static_cast<std::uint32_t>(RandomSource::random()));
  EXPECT_EQ(draws, again);

  // Pinned: a change of generator would silently change every seeded game test.
  RandomSource::seed(1);
  // The second-process test below expects the same number, so the two change together.
  EXPECT_EQ(RandomSource::arc4random(), 574995807u);
}

// A whole program run by a test is seeded through the environment; what does not name a
// 64-bit decimal number names no seed.
TEST(Random, TheEnvironmentNamesASeedOnlyWithADecimalNumber) {
  // The largest seed is 18446744073709551615; one more gives no seed instead of wrapping round to
  // 0. "0" is a real seed, distinct from none, and the null case is what getenv returns for an
  // unset variable.
  const struct {
    const char* text;
    std::optional<std::uint64_t> seed;
  } cases[] = {{"1", 1},
               {"0", 0},
               {"007", 7},
               {"18446744073709551615", UINT64_MAX},
               {"18446744073709551616", std::nullopt},
               {"99999999999999999999", std::nullopt},
               {"", std::nullopt},
               {nullptr, std::nullopt},
               {"-1", std::nullopt},
               {"+5", std::nullopt},
               {" 5", std::nullopt},
               {"5 ", std::nullopt},
               {"0x10", std::nullopt},
               {"12abc", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(unset)");
    EXPECT_EQ(RandomSource::seedNamedBy(c.text), c.seed);
  }
}

// The second process of the test below: its very first draw is seed 1's.
TEST(RandomSeededProcess, DISABLED_FirstDrawIsTheSeeds) {
  // Nothing here calls seed, so the pinned value shows that the generator took its seed from the
  // environment. The DISABLED_ prefix keeps this test out of ordinary runs.
  ASSERT_TRUE(std::getenv("VORLIX_SEED")) << "runs only as the second process of TheEnvironmentSeedsTheProgram";
  EXPECT_EQ(RandomSource::arc4random(), 574995807u);
}

TEST(Random, TheEnvironmentSeedsTheProgram) {
  // The string must spell the suite and test name above exactly, prefix included.
  EXPECT_TRUE(testsupport::passesInSecondProcess("RandomSeededProcess.DISABLED_FirstDrawIsTheSeeds", {"VORLIX_SEED=1"}))
      << "the seeded process drew otherwise";
}

TEST(Random, DrawsStayInRangeAndAreEven) {
  RandomSource::seed(7);
  EXPECT_EQ(RandomSource::arc4random_uniform(0), 0u);
  EXPECT_EQ(RandomSource::arc4random_uniform(1), 0u);
  std::vector<int> counts(6);
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) {
    const std::uint32_t r = RandomSource::arc4random_uniform(6);
    // Fatal rather than EXPECT, because r indexes the six counters on the next line.
    ASSERT_LT(r, 6u);
    ++counts[r];
    const long l = RandomSource::random();
    ASSERT_GE(l, 0);
    ASSERT_LE(l, 0x7fffffffL);
  }
  // 60000 draws over six values make 10000 each, with a margin of 1000. The fixed seed makes the
  // counts the same on every run.
  for (const int c : counts) EXPECT_NEAR(c, kDraws / 6, kDraws / 60);
  // A bound just above 2^31 is where a plain modulo is most biased.
  const std::uint32_t bound = 0x80000001u;
  int high = 0;
  // Half the bound is 1073741824, so about half of the draws add 1. Around the expected 5000 the
  // standard deviation is 50, so the margin is six of them.
  for (int i = 0; i < 10000; ++i) high += RandomSource::arc4random_uniform(bound) >= bound / 2;
  EXPECT_NEAR(high, 5000, 300);
}

TEST(Random, ShuffleIsAReproduciblePermutation) {
  std::vector<int> tips(20);
  std::iota(tips.begin(), tips.end(), 0);
  RandomSource::seed(99);
  // Both runs start from the same sorted copy, because the result depends on the order going in as
  // well as on the seed.
  std::vector<int> once = tips;
  RandomSource::shuffle(once.begin(), once.end());
  RandomSource::seed(99);
  std::vector<int> twice = tips;
  RandomSource::shuffle(twice.begin(), twice.end());
  EXPECT_EQ(once, twice);
  // A shuffle that did nothing would pass the other two checks.
  EXPECT_NE(once, tips);
  EXPECT_TRUE(std::is_permutation(once.begin(), once.end(), tips.begin()));

  // Every position takes every value about equally often.
  std::vector<std::vector<int>> where(4, std::vector<int>(4));
  for (int i = 0; i < 8000; ++i) {
    std::vector<int> small{0, 1, 2, 3};
    RandomSource::shuffle(small.begin(), small.end());
    // where[p][v] counts how often value v ended at position p; 8000 shuffles over four values
    // should give about 2000 in each cell.
    for (int p = 0; p < 4; ++p) ++where[p][small[p]];
  }
  for (const auto& row : where)
    for (const int n : row) EXPECT_NEAR(n, 2000, 200);
}

namespace {

// Builds a frame in the form glibc's backtrace_symbols gives, such as "/opt/a(main+0x10)
// [0x7f0000001000]".
std::string line(const std::string& module, const std::string& symbol, const std::string& offset) {
  return module + "(" + symbol + "+" + offset + ") [0x7f0000001000]";
}

}  // namespace

TEST(UncaughtException, StackTextKeepsOurFramesDemangledWithoutSpaces) {
  const std::string game = "/home/player/vorlix/vorlix-mac";
  const std::vector<std::string> frames = {
      line("/lib/x86_64-linux-gnu/libstdc++.so.6", "__cxa_throw", "0x3d"),
      line(game, "_ZN18gameViewController10launchGameEv", "0x1c"),
      line(game, "_Z8moveViewP6UIViewim", "0x20"),
      game + "(+0x1234) [0x55000001234]",
      line(game, "_ZNKSt8functionIFvvEEclEv", "0x32"),
      line("/usr/lib/x86_64-linux-gnu/libSDL2-2.0.so.0", "SDL_PollEvent", "0x10"),
      "linux-vdso.so.1(__vdso_clock_gettime+0x5) [0x7ffd00000000]",
      line(game, "main", "0x10"),
      line("/lib/x86_64-linux-gnu/libc.so.6", "__libc_start_main", "0x85"),
      line(game, "_start", "0x21"),
      "???",
  };
  // Four of the eleven frames remain. Library frames, the unreadable one, std::function's call
  // operator and _start go, the last two although they lie in the game's module. A frame without a
  // symbol shows its module's file name, and "unsigned long" loses its space.
  EXPECT_EQ(UncaughtExceptionHandler::callStackText(frames),
            "gameViewController::launchGame()+0x1c\n"
            "moveView(UIView*,int,unsignedlong)+0x20\n"
            "vorlix-mac+0x1234\n"
            "main+0x10");
  EXPECT_EQ(UncaughtExceptionHandler::callStackText({}), "");
}

TEST(UncaughtException, StackTextIsCutTo255Characters) {
  for (const std::size_t size : {254u, 255u, 256u, 300u}) {
    // "name+0x1" is the whole text of one frame: the name takes all but four characters.
    const std::string name(size - 4, 'f');
    const std::string text = UncaughtExceptionHandler::callStackText({line("/opt/game/vorlix-mac", name, "0x1")});
    // Sizes 254 and 255 come back whole, while 256 and 300 both come back as 255.
    EXPECT_EQ(text.size(), std::min<std::size_t>(size, 255)) << size;
    EXPECT_EQ(text.substr(0, 10), name.substr(0, 10));
  }
}

namespace {

void reportToStderr(const std::string& text, std::exception_ptr exception) {
  std::string what = "?";
  try {
    // An exception_ptr can't be inspected directly, so it is thrown again to reach what().
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    what = e.what();
  }
  std::fprintf(stderr, "UncaughtException [%s] <%s>\n", what.c_str(), text.c_str());
}

void throwingHandler(const std::string& text, std::exception_ptr) {
  std::fprintf(stderr, "heard <%s>\n", text.c_str());
  // Throws on the stack text but returns on the failure text, so the second call can finish and
  // both lines reach stderr.
  if (text != UncaughtExceptionHandler::kFailureText) throw std::runtime_error("logger failed");
}

[[noreturn, gnu::noinline]] void failDeepInTheGame() { throw std::logic_error("board out of range"); }

// Nothing may catch it on the way out, not even the test framework around the death test.
void escape() noexcept { failDeepInTheGame(); }

}  // namespace

TEST(UncaughtExceptionDeathTest, HandlerHearsTheExceptionThenTheProcessAborts) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The handler is installed inside the statement, so it is set in the child and not in the test
  // process. The pattern needs a frame shown by module name, so it depends on the test program
  // being called foundation_tests.
  EXPECT_DEATH(
      {
        NSSetUncaughtExceptionHandler(reportToStderr);
        escape();
      },
      "UncaughtException \\[board out of range\\] <[^>]*foundation_tests");
  // A handler that fails is told "Crash!" once more, as the last word.
  EXPECT_DEATH(
      {
        NSSetUncaughtExceptionHandler(throwingHandler);
        escape();
      },
      "heard <[^>]+>\nheard <Crash!>");
}

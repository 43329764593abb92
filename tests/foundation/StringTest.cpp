/*
 * Pins down how the NSString helpers treat text that is stored as UTF-8 bytes in a std::string but
 * indexed and measured in UTF-16 units. Tables pair an input with its expected results, and a loop
 * runs the helpers over the rows, printing the input when a check fails. The edge cases matter as
 * much as the plain ones: empty strings, indexes past the end, bytes that are not UTF-8. The tests
 * pass no state to each other; the one that changes the container directory clears it again at its
 * end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "../ScratchFolder.h"
#include "NSCharacterSet.h"
#include "NSPathUtilities.h"
#include "NSString.h"

using namespace NSString;

// "😀" is U+1F600: two UTF-16 units, four UTF-8 bytes.
constexpr const char* kEmoji = "\xF0\x9F\x98\x80";

TEST(StringIndexing, CountsUtf16UnitsAndNeverSplitsACharacter) {
  const std::string mixed = std::string("a") + kEmoji + "b";  // units: a, high, low, b
  // Malformed text still has a length: the lone byte FF counts as one unit and the two bytes of a
  // cut-off sequence as two, while the two bytes of a well-formed é make one unit.
  struct Case {
    std::string s;
    std::size_t length;
  } lengths[] = {{"", 0}, {"abc", 3}, {"\xC3\xA9", 1}, {kEmoji, 2}, {mixed, 4}, {"\xFF", 1}, {"\xE2\x82", 2}};
  for (const auto& c : lengths) EXPECT_EQ(length(c.s), c.length) << c.s;

  EXPECT_EQ(characterAtIndex(mixed, 0), u'a');
  // The surrogates come from 0x1F600 - 0x10000 = 0xF600: its high ten bits, 0x3D, are added to
  // 0xD800 and its low ten bits, 0x200, to 0xDC00.
  EXPECT_EQ(characterAtIndex(mixed, 1), 0xD83D);
  EXPECT_EQ(characterAtIndex(mixed, 2), 0xDE00);
  EXPECT_EQ(characterAtIndex(mixed, 3), u'b');
  // Index 4 is the length, one past the last unit, and must answer 0 rather than throw.
  EXPECT_EQ(characterAtIndex(mixed, 4), 0);
  EXPECT_EQ(characterAtIndex("\xC3\xA9", 0), 0xE9);

  // In every row `to` followed by `from` gives back `s`, so a cut neither loses nor repeats a
  // byte. An index past the end, such as 99 in "hello", is clamped: nothing after it, the whole
  // string before it.
  struct Cut {
    std::string s;
    std::size_t index;
    std::string from, to;
  } cuts[] = {
      {"hello", 2, "llo", "he"},
      {"hello", 0, "hello", ""},
      {"hello", 99, "", "hello"},
      {"h\xC3\xA9llo", 2, "llo", "h\xC3\xA9"},
      // An index inside the surrogate pair counts as the start of the emoji.
      {mixed, 2, std::string(kEmoji) + "b", "a"},
      {mixed, 3, "b", std::string("a") + kEmoji},
  };
  for (const auto& c : cuts) {
    EXPECT_EQ(substringFromIndex(c.s, c.index), c.from) << c.s << " @" << c.index;
    EXPECT_EQ(substringToIndex(c.s, c.index), c.to) << c.s << " @" << c.index;
  }
}

TEST(StringSearch, RangesAreInUnitsAndAbsenceIsNotFound) {
  // Both fields are compared, so a failed search must report length 0 as well as NSNotFound.
  const NSRange absent{NSNotFound, 0};
  EXPECT_EQ(rangeOfString("hello world", "world"), (NSRange{6, 5}));
  // Counted in bytes this would be {7, 6}, as é and ö take two bytes each; in units it is {6, 5}.
  EXPECT_EQ(rangeOfString("h\xC3\xA9llo w\xC3\xB6rld", "w\xC3\xB6rld"), (NSRange{6, 5}));
  EXPECT_EQ(rangeOfString(std::string(kEmoji) + "x", "x"), (NSRange{2, 1}));
  EXPECT_EQ(rangeOfString("hello", "xyz"), absent);
  // An empty needle is absent, not a match of length 0 at the start.
  EXPECT_EQ(rangeOfString("hello", ""), absent);

  // é is in the set so that members must be compared as whole characters; a search byte by byte
  // could match half of another letter.
  const NSCharacterSet separators = NSCharacterSet::characterSetWithCharactersInString("-_\xC3\xA9");
  EXPECT_EQ(rangeOfCharacterFromSet("abc-def_", separators), (NSRange{3, 1}));
  // The emoji takes units 0 and 1 and "caf" units 2 to 4, so é is at 5, with length 1 despite its
  // two bytes.
  EXPECT_EQ(rangeOfCharacterFromSet(std::string(kEmoji) + "caf\xC3\xA9", separators), (NSRange{5, 1}));
  EXPECT_EQ(rangeOfCharacterFromSet("abcdef", separators), absent);
  EXPECT_EQ(rangeOfCharacterFromSet("", separators), absent);

  // The platform answers NO for an empty prefix or suffix.
  EXPECT_TRUE(hasPrefix("button_3", "button_"));
  EXPECT_FALSE(hasPrefix("button_3", ""));
  // The prefix is longer than the string, so the comparison must not run past the string's end.
  EXPECT_FALSE(hasPrefix("bu", "button"));
  EXPECT_TRUE(hasSuffix("a.png", ".png"));
  EXPECT_FALSE(hasSuffix("a.png", ""));
}

TEST(StringPieces, SplitAndReplaceKeepEmptyPieces) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(componentsSeparatedByString("a,b,,c", ","), (Parts{"a", "b", "", "c"}));
  EXPECT_EQ(componentsSeparatedByString(",a,", ","), (Parts{"", "a", ""}));
  // Splitting the empty string gives one empty piece, so a caller gets a first element even here.
  EXPECT_EQ(componentsSeparatedByString("", ","), (Parts{""}));
  EXPECT_EQ(componentsSeparatedByString("a, b, c", ", "), (Parts{"a", "b", "c"}));
  EXPECT_EQ(componentsSeparatedByString("abc", ""), (Parts{"abc"}));

  EXPECT_EQ(stringByReplacingOccurrencesOfString_withString("aaa", "a", "bb"), "bbbbbb");
  EXPECT_EQ(stringByReplacingOccurrencesOfString_withString("abab", "ab", ""), "");
  // An empty target leaves the text alone; matching it at every position would never advance.
  EXPECT_EQ(stringByReplacingOccurrencesOfString_withString("abc", "", "x"), "abc");
  EXPECT_EQ(stringByReplacingOccurrencesOfString_withString("%@ and %@", "%@", "x"), "x and x");
}

TEST(StringCase, MapsTheLettersOfEveryCasedScript) {
  // Both results are worked out from `text`, not from each other, because upper case can lose
  // information: ß becomes SS, which makes six units seven, and lower-casing that would not bring
  // ß back.
  struct Case {
    std::string text, upper, lower;
  } cases[] = {
      {"Hello, World 42", "HELLO, WORLD 42", "hello, world 42"},
      {"Stra\xC3\x9F" "e", "STRASSE", "stra\xC3\x9F" "e"},
      {"\xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC", "\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C",
       "\xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC"},
      {"\xC3\xBF", "\xC5\xB8", "\xC3\xBF"},                                  // ÿ / Ÿ
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\x93" "D\xC5\xB9", "\xC5\x82\xC3\xB3" "d\xC5\xBA"},  // Łódź
      {"\xC3\x97\xC3\xB7", "\xC3\x97\xC3\xB7", "\xC3\x97\xC3\xB7"},          // × ÷ have no case
      {"\xCE\xA9\xD0\xB6", "\xCE\xA9\xD0\x96", "\xCF\x89\xD0\xB6"},          // Ωж: Greek and Cyrillic too
      {"Nguy\u1EC5n H\u1ED3ng", "NGUY\u1EC4N H\u1ED2NG", "nguy\u1EC5n h\u1ED3ng"},  // Nguyễn Hồng
      {"Tr\u1EA7n Th\u1ECB M\u1EF9", "TR\u1EA6N TH\u1ECA M\u1EF8", "tr\u1EA7n th\u1ECB m\u1EF9"},
      // Greek capitals drop the accents; a final sigma is final again in lower case.
      {"\u039D\u03AF\u03BA\u03BF\u03C2", "\u039D\u0399\u039A\u039F\u03A3", "\u03BD\u03AF\u03BA\u03BF\u03C2"},
      // Armenian ech-yiwn is two capitals.
      {"\u0533\u0587\u0578\u0580\u0563", "\u0533\u0535\u0552\u0548\u0550\u0533", "\u0563\u0587\u0578\u0580\u0563"},
      {"a\xFF" "b", "A\xFF" "B", "a\xFF" "b"},                                // a stray byte survives
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uppercaseString(c.text), c.upper) << c.text;
    EXPECT_EQ(lowercaseString(c.text), c.lower) << c.text;
  }
  EXPECT_EQ(lowercaseString("\xC3\x80\xC3\x89\xC3\x8E"), "\xC3\xA0\xC3\xA9\xC3\xAE");
}

TEST(StringCompare, OrdersAsThePlatformDoes) {
  // The columns differ where the rules do. "a_b" against "a1" is descending by code, since _ is
  // 0x5F and 1 is 0x31, but ascending in the localized order, which puts punctuation first.
  struct Case {
    std::string a, b;
    NSComparisonResult plain, caseless, localized;
  } cases[] = {
      {"abc", "abc", NSOrderedSame, NSOrderedSame, NSOrderedSame},
      {"abc", "ABC", NSOrderedDescending, NSOrderedSame, NSOrderedSame},
      {"a", "B", NSOrderedDescending, NSOrderedAscending, NSOrderedAscending},
      {"ab", "abc", NSOrderedAscending, NSOrderedAscending, NSOrderedAscending},
      {"stra\xC3\x9F" "e", "STRASSE", NSOrderedDescending, NSOrderedSame, NSOrderedSame},
      // Accents wait for a tie: é sorts with e, before m.
      {"\xC3\xA9mile", "Emma", NSOrderedDescending, NSOrderedDescending, NSOrderedAscending},
      {"Zoe", "\xC3\xA9mile", NSOrderedAscending, NSOrderedAscending, NSOrderedDescending},
      {"e", "\xC3\xA9", NSOrderedAscending, NSOrderedAscending, NSOrderedAscending},
      // Punctuation before digits before letters.
      {"a_b", "a1", NSOrderedDescending, NSOrderedDescending, NSOrderedAscending},
      {"9lives", "alpha", NSOrderedAscending, NSOrderedAscending, NSOrderedAscending},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compare(c.a, c.b), c.plain) << c.a << " / " << c.b;
    EXPECT_EQ(caseInsensitiveCompare(c.a, c.b), c.caseless) << c.a << " / " << c.b;
    EXPECT_EQ(localizedCaseInsensitiveCompare(c.a, c.b), c.localized) << c.a << " / " << c.b;
    // Swapping the operands must flip the answer, or a sort using this comparison would be
    // inconsistent. Negation works because ascending is -1, same 0 and descending 1.
    EXPECT_EQ(localizedCaseInsensitiveCompare(c.b, c.a), -c.localized) << c.b << " / " << c.a;
  }
}

TEST(StringNumbers, ReadTheLeadingNumberInTheCLocale) {
  // The integer reading stops where the digits do, so "-2e2" is -2, while the float reading takes
  // the exponent and gives -200. A comma ends both readings, and integers out of range stop at
  // INT_MAX or INT_MIN instead of wrapping.
  struct Case {
    std::string text;
    int i;
    float f;
  } cases[] = {
      {"42", 42, 42.0f},          {"  -7x", -7, -7.0f},        {"+5", 5, 5.0f},
      {"abc", 0, 0.0f},           {"", 0, 0.0f},               {"3.5abc", 3, 3.5f},
      {".5", 0, 0.5f},            {"-2e2", -2, -200.0f},       {"1,5", 1, 1.0f},
      {"99999999999", INT_MAX, 99999999999.0f}, {"-99999999999", INT_MIN, -99999999999.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(intValue(c.text), c.i) << c.text;
    EXPECT_FLOAT_EQ(floatValue(c.text), c.f) << c.text;
  }
}

TEST(StringEncodings, RejectMalformedBytes) {
  // The same bytes can pass in one encoding and fail in another: é is valid UTF-8, but its bytes
  // are above 0x7F and so not ASCII.
  struct Case {
    std::string bytes;
    NSStringEncoding encoding;
    bool accepted;
  } cases[] = {
      {"plain", NSUTF8StringEncoding, true},
      {"caf\xC3\xA9 \xE2\x82\xAC", NSUTF8StringEncoding, true},
      {kEmoji, NSUTF8StringEncoding, true},
      {"\xC3\x28", NSUTF8StringEncoding, false},          // bad continuation
      {"\xC0\xAF", NSUTF8StringEncoding, false},          // overlong '/'
      {"\xED\xA0\x80", NSUTF8StringEncoding, false},      // surrogate
      {"\xF4\x90\x80\x80", NSUTF8StringEncoding, false},  // beyond U+10FFFF
      {"\xE2\x82", NSUTF8StringEncoding, false},          // cut short
      {"plain", NSASCIIStringEncoding, true},
      {"caf\xC3\xA9", NSASCIIStringEncoding, false},
  };
  for (const auto& c : cases) {
    const auto text = initWithBytes_length_encoding(c.bytes.data(), c.bytes.size(), c.encoding);
    EXPECT_EQ(text.has_value(), c.accepted) << c.bytes;
    if (text) {
      EXPECT_EQ(*text, c.bytes);
    }
  }
  // A null pointer fails only when it claims to have bytes; with length 0 it gives an empty
  // string, which is distinct from no string.
  EXPECT_FALSE(initWithBytes_length_encoding(nullptr, 3, NSUTF8StringEncoding));
  EXPECT_EQ(initWithBytes_length_encoding(nullptr, 0, NSUTF8StringEncoding), "");
}

TEST(StringPaths, SplitAndJoinAsThePlatformDoes) {
  using Parts = std::vector<std::string>;
  // A trailing slash shows up as a last component "/" but is ignored by the other columns. Only
  // the last dot of the last component starts an extension, so "b..c" keeps one dot, and neither a
  // leading dot nor a dot in a folder's name counts.
  struct Case {
    std::string path;
    Parts components;
    std::string last, extension, withoutExtension, parent;
  } cases[] = {
      {"/tmp/scratch.tiff", {"/", "tmp", "scratch.tiff"}, "scratch.tiff", "tiff", "/tmp/scratch", "/tmp"},
      {"/tmp/", {"/", "tmp", "/"}, "tmp", "", "/tmp", "/"},
      {"scratch.bundle/", {"scratch.bundle", "/"}, "scratch.bundle", "bundle", "scratch", ""},
      {"/", {"/"}, "/", "", "/", "/"},
      {"", {}, "", "", "", ""},
      {".profile", {".profile"}, ".profile", "", ".profile", ""},
      {"a/b..c", {"a", "b..c"}, "b..c", "c", "a/b.", "a"},
      {"dir.d/file", {"dir.d", "file"}, "file", "", "dir.d/file", "dir.d"},
      {"a//b", {"a", "b"}, "b", "", "a//b", "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pathComponents(c.path), c.components) << c.path;
    EXPECT_EQ(lastPathComponent(c.path), c.last) << c.path;
    EXPECT_EQ(pathExtension(c.path), c.extension) << c.path;
    EXPECT_EQ(stringByDeletingPathExtension(c.path), c.withoutExtension) << c.path;
    EXPECT_EQ(stringByDeletingLastPathComponent(c.path), c.parent) << c.path;
  }
  EXPECT_EQ(stringByAppendingPathComponent("/tmp", "a.txt"), "/tmp/a.txt");
  EXPECT_EQ(stringByAppendingPathComponent("/tmp/", "a"), "/tmp/a");
  EXPECT_EQ(stringByAppendingPathComponent("/", "a"), "/a");
  // An empty base adds no slash, so a relative name does not turn into an absolute path.
  EXPECT_EQ(stringByAppendingPathComponent("", "a"), "a");
  EXPECT_EQ(stringByAppendingPathComponent("/tmp", "/a/"), "/tmp/a");
}

TEST(StringPaths, TildeIsTheGamesContainer) {
  const testsupport::ScratchFolder scratch("vorlix-string-tilde");
  const std::filesystem::path container = scratch / "container";
  setContainerDirectory(container.string());
  EXPECT_EQ(stringByExpandingTildeInPath("~/Library/Application Support/Vorlix/vorlix.dat"),
            container.string() + "/Library/Application Support/Vorlix/vorlix.dat");
  EXPECT_EQ(stringByExpandingTildeInPath("~"), container.string());
  // Only a tilde that stands alone or before a slash is expanded; another user's home stays as
  // written.
  EXPECT_EQ(stringByExpandingTildeInPath("~bob/x"), "~bob/x");
  EXPECT_EQ(stringByExpandingTildeInPath("/abs/~/x"), "/abs/~/x");
  // The setting outlives this test's scratch folder, so it is cleared here. The checks above are
  // EXPECTs, which do not return early, so a failed one still gets to this line.
  setContainerDirectory("");
}

TEST(StringEscapes, PercentEscapesRoundTripAndBrokenOnesFail) {
  // No value means failure, while an empty input succeeds with an empty string. Hex digits may be
  // of either case, and a plus sign stays a plus, not a space.
  struct Case {
    std::string escaped;
    std::optional<std::string> text;
  } cases[] = {
      {"a%20b", "a b"},
      {"%E2%82%AC", "\xE2\x82\xAC"},
      {"%e2%82%ac", "\xE2\x82\xAC"},
      {"a+b", "a+b"},
      {"", ""},
      {"100%", std::nullopt},
      {"%4", std::nullopt},
      {"x%4", std::nullopt},
      {"%zz", std::nullopt},
      {"%FF", std::nullopt},  // decodes, but not to UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(stringByReplacingPercentEscapesUsingEncoding(c.escaped), c.text) << c.escaped;

  // These characters may stand unescaped in a URL, so they are named here to be escaped too; a
  // literal & inside a query value would otherwise end it.
  constexpr std::string_view kQueryDelimiters = "!*'();:@&=+$,/?%#[]";
  struct Escape {
    std::string text, escaped;
  } escapes[] = {
      {"a b&c", "a%20b%26c"},
      {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
      {"-._~AZaz09", "-._~AZaz09"},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {"<>\"{}|\\^`\n", "%3C%3E%22%7B%7D%7C%5C%5E%60%0A"},
  };
  for (const auto& e : escapes) {
    EXPECT_EQ(CFURLCreateStringByAddingPercentEscapes(e.text, kQueryDelimiters), e.escaped) << e.text;
    // The optional equals the text only if it holds a value, so this also checks that the escaped
    // form decodes at all.
    EXPECT_EQ(stringByReplacingPercentEscapesUsingEncoding(e.escaped), e.text);
  }
  // Without the extra set, the characters a URL may hold stay as they are.
  EXPECT_EQ(CFURLCreateStringByAddingPercentEscapes("a/b?c=d e", ""), "a/b?c=d%20e");
}

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "NSPropertyListSerialization.h"
#include "RawPropertyLists.h"

namespace {

using namespace RawPropertyLists;
using Format = NSPropertyListSerialization::Format;

std::optional<Value> roundTrip(const Value& v, Format format) {
  std::string error;
  const auto bytes = NSPropertyListSerialization::dataWithPropertyList(v, format, &error);
  EXPECT_TRUE(bytes) << error;
  if (!bytes) return std::nullopt;
  const auto back = NSPropertyListSerialization::propertyListWithData(*bytes, &error);
  EXPECT_TRUE(back) << error;
  return back;
}

// Serializes a libplist node directly, for inputs our writer never makes.
Data binaryOf(plist_t node) {
  char* raw = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(node, &raw, &length);
  Data out(reinterpret_cast<std::uint8_t*>(raw), reinterpret_cast<std::uint8_t*>(raw) + length);
  plist_to_bin_free(raw);
  plist_free(node);
  return out;
}

Value everyKind() {
  Dictionary nested{{Value("empty array"), Value(Array{})}, {Value("empty dict"), Value(Dictionary{})}};
  return Value(Dictionary{
      {Value("text"), Value("plain")},
      {Value("empty text"), Value("")},
      {Value("unicode \u00e9"), Value("\u00e9mile \U0001F600")},
      {Value("zero"), Value(0)},
      {Value("negative"), Value(-5)},
      {Value("max"), Value(std::numeric_limits<std::int64_t>::max())},
      {Value("min"), Value(std::numeric_limits<std::int64_t>::min())},
      {Value("real"), Value(0.1)},
      {Value("negative real"), Value(-2.5)},
      {Value("yes"), Value(true)},
      {Value("no"), Value(false)},
      {Value("data"), Value(Data{0, 1, 0xFF, 0})},
      {Value("no data"), Value(Data{})},
      {Value("date"), Value(NSDate(356'000'000))},
      {Value("before 2001"), Value(NSDate(-86'400))},
      {Value("never"), Value(NSDate::distantFuture())},
      {Value("always"), Value(NSDate::distantPast())},
      {Value("list"), Value(Array{Value(1), Value("two"), Value(Array{Value(3.5)}), Value(nested)})},
      {Value("nested"), Value(nested)},
  });
}

}  // namespace

TEST(PropertyList, EveryKindSurvivesBothFormats) {
  const Value original = everyKind();
  for (const Format format : {Format::Binary, Format::XML}) {
    const auto back = roundTrip(original, format);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, original) << back->description();
    // Booleans stay booleans and integers integers: readers tell them apart.
    EXPECT_TRUE((*back)["yes"].isBool());
    EXPECT_TRUE((*back)["zero"].isInteger());
    EXPECT_TRUE((*back)["real"].isReal());
  }
}

TEST(PropertyList, BinaryKeepsFractionsOfSecondsOnBothSidesOfTheReferenceDate) {
  for (const double t : {12.25, -2.75, -86'400.5, 1'000'000.000001}) {
    const auto back = roundTrip(Value(NSDate(t)), Format::Binary);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->date().timeIntervalSinceReferenceDate(), t, 1e-6);
  }
}

TEST(PropertyList, RootsOtherThanCollectionsAreAllowed) {
  for (const Value& v : {Value("alone"), Value(7), Value(true), Value(Data{1, 2})}) {
    const auto back = roundTrip(v, Format::Binary);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
  }
}

TEST(PropertyList, ValuesAPropertyListCannotHoldAreRefused) {
  const Value cases[] = {
      Value(),
      Value(Dictionary{{Value(5), Value("number key")}}),
      Value(Array{Value("fine"), Value()}),
      Value(std::make_shared<NSObject>()),
      Value(Callable([](const Value&) {})),
      Value(std::string("nul\0inside", 10)),
      Value(std::string("\xC3\x28 broken UTF-8")),
      Value(Dictionary{{Value(std::string("\xFF")), Value(1)}}),
  };
  for (const Value& v : cases) {
    std::string error;
    EXPECT_FALSE(NSPropertyListSerialization::isValidPropertyList(v));
    EXPECT_FALSE(NSPropertyListSerialization::dataWithPropertyList(v, Format::Binary, &error)) << v.description();
    EXPECT_FALSE(error.empty());
  }
}

TEST(PropertyList, DamagedInputIsRefusedWithAReason) {
  const Data valid = *NSPropertyListSerialization::dataWithPropertyList(everyKind(), Format::Binary);
  const Data truncated(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(valid.size() / 2));
  Data badTrailer = valid;
  for (std::size_t i = valid.size() - 8; i < valid.size(); ++i) badTrailer[i] = 0xFF;

  const Data cases[] = {
      {},
      bytesOf("hello, world"),
      bytesOf("bplist00"),
      bytesOf("bplist00 and then nothing that makes sense at all, just text"),
      truncated,
      badTrailer,
      bytesOf("<?xml version=\"1.0\"?><plist><dict><key>a</key>"),
      bytesOf("<plist><array><string>x</array></plist>"),
      bytesOf("<plist><dict><integer>1</integer></dict></plist>"),
      bytesOf("<plist></plist>"),
      bytesOf("<plist version=\"1.0\"><array><bogus/></array></plist>"),
  };
  for (const Data& bytes : cases) {
    std::string error;
    EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(bytes, &error))
        << std::string(bytes.begin(), bytes.end());
    EXPECT_FALSE(error.empty());
  }
}

TEST(PropertyList, EverySingleByteDamageFailsCleanlyOrReadsAValue) {
  const Value original(Dictionary{{Value("a"), Value(Array{Value(1), Value("xyz"), Value(2.5)})},
                                  {Value("b"), Value(Data{1, 2, 3})},
                                  {Value("c"), Value(NSDate(100))}});
  const Data valid = *NSPropertyListSerialization::dataWithPropertyList(original, Format::Binary);
  for (std::size_t i = 0; i < valid.size(); ++i) {
    for (const std::uint8_t replacement : {0x00, 0x7F, 0xFF}) {
      Data damaged = valid;
      damaged[i] = replacement;
      // Either outcome is fine; what matters is an answer, not a crash.
      (void)NSPropertyListSerialization::propertyListWithData(damaged);
    }
  }
}

TEST(PropertyList, KeyedArchiveReferencesAreNotPlainValues) {
  plist_t dict = plist_new_dict();
  plist_dict_set_item(dict, "$top", plist_new_uid(1));
  std::string error;
  EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(binaryOf(dict), &error));
  EXPECT_NE(error.find("UID"), std::string::npos) << error;
}

TEST(PropertyList, NestingBeyondTheLimitIsRefused) {
  constexpr std::string_view head = "<?xml version=\"1.0\"?><plist>";
  auto nestedXml = [&](int depth) {
    std::string xml(head);
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return bytesOf(xml + "</plist>");
  };
  EXPECT_TRUE(NSPropertyListSerialization::propertyListWithData(nestedXml(50)));
  std::string error;
  EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(nestedXml(100'000), &error));
  EXPECT_NE(error.find("deep"), std::string::npos) << error;
  // Told at the '<' of the first array too deep (the outermost lies at depth 0), not past its tag.
  const std::size_t refused = head.size() + 7 * (NSPropertyListSerialization::kMaxDepth + 1);
  EXPECT_TRUE(error.ends_with("(at byte " + std::to_string(refused) + ")")) << error;
}

TEST(PropertyList, HostileBinaryListsAreRefusedBeforeTheParserSeesThem) {
  struct Case {
    const char* what;
    Data bytes;
    const char* reason;
  };
  // 100,000 arrays, each holding the next: the parser would recurse 100,000 times.
  // 10,000 references to one array of 10,000 references to one string: 40 KB that stand for a
  // hundred million strings.
  const std::vector<Data> bomb{binaryArray(std::vector<std::uint64_t>(10'000, 1), 2),
                               binaryArray(std::vector<std::uint64_t>(10'000, 2), 2), Data{0x51, 'x'}};
  const Case cases[] = {
      {"nested 100,000 deep", nestedBinary(100'000), "deep"},
      {"10,000 x 10,000 shared references", binary(bomb, 2), "expands"},
      {"an array holding itself", binary({binaryArray({0}, 1)}, 1), "itself"},
      {"a reference past the last object", binary({binaryArray({5}, 1)}, 1), "out of range"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // The same writer's shallow, unshared list reads.
  const auto fine = NSPropertyListSerialization::propertyListWithData(
      binary({binaryArray({1, 2}, 1), Data{0x51, 'a'}, Data{0x51, 'b'}}, 1));
  ASSERT_TRUE(fine);
  EXPECT_EQ(*fine, Value(Array{Value("a"), Value("b")}));
}

// Binary objects our writer never makes, each the top of a list of its own, read as what the
// format says they hold. Faults of the parser's reading mended: an empty UTF-16 string refused
// the whole list, a date between -1 and 0 s lost its sign, a date past 2069 read as the distant
// past; a surrogate without its other half was dropped without a trace.
TEST(PropertyList, TrickyBinaryObjectsReadAsWhatTheFormatSays) {
  const auto real8 = [](std::uint8_t marker, double d) {
    Data out{marker};
    const auto bits = std::bit_cast<std::uint64_t>(d);
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
    return out;
  };
  const auto date = [&](double d) { return real8(0x33, d); };
  const auto utf16 = [](std::vector<std::uint16_t> units) {
    Data out{static_cast<std::uint8_t>(0x60 | units.size())};
    for (const std::uint16_t u : units) out.insert(out.end(), {static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)});
    return out;
  };
  const std::uint32_t single = std::bit_cast<std::uint32_t>(1.5f);
  const struct {
    const char* what;
    std::vector<Data> objects;
    Value expected;  // null: refused
  } cases[] = {
      {"a one-byte integer, unsigned", {{0x10, 0xFF}}, Value(255)},
      {"a two-byte integer, unsigned", {{0x11, 0xFF, 0xFE}}, Value(65534)},
      {"a four-byte integer, unsigned", {{0x12, 0xFF, 0xFF, 0xFF, 0xFF}}, Value(std::int64_t{4294967295})},
      {"an eight-byte integer, signed", {{0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}}, Value(-2)},
      {"a four-byte real",
       {{0x22, static_cast<std::uint8_t>(single >> 24), static_cast<std::uint8_t>(single >> 16),
         static_cast<std::uint8_t>(single >> 8), static_cast<std::uint8_t>(single)}},
       Value(1.5)},
      {"an eight-byte real", {real8(0x23, -0.1)}, Value(-0.1)},
      {"a date a quarter second before the reference date", {date(-0.25)}, Value(NSDate(-0.25))},
      {"a date of 2100", {date(3.1e9)}, Value(NSDate::distantFuture())},
      {"a date of 1900", {date(-3.1e9)}, Value(NSDate::distantPast())},
      {"a date that is no number", {date(std::numeric_limits<double>::quiet_NaN())}, Value(NSDate::distantPast())},
      {"an ASCII string holding UTF-8", {{0x52, 0xC3, 0xA9}}, Value("\u00e9")},
      {"an ASCII string holding no UTF-8", {{0x51, 0xFF}}, Value()},
      {"a UTF-16 string with a pair", {utf16({0x41, 0xD83D, 0xDE00})}, Value("A\U0001F600")},
      {"a UTF-16 string with a lone half of a pair", {utf16({0x41, 0xD83D, 0x42, 0xDE00})}, Value("A\uFFFDB\uFFFD")},
      {"an empty UTF-16 string in a list", {{0xA2, 1, 2}, {0x60}, {0x10, 3}}, Value(Array{Value(""), Value(3)})},
      {"a UTF-16 key", {{0xD1, 1, 2}, utf16({0xE9}), {0x09}}, Value(Dictionary{{Value("\u00e9"), Value(true)}})},
      {"a key given twice", {{0xD2, 1, 1, 2, 3}, {0x51, 'k'}, {0x10, 1}, {0x10, 2}},
       Value(Dictionary{{Value("k"), Value(2)}})},
      {"one string referred to twice", {{0xA2, 1, 1}, {0x51, 'x'}}, Value(Array{Value("x"), Value("x")})},
      {"a length given as a wider integer", {{0x4F, 0x11, 0x00, 0x02, 7, 8}}, Value(Data{7, 8})},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto read = NSPropertyListSerialization::propertyListWithData(binary(c.objects, 1), &error);
    if (c.expected.isNull()) {
      EXPECT_FALSE(read) << c.what << " read as " << read->description();
      continue;
    }
    ASSERT_TRUE(read) << c.what << ": " << error;
    EXPECT_EQ(read->kind(), c.expected.kind()) << c.what;
    EXPECT_EQ(*read, c.expected) << c.what << ": " << read->description();
  }
}

TEST(PropertyList, ListsOfMoreObjectsThanAllowedAreRefused) {
  // An array and its numbers: at the limit, then one past it.
  const auto numbers = [](std::uint64_t objects) {
    Array list;
    for (std::uint64_t i = 1; i < objects; ++i) list.push_back(Value(static_cast<std::int64_t>(i)));
    return Value(std::move(list));
  };
  const std::uint64_t limit = NSPropertyListSerialization::kMaxObjects;
  for (const Format format : {Format::Binary, Format::XML}) {
    EXPECT_TRUE(roundTrip(numbers(limit), format)) << (format == Format::XML ? "XML" : "binary");
    const auto bytes = NSPropertyListSerialization::dataWithPropertyList(numbers(limit + 1), format);
    ASSERT_TRUE(bytes);
    std::string error;
    EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(*bytes, &error));
    EXPECT_NE(error.find("more objects"), std::string::npos) << error;
  }
  // A dictionary's keys count too.
  Dictionary keyed;
  // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
  // overlapping copy there (-Wrestrict, a false positive).
  for (std::uint64_t i = 0; i < limit / 2; ++i) keyed[Value('k' + std::to_string(i))] = Value(true);
  const auto bytes = NSPropertyListSerialization::dataWithPropertyList(Value(keyed), Format::XML);
  ASSERT_TRUE(bytes);
  EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(*bytes));
}

TEST(PropertyList, AnXmlListOverTheObjectBudgetIsRefusedBeforeItIsParsed) {
  // Millions of small values once took seconds and a gigabyte. Over the budget, a list is
  // refused for its count, at the first value past it, even where it is damaged further on; a
  // comment's or a declaration's markup counts for nothing.
  constexpr std::string_view head = "<?xml version=\"1.0\"?><!DOCTYPE plist><plist version=\"1.0\"><!-- <a/> --><array>";
  const auto xml = [&](std::uint64_t values, const std::string& end) {
    std::string text(head);
    for (std::uint64_t i = 0; i < values; ++i) text += "<true/>";
    return bytesOf(text + end);
  };
  const std::uint64_t limit = NSPropertyListSerialization::kMaxObjects;
  // The array and its values, under the limit.
  const auto atTheLimit = NSPropertyListSerialization::propertyListWithData(xml(limit - 2, "</array></plist>"));
  ASSERT_TRUE(atTheLimit);
  EXPECT_EQ(atTheLimit->array().size(), limit - 2);
  std::string error;
  EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(xml(limit, "<array><true"), &error));
  EXPECT_NE(error.find("more objects"), std::string::npos) << error;
  // Told at the '<' of the last <true/>, the array's limit-th value.
  EXPECT_TRUE(error.ends_with("(at byte " + std::to_string(head.size() + 7 * (limit - 1)) + ")")) << error;
  // Under the budget the same damage is the parser's to find.
  EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(xml(10, "<array><true"), &error));
  EXPECT_EQ(error.find("more objects"), std::string::npos) << error;
}

TEST(PropertyList, LongArraysReadWholeAndInOrder) {
  Array numbers;
  for (int i = 0; i < 100'000; ++i) numbers.push_back(Value(i));
  for (const Format format : {Format::Binary, Format::XML}) {
    const auto back = roundTrip(Value(numbers), format);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Value(numbers));
  }
}

TEST(PropertyList, StringsHoldingANulCharacterAreRefused) {
  // An ASCII string "a", NUL, "b" and a UTF-16 one with a NUL unit: libplist would stop the
  // program on either.
  for (const Data& text : {Data{0x53, 'a', 0, 'b'}, Data{0x62, 0, 'a', 0, 0}}) {
    std::string error;
    EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(binary({binaryArray({1}, 1), text}, 1), &error));
    EXPECT_NE(error.find("NUL"), std::string::npos) << error;
  }
}

namespace {

// An XML text as the game's writer lays a list out, around the given value's markup.
Data xmlList(std::string_view body) {
  return bytesOf(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n") +
                   std::string(body) + "\n</plist>\n");
}

double secondsToRead(const Data& bytes, std::optional<Value>& value, std::string& error) {
  const auto start = std::chrono::steady_clock::now();
  value = NSPropertyListSerialization::propertyListWithData(bytes, &error);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(PropertyListXml, TheMarkupOfStoredListsReadsAsItsValues) {
  const struct {
    const char* body;
    Value expected;
  } cases[] = {
      // As the writer lays them out: tabs, escapes in keys and text, carriage returns and
      // control characters kept as written, data over lines, empty collections and text.
      {"<dict>\n\t<key>a&lt;&amp;&gt;\"'</key>\n\t<string>x&lt;y\t\r\n\x01z</string>\n\t<key>empty</key>\n"
       "\t<string></string>\n\t<key>none</key>\n\t<array/>\n\t<key>nothing</key>\n\t<dict/>\n</dict>",
       Value(Dictionary{{Value("a<&>\"'"), Value("x<y\t\r\n\x01z")},
                        {Value("empty"), Value("")},
                        {Value("none"), Value(Array{})},
                        {Value("nothing"), Value(Dictionary{})}})},
      {"<array>\n\t<integer>-5</integer>\n\t<integer>9223372036854775807</integer>\n"
       "\t<integer>-9223372036854775808</integer>\n\t<real>0.10000000000000001</real>\n"
       "\t<real>-2.5e-10</real>\n\t<true/>\n\t<false/>\n</array>",
       Value(Array{Value(-5), Value(std::numeric_limits<std::int64_t>::max()),
                   Value(std::numeric_limits<std::int64_t>::min()), Value(0.1), Value(-2.5e-10), Value(true),
                   Value(false)})},
      {"<array>\n\t<data>\n\tAAH/AA==\n\t</data>\n\t<data>\n\t</data>\n\t<data>QUJD\nREVG</data>\n</array>",
       Value(Array{Value(Data{0, 1, 0xFF, 0}), Value(Data{}), Value(Data{'A', 'B', 'C', 'D', 'E', 'F'})})},
      // 2012-04-13 08:53:20 UTC is 356,000,000 s after 2001; the writer's ends of its range
      // stand for the distant dates.
      {"<array><date>2012-04-13T08:53:20Z</date><date>2000-12-31T00:00:00Z</date>"
       "<date>2069-01-19T03:14:07Z</date><date>1932-12-13T20:45:52Z</date></array>",
       Value(Array{Value(NSDate(356'000'000)), Value(NSDate(-86'400)), Value(NSDate::distantFuture()),
                   Value(NSDate::distantPast())})},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto value = NSPropertyListSerialization::propertyListWithData(xmlList(c.body), &error);
    ASSERT_TRUE(value) << c.body << ": " << error;
    EXPECT_EQ(*value, c.expected) << value->description();
  }
  // The rest of the markup XML allows: references, CDATA, comments and instructions between
  // and inside values, attributes, spaces around numbers, a signed or hexadecimal integer, the
  // largest unsigned one as its 64-bit pattern, infinities.
  std::string error;
  const auto markup = NSPropertyListSerialization::propertyListWithData(
      xmlList("<!-- saved --><array ><?note x?><string>&#65;&#x1F600;<![CDATA[<&>]]><!--c-->b</string>"
              "<string a='>' b=\"1\">x</string><integer> +0x10 </integer><integer>18446744073709551615</integer><real>+infinity</real></array>"),
      &error);
  ASSERT_TRUE(markup) << error;
  EXPECT_EQ(*markup, Value(Array{Value("A\U0001F600<&>b"), Value("x"), Value(16), Value(-1),
                                 Value(std::numeric_limits<double>::infinity())}));
}

TEST(PropertyListXml, DamagedOrHostileMarkupIsRefusedWithAReason) {
  // A value that does not read is named by the byte where its text starts, past blanks, an
  // element refused as a whole by the byte of its '<'; counted by hand: <plist> is 7 bytes,
  // <integer> 9, <string> 8, <dict>, <real>, <date>, <data>, <true> 6.
  const struct {
    std::string_view text;
    const char* reason;
    std::string_view where = {};
  } cases[] = {
      {"<plist><string>a & b</string></plist>", "'&'"},
      {"<plist><string>&lol;</string></plist>", "unknown entity"},
      {"<plist><string>&#0;</string></plist>", "character reference"},
      {"<plist><string>&#xD800;</string></plist>", "character reference"},
      {"<!DOCTYPE plist [<!ENTITY a \"aaaaaaaa\">]><plist><string>&a;</string></plist>", "own declarations"},
      {"<plist><string>a<!-- open</string></plist>", "comment has no end"},
      {"<plist><string><![CDATA[open</string></plist>", "CDATA"},
      {"<plist><dict><key>a</key></dict></plist>", "without a value"},
      {"<plist><dict><string>x</string></dict></plist>", "without a <key>", "(at byte 13)"},
      {"<plist><array><string>x</strin></array></plist>", "</string>"},
      {"<plist><array>junk</array></plist>", "element was expected"},
      {"<plist><string>x</string><string>y</string></plist>", "</plist>"},
      {"<plist><string>x</string></plist>trailing", "after the list"},
      {"<plist><array><true/>", "ends early"},
      {"<plist></plist>", "element was expected"},
      {"<plist><plist><true/></plist></plist>", "not a property-list value", "(at byte 7)"},
      {"<plist><foo/></plist>", "<foo> is not a property-list value", "(at byte 7)"},
      {"<plist/>", "an empty <plist>", "(at byte 0)"},
      {"<plist><key>k</key></plist>", "outside a dictionary", "(at byte 7)"},
      {"<plist><true>yes</true></plist>", "inside <true>", "(at byte 13)"},
      {"<plist><data>A*AA</data></plist>", "base64", "(at byte 13)"},
      {"<plist><data>AAA</data></plist>", "base64"},
      {"<plist><data>AA==AA==</data></plist>", "base64"},
      {"<plist><date>2012-13-40T00:00:00Z</date></plist>", "not a date"},
      {"<plist><date>yesterday</date></plist>", "not a date", "(at byte 13)"},
      {"<plist><integer>12abc</integer></plist>", "not an integer", "(at byte 16)"},
      {"<plist><integer>\n\t 12abc </integer></plist>", "not an integer", "(at byte 19)"},
      {"<plist><dict><key>n</key><integer>0x</integer></dict></plist>", "not an integer", "(at byte 34)"},
      {"<plist><integer>99999999999999999999</integer></plist>", "not an integer"},
      {"<plist><integer>-9223372036854775809</integer></plist>", "not an integer"},
      {"<plist><integer></integer></plist>", "not an integer", "(at byte 16)"},
      {"<plist><real>2.5x</real></plist>", "not a real", "(at byte 13)"},
      {"<plist><array><true/><real>2.5x</real></array></plist>", "not a real", "(at byte 27)"},
      {"<plist><real>1e999</real></plist>", "not a real"},
      {std::string_view("<plist><string>a\0b</string></plist>", 35), "NUL"},
      {"<plist><string>\xC3\x28</string></plist>", "UTF-8", "(at byte 15)"},
      {"<plist><dict><key>\xFF</key><true/></dict></plist>", "UTF-8"},
      {"<plist><string a=1>x</string></plist>", "quotes"},
      {"<plist><string a='x>x</string></plist>", "no end"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(bytesOf(c.text), &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    EXPECT_TRUE(error.ends_with(c.where)) << c.text << ": " << error;
  }
}

TEST(PropertyListXml, NestingIsRefusedAtTheLimitBeforeTheDeeperValuesAreBuilt) {
  // The outermost value at depth 0 and 256 more inside it read; one more level is refused. A
  // list nested 199,000 deep, within the object budget, is refused as quickly, and nothing
  // crashes letting go of what was read.
  const auto limit = static_cast<std::size_t>(NSPropertyListSerialization::kMaxDepth);
  EXPECT_TRUE(NSPropertyListSerialization::propertyListWithData(nestedXml(limit + 1)));
  for (const std::size_t depth : {limit + 2, std::size_t{199'000}}) {
    std::optional<Value> value;
    std::string error;
    const double seconds = secondsToRead(nestedXml(depth), value, error);
    EXPECT_FALSE(value) << depth;
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    EXPECT_LT(seconds, 2.0) << depth;
  }
}

TEST(PropertyList, SharedReferencesAreAsDeepAsTheTreeTheyBuild) {
  // A chain of arrays reached from the top every 50 links: read at the limit, refused one past.
  const auto limit = static_cast<std::size_t>(NSPropertyListSerialization::kMaxDepth);
  EXPECT_TRUE(NSPropertyListSerialization::propertyListWithData(sharedChainBinary(limit, 50, 0)));
  std::optional<Value> value;
  std::string error;
  secondsToRead(sharedChainBinary(limit + 1, 50, 0), value, error);
  EXPECT_FALSE(value);
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
  // 188 KB standing for a tree 9,750 deep and within the object budget is refused before
  // anything is built, in milliseconds (it took 3 s to build and refuse).
  const Data attack = sharedChainBinary(9'750, 250, 120'000);
  ASSERT_GT(attack.size(), 180'000u);
  const double seconds = secondsToRead(attack, value, error);
  EXPECT_FALSE(value);
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
  EXPECT_LT(seconds, 2.0);
}

TEST(PropertyListXml, ReadingTakesTimeInProportionToTheText) {
  // One string of a million escaped ampersands (5 MB), and a million CDATA sections: each read
  // whole, in far less than the half minute a reader that moves the rest of the text at every
  // reference takes.
  const struct {
    std::string piece;
    std::string expected;
  } cases[] = {{"&amp;", "&"}, {"<![CDATA[x]]>", "x"}, {"&#x1F600;", "\U0001F600"}};
  constexpr std::size_t kTimes = 1'000'000;
  for (const auto& c : cases) {
    std::optional<Value> value;
    std::string error;
    const double seconds =
        secondsToRead(xmlStringOf("k", c.piece, kTimes), value, error);
    ASSERT_TRUE(value) << c.piece << ": " << error;
    EXPECT_EQ((*value)["k"].string(), repeated(c.expected, kTimes)) << c.piece;
    EXPECT_LT(seconds, 10.0) << c.piece;
  }
}

TEST(PropertyList, LibplistReadsOurBinaryAsTheListItWouldWriteOfTheSameValues) {
  // Our binary writer is checked against libplist's reader, which an earlier release reads the
  // preferences with: the list it reads from our bytes, shown as its XML, is the XML it writes
  // of the same values itself. Every kind, non-ASCII text, the edges of the integers and the
  // dates outside its 32-bit seconds included, and the entries of a dictionary held apart.
  const Value original = everyKind();
  std::string error;
  const auto xml = NSPropertyListSerialization::dataWithPropertyList(original, Format::XML, &error);
  ASSERT_TRUE(xml) << error;
  NSPropertyListSerialization::Entries entries;
  for (const auto& [key, value] : original.dictionary()) entries.emplace_back(&key, &value);
  const auto fromEntries = NSPropertyListSerialization::binaryDataWithEntries(entries, &error);
  ASSERT_TRUE(fromEntries) << error;
  const auto binary = NSPropertyListSerialization::dataWithPropertyList(original, Format::Binary, &error);
  ASSERT_TRUE(binary) << error;
  EXPECT_EQ(*fromEntries, *binary);
  plist_t read = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(binary->data()), static_cast<std::uint32_t>(binary->size()), &read);
  ASSERT_NE(read, nullptr);
  char* raw = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(read, &raw, &length);
  const std::string readAsXml(raw, length);
  plist_to_xml_free(raw);
  plist_free(read);
  EXPECT_EQ(readAsXml, std::string(xml->begin(), xml->end()));
  // A key that is no string is refused, as in a dictionary value.
  const Value number(7), text("seven");
  EXPECT_FALSE(NSPropertyListSerialization::binaryDataWithEntries({{&number, &text}}, &error));
  EXPECT_NE(error.find("not a string"), std::string::npos) << error;
}

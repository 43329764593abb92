#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "NSPropertyListSerialization.h"

namespace {

using Format = NSPropertyListSerialization::Format;

Data textBytes(std::string_view text) { return Data(text.begin(), text.end()); }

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

// A binary property list written byte by byte, for shapes no writer makes: the objects as
// encoded bytes, their references and offsets `width` bytes wide, the first object on top.
Data rawBinary(const std::vector<Data>& objects, int width) {
  const auto put = [](Data& out, std::uint64_t v, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  Data out = textBytes("bplist00");
  std::vector<std::size_t> offsets;
  for (const Data& object : objects) {
    offsets.push_back(out.size());
    out.insert(out.end(), object.begin(), object.end());
  }
  const std::size_t table = out.size();
  for (const std::size_t offset : offsets) put(out, offset, width);
  out.insert(out.end(), {0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width)});
  put(out, objects.size(), 8);
  put(out, 0, 8);
  put(out, table, 8);
  return out;
}

// An array object of the given references.
Data rawArray(const std::vector<std::uint64_t>& references, int width) {
  Data out;
  if (references.size() < 15) {
    out.push_back(static_cast<std::uint8_t>(0xA0 | references.size()));
  } else {
    out = {0xAF, 0x12};
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(references.size() >> shift));
  }
  for (const std::uint64_t reference : references)
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(reference >> shift));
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
      textBytes("hello, world"),
      textBytes("bplist00"),
      textBytes("bplist00 and then nothing that makes sense at all, just text"),
      truncated,
      badTrailer,
      textBytes("<?xml version=\"1.0\"?><plist><dict><key>a</key>"),
      textBytes("<plist><array><string>x</array></plist>"),
      textBytes("<plist><dict><integer>1</integer></dict></plist>"),
      textBytes("<plist></plist>"),
      textBytes("<plist version=\"1.0\"><array><bogus/></array></plist>"),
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
  auto nestedXml = [](int depth) {
    std::string xml = "<?xml version=\"1.0\"?><plist>";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return textBytes(xml + "</plist>");
  };
  EXPECT_TRUE(NSPropertyListSerialization::propertyListWithData(nestedXml(50)));
  std::string error;
  EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(nestedXml(100'000), &error));
  EXPECT_NE(error.find("deep"), std::string::npos) << error;
}

TEST(PropertyList, HostileBinaryListsAreRefusedBeforeTheParserSeesThem) {
  struct Case {
    const char* what;
    Data bytes;
    const char* reason;
  };
  // 100,000 arrays, each holding the next: the parser would recurse 100,000 times.
  std::vector<Data> chain;
  for (std::uint64_t i = 1; i < 100'000; ++i) chain.push_back(rawArray({i}, 3));
  chain.push_back(rawArray({}, 3));
  // 10,000 references to one array of 10,000 references to one string: 40 KB that stand for a
  // hundred million strings.
  const std::vector<Data> bomb{rawArray(std::vector<std::uint64_t>(10'000, 1), 2),
                               rawArray(std::vector<std::uint64_t>(10'000, 2), 2), Data{0x51, 'x'}};
  const Case cases[] = {
      {"nested 100,000 deep", rawBinary(chain, 3), "deep"},
      {"10,000 x 10,000 shared references", rawBinary(bomb, 2), "expands"},
      {"an array holding itself", rawBinary({rawArray({0}, 1)}, 1), "itself"},
      {"a reference past the last object", rawBinary({rawArray({5}, 1)}, 1), "out of range"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // The same writer's shallow, unshared list reads.
  const auto fine = NSPropertyListSerialization::propertyListWithData(
      rawBinary({rawArray({1, 2}, 1), Data{0x51, 'a'}, Data{0x51, 'b'}}, 1));
  ASSERT_TRUE(fine);
  EXPECT_EQ(*fine, Value(Array{Value("a"), Value("b")}));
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
  // The parser builds the whole tree before a node is counted: millions of small values took
  // seconds and a gigabyte. Over the budget, a list is refused for its count alone, even where
  // the parser would have found it damaged further on; a comment's or a declaration's markup
  // counts for nothing.
  const auto xml = [](std::uint64_t values, const std::string& end) {
    std::string text = "<?xml version=\"1.0\"?><!DOCTYPE plist><plist version=\"1.0\"><!-- <a/> --><array>";
    for (std::uint64_t i = 0; i < values; ++i) text += "<true/>";
    return textBytes(text + end);
  };
  const std::uint64_t limit = NSPropertyListSerialization::kMaxObjects;
  // The array and its values; the comment's one element is counted, so one fewer value.
  const auto atTheLimit = NSPropertyListSerialization::propertyListWithData(xml(limit - 2, "</array></plist>"));
  ASSERT_TRUE(atTheLimit);
  EXPECT_EQ(atTheLimit->array().size(), limit - 2);
  std::string error;
  EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(xml(limit, "<array><true"), &error));
  EXPECT_NE(error.find("more objects"), std::string::npos) << error;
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
    EXPECT_FALSE(NSPropertyListSerialization::propertyListWithData(rawBinary({rawArray({1}, 1), text}, 1), &error));
    EXPECT_NE(error.find("NUL"), std::string::npos) << error;
  }
}

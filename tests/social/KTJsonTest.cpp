/*
 * Pins down the grammar the JSON parser accepts, the text the writer produces and the trace of
 * errors each leaves on failure, for the two classes and for the facade and free functions over
 * them. Most checks run tables of cases through one parser or writer, so they also show that a
 * failure does not leak into the next call. Reading is checked by writing the value back
 * compactly, which means that a fault in the writer can show up as a failure of a parser test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "social/KTJSON.h"
#include "social/KTJsonProxy.h"
#include "social/NSObject_KTJSON.h"
#include "social/NSString_KTJSON.h"

namespace {
// A trace as "code message" lines, innermost first.
std::vector<std::string> lines(const KTJsonBase& json) {
  // Stays empty when there is no trace, so a caller can tell success from failure by the list
  // alone.
  std::vector<std::string> out;
  if (const auto* trace = json.errorTrace())
    for (const auto& record : *trace) out.push_back(std::to_string(record->code()) + " " + record->localizedDescription());
  return out;
}

// The result of fromString is dereferenced unchecked, so the text must be a valid decimal.
Value number(const char* text) { return Value(*Decimal::fromString(text)); }

// Sorted keys make the text independent of the dictionary's order, and the fragment form also
// takes bare scalars. A value that cannot be written yields a marker text, so the comparison fails
// with something readable.
std::string compact(const Value& v) {
  auto writer = KTJsonWriter::create();
  writer->setSortKeys(true);
  return writer->stringWithFragment(v).value_or("<unwritable>");
}

// For example nested('[', ']', 3) gives "[[[]]]", three levels deep.
std::string nested(char open, char close, int levels) {
  return std::string(static_cast<std::size_t>(levels), open) + std::string(static_cast<std::size_t>(levels), close);
}
}  // namespace

TEST(KTJsonParser, ReadsItsOwnGrammar) {
  struct Case {
    std::string text;
    // True reads with fragmentWithString, which takes any value; false reads with
    // objectWithString, which wants an array or object outermost.
    bool fragment;
    std::string value;  // written back compactly
  };
  const std::vector<Case> cases = {
      {"[1 2]", false, "[1,2]"},
      {"{\"a\":1 \"b\":2}", false, "{\"a\":1,\"b\":2}"},
      {"{\"a\":1,\"a\":[]}", false, "{\"a\":[]}"},
      {" \t\v\f\r\n[1]\n ", false, "[1]"},
      {std::string("[1]\0 garbage", 12), false, "[1]"},
      {"-0", true, "0"},
      {"0.5", true, "0.5"},
      {"1E-7", true, "0.0000001"},
      {"-12.5e+1", true, "-125"},
      {"123456789012345678901234567890123456789", true, "123456789012345678901234567890123456790"},
      {"[true,false,null]", false, "[true,false,null]"},
      {"\"\\ud83d\\ude00\"", true, "\"\xF0\x9F\x98\x80\""},
      {"\"\\udbff\\udfff\"", true, "\"\xF4\x8F\xBF\xBF\""},
      {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0041\\u00e9\"", true, "\"\\\"\\\\/\\b\\f\\n\\r\\tA\xC3\xA9\""},
      {"\"caf\xC3\xA9\"", true, "\"caf\xC3\xA9\""},
      {nested('[', ']', 512), false, nested('[', ']', 512)},
  };
  auto parser = KTJsonParser::create();
  for (const Case& c : cases) {
    const auto value = c.fragment ? parser->fragmentWithString(c.text) : parser->objectWithString(c.text);
    ASSERT_TRUE(value) << c.text << ": " << (lines(*parser).empty() ? "" : lines(*parser).back());
    EXPECT_EQ(compact(*value), c.value) << c.text;
    // After a success there is no trace at all, not an empty one.
    EXPECT_EQ(parser->errorTrace(), nullptr);
  }
  // Numbers are decimals from their text, null stays in place, booleans are booleans.
  const auto v = parser->objectWithString("{\"n\":0.1,\"z\":null,\"t\":true}");
  EXPECT_TRUE((*v)["n"].isDecimal());
  EXPECT_EQ((*v)["n"].decimal(), *Decimal::fromString("0.1"));
  // Asks for the key itself, because a null value alone would not show that the entry is there.
  EXPECT_EQ(v->dictionary().count(Value("z")), 1u);
  EXPECT_TRUE((*v)["t"].isBool());
  EXPECT_EQ(parser->fragmentWithString("1")->decimal(), *Decimal::fromString("1"));
}

TEST(KTJsonParser, FailuresLeaveAnOrderedTrace) {
  struct Case {
    // nullopt stands for no text at all, which is a different failure from the empty string: code
    // 12 instead of 11.
    std::optional<std::string> text;
    bool fragment;
    // The complete trace, where the first record names the actual fault and later ones the
    // enclosing steps that failed because of it.
    std::vector<std::string> trace;
  };
  // Added by an array when one of its elements cannot be read, after the record of the element
  // itself.
  const std::string unexpectedArray = "3 Expected value while parsing array";
  const std::string broken = "6 Broken unicode character";
  const std::vector<Case> cases = {
      {"[ ", false, {"11 Unexpected end of string", unexpectedArray}},
      {"{ ", false, {"3 Object key string expected"}},
      {"[truex]", false, {"3 Unrecognised leading character", unexpectedArray}},
      {"truex", true, {"10 Garbage after JSON"}},
      {"[1] x", false, {"10 Garbage after JSON"}},
      {"[1,]", false, {"9 Trailing comma disallowed in array"}},
      {"{\"a\":1 , }", false, {"9 Trailing comma disallowed in object"}},
      {"[,1]", false, {"3 Unrecognised leading character", unexpectedArray}},
      {"+1", true, {"2 Leading + disallowed in number"}},
      {"01", true, {"2 Leading 0 disallowed in number"}},
      {"-", true, {"2 No digits after initial minus"}},
      {"-Infinity", true, {"2 No digits after initial minus"}},
      {"1.", true, {"2 No digits after decimal point"}},
      {"1e", true, {"2 No digits after exponent"}},
      {"1e-", true, {"2 No digits after exponent"}},
      {"1e128", true, {"2 Failed creating decimal instance"}},
      {"1e-129", true, {"2 Failed creating decimal instance"}},
      {"NaN", true, {"3 Unrecognised leading character"}},
      {"tru", true, {"3 Expected 'true'"}},
      {"fals", true, {"3 Expected 'false'"}},
      {"nul", true, {"3 Expected 'null'"}},
      {"1", false, {"4 Valid fragment, but not JSON"}},
      {"", true, {"11 Unexpected end of string"}},
      {"[1", false, {"11 End of input while parsing array"}},
      {"{\"a\":1", false, {"11 End of input while parsing object"}},
      {"{\"a\" 1}", false, {"3 Expected ':' separating key and value"}},
      {"{1:2}", false, {"3 Object key string expected"}},
      {"{\"a\":}", false, {"3 Unrecognised leading character", "3 Object value expected for key: a"}},
      {"\"abc", true, {"5 Unescaped control character '0x0'"}},
      {"\"a\tb\"", true, {"5 Unescaped control character '0x9'"}},
      {"\"abc\\n", true, {"11 Unexpected EOF while parsing string"}},
      {"\"\\x\"", true, {"8 Illegal escape sequence '0x78'"}},
      {"\"\\\xC3\xA9\"", true, {"8 Illegal escape sequence '0xffc3'"}},
      {"\"\\ude00\"", true, {"6 Invalid high character in surrogate pair", broken}},
      {"\"\\ud83dx\"", true, {"6 Missing low character in surrogate pair", broken}},
      {"\"\\ud83d\\u0041\"", true, {"6 Invalid low surrogate char", broken}},
      {"\"\\u12g4\"", true, {"6 Missing hex digit in quad", "6 Missing hex quad", broken}},
      {"{\"k\":[\"\\u12g4\"]}", false,
       {"6 Missing hex digit in quad", "6 Missing hex quad", broken, unexpectedArray,
        "3 Object value expected for key: k"}},
      {"[\"\xFF\"]", false, {"12 Input was 'nil'"}},  // not UTF-8: no text at all
      {std::nullopt, true, {"12 Input was 'nil'"}},
  };
  auto parser = KTJsonParser::create();
  for (const Case& c : cases) {
    // The view points into c.text, which lives as long as the table, so it stays valid during the
    // call.
    const auto text = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
    const auto value = c.fragment ? parser->fragmentWithString(text) : parser->objectWithString(text);
    EXPECT_FALSE(value) << c.text.value_or("(nil)");
    EXPECT_EQ(lines(*parser), c.trace) << c.text.value_or("(nil)");
  }
}

TEST(KTJsonParser, DepthIsLimitedEvenWithoutALimit) {
  auto parser = KTJsonParser::create();
  // One level more than the 512 that the grammar test reads successfully.
  EXPECT_FALSE(parser->objectWithString(nested('[', ']', 513)));
  auto trace = lines(*parser);
  // One record for the level that was refused and one from each of the 512 arrays around it.
  ASSERT_EQ(trace.size(), 513u);
  EXPECT_EQ(trace.front(), "7 Nested too deep");
  EXPECT_EQ(trace.back(), "3 Expected value while parsing array");

  // 0 asks for no limit; the stack still has one, so a hostile text fails cleanly.
  parser->setMaxDepth(0);
  // 600 levels are beyond the default limit of 512, so this passes only because 0 lifted it.
  EXPECT_TRUE(parser->objectWithString(nested('[', ']', 600)));
  EXPECT_FALSE(parser->objectWithString(std::string(1'000'000, '[')));
  EXPECT_EQ(lines(*parser).front(), "7 Nested too deep");
  EXPECT_FALSE(parser->objectWithString(nested('{', '}', 2)));  // "{{" : no key
  // The outermost array is already level 1, so [1] fits and the inner array of [[1]] does not.
  parser->setMaxDepth(1);
  EXPECT_TRUE(parser->objectWithString("[1]"));
  EXPECT_FALSE(parser->objectWithString("[[1]]"));
}

TEST(KTJsonWriter, WritesCompactAndReadableText) {
  Dictionary d;
  // Inserted with b first, so a first in the output comes from the sorting.
  d[Value("b")] = Value(1);
  d[Value("a")] = Value(Array{Value(true), Value()});
  auto writer = KTJsonWriter::create();
  writer->setSortKeys(true);
  EXPECT_EQ(writer->stringWithObject(Value(d)), "{\"a\":[true,null],\"b\":1}");
  writer->setHumanReadable(true);
  // The readable form indents two spaces for each level and puts a space on both sides of the
  // colon. Empty containers stay on one line in either form, as the loop below checks.
  EXPECT_EQ(writer->stringWithObject(Value(d)), "{\n  \"a\" : [\n    true,\n    null\n  ],\n  \"b\" : 1\n}");
  for (const bool readable : {false, true}) {
    writer->setHumanReadable(readable);
    EXPECT_EQ(writer->stringWithObject(Value(Array{})), "[]");
    EXPECT_EQ(writer->stringWithObject(Value(Dictionary{})), "{}");
  }
  writer->setHumanReadable(false);

  struct Case {
    Value value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {Value("\v"), "\"\\u000b\""},
      {Value("a/\xC3\xA9\x7F"), "\"a/\xC3\xA9\x7F\""},
      {Value("\"\\\b\t\n\f\r\x01"), "\"\\\"\\\\\\b\\t\\n\\f\\r\\u0001\""},
      {Value(true), "true"},
      {Value(false), "false"},
      {Value(42), "42"},
      {Value(-7), "-7"},
      {Value(0.5), "0.5"},
      {number("-1E-7"), "-0.0000001"},
      {Value(), "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(writer->stringWithFragment(c.value), c.text) << c.text;
}

TEST(KTJsonWriter, RefusesWhatJSONCannotHold) {
  class Proxy : public NSObject, public KTJsonProxy {
   public:
    // The writer writes this value in place of the object. Being an array, it is also accepted as
    // the outermost value.
    Value proxyForJson() const override { return Value(Array{Value("p")}); }
  };
  auto writer = KTJsonWriter::create();
  // A bare string is valid only as a fragment, so the same value is refused here and written by
  // stringWithFragment below.
  EXPECT_FALSE(writer->stringWithObject(Value("s")));
  EXPECT_EQ(lines(*writer), std::vector<std::string>{"4 Not valid type for JSON"});
  EXPECT_EQ(writer->stringWithFragment(Value("s")), "\"s\"");
  EXPECT_EQ(writer->stringWithObject(Value(std::make_shared<Proxy>())), "[\"p\"]");
  EXPECT_EQ(writer->stringWithFragment(Value(Array{Value(std::make_shared<Proxy>())})), "[[\"p\"]]");

  Dictionary numberKey{{Value(1), Value("x")}};
  Dictionary outer{{Value("outer"), Value(numberKey)}};
  struct Case {
    Value value;
    std::vector<std::string> trace;
  };
  // A dictionary adds a record naming the key whose value failed, while an array adds none. The
  // number key inside outer therefore gives two records, and the data inside an array just one.
  // NaN is refused because JSON has no way to write it.
  const std::vector<Case> cases = {
      {Value(numberKey), {"1 JSON object key must be string"}},
      {Value(outer), {"1 JSON object key must be string", "1 Unsupported value for key outer in object"}},
      {Value(Array{Value(Data{1})}), {"1 JSON serialisation not supported for NSData"}},
      {Value(Array{Value(std::nan(""))}), {"1 JSON serialisation not supported for NSNumber"}},
      {Value(Array{Value(NSDate())}), {"1 JSON serialisation not supported for NSDate"}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(writer->stringWithObject(c.value));
    EXPECT_EQ(lines(*writer), c.trace);
  }
  Value deep = Value(Array{});
  // Starts with one empty array and wraps it 512 times. The trace still has a single record, since
  // arrays add none when writing.
  for (int i = 0; i < 512; ++i) deep = Value(Array{deep});
  EXPECT_FALSE(writer->stringWithObject(deep));  // 513 levels
  EXPECT_EQ(lines(*writer), std::vector<std::string>{"7 Nested too deep"});
}

TEST(KTJSON, TheFacadeKeepsItsLastFailureAndHandsOutTheOutermostRecord) {
  auto json = KTJSON::create();
  EXPECT_EQ(json->maxDepth(), 512u);
  Ref<NSError> error;
  EXPECT_FALSE(json->objectWithString_error("{\"k\":[\"\\u12g4\"]}", &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), "org.vandrell.JSON.ErrorDomain");
  EXPECT_EQ(error->localizedDescription(), "Object value expected for key: k");
  int chain = 1;
  Ref<NSError> first = error;
  // Follows the underlying errors from the outermost record to the innermost. The count comes
  // before at(), which would throw on a missing key, and the null it yields instead ends the loop.
  while (auto under = first->userInfo().count(Value(NSUnderlyingErrorKey))
                          ? first->userInfo().at(Value(NSUnderlyingErrorKey)).objectAs<NSError>()
                          : nullptr) {
    first = under;
    ++chain;
  }
  // The first error counts too: value for k, array, character, group of four, digit.
  EXPECT_EQ(chain, 5);
  EXPECT_EQ(first->localizedDescription(), "Missing hex digit in quad");

  // A success leaves the facade's copy of the last failure.
  EXPECT_TRUE(json->fragmentWithString_error("2", &error));
  // The five records of the earlier failure are still there, unlike in the parser itself, which
  // has no trace after a success.
  EXPECT_EQ(lines(*json).size(), 5u);
  EXPECT_FALSE(json->stringWithObject_error(Value(3), &error));
  // A new failure replaces the old trace instead of adding to it, even though this one comes from
  // writing and the last from reading.
  EXPECT_EQ(lines(*json), std::vector<std::string>{"4 Not valid type for JSON"});
  // The error pointer may be null when the caller does not want the record.
  EXPECT_EQ(json->stringWithFragment_error(Value(3), nullptr), "3");

  // One setting on the facade limits both directions, reading and writing.
  json->setMaxDepth(1);
  EXPECT_FALSE(json->objectWithString("[[1]]"));
  EXPECT_FALSE(json->stringWithObject(Value(Array{Value(Array{})})));
  json->setSortKeys(true);
  json->setHumanReadable(true);
  EXPECT_EQ(json->stringWithObject(Value(Array{Value(1)})), "[\n  1\n]");

  // JSONValue and JSONRepresentation want an array or object outermost and give nothing for a bare
  // 1; the two fragment functions accept it.
  EXPECT_EQ(JSONValue("[1]")->array().size(), 1u);
  EXPECT_FALSE(JSONValue("1"));
  EXPECT_TRUE(JSONFragmentValue("1"));
  EXPECT_EQ(JSONRepresentation(Value(Array{})), "[]");
  EXPECT_FALSE(JSONRepresentation(Value(1)));
  EXPECT_EQ(JSONFragment(Value(1)), "1");
}

TEST(KTJsonParser, ObserversHearEveryChangeOfTheTrace) {
  class Watcher : public NSObject, public NSKeyValueObserver {
   public:
    // The length of the trace at each notification, in order.
    std::vector<std::size_t> sizes;
    void observeValueForKeyPath_ofObject_change_context(const std::string&, NSKeyValueObservable*, const Value& change,
                                                        void*) override {
      sizes.push_back(change[NSKeyValueChangeNewKey].count());
    }
  };
  auto parser = KTJsonParser::create();
  auto watcher = std::make_shared<Watcher>();
  // The observer is passed as a plain pointer, so the watcher must outlive the registration, which
  // ends explicitly at the close of the test.
  parser->addObserver_forKeyPath_options_context(watcher.get(), "errorTrace", NSKeyValueObservingOptionNew, nullptr);
  parser->objectWithString("[,");
  parser->objectWithString("[]");
  // "[," adds its two records one at a time, giving 1 and 2, and the successful "[]" then clears
  // the trace, giving 0.
  EXPECT_EQ(watcher->sizes, (std::vector<std::size_t>{1, 2, 0}));
  parser->removeObserver_forKeyPath(watcher.get(), "errorTrace");
}

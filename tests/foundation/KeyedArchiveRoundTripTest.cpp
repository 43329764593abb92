/*
 * Checks that values and records written by NSKeyedArchiver come back equal through
 * NSKeyedUnarchiver, and pins down what mismatched keys, out-of-range numbers and values that
 * cannot be archived lead to. Whole-value tests go through archiveRoundTrip, which encodes to
 * bytes and decodes them again; decodeRecord adds the cast to TestRecord. Decoding picks the class
 * by the name stored in the archive, so a class must be registered before its objects are read.
 * The other tests drive the two coders by hand: init, encode, finishEncoding, and only then an
 * unarchiver over the same buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "../ScratchFolder.h"
#include "KeyedArchiveFormat.h"
#include "NSCoding.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"

namespace {

// A record shaped like the game's: 32- and 64-bit integers, flags, floats, a C string stored as
// bytes with its NUL, a nested archive carried as data, any object value, and a child record.
class TestRecord : public NSObject, public NSCoding {
 public:
  // This must equal the name passed to registerClass below. The archive carries the name, and the
  // decoder uses it to choose which class to build.
  std::string className() const override { return "KeyedArchiveTestRecord"; }

  int score = 0;
  std::int64_t total = 0;
  bool winner = false;
  float ratio = 0;
  double precise = 0;
  std::string word;  // empty: no word, and no "word" key
  Data nestedArchive;
  Value extra;
  Ref<TestRecord> child;

  void encodeWithCoder(NSCoder& coder) const override {
    coder.encodeInt_forKey(score, "score");
    coder.encodeInteger_forKey(total, "total");
    coder.encodeBool_forKey(winner, "winner");
    coder.encodeFloat_forKey(ratio, "ratio");
    coder.encodeDouble_forKey(precise, "precise");
    // The added 1 stores the terminating NUL that c_str() guarantees, so "WELD" takes five bytes.
    if (!word.empty()) coder.encodeBytes_length_forKey(word.c_str(), word.size() + 1, "word");
    // An empty archive is passed as null, which stores no key. Reading it back then gives a null
    // value, whose data() is empty again.
    coder.encodeObject_forKey(nestedArchive.empty() ? Value() : Value(nestedArchive), "nested");
    coder.encodeObject_forKey(extra, "extra");
    coder.encodeObject_forKey(child, "child");
  }

  // Keys are looked up by name, so the order here need not match the encoder's. It returns true
  // whatever it finds: an absent or mismatched key leaves a zero or empty field instead of failing
  // the whole record.
  bool initWithCoder(NSCoder& coder) override {
    score = coder.decodeIntForKey("score");
    total = coder.decodeInt64ForKey("total");
    winner = coder.decodeBoolForKey("winner");
    ratio = coder.decodeFloatForKey("ratio");
    precise = coder.decodeDoubleForKey("precise");
    std::size_t length = 0;
    const std::uint8_t* bytes = coder.decodeBytesForKey_returnedLength("word", &length);
    word.clear();
    // The pointer is null when the key is absent, hence the test. strnlen stops at the NUL but
    // never looks past length, so bytes stored without a NUL are not overrun: "WELD" plus its NUL
    // has length 5 and gives four characters.
    if (bytes && length > 0) word.assign(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), length));
    nestedArchive = coder.decodeObjectForKey("nested").data();
    extra = coder.decodeObjectForKey("extra");
    // The cast gives null when the decoded object is not a TestRecord, so a string under "child"
    // leaves the record without a child.
    child = coder.decodeObjectForKey("child").objectAs<TestRecord>();
    return true;
  }
};

// Initialising a namespace-scope constant performs the registration before the tests run. The
// first test asserts the result.
const bool testRecordRegistered = NSCoding::registerClass<TestRecord>("KeyedArchiveTestRecord");

// Writes the keys a TestRecord reads, each of a kind it does not expect, under its class name.
class WrongKindsRecord : public NSObject, public NSCoding {
 public:
  // Borrowing TestRecord's name means this class does the encoding while TestRecord::initWithCoder
  // does the decoding, which is how the mismatched keys reach it.
  std::string className() const override { return "KeyedArchiveTestRecord"; }
  void encodeWithCoder(NSCoder& coder) const override {
    coder.encodeObject_forKey("12", "score");
    coder.encodeObject_forKey(Array{1}, "total");
    coder.encodeBytes_length_forKey("\1", 1, "winner");
    coder.encodeObject_forKey(Value(2.5), "ratio");
    coder.encodeInt_forKey(7, "word");
    coder.encodeInt_forKey(7, "nested");
    coder.encodeBool_forKey(true, "extra");
    coder.encodeObject_forKey("not a record", "child");
  }
  bool initWithCoder(NSCoder&) override { return false; }
};

// An object without NSCoding.
class PlainObject : public NSObject {};

// The checks are EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
// After a failed encode the decode therefore still runs, on empty data.
Value archiveRoundTrip(const Value& value) {
  std::string error;
  const Data data = NSKeyedArchiver::archivedDataWithRootObject(value, &error);
  EXPECT_FALSE(data.empty()) << error;
  Value back = NSKeyedUnarchiver::unarchiveObjectWithData(data, &error);
  EXPECT_EQ(error, "");
  return back;
}

Ref<TestRecord> decodeRecord(const Value& value) {
  const Value back = archiveRoundTrip(value);
  auto record = back.objectAs<TestRecord>();
  EXPECT_NE(record, nullptr) << back.description();
  // The failure is already recorded above; an empty record stands in so that callers can
  // dereference the result without crashing the test run.
  return record ? record : std::make_shared<TestRecord>();
}

}  // namespace

TEST(KeyedArchiveRoundTrip, EveryValueKindComesBack) {
  ASSERT_TRUE(testRecordRegistered);
  // The integer limits would expose any narrowing or passage through a double. The array with
  // nulls at both ends must keep all three positions, although a null encoded directly under a key
  // stores nothing. The last dictionary mixes integer keys with the string key "3", which must not
  // turn into a number.
  const Value values[] = {
      Value(true),
      Value(false),
      Value(0),
      Value(-1),
      Value(std::numeric_limits<std::int64_t>::min()),
      Value(std::numeric_limits<std::int64_t>::max()),
      Value(0.1),
      Value(-1e300),
      Value(""),
      Value("plain"),
      Value("caf\xc3\xa9 \xe2\x80\x98quoted\xe2\x80\x99 \xf0\x9f\x98\x80"),
      Value(Data{}),
      Value(Data{0, 1, 2, 255}),
      Value(NSDate(123456.789)),
      Value(Array{}),
      Value(Array{Value(), "between nulls", Value()}),
      Value(Array{1, "two", 3.5, Data{4}, Array{Array{}}, Dictionary{}}),
      Value(Dictionary{{"a", 1}, {"b", Array{"x", "y"}}, {"c", Dictionary{{"deep", NSDate(-5)}}}}),
      // Number keys, as the power-up availability table has.
      Value(Dictionary{{1, "one"}, {2, true}, {"3", 3}}),
  };
  for (const Value& value : values) {
    const Value back = archiveRoundTrip(value);
    // Kind is compared apart from equality, so a value that returns as another kind is reported
    // even if the two were to compare equal.
    EXPECT_EQ(back.kind(), value.kind()) << value.description();
    EXPECT_EQ(back, value) << value.description() << " came back as " << back.description();
  }
}

TEST(KeyedArchiveRoundTrip, RegisteredRecordWithNestedContentComesBack) {
  auto leaf = std::make_shared<TestRecord>();
  leaf->score = 3;
  leaf->word = "LEAF";

  auto record = std::make_shared<TestRecord>();
  record->score = -42;
  // Needs more than 32 bits: cut to an int it would come back as 0x23456789.
  record->total = 0x123456789LL;
  record->winner = true;
  record->ratio = 0.1f;
  record->precise = 1.0 / 3;
  record->word = "WELD";
  // The leaf is encoded here into separate bytes, so its decoded copy is a different instance from
  // the one reached through "extra". Listing it twice lets the end of the test check sharing
  // inside the inner archive as well.
  record->nestedArchive = NSKeyedArchiver::archivedDataWithRootObject(Array{leaf, leaf});
  record->extra = Dictionary{{"list", Array{leaf, Dictionary{{7, Array{"deep", leaf}}}}}, {"when", NSDate(99.5)}};
  record->child = std::make_shared<TestRecord>();
  record->child->score = 9;

  const auto back = decodeRecord(record);
  EXPECT_EQ(back->score, -42);
  EXPECT_EQ(back->total, 0x123456789LL);
  EXPECT_TRUE(back->winner);
  // Exact comparison is intended, here and for the double below: the stored number must return
  // without any rounding, even though 0.1 and 1/3 have no exact binary form.
  EXPECT_EQ(back->ratio, 0.1f);
  EXPECT_EQ(back->precise, 1.0 / 3);
  EXPECT_EQ(back->word, "WELD");
  ASSERT_NE(back->child, nullptr);
  EXPECT_EQ(back->child->score, 9);
  EXPECT_EQ(back->extra["when"], Value(NSDate(99.5)));

  // The same instance encoded in several places decodes as one shared instance.
  const Value& list = back->extra["list"];
  const auto first = list.objectAtIndex(0).objectAs<TestRecord>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->word, "LEAF");
  // The path is list[1], the dictionary, then integer key 7, its array, then index 1, the leaf.
  // Comparing pointers proves it is the same instance as list[0], not an equal copy.
  EXPECT_EQ(list.objectAtIndex(1)[7].objectAtIndex(1).object(), first);

  // The nested archive travels as data and is an archive of its own.
  const Value nested = NSKeyedUnarchiver::unarchiveObjectWithData(back->nestedArchive);
  ASSERT_EQ(nested.count(), 2u);
  EXPECT_EQ(nested.objectAtIndex(0).objectAs<TestRecord>()->score, 3);
  EXPECT_EQ(nested.objectAtIndex(0).object(), nested.objectAtIndex(1).object());
}

TEST(KeyedArchiveRoundTrip, CStringBytesKeepTheirNul) {
  // Records store C strings as bytes with their NUL; a reader sees exactly what was written.
  struct Probe : NSObject, NSCoding {
    std::string className() const override { return "KeyedArchiveTestProbe"; }
    Data bytes;
    // Length 5 counts the four letters and the NUL that ends the literal.
    void encodeWithCoder(NSCoder& coder) const override { coder.encodeBytes_length_forKey("QUIZ", 5, "word"); }
    bool initWithCoder(NSCoder& coder) override {
      std::size_t length = 0;
      const std::uint8_t* p = coder.decodeBytesForKey_returnedLength("word", &length);
      // Copies the whole returned range, NUL included, where TestRecord would stop at the NUL. If
      // the key were missing, the null pointer with length 0 would form an empty range.
      bytes.assign(p, p + length);
      return true;
    }
  };
  // Has to precede the round trip, since decoding looks the class up by this name.
  NSCoding::registerClass<Probe>("KeyedArchiveTestProbe");
  const auto probe = archiveRoundTrip(std::make_shared<Probe>()).objectAs<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->bytes, (Data{'Q', 'U', 'I', 'Z', 0}));
}

TEST(KeyedArchiveRoundTrip, IntegersAreStored64BitAndRead32BitTruncated) {
  // asInt is the low 32 bits of stored, read as signed: 0x100000005 leaves 5, 0x80000000 leaves
  // only the sign bit and so the smallest int, and 0xFFFFFFFF leaves -1.
  struct Case {
    std::int64_t stored;
    int asInt;
  } cases[] = {
      {5, 5}, {-1, -1}, {0x100000005LL, 5}, {0x80000000LL, std::numeric_limits<int>::min()}, {0xFFFFFFFFLL, -1},
  };
  for (const Case& c : cases) {
    Data data;
    NSKeyedArchiver archiver;
    archiver.initForWritingWithMutableData(data);
    archiver.encodeInteger_forKey(c.stored, "n");
    ASSERT_TRUE(archiver.finishEncoding()) << archiver.error();
    NSKeyedUnarchiver unarchiver;
    ASSERT_TRUE(unarchiver.initForReadingWithData(data)) << unarchiver.error();
    EXPECT_EQ(unarchiver.decodeIntForKey("n"), c.asInt) << c.stored;
    EXPECT_EQ(unarchiver.decodeInt32ForKey("n"), c.asInt) << c.stored;
    EXPECT_EQ(unarchiver.decodeInt64ForKey("n"), c.stored);
    EXPECT_EQ(unarchiver.decodeIntegerForKey("n"), c.stored);
  }
}

TEST(KeyedArchiveRoundTrip, MissingKeysReadZeroNoAndNone) {
  // An archive written by an older record that knew none of these keys.
  Data data;
  NSKeyedArchiver archiver;
  archiver.initForWritingWithMutableData(data);
  archiver.encodeObject_forKey(Value(), "absentObject");  // a null object stores nothing
  ASSERT_TRUE(archiver.finishEncoding());

  NSKeyedUnarchiver unarchiver;
  ASSERT_TRUE(unarchiver.initForReadingWithData(data));
  EXPECT_FALSE(unarchiver.containsValueForKey("absentObject"));
  EXPECT_EQ(unarchiver.decodeIntForKey("score"), 0);
  EXPECT_EQ(unarchiver.decodeInt64ForKey("score"), 0);
  EXPECT_FALSE(unarchiver.decodeBoolForKey("flag"));
  EXPECT_EQ(unarchiver.decodeFloatForKey("ratio"), 0.0f);
  EXPECT_EQ(unarchiver.decodeDoubleForKey("ratio"), 0.0);
  EXPECT_TRUE(unarchiver.decodeObjectForKey("list").isNull());
  // Starts at a value other than zero so that the check below proves the call writes the length
  // even when it finds nothing.
  std::size_t length = 99;
  EXPECT_EQ(unarchiver.decodeBytesForKey_returnedLength("word", &length), nullptr);
  EXPECT_EQ(length, 0u);
  // An absent key is an ordinary result and must not set the error.
  EXPECT_EQ(unarchiver.error(), "");
}

TEST(KeyedArchiveRoundTrip, KeysOfTheWrongKindReadZeroNoAndNone) {
  std::string error;
  const Value back = NSKeyedUnarchiver::unarchiveObjectWithData(
      NSKeyedArchiver::archivedDataWithRootObject(std::make_shared<WrongKindsRecord>()), &error);
  const auto record = back.objectAs<TestRecord>();
  // Mismatched kinds do not stop the decode, so a record must exist here; the fields then show
  // that each key fell back on its own.
  ASSERT_NE(record, nullptr) << error;
  EXPECT_EQ(record->score, 0);
  EXPECT_EQ(record->total, 0);
  EXPECT_FALSE(record->winner);
  EXPECT_EQ(record->word, "");
  EXPECT_TRUE(record->nestedArchive.empty());
  EXPECT_TRUE(record->extra.isNull());
  EXPECT_EQ(record->child, nullptr);
  // A number stored as an object is no inline number.
  EXPECT_EQ(record->ratio, 0.0f);
}

TEST(KeyedArchiveRoundTrip, NumbersReadAcrossKinds) {
  Data data;
  NSKeyedArchiver archiver;
  archiver.initForWritingWithMutableData(data);
  archiver.encodeDouble_forKey(-2.75, "real");
  archiver.encodeDouble_forKey(1e300, "huge");
  archiver.encodeBool_forKey(true, "yes");
  archiver.encodeInt_forKey(3, "three");
  ASSERT_TRUE(archiver.finishEncoding());
  NSKeyedUnarchiver unarchiver;
  ASSERT_TRUE(unarchiver.initForReadingWithData(data));
  // Conversion cuts toward zero: -2.75 gives -2, where rounding down would give -3.
  EXPECT_EQ(unarchiver.decodeIntForKey("real"), -2);
  // 1e300 is far above the largest 64-bit integer, so the read clamps to that limit. A plain C++
  // cast of such a value would be undefined.
  EXPECT_EQ(unarchiver.decodeInt64ForKey("huge"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(unarchiver.decodeFloatForKey("huge"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(unarchiver.decodeIntForKey("yes"), 1);
  EXPECT_TRUE(unarchiver.decodeBoolForKey("three"));
  EXPECT_EQ(unarchiver.decodeFloatForKey("three"), 3.0f);
}

TEST(KeyedArchiveRoundTrip, SeveralTopLevelKeysWithFinishEncoding) {
  // The local cloud file's use: one archiver, several keys at the top, finished once.
  Data data;
  NSKeyedArchiver archiver;
  archiver.initForWritingWithMutableData(data);
  archiver.encodeObject_forKey(Dictionary{{"watts", 120}, {"name", "x"}}, "vorlixdata");
  archiver.encodeObject_forKey("2.0", "version");
  archiver.encodeBool_forKey(true, "$flag");  // a key starting with '$' cannot clash with the format's
  ASSERT_TRUE(archiver.finishEncoding()) << archiver.error();
  // An archiver can be finished once; the second call reports false, and the buffer is still
  // readable below.
  EXPECT_FALSE(archiver.finishEncoding());

  NSKeyedUnarchiver unarchiver;
  ASSERT_TRUE(unarchiver.initForReadingWithData(data));
  EXPECT_EQ(unarchiver.decodeObjectForKey("vorlixdata")["watts"].intValue(), 120);
  EXPECT_EQ(unarchiver.decodeObjectForKey("version").string(), "2.0");
  EXPECT_TRUE(unarchiver.decodeBoolForKey("$flag"));
  // Keys exist only as they were encoded, so no "root" entry appears in an archive built key by
  // key.
  EXPECT_TRUE(unarchiver.decodeObjectForKey("root").isNull());
  unarchiver.finishDecoding();
  // The same key gave "2.0" a moment ago; once decoding is finished it reads as absent.
  EXPECT_TRUE(unarchiver.decodeObjectForKey("version").isNull());
}

TEST(KeyedArchiveRoundTrip, ObjectsThatCannotBeArchivedWriteNothing) {
  auto cyclic = std::make_shared<TestRecord>();
  cyclic->child = std::make_shared<TestRecord>();
  // The two records now own each other, so their reference counts cannot reach zero until the link
  // is cut at the end of the test.
  cyclic->child->child = cyclic;
  Value deep = Array{};
  // Starts from one array and wraps it kMaximumDepth + 1 times, giving kMaximumDepth + 2 levels; a
  // limit of 3 would mean five nested arrays.
  for (int i = 0; i < KeyedArchiveFormat::kMaximumDepth + 1; ++i) deep = Array{deep};

  // The byte 0xff never occurs in valid UTF-8. The string with a NUL is built with an explicit
  // length of 3, because construction from the bare literal would stop after "a". PlainObject sits
  // inside an array to show that one bad element spoils the whole value.
  struct Case {
    const char* name;
    Value value;
  } cases[] = {
      {"callable", Value(Callable([](const Value&) {}))},
      {"object without NSCoding", Value(Array{1, Value(std::make_shared<PlainObject>())})},
      {"reference cycle", Value(cyclic)},
      {"string that is not UTF-8", Value(Dictionary{{"k", "ab\xff"}})},
      {"string holding a NUL", Value(std::string("a\0b", 3))},
      {"nesting too deep", deep},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(NSKeyedArchiver::archivedDataWithRootObject(c.value, &error).empty()) << c.name;
    EXPECT_NE(error, "") << c.name;

    // The buffer begins with known bytes, so the last check can tell that a failed archive neither
    // cleared nor extended it.
    Data data{1, 2, 3};
    NSKeyedArchiver archiver;
    archiver.initForWritingWithMutableData(data);
    archiver.encodeInt_forKey(1, "before");
    archiver.encodeObject_forKey(c.value, "bad");
    // A valid value after the bad one must not clear the failure: finishEncoding still reports
    // false.
    archiver.encodeInt_forKey(2, "after");
    EXPECT_FALSE(archiver.finishEncoding()) << c.name;
    EXPECT_EQ(data, (Data{1, 2, 3})) << c.name;
  }
  cyclic->child->child = nullptr;  // let the records go
}

TEST(KeyedArchiveRoundTrip, FileVariantsWriteAndReadArchives) {
  const testsupport::ScratchFolder scratch("vorlix-keyed-archive");
  const std::filesystem::path& dir = scratch.path();
  const std::string path = (dir / "games.archive").string();

  ASSERT_TRUE(NSKeyedArchiver::archiveRootObject_toFile(Array{"a", 1}, path));
  EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithFile(path), Value(Array{"a", 1}));

  // A failed archive leaves the previous file alone.
  EXPECT_FALSE(NSKeyedArchiver::archiveRootObject_toFile(Value(Callable([](const Value&) {})), path));
  EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithFile(path), Value(Array{"a", 1}));

  std::string error;
  // A file that cannot be read gives null together with a message, which tells it apart from a
  // successful read.
  EXPECT_TRUE(NSKeyedUnarchiver::unarchiveObjectWithFile((dir / "missing").string(), &error).isNull());
  EXPECT_NE(error, "");
}

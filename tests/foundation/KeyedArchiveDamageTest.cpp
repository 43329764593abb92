// Archives come from files that may be damaged and from the other player's device: whatever
// the bytes, decoding answers an object or nothing with a reason, and never crashes, hangs or
// allocates without bound. (This file also runs under AddressSanitizer.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <plist/plist.h>

#include "KeyedArchiveFormat.h"
#include "NSCoding.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"

namespace {

using KeyedArchiveFormat::PlistPtr;

// Reads every kind of key, so damage anywhere reaches a decoder.
class DamageRecord : public NSObject, public NSCoding {
 public:
  // Must equal the name given to registerClass below, because an archive refers to classes by
  // name.
  std::string className() const override { return "KeyedArchiveDamageRecord"; }

  int score = 0;
  bool flag = false;
  float ratio = 0;
  std::string word;
  Value list;
  Ref<DamageRecord> child;

  void encodeWithCoder(NSCoder& coder) const override {
    coder.encodeInt_forKey(score, "score");
    coder.encodeBool_forKey(flag, "flag");
    coder.encodeFloat_forKey(ratio, "ratio");
    // The length includes the terminating zero, so "CHILD" is stored as six bytes.
    coder.encodeBytes_length_forKey(word.c_str(), word.size() + 1, "word");
    coder.encodeObject_forKey(list, "list");
    coder.encodeObject_forKey(child, "child");
  }
  // Reads back under the same keys and never refuses by itself, so when an archive of these
  // records is turned down, the decision came from the unarchiver.
  bool initWithCoder(NSCoder& coder) override {
    score = coder.decodeIntForKey("score");
    flag = coder.decodeBoolForKey("flag");
    ratio = coder.decodeFloatForKey("ratio");
    std::size_t length = 0;
    const auto* bytes = reinterpret_cast<const char*>(coder.decodeBytesForKey_returnedLength("word", &length));
    // A missing entry gives a null pointer, from which a string must not be built. Otherwise all
    // stored bytes are taken, so a decoded word ends in the zero that was written with it.
    word = bytes ? std::string(bytes, length) : std::string();
    list = coder.decodeObjectForKey("list");
    child = coder.decodeObjectForKey("child").objectAs<DamageRecord>();
    return true;
  }
};

// Initialized before main runs, so the class is known to the decoder by the time a test starts;
// the first test asserts the result.
const bool damageRecordRegistered = NSCoding::registerClass<DamageRecord>("KeyedArchiveDamageRecord");

// Derives the other fields from the score so that records differ: 1 gives a set flag and a ratio
// of 0.25, 2 a clear flag and 0.5.
Ref<DamageRecord> record(int score, const std::string& word) {
  auto r = std::make_shared<DamageRecord>();
  r->score = score;
  r->word = word;
  r->flag = score % 2;
  r->ratio = score / 4.0f;
  return r;
}

// A record with a child that is also listed, a dictionary with number keys, a date and data.
Data recordArchive() {
  auto root = record(1, "ROOT");
  auto child = record(2, "CHILD");
  // The same child is also the first element of the list below, so the archive has to hold one
  // object with two references to it.
  root->child = child;
  root->list = Array{child, "text", Dictionary{{1, NSDate(5)}, {"d", Data{1, 2, 3}}}, Array{3.5, true}};
  return NSKeyedArchiver::archivedDataWithRootObject(root);
}

// The seed archives of the randomized test: both ways of writing, and every kind of object.
std::vector<Data> validArchives() {
  std::vector<Data> archives{recordArchive()};
  // Carries a complete archive as plain data inside another one.
  archives.push_back(NSKeyedArchiver::archivedDataWithRootObject(
      Dictionary{{"gameSave", recordArchive()}, {"playerData", Data{0, 1}}, {7, Array{"a", "a", NSDate(1)}}}));
  Data multiKey;
  // The second way of writing: several values under keys of their own instead of one root object.
  // decodeEverything asks for these same three keys.
  NSKeyedArchiver archiver;
  archiver.initForWritingWithMutableData(multiKey);
  archiver.encodeObject_forKey(Dictionary{{"watts", 3}, {"list", Array{record(4, "W"), record(5, "X")}}}, "vorlixdata");
  // 2^40 needs more than 32 bits, so the integer is stored in its wide form.
  archiver.encodeInt64_forKey(1LL << 40, "big");
  archiver.encodeBytes_length_forKey("abc", 4, "bytes");
  // Has to come before multiKey is copied into the list, since the archiver writes its output
  // there.
  archiver.finishEncoding();
  archives.push_back(multiKey);
  // Listed twice in one array, next to a record with an empty word and a null element.
  auto shared = record(6, "SHARED");
  archives.push_back(NSKeyedArchiver::archivedDataWithRootObject(Array{shared, shared, record(7, ""), Value()}));
  return archives;
}

// Decodes the bytes both ways a caller does and touches everything that comes out.
void decodeEverything(const Data& data) {
  // Makes no claim about whether the bytes decode, as random damage may leave an archive intact.
  // It only demands that a decoded object comes without an error text.
  std::string error;
  const Value root = NSKeyedUnarchiver::unarchiveObjectWithData(data, &error);
  if (!root.isNull()) {
    EXPECT_EQ(error, "");
  }
  (void)root.description();

  NSKeyedUnarchiver unarchiver;
  // Bytes refused here end the check; the keyed reads below need an unarchiver that accepted its
  // data.
  if (!unarchiver.initForReadingWithData(data)) return;
  (void)unarchiver.decodeObjectForKey("vorlixdata").description();
  (void)unarchiver.decodeInt64ForKey("big");
  std::size_t length = 0;
  const std::uint8_t* bytes = unarchiver.decodeBytesForKey_returnedLength("bytes", &length);
  if (bytes) {
    // Building the string reads every byte the decoder promised, so under AddressSanitizer a
    // length beyond the buffer shows up here. The comparison itself would hold anyway.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length).size(), length);
  }
  unarchiver.finishDecoding();
}

// --- Editing an archive at the property-list level ---

struct Archive {
  // Owns the whole tree; the nodes handed out below are borrowed from it and must not be freed.
  // The methods are const yet the tree can be edited through them, since only the pointer is
  // constant.
  PlistPtr root;
  plist_t top() const { return plist_dict_get_item(static_cast<plist_t>(root.get()), "$top"); }
  plist_t objects() const { return plist_dict_get_item(static_cast<plist_t>(root.get()), "$objects"); }
  std::uint32_t count() const { return plist_array_get_size(objects()); }
  // Objects refer to one another by index into $objects, so following a reference means reading
  // its UID and looking up that element.
  plist_t object(std::uint64_t uid) const { return plist_array_get_item(objects(), static_cast<std::uint32_t>(uid)); }
  static std::uint64_t uid(plist_t reference) {
    std::uint64_t v = 0;
    plist_get_uid_val(reference, &v);
    return v;
  }
  std::uint64_t rootUid() const { return uid(plist_dict_get_item(top(), "root")); }
  plist_t rootObject() const { return object(rootUid()); }
  // The array takes over the node, and the returned index is the UID by which other objects can
  // refer to it.
  std::uint32_t append(plist_t node) const {
    plist_array_append_item(objects(), node);
    return count() - 1;
  }
};

// Meant for archives that are still whole: the accessors above expect the root to be there.
Archive parse(const Data& data) {
  plist_t root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(data.data()), static_cast<std::uint32_t>(data.size()), &root);
  return Archive{PlistPtr(root)};
}

Data serialize(const Archive& archive) {
  char* bytes = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(static_cast<plist_t>(archive.root.get()), &bytes, &length);
  // Copied out because the buffer belongs to libplist and is given back to it on the next line.
  Data out(bytes, bytes + length);
  plist_to_bin_free(bytes);
  return out;
}

// Starts from a fresh archive each time, so edits never add up. The result is written by libplist
// and is therefore a well-formed property list whose archive structure alone is wrong.
Data edited(const std::function<void(const Archive&)>& edit) {
  const Archive archive = parse(recordArchive());
  edit(archive);
  return serialize(archive);
}

// Each new UID node passes to the list, and the list to whichever container the caller puts it in.
plist_t arrayOfUids(std::initializer_list<std::uint64_t> uids) {
  plist_t list = plist_new_array();
  for (std::uint64_t u : uids) plist_array_append_item(list, plist_new_uid(u));
  return list;
}

// A chain of `length` arrays, each holding `fanOut` references to the next; the root refers to
// the first.
void chainOfArrays(const Archive& a, int length, int fanOut) {
  const std::uint32_t first = a.count();
  // The class entry is appended after all the arrays, but its index is known beforehand: with 20
  // objects present and a length of 3, the arrays become 20, 21 and 22 and the class 23. Appending
  // anything else in between would break these references.
  const std::uint32_t arrayClass = first + static_cast<std::uint32_t>(length);
  for (int i = 0; i < length; ++i) {
    plist_t list = plist_new_array();
    // The last array has no successor, as the next index is already the class, so it refers to
    // entry 0, $null, instead.
    for (int j = 0; j < fanOut; ++j) plist_array_append_item(list, plist_new_uid(first + i + 1u == arrayClass ? 0 : first + i + 1u));
    plist_t array = plist_new_dict();
    plist_dict_set_item(array, "NS.objects", list);
    plist_dict_set_item(array, "$class", plist_new_uid(arrayClass));
    a.append(array);
  }
  plist_t cls = plist_new_dict();
  plist_dict_set_item(cls, "$classname", plist_new_string("NSArray"));
  a.append(cls);
  // Setting the key again replaces the old root reference; the former objects stay in the archive
  // but are no longer what the root leads to.
  plist_dict_set_item(a.top(), "root", plist_new_uid(first));
}

// --- Writing raw binary property lists, for damage below libplist ---

// Objects given as their encoded bytes with one-byte references; adds header, two-byte offset
// table and trailer.
Data binaryPlist(const std::vector<Data>& objects, std::uint64_t top = 0) {
  Data out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<std::size_t> offsets;
  for (const Data& o : objects) {
    // Noted before the bytes are added, so each offset points at its object's marker; the first is
    // 8, right after the header.
    offsets.push_back(out.size());
    out.insert(out.end(), o.begin(), o.end());
  }
  const std::size_t table = out.size();
  for (std::size_t offset : offsets) {
    // High byte first, as everywhere in this format. Two bytes can address offsets up to 65535,
    // far more than these cases need.
    out.push_back(static_cast<std::uint8_t>(offset >> 8));
    out.push_back(static_cast<std::uint8_t>(offset));
  }
  const auto put64 = [&](std::uint64_t v) {
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  // The last two of these eight bytes give the widths used above: two bytes for an offset, one for
  // a reference. With the three numbers that follow, the trailer is 32 bytes long.
  out.insert(out.end(), {0, 0, 0, 0, 0, 0, 2, 1});
  put64(objects.size());
  put64(top);
  put64(table);
  return out;
}

Data arrayObject(const std::vector<std::uint8_t>& refs) {
  Data o;
  // Up to 14 elements, the count sits in the low half of the marker: 14 references give 0xAE. From
  // 15 on, that half is 0xF and the count follows as a one-byte integer, so 255 is the limit here.
  if (refs.size() < 15) {
    o.push_back(static_cast<std::uint8_t>(0xA0 | refs.size()));
  } else {
    o = {0xAF, 0x10, static_cast<std::uint8_t>(refs.size())};
  }
  o.insert(o.end(), refs.begin(), refs.end());
  return o;
}

// Demands both halves of a refusal: no value, and a reason for it. A null result with an empty
// error text fails as well.
void expectRefused(const Data& data, const std::string& what) {
  std::string error;
  const Value v = NSKeyedUnarchiver::unarchiveObjectWithData(data, &error);
  EXPECT_TRUE(v.isNull()) << what << ": decoded " << v.description();
  EXPECT_NE(error, "") << what;
}

}  // namespace

TEST(KeyedArchiveDamage, BrokenPropertyListsAreRefusedBeforeParsing) {
  ASSERT_TRUE(damageRecordRegistered);
  std::vector<Data> exponential;  // 30 arrays of 14 references to the next: 14^30 nodes
  for (std::uint8_t i = 0; i < 30; ++i) exponential.push_back(arrayObject(std::vector<std::uint8_t>(14, i + 1)));
  // Object 30, the integer the last array refers to. With it every reference is in range, so the
  // expansion is the only thing left to refuse.
  exponential.push_back({0x10, 0x05});
  std::vector<Data> deep;
  // One reference per array, so nothing multiplies: 60 levels and a final integer test the depth
  // alone.
  for (std::uint8_t i = 0; i < 60; ++i) deep.push_back(arrayObject({static_cast<std::uint8_t>(i + 1)}));
  deep.push_back({0x10, 0x05});
  Data hugeTrailer = binaryPlist({{0x10, 0x01}});
  // The trailer is the last 32 bytes, and the eight from 24 before the end hold the object count;
  // the file thus claims 2^64 - 1 objects while holding one.
  for (std::size_t i = hugeTrailer.size() - 24; i < hugeTrailer.size() - 16; ++i) hugeTrailer[i] = 0xFF;

  // Counts are spelled out by hand in some rows. The bytes 0x13, 0x10 and seven zeros make 0x10 <<
  // 56 = 2^60 elements in a file that holds none of them, and the string claims 0xFFFF = 65535
  // characters but has one. A decoder has to compare such a count with the bytes present before it
  // reserves memory.
  const struct {
    const char* what;
    Data bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", Data{'b', 'p', 'l', 'i', 's', 't', '0', '0'}},
      {"XML text", Data{'<', '?', 'x', 'm', 'l', ' ', 'v', 'e', 'r', 's', 'i', 'o', 'n', '=', '"', '1', '"', '?', '>'}},
      {"shared references expanding exponentially", binaryPlist(exponential)},
      {"array holding itself", binaryPlist({arrayObject({0})})},
      {"two arrays holding each other", binaryPlist({arrayObject({1}), arrayObject({0})})},
      {"nesting too deep", binaryPlist(deep)},
      {"reference out of range", binaryPlist({arrayObject({9})})},
      {"top object out of range", binaryPlist({{0x10, 0x01}}, 5)},
      {"array claiming 2^60 elements", binaryPlist({{0xAF, 0x13, 0x10, 0, 0, 0, 0, 0, 0, 0}})},
      {"string longer than the file", binaryPlist({{0x5F, 0x11, 0xFF, 0xFF, 'a'}})},
      {"dictionary with a number key", binaryPlist({{0xD1, 1, 1}, {0x10, 0x01}})},
      {"16-byte integer", binaryPlist({{0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}})},
      {"set", binaryPlist({{0xC0}})},
      {"object count in the trailer too large", hugeTrailer},
  };
  for (const auto& c : cases) expectRefused(c.bytes, c.what);
}

TEST(KeyedArchiveDamage, DamagedArchiveStructureIsRefused) {
  // Every edit runs on its own copy of the archive through edited(), so the order of the rows has
  // no effect.
  const struct {
    const char* what;
    std::function<void(const Archive&)> edit;
  } cases[] = {
      {"root reference out of range", [](const Archive& a) { plist_dict_set_item(a.top(), "root", plist_new_uid(a.count() + 5)); }},
      {"root reference far out of range", [](const Archive& a) { plist_dict_set_item(a.top(), "root", plist_new_uid(0xFFFFFFFFULL)); }},
      {"record that is its own child",
       [](const Archive& a) { plist_dict_set_item(a.rootObject(), "child", plist_new_uid(a.rootUid())); }},
      {"child whose child is the root",
       [](const Archive& a) {
         // The root holds only a reference, so the child's own entry has to be looked up first.
         // Pointing that entry back at the root closes a cycle of two objects.
         plist_t child = a.object(Archive::uid(plist_dict_get_item(a.rootObject(), "child")));
         plist_dict_set_item(child, "child", plist_new_uid(a.rootUid()));
       }},
      {"array holding itself",
       [](const Archive& a) {
         const std::uint64_t list = Archive::uid(plist_dict_get_item(a.rootObject(), "list"));
         // The array's only element is now its own index.
         plist_dict_set_item(a.object(list), "NS.objects", arrayOfUids({list}));
       }},
      {"unknown class", [](const Archive& a) {
         // Renames the class entry itself; the root's reference to it stays valid, so only the
         // lookup by name can fail.
         plist_t cls = a.object(Archive::uid(plist_dict_get_item(a.rootObject(), "$class")));
         plist_dict_set_item(cls, "$classname", plist_new_string("NoSuchClass"));
       }},
      {"class reference that is a number", [](const Archive& a) { plist_dict_set_item(a.rootObject(), "$class", plist_new_uint(3)); }},
      {"class reference to $null", [](const Archive& a) { plist_dict_set_item(a.rootObject(), "$class", plist_new_uid(0)); }},
      {"instance without a class", [](const Archive& a) { plist_dict_remove_item(a.rootObject(), "$class"); }},
      {"first object not $null", [](const Archive& a) { plist_array_set_item(a.objects(), plist_new_string("x"), 0); }},
      {"another archiver", [](const Archive& a) {
         plist_dict_set_item(static_cast<plist_t>(a.root.get()), "$archiver", plist_new_string("Other"));
       }},
      {"no $top", [](const Archive& a) { plist_dict_remove_item(static_cast<plist_t>(a.root.get()), "$top"); }},
      {"$objects not an array", [](const Archive& a) {
         plist_dict_set_item(static_cast<plist_t>(a.root.get()), "$objects", plist_new_dict());
       }},
      {"dictionary with more keys than objects",
       [](const Archive& a) {
         // Appended empty and filled in place afterwards, because its index is needed for the root
         // reference below.
         const std::uint64_t uid = a.append(plist_new_dict());
         plist_t dict = a.object(uid);
         // Two keys against one object: pairing them by position would read past the end of the
         // shorter list.
         plist_dict_set_item(dict, "NS.keys", arrayOfUids({1, 1}));
         plist_dict_set_item(dict, "NS.objects", arrayOfUids({1}));
         plist_t cls = plist_new_dict();
         plist_dict_set_item(cls, "$classname", plist_new_string("NSDictionary"));
         // The class entry is appended while the argument is evaluated, and the index that comes
         // back becomes the reference.
         plist_dict_set_item(dict, "$class", plist_new_uid(a.append(cls)));
         plist_dict_set_item(a.top(), "root", plist_new_uid(uid));
       }},
      {"dictionary key that is no object",
       [](const Archive& a) {
         const std::uint64_t uid = a.append(plist_new_dict());
         plist_t dict = a.object(uid);
         // Entry 0 is $null, so the key is a null although the reference itself is in range.
         plist_dict_set_item(dict, "NS.keys", arrayOfUids({0}));
         plist_dict_set_item(dict, "NS.objects", arrayOfUids({1}));
         plist_t cls = plist_new_dict();
         plist_dict_set_item(cls, "$classname", plist_new_string("NSMutableDictionary"));
         plist_dict_set_item(dict, "$class", plist_new_uid(a.append(cls)));
         plist_dict_set_item(a.top(), "root", plist_new_uid(uid));
       }},
      {"date whose time is text",
       [](const Archive& a) {
         plist_t date = plist_new_dict();
         plist_dict_set_item(date, "NS.time", plist_new_string("noon"));
         plist_t cls = plist_new_dict();
         plist_dict_set_item(cls, "$classname", plist_new_string("NSDate"));
         plist_dict_set_item(date, "$class", plist_new_uid(a.append(cls)));
         // The bad date hangs below the root's list, not at the top, so one faulty field deep
         // inside has to refuse the whole archive.
         plist_dict_set_item(a.rootObject(), "list", plist_new_uid(a.append(date)));
       }},
      {"object that is a bare array",
       [](const Archive& a) { plist_dict_set_item(a.rootObject(), "list", plist_new_uid(a.append(arrayOfUids({1})))); }},
      {"array element that is not a reference",
       [](const Archive& a) {
         const std::uint64_t list = Archive::uid(plist_dict_get_item(a.rootObject(), "list"));
         plist_t elements = plist_new_array();
         // A plain integer with the value 1, which would be a valid index if it were taken for a
         // reference.
         plist_array_append_item(elements, plist_new_uint(1));
         plist_dict_set_item(a.object(list), "NS.objects", elements);
       }},
      {"arrays nested deeper than allowed", [](const Archive& a) { chainOfArrays(a, KeyedArchiveFormat::kMaximumDepth + 10, 1); }},
      {"shared arrays expanding exponentially", [](const Archive& a) { chainOfArrays(a, 40, 16); }},
      // 2^13 copies of the last array from about a kilobyte: fewer values than the allowance of
      // any archive has units, but every copied value takes memory the archive never paid for.
      {"shared arrays copied out beyond the archive's size", [](const Archive& a) { chainOfArrays(a, 13, 2); }},
  };
  for (const auto& c : cases) expectRefused(edited(c.edit), c.what);

  // The undamaged archive itself decodes, so the refusals above are the damage's doing.
  const auto back = NSKeyedUnarchiver::unarchiveObjectWithData(recordArchive()).objectAs<DamageRecord>();
  ASSERT_NE(back, nullptr);
  // Six characters: the five letters and the zero that encodeWithCoder stored with them.
  EXPECT_EQ(back->child->word, std::string("CHILD", 6));
  // Compares identity, not content: two references to one archived object must decode to a single
  // instance.
  EXPECT_EQ(back->list.objectAtIndex(0).object(), back->child);
}

TEST(KeyedArchiveDamage, RandomByteDamageNeverCrashes) {
  const std::vector<Data> archives = validArchives();
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    // Seeded with the loop number, so a failure can be replayed from the seed that SCOPED_TRACE
    // prints.
    std::mt19937 random(seed);
    Data data = archives[seed % archives.size()];
    // Refers to data, so it picks from the current size; data must not be empty when it is called.
    const auto anywhere = [&] { return std::uniform_int_distribution<std::size_t>(0, data.size() - 1)(random); };
    switch (seed % 4) {
      case 0:  // cut short
        // The new length is between 0 and one less than the old, so at least one byte is lost and
        // the file may end up empty.
        data.resize(anywhere());
        break;
      case 1:  // a few flipped bits
        // One to four flips, since the loop also runs for i = 0; two of them may hit the same bit
        // and cancel out.
        for (int i = random() % 4; i >= 0; --i) data[anywhere()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
      case 2: {  // markers and lengths turned into large or extended ones
        static const std::uint8_t kBytes[] = {0xAF, 0xDF, 0x5F, 0x4F, 0x8F, 0x13, 0x1F, 0xFF, 0x00, 0x80};
        for (int i = random() % 3; i >= 0; --i) data[anywhere()] = kBytes[random() % std::size(kBytes)];
        break;
      }
      default: {  // the trailer's sizes, counts and offsets
        // Skips the first six bytes of the 32-byte trailer and picks one of the remaining 26, so
        // the furthest index is the last byte of the file.
        const std::size_t at = data.size() - 32 + 6 + random() % 26;
        data[at] = static_cast<std::uint8_t>(random());
        break;
      }
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    decodeEverything(data);
  }
}

TEST(KeyedArchiveDamage, RandomStructuralDamageNeverCrashes) {
  const std::vector<Data> archives = validArchives();
  for (std::uint32_t seed = 0; seed < 1500; ++seed) {
    std::mt19937 random(seed);
    const Archive archive = parse(archives[seed % archives.size()]);

    // Every place a node sits: (container, key or index).
    struct Slot {
      plist_t parent;
      // Used when the parent is a dictionary, the index when it is an array; the type of the
      // parent decides, and the other field stays empty or 0.
      std::string key;
      std::uint32_t index;
    };
    std::vector<Slot> slots;
    // A std::function, because the lambda has to call itself by name. The recursion ends because
    // references are plain UID leaves here, so even a cyclic archive is a finite tree at this
    // level.
    const std::function<void(plist_t)> collect = [&](plist_t node) {
      if (plist_get_node_type(node) == PLIST_ARRAY) {
        for (std::uint32_t i = 0; i < plist_array_get_size(node); ++i) {
          slots.push_back({node, {}, i});
          collect(plist_array_get_item(node, i));
        }
      } else if (plist_get_node_type(node) == PLIST_DICT) {
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        char* key = nullptr;
        plist_t value = nullptr;
        // A null value marks the end of the dictionary.
        for (plist_dict_next_item(node, it, &key, &value); value; plist_dict_next_item(node, it, &key, &value)) {
          slots.push_back({node, key, 0});
          // The slot has made its own copy of the key by now, and the caller has to free the one
          // libplist returned.
          free(key);
          collect(value);
        }
        std::free(it);
      }
    };
    collect(static_cast<plist_t>(archive.root.get()));

    const std::uint64_t count = archive.count();
    // The edges of the valid range, count - 1 and count, and values wider than 32 bits: 2^32 would
    // turn into 0, a valid index, if it were cut to 32 bits on the way.
    const std::uint64_t uids[] = {0, 1, count - 1, count, count + 1, 1ULL << 32, ~0ULL};
    // One to three edits. After the first, only slots with the same parent are kept, so the others
    // land in that same container and may even replace the first replacement.
    for (int edits = 1 + random() % 3; edits > 0; --edits) {
      const Slot slot = slots[random() % slots.size()];
      plist_t replacement = nullptr;
      switch (random() % 8) {
        case 0:
        case 1: replacement = plist_new_uid(uids[random() % std::size(uids)]); break;
        case 2: replacement = plist_new_uid(random() % count); break;  // in range, maybe a cycle
        case 3: replacement = plist_new_uint(random()); break;
        case 4: replacement = plist_new_string("$null"); break;
        case 5: replacement = plist_new_dict(); break;
        case 6: replacement = arrayOfUids({random() % count, random() % count}); break;
        // The length is given because the data starts with a zero byte, where a C string would
        // end.
        default: replacement = plist_new_data("\0\1", 2); break;
      }
      // Either call hands the replacement to the tree and frees the node that was there, along
      // with everything below it.
      if (plist_get_node_type(slot.parent) == PLIST_DICT) {
        plist_dict_set_item(slot.parent, slot.key.c_str(), replacement);
      } else {
        plist_array_set_item(slot.parent, replacement, slot.index);
      }
      // The slot list points into what was replaced: edit again only through the top.
      slots.erase(std::remove_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.parent != slot.parent; }), slots.end());
      if (slots.empty()) break;
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Written out by libplist again, so the bytes are well formed and the damage reaches the
    // archive decoder instead of being stopped at the property-list level.
    decodeEverything(serialize(archive));
  }
}

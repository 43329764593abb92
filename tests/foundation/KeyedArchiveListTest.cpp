// A keyed archive of a list taken apart into its elements' archives and put together again on
// the property list's bytes: what the parts and the list decode to, and what is refused.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <plist/plist.h>

#include "KeyedArchiveList.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"

namespace {

// Elements of the shapes a game holds: strings shared between elements, nested collections,
// data, numbers of every width, a dictionary, an empty array, and text past 15 characters
// (whose length follows the marker).
std::vector<Value> elementValues() {
  std::vector<Value> values;
  for (int e = 0; e < 40; ++e) {
    Array row;
    for (int k = 0; k < 20; ++k) row.push_back(Value(std::string("tile ") + static_cast<char>('a' + (e + k) % 26)));
    Dictionary fields{{Value("matchID"), Value("M:" + std::to_string(e))},
                      {Value("score"), Value(static_cast<std::int64_t>(e) * 1000003)},
                      {Value("big"), Value(std::int64_t{1} << 40)},
                      {Value("ratio"), Value(e / 7.0)},
                      {Value("data"), Value(Data(static_cast<std::size_t>(e + 1), static_cast<std::uint8_t>(e)))},
                      {Value("row"), Value(std::move(row))},
                      {Value("none"), Value(Array{})},
                      {Value("a long name past fifteen characters"), Value("shared")}};
    values.emplace_back(std::move(fields));
  }
  return values;
}

std::vector<std::shared_ptr<const Data>> archivesOf(const std::vector<Value>& values) {
  std::vector<std::shared_ptr<const Data>> archives;
  for (const Value& v : values) archives.push_back(std::make_shared<const Data>(NSKeyedArchiver::archivedDataWithRootObject(v)));
  return archives;
}

TEST(KeyedArchiveList, AJoinedListDecodesAsTheArrayOfItsElementsAndSplitsBackIntoThem) {
  const std::vector<Value> values = elementValues();
  const Data list = KeyedArchiveList::join(archivesOf(values));
  ASSERT_FALSE(list.empty());
  // Read whole, as a start of any release reads it: one keyed archive of an array.
  std::string why;
  const Value whole = NSKeyedUnarchiver::unarchiveObjectWithData(list, &why);
  ASSERT_TRUE(whole.isArray()) << why;
  ASSERT_EQ(whole.array().size(), values.size());
  for (std::size_t e = 0; e < values.size(); ++e) EXPECT_EQ(whole.array()[e], values[e]) << e;
  // Each part decodes as its element, and a list made of the parts again splits into the very
  // same bytes.
  const auto parts = KeyedArchiveList::split(list, &why);
  ASSERT_TRUE(parts) << why;
  ASSERT_EQ(parts->size(), values.size());
  std::vector<std::shared_ptr<const Data>> again;
  for (std::size_t e = 0; e < values.size(); ++e) {
    EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithData((*parts)[e]), values[e]) << e;
    again.push_back(std::make_shared<const Data>((*parts)[e]));
  }
  const auto partsAgain = KeyedArchiveList::split(KeyedArchiveList::join(again));
  ASSERT_TRUE(partsAgain);
  EXPECT_EQ(*partsAgain, *parts);
  // Less than a copy of the elements' bytes: no tree, no object written twice, and the keys and
  // texts the elements share written once.
  std::size_t elementBytes = 0;
  for (const auto& a : archivesOf(values)) elementBytes += a->size();
  EXPECT_LT(list.size(), elementBytes * 2 / 3) << elementBytes;
}

TEST(KeyedArchiveList, AListOfManyElementsWidensItsReferences) {
  // Past 65,536 objects the references take more than two bytes.
  std::vector<Value> values;
  for (int e = 0; e < 2200; ++e) {
    Array items;
    for (int k = 0; k < 30; ++k) items.push_back(Value("e" + std::to_string(e) + "k" + std::to_string(k)));
    values.emplace_back(std::move(items));
  }
  const Data list = KeyedArchiveList::join(archivesOf(values));
  const Value whole = NSKeyedUnarchiver::unarchiveObjectWithData(list);
  ASSERT_TRUE(whole.isArray());
  ASSERT_EQ(whole.array().size(), values.size());
  EXPECT_EQ(whole.array().back(), values.back());
  const auto parts = KeyedArchiveList::split(list);
  ASSERT_TRUE(parts);
  EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithData(parts->at(1234)), values[1234]);
  // The list and each part are made in one buffer of about their size: the parts are held for
  // the whole session, and a buffer grown by doubling held up to twice a list of megabytes (the
  // list's bound counts each UID at its widest, which the pages left untouched do not cost).
  EXPECT_LE(list.capacity(), list.size() * 5 / 4);
  for (const Data& part : *parts) ASSERT_LE(part.capacity(), part.size() * 21 / 20) << part.size();
}

// An archive whose root dictionary holds a UID `uid` past its objects, written by libplist.
Data archiveReferringTo(std::uint64_t uid) {
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, "$archiver", plist_new_string("NSKeyedArchiver"));
  plist_dict_set_item(root, "$version", plist_new_uint(100000));
  plist_t top = plist_new_dict();
  plist_dict_set_item(top, "root", plist_new_uid(1));
  plist_dict_set_item(root, "$top", top);
  plist_t objects = plist_new_array();
  plist_array_append_item(objects, plist_new_string("$null"));
  plist_t instance = plist_new_dict();
  plist_dict_set_item(instance, "NS.objects", plist_new_uid(uid));
  plist_array_append_item(objects, instance);
  plist_dict_set_item(root, "$objects", objects);
  char* bytes = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(root, &bytes, &length);
  Data data(bytes, bytes + length);
  plist_to_bin_free(bytes);
  plist_free(root);
  return data;
}

TEST(KeyedArchiveList, ElementsAndListsThatReferPastTheirObjectsOrAreNoArchivesAreRefused) {
  const Data good = NSKeyedArchiver::archivedDataWithRootObject(Value("fine"));
  const struct {
    const char* what;
    std::shared_ptr<const Data> element;
  } joins[] = {
      {"a reference past the objects", std::make_shared<const Data>(archiveReferringTo(2))},
      {"a reference far past them", std::make_shared<const Data>(archiveReferringTo(0xFFFFFFFF))},
      {"no property list", std::make_shared<const Data>(Data{'b', 'p', 'l', 'i', 's', 't'})},
      {"a property list cut short", std::make_shared<const Data>(Data(good.begin(), good.end() - 9))},
      {"no element at all", nullptr},
  };
  for (const auto& c : joins) {
    std::string why;
    const auto elements = std::vector<std::shared_ptr<const Data>>{std::make_shared<const Data>(good), c.element};
    EXPECT_TRUE(KeyedArchiveList::join(elements, &why).empty()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  const struct {
    const char* what;
    Data list;
  } splits[] = {
      {"a list referring past its objects", archiveReferringTo(5)},
      {"a list whose root is no array", good},
      {"bytes of no list", Data(40, 0x42)},
  };
  for (const auto& c : splits) {
    std::string why;
    EXPECT_FALSE(KeyedArchiveList::split(c.list, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

// An object that nothing refers to is never looked at by the check of the list's bytes: its
// offset may point anywhere. Fault mended: the split looked at every object for the references
// it holds, and read at such an offset, past the bytes (a damaged preferences file ended the
// start). It splits as the list without that object does.
TEST(KeyedArchiveList, AnObjectNothingRefersToIsNotReadWhereverItsOffsetPoints) {
  std::vector<Value> values = elementValues();
  values.resize(3);
  // Past 64 KB, so that offsets are four bytes wide: the one added points 4 GB away.
  values.emplace_back(Data(70'000, 7));
  const Data list = KeyedArchiveList::join(archivesOf(values));
  // One more entry at the end of the offset table, the trailer after it counting it.
  const std::size_t trailer = list.size() - 32;
  const std::size_t width = list[trailer + 6];
  ASSERT_EQ(width, 4u);
  Data damaged(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(trailer));
  damaged.insert(damaged.end(), width, 0xFF);
  damaged.insert(damaged.end(), list.begin() + static_cast<std::ptrdiff_t>(trailer), list.end());
  std::uint64_t count = 0;
  for (std::size_t k = 0; k < 8; ++k) count = count << 8 | damaged[damaged.size() - 24 + k];
  ++count;
  for (std::size_t k = 0; k < 8; ++k) damaged[damaged.size() - 24 + k] = static_cast<std::uint8_t>(count >> (56 - 8 * k));
  std::string why;
  const auto parts = KeyedArchiveList::split(damaged, &why);
  ASSERT_TRUE(parts) << why;
  ASSERT_EQ(parts->size(), values.size());
  for (std::size_t e = 0; e < values.size(); ++e)
    EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithData((*parts)[e]), values[e]) << e;
}

TEST(KeyedArchiveList, RandomDamageToAListNeverCrashesASplitOrAJoinOfItsParts) {
  std::vector<Value> values = elementValues();
  values.resize(6);
  const Data list = KeyedArchiveList::join(archivesOf(values));
  std::mt19937 random(87);
  for (int round = 0; round < 3000; ++round) {
    Data damaged = list;
    for (int hit = 0, hits = 1 + round % 4; hit < hits; ++hit)
      damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    const auto parts = KeyedArchiveList::split(damaged);
    if (!parts) continue;
    std::vector<std::shared_ptr<const Data>> again;
    for (const Data& part : *parts)
      if (!part.empty()) again.push_back(std::make_shared<const Data>(part));
    // Parts of a list that split decode or are refused; joined again, they are a list.
    const Data joined = KeyedArchiveList::join(again);
    if (!joined.empty()) EXPECT_TRUE(KeyedArchiveList::split(joined)) << round;
  }
}

}  // namespace

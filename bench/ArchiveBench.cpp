// Archiving and unarchiving a record the size of a game record: about 60 keys of integers,
// flags, floats, a C string, a string and a nested archive, as the end-of-move save writes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>

#include "NSCoding.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"

namespace {

// With the 6 flags, 3 floats, the C string, the match ID and the nested archive this makes 60
// keys.
constexpr int kIntegerKeys = 48;
constexpr int kFlagKeys = 6;
constexpr int kFloatKeys = 3;

// Built once and kept, so the timed loops do not pay for making these names. The flag and ratio
// names are built on every call and do count in the time.
const std::array<std::string, kIntegerKeys>& integerKeys() {
  static const auto keys = [] {
    std::array<std::string, kIntegerKeys> k;
    for (int i = 0; i < kIntegerKeys; ++i) k[i] = "counter" + std::to_string(i);
    return k;
  }();
  return keys;
}

class BenchRecord : public NSObject, public NSCoding {
 public:
  std::string className() const override { return "ArchiveBenchRecord"; }

  std::array<int, kIntegerKeys> counters{};
  std::array<bool, kFlagKeys> flags{};
  std::array<float, kFloatKeys> ratios{};
  std::string word = "QUIXOTIC";
  std::string matchID = "match-0123456789";
  Data foundList;

  // Keys and types must match initWithCoder exactly, as values are found again by name.
  void encodeWithCoder(NSCoder& coder) const override {
    for (int i = 0; i < kIntegerKeys; ++i) coder.encodeInt_forKey(counters[i], integerKeys()[i]);
    for (int i = 0; i < kFlagKeys; ++i) coder.encodeBool_forKey(flags[i], "flag" + std::to_string(i));
    for (int i = 0; i < kFloatKeys; ++i) coder.encodeFloat_forKey(ratios[i], "ratio" + std::to_string(i));
    // The extra byte stores the terminating zero: "QUIXOTIC" takes 9 bytes for 8 letters.
    coder.encodeBytes_length_forKey(word.c_str(), word.size() + 1, "word");
    coder.encodeObject_forKey(matchID, "matchID");
    coder.encodeObject_forKey(foundList, "foundList");
  }

  bool initWithCoder(NSCoder& coder) override {
    for (int i = 0; i < kIntegerKeys; ++i) counters[i] = coder.decodeIntForKey(integerKeys()[i]);
    for (int i = 0; i < kFlagKeys; ++i) flags[i] = coder.decodeBoolForKey("flag" + std::to_string(i));
    for (int i = 0; i < kFloatKeys; ++i) ratios[i] = coder.decodeFloatForKey("ratio" + std::to_string(i));
    std::size_t length = 0;
    const std::uint8_t* bytes = coder.decodeBytesForKey_returnedLength("word", &length);
    const auto* text = reinterpret_cast<const char*>(bytes);
    // strnlen stops at the stored zero but never reads beyond length, so bytes without a
    // terminator are also handled; a null pointer gives an empty word.
    word = text ? std::string(text, strnlen(text, length)) : std::string();
    matchID = coder.decodeObjectForKey("matchID").string();
    foundList = coder.decodeObjectForKey("foundList").data();
    return true;
  }
};

// The name has to equal className(), which ties the archived object to this class. Registration
// happens during static initialisation, before any benchmark runs.
const bool registered = NSCoding::registerClass<BenchRecord>("ArchiveBenchRecord");

Ref<BenchRecord> sampleRecord() {
  auto record = std::make_shared<BenchRecord>();
  // Spreads the integers from 0 to 47 * 37 = 1739 instead of archiving one repeated value.
  for (int i = 0; i < kIntegerKeys; ++i) record->counters[i] = i * 37;
  record->flags[1] = true;
  record->ratios = {0.5f, 1.25f, 3.0f};
  record->foundList = NSKeyedArchiver::archivedDataWithRootObject(Array{"ONE", "TWO", "THREE"});
  return record;
}

void BM_ArchiveRecord(benchmark::State& state) {
  const Value record = sampleRecord();
  for (auto _ : state) benchmark::DoNotOptimize(NSKeyedArchiver::archivedDataWithRootObject(record));
}
BENCHMARK(BM_ArchiveRecord);

void BM_UnarchiveRecord(benchmark::State& state) {
  // SkipWithError does not leave the function; it makes the timed loop below run no iterations.
  if (!registered) state.SkipWithError("the record class is not registered");
  const Data data = NSKeyedArchiver::archivedDataWithRootObject(sampleRecord());
  for (auto _ : state) benchmark::DoNotOptimize(NSKeyedUnarchiver::unarchiveObjectWithData(data));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_UnarchiveRecord);

// Lists nested as deep as the argument, side by side, about 24,000 of them in all: the time per
// list should not grow with the depth (it did with its square while every level kept a copy).
void BM_UnarchiveNestedLists(benchmark::State& state) {
  // Divides evenly by both depths used: 6000 chains of 4 or 200 chains of 120, so both runs
  // unarchive the same number of lists.
  constexpr int kLists = 24000;
  const auto depth = static_cast<int>(state.range(0));
  Array lists;
  for (int chain = 0; chain < kLists / depth; ++chain) {
    // The innermost list comes first and each pass wraps it once more; depth 4 means one empty
    // list and three wraps.
    Value level = Value(Array{});
    for (int d = 1; d < depth; ++d) level = Value(Array{std::move(level)});
    lists.push_back(std::move(level));
  }
  const Data data = NSKeyedArchiver::archivedDataWithRootObject(Value(std::move(lists)));
  for (auto _ : state) benchmark::DoNotOptimize(NSKeyedUnarchiver::unarchiveObjectWithData(data));
  // Multiplies back from the chains really built, so a depth that does not divide 24000 would
  // still be counted correctly. The outer list holding the chains is left out.
  state.SetItemsProcessed(state.iterations() * (kLists / depth) * depth);
  state.counters["archiveKB"] = static_cast<double>(data.size()) / 1024;
}
BENCHMARK(BM_UnarchiveNestedLists)->Arg(4)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

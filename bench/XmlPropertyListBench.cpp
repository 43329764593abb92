// Reading XML property lists whose size lies in escapes and CDATA sections, by the game's own
// reader (NSPropertyListSerialization) and by libplist's, which the game used before: the
// time per piece of the game's stays flat as the string grows, libplist's grows with the
// length of the string (it moves the rest of the text down at every reference).
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <string>
#include <string_view>

#include "NSPropertyListSerialization.h"

namespace {

Data stringOf(std::string_view piece, std::int64_t times) {
  std::string text = "<?xml version=\"1.0\"?><plist><dict><key>k</key><string>";
  for (std::int64_t i = 0; i < times; ++i) text += piece;
  text += "</string></dict></plist>";
  return Data(text.begin(), text.end());
}

constexpr std::string_view kPieces[] = {"&amp;", "<![CDATA[x]]>"};

void BM_ReadXmlString(benchmark::State& state) {
  const Data data = stringOf(kPieces[state.range(0)], state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(NSPropertyListSerialization::propertyListWithData(data));
  state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_ReadXmlString)->ArgsProduct({{0, 1}, {10'000, 40'000, 160'000, 1'000'000}})->Unit(benchmark::kMillisecond);

void BM_LibplistReadXmlString(benchmark::State& state) {
  const Data data = stringOf(kPieces[state.range(0)], state.range(1));
  for (auto _ : state) {
    plist_t root = nullptr;
    plist_from_xml(reinterpret_cast<const char*>(data.data()), static_cast<std::uint32_t>(data.size()), &root);
    benchmark::DoNotOptimize(root);
    plist_free(root);
  }
  state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_LibplistReadXmlString)->ArgsProduct({{0, 1}, {10'000, 40'000, 160'000}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

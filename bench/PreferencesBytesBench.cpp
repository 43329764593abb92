// What a save of the preferences costs before the disk: making their bytes, and copying their
// values, which is all a save written behind the game leaves to the main thread
// (NSUserDefaults::synchronizeBehind; the writer thread makes the bytes). Measured on the
// largest preferences the game accepts, about 61 MB: one value of data, and the most values a
// list may hold (200,000) of 300 bytes each.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "NSPropertyListSerialization.h"

namespace {

constexpr std::size_t kLargest = 61'000'000;

Dictionary preferences(std::int64_t shape) {
  Dictionary d{{Value("moves"), Value(12)}};
  if (shape == 0) {
    d[Value("savedGames")] = Value(Data(kLargest, 0x5A));
  } else {
    const auto count = static_cast<std::size_t>(NSPropertyListSerialization::kMaxObjects) - 10;
    Array list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) list.emplace_back(std::string(kLargest / count, 'a' + i % 26));
    d[Value("list")] = Value(std::move(list));
  }
  return d;
}

void BM_PreferencesBytes(benchmark::State& state) {
  const Dictionary values = preferences(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        NSPropertyListSerialization::dataWithPropertyList(Value(values), NSPropertyListSerialization::Format::Binary));
  state.SetLabel(state.range(0) == 0 ? "one 61 MB data value" : "200,000 strings, 61 MB");
}
BENCHMARK(BM_PreferencesBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PreferencesCopy(benchmark::State& state) {
  const Dictionary values = preferences(state.range(0));
  for (auto _ : state) {
    Dictionary copy = values;
    benchmark::DoNotOptimize(copy);
  }
  state.SetLabel(state.range(0) == 0 ? "one 61 MB data value" : "200,000 strings, 61 MB");
}
BENCHMARK(BM_PreferencesCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

// Reading long arrays from a property list and from a keyed archive: the time per element
// stays flat as the array grows (the preferences may hold a hundred thousand entries, and a
// chat list or a match turn from the other player is read at every start).
#include <benchmark/benchmark.h>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSPropertyListSerialization.h"

namespace {

Array numbers(std::int64_t count) {
  Array list;
  for (std::int64_t i = 0; i < count; ++i) list.push_back(Value(i));
  return list;
}

void BM_ReadPropertyListArray(benchmark::State& state) {
  const Data data = *NSPropertyListSerialization::dataWithPropertyList(Value(numbers(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(NSPropertyListSerialization::propertyListWithData(data));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadPropertyListArray)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_UnarchiveArray(benchmark::State& state) {
  const Data data = NSKeyedArchiver::archivedDataWithRootObject(Value(numbers(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(NSKeyedUnarchiver::unarchiveObjectWithData(data));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnarchiveArray)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace

BENCHMARK_MAIN();

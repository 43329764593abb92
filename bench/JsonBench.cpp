// Our JSON reader against a widely used one, on the two kinds of replies the social services
// read: a long friend list (many small objects and numbers) and a text-heavy answer (long
// strings with escapes and non-ASCII letters). Both read the same bytes into their own trees.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "social/KTJsonParser.h"

namespace {
std::string friendList() {
  std::string text = "[";
  for (int i = 0; i < 1000; ++i) {
    if (i) text += ",";
    const std::string n = std::to_string(i);
    text += "{\"uid\":" + std::to_string(100000000000LL + i * 7919) + ",\"name\":\"Friend Number " + n +
            "\",\"first_name\":\"Friend\",\"is_app_user\":" + (i % 3 ? "false" : "true") +
            ",\"pic_square\":\"https:\\/\\/pictures.example\\/" + n + "_q.jpg\"}";
  }
  return text + "]";
}

std::string stringHeavy() {
  std::string text = "{\"data\":[";
  for (int i = 0; i < 300; ++i) {
    if (i) text += ",";
    text += "{\"message\":\"";
    for (int j = 0; j < 8; ++j)
      text += "Welded \\\"VORLIX\\\" for 120 points \\u2014 caf\xC3\xA9 na\xC3\xAFve \\n line " + std::to_string(j) + ". ";
    text += "\",\"id\":\"" + std::to_string(i) + "_" + std::to_string(i * 31) + "\"}";
  }
  return text + "]}";
}

const std::string& input(int which) {
  static const std::string inputs[] = {friendList(), stringHeavy()};
  return inputs[which];
}

void BM_KTJsonParse(benchmark::State& state) {
  const std::string& text = input(static_cast<int>(state.range(0)));
  auto parser = KTJsonParser::create();
  for (auto _ : state) benchmark::DoNotOptimize(parser->objectWithString(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_NlohmannParse(benchmark::State& state) {
  const std::string& text = input(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
}  // namespace

// Argument 0: the friend list; 1: the text-heavy reply.
BENCHMARK(BM_KTJsonParse)->Arg(0)->Arg(1);
BENCHMARK(BM_NlohmannParse)->Arg(0)->Arg(1);
BENCHMARK_MAIN();

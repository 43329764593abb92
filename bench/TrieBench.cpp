// The dictionary trie against the container a developer would otherwise reach for, an
// unordered_set of strings: building it from the real word list (file read included), and
// scanning random boards as the word search does. Each pair runs on the same input, so the
// ratio holds on a busy machine.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/DictionaryTrie.h"
#include "model/WordListText.h"

namespace {

constexpr int kSide = 8;

// A build frees its arrays and the next takes blocks of the same sizes back. Left alone, the C
// library maps each such block afresh from the system and the page faults of every build swamp
// the building itself; a program builds its trie once, with its heap warm. Freed memory stays
// in the heap here, for both containers alike.
const bool kHeapKeepsFreedBlocks = [] {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  return true;
}();
constexpr int kMinimumWordSize = 4;
using Board = std::vector<char>;  // row-major, kSide * kSide letters

const std::string& wordListPath() {
  static const std::string path = std::string(VORLIX_BUNDLE_DIR) + "/WordReference.txt";
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::unordered_set<std::string> hashSetFromText(const std::string& text) {
  std::unordered_set<std::string> words;
  WordListText::forEachWord(text, [&](std::string_view w) { words.emplace(w); });
  return words;
}

// Boards with letters in rough English proportions, from a fixed seed so both scans see the
// same boards on every run.
std::vector<Board> randomBoards(int count) {
  static const char kLetters[] =
      "aaaaaaaabbcccddddeeeeeeeeeeeffgggghhhiiiiiiiijkllllllmmmnnnnnnnoooooooppprrrrrrrsssssssstttttttuuuvwwxyyz";
  std::uint32_t state = 12345;
  std::vector<Board> boards(count, Board(kSide * kSide));
  for (Board& b : boards)
    for (char& c : b) {
      state = state * 1664525u + 1013904223u;
      c = kLetters[(state >> 8) % (sizeof(kLetters) - 1)];
    }
  return boards;
}

// The letters of line k: rows 0-7 read left to right, then columns 0-7 read top down.
void lineOf(const Board& b, int k, char out[kSide]) {
  for (int i = 0; i < kSide; ++i) out[i] = k < kSide ? b[k * kSide + i] : b[i * kSide + (k - kSide)];
}

void BM_TrieBuild(benchmark::State& state) {
  for (auto _ : state) {
    const std::string text = readFile(wordListPath());
    DictionaryTrie trie;
    benchmark::DoNotOptimize(trie.addWordsFromText(text));
  }
}
BENCHMARK(BM_TrieBuild)->Unit(benchmark::kMillisecond);

void BM_TrieBuildHashSet(benchmark::State& state) {
  for (auto _ : state) {
    const std::string text = readFile(wordListPath());
    auto words = hashSetFromText(text);
    benchmark::DoNotOptimize(words.size());
  }
}
BENCHMARK(BM_TrieBuildHashSet)->Unit(benchmark::kMillisecond);

void BM_BoardScan(benchmark::State& state) {
  DictionaryTrie trie;
  trie.addWordsFromText(readFile(wordListPath()));
  const auto boards = randomBoards(256);
  std::size_t next = 0;
  for (auto _ : state) {
    const Board& b = boards[next++ % boards.size()];
    int found = 0;
    char line[kSide];
    for (int k = 0; k < 2 * kSide; ++k) {
      lineOf(b, k, line);
      trie.forEachWordInLine(std::string_view(line, kSide), kMinimumWordSize, [&](int, int) { ++found; });
    }
    benchmark::DoNotOptimize(found);
  }
  // The memory the word list's trie takes, beside its speed.
  state.counters["trieBytes"] = static_cast<double>(trie.bytes());
  state.counters["trieNodes"] = static_cast<double>(trie.nodeCount());
}
BENCHMARK(BM_BoardScan);

void BM_BoardScanHashSet(benchmark::State& state) {
  const auto words = hashSetFromText(readFile(wordListPath()));
  const auto boards = randomBoards(256);
  std::size_t next = 0;
  for (auto _ : state) {
    const Board& b = boards[next++ % boards.size()];
    int found = 0;
    char line[kSide];
    for (int k = 0; k < 2 * kSide; ++k) {
      lineOf(b, k, line);
      for (int start = 0; start + kMinimumWordSize <= kSide; ++start)
        for (int len = kMinimumWordSize; start + len <= kSide; ++len)
          if (words.contains(std::string(line + start, len))) ++found;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_BoardScanHashSet);

}  // namespace

BENCHMARK_MAIN();

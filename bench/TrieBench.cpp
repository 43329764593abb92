// The dictionary trie against the container a developer would otherwise reach for, an
// unordered_set of strings: building it from the real word list (file read included), and
// scanning random boards as the word search does. Each pair runs on the same input, so the
// ratio holds on a busy machine.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/DictionaryTrie.h"
#include "model/WordListText.h"

namespace {

constexpr int kSide = 8;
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
      for (int start = 0; start < kSide; ++start) {
        const TNode* node = trie.root();
        for (int i = start; i < kSide; ++i) {
          node = node->getChild(line[i]);
          if (!node) break;
          if (node->isEnd && i - start + 1 >= kMinimumWordSize) ++found;
          if (!node->hasChildren) break;  // no longer word is possible
        }
      }
    }
    benchmark::DoNotOptimize(found);
  }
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

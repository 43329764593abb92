// The board's word search as it ends every move and every dry run of a new board: a full pass
// over a board that holds no word, against the obvious alternative, every run of 4 to 8
// letters of the 16 lines looked up in an unordered_set of the words. Both read the same
// boards, dealt by the game's own rules from the real word list.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "RandomSource.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "model/ResourceManager.h"
#include "model/WordListText.h"
#include "model/gameStateModel.h"
#include "model/statsModel.h"

namespace {

constexpr int kSide = gameStateModel::kRows;
constexpr int kBoards = 64;

struct World {
  std::unordered_set<std::string> words;
  std::vector<Ref<gameViewController>> screens;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Random boards broken up by dry runs, as a new board is dealt, so that no line holds a word.
World& world() {
  static World w = [] {
    World made;
    RandomSource::seed(11);
    g_ResManager = std::make_shared<ResourceManager>();
    g_ResManager->preferencesSelected = gameStateModel::kNormal;
    g_ResManager->loadState();
    g_ResManager->setCurLevel(0);
    const std::string text = readFile(std::string(VORLIX_BUNDLE_DIR) + "/WordReference.txt");
    g_ResManager->dictTrie.addWordsFromText(text);
    WordListText::forEachWord(text, [&](std::string_view word) { made.words.emplace(word); });
    for (int b = 0; b < kBoards; ++b) {
      auto screen = std::make_shared<gameViewController>();
      screen->gsm = gameStateModel::create();
      screen->gsm->currentPlayerStats = std::make_shared<statsModel>();
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) screen->gsm->setLetterAtRow_andCol_toValue(r, c, g_ResManager->level.anyLetter());
      screen->dryRun = true;
      do screen->searchForWords();
      while (screen->numMatches > 0);
      screen->dryRun = false;
      made.screens.push_back(screen);
    }
    return made;
  }();
  return w;
}

void BM_SearchForWords(benchmark::State& state) {
  auto& screens = world().screens;
  std::size_t i = 0;
  for (auto _ : state) {
    gameViewController& screen = *screens[i++ % screens.size()];
    benchmark::DoNotOptimize(screen.searchForWords());
    benchmark::DoNotOptimize(screen.numMatches);
  }
}
BENCHMARK(BM_SearchForWords);

void BM_SearchForWordsNaive(benchmark::State& state) {
  const World& w = world();
  std::size_t i = 0;
  for (auto _ : state) {
    const gameStateModel& g = *w.screens[i++ % w.screens.size()]->gsm;
    int found = 0;
    for (int line = 0; line < 2 * kSide; ++line) {
      std::string text;
      for (int k = 0; k < kSide; ++k)
        text += line < kSide ? g.getLetterAtRow_andCol(line, k) : g.getLetterAtRow_andCol(k, line - kSide);
      for (int start = 0; start < kSide; ++start)
        for (int length = 4; length <= 8 && start + length <= kSide; ++length)
          found += static_cast<int>(w.words.count(text.substr(start, length)));
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_SearchForWordsNaive);

}  // namespace

BENCHMARK_MAIN();

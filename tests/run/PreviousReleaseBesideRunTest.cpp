// This release and a build of an earlier one (the program VORLIX_TEST_PREVIOUS_GAME names;
// scripts/beside-previous-release builds commit f037a3b and runs these cases) on one profile
// under one private X server. The earlier release stands at its main menu while this one plays a
// normal game and welds words; they quit in the order the case names. This release's next start
// must find the game it was playing, and the running total of words formed must hold this copy's
// welds (the profile had none before). Without an earlier release to run, the cases are skipped:
// CI builds none.
#include <cstdio>
#include <cstdlib>

#include "NSKeyedUnarchiver.h"
#include "NormalGame.h"
#include "StoredDefaults.h"
#include "model/gameStateModel.h"

namespace {
using namespace normalgame;

class PreviousReleaseBesideRun : public NormalGameFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The stored games that are not over.
  static std::vector<Ref<gameStateModel>> storedGames(const Value& defaults) {
    std::vector<Ref<gameStateModel>> found;
    const Value list = defaults["savedGames"].isData()
                           ? NSKeyedUnarchiver::unarchiveObjectWithData(defaults["savedGames"].data())
                           : Value();
    if (list.isArray())
      for (const Value& element : list.array())
        if (const auto g = element.objectAs<gameStateModel>(); g && !g->isGameOver()) found.push_back(g);
    return found;
  }
};

TEST_P(PreviousReleaseBesideRun, TheGameInPlayAndTheWordsWeldedStayWhicheverQuitsLast) {
  const char* previousGame = std::getenv("VORLIX_TEST_PREVIOUS_GAME");
  if (!previousGame || !*previousGame) GTEST_SKIP() << "no earlier release to run beside (VORLIX_TEST_PREVIOUS_GAME)";
  const bool thisQuitsLast = GetParam();
  ASSERT_TRUE(game_->started());
  // This release's first run on the profile leaves its marks and kept copies.
  ASSERT_TRUE(waitUntil([&] { return tree().views.size() > 50; })) << "this release's menu";
  ASSERT_TRUE(game_->stop());

  // The earlier release at its menu; it shows its tree in the same file until this one starts.
  GameProcess previous(previousGame, xvfb_.display(), environment_, container_);
  ASSERT_TRUE(previous.started());
  ASSERT_TRUE(waitUntil([&] { return ViewTree::parse(previous.viewTree()).views.size() > 50; }))
      << "the earlier release's menu";

  // This release on top of it plays: a normal game, two welds.
  launch();
  const auto words = wordList();
  ASSERT_TRUE(startNormalGame());
  for (int weld = 1; weld <= 2; ++weld) {
    ASSERT_TRUE(waitUntil([&] { return boardFull(tree()); })) << "a tile in every cell";
    const Swap swap = findSwap(boardOf(tree()), words, true);
    ASSERT_TRUE(swap.found()) << "a welding swap on the board";
    const std::size_t before = tree().ofClass("wordFoundView").size();
    clickCell(swap.r, swap.c);
    clickCell(swap.r2, swap.c2);
    ASSERT_TRUE(waitUntil([&] {
      const ViewTree t = tree();
      return t.ofClass("wordFoundView").size() > before && boardFull(t);
    })) << "weld " << weld << " reached the tube";
  }
  ASSERT_TRUE(answerDialogs(1.0));

  if (thisQuitsLast) {
    ASSERT_TRUE(previous.stop()) << "the earlier release quit";
    ASSERT_TRUE(game_->stop()) << "this release quit";
  } else {
    ASSERT_TRUE(game_->stop()) << "this release quit";
    ASSERT_TRUE(previous.stop()) << "the earlier release quit";
  }

  // This release's next start, and its quit.
  launch();
  ASSERT_TRUE(waitUntil([&] { return tree().views.size() > 50; })) << "this release's menu again";
  ASSERT_TRUE(game_->stop());
  const Value stored = storedDefaults(container_);
  const auto games = storedGames(stored);
  ASSERT_EQ(games.size(), 1u) << "the game in progress";
  EXPECT_GT(games.front()->score(), 0) << "its welds";
  EXPECT_EQ(stored["numWordsFormedCum"].integerValue(), games.front()->numWordsFormed())
      << "the total of words formed holds the game's";
  std::printf("beside the earlier release, %s quitting last: games in progress %zu, score %d, words formed in "
              "the game %d, total of words formed %lld\n",
              thisQuitsLast ? "this release" : "the earlier release", games.size(), games.front()->score(),
              games.front()->numWordsFormed(), static_cast<long long>(stored["numWordsFormedCum"].integerValue()));
}

INSTANTIATE_TEST_SUITE_P(QuitOrders, PreviousReleaseBesideRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "ThisQuitsLast" : "TheEarlierQuitsLast";
                         });

}  // namespace

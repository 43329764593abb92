// The word search: which words a pass keeps, what they score, and when they weld.
#include <algorithm>

#include "BoardFixture.h"
#include "board/BoardServices.h"
#include "model/foundListData.h"

namespace {

class SearchTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    makeScreen();
  }
  // Words come back in the order of tempFoundList, so comparing with a vector checks the order of
  // the kept words as well as the words.
  std::vector<std::string> kept() const {
    std::vector<std::string> words;
    for (const auto& w : screen->tempFoundList) words.push_back(w->asString());
    return words;
  }
};

TEST_F(SearchTest, KeepsOnlyMaximalWordsButCountsEveryCandidate) {
  const struct {
    const char* name;
    std::vector<std::string> board;
    int candidates;
    std::vector<std::string> kept;
  } cases[] = {
      // stone, stones, tone, ones offered; stones replaces stone, tone and ones lie inside it.
      {"stones", {"stones.."}, 4, {"stones"}},
      {"a space splits a line", {"sto.ne.."}, 0, {}},
      // cats at 0-3 and star at 3-6 overlap without either holding the other.
      {"overlapping words", {"catstar."}, 2, {"cats", "star"}},
      {"row and column share a tile", {"cats....", "o.......", "a.......", "t......."}, 2, {"cats", "coat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen->tempFoundList.clear();
    plant(c.board);
    screen->searchForWords();
    // The test never resets numMatches itself, and the second case expects 0 straight after a pass
    // that gave 4, so the count must not add up over passes.
    EXPECT_EQ(screen->numMatches, c.candidates);
    EXPECT_EQ(kept(), c.kept);
  }
}

TEST_F(SearchTest, ScoresByTheWorkedExample) {
  // Tiers 1, 1, 2, 1, 4: letter sum 13, base 65.
  const std::string word = {letterOfTier(1, 0), letterOfTier(1, 1), letterOfTier(2), letterOfTier(1, 2),
                            letterOfTier(4)};
  // The word is put together from letter tiers, not spelled, so the search can find it only once
  // it is in the word list.
  addWords(word);
  // Base 65 is the letter sum 13 times the length 5. A triple tile multiplies it, 65 x 3 = 195,
  // and the other extras are added after that: 20 for a broken tile gives 215, 5 for a first
  // cascade gives 200. On the plain word a hot tile adds 10 and a toxic one 30. A toxic tile left
  // outside the word brings the whole score to 0.
  const struct {
    const char* name;
    int special1, special2;  // kinds of the first and second tile
    int cascade;
    bool toxicElsewhere, stampSecond;
    float score;
  } cases[] = {
      {"plain", 0, 0, 0, false, false, 65},
      {"triple tile", 3, 0, 0, false, false, 195},
      {"triple tile and a broken tile", 3, 6, 0, false, false, 215},
      {"triple tile in a cascade", 3, 0, 1, false, false, 200},
      {"hot tile", 0, 5, 0, false, false, 75},
      {"takes the only toxic tile", 0, 7, 0, false, false, 95},
      {"toxic tile left on the board", 0, 0, 0, true, false, 0},
      // The stamped letter adds nothing but still counts for the length: 12 x 5.
      {"stamped blank", 0, 0, 0, false, true, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen->tempFoundList.clear();
    plant({word + "...", "........", "........", "........", "........", "........", "........", "zzzz...."});
    if (c.stampSecond) tileAt(0, 1)->wasBlank = true;
    tileAt(0, 0)->setSpecial(c.special1);
    tileAt(0, 1)->setSpecial(c.special2);
    if (c.toxicElsewhere) tileAt(7, 0)->setSpecial(7);
    screen->numCascade = c.cascade;
    screen->searchForWords();
    ASSERT_EQ(kept(), std::vector<std::string>{word});
    EXPECT_FLOAT_EQ(screen->tempFoundList[0]->wordScore, c.score);
  }
}

// A word without a broken tile welds for nothing in the broken challenge, so it is never the
// game's highest scored word either, however much its tiles would be worth elsewhere.
TEST_F(SearchTest, BrokenChallengeScoresOnlyWordsWithABrokenTile) {
  // SetUp() has already made a screen under the fixture's starting game type, so a second one is
  // made after the type changes.
  useGameType(2);
  makeScreen();
  plant({"........", "........", "cats...."});
  // A triple tile and a cascade would both raise the score elsewhere, which shows that the 0 comes
  // from the missing broken tile.
  tileAt(2, 0)->setSpecial(3);
  screen->numCascade = 1;
  screen->searchForWords();
  ASSERT_EQ(kept(), std::vector<std::string>{"cats"});
  EXPECT_EQ(screen->tempFoundList[0]->wordScore, 0);
  EXPECT_FALSE(screen->tempFoundList[0]->hasCascadeBonus);
  EXPECT_EQ(screen->gsm->stat_highestScoredWord(), 0);
  EXPECT_EQ(screen->gsm->stat_highestScoredWordString(), "N/A");

  screen->tempFoundList.clear();
  screen->numCascade = 0;
  plant({"stones..", "........", "cats...."});
  tileAt(2, 0)->setSpecial(3);
  tileAt(0, 0)->setSpecial(6);
  screen->searchForWords();
  ASSERT_EQ(kept(), (std::vector<std::string>{"stones", "cats"}));
  EXPECT_GT(screen->tempFoundList[0]->wordScore, 0);
  EXPECT_EQ(screen->tempFoundList[1]->wordScore, 0);
  EXPECT_FALSE(screen->tempFoundList[1]->hasCascadeBonus);
  EXPECT_EQ(screen->gsm->stat_highestScoredWordString(), "stones");
  EXPECT_EQ(screen->gsm->stat_highestScoredWord(), static_cast<int>(screen->tempFoundList[0]->wordScore));
}

TEST_F(SearchTest, WeldsOnePassApartAndPlaysOneSummarySound) {
  std::vector<std::pair<double, std::string>> sounds;
  double start = 0;
  // The observer writes to locals of this test by reference, so it has to be cleared before the
  // test returns.
  board::soundObserver = [&](const std::string& s) { sounds.push_back({now() - start, s}); };
  // Welds start 1.3 s apart, so three words put the last one at 2 x 1.3 = 2.6, which is also the
  // delay the search returns. The summary sound follows 0.83 s after the last weld: at 0.83 for
  // one word, at 2.6 + 0.83 = 3.43 for three.
  const struct {
    std::vector<std::string> board;
    float delay;
    int bonus;
    double soundAt;
  } cases[] = {{{"stones.."}, 0, 0, 0.83}, {{"stones..", "cats....", "rates..."}, 2.6f, 30, 3.43}};
  for (const auto& c : cases) {
    screen->tempFoundList.clear();
    start = now();
    sounds.clear();
    plant(c.board);
    const int before = screen->gsm->score();
    EXPECT_FLOAT_EQ(screen->searchForWords(), c.delay);
    // The single word expects 0 here, since its own score is not yet paid when the search returns.
    EXPECT_EQ(screen->gsm->score() - before, c.bonus);  // the multi-word bonus comes at once
    advance(5);
    std::vector<std::pair<double, std::string>> welds, summary;
    // Whatever is not a weld sound counts as summary, so a stray sound would break the check for
    // exactly one.
    for (const auto& s : sounds) (s.second == "Form_Word.caf" ? welds : summary).push_back(s);
    ASSERT_EQ(welds.size(), c.board.size());
    for (std::size_t i = 0; i < welds.size(); ++i) EXPECT_NEAR(welds[i].first, 1.3 * i, 1e-6);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NEAR(summary[0].first, c.soundAt, 1e-6);
    EXPECT_EQ(summary[0].second, c.board.size() > 1 ? "multiBonus.caf" : "reward_word_form.caf");
  }
  board::soundObserver = nullptr;
}

TEST_F(SearchTest, DryRunRedrawsEveryCandidateAndRecordsThePass) {
  plant({"stones..", "cats...."});
  // The words inside "stones" are counted too, though a normal pass would keep only the longest.
  // The dry run leaves none of the five in the list.
  screen->dryRun = true;
  screen->searchForWords();
  EXPECT_EQ(screen->numMatches, 5);  // stone, stones, tone, ones, cats
  EXPECT_TRUE(screen->tempFoundList.empty());
  const auto& types = screen->gsm->playerLastMove->moveTypes;
  ASSERT_TRUE(types.isArray());
  EXPECT_EQ(types.array().back().intValue(), 6);
}

}  // namespace

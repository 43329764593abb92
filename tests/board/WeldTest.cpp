// What a weld pays and records.
#include "BoardFixture.h"
#include "board/BoardServices.h"
#include "model/foundListData.h"
#include "common/nagManager.h"

namespace {

class WeldTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    addWords("tabletop overseas");
    makeScreen();
  }
  void TearDown() override {
    // The flag belongs to a shared instance, so it is put back for the tests that follow.
    nagManager::instance()->timeToNag_Game = false;
    BoardTest::TearDown();
  }
  // One pass with its welds run.
  void pass() {
    screen->tempFoundList.clear();
    screen->searchForWords();
    // The search returns before its welds have paid, so the clock has to run on before a test
    // reads scores or statistics.
    advance(5);
  }
};

TEST_F(WeldTest, AToxicWordWhileOthersRemainScoresNothingButPaysItsToxicTile) {
  plant({"stones.."});
  tileAt(0, 1)->setSpecial(7);
  tileAt(5, 5)->setLetter('k');
  tileAt(5, 5)->setSpecial(7);  // another toxic tile stays on the board
  pass();
  ASSERT_EQ(screen->gsm->foundList.size(), 1u);
  EXPECT_EQ(screen->gsm->foundList[0]->wordScore, 0);
  EXPECT_EQ(screen->gsm->stat_toxicTilesWelded(), 1);
  EXPECT_EQ(screen->gsm->stat_gigawattsEarned(), 30);
  EXPECT_EQ(screen->gsm->score(), 0);
}

TEST_F(WeldTest, EightLettersWithFiveStampedBlanksPayNothingButCount) {
  plant({"tabletop"});
  // Stamped letters still count for the length, so the word enters the 8-letter and longest-word
  // statistics; only the gigawatts stay at 0.
  for (int c = 0; c < 5; ++c) tileAt(0, c)->wasBlank = true;
  pass();
  EXPECT_EQ(screen->gsm->stat_8letterWordsFormed(), 1);
  EXPECT_EQ(screen->gsm->stat_gigawattsEarned(), 0);
  EXPECT_EQ(screen->gsm->stat_longestWord(), 8);
}

TEST_F(WeldTest, BigWordsSetTheRatePromptFlag) {
  // The flag turns on at exactly 300 points, so 299 and 300 stand on either side of the limit.
  for (auto [points, nag] : {std::pair{299, false}, std::pair{300, true}}) {
    nagManager::instance()->timeToNag_Game = false;
    auto word = foundListData::initWithWord_andScore("stones", static_cast<float>(points));
    screen->submitWordScore(word);
    EXPECT_EQ(nagManager::instance()->timeToNag_Game, nag) << points;
  }
}

TEST_F(WeldTest, PalindromesCountInEveryGameType) {
  useGameType(1);
  addWords("level");
  makeScreen();
  const int before = rules().counters.numPalindromesCum;
  plant({"level..."});
  pass();
  EXPECT_EQ(rules().counters.numPalindromesCum, before + 1);
  // Game type 1 reports no achievement for the palindrome, but the lifetime count still goes up by
  // 1.
  EXPECT_TRUE(achievements().empty());
}

}  // namespace

namespace {

TEST_F(WeldTest, LifetimeAchievementsReportTheirProgressAfterEveryWord) {
  std::vector<std::pair<std::string, float>> reported;
  board::achievementObserver = [&](const std::string& name, float percent) { reported.emplace_back(name, percent); };
  rules().counters.numWordsFormedCum = 499;  // the word makes 500
  rules().counters.numToxicTilesVorlixCum = 24;  // its toxic tile makes 25
  plant({"stones.."});
  tileAt(0, 1)->setSpecial(7);
  pass();
  board::achievementObserver = nullptr;
  const auto percentOf = [&](const std::string& name) {
    for (const auto& [n, p] : reported)
      if (n == name) return p;
    // -1 marks an achievement that was not reported, a value none of the expected percentages can
    // match.
    return -1.0f;
  };
  // The percentages are those reached with 500 words and 25 toxic tiles. For IronMan, 500 / 150 is
  // 500 out of 15,000 in percent, about 3.33.
  const struct {
    const char* name;
    float percent;
  } expected[] = {{"Wordsmith", 50}, {"Vorlix", 20}, {"Foreman", 10}, {"TinMan", 5}, {"IronMan", 500 / 150.0f}, {"Avenger", 25}};
  for (const auto& e : expected) EXPECT_FLOAT_EQ(percentOf(e.name), e.percent) << e.name;
}

}  // namespace

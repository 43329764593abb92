// The statistics and high-score answers of the settings object for the normal game.
#include "Clock.h"
#include "../SubmissionTrail.h"
#include "SettingsFixture.h"

namespace {

// Checks the figures the settings object works out from four sources: the high-score list, the
// local player's statistics records, the running totals in counters and the games in the game
// list. The constructor runs start-up and then makes the Game Center manager, so scores and
// achievements reported by a test can be read from the trail. Tests add records with addStats()
// and fill them in afterwards; the answers are worked out at the call, so a changed record shows
// in the next one.
class StatisticsListsTest : public SettingsFixture {
 protected:
  StatisticsListsTest() : rm(startUp()) { GameCenterManager::initialize(); }

  // The returned pointer is the one stored in the player's list, so fields set on it later count
  // at once. A historic record feeds the figures for all games, any other stands for the previous
  // game.
  static Ref<statsModel> addStats(bool historic) {
    auto s = std::make_shared<statsModel>();
    s->gameType = 5;
    s->isHistoric = historic;
    playerManager::instance()->localPlayer()->stats.push_back(s);
    return s;
  }
  static std::vector<std::string> texts(const Value& list) {
    std::vector<std::string> out;
    for (const Value& v : list.array()) out.push_back(v.string());
    return out;
  }

  // Declared before rm, and members are built in that order, so the trail exists before start-up
  // runs and before the manager is made.
  SubmissionTrail trail;
  ResourceManager& rm;
};

TEST_F(StatisticsListsTest, AScoreCountsByTheGamesOwnTypeEvenBeforeATypeIsSelected) {
  // Start-up ends the finished games it loads before any game type is selected.
  ASSERT_EQ(rm.preferencesSelected, 0);
  // With no score yet the number is -1, which keeps "none" apart from a real score of 0, and the
  // text is empty.
  EXPECT_EQ(rm.getHighestScore(), -1);
  EXPECT_EQ(rm.getHighScores(), "");
  rm.registerHighScore_highestLevel(500, 3, 5);
  rm.registerHighScore_highestLevel(900, 4, 1);  // a sandbox game has no high score
  EXPECT_EQ(rm.getHighestScore(), 500);

  rm.preferencesSelected = 5;
  // This 700 would rank between the two scores that count, so the two line breaks checked below
  // show that it was left out: the type passed in decides, not the selected one.
  rm.registerHighScore_highestLevel(700, 6, 2);  // nor has a broken-tile game while normal is selected
  // The clock counts seconds from the start of 2001 in UTC, so 400000000 falls in September 2013.
  // It is taken out again before the list is read, so the date in the text was stamped when the
  // score was registered.
  const auto clock = std::make_shared<ManualClock>(400000000.0);  // 2013-09-04 15:06:40 UTC
  Clock::install(clock);
  rm.registerHighScore_highestLevel(800, 6, 5);
  Clock::install(nullptr);
  const std::string lines = rm.getHighScores();
  EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), "800, Level:6, 2013-09-04 15:06:40 +0000\n") << lines;
  EXPECT_NE(lines.find("\n500, Level:3, "), std::string::npos) << lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);

  // The list is stored as it changes.
  ResourceManager::end();
  // The rm member dangles after end(), so the question goes to the object that the new startUp()
  // returns.
  EXPECT_EQ(startUp().getHighestScore(), 800);
}

TEST_F(StatisticsListsTest, ThePreviousGameGivesTenRowsAndZerosWithoutOne) {
  const Array empty = rm.getPreviousGameStats();
  ASSERT_EQ(empty.size(), 10u);
  // The rows are there even without a previous game, so a caller can show them without a special
  // case; the best-word title then takes "N/A" in place of a word.
  for (const Value& row : empty) EXPECT_EQ(row["value"].string(), "0");
  EXPECT_EQ(empty[0]["title"].string(), "POINTS");
  EXPECT_EQ(empty[2]["title"].string(), "BEST WORD: N/A");

  auto previous = addStats(false);
  previous->score = 640;
  previous->numWordsFormed = 21;
  previous->stat_highestScoredWord = 96;
  previous->setStat_highestScoredWordString("zephyr");
  previous->stat_toxicTilesWelded = 2;
  const Array rows = rm.getPreviousGameStats();
  std::vector<std::string> values;
  for (const Value& row : rows) values.push_back(row["value"].string());
  // The rows have a fixed order, and figures not set above stay "0" in their places: the 2 welded
  // tiles come out at index 9, not right after the 96.
  EXPECT_EQ(values, (std::vector<std::string>{"640", "21", "96", "0", "0", "0", "0", "0", "0", "2"}));
  EXPECT_EQ(rows[2]["title"].string(), "BEST WORD: zephyr");
  EXPECT_EQ(rows[9]["title"].string(), "menu_toxicweld");
}

TEST_F(StatisticsListsTest, AllGamesCombineTheHistoryWithTheRunningTotals) {
  auto historic = addStats(true);
  historic->numGamesPlayed = 4;
  historic->stat_highestScoredWord = 120;
  historic->setStat_highestScoredWordString("quartz");
  historic->stat_cascadedWordCount = 9;
  historic->stat_totalBlanksUsed = 3;
  rm.counters.numGamesCompletedCum = 2;
  rm.counters.numPalindromesCum = 1;

  const Array columns = rm.getHistoricalStats();
  // The answer is two parallel columns, titles and values, matched by index. A row added to one
  // must be added to the other at the same place.
  ASSERT_EQ(columns.size(), 2u);
  const auto titles = texts(columns[0]);
  const auto values = texts(columns[1]);
  ASSERT_EQ(titles.size(), 21u);
  ASSERT_EQ(values.size(), 21u);
  EXPECT_EQ(titles[5], "BEST WORD: quartz");
  // The history gives 4, 120, 9 and 3, while the 2 completed games at index 1 and the single
  // palindrome at index 13 come from the counters.
  EXPECT_EQ(values, (std::vector<std::string>{"4", "2", "0", "0", "0", "120", "9", "0", "0", "0", "0", "0", "0",
                                              "1", "0", "0", "0", "0", "0", "0", "3"}));

  // Without any history the figures are zero and there is no best word.
  playerManager::instance()->localPlayer()->stats.clear();
  const Array none = rm.getHistoricalStats();
  EXPECT_EQ(texts(none[0])[5], "BEST WORD: N/A");
  EXPECT_EQ(texts(none[1])[0], "0");
}

TEST_F(StatisticsListsTest, TheRunningGameCountsInAllGamesButIsNotYetAGamePlayed) {
  auto historic = addStats(true);
  historic->numGamesPlayed = 4;
  historic->stat_highestScoredWord = 120;
  historic->setStat_highestScoredWordString("quartz");
  historic->stat_cascadedWordCount = 9;
  historic->stat_longestCascade = 3;
  historic->stat_8letterWordsFormed = 2;
  auto running = normalGame(gameStateModel::kActive);
  running->setStat_highestScoredWord(150);
  running->currentPlayerStats->setStat_highestScoredWordString("jukebox");
  running->setStat_cascadedWordCount(5);
  running->setStat_longestCascade(2);
  running->setStat_8letterWordsFormed(1);
  // Being in the game list is what makes the running game count; its statistics are not in the
  // player's records.
  gameManager::instance()->addGame(running);

  const Array columns = rm.getHistoricalStats();
  const auto titles = texts(columns[0]);
  const auto values = texts(columns[1]);
  EXPECT_EQ(values[0], "4");                     // games played
  EXPECT_EQ(titles[5], "BEST WORD: jukebox");    // the running game's word beats the history
  EXPECT_EQ(values[5], "150");
  // 9 from the history and 5 from the running game make 14, whereas the longest cascade below
  // takes the greater of 3 and 2.
  EXPECT_EQ(values[6], "14");                    // cascaded words add up
  EXPECT_EQ(values[7], "3");                     // the longest cascade is the greater
  EXPECT_EQ(values[9], "3");                     // eight-letter words add up

  // Both words now score 120. The running game's word has to score strictly more to replace the
  // historic one.
  running->setStat_highestScoredWord(120);       // a tie keeps the historic word
  EXPECT_EQ(texts(rm.getHistoricalStats()[0])[5], "BEST WORD: quartz");

  // Drops whatever was reported so far, so the comparison sees this one report: 2 historic words
  // and 1 from the running game make 3.
  trail.scores.clear();
  rm.report8letterWordsFormed();
  EXPECT_EQ(trail.scores, (std::vector<SubmissionTrail::ScoreReport>{{"grp.8letterWordVuro", 3}}));
}

TEST_F(StatisticsListsTest, SingleFiguresAndTheEightLetterReportComeFromTheHistory) {
  EXPECT_EQ(rm.getNumGamesPlayed(), 0);
  auto historic = addStats(true);
  historic->numGamesPlayed = 7;
  historic->highestLevelReached = 9;
  historic->stat_8letterWordsFormed = 4;
  EXPECT_EQ(rm.getNumGamesPlayed(), 7);
  EXPECT_EQ(rm.getHighestLevelReached(), 9);
  EXPECT_EQ(rm.getNum8LetterWordsFormed(), 4);
  trail.scores.clear();
  rm.report8letterWordsFormed();
  EXPECT_EQ(trail.scores, (std::vector<SubmissionTrail::ScoreReport>{{"grp.8letterWordVuro", 4}}));
}

TEST_F(StatisticsListsTest, TheSecondSentMailEarnsTheAchievement) {
  rm.preferencesSelected = 5;
  const struct {
    int result;
    int invited;
    std::size_t achievements;
  } steps[] = {{2, 1, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 1}, {2, 3, 1}};
  // Result 2 is the one that counts as sent; 0 and 1 leave the total alone. The achievement comes
  // when the total reaches 2, and the third sent mail raises it to 3 without earning another, so
  // the trail's size stays at 1.
  for (const auto& s : steps) {
    rm.mailComposeController_didFinishWithResult(s.result);
    EXPECT_EQ(rm.counters.numFriendsInvitedCum, s.invited);
    EXPECT_EQ(trail.achievements.size(), s.achievements);
  }
  EXPECT_EQ(trail.achievements.front(), "grp.WordVorlixWithFriends");
}

}  // namespace

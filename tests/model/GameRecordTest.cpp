/*
 * Checks the game record through its life: the values it starts with, how leaving and finishing
 * change or report it, and what its archive holds and restores. GameFixture gives each test a new
 * resource manager in g_ResManager, and tests that depend on levels, counters or the selected game
 * type set them there before calling the game. The archive tests encode a game, decode it again
 * and compare the two. A subclass that replaces the encoded found-word list feeds the decoder
 * damaged, older and overlong lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "KeyRecorder.h"
#include "KeyValueObserving.h"
#include "NSBundle.h"
#include "NSUserDefaults.h"
#include "model/HighScoreList.h"

namespace {

// The helper changes the level table of the current resource manager, which the fixture makes anew
// for each test, so a changed table does not reach the next one.
class GameRecordTest : public GameFixture {
 protected:
  // A level table whose levels begin new boards where `newBoard` says.
  static void useLevels(std::initializer_list<bool> newBoard) {
    // The fixture has already loaded the normal game's built-in table, so it is emptied first;
    // otherwise the new levels would follow the built-in ones.
    g_ResManager->tuning.levelList.clear();
    for (bool flag : newBoard) {
      // Each entry needs an object of its own, since the list holds pointers and a shared one
      // would give every level the last flag.
      auto level = std::make_shared<levelData>();
      level->newBoard = flag;
      g_ResManager->tuning.levelList.push_back(level);
    }
  }
};

// Keeps the new value of each notification in order of arrival, so a test can check how many came
// as well as what they carried. It reads the new-value key, so it has to be registered with
// NSKeyValueObservingOptionNew.
class ScoreObserver : public NSKeyValueObserver {
 public:
  std::vector<int> seen;
  void observeValueForKeyPath_ofObject_change_context(const std::string&, NSKeyValueObservable*, const Value& change,
                                                      void*) override {
    seen.push_back(change[NSKeyValueChangeNewKey].intValue());
  }
};

TEST_F(GameRecordTest, NewRecordHoldsAFullBoardOfTilesAndDefaultsPrepareANewGame) {
  auto g = gameStateModel::create();
  EXPECT_TRUE(g->isNewGame());
  EXPECT_EQ(g->pieceList.size(), 64u);
  EXPECT_EQ(g->pieceWidth, 86);
  // The column gives x and the row gives y: row 7, column 3 with tiles 86 wide starts at x 258, y
  // 602.
  EXPECT_EQ(g->getPieceAtRow_andCol(7, 3)->frame(), CGRectMake(3 * 86, 7 * 86, 86, 86));
  EXPECT_EQ(g->getPieceAtRow_andCol(7, 3)->xPos, 3);
  EXPECT_EQ(g->getPieceAtRow_andCol(7, 3)->yPos, 7);
  EXPECT_EQ(g->getLetterAtRow_andCol(4, 4), ' ');
  EXPECT_TRUE(g->playerLastMove);
  EXPECT_EQ(g->lastDeviceUsed, 2);

  // These two are set to other values first, so the checks below show that setDefaults really
  // writes them and does not just leave what the constructor put there.
  g->numUndos = 0;
  g->gameStatus = gameStateModel::kActive;
  g->setDefaults();
  EXPECT_EQ(g->numUndos, 3);
  EXPECT_EQ(g->numApocalypseSwaps, 1);
  EXPECT_EQ(g->startingMetaLevel, 1);
  EXPECT_EQ(g->numMetaLevel, 0);
  EXPECT_EQ(g->pointsTillGroupSwapReset, -1);
  EXPECT_EQ(g->pointsTillReverseSwapReset, -1);
  EXPECT_EQ(g->pointsTillJumpSwapReset, -1);
  // The plain swap threshold comes from the tuning, unlike the three special swaps above, which
  // start at -1. The gigawatt count comes from the resource manager's current level.
  EXPECT_EQ(g->pointsTillSwapReset, g_ResManager->tuning.swapBonusThreshhold);
  EXPECT_EQ(g->tilesTillGigawatt, g_ResManager->level.gigawattInterval);
  EXPECT_EQ(g->gameStatus, gameStateModel::kNew);
  EXPECT_EQ(g->version, NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion").stringValue());
  // Without this check, two empty strings would satisfy the comparison above.
  EXPECT_FALSE(g->version.empty());
}

// The resulting status depends on both type and status. Types 5 and 1 leave with status 2, type 3
// goes from 1 to 3, and games already at 2, 4 or 5 keep their status.
TEST_F(GameRecordTest, ExitKeepsAnEndedGameOverAndRecordsTheDevice) {
  const struct {
    int type, status, expected;
  } cases[] = {
      {5, 1, 2}, {1, 0, 2}, {3, 1, 3}, {5, 4, 4}, {3, 5, 5}, {2, 2, 2},
  };
  for (const auto& c : cases) {
    auto g = game(c.type, c.status);
    // A new record already holds 2, so 0 is put in to prove that exitGame writes the device.
    g->lastDeviceUsed = 0;
    g->exitGame();
    EXPECT_EQ(g->gameStatus, c.expected) << "type " << c.type << " status " << c.status;
    EXPECT_EQ(g->lastDeviceUsed, 2);
  }
}

TEST_F(GameRecordTest, FormatChangeComparesTheLastDeviceWithTheMac) {
  // Device 2 is the value exitGame stores. Device 1 gives the same answer as 2, and only 0 counts
  // as a change of format.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {2, 0}};
  for (const auto& [last, expected] : cases) {
    auto g = gameStateModel::create();
    g->lastDeviceUsed = last;
    EXPECT_EQ(g->formatChange(), expected) << last;
  }
}

TEST_F(GameRecordTest, MetaLevelCountsTheNewBoardsUpToTheLevel) {
  useLevels({true, false, false, true, false});
  // The result is 1 plus the number of new-board levels from 0 up to and including the given one.
  // Level 2 has one behind it and gives 2; level 3 begins another and gives 3. An index outside
  // the table, 9 or -1, counts the whole table and also gives 3, while curLevel keeps the number
  // as it was passed.
  const std::pair<int, int> cases[] = {{0, 2}, {2, 2}, {3, 3}, {4, 3}, {9, 3}, {-1, 3}};
  for (const auto& [level, meta] : cases) {
    auto g = gameStateModel::create();
    g->setCurLevel(level);
    EXPECT_EQ(g->curLevel, level);
    EXPECT_EQ(g->numMetaLevel, meta) << "level " << level;
  }
  // With no levels to count, only the starting 1 is left.
  useLevels({});
  auto g = gameStateModel::create();
  g->setCurLevel(3);
  EXPECT_EQ(g->numMetaLevel, 1);
}

TEST_F(GameRecordTest, BestWordOfTheTurnReadsNAWhenNoneOrEmpty) {
  auto g = gameStateModel::create();
  EXPECT_EQ(g->stat_highestScoredWordThisTurnString(), "N/A");
  // An empty string reads the same as no word, so callers showing the text need no case of their
  // own for it.
  g->setStat_highestScoredWordThisTurnString("");
  EXPECT_EQ(g->stat_highestScoredWordThisTurnString(), "N/A");
  g->setStat_highestScoredWordThisTurnString("quartz");
  EXPECT_EQ(g->stat_highestScoredWordThisTurnString(), "quartz");
  // Null takes back the word set before it, which hasBestWordThisTurn reports without going
  // through the "N/A" text.
  g->setStat_highestScoredWordThisTurnString(nullptr);
  EXPECT_FALSE(g->hasBestWordThisTurn());
}

TEST_F(GameRecordTest, StatisticsLiveInTheCurrentPlayersRecord) {
  auto g = gameStateModel::create();
  g->setScore(50);
  EXPECT_EQ(g->score(), 0);  // no statistics record: nothing kept

  g->currentPlayerStats = std::make_shared<statsModel>();
  ScoreObserver observer;
  g->addObserver_forKeyPath_options_context(&observer, "score", NSKeyValueObservingOptionNew, nullptr);
  g->setScore(120);
  // Setting the same value again still notifies, which is why 120 is expected twice below; an
  // observer cannot take a notification as proof of a change.
  g->setScore(120);
  EXPECT_EQ(g->currentPlayerStats->score, 120);
  g->currentPlayerStats->score = 130;  // straight into the record: nobody is told
  EXPECT_EQ(g->score(), 130);
  EXPECT_EQ(observer.seen, (std::vector<int>{120, 120}));
  // The setter also writes the level into the statistics record, while assigning the numMetaLevel
  // field, as a later test does, is a plain store.
  g->setNumMetaLevel(4);
  EXPECT_EQ(g->currentPlayerStats->highestLevelReached, 4);
  // The observer is a local registered by address and is destroyed before the game, so it is taken
  // off while it still exists.
  g->removeObserver_forKeyPath(&observer, "score");
}

TEST_F(GameRecordTest, FinishedGamesReportByTheirType) {
  // The running totals differ from the game's own score of 250 and best word of 61, so the reports
  // show which figures come from the profile and which from this game.
  g_ResManager->counters.numPointsScoredCum = 900;
  g_ResManager->counters.numWordsFormedCum = 40;
  g_ResManager->counters.numPalindromesCum = 2;
  g_ResManager->counters.numGamesCompletedCum = 3;
  const struct {
    int type, words;
    std::size_t reports;
  } cases[] = {{5, 1, 6}, {5, 0, 0}, {2, 3, 1}, {1, 3, 0}, {3, 3, 0}, {4, 3, 0}};
  // Type 5 sends six reports, but none when no word was formed; type 2 sends one; types 1, 3 and 4
  // send none even with three words.
  for (const auto& c : cases) {
    // The trail gathers reports across games, so it is emptied to count each case alone.
    reportedScores().clear();
    auto g = game(c.type);
    g->setNumWordsFormed(c.words);
    g->setScore(250);
    g->setStat_highestScoredWord(61);
    g->reportStats();
    EXPECT_EQ(reportedScores().size(), c.reports) << "type " << c.type;
  }
  // The normal game's reports, in order, and its entry in the high scores (made while the
  // sandbox was the selected type: the game's own type decides).
  reportedScores().clear();
  // Cleared as the options' reset clears them: a list takes in what is stored.
  NSUserDefaults::standardUserDefaults()->removeObjectForKey("highScores");
  g_ResManager->highScores().records.clear();
  g_ResManager->preferencesSelected = gameStateModel::kSandbox;
  auto g = game(5);
  g->setNumWordsFormed(12);
  g->setScore(250);
  g->setStat_highestScoredWord(61);
  // This is the level the high score entry is expected to carry, as checked at the end.
  g->numMetaLevel = 3;
  g->reportStats();
  const std::vector<SubmissionTrail::ScoreReport> expected = {
      {"grp.highScore", 250},           {"grp.TotalPointsScored", 900}, {"grp.TotalWordsWelded", 40},
      {"grp.TotalPalindromesWelded", 2}, {"grp.BiggestWordScore", 61},  {"grp.WordQuotasCompleted", 3}};
  EXPECT_EQ(reportedScores(), expected);
  // The list is loaded again rather than taken from the resource manager, so the entry must have
  // been stored by reportStats and not only held in memory.
  const HighScoreList scores = HighScoreList::load();
  ASSERT_EQ(scores.records.size(), 1u);
  EXPECT_EQ(scores.records[0]->score, 250);
  EXPECT_EQ(scores.records[0]->level, 3);
}

TEST_F(GameRecordTest, ArchiveWritesTheSixtyOneKeysInOrder) {
  auto g = gameStateModel::create();
  g->setStat_highestScoredWordThisTurnString("ox");
  KeyRecorder recorder;
  // The encoder is called directly with a recorder in place of an archiver, so the list shows the
  // game's own keys and not those inside nested records such as currentPlayerStats. Adding,
  // dropping, renaming, retyping or moving a key fails the comparison.
  g->encodeWithCoder(recorder);
  const std::vector<std::pair<std::string, char>> expected = {
      {"stat_highestScoredWordThisTurn", 'i'}, {"stat_highestScoredWordThisTurnString", 'd'},
      {"lastDeviceUsed", 'i'}, {"playerLastMove", 'o'}, {"numTurns", 'i'}, {"preferencesSelected", 'i'},
      {"numSwaps", 'i'}, {"numJumpSwaps", 'i'}, {"numGroupSwaps", 'i'}, {"numReverseSwaps", 'i'},
      {"multiSelectEnabled", 'b'}, {"curLevel", 'i'}, {"numSwapsUsed", 'i'}, {"threshholdLastSwapBonus", 'i'},
      {"threshholdLastJumpSwapBonus", 'i'}, {"threshholdLastGroupSwapBonus", 'i'},
      {"threshholdLastReverseSwapBonus", 'i'}, {"threshholdLastLevelUp", 'i'}, {"numBlanksUsedThisLevel", 'i'},
      {"hasUsedSpecialSwap", 'b'}, {"numMetaLevel", 'i'}, {"currentPlayerStats", 'o'}, {"remotePlayerStats", 'o'},
      {"matchID", 'o'}, {"remotePlayerID", 'o'}, {"swapsUsedThisLevel", 'i'}, {"pointsScoredThisLevel", 'i'},
      {"tilesClearedThisLevel", 'i'}, {"anchorTilesClearedThisLevel", 'i'}, {"brokenTilesClearedThisLevel", 'i'},
      {"numWordsFormedThisLevel", 'i'}, {"pointsTillSwapReset", 'i'}, {"pointsTillGroupSwapReset", 'i'},
      {"pointsTillReverseSwapReset", 'i'}, {"pointsTillJumpSwapReset", 'i'}, {"betweenLevels", 'b'},
      {"numApocalypseSwaps", 'i'}, {"numUndos", 'i'}, {"startingMetaLevel", 'i'}, {"wrenchesUsed", 'i'},
      {"numRefills", 'i'}, {"numSuperSwaps", 'i'}, {"tilesTillGigawatt", 'i'}, {"scoreForGigawattBonus", 'i'},
      {"gameStartBeginning", 'b'}, {"remotePlayerLostTheLead", 'i'}, {"remotePlayerLeadStart", 'b'},
      {"minesInTurn", 'i'}, {"toAdd2x", 'b'}, {"toAdd3x", 'b'}, {"toAdd4x", 'b'}, {"currentPlayerID", 'o'},
      {"firstPlayerID", 'o'}, {"gameTurnState", 'i'}, {"boardImage", 'o'}, {"foundList", 'o'}, {"gameStatus", 'i'},
      {"version", 'o'}, {"chatMessages", 'o'}, {"chatMessagesTotalLength", 'o'}, {"mpMatchID", 'o'},
  };
  EXPECT_EQ(recorder.keys, expected);
}

TEST_F(GameRecordTest, ArchiveRoundTripRestoresTheGameExactly) {
  auto g = game(3, gameStateModel::kTwoPlayerExited);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      auto tile = g->getPieceAtRow_andCol(r, c);
      // The letters run through the alphabet and start again after 26 cells: row 3, column 2 is
      // cell 26 and gets 'a', and row 7, column 7 is cell 63 and gets 'l'.
      tile->letter = static_cast<char>('a' + (r * 8 + c) % 26);
      tile->xPos = c;
      tile->yPos = r;
      // The board's letter is set along with the tile's, so the two agree for every cell when the
      // game is encoded.
      g->setLetterAtRow_andCol_toValue(r, c, tile->letter);
    }
  // Both marked tiles lie off the diagonal, so a decoder that swapped rows and columns would put
  // them in the wrong place.
  g->getPieceAtRow_andCol(2, 5)->setSpecial(4);
  g->getPieceAtRow_andCol(6, 1)->setIsMine(true);
  g->numSwaps = 17;
  g->numTurns = 4;
  g->curLevel = 6;
  g->multiSelectEnabled = true;
  g->matchID = "M:1";
  g->currentPlayerID = kLocalID;
  g->remotePlayerID = kOpponentID;
  g->firstPlayerID = kOpponentID;
  g->setScore(420);
  g->remotePlayerStats = std::make_shared<statsModel>();
  g->remotePlayerStats->score = 380;
  g->setStat_highestScoredWordThisTurnString("zephyr");
  g->foundList.push_back(std::make_shared<TubeEntry>(TubeEntry::kWordOrSeparator, "volt", 36, false, false));
  // An entry with no word at all must survive too, so the optional is left empty rather than given
  // an empty string.
  g->foundList.push_back(std::make_shared<TubeEntry>(TubeEntry::kWordOrSeparator, std::nullopt, -2, false, false));
  g->playerLastMove->moveTypes.addObject(2);
  g->playerLastMove->origLocs.addObject(Value(g->getPieceAtRow_andCol(0, 0)->compressedData()));
  g->gamesChatMessages.addObject("gg");
  g->totalChatCharacters = Value(2);

  const Data archive = NSKeyedArchiver::archivedDataWithRootObject(Value(g));
  const auto back = NSKeyedUnarchiver::unarchiveObjectWithData(archive).objectAs<gameStateModel>();
  // A failed decode gives a null reference, so the test stops here before the checks below go
  // through it.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->numSwaps, 17);
  EXPECT_EQ(back->matchID, "M:1");
  EXPECT_EQ(back->score(), 420);
  EXPECT_EQ(back->remotePlayerStats->score, 380);
  EXPECT_EQ(back->stat_highestScoredWordThisTurnString(), "zephyr");
  ASSERT_EQ(back->foundList.size(), 2u);
  EXPECT_EQ(back->foundList[0]->word(), "volt");
  EXPECT_EQ(back->playerLastMove->moveTypes.count(), 1u);
  EXPECT_EQ(back->getLetterAtRow_andCol(7, 7), g->getLetterAtRow_andCol(7, 7));
  EXPECT_EQ(back->getPieceAtRow_andCol(2, 5)->special, 4);
  EXPECT_TRUE(back->getPieceAtRow_andCol(6, 1)->isMine);
  EXPECT_EQ(back->gamesChatMessages, Value(Array{"gg"}));
  // Everything else too: the restored game archives to the same bytes.
  EXPECT_EQ(NSKeyedArchiver::archivedDataWithRootObject(Value(back)), archive);
}

// A game whose archive carries the given value as its found-word list.
class GameWithFoundList : public gameStateModel {
 public:
  explicit GameWithFoundList(Value list) : list_(std::move(list)) {}
  void encodeWithCoder(NSCoder& coder) const override {
    gameStateModel::encodeWithCoder(coder);
    // The base class has already written its own list under this key. This write has to come
    // second, so that the replacement is what the decoder finds.
    coder.encodeObject_forKey(list_, "foundList");
  }

 private:
  Value list_;
};

// The found-word list only feeds the word tube: damaged, it is read as empty and the game (with
// its board) still comes back, where before the whole game or match was dropped.
TEST_F(GameRecordTest, DamagedFoundWordListReadsEmptyAndKeepsTheGame) {
  const auto archive = [](const Value& v) { return NSKeyedArchiver::archivedDataWithRootObject(v); };
  // The damage goes deeper from case to case: a string where data belongs, bytes that are no
  // archive, an archive of something other than a list, and lists in the older and the present
  // form with one foreign element. In the last two a single bad element empties the whole list,
  // good "volt" entry included.
  const Value cases[] = {
      Value("volt"),
      Value(Data{1, 2, 3}),
      Value(archive(Value("not a list"))),
      Value(archive(Array{Value(foundListData::initWithWord_andScore("volt", 36)), Value(5)})),
      Value(archive(Array{Value(std::make_shared<TubeEntry>(TubeEntry::kWordOrSeparator, "volt", 36, true, false)),
                          Value("volt")})),
  };
  for (const Value& list : cases) {
    auto g = std::make_shared<GameWithFoundList>(list);
    g->numTurns = 6;
    // One marked cell and the turn count stand for the rest of the game, which must come back
    // although its word list does not.
    g->getPieceAtRow_andCol(3, 4)->letter = 'k';
    g->setLetterAtRow_andCol_toValue(3, 4, 'k');
    g->getPieceAtRow_andCol(3, 4)->xPos = 4;
    g->getPieceAtRow_andCol(3, 4)->yPos = 3;
    const auto back = NSKeyedUnarchiver::unarchiveObjectWithData(archive(Value(g))).objectAs<gameStateModel>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->foundList.empty());
    EXPECT_EQ(back->numTurns, 6);
    EXPECT_EQ(back->getLetterAtRow_andCol(3, 4), 'k');
  }
}

// Saves and match data of older builds hold found-word records: they still load, each as the
// tube entry it stood for (a word, a level separator, the gap, a turn header).
TEST_F(GameRecordTest, OlderFoundWordRecordsLoadAsTubeEntries) {
  auto mined = foundListData::initWithWord_andScore("volt", 36);
  // The older record counts mines, while the tube entry only has a yes or no, so 2 becomes a true
  // minedWord.
  mined->numMines = 2;
  // A score of -1 does not settle the kind by itself: 25 spaces make a gap, placard type 1, while
  // other text such as "OPAL" makes a turn header, type 3. A word that scored 0 stays an ordinary
  // word.
  const std::string gap(25, ' ');
  const struct {
    const char* name;
    Ref<foundListData> record;
    int placardType;
    bool hasWord;
    std::string word;
    float score;
    bool minedWord;
  } cases[] = {
      {"word", foundListData::initWithWord_andScore("plinth", 48), 0, true, "plinth", 48, false},
      {"word that struck a mine", mined, 0, true, "volt", 36, true},
      {"word scored 0", foundListData::initWithWord_andScore("stone", 0), 0, true, "stone", 0, false},
      {"level separator", foundListData::initWithWord_andScore(nullptr, -3), 0, false, "", -3, false},
      {"gap", foundListData::initWithWord_andScore(gap.c_str(), -1), 1, true, gap, -1, false},
      {"turn header", foundListData::initWithWord_andScore("OPAL", -1), 3, true, "OPAL", -1, false},
  };
  Array records;
  for (const auto& c : cases) records.push_back(Value(c.record));
  auto g = std::make_shared<GameWithFoundList>(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(records))));
  const auto back = NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(Value(g)))
                        .objectAs<gameStateModel>();
  ASSERT_TRUE(back);
  // The sizes must match before the loop, which pairs entries and cases by position.
  ASSERT_EQ(back->foundList.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    const TubeEntry& entry = *back->foundList[i];
    EXPECT_EQ(entry.placardType, c.placardType);
    EXPECT_EQ(entry.hasWord(), c.hasWord);
    EXPECT_EQ(entry.word(), c.word);
    EXPECT_EQ(entry.wordScore, c.score);
    EXPECT_EQ(entry.minedWord, c.minedWord);
    EXPECT_FALSE(entry.firstPlayerWord);
  }
  // Written again, the list holds entries of the tube's own kind.
  const auto again = NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(Value(back)))
                         .objectAs<gameStateModel>();
  ASSERT_TRUE(again);
  ASSERT_EQ(again->foundList.size(), std::size(cases));
  // The header's type and the mined flag were worked out from older records on the first load, so
  // these two show that the derived values are kept when the list is written in the new form.
  EXPECT_EQ(again->foundList[5]->placardType, 3);
  EXPECT_TRUE(again->foundList[1]->minedWord);
}

// A list far longer than the tube ever holds (a damaged save, or match data made to hurt) is
// read no further than the newest 100 entries, in either stored form.
TEST_F(GameRecordTest, FoundListIsReadNoFurtherThanTheTubeHolds) {
  // This is 200 times the limit of 100, so reading even a small part too far shows in the size.
  constexpr int kHostile = 20000;
  const auto entry = [](int i) {
    return Value(std::make_shared<TubeEntry>(TubeEntry::kWordOrSeparator, "w" + std::to_string(i), 1, false, false));
  };
  const auto record = [](int i) { return Value(foundListData::initWithWord_andScore(("w" + std::to_string(i)).c_str(), 1)); };
  const struct {
    const char* name;
    // The two lambdas have different types, and std::function lets them share one table.
    std::function<Value(int)> element;
  } cases[] = {{"tube entries", entry}, {"older found-word records", record}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Array list;
    for (int i = 0; i < kHostile; ++i) list.push_back(c.element(i));
    auto g = std::make_shared<GameWithFoundList>(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(list))));
    const auto back =
        NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(Value(g)))
            .objectAs<gameStateModel>();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->foundList.size(), 100u);
    // The newest entry is at the front, so the cut keeps w0 to w99 and drops everything from w100
    // on.
    EXPECT_EQ(back->foundList.front()->word(), "w0");
    EXPECT_EQ(back->foundList.back()->word(), "w99");
  }
}

TEST_F(GameRecordTest, SnapshotHoldsTheGameWithoutASnapshotOfItsOwn) {
  auto g = game(3);
  g->numTurns = 7;
  // Bytes from an earlier snapshot are put in place first, so the null found at the end shows that
  // savePieceMap leaves them out. If they stayed, each snapshot would contain the one before it
  // and the data would grow with every save.
  g->playerLastMove->origPieceMap = Value(Data{1, 2, 3});
  g->savePieceMap();
  // The snapshot is an archive of the whole game, not just its tiles, so it decodes to a full
  // record with its own turn count.
  const auto snapshot =
      NSKeyedUnarchiver::unarchiveObjectWithData(g->playerLastMove->origPieceMap.data()).objectAs<gameStateModel>();
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->numTurns, 7);
  EXPECT_TRUE(snapshot->playerLastMove->origPieceMap.isNull());
}

}  // namespace

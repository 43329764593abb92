// The games in progress: look-ups by type and match, saving and loading "savedGames", the
// background save's snapshot, and the match data of two-player games.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include <sys/stat.h>

#include "BackgroundWriter.h"
#include "GameFixture.h"
#include "NSData.h"
#include "NSNotificationCenter.h"
#include "NSPropertyListSerialization.h"
#include "NSRunLoop.h"
#include "PropertyListFile.h"
#include "UIAlertView.h"
#include "UIWindow.h"
#include "UnsavedFiles.h"
#include "common/PlayerNotice.h"
#include "model/GameCenterReports.h"

namespace {

class GamesInProgressTest : public GameFixture {
 protected:
  // A two-player game of the match, local player to move, with the given turn count.
  Ref<gameStateModel> match(const std::string& id, int turns) {
    auto g = manager->createMultiplayerGameWithGameID_andPlayerID(id, kOpponentID);
    g->numTurns = turns;
    return g;
  }
  // A game with everything a saved game carries: a board, found words, a move record.
  static Ref<gameStateModel> playedGame(int type) {
    auto g = game(type);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        auto tile = g->getPieceAtRow_andCol(r, c);
        tile->setLetter(static_cast<char>('a' + (3 * r + c) % 26));
        tile->xPos = c;
        tile->yPos = r;
        g->setLetterAtRow_andCol_toValue(r, c, tile->letter);
      }
    g->setPieceAtRow_andCol_toValue(0, 2, nullptr);  // a cell emptied by a weld
    g->setLetterAtRow_andCol_toValue(0, 2, ' ');
    g->setScore(310);
    g->numSwaps = 9;
    g->curLevel = 2;
    g->foundList.push_back(std::make_shared<TubeEntry>(TubeEntry::kWordOrSeparator, "plinth", 48, false, false));
    g->playerLastMove->moveTypes.addObject(3);
    g->playerLastMove->destLocs.addObject(Value(g->getPieceAtRow_andCol(4, 4)->compressedData()));
    return g;
  }
  static Data archiveOf(const Ref<gameStateModel>& g) { return NSKeyedArchiver::archivedDataWithRootObject(Value(g)); }
  // A manager started on a profile of its own, in a folder of the container named so.
  Ref<gameManager> managerOfNewProfile(const std::string& name) {
    const std::filesystem::path folder = container.path() / name;
    std::filesystem::create_directories(folder);
    setContainerDirectory(folder.string());
    NSUserDefaults::resetStandardUserDefaults();
    auto fresh = gameManager::create();
    fresh->loadGames();
    return fresh;
  }
  // A window for the game's alerts, with what earlier tests told the player out of the way.
  static Ref<UIWindow> windowWithoutAlerts() {
    auto window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
    window->makeKeyAndVisible();
    NSRunLoop::mainRunLoop().runDue();
    while (const auto earlier = UIAlertView::frontmostAlert()) earlier->dismissWithClickedButtonIndex(0);
    PlayerNotice::forgetForTesting();
    return window;
  }
  // The titles of the alerts shown since, each dismissed.
  static std::vector<std::string> alertTitlesShown(std::string* lastMessage = nullptr) {
    NSRunLoop::mainRunLoop().runDue();
    std::vector<std::string> titles;
    while (const auto alert = UIAlertView::frontmostAlert()) {
      titles.push_back(alert->title());
      if (lastMessage) *lastMessage = alert->message();
      alert->dismissWithClickedButtonIndex(0);
    }
    return titles;
  }
  // The saved games as the preferences file on the disk holds them, read afresh.
  static Value savedGamesOnDisk() {
    BackgroundWriter::drain();
    return NSUserDefaults(TempContainer::defaults().plistPath()).objectForKey("savedGames");
  }
};

// A game record whose archive carries a board image that places its tiles off the board
// (every position field reads -1).
class DamagedBoardGame : public gameStateModel {
 public:
  void encodeWithCoder(NSCoder& coder) const override {
    gameStateModel::encodeWithCoder(coder);
    coder.encodeObject_forKey(Value(Data(64 * 36, 0xFF)), "boardImage");
  }
};

TEST_F(GamesInProgressTest, LookUpByTypeKeepsTheFirstGameAndDropsLaterDuplicates) {
  auto first = game(5), second = game(5), third = game(5), sandbox = game(1);
  auto copyA = match("M:1", 1), copyB = match("M:1", 2);
  manager->games = {first, sandbox, second, copyA, third, copyB};
  EXPECT_EQ(manager->getCurrentGameOfType_withMatchID(3, "M:1"), copyA);
  EXPECT_EQ(manager->getCurrentGameOfType_withMatchID(3, "M:2"), nullptr);
  EXPECT_EQ(manager->games.size(), 6u);  // match look-ups never remove

  EXPECT_EQ(manager->getCurrentGameOfType_withMatchID(5, "M:1"), first);
  EXPECT_EQ(manager->games, (std::vector<Ref<gameStateModel>>{first, sandbox, copyA, copyB}));
  EXPECT_EQ(manager->getCurrentGameOfType_withMatchID(2, ""), nullptr);

  // Storing a copy of the match replaces both stored ones.
  auto copyC = match("M:1", 3);
  manager->setGameInProgress(copyA);
  manager->storeMultiplayerGame(copyC);
  EXPECT_EQ(manager->games, (std::vector<Ref<gameStateModel>>{first, sandbox, copyC}));
  EXPECT_EQ(manager->gameInProgress(), copyC);
}

TEST_F(GamesInProgressTest, NewGameStartsAtTheStartLevelWithTheLocalPlayersStatistics) {
  g_ResManager->startAtLevel = 1;
  auto g = manager->createGameOfType(gameStateModel::kBroken);
  EXPECT_EQ(g->curLevel, 0);
  EXPECT_EQ(g->preferencesSelected, gameStateModel::kBroken);
  EXPECT_EQ(g->currentPlayerStats->gameType, gameStateModel::kBroken);
  EXPECT_EQ(g->currentPlayerStats->playerGCID, kLocalID);
  EXPECT_EQ(g->numUndos, 3);
  EXPECT_EQ(manager->games, (std::vector<Ref<gameStateModel>>{g}));
  EXPECT_EQ(manager->findGameInProgress(), nullptr);  // new, not yet active
  g->gameStatus = gameStateModel::kActive;
  EXPECT_EQ(manager->findGameInProgress(), g);
}

// A game record whose found-word list is bytes that are no archive: the game plays on with an
// empty tube.
class DamagedWordsGame : public gameStateModel {
 public:
  void encodeWithCoder(NSCoder& coder) const override {
    gameStateModel::encodeWithCoder(coder);
    coder.encodeObject_forKey(Value(Data{'n', 'o', 't', ' ', 'w', 'o', 'r', 'd', 's'}), "foundList");
  }
};

TEST_F(GamesInProgressTest, SavedGamesComeBackEqualAndFinishedOnesAreEnded) {
  auto playing = playedGame(5);
  auto twoPlayer = match("M:9", 6);
  auto finished = game(5, gameStateModel::kOutOfSwaps);
  finished->setNumWordsFormed(4);
  finished->setScore(77);
  manager->games = {playing, finished, twoPlayer};
  const Data playingBefore = archiveOf(playing);
  manager->saveGames();

  auto restarted = gameManager::create();
  restarted->loadGames();
  ASSERT_EQ(restarted->games.size(), 2u);
  const auto back = restarted->getCurrentGameOfType_withMatchID(5, "");
  ASSERT_TRUE(back);
  EXPECT_EQ(archiveOf(back), playingBefore);
  EXPECT_EQ(back->getLetterAtRow_andCol(5, 5), playing->getLetterAtRow_andCol(5, 5));
  EXPECT_EQ(back->foundList[0]->word(), "plinth");
  EXPECT_EQ(back->playerLastMove->destLocs.count(), 1u);
  EXPECT_EQ(restarted->games[0], back);
  EXPECT_EQ(restarted->games[1]->matchID, "M:9");
  // The finished normal game was recorded as the local player's last game and reported.
  const auto previous = playerManager::instance()->localPlayer()->getPreviousGameStatsForType(5);
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous->score, 77);
  EXPECT_EQ(reportedScores().front(), (SubmissionTrail::ScoreReport{"grp.highScore", 77}));
}

TEST_F(GamesInProgressTest, DamagedSavedGamesAreLeftOutNotFatal) {
  manager->loadGames();  // nothing saved
  EXPECT_TRUE(manager->games.empty());

  TempContainer::defaults().setObject_forKey(Value(Data{'b', 'p', 'l', 'i', 's', 't'}), "savedGames");
  manager->loadGames();
  EXPECT_TRUE(manager->games.empty());

  auto good = playedGame(1);
  auto damaged = std::make_shared<DamagedBoardGame>();
  damaged->preferencesSelected = 2;
  const Data list = NSKeyedArchiver::archivedDataWithRootObject(Array{Value(damaged), Value("text"), Value(good)});
  TempContainer::defaults().setObject_forKey(Value(list), "savedGames");
  manager->loadGames();
  ASSERT_EQ(manager->games.size(), 1u);
  EXPECT_EQ(manager->games[0]->preferencesSelected, 1);
}

TEST_F(GamesInProgressTest, ADamagedSavedGameIsKeptAsItsBytesAndThePlayerToldOnce) {
  const auto window = windowWithoutAlerts();
  Data flipped = archiveOf(playedGame(1));
  for (const std::size_t at : {flipped.size() / 3, flipped.size() / 2, flipped.size() - 40}) flipped[at] ^= 0x10;
  const Data wrongKind = NSKeyedArchiver::archivedDataWithRootObject(Array{Value("text"), Value(playedGame(1))});
  const std::string base = TempContainer::defaults().plistPath() + "-savedGames.damaged";
  const struct {
    const char* what;
    Data bytes;
    std::string copy;
  } cases[] = {
      {"three flipped bits", flipped, base},
      {"a list holding what is no game", wrongKind, base + "-2"},
  };
  for (const auto& c : cases) {
    TempContainer::defaults().setObject_forKey(Value(c.bytes), "savedGames");
    manager->loadGames();
    EXPECT_EQ(NSData::dataWithContentsOfFile(c.copy, NSPropertyListSerialization::kMaxInputSize), c.bytes) << c.what;
  }
  NSRunLoop::mainRunLoop().runDue();
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "A saved game could not be read");
  EXPECT_NE(alert->message().find(base), std::string::npos) << alert->message();
  alert->dismissWithClickedButtonIndex(0);
  EXPECT_FALSE(UIAlertView::frontmostAlert()) << "told once";
}

TEST_F(GamesInProgressTest, ADamagedSavedGameIsCopiedOnceAndLeavesThePreferencesInTheSameStep) {
  const std::string base = TempContainer::defaults().plistPath() + "-savedGames.damaged";
  Data damaged = archiveOf(playedGame(1));
  damaged[damaged.size() / 2] ^= 0x10;
  damaged[damaged.size() - 40] ^= 0x10;
  // A start killed after the copy and before the value left the preferences finds the value
  // again, as do later starts that read the same value: one copy in all.
  for (int start = 0; start < 3; ++start) {
    TempContainer::defaults().setObject_forKey(Value(damaged), "savedGames");
    TempContainer::defaults().synchronize();
    manager->loadGames();
    EXPECT_TRUE(savedGamesOnDisk().isNull()) << "start " << start;
  }
  EXPECT_EQ(NSData::dataWithContentsOfFile(base, NSPropertyListSerialization::kMaxInputSize), damaged);
  EXPECT_FALSE(std::filesystem::exists(base + "-2"));

  // A list with one game that cannot be read: the list is kept whole, and the games that can be
  // read are what the preferences hold from then on.
  auto unreadable = std::make_shared<DamagedBoardGame>();
  unreadable->preferencesSelected = 2;
  const Data list = NSKeyedArchiver::archivedDataWithRootObject(Array{Value(unreadable), Value(playedGame(5))});
  TempContainer::defaults().setObject_forKey(Value(list), "savedGames");
  manager->reset();
  manager->loadGames();
  EXPECT_EQ(NSData::dataWithContentsOfFile(base + "-2", NSPropertyListSerialization::kMaxInputSize), list);
  const Value remaining = savedGamesOnDisk();
  ASSERT_TRUE(remaining.isData());
  const Value games = NSKeyedUnarchiver::unarchiveObjectWithData(remaining.data());
  ASSERT_TRUE(games.isArray());
  ASSERT_EQ(games.array().size(), 1u);
  EXPECT_EQ(games.array()[0].objectAs<gameStateModel>()->preferencesSelected, 5);
}

TEST_F(GamesInProgressTest, SavedGamesOfTheWrongKindAreKeptAndThePlayerToldOnce) {
  const auto window = windowWithoutAlerts();
  const std::string base = TempContainer::defaults().plistPath() + "-savedGames.damaged";
  // Lists nested 200 levels deep, side by side: a few kilobytes in the preferences, which a
  // copy written out as text would indent into megabytes.
  Array nested;
  for (int list = 0; list < 20; ++list) {
    Value level = Value(Array{});
    for (int depth = 1; depth < 200; ++depth) level = Value(Array{std::move(level)});
    nested.push_back(std::move(level));
  }
  const struct {
    const char* what;
    Value stored;
    std::string copy;
  } cases[] = {
      {"a string", Value("my games"), base},
      {"an integer", Value(1300), base + "-2"},
      {"a dictionary", Value(Dictionary{{"games", Value(Array{Value(3)})}}), base + "-3"},
      {"a deeply nested list", Value(std::move(nested)), base + "-4"},
  };
  for (const auto& c : cases) {
    TempContainer::defaults().setObject_forKey(c.stored, "savedGames");
    ASSERT_TRUE(TempContainer::defaults().synchronize());
    const auto preferencesSize = std::filesystem::file_size(TempContainer::defaults().plistPath());
    manager->loadGames();
    const auto copy = NSData::dataWithContentsOfFile(c.copy, NSPropertyListSerialization::kMaxInputSize);
    ASSERT_TRUE(copy) << c.what;
    const auto kept = NSPropertyListSerialization::propertyListWithData(*copy);
    ASSERT_TRUE(kept) << c.what;
    EXPECT_EQ((*kept)["savedGames"], c.stored) << c.what;
    // What is kept is the value as the preferences held it, not written out anew.
    EXPECT_LE(copy->size(), preferencesSize) << c.what;
    EXPECT_TRUE(savedGamesOnDisk().isNull()) << c.what;
  }
  EXPECT_EQ(alertTitlesShown(), std::vector<std::string>{"A saved game could not be read"});
}

TEST_F(GamesInProgressTest, DamagedPreferencesTellThePlayerWhereTheirCopyIs) {
  const auto window = windowWithoutAlerts();
  manager->games = {playedGame(5)};
  manager->saveGames();
  const std::string path = TempContainer::defaults().plistPath();
  // The file is damaged between two runs.
  NSUserDefaults::resetStandardUserDefaults();
  Data file = *NSData::dataWithContentsOfFile(path, NSPropertyListSerialization::kMaxInputSize);
  file.resize(file.size() / 2);
  ASSERT_TRUE(NSData::writeToFile_atomically(file, path, true));

  auto restarted = gameManager::create();
  restarted->loadGames();
  // The game this release stored is found again in the file it keeps beside the preferences.
  ASSERT_EQ(restarted->games.size(), 1u);
  EXPECT_EQ(restarted->games[0]->score(), 310);
  EXPECT_EQ(NSData::dataWithContentsOfFile(path + ".damaged", NSPropertyListSerialization::kMaxInputSize), file);
  std::string message;
  EXPECT_EQ(alertTitlesShown(&message), std::vector<std::string>{"The saved settings could not be read"});
  EXPECT_NE(message.find(path + ".damaged"), std::string::npos) << message;
  restarted->loadGames();
  EXPECT_TRUE(alertTitlesShown().empty()) << "told once";
}

TEST_F(GamesInProgressTest, AGameThatCannotBeArchivedIsLeftOutOfTheSaveAloneAndReported) {
  auto solo = playedGame(1);
  auto hostile = match("M:1", 2);
  // A player id the archiver cannot store: text with a NUL inside.
  const std::string nulInside("ALICE\0EVIL", 10);
  hostile->remotePlayerID = nulInside;
  hostile->remotePlayerStats->playerGCID = nulInside;
  auto other = match("M:2", 3);
  manager->games = {solo, hostile, other};
  std::vector<std::string> reasons;
  const int observer = 0;
  NSNotificationCenter::defaultCenter().addObserver(
      &observer, [&](const NSNotification& n) { reasons.push_back(n.userInfo()["reason"].stringValue()); },
      UnsavedFilesNotification);
  manager->saveGames();
  NSNotificationCenter::defaultCenter().removeObserver(&observer);

  auto restarted = gameManager::create();
  restarted->loadGames();
  ASSERT_EQ(restarted->games.size(), 2u);
  EXPECT_EQ(restarted->games[0]->preferencesSelected, 1);
  EXPECT_EQ(restarted->games[1]->matchID, "M:2");
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_NE(reasons[0].find("two-player match"), std::string::npos) << reasons[0];
  EXPECT_EQ(manager->games.size(), 3u) << "the game itself plays on";
}

TEST_F(GamesInProgressTest, AListThatCannotBeMadeBehindTheMoveIsToldKeepsTheFilesListAndIsStoredAgain) {
  UnsavedFiles::resetForTesting();
  auto solo = playedGame(1);
  manager->games = {solo};
  manager->saveGames();
  BackgroundWriter::drain();
  // A game held as a record whose archive is none: the list cannot be joined on the writer.
  auto broken = match("M:9", 2);
  broken->keepCompactly(std::make_shared<const Data>(Data{'n', 'o', 'n', 'e'}));
  manager->games.push_back(broken);
  manager->saveGames();
  BackgroundWriter::drain();
  EXPECT_EQ(UnsavedFiles::list().count("The games in progress"), 1u) << "the player is not told";
  const Value kept = NSKeyedUnarchiver::unarchiveObjectWithData(savedGamesOnDisk().data());
  ASSERT_TRUE(kept.isArray()) << "the file's list is lost";
  EXPECT_EQ(kept.array().size(), 1u);
  // Without the broken record the list is made again, and the notice goes.
  manager->games = {solo};
  solo->numSwaps += 1;
  manager->saveGames();
  BackgroundWriter::drain();
  EXPECT_EQ(UnsavedFiles::list().count("The games in progress"), 0u);
  const Value again = NSKeyedUnarchiver::unarchiveObjectWithData(savedGamesOnDisk().data());
  ASSERT_TRUE(again.isArray());
  ASSERT_EQ(again.array().size(), 1u);
  EXPECT_EQ(again.array()[0].objectAs<gameStateModel>()->numSwaps, solo->numSwaps);
}

// What the model hands Game Center for the matches, kept in place of the manager.
class SentMatchData : public GameCenterReports {
 public:
  std::vector<Data> sent;
  void reportScore_leaderBoard(int, const std::string&) override {}
  void reportAchievement(const std::string&) override {}
  void endTurnWithGameData_isSubTurn(const Data& data, bool, const std::string&) override { sent.push_back(data); }
  void endGameWithGameData_didWin(const Data& data, bool, const std::string&) override { sent.push_back(data); }
  void quitGameWithGameData(const Data& data, const std::string&) override { sent.push_back(data); }
};

TEST_F(GamesInProgressTest, AMatchWhoseDataCannotBeMadeSendsNothingIsReportedAndCanBeSentLater) {
  const auto installed = GameCenterReports::current();
  const auto gameCenter = std::make_shared<SentMatchData>();
  GameCenterReports::install(gameCenter);
  std::vector<std::string> reasons;
  const int observer = 0;
  NSNotificationCenter::defaultCenter().addObserver(
      &observer, [&](const NSNotification& n) { reasons.push_back(n.userInfo()["reason"].stringValue()); },
      UnsavedFilesNotification);
  const struct {
    const char* what;
    std::function<void(const Ref<gameStateModel>&)> send;
  } cases[] = {
      {"ending the turn", [&](const Ref<gameStateModel>& g) { manager->exitGame(g); }},
      {"sending the turn again", [&](const Ref<gameStateModel>& g) { manager->sendTurnWithoutSwitchingCurrentPlayer(g); }},
      {"ending the match",
       [&](const Ref<gameStateModel>& g) { manager->endCurrentGameOfType_matchID(gameStateModel::kTwoPlayer, g->matchID); }},
      {"resigning", [&](const Ref<gameStateModel>& g) { manager->quitMultiplayerGameWithMatchID(g->matchID); }},
  };
  for (const auto& c : cases) {
    auto g = match("M:7", 2);
    // Text the archiver cannot store: the game's data cannot be made.
    g->remotePlayerStats->playerGCID = std::string("ALICE\0EVIL", 10);
    manager->games = {g};
    reasons.clear();
    gameCenter->sent.clear();
    c.send(g);
    EXPECT_TRUE(gameCenter->sent.empty()) << c.what;
    EXPECT_EQ(reasons.size(), 1u) << c.what;
    EXPECT_EQ(UnsavedFiles::list().count("A turn of the two-player match M:7"), 1u) << c.what;
    EXPECT_EQ(manager->games, std::vector<Ref<gameStateModel>>{g}) << c.what;
    EXPECT_EQ(g->currentPlayerID, kLocalID) << c.what;

    g->remotePlayerStats->playerGCID = kOpponentID;
    c.send(g);
    ASSERT_EQ(gameCenter->sent.size(), 1u) << c.what;
    const auto sent = gameManager::matchDictionaryFromData(gameCenter->sent[0]);
    ASSERT_TRUE(sent) << c.what;
    EXPECT_EQ(sent->size(), 2u) << c.what << ": the game and the player's record";
    EXPECT_EQ(UnsavedFiles::list().count("A turn of the two-player match M:7"), 0u) << c.what;
  }
  NSNotificationCenter::defaultCenter().removeObserver(&observer);
  GameCenterReports::install(installed);
}

// Two matches whose turns could not be made: the second one going out later must leave the
// first one listed (the process would otherwise end as if everything had been kept).
TEST_F(GamesInProgressTest, EachUnsentMatchStaysListedUntilItsOwnTurnGoesOut) {
  const auto installed = GameCenterReports::current();
  const auto gameCenter = std::make_shared<SentMatchData>();
  GameCenterReports::install(gameCenter);
  UnsavedFiles::resetForTesting();
  auto first = match("M:1", 2), second = match("M:2", 4);
  manager->games = {first, second};
  for (const auto& g : {first, second}) {
    g->remotePlayerStats->playerGCID = std::string("ALICE\0EVIL", 10);
    manager->exitGame(g);
  }
  EXPECT_EQ(UnsavedFiles::list().size(), 2u);

  second->remotePlayerStats->playerGCID = kOpponentID;
  manager->exitGame(second);
  ASSERT_EQ(gameCenter->sent.size(), 1u);
  const auto listed = UnsavedFiles::list();
  EXPECT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed.count("A turn of the two-player match M:1"), 1u) << "the first match's turn is still not sent";

  first->remotePlayerStats->playerGCID = kOpponentID;
  manager->exitGame(first);
  EXPECT_TRUE(UnsavedFiles::list().empty());
  GameCenterReports::install(installed);
}

TEST_F(GamesInProgressTest, BackgroundSaveStoresTheSnapshotTakenOnTheMainThread) {
  auto g = playedGame(5);
  manager->games = {g};
  const Data snapshot = manager->snapshotGames();
  ASSERT_FALSE(snapshot.empty());
  // The save's thread stores while the main thread plays on.
  std::thread save([&] { EXPECT_TRUE(gameManager::storeGamesSnapshot(snapshot)); });
  for (int i = 0; i < 50; ++i) {
    g->setScore(g->score() + 10);
    g->foundList.push_back(std::make_shared<TubeEntry>(TubeEntry::kWordOrSeparator, "more", 10, false, false));
  }
  save.join();
  EXPECT_EQ(TempContainer::defaults().dataForKey("savedGames"), snapshot);
  auto restarted = gameManager::create();
  restarted->loadGames();
  ASSERT_EQ(restarted->games.size(), 1u);
  const auto back = restarted->getCurrentGameOfType_withMatchID(5, "");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->score(), 310);
  EXPECT_EQ(back->foundList.size(), 1u);
  // An empty snapshot (one that could not be made) never replaces the saved games.
  EXPECT_FALSE(gameManager::storeGamesSnapshot({}));
  EXPECT_EQ(TempContainer::defaults().dataForKey("savedGames"), snapshot);
}

TEST_F(GamesInProgressTest, AMoveNeverWaitsOnTheDiskAndItsNewestGamesReachIt) {
  // The save that ends every move, the quickest of three, on a fast disk and on one whose every
  // flush takes a second (two per write).
  auto g = playedGame(5);
  manager->games = {g};
  const auto quickestSave = [&](double flush) {
    NSData::delaySyncsForTesting(flush);
    double quickest = 1e9;
    for (int move = 0; move < 3; ++move) {
      g->numSwaps += 1;
      const auto start = std::chrono::steady_clock::now();
      manager->saveGames();
      quickest = std::min(quickest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return quickest;
  };
  const double fast = quickestSave(0);
  BackgroundWriter::drain();
  const double slow = quickestSave(1.0);
  // The game answers within 0.1 s of a move: the slow disk adds less than that to the move's
  // save (a save that waited for it took two seconds more). The quickest of three keeps a
  // loaded machine's pauses out of the comparison.
  EXPECT_LT(slow, fast + 0.1) << "fast disk " << fast << " s, slow disk " << slow << " s";
  // Still on the slow disk: the write under way ends, then the newest games follow it.
  const Value list = NSKeyedUnarchiver::unarchiveObjectWithData(savedGamesOnDisk().data());
  NSData::delaySyncsForTesting(0);
  ASSERT_TRUE(list.isArray());
  ASSERT_EQ(list.array().size(), 1u);
  EXPECT_EQ(list.array()[0].objectAs<gameStateModel>()->numSwaps, g->numSwaps) << "not the last move's games";
}

// What a start and a move cost does not grow with the matches a player keeps in progress: the
// list is read once, each game from its own part; a game neither played nor shown is held as
// its archive, with no tiles; a save archives only what may have changed, yet stores every game.
class SavedGamesCostTest : public GamesInProgressTest {
 protected:
  static constexpr int kMatches = 12;
  static std::string matchID(int m) { return "M:" + std::to_string(m); }
  // The matches, each with a laid board, saved; the copies as they were archived.
  std::vector<Data> saveMatches() {
    std::vector<Data> archived;
    for (int m = 0; m < kMatches; ++m) {
      auto g = match(matchID(m), m);
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
          g->getPieceAtRow_andCol(r, c)->setLetter(static_cast<char>('a' + (m + r + c) % 26));
          g->setLetterAtRow_andCol_toValue(r, c, g->getPieceAtRow_andCol(r, c)->letter);
        }
      manager->games.push_back(g);
      archived.push_back(archiveOf(g));
    }
    manager->saveGames();
    BackgroundWriter::drain();
    return archived;
  }
  static ino_t preferencesFile() {
    BackgroundWriter::drain();
    struct stat st {};
    return ::stat(TempContainer::defaults().plistPath().c_str(), &st) == 0 ? st.st_ino : 0;
  }
};

TEST_F(SavedGamesCostTest, AStartReadsEachGameOnceAndStoresNothingWhenNothingChanged) {
  saveMatches();
  const ino_t file = preferencesFile();
  const auto decoded = gameStateModel::recordsDecoded();
  const auto encoded = gameStateModel::recordsEncoded();
  auto restarted = gameManager::create();
  restarted->loadGames();
  restarted->saveGames();
  restarted->saveGames();
  EXPECT_EQ(gameStateModel::recordsDecoded() - decoded, static_cast<std::uint64_t>(kMatches));
  EXPECT_EQ(gameStateModel::recordsEncoded() - encoded, 0u) << "no game archived again";
  EXPECT_EQ(preferencesFile(), file) << "the preferences were written again";
  EXPECT_EQ(restarted->games.size(), static_cast<std::size_t>(kMatches));
}

TEST_F(SavedGamesCostTest, AMoveArchivesItsOwnGameAndTheFileStillHoldsEveryGame) {
  const std::vector<Data> archived = saveMatches();
  auto restarted = gameManager::create();
  restarted->loadGames();
  const auto played = restarted->matchWithMatchID(matchID(5));
  ASSERT_TRUE(played);
  restarted->setGameInProgress(played);
  for (int move = 1; move <= 2; ++move) {
    played->numTurns = 40 + move;
    played->setScore(100 * move);
    const auto encoded = gameStateModel::recordsEncoded();
    restarted->saveGames();
    EXPECT_EQ(gameStateModel::recordsEncoded() - encoded, 1u) << "move " << move;
  }
  // Another match opened beside it (a screen holds it) and changed over two saves, and the
  // first played on: each save finds both games' latest state.
  const auto shown = restarted->matchWithMatchID(matchID(7));
  ASSERT_TRUE(shown);
  shown->numTurns = 77;
  restarted->saveGames();
  shown->setScore(700);
  restarted->saveGames();
  played->numTurns = 43;
  restarted->saveGames();
  // Read back whole, as a start of this release or an earlier one reads it.
  const Value list = NSKeyedUnarchiver::unarchiveObjectWithData(savedGamesOnDisk().data());
  ASSERT_TRUE(list.isArray());
  ASSERT_EQ(list.array().size(), static_cast<std::size_t>(kMatches));
  for (int m = 0; m < kMatches; ++m) {
    const auto g = list.array()[m].objectAs<gameStateModel>();
    ASSERT_TRUE(g) << m;
    EXPECT_EQ(g->matchID, matchID(m));
    if (m == 5) {
      EXPECT_EQ(g->numTurns, 43);
      EXPECT_EQ(g->score(), 200);
    } else if (m == 7) {
      EXPECT_EQ(g->numTurns, 77);
      EXPECT_EQ(g->score(), 700);
    } else {
      EXPECT_EQ(archiveOf(g), archived[m]) << matchID(m) << " changed";
    }
  }
}

TEST_F(SavedGamesCostTest, AGameNotOnScreenHoldsNoTiles) {
  saveMatches();
  auto restarted = gameManager::create();
  restarted->loadGames();
  const auto tilesOf = [](const gameStateModel& g) {
    int tiles = 0;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) tiles += g.getPieceAtRow_andCol(r, c) != nullptr;
    return tiles + static_cast<int>(g.pieceList.size());
  };
  for (const auto& g : restarted->games) EXPECT_EQ(tilesOf(*g), 0) << g->matchID;
  auto shown = restarted->matchWithMatchID(matchID(3));
  ASSERT_TRUE(shown);
  restarted->setGameInProgress(shown);
  EXPECT_EQ(shown->getPieceAtRow_andCol(7, 7)->letter, 'a' + (3 + 14) % 26);
  for (const auto& g : restarted->games) EXPECT_EQ(tilesOf(*g), g == shown ? 128 : 0) << g->matchID;
  // Left, the board's game lets its tiles go at the next save.
  restarted->setGameInProgress(nullptr);
  shown.reset();
  restarted->saveGames();
  for (const auto& g : restarted->games) EXPECT_EQ(tilesOf(*g), 0) << g->matchID;
}

TEST_F(SavedGamesCostTest, AStartLeavesEachGamesWordsInItsArchiveUntilTheGameIsPlayed) {
  auto played = playedGame(1);
  auto damagedWords = std::make_shared<DamagedWordsGame>();
  damagedWords->preferencesSelected = gameStateModel::kTwoPlayer;
  damagedWords->matchID = "M:words";
  damagedWords->gameStatus = gameStateModel::kActive;
  damagedWords->getPieceAtRow_andCol(6, 1)->setLetter('q');
  damagedWords->setLetterAtRow_andCol_toValue(6, 1, 'q');
  const Data list = NSKeyedArchiver::archivedDataWithRootObject(Array{Value(played), Value(damagedWords)});
  TempContainer::defaults().setObject_forKey(Value(list), "savedGames");
  TempContainer::defaults().synchronize();
  const std::string damageTold = "found-word list was damaged";

  auto restarted = gameManager::create();
  testing::internal::CaptureStderr();
  restarted->loadGames();
  const std::string atStart = testing::internal::GetCapturedStderr();
  EXPECT_EQ(atStart.find(damageTold), std::string::npos) << "the words were read at the start:\n" << atStart;
  // Damaged words never cost a game its place: both are there, in their order, as at any start.
  ASSERT_EQ(restarted->games.size(), 2u);
  EXPECT_EQ(restarted->games[0]->preferencesSelected, 1);
  EXPECT_EQ(restarted->games[1]->matchID, "M:words");

  testing::internal::CaptureStderr();
  const auto opened = restarted->matchWithMatchID("M:words");
  const std::string atOpening = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(opened);
  EXPECT_NE(atOpening.find(damageTold), std::string::npos) << atOpening;
  EXPECT_TRUE(opened->foundList.empty());
  EXPECT_EQ(opened->getPieceAtRow_andCol(6, 1)->letter, 'q');
  const auto back = restarted->getCurrentGameOfType_withMatchID(1, "");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->foundList.size(), 1u);
  EXPECT_EQ(back->foundList[0]->word(), "plinth");
  // Nothing was written back: the list the file holds is the one stored.
  EXPECT_EQ(savedGamesOnDisk(), Value(list));
}

// Another writer that read the file before this copy's last store writes its own list of games
// back: with the file's other keys as it read them, or laid over the file as it stands, leaving
// this release's mark and digest there (as the previous release does at its quit). The next
// start finds the games stored here since, not a game ended here since, and a game that writer
// read and ended, or began itself, as that writer left it.
TEST_F(GamesInProgressTest, AListWrittenBackFromAnOlderReadLosesNoGameStoredSinceAndBringsNoneBack) {
  using Types = std::vector<int>;
  const auto begin = [](int type) { return [type](gameManager& m) { m.games.push_back(game(type)); }; };
  const auto end = [](int type) {
    return [type](gameManager& m) { std::erase_if(m.games, [&](const auto& g) { return g->preferencesSelected == type; }); };
  };
  struct Case {
    const char* what;
    Types storedBefore;  // stored here before the other read the file
    std::function<void(gameManager&)> here;  // then done and stored here
    Types theirs;  // the list the other writes back
    Types found;
    // Found where the other lays its list over the file: a list that holds none of the games it
    // read tells nothing of what it read, and what was stored here comes back.
    Types foundLaid;
  };
  const Case cases[] = {
      {"a game begun here since, over an empty list", {}, begin(5), {}, {5}, {5}},
      {"a game begun here since, beside one the other began", {}, begin(5), {2}, {2, 5}, {2, 5}},
      {"a game begun here since, beside one the other read and ended", {1}, begin(5), {}, {5}, {1, 5}},
      {"a game begun here since, beside one the other read and kept", {1}, begin(5), {1}, {1, 5}, {1, 5}},
      {"a game ended here since, which the other read", {5}, end(5), {5}, {}, {}},
      {"a game ended here since, beside one begun here since", {5}, [&](gameManager& m) { end(5)(m); begin(1)(m); },
       {5}, {1}, {1}},
  };
  // How the other writes: its whole file as it read it (its marks with it), or, as the previous
  // release does, its list alone laid over the file as it stands (this release's marks left).
  int n = 0;
  for (const bool laid : {false, true}) {
    SCOPED_TRACE(laid ? "its list laid over the file" : "its whole file as read");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      auto here = managerOfNewProfile("case" + std::to_string(++n));
      for (int type : c.storedBefore) here->games.push_back(game(type));
      here->saveGames();
      BackgroundWriter::drain();
      const std::string file = TempContainer::defaults().plistPath();
      Dictionary read = PropertyListFile::dictionaryWithContentsOfFile(file).dictionary();
      c.here(*here);
      here->saveGames();
      BackgroundWriter::drain();
      Array theirs;
      for (int type : c.theirs) theirs.push_back(Value(game(type)));
      Dictionary written = laid ? PropertyListFile::dictionaryWithContentsOfFile(file).dictionary() : read;
      written[Value("savedGames")] = Value(NSKeyedArchiver::archivedDataWithRootObject(Value(theirs)));
      ASSERT_TRUE(NSData::writeToFile_atomically(
          *NSPropertyListSerialization::dataWithPropertyList(Value(written), NSPropertyListSerialization::Format::Binary),
          file, true));

      NSUserDefaults::resetStandardUserDefaults();
      auto next = gameManager::create();
      next->loadGames();
      Types found;
      for (const auto& g : next->games) found.push_back(g->preferencesSelected);
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, laid ? c.foundLaid : c.found);
    }
  }
}

// A game stored here, then an older list comes into the file holding that game as it was read
// (at score 10), written by another writer while this copy plays it on (to 200) and ends it:
// the save that ends it leaves it ended, whoever wrote the older list and however, and the
// other's game of another type is taken in beside.
TEST_F(GamesInProgressTest, AGameEndedHereAfterAnOlderListCameInStaysEnded) {
  const struct {
    const char* what;
    bool laid;        // the list laid over the file as it stands, or the whole file as read
    bool storedOn;    // this copy stored the game at 200 before the list came in
  } rows[] = {
      {"an earlier release lays its list over the file", true, true},
      {"an earlier release writes its whole file as it read it", false, true},
      {"the list came in before this copy stored its later moves", true, false},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto here = managerOfNewProfile("ended" + std::to_string(++n));
    const auto played = game(gameStateModel::kNormal);
    played->setScore(10);
    here->games.push_back(played);
    here->saveGames();
    BackgroundWriter::drain();
    const std::string file = TempContainer::defaults().plistPath();
    const Dictionary read = PropertyListFile::dictionaryWithContentsOfFile(file).dictionary();
    played->setScore(200);
    if (row.storedOn) {
      here->saveGames();
      BackgroundWriter::drain();
    }
    // The other's list: the game as it read it, and one of its own.
    Dictionary written = row.laid ? PropertyListFile::dictionaryWithContentsOfFile(file).dictionary() : read;
    const Value older = NSKeyedUnarchiver::unarchiveObjectWithData(read.at(Value("savedGames")).data());
    ASSERT_TRUE(older.isArray());
    Array theirs = older.array();
    theirs.push_back(Value(game(gameStateModel::kSandbox)));
    written[Value("savedGames")] = Value(NSKeyedArchiver::archivedDataWithRootObject(Value(theirs)));
    ASSERT_TRUE(NSData::writeToFile_atomically(
        *NSPropertyListSerialization::dataWithPropertyList(Value(written), NSPropertyListSerialization::Format::Binary),
        file, true));
    TempContainer::defaults().takeInOthersChanges();

    std::erase(here->games, played);
    here->saveGames();
    BackgroundWriter::drain();
    for (const char* when : {"after the save that ended it", "at the next start"}) {
      SCOPED_TRACE(when);
      std::vector<int> scores;
      bool sandbox = false;
      for (const auto& g : here->games) {
        if (g->preferencesSelected == gameStateModel::kNormal) scores.push_back(g->score());
        sandbox = sandbox || g->preferencesSelected == gameStateModel::kSandbox;
      }
      EXPECT_EQ(scores, std::vector<int>{}) << "the ended game came back";
      EXPECT_TRUE(sandbox) << "the other's game";
      NSUserDefaults::resetStandardUserDefaults();
      here = gameManager::create();
      here->loadGames();
    }
  }
}

TEST_F(GamesInProgressTest, MatchDataCarriesTheGameAndTheSendersPlayerRecord) {
  auto g = match("M:5", 3);
  g->setScore(140);
  const Data data = manager->multiplayerGameData(g);
  std::string error;
  const auto dict = gameManager::matchDictionaryFromData(data, &error);
  ASSERT_TRUE(dict) << error;
  EXPECT_EQ(dict->size(), 2u);
  const auto back = gameManager::loadWithoutStoringMultiplayerGame(*dict);
  ASSERT_TRUE(back);
  EXPECT_EQ(archiveOf(back), archiveOf(g));
  const auto player = NSKeyedUnarchiver::unarchiveObjectWithData(dict->at(Value("playerData")).data()).objectAs<playerModel>();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->gameCenterPlayerID, kLocalID);
  EXPECT_TRUE(manager->games.empty());  // reading match data stores nothing

  // Empty match data: a match nobody has played yet.
  const auto empty = gameManager::matchDictionaryFromData({});
  ASSERT_TRUE(empty);
  EXPECT_EQ(gameManager::loadWithoutStoringMultiplayerGame(*empty), nullptr);
  EXPECT_TRUE(manager->loadMultiplayerGame_withGameID_andPlayerID_convertToLocalPlayersTurn(*empty, "M:6", kOpponentID, true));
  EXPECT_EQ(manager->matchWithMatchID("M:6")->firstPlayerID, kLocalID);
}

TEST_F(GamesInProgressTest, OpeningAMatchKeepsTheCopyWithMoreTurnsAndTheStoredOneOnATie) {
  const struct {
    int stored, received;
    bool receivedWins;
  } cases[] = {{4, 4, false}, {4, 5, true}, {5, 4, false}, {-1, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " vs " + std::to_string(c.received));
    manager->reset();
    if (c.stored >= 0) manager->games.push_back(match("M:7", c.stored));
    // The opponent sends its turn: the ids are already swapped, the statistics records not.
    auto sent = match("M:7", c.received);
    sent->currentPlayerID = kLocalID;
    sent->remotePlayerID = kOpponentID;
    sent->currentPlayerStats->playerGCID = kOpponentID;
    sent->remotePlayerStats->playerGCID = kLocalID;
    sent->gameTurnState = 4;
    const auto dict = gameManager::matchDictionaryFromData(manager->multiplayerGameData(sent));
    ASSERT_TRUE(dict);
    std::string error;
    const auto opened = manager->openMatch(*dict, "M:7", kOpponentID, true, &error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(opened->numTurns, c.receivedWins ? c.received : c.stored);
    EXPECT_EQ(manager->games.size(), 1u);
    EXPECT_EQ(manager->games[0], opened);
    if (c.receivedWins) {
      EXPECT_EQ(opened->currentPlayerStats->playerGCID, kLocalID);
      EXPECT_EQ(opened->gameTurnState, 0);
    }
  }
}

TEST_F(GamesInProgressTest, ReceivedGameWithoutACurrentPlayerBecomesTheLocalPlayersTurn) {
  auto sent = gameStateModel::create();
  sent->matchID = "M:8";
  sent->numTurns = 1;
  sent->currentPlayerStats = std::make_shared<statsModel>();
  sent->currentPlayerStats->playerGCID = kOpponentID;
  sent->remotePlayerStats = std::make_shared<statsModel>();
  auto opponent = std::make_shared<playerModel>();
  opponent->gameCenterPlayerID = kOpponentID;
  const Dictionary dict{{"gameSave", Value(archiveOf(sent))},
                        {"playerData", Value(NSKeyedArchiver::archivedDataWithRootObject(Value(opponent)))}};
  const auto opened = manager->openMatch(dict, "M:8", kOpponentID, true);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->currentPlayerID, kLocalID);
  EXPECT_EQ(opened->currentPlayerStats->playerGCID, kLocalID);
  EXPECT_EQ(opened->remotePlayerStats->playerGCID, kOpponentID);
  EXPECT_TRUE(opened->isLocalPlayersTurn());
  EXPECT_TRUE(playerManager::instance()->getPlayerWithID(kOpponentID));
}

TEST_F(GamesInProgressTest, PassingTheTurnAndConfirmedTurnsLeaveTheList) {
  auto g = match("M:3", 2);
  auto other = match("M:4", 1);
  manager->games = {g, other};
  manager->exitGame(g);
  EXPECT_EQ(g->currentPlayerID, kOpponentID);
  EXPECT_EQ(g->remotePlayerID, kLocalID);
  EXPECT_EQ(g->gameStatus, gameStateModel::kTwoPlayerExited);

  NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo("turn sent successfully", Value(),
                                                                             Dictionary{{"matchID", "M:3"}});
  EXPECT_EQ(manager->games, (std::vector<Ref<gameStateModel>>{other}));
  auto restarted = gameManager::create();
  restarted->loadGames();
  ASSERT_EQ(restarted->games.size(), 1u);
  EXPECT_EQ(restarted->games[0]->matchID, "M:4");

  manager->games.push_back(game(5));
  manager->deleteAllMultiplayerGamesFromDisk();
  ASSERT_EQ(manager->games.size(), 1u);
  EXPECT_TRUE(manager->games[0]->isSinglePlayer());
}

TEST_F(GamesInProgressTest, MatchDataOfTheWrongShapeIsRefusedAndChangesNothing) {
  auto stored = match("M:2", 3);
  manager->games = {stored};
  const Data gameSave = archiveOf(match("M:2", 9));
  const Data otherMatch = archiveOf(match("M:99", 9));
  const Data notAGame = NSKeyedArchiver::archivedDataWithRootObject(Value(std::make_shared<statsModel>()));
  const Data damagedGame = archiveOf(std::make_shared<DamagedBoardGame>());
  const auto archive = [](const Value& v) { return NSKeyedArchiver::archivedDataWithRootObject(v); };
  // A well-formed match whose tube is far longer than any game keeps (100 entries): past the
  // budget of a megabyte.
  auto padded = match("M:2", 9);
  for (int i = 0; i < 30000; ++i)
    padded->foundList.push_back(
        // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
        // overlapping copy there (-Wrestrict, a false positive).
        std::make_shared<TubeEntry>(TubeEntry::kWordOrSeparator, 'w' + std::to_string(i), 40, false, false));
  const Data oversized = manager->multiplayerGameData(padded);
  ASSERT_GT(oversized.size(), 1u << 20);

  const struct {
    const char* what;
    Data data;
  } unreadable[] = {
      {"not an archive", Data{1, 2, 3, 4}},
      {"cut short", Data(gameSave.begin(), gameSave.begin() + gameSave.size() / 2)},
      {"a list", archive(Array{Value(gameSave)})},
      {"a string", archive("gameSave")},
      {"game that is text", archive(Dictionary{{"gameSave", "M:2"}})},
      {"player that is a number", archive(Dictionary{{"gameSave", Value(gameSave)}, {"playerData", 5}})},
      {"more than a megabyte", oversized},
  };
  for (const auto& c : unreadable) {
    std::string error;
    EXPECT_FALSE(gameManager::matchDictionaryFromData(c.data, &error)) << c.what;
    EXPECT_NE(error.find("damaged match data"), std::string::npos) << c.what << ": " << error;
  }

  const struct {
    const char* what;
    Data gameSave;
  } unplayable[] = {
      {"game bytes that are no archive", Data(64, 0xAB)},
      {"archive of another record", notAGame},
      {"game whose board is no board", damagedGame},
      {"game of another match", otherMatch},
  };
  for (const auto& c : unplayable) {
    const Dictionary dict{{"gameSave", Value(c.gameSave)}};
    std::string error;
    EXPECT_EQ(manager->openMatch(dict, "M:2", kOpponentID, true, &error), nullptr) << c.what;
    EXPECT_NE(error, "") << c.what;
    error.clear();
    EXPECT_FALSE(manager->loadMultiplayerGame_withGameID_andPlayerID_convertToLocalPlayersTurn(dict, "M:2", kOpponentID,
                                                                                              true, &error));
    EXPECT_NE(error, "") << c.what;
    EXPECT_EQ(manager->games, (std::vector<Ref<gameStateModel>>{stored})) << c.what;
  }
}

TEST_F(GamesInProgressTest, RandomDamageToMatchDataNeverCrashes) {
  const Data good = manager->multiplayerGameData(playedGame(3));
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    Data data = good;
    if (round % 3 == 0) {
      data.resize(random() % data.size());
    } else {
      for (int i = random() % 6; i >= 0; --i) data[random() % data.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
    }
    std::string error;
    const auto dict = gameManager::matchDictionaryFromData(data, &error);
    if (!dict) {
      EXPECT_NE(error, "");
      continue;
    }
    manager->reset();
    (void)manager->openMatch(*dict, "", kOpponentID, true, &error);
  }
}

}  // namespace

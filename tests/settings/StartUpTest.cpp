// The settings object's start-up, run as the application runs it, against a fresh game folder.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "NSKeyedArchiver.h"
#include "model/LittleEndianBytes.h"
#include "NSNotificationCenter.h"
#include "../SubmissionTrail.h"
#include "PropertyListFile.h"
#include "SettingsFixture.h"
#include "common/Reachability.h"

namespace {

// Runs the settings object's start-up against the fixture's small bundle and empty defaults, then
// looks at what reached the object's fields, the stored defaults, the sound engine and the game
// list. A test that needs earlier state puts it in place before startUp(), as keys in defaults(),
// a file or an archived player, because initialize() reads that state while it makes the object. A
// second start within one test needs ResourceManager::end() first, since initialize() keeps an
// object that is already there. The singletons outlive a test body, so the fixture's destructor
// ends or resets them before the next test.
class StartUpTest : public SettingsFixture {
 protected:
  SubmissionTrail trail;
};

// No "currentVersion" is stored here, and that absence is what makes a start count as the first
// use. Start-up then writes the running version, so the following start takes the same-version
// path.
TEST_F(StartUpTest, AFirstStartBeginsFromTheDefaults) {
  ResourceManager& rm = startUp();
  EXPECT_TRUE(rm.firstUse);
  EXPECT_FALSE(rm.needsWattsUpgrade);
  EXPECT_FALSE(rm.isOlderDevice);
  EXPECT_EQ(defaults().stringForKey("currentVersion"), runningVersion());
  EXPECT_TRUE(defaults().boolForKey("wantsGameCenter"));
  EXPECT_EQ(rm.counters.numWordsFormedCum, 0);
  EXPECT_EQ(rm.counters.num2PwinsCum, 0);
  EXPECT_FLOAT_EQ(rm.sfxVolume, 0.5f);
  EXPECT_FLOAT_EQ(rm.ambVolume, 0.5f);
  // The volumes are looked at in the sound engine as well as in the fields, because start-up must
  // hand them on: a value that stops at the field would not be heard.
  EXPECT_FLOAT_EQ(SoundFacade::sharedEngine()->effectsVolume(), 0.5f);
  EXPECT_FLOAT_EQ(SoundFacade::sharedEngine()->bgEffectsVolume(), 0.5f);
  EXPECT_FALSE(SoundFacade::sharedEngine()->mute());
  EXPECT_FALSE(rm.noScreenDim);
  EXPECT_TRUE(rm.hasInternetAccess());
  // Slot 0 is the sandbox mode and slot 1 the broken mode, both locked until the player's history
  // or a stored flag opens them. Slot 2 is on without either.
  EXPECT_EQ(rm.bonusModeEnabled, (std::array<bool, 3>{false, false, true}));
  EXPECT_EQ(rm.startAtLevel, 1);
  EXPECT_EQ(rm.startAtLevelOverride, 1);
  EXPECT_EQ(rm.defaultPref, -1);
  EXPECT_FALSE(rm.returnToSavedGame);
  EXPECT_FALSE(rm.usePrefsFromDisk);
  EXPECT_TRUE(rm.storage.empty());
  EXPECT_FALSE(rm.storage_dirty);
  EXPECT_EQ(rm.storage_path, NSHomeDirectory() + "/Documents/appstorage");
  // The settings object's report of the eight-letter words comes before start-up makes the Game
  // Center manager (after the saved games): it is dropped, and the manager made later has none.
  EXPECT_FALSE(g_GCManager);
  GameCenterManager::initialize();
  EXPECT_TRUE(trail.scores.empty());
}

TEST_F(StartUpTest, TheDictionaryAndTheWordListsComeFromTheBundle) {
  ResourceManager& rm = startUp();
  // The fixture's list is "cat\ncats\r\ndog\n\n", so a count of 3 shows that a carriage return is
  // not kept as part of a word and that the blank line at the end adds none.
  EXPECT_EQ(rm.numWords, 3);
  for (const char* word : {"cat", "cats", "dog"}) EXPECT_TRUE(rm.dictTrie.searchText(word)) << word;
  // "ca" and "do" are paths inside the trie that end on no word, and "catsx" runs on past the end
  // of "cats". A search that accepted a mere prefix would pass the words above and fail here.
  for (const char* word : {"ca", "catsx", "do"}) EXPECT_FALSE(rm.dictTrie.searchText(word)) << word;
  ASSERT_TRUE(rm.wordOfTheDayWords);
  // Unlike the dictionary, this list keeps the empty piece after the last line break:
  // "alpha\r\nbravo\r\n" gives three entries. Code that takes a word by index or by the list's
  // size has to allow for that last one.
  EXPECT_EQ(*rm.wordOfTheDayWords, (std::vector<std::string>{"alpha", "bravo", ""}));
  // Whole entries of the list only, in their own case.
  for (const char* name : {"Paris", "Boston"}) EXPECT_TRUE(rm.isProperNoun(name)) << name;
  // The parts fail for different reasons: "paris" by its case, "aris" and "ton" as tails, "Pari"
  // and "Bost" as heads, and the last two because they hold two names at once. A plain substring
  // search of the file's text would accept the heads and tails.
  for (const char* part : {"paris", "aris", "Pari", "Bost", "ton", "Paris\nBoston", "ParisBoston"})
    EXPECT_FALSE(rm.isProperNoun(part)) << part;
  EXPECT_FALSE(rm.isProperNoun("")) << "an empty word is no proper noun";
}

TEST_F(StartUpTest, MissingWordListsLeaveAnEmptyDictionaryAndNoWordsOfTheDay) {
  // The files go before startUp(), which is when they are read. A missing list does not stop
  // start-up.
  removeFromBundle("WordReference.txt");
  removeFromBundle("WordsOfTheDay.txt");
  removeFromBundle("ProperNounReference.txt");
  ResourceManager& rm = startUp();
  EXPECT_EQ(rm.numWords, 0);
  EXPECT_FALSE(rm.dictTrie.searchText("cat"));
  // The words of the day are absent here, not an empty list, so callers must test for them before
  // dereferencing.
  EXPECT_FALSE(rm.wordOfTheDayWords);
  EXPECT_FALSE(rm.isProperNoun("Paris"));
}

TEST_F(StartUpTest, TipsAreInTheirOrderWithTheDesktopWordingWhereThereIsOne) {
  ResourceManager& rm = startUp();
  // The size is asserted first because the lines below index into the list. It is 30 although the
  // fixture's table has texts for just two tips, so the length does not depend on the table.
  ASSERT_EQ(rm.tipList.size(), 30u);
  EXPECT_EQ(rm.tipList[0], "First tip.");
  // Positions do not follow the numbers in the keys: tip 13 is at 0, tip 32 at 1 and tip 07 at 14.
  // The table holds both "menu_tip_07" and "menu_tip_07_mac", and the second wins; tip 13 has no
  // such variant and falls back to its plain text.
  EXPECT_EQ(rm.tipList[14], "Click a tile.");  // "menu_tip_07"
  EXPECT_EQ(rm.tipList[1], "menu_tip_32");     // a text the table lacks shows its key
}

TEST_F(StartUpTest, StoredSettingsOfTheSameVersionAreRestored) {
  auto& d = defaults();
  // The stored version equals the running one, which makes this neither a first use nor an update.
  // Without this line start-up would treat the player as new and put the counter of 12 back to
  // zero.
  d.setObject_forKey(Value(runningVersion()), "currentVersion");
  d.setBool_forKey(true, "checkbox_5swapsAlert");
  d.setInteger_forKey(12, "numWordsFormedCum");
  d.setInteger_forKey(3, "num2PwinsCum");
  d.setFloat_forKey(0.25f, "sfxVolume");
  d.setFloat_forKey(0.75f, "ambVolume");
  d.setBool_forKey(true, "noScreenDim");
  d.setInteger_forKey(1, "muteSoundEffects");
  d.setBool_forKey(true, "bonus_brokenChallengeEnabled");

  ResourceManager& rm = startUp();
  EXPECT_FALSE(rm.firstUse);
  EXPECT_FALSE(rm.needsWattsUpgrade);
  EXPECT_TRUE(d.boolForKey("checkbox_5swapsAlert"));
  EXPECT_EQ(rm.counters.numWordsFormedCum, 12);
  EXPECT_EQ(rm.counters.num2PwinsCum, 3);
  EXPECT_FLOAT_EQ(SoundFacade::sharedEngine()->effectsVolume(), 0.25f);
  EXPECT_FLOAT_EQ(SoundFacade::sharedEngine()->bgEffectsVolume(), 0.75f);
  EXPECT_TRUE(SoundFacade::sharedEngine()->mute());
  EXPECT_TRUE(UIApplication::sharedApplication()->isIdleTimerDisabled());
  // The broken mode is open through its stored flag alone; no player history is set up in this
  // test.
  EXPECT_EQ(rm.bonusModeEnabled, (std::array<bool, 3>{false, true, true}));
}

TEST_F(StartUpTest, AnUpdateFromTheFirstVersionAsksForTheGigawattUpgrade) {
  auto& d = defaults();
  d.setObject_forKey(Value("1.0"), "currentVersion");
  d.setBool_forKey(true, "checkbox_5swapsAlert");
  d.setInteger_forKey(12, "numWordsFormedCum");
  // If the running version were "1.0" too, start-up would take the same-version path and the
  // checks below would say nothing about an update.
  ASSERT_NE(runningVersion(), "1.0");

  ResourceManager& rm = startUp();
  EXPECT_FALSE(rm.firstUse);
  EXPECT_TRUE(rm.needsWattsUpgrade);
  // An update drops the stored answer to this alert but keeps the running totals, while a start of
  // the same version keeps both.
  EXPECT_TRUE(d.objectForKey("checkbox_5swapsAlert").isNull());
  EXPECT_EQ(rm.counters.numWordsFormedCum, 12);
  EXPECT_EQ(d.stringForKey("currentVersion"), runningVersion());
}

TEST_F(StartUpTest, AFirstStartConvertsTheOldVersionsGameInsteadOfWipingIt) {
  auto& d = defaults();
  d.setInteger_forKey(12, "numWordsFormedCum");
  // The record is zero-filled, so fields not set below read as 0. The integers are four bytes
  // wide, least significant byte first, at fixed offsets that must match what the conversion
  // reads.
  Data record(224, 0);  // a record of an early version, padded at start-up
  LittleEndianBytes::putInt32(record, 0, 5);     // the game type
  LittleEndianBytes::putInt32(record, 28, 350);  // the score
  LittleEndianBytes::putInt32(record, 52, 9);    // words formed
  d.setObject_forKey(Value(record), "gameSave");
  d.setObject_forKey(Value(gameStateModel::create()->makeBoardImage()), "boardSave");
  d.setObject_forKey(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(Array{}))), "foundWordsSave");

  ResourceManager& rm = startUp();
  EXPECT_TRUE(rm.firstUse);
  // With no version stored this is a first use, so the running total of 12 is cleared. The old
  // game must be picked up all the same, which is why both are checked in one test.
  EXPECT_EQ(rm.counters.numWordsFormedCum, 0);
  // The three old keys go once the game is converted; if they stayed, a later start could convert
  // the same game again.
  for (const char* key : {"gameSave", "boardSave", "foundWordsSave"}) EXPECT_TRUE(d.objectForKey(key).isNull()) << key;
  const auto& games = gameManager::instance()->games;
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0]->preferencesSelected, gameStateModel::kNormal);
  EXPECT_EQ(games[0]->gameStatus, gameStateModel::kExited);
  // 350 was put at offset 28 and the 9 below at offset 52, so these two lines show that the
  // record's layout was read correctly.
  EXPECT_EQ(games[0]->score(), 350);
  EXPECT_EQ(games[0]->numWordsFormed(), 9);
}

// Start-up loads the saved games right after the settings object, before Game Center is set up
// and before any game type is selected; a game found finished then is ended and reported.
TEST_F(StartUpTest, AGameFoundFinishedAtStartUpKeepsItsHighScore) {
  auto finished = normalGame(gameStateModel::kOutOfSwaps);
  finished->setNumWordsFormed(6);
  finished->setScore(730);
  finished->numMetaLevel = 4;
  gameManager::instance()->games = {finished};
  // The list is saved and then cleared in memory by resetGames(), so the game that loadGames()
  // meets further down can come only from storage.
  gameManager::instance()->saveGames();
  resetGames();
  GameCenterManager::end();
  defaults().setObject_forKey(Value(runningVersion()), "currentVersion");

  ResourceManager& rm = startUp();
  gameManager::instance()->loadGames();
  // Running out of swaps counts as finished, so loading ends the game and takes it off the list
  // instead of offering it for resuming.
  EXPECT_TRUE(gameManager::instance()->games.empty());
  // Zero means that no game type is selected yet. The score of 730 has to be filed by the finished
  // game's own type, since filing by the selection would lose it.
  EXPECT_EQ(rm.preferencesSelected, 0);
  EXPECT_EQ(rm.getHighestScore(), 730);
  EXPECT_EQ(HighScoreList::load().records.at(0)->level, 4);
  // The manager comes after the saved games: the finished game's scores were not reported, its
  // high score is kept all the same.
  EXPECT_FALSE(g_GCManager);
}

// A player whose history makes the bonus modes due.
void storeLocalPlayerWithHistory(int gamesPlayed, int highestLevel) {
  // Builds a player with one historic record and archives it under "localPlayer". This changes
  // storage alone: the caller still has to reset the player manager and call loadLocalPlayer()
  // before start-up can see the history.
  auto player = std::make_shared<playerModel>();
  player->isLocalPlayer = true;
  auto historic = std::make_shared<statsModel>();
  historic->gameType = 5;
  historic->isHistoric = true;
  historic->numGamesPlayed = gamesPlayed;
  historic->highestLevelReached = highestLevel;
  player->stats.push_back(historic);
  TempContainer::defaults().setObject_forKey(
      Value(NSKeyedArchiver::archivedDataWithRootObject(Value(player))), "localPlayer");
}

TEST_F(StartUpTest, BonusModesUnlockByThePlayersHistory) {
  // One game played opens the sandbox. The broken mode opens by either of two ways, a highest
  // level of 5 or 150 words formed, so {0, 0, 150} opens it with no game played, while 149 words
  // fall one short and level 1 is too low.
  const struct {
    int gamesPlayed, highestLevel, wordsFormedCum;
    bool sandbox, broken;
  } cases[] = {
      {0, 0, 0, false, false},
      {1, 1, 0, true, false},
      {1, 5, 0, true, true},
      {0, 0, 150, false, true},
      {0, 0, 149, false, false},
  };
  for (const auto& c : cases) {
    auto& d = defaults();
    // Needed in each round, because a first use would clear the word counter and the row with 150
    // words would then unlock nothing.
    d.setObject_forKey(Value(runningVersion()), "currentVersion");
    d.setInteger_forKey(c.wordsFormedCum, "numWordsFormedCum");
    storeLocalPlayerWithHistory(c.gamesPlayed, c.highestLevel);
    playerManager::instance()->reset();
    // The history must be in memory before startUp(), which decides the bonus modes while it runs.
    playerManager::instance()->loadLocalPlayer();

    ResourceManager& rm = startUp();
    const std::string label = std::to_string(c.gamesPlayed) + "/" + std::to_string(c.highestLevel) + "/" +
                              std::to_string(c.wordsFormedCum);
    EXPECT_EQ(rm.bonusModeEnabled, (std::array<bool, 3>{c.sandbox, c.broken, true})) << label;
    EXPECT_EQ(d.boolForKey("bonus_sanboxEnabled"), c.sandbox) << label;
    EXPECT_EQ(d.boolForKey("has played 1 game"), c.sandbox) << label;
    EXPECT_EQ(d.boolForKey("bonus_brokenChallengeEnabled"), c.broken) << label;
    // Ending the object lets the next round start afresh, and the flags must go as well because
    // they are remembered: left over from the {1, 5, 0} row, the sandbox flag would open that mode
    // in the {0, 0, 150} row, which expects it locked.
    ResourceManager::end();
    d.removeObjectForKey("bonus_sanboxEnabled");
    d.removeObjectForKey("bonus_brokenChallengeEnabled");
    d.removeObjectForKey("has played 1 game");
  }
}

TEST_F(StartUpTest, TheStorageFileIsReadAndADamagedOneStartsAfresh) {
  const std::string path = ResourceManager::appendStorePath("appstorage");
  ASSERT_TRUE(PropertyListFile::writeToFile_atomically(Value(Dictionary{{Value("kept"), Value(4)}}), path, true));
  {
    ResourceManager& rm = startUp();
    EXPECT_EQ(rm.storage.at(Value("kept")).intValue(), 4);
    EXPECT_FALSE(rm.storage_dirty);
    // Destroys the object so that the next startUp() reads the file again. The reference above
    // dies with it, hence the inner scope.
    ResourceManager::end();
  }
  std::ofstream(path, std::ios::trunc) << "not a property list";
  ResourceManager& rm = startUp();
  EXPECT_TRUE(rm.storage.empty());
  // A good file and a missing one both leave the flag down; here the empty storage no longer
  // matches what was on disk, so it counts as changed.
  EXPECT_TRUE(rm.storage_dirty);
  // Kept aside as it was, and not read at the next start.
  EXPECT_FALSE(std::filesystem::exists(path));
  std::ifstream kept(path + ".damaged");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a property list");
}

TEST_F(StartUpTest, CountersAndVolumesGoBackToTheDefaults) {
  ResourceManager& rm = startUp();
  rm.counters.numPointsScoredCum = 1234;
  rm.counters.numWordsFormedCum_sandbox = 8;
  rm.sfxVolume = 0.1f;
  rm.noScreenDim = true;
  rm.saveCumData();
  rm.saveVolumeState();
  // Empties the totals in memory, so 1234 and 8 can return only by way of loadDiskData().
  rm.counters = {};
  rm.loadDiskData();
  EXPECT_EQ(rm.counters.numPointsScoredCum, 1234);
  EXPECT_EQ(rm.counters.numWordsFormedCum_sandbox, 8);
  EXPECT_FLOAT_EQ(rm.sfxVolume, 0.1f);
  EXPECT_TRUE(rm.noScreenDim);
}

TEST_F(StartUpTest, OnlyTheSandboxAndBrokenUnlocksAreRemembered) {
  ResourceManager& rm = startUp();
  rm.enableBonusMode(ResourceManager::kReverseMode);
  // The mode is an index into an array of three, so the number has to be checked before the write;
  // 7 would land outside it.
  rm.enableBonusMode(7);  // no such mode: nothing
  EXPECT_TRUE(rm.bonusModeEnabled[ResourceManager::kReverseMode]);
  EXPECT_FALSE(defaults().boolForKey("bonus_sanboxEnabled"));
  rm.enableBonusMode(ResourceManager::kSandboxMode);
  EXPECT_TRUE(defaults().boolForKey("bonus_sanboxEnabled"));
}

TEST_F(StartUpTest, InitializeRunsStartUpOnce) {
  ResourceManager& rm = startUp();
  rm.counters.numPalindromesCum = 5;
  ResourceManager::initialize();
  // The same address shows that the second call made no new object. References such as rm are held
  // across calls and would dangle if it did, and the 5 below would be lost.
  EXPECT_EQ(g_ResManager.get(), &rm);
  EXPECT_EQ(ResourceManager::instance()->counters.numPalindromesCum, 5);
}

// Records the new value of "hasInternetAccess" in the order the changes are announced. It is
// registered by plain pointer, so it must be unregistered before it goes out of scope.
class AccessObserver : public NSKeyValueObserver {
 public:
  void observeValueForKeyPath_ofObject_change_context(const std::string& keyPath, NSKeyValueObservable*,
                                                      const Value& change, void*) override {
    if (keyPath == "hasInternetAccess") seen.push_back(change[NSKeyValueChangeNewKey].boolValue());
  }
  std::vector<bool> seen;
};

TEST_F(StartUpTest, TheNetworkStatusIsObservableAndFollowsTheWatcher) {
  ResourceManager& rm = startUp();
  AccessObserver observer;
  rm.addObserver_forKeyPath_options_context(&observer, "hasInternetAccess", NSKeyValueObservingOptionNew, nullptr);
  // Status 0 means no access, while 1 and 2 both mean access. Observers are told on each call even
  // if the answer stays the same: the two 2s at the end give two entries of true.
  for (int status : {0, 1, 0, 2, 2}) rm.setInternetAccessFromStatus(status);
  EXPECT_EQ(observer.seen, (std::vector<bool>{false, true, false, true, true}));
  EXPECT_TRUE(rm.checkInternetStatusWithShowAlert(false));
  rm.setInternetAccessFromStatus(0);
  EXPECT_FALSE(rm.checkInternetStatus());  // no window to show the alert in: nothing else happens
  // The watcher's announcement is answered with its status: the machine's own, or none while
  // the network is switched off.
  ASSERT_NE(rm.hostReach, nullptr);
  // Access is set to true by hand first, so that the false further down can only come from the
  // announcement.
  rm.setInternetAccessFromStatus(1);
  SCNetworkReachabilitySetForcedOffline(true);
  NSNotificationCenter::defaultCenter().postNotificationName_object(kReachabilityChangedNotification,
                                                                     Value(rm.hostReach));
  EXPECT_FALSE(rm.hasInternetAccess());
  // The switch names no watcher, so it must be turned back here or it would stay on after this
  // test.
  SCNetworkReachabilitySetForcedOffline(false);
  NSNotificationCenter::defaultCenter().postNotificationName_object(kReachabilityChangedNotification,
                                                                     Value(rm.hostReach));
  // Compared with the watcher's own answer and not with true, because the machine running the test
  // may have no network.
  EXPECT_EQ(rm.hasInternetAccess(), rm.hostReach->currentReachabilityStatus() != Reachability::kNotReachable);
  rm.removeObserver_forKeyPath(&observer, "hasInternetAccess");
}

TEST_F(StartUpTest, StorageHelpersStayInsideTheirFolders) {
  ResourceManager& rm = startUp();
  EXPECT_TRUE(rm.storeUserData_toFile(Value("x"), "someKey"));
  EXPECT_TRUE(rm.userDataExists("someKey"));
  EXPECT_EQ(rm.getUserData("someKey").string(), "x");
  EXPECT_FALSE(rm.userDataExists("otherKey"));
  EXPECT_TRUE(rm.getBundleData("WordsOfTheDay.txt"));
  // This path leads back to the very file that was just read, so it is refused for leaving the
  // folder and not because nothing is there. The name below covers the missing file.
  EXPECT_FALSE(rm.getBundleData("../bundle/WordsOfTheDay.txt"));
  EXPECT_FALSE(rm.getBundleData("missing.txt"));

  const std::string library = NSHomeDirectory() + "/Library/";
  // The unnamed streams close at the end of their statements, so both texts are on disk before the
  // rename. The target exists already, and "new" in place of "stale" shows that it is replaced.
  std::ofstream(library + "old.dat") << "new";
  std::ofstream(library + "target.dat") << "stale";
  EXPECT_TRUE(rm.renameFile_to("old.dat", "target.dat"));
  std::ifstream renamed(library + "target.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(renamed), {}), "new");
  EXPECT_FALSE(rm.renameFile_to("old.dat", "target.dat"));  // the source is gone
  EXPECT_FALSE(rm.renameFile_to("../x", "target.dat"));
}

}  // namespace

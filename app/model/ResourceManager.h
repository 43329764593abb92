#pragma once
// The game's one settings object, made at start-up and kept for the whole run (g_ResManager):
// the network status, the facts of this installation, the dictionary and the words of the day,
// the tuning set of the selected game type with its level table, the values of the current
// level, the player's running totals, the volumes, the bonus-mode unlocks and the tips. Its
// start-up (postInit) brings the settings of an earlier version up to date, converts old saved
// games, builds the dictionary and applies the stored volumes.
//
// It also answers the statistics and high-score screens of the normal game.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "KeyValueObserving.h"
#include "MFMailComposeViewController.h"
#include "NSObject.h"
#include "Value.h"
#include "model/CumulativeCounters.h"
#include "model/DictionaryTrie.h"
#include "model/HighScoreList.h"
#include "model/LevelState.h"
#include "model/PreferenceSet.h"

class NSNotification;
class Reachability;
class UILabel;
class UIView;
class statsModel;

class ResourceManager : public NSObject, public NSKeyValueObservable, public MFMailComposeViewControllerDelegate {
 public:
  // Bonus modes that the player unlocks.
  enum BonusMode { kSandboxMode = 0, kBrokenChallengeMode = 1, kReverseMode = 2 };

  // Makes the settings object, keeps it in g_ResManager and runs its start-up; every later call
  // does nothing.
  static void initialize();
  // g_ResManager: null before initialize().
  static Ref<ResourceManager> instance();
  // Lets the settings object go; the next initialize() makes and starts a fresh one (tests).
  static void end();

  ResourceManager();
  ~ResourceManager() override;
  std::string className() const override { return "ResourceManager"; }

  // The start-up, in order: network watch, device, version check and legacy conversions,
  // defaults, dictionary, storage, stored counters and volumes, sounds, tips, bonus modes.
  void postInit();

  // --- Network -----------------------------------------------------------------------------
  // Observable under "hasInternetAccess": every set is announced.
  bool hasInternetAccess() const { return hasInternetAccess_; }
  void setHasInternetAccess(bool access);
  // Answers the watcher's announcement: reachable (status 1 or 2) or not.
  void reachabilityChanged(const NSNotification& notification);
  void setInternetAccessFromStatus(int status);
  // Whether there is access; without it, and when asked, the player is told first.
  bool checkInternetStatusWithShowAlert(bool show);
  bool checkInternetStatus() { return checkInternetStatusWithShowAlert(true); }
  void showNoInternetAlert();

  // --- Versions and devices ----------------------------------------------------------------
  static float convertVersionStringToFloat(const std::string& version);
  // The slow phone and tablet models, by the code of the device's model.
  static bool isOlderDeviceModel(int modelCode);
  // The sound effects loaded at start-up, so that the first play of each does not wait for its
  // file; the others are loaded when first played.
  static std::span<const char* const> preloadedEffects();

  // --- Settings and storage ----------------------------------------------------------------
  // Unlocks a bonus mode; the sandbox and the broken-tile challenge are remembered.
  void enableBonusMode(int mode);
  // Reads the running totals, the volumes (handed to the sound system) and the screen-dim
  // choice.
  void loadDiskData();
  // Writes the running totals and hands the preferences to the writer thread. Safe from the background save's thread: it
  // only reads the counters.
  void saveCumData();
  // Writes the volumes and the screen-dim choice; does not synchronize.
  void saveVolumeState();
  void releaseAudio() {}

  // The path of `name` in the Documents folder.
  static std::string appendStorePath(const std::string& name);
  Value getUserData(const std::string& key) const;
  bool userDataExists(const std::string& key) const { return !getUserData(key).isNull(); }
  bool storeUserData_toFile(const Value& data, const std::string& key);
  // The contents of the bundle's file `name`; none when it is missing.
  std::optional<Data> getBundleData(const std::string& name) const;
  // Free memory in bytes, 0 when it cannot be read.
  static std::uint64_t get_free_memory();

  // --- Dictionary --------------------------------------------------------------------------
  // Builds the trie from the bundle's "WordReference.txt" and reads "WordsOfTheDay.txt".
  void buildDictionary();
  // Whether the text occurs in the bundle's "ProperNounReference.txt" (read at every call).
  bool isProperNoun(const std::string& text) const;

  // --- Cloud copy of the game in progress ---------------------------------------------------
  // Copies the game in progress to the cloud copy; `done` runs only when it was copied.
  void pushToCloud(const std::function<void()>& done);
  // Takes the cloud copy in as a game in progress; one of the two runs, or neither when the
  // cloud cannot be used (the player is told).
  void pullFromCloud_onFail(const std::function<void()>& succeeded, const std::function<void()>& failed);
  // Removes the old version's saves of the selected game type.
  void clearDisk();

  // --- Tuning set and level ----------------------------------------------------------------
  // The set of the selected game type: from the user defaults when usePrefsFromDisk is set and
  // they hold one, else the built-in set.
  void loadState();
  // The built-in set s (0-4).
  void createDefaults(int set);
  // Set n (1-5) as stored in the user defaults.
  void loadPrefsFromDisk(int n);
  // Stores the tuning set under the selected game type; does not synchronize.
  void saveState() const;
  void setCurLevel(int n) { level.setCurLevel(n); }
  // The special kind of a new tile with this letter, by the selected game type.
  int isThisTileSpecial(int letter);

  // --- Statistics and high scores of the normal game ---------------------------------------
  HighScoreList& highScores();
  // Enters a finished game's score under the game's own type: a report that arrives before the
  // game type is selected (the saved games end finished games at start-up) still counts.
  void registerHighScore_highestLevel(int score, int highestLevel, int gameType);
  // The best score; -1 with none.
  int getHighestScore() { return highScores().getHighestScore(); }
  // One line per score: "score, Level:level, date".
  std::string getHighScores();
  Array getPreviousGameStats();
  Array getHistoricalStats();
  int getNumGamesPlayed();
  int getHighestLevelReached();
  int getNum8LetterWordsFormed();
  // The eight-letter words of all normal games, the running one included, to their leaderboard.
  void report8letterWordsFormed();
  // The mail composer's answer; result 2 is a sent mail: the second one earns an achievement.
  void mailComposeController_didFinishWithResult(int result);
  // Every answer of the composer: counted as above, then the composer is dismissed.
  void mailComposeController_didFinishWithResult_error(MFMailComposeViewController* controller,
                                                       MFMailComposeResult result, const Ref<NSError>& error) override;
  // An HTML mail composed over the key window's root view controller; no recipients lets the
  // player choose them.
  void sendEmail_withSubject_toRecipients(const std::string& body, const std::string& subject,
                                          const std::vector<std::string>& recipients);
  // The high-score list as text over the application's view, built in code (the desktop has
  // no interface file for it), and its removal.
  void showHighScores();
  void closeHighScoreView();
  Ref<UIView> highScoreView;
  Ref<UILabel> highScoresLabel;
  // Replaces the file `to` by the file `from`, both plain names in the Library folder.
  bool renameFile_to(const std::string& from, const std::string& to);

  // --- State -------------------------------------------------------------------------------
  Ref<Reachability> hostReach;
  bool firstUse = true;
  // A breadcrumb: the last risky step begun, written before it (nothing reads it back).
  std::string lastArrayAccess;
  bool isUpdate = false;
  bool needsWattsUpgrade = false;
  bool isOlderDevice = false;
  bool returnToSavedGame = false;
  int startAtLevel = 1;
  int startAtLevelOverride = 1;
  int defaultPref = -1;
  bool usePrefsFromDisk = false;
  std::array<bool, 3> bonusModeEnabled = {};
  float sfxVolume = 0.5f;
  float ambVolume = 0.5f;
  bool noScreenDim = false;
  CumulativeCounters counters;
  std::vector<std::string> tipList;
  Dictionary storage;
  std::string storage_path;
  bool storage_dirty = false;
  // The game type whose tuning set is loaded: 1 sandbox, 2 broken-tile challenge, 3 two-player,
  // 4 reverse, 5 normal; 0 until start-up selects one.
  int preferencesSelected = 0;

  DictionaryTrie dictTrie;
  int numWords = 0;
  // None when the bundle has no list.
  std::optional<std::vector<std::string>> wordOfTheDayWords;

  PreferenceSet tuning;
  // The current level of tuning.levelList.
  LevelState level{tuning.levelList};

 private:
  std::vector<std::string> localizedTips() const;
  void applyBonusModes();
  Ref<statsModel> historicNormalStats();

  // The games in progress and the conversion of old saves: everything the settings object asks
  // of them goes through these three.
  void convertSavedGames();
  Ref<statsModel> runningNormalGameStats();
  int basicSwapsOfGameInProgress();

  bool hasInternetAccess_ = true;
  std::optional<HighScoreList> highScores_;
};

extern Ref<ResourceManager> g_ResManager;

#include "model/ResourceManager.h"

#include <unistd.h>

#include <filesystem>

#include "DamagedFile.h"
#include "NSBundle.h"
#include "NSData.h"
#include "NSKeyedArchiver.h"
#include "NSLog.h"
#include "NSNotification.h"
#include "NSNotificationCenter.h"
#include "NSPathUtilities.h"
#include "NSStringFile.h"
#include "NSStringFormat.h"
#include "NSUserDefaults.h"
#include "PropertyListFile.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "model/GameCenterReports.h"
#include "model/SavedGameTransfer.h"
#include "model/SettingsLink.h"
#include "model/StatisticsTables.h"
#include "model/VersionMigration.h"
#include "model/WordListText.h"
#include "model/gameManager.h"
#include "model/playerManager.h"
#include "common/BGLocalizedString.h"
#include "common/Reachability.h"
#include "sound/SoundFacade.h"
#include "common/Localization.h"

Ref<ResourceManager> g_ResManager;

namespace {

constexpr int kNormalGame = 5;
// Any host that is up whenever the network is.
constexpr const char* kWatchedHost = "www.wikipedia.org";
// The desktop is no model of the device table, which answers such machines with 13.
constexpr int kThisMachineModelCode = 13;

constexpr const char* kPreloadedEffects[] = {
    "upgrade-button-activate-5.caf", "apocalypseSwap.caf", "wordFormed_noPoints.caf", "vorlixSign.caf",
    "swapStamp.caf", "swapStampLeadup.caf", "plusSwapsBonus.caf", "endLevelBell.caf", "ambient1.caf",
    "ambient2.caf", "brokenTiles.caf", "hotTiles.caf", "lowSwaps.caf", "200pts.caf", "multiBonus.caf",
    "formBonus.caf", "CASCADE1.caf", "CASCADE2.caf", "CASCADE3.caf", "CASCADE4.caf", "gameEnd.caf",
    "addScoreLoop.caf", "bonusAndSwapListings.caf", "backButton.caf", "clearUnderBlackSpace.caf",
    "panelDown.caf", "panelDownLand.caf", "coverUp.caf", "coverUpLand.caf", "endOfGame.caf",
    "homeButtonDown.caf", "homeButtonUp.caf", "restartButtonDown.caf", "restartButtonUp.caf", "nextButton.caf",
    "playButtonDown.caf", "playButtonUp.caf", "newSwaps.caf", "menuSlide.caf", "KeyboardAppear.caf",
    "KeyboardClose.caf", "SelectTile.caf", "SwapTiles.caf", "TapHotTile.caf", "TileFalling.caf", "TileLand.caf",
    "almost_out_of_swaps.caf", "Form_Word.caf", "reward_word_form.caf", "reward_word_form_bonus.caf",
    "group_jump_swap_land.caf", "jump_swap_launch.caf", "make_reverse_swap.caf", "tap_anchor_tile.caf",
    "TOXIC_TILE_touch.caf", "TOXIC_AMB_1.caf", "TOXIC_AMB_2.caf", "TOXIC_tile_away.caf", "GW_tile_appear.caf",
    "GW_tile_away.caf", "EARN_GW.caf", "GW-AMB-2.caf", "stamp_letter_into_blank.caf", "anchor_tile_land.caf",
};

// The tips in the order the menus show them.
constexpr const char* kTipKeys[] = {
    "menu_tip_13", "menu_tip_32", "menu_tip_39", "menu_tip_27", "menu_tip_09", "menu_tip_01",
    "menu_tip_08", "menu_tip_37", "menu_tip_28", "menu_tip_15", "menu_tip_02", "menu_tip_17",
    "menu_tip_20", "menu_tip_31", "menu_tip_07", "menu_tip_11", "menu_tip_38", "menu_tip_16",
    "menu_tip_40", "menu_tip_14", "menu_tip_30", "menu_tip_04", "menu_tip_36", "menu_tip_35",
    "menu_tip_19", "menu_tip_25", "menu_tip_18", "menu_tip_29", "menu_tip_03", "menu_tip_10",
};
// The one tip that names a key or a gesture and so has a desktop wording.
constexpr const char* kDesktopTipKey = "menu_tip_07";

// Bonus-mode unlocks that are remembered, by mode.
constexpr const char* kBonusModeKeys[] = {"bonus_sanboxEnabled", "bonus_brokenChallengeEnabled"};

std::string bundleVersion() {
  return NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion").stringValue();
}

// A bundle text read whole; none when the file is missing or unreadable, and `reason` says why.
std::optional<std::string> bundleText(const std::string& name, std::string* reason = nullptr) {
  const std::string path = NSBundle::mainBundle()->pathForResource_ofType(name, "txt");
  if (path.empty()) {
    if (reason) *reason = "it is missing";
    return std::nullopt;
  }
  const std::optional<Data> bytes = NSData::dataWithContentsOfFile(path, NSBundle::kMaximumResourceSize, reason);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// A plain file name: no folder part, so it stays inside the folder it is joined to.
bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

void ResourceManager::initialize() {
  if (g_ResManager) return;
  g_ResManager = std::make_shared<ResourceManager>();
  g_ResManager->postInit();
}

Ref<ResourceManager> ResourceManager::instance() { return g_ResManager; }

void ResourceManager::end() { g_ResManager.reset(); }

ResourceManager::ResourceManager() { SettingsLink::installForHelpers(); }

ResourceManager::~ResourceManager() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void ResourceManager::postInit() {
  setHasInternetAccess(true);
  NSNotificationCenter::defaultCenter().addObserver(
      this, [this](const NSNotification& n) { reachabilityChanged(n); }, kReachabilityChangedNotification);
  hostReach = Reachability::reachabilityWithHostName(kWatchedHost);
  if (hostReach) hostReach->startNotifier();

  isOlderDevice = isOlderDeviceModel(kThisMachineModelCode);
  // The desktop has no cloud container, so there is no cloud document to open.

  // The word list and the sound effects come from the bundle alone: they are set up first, while
  // the start reads the preferences ahead (a long history's are 6 MB, 0.09 s of reading that
  // then no longer holds the first screen; bench/MatchHistoryBench).
  buildDictionary();
  const Ref<SoundFacade> sound = SoundFacade::sharedEngine();
  for (const char* effect : preloadedEffects()) sound->preloadEffect(effect);

  NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
  const std::string running = bundleVersion();
  isUpdate = false;
  const VersionMigration::Outcome outcome = VersionMigration::checkStoredVersion(d, running);
  firstUse = outcome.firstUse;
  needsWattsUpgrade = outcome.needsWattsUpgrade;
  VersionMigration::padStoredLegacyGameRecord(d);

  // The Game Center manager is made by start-up after the saved games are loaded (an early
  // refresh could load them a second time); reports before it are dropped.
  convertSavedGames();
  report8letterWordsFormed();

  d.setObject_forKey(Value(running), "currentVersion");
  Dictionary registered;
  registered[Value("sfxVolume")] = Value(0.5f);
  registered[Value("ambVolume")] = Value(0.5f);
  registered[Value("noScreenDim")] = Value(false);
  registered[Value("wantsGameCenter")] = Value(true);
  d.registerDefaults(registered);

  storage_path = appendStorePath("appstorage");
  storage_dirty = false;
  storage.clear();
  // A missing file is an empty storage; the reader tells it from one it refuses (why is set).
  std::string why;
  if (const std::optional<Value> stored = PropertyListFile::propertyListWithContentsOfFile(storage_path, &why);
      stored || !why.empty()) {
    if (stored && stored->isDictionary()) {
      storage = stored->dictionary();
    } else {
      // Damaged: start afresh, with the file kept aside as it was so that the next start does
      // not read it again.
      storage_dirty = true;
      if (stored) why = "its root is not a dictionary";
      if (!why.empty()) DamagedFile::moveAside(storage_path, "The app storage", why);
    }
  }

  defaultPref = -1;
  returnToSavedGame = false;
  usePrefsFromDisk = false;
  loadDiskData();

  sound->setMute(d.integerForKey("muteSoundEffects") != 0);

  tipList = localizedTips();
  applyBonusModes();
  startAtLevel = 1;
  startAtLevelOverride = 1;
}

std::vector<std::string> ResourceManager::localizedTips() const {
  std::vector<std::string> tips;
  for (const char* key : kTipKeys)
    tips.push_back(std::string(key) == kDesktopTipKey ? BGLocalizedString(key) : tableText(key));
  return tips;
}

void ResourceManager::applyBonusModes() {
  NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
  bonusModeEnabled[kSandboxMode] = d.boolForKey(kBonusModeKeys[kSandboxMode]);
  bonusModeEnabled[kBrokenChallengeMode] = d.boolForKey(kBonusModeKeys[kBrokenChallengeMode]);
  bonusModeEnabled[kReverseMode] = true;  // always open
  if (!bonusModeEnabled[kSandboxMode] && getNumGamesPlayed() > 0) {
    enableBonusMode(kSandboxMode);
    d.setBool_forKey(true, "has played 1 game");
  }
  if (!bonusModeEnabled[kBrokenChallengeMode] &&
      (counters.numWordsFormedCum > 149 || getHighestLevelReached() >= 5))
    enableBonusMode(kBrokenChallengeMode);
}

// --- Network -----------------------------------------------------------------------------

void ResourceManager::setHasInternetAccess(bool access) {
  const bool old = hasInternetAccess_;
  hasInternetAccess_ = access;
  notifyObserversForKey("hasInternetAccess", old, access);
}

void ResourceManager::reachabilityChanged(const NSNotification&) {
  setInternetAccessFromStatus(hostReach ? hostReach->currentReachabilityStatus() : Reachability::kNotReachable);
}

void ResourceManager::setInternetAccessFromStatus(int status) {
  setHasInternetAccess(status == Reachability::kReachableViaWiFi || status == Reachability::kReachableViaWWAN);
}

bool ResourceManager::checkInternetStatusWithShowAlert(bool show) {
  if (show && !hasInternetAccess_) showNoInternetAlert();
  return hasInternetAccess_;
}

void ResourceManager::showNoInternetAlert() {
  UIAlertView::create(tableText("menu_nointernet"), tableText("alert_nointernet2"), nullptr, tableText("menu_ok1"), {})
      ->show();
}

// --- Versions and devices ----------------------------------------------------------------

float ResourceManager::convertVersionStringToFloat(const std::string& version) {
  return VersionMigration::convertVersionStringToFloat(version);
}

bool ResourceManager::isOlderDeviceModel(int modelCode) {
  switch (modelCode) {
    case 0: case 1: case 2: case 4: case 5: case 6: return true;
    default: return false;
  }
}

// --- Settings and storage ----------------------------------------------------------------

void ResourceManager::enableBonusMode(int mode) {
  if (mode < 0 || mode >= static_cast<int>(bonusModeEnabled.size())) return;
  bonusModeEnabled[mode] = true;
  if (mode < static_cast<int>(std::size(kBonusModeKeys)))
    NSUserDefaults::standardUserDefaults()->setBool_forKey(true, kBonusModeKeys[mode]);
}

void ResourceManager::loadDiskData() {
  const NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
  counters.loadFrom(d, *NSUserDefaults::keptUserDefaults());
  sfxVolume = d.floatForKey("sfxVolume");
  ambVolume = d.floatForKey("ambVolume");
  const Ref<SoundFacade> sound = SoundFacade::sharedEngine();
  sound->setEffectsVolume(sfxVolume);
  sound->setBgEffectsVolume(ambVolume);
  noScreenDim = d.boolForKey("noScreenDim");
  UIApplication::sharedApplication()->setIdleTimerDisabled(noScreenDim);
}

void ResourceManager::saveCumData() {
  NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
  NSUserDefaults& kept = *NSUserDefaults::keptUserDefaults();
  counters.saveTo(d, kept);
  d.synchronizeBehind();
  kept.synchronizeBehind();
}

void ResourceManager::saveVolumeState() {
  NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
  d.setFloat_forKey(sfxVolume, "sfxVolume");
  d.setFloat_forKey(ambVolume, "ambVolume");
  d.setBool_forKey(noScreenDim, "noScreenDim");
}

std::string ResourceManager::appendStorePath(const std::string& name) {
  const auto folders = NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true);
  return folders.empty() ? name : folders.front() + "/" + name;
}

Value ResourceManager::getUserData(const std::string& key) const {
  return NSUserDefaults::standardUserDefaults()->objectForKey(key);
}

bool ResourceManager::storeUserData_toFile(const Value& data, const std::string& key) {
  NSUserDefaults::standardUserDefaults()->setObject_forKey(data, key);
  return true;
}

std::span<const char* const> ResourceManager::preloadedEffects() { return kPreloadedEffects; }

std::optional<Data> ResourceManager::getBundleData(const std::string& name) const {
  if (!isPlainFileName(name)) return std::nullopt;
  return NSData::dataWithContentsOfFile(NSBundle::mainBundle()->bundlePath() + "/" + name, NSBundle::kMaximumResourceSize);
}

std::uint64_t ResourceManager::get_free_memory() {
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages < 0 || pageSize < 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// --- Dictionary --------------------------------------------------------------------------

void ResourceManager::buildDictionary() {
  dictTrie = DictionaryTrie();
  numWords = 0;
  std::string whyNot;
  if (const std::optional<std::string> words = bundleText("WordReference", &whyNot)) {
    // Anything but a word of the letters a-z (a damaged or foreign list) is skipped: no board
    // can spell it.
    std::size_t leftOut = 0;
    numWords = dictTrie.addWordsFromText(*words, &leftOut);
    if (leftOut > 0)
      NSLog("The word list WordReference.txt holds more than %i words; the last %i are left out",
            DictionaryTrie::kMaximumWords, static_cast<int>(leftOut));
  } else {
    NSLog("The word list WordReference.txt cannot be read (%@): no word can be formed", whyNot);
  }
  wordOfTheDayWords.reset();
  if (const std::optional<std::string> days = bundleText("WordsOfTheDay"))
    wordOfTheDayWords = WordListText::splitOnCRLF(*days);
}

bool ResourceManager::isProperNoun(const std::string& text) const {
  if (text.empty()) return false;
  const std::string path = NSBundle::mainBundle()->pathForResource_ofType("ProperNounReference", "txt");
  if (path.empty()) return false;
  const std::optional<std::string> nouns = NSString::stringWithContentsOfFile_encoding(path, NSASCIIStringEncoding, NSBundle::kMaximumResourceSize);
  if (!nouns) return false;
  // One whole entry of the list: a word that only hides inside a longer name is no name, and the
  // look-up must not give that as its reason.
  return WordListText::holds(*nouns, text);
}

// --- Tuning set and level ----------------------------------------------------------------

void ResourceManager::loadState() {
  const int n = preferencesSelected;
  if (usePrefsFromDisk && PreferenceSet::hasStoredLevels(*NSUserDefaults::standardUserDefaults(), n))
    loadPrefsFromDisk(n);
  else
    createDefaults(n - 1);
}

void ResourceManager::createDefaults(int set) {
  // The level list object stays the same, so the level state keeps pointing at it.
  tuning = PreferenceSet::builtIn(set);
}

void ResourceManager::loadPrefsFromDisk(int n) { tuning.loadFromDefaults(*NSUserDefaults::standardUserDefaults(), n); }

void ResourceManager::saveState() const {
  tuning.saveToDefaults(*NSUserDefaults::standardUserDefaults(), preferencesSelected);
}

int ResourceManager::isThisTileSpecial(int letter) {
  return level.isThisTileSpecial(letter, preferencesSelected, basicSwapsOfGameInProgress());
}

// --- Statistics and high scores ----------------------------------------------------------

HighScoreList& ResourceManager::highScores() {
  if (!highScores_) highScores_ = HighScoreList::load();
  return *highScores_;
}

void ResourceManager::registerHighScore_highestLevel(int score, int highestLevel, int gameType) {
  highScores().registerHighScore(score, highestLevel, gameType);
}

std::string ResourceManager::getHighScores() {
  std::string text;
  const std::string levelText = tableText("level");
  for (const auto& r : highScores().records)
    text += NSString::stringWithFormat("%i, %@:%i, %@\n", r->score, levelText, r->level, Value(r->date));
  return text;
}

Ref<statsModel> ResourceManager::historicNormalStats() {
  return playerManager::instance()->localPlayer()->getHistoricStatsForType(kNormalGame);
}

Array ResourceManager::getPreviousGameStats() {
  const auto previous = playerManager::instance()->localPlayer()->getPreviousGameStatsForType(kNormalGame);
  return StatisticsTables::previousGameRows(previous.get());
}

Array ResourceManager::getHistoricalStats() {
  const auto historic = historicNormalStats();
  const auto running = runningNormalGameStats();
  return StatisticsTables::historicalColumns(historic.get(), running.get(), counters);
}

int ResourceManager::getNumGamesPlayed() {
  const auto historic = historicNormalStats();
  return historic ? historic->numGamesPlayed : 0;
}

int ResourceManager::getHighestLevelReached() {
  const auto historic = historicNormalStats();
  return historic ? historic->highestLevelReached : 0;
}

int ResourceManager::getNum8LetterWordsFormed() {
  const auto historic = historicNormalStats();
  return historic ? historic->stat_8letterWordsFormed : 0;
}

void ResourceManager::report8letterWordsFormed() {
  int total = getNum8LetterWordsFormed();
  if (const auto running = runningNormalGameStats()) total += running->stat_8letterWordsFormed;
  if (const auto gc = GameCenterReports::current()) gc->reportScore_leaderBoard(total, "8letterWordVuro");
}

void ResourceManager::mailComposeController_didFinishWithResult(int result) {
  constexpr int kMailSent = 2;
  if (result != kMailSent) return;
  if (++counters.numFriendsInvitedCum == 2)
    if (const auto gc = GameCenterReports::current()) gc->reportAchievement("WordVorlixWithFriends");
}

bool ResourceManager::renameFile_to(const std::string& from, const std::string& to) {
  if (!isPlainFileName(from) || !isPlainFileName(to)) return false;
  const auto folders = NSSearchPathForDirectoriesInDomains(NSLibraryDirectory, NSUserDomainMask, true);
  if (folders.empty()) return false;
  const std::filesystem::path library(folders.front());
  std::error_code error;
  std::filesystem::remove(library / to, error);
  std::filesystem::rename(library / from, library / to, error);
  return !error;
}

// --- The games in progress and the conversion of old saves ---------------------------------
// The game record and the list of games in progress are not part of the settings object; these
// are the only places that reach them.

void ResourceManager::convertSavedGames() {
  SavedGameTransfer::convertCloudDataFormat();
  SavedGameTransfer::convertGamesInProgressDataFormat(*gameManager::instance());
}

void ResourceManager::pushToCloud(const std::function<void()>& done) {
  SavedGameTransfer::pushToCloud(*gameManager::instance(), done);
}

void ResourceManager::pullFromCloud_onFail(const std::function<void()>& succeeded,
                                           const std::function<void()>& failed) {
  SavedGameTransfer::pullFromCloud(*gameManager::instance(), succeeded, failed);
}

void ResourceManager::clearDisk() { SavedGameTransfer::clearDisk(preferencesSelected); }

Ref<statsModel> ResourceManager::runningNormalGameStats() {
  // The look-up drops later duplicates of the normal game, as every look-up by type does.
  const auto game = gameManager::instance()->getCurrentGameOfType_withMatchID(kNormalGame, "");
  return game ? game->currentPlayerStats : nullptr;
}

int ResourceManager::basicSwapsOfGameInProgress() {
  const auto game = gameManager::instance()->gameInProgress();
  return game ? game->numSwaps : 0;
}

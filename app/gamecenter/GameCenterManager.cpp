// The manager's life, its match bookkeeping, the sign-in and network observers, and the
// leaderboard scores and achievements. Turns and matches live in GameCenterManager_Turns.cpp and
// GameCenterManager_Matches.cpp.
#include "gamecenter/GameCenterManager.h"

#include <cstdlib>

#include "GKLocalPlayer.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSString.h"
#include "common/GameStateManager.h"
#include "common/Localization.h"
#include "gamecenter/GKAchievementHandler.h"
#include "gamecenter/GameCenterManagerShared.h"
#include "gamecenter/GameKitHelper.h"
#include "model/ResourceManager.h"
#include "model/playerManager.h"

Ref<GameCenterManager> g_GCManager;

namespace {

constexpr const char* kIdentifierPrefix = "grp.";
constexpr int kGameCenterNormalGame = 5;

}  // namespace

namespace gamecenter {

void post(const char* name, Value userInfo) {
  NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo(name, Value(g_GCManager), userInfo);
}

std::string localAlias() { return playerManager::instance()->localPlayer()->gameCenterAlias; }

std::string withAlias(const char* key, const std::string& alias) {
  return NSString::stringWithFormat(getTranslation(key).c_str(), NSString::isolatedInSentence(alias));
}

void logIgnored(const char* what, const Ref<NSError>& error) {
  if (error) NSLog("Game Center: %@ failed: %@", std::string(what), error->localizedDescription());
}

}  // namespace gamecenter

void GameCenterManager::initialize() {
  if (g_GCManager) return;
  g_GCManager = Ref<GameCenterManager>(new GameCenterManager);
  GameCenterReports::install(g_GCManager);
  g_GCManager->init();
}

Ref<GameCenterManager> GameCenterManager::instance() { return g_GCManager; }

void GameCenterManager::end() {
  if (!g_GCManager) return;
  const auto gone = g_GCManager;
  g_GCManager.reset();
  GameCenterReports::install(nullptr);
  if (GKTurnBasedEventHandler::sharedTurnBasedEventHandler()->delegate() == gone.get())
    GKTurnBasedEventHandler::sharedTurnBasedEventHandler()->setDelegate(nullptr);
  GameKitHelper::sharedGameKitHelper()->setDelegate(nullptr);
  NSRunLoop::mainRunLoop().cancel(gone->retryTicket_);
  NSRunLoop::mainRunLoop().cancel(gone->waitingRetryTicket_);
}

GameCenterManager::~GameCenterManager() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  if (observingInternet_ && g_ResManager) g_ResManager->removeObserver_forKeyPath(this, "hasInternetAccess");
}

void GameCenterManager::init() {
  cancelEnterMatch = false;
  const auto helper = GameKitHelper::sharedGameKitHelper();
  helper->setDelegate(std::static_pointer_cast<GameCenterManager>(shared_from_this()));
  helper->authenticateLocalPlayer();
  GKTurnBasedEventHandler::sharedTurnBasedEventHandler()->setDelegate(this);
  // Turns a previous run played but the store never confirmed (it ended, or was killed, while
  // sending): their matches wait to be sent, not for the player's move, until the first
  // refresh binds and sends them.
  for (auto& packet : storedUnsentTurns()) unsentPacketQueue_.push_back(std::move(packet));
  // Test hook: the match a launch notification would name.
  if (const char* match = std::getenv("VORLIX_GC_MATCH"); match && *match)
    if (const auto app = GameStateManager::ofApplication(); app && !app->matchIdFromRemoteNotifications())
      app->setMatchIdFromRemoteNotifications(std::string(match));
  onRefreshAuthOrNetwork();
  okToSendPackets_ = true;
  // The background save set the waiting turns aside: back in front, they are merged and sent.
  NSNotificationCenter::defaultCenter().addObserver(
      this, [this](const NSNotification&) { onRefreshAuthOrNetwork(); }, "applicationWillEnterForeground");
  if (g_ResManager) {
    g_ResManager->addObserver_forKeyPath_options_context(this, "hasInternetAccess", NSKeyValueObservingOptionNew,
                                                         nullptr);
    observingInternet_ = true;
  }
}

std::string GameCenterManager::localPlayerID() const { return GKLocalPlayer::localPlayer()->playerID(); }

Ref<GKTurnBasedMatch> GameCenterManager::knownMatch(const std::string& matchID) const {
  if (currentMatch_ && currentMatch_->matchID() == matchID) return currentMatch_;
  const auto found = matches_.find(matchID);
  return found == matches_.end() ? nullptr : found->second;
}

void GameCenterManager::remember(const Ref<GKTurnBasedMatch>& match, bool withData) {
  if (!match) return;
  // One object per match: those already held (by packets, as the current match) take the news.
  const auto held = knownMatch(match->matchID());
  if (held && held != match) {
    // A list hands every match at each load: only news is taken (the store's count of writes
    // tells it), so the matches that did not change cost nothing and their data is not copied.
    if (withData || held->changeCount() != match->changeCount() || held->status() != match->status())
      held->update(match->record());
  } else if (!held) {
    // A copy of its own: the news it takes must not change the objects a list handed to others
    // (a panel's rows). From a list, without the data, which a turn event or the match's load
    // brings.
    GKMatchRecord record = match->record();
    if (!withData) record.data.clear();
    matches_[match->matchID()] = GKTurnBasedMatch::fromRecord(record);
  }
}

Ref<GKTurnBasedParticipant> GameCenterManager::opponentInMatch(const Ref<GKTurnBasedMatch>& match) const {
  if (!match) return nullptr;
  const std::string me = localPlayerID();
  for (const auto& p : match->participants())
    if (p->playerID() != me) return p;
  return nullptr;
}

// --- Scores and achievements ---

void GameCenterManager::reportScore_leaderBoard(int value, const std::string& name) {
  const std::string category = kIdentifierPrefix + name;
  GameKitHelper::sharedGameKitHelper()->submitScore_category(static_cast<std::int64_t>(value), category);
}

void GameCenterManager::reportAchievement_percentComplete(const std::string& name, float percent) {
  if (achievementsDisabled) return;
  const std::string identifier = kIdentifierPrefix + name;
  const int selected = g_ResManager ? g_ResManager->preferencesSelected : 0;
  if (selected != kGameCenterNormalGame && name != "BrokenChallengeCompleted") return;
  const auto helper = GameKitHelper::sharedGameKitHelper();
  const auto achievement = helper->getAchievementByID(identifier);
  const double current = achievement ? achievement->percentComplete : 0;
  if (!(static_cast<double>(percent) > current)) return;
  helper->holdCacheForMove();
  helper->reportAchievementWithID_percentComplete(identifier, percent);
  const auto description = helper->getAchievementDescriptionByID(identifier);
  if (description && achievement && achievement->isCompleted())
    GKAchievementHandler::defaultHandler()->notifyAchievement(description);
}

void GameCenterManager::gamesSaved() { GameKitHelper::sharedGameKitHelper()->movesSaved(); }

void GameCenterManager::clearAchievements() { GameKitHelper::sharedGameKitHelper()->resetAchievements(); }

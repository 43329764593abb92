#include "gamecenter/GameKitHelper.h"

#include "GKDialogController.h"
#include "GKAchievementViewController.h"
#include "GKLeaderboardViewController.h"
#include "GKLocalPlayer.h"
#include "Clock.h"
#include "GKScore.h"
#include "GKStore.h"
#include "GKTurnBasedMatchmakerViewController.h"
#include "BackgroundWriter.h"
#include "FileContents.h"
#include "KeyedArchiveFormat.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSData.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSPathUtilities.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "PerformRequests.h"
#include "UnsavedFiles.h"
#include "UIDevice.h"
#include "model/playerManager.h"
#include "common/GameStateManager.h"
#include "common/Localization.h"
#include "common/NSApplicationSystemVersion.h"
#include "common/PlayerNotice.h"

namespace {

// Kept past the end of the program: its destructor must not run among the other statics'
// destructors at exit.
Ref<GameKitHelper>& sharedHelper() {
  static auto* const kept = new Ref<GameKitHelper>();
  return *kept;
}

// "10.8" against "4.1", number by number.
bool versionAtLeast(const std::string& version, std::initializer_list<int> minimum) {
  std::size_t pos = 0;
  for (const int wanted : minimum) {
    int part = 0;
    while (pos < version.size() && std::isdigit(static_cast<unsigned char>(version[pos])))
      part = part * 10 + (version[pos++] - '0');
    if (pos < version.size() && version[pos] == '.') ++pos;
    if (part != wanted) return part > wanted;
  }
  return true;
}

// GKLocalPlayer's answer while its sign-in panel is up.
constexpr std::int64_t kSignInUnderWay = 7;
// The player closed the panel, or there was no window for it: nothing to tell.
constexpr std::int64_t kSignInCancelled = 2;

GameKitHelper::SubmissionObserver& submissionObserver() {
  static auto* const kept = new GameKitHelper::SubmissionObserver();
  return *kept;
}

}  // namespace

bool GameKitHelper::wantsGameCenter() {
  return NSUserDefaults::standardUserDefaults()->boolForKey("wantsGameCenter");
}

Ref<GameKitHelper> GameKitHelper::sharedGameKitHelper() {
  static std::mutex lock;
  std::lock_guard<std::mutex> hold(lock);
  if (!sharedHelper()) {
    sharedHelper() = Ref<GameKitHelper>(new GameKitHelper);
    sharedHelper()->init();
  }
  return sharedHelper();
}

void GameKitHelper::resetSharedForTesting() { sharedHelper().reset(); }

bool GameKitHelper::computeAvailability() {
  return versionAtLeast(UIDevice::currentDevice()->systemVersion(), {4, 1}) && wantsGameCenter();
}

void GameKitHelper::init() {
  available_ = computeAvailability();
  if (available_) {
    NSNotificationCenter::defaultCenter().addObserver(
        this,
        [this](const NSNotification&) {
          if (const auto d = delegate()) d->onLocalPlayerAuthenticationChanged();
        },
        GKPlayerAuthenticationDidChangeNotificationName);
  }
  loadCache();
  NSNotificationCenter::defaultCenter().addObserver(this, [this](const NSNotification&) { defaultsChanged(); },
                                                    NSUserDefaultsDidChangeNotification);
  // A screen change puts the new screen over the window's other views: a panel shown (the
  // first sign-in's, at start-up) comes back on top once the new screen is in.
  // A sign-in panel held back by the intro shows once the intro has made way.
  NSNotificationCenter::defaultCenter().addObserver(
      this,
      [this](const NSNotification&) {
        const WeakRef<GameKitHelper> weak = std::static_pointer_cast<GameKitHelper>(shared_from_this());
        dispatchAfter(0, [weak] {
          GKDialogController::sharedDialogController()->bringToFront();
          const auto self = weak.lock();
          if (!self || !self->waitingForIntro_ || introShowing()) return;
          self->waitingForIntro_ = false;
          self->authenticateLocalPlayer();
        });
      },
      kStateChangeNotification);
}

bool GameKitHelper::introShowing() {
  const auto shell = GameStateManager::ofApplication();
  return shell && shell->introShowing();
}

GameKitHelper::~GameKitHelper() {
  NSRunLoop::mainRunLoop().cancel(signInRetryTicket_);
  NSRunLoop::mainRunLoop().cancel(moveHoldTicket_);
  NSNotificationCenter::defaultCenter().removeObserver(this);
  if (cacheUnsaved_) handOverCache();
  // Only tests end a session; the next one reads the file.
  BackgroundWriter::waitFor(cachePath());
}

void GameKitHelper::defaultsChanged() {
  if (available_ == wantsGameCenter()) return;
  available_ = computeAvailability();
  if (available_) authenticateLocalPlayer();
}

void GameKitHelper::authenticateLocalPlayer(std::function<void()> whenSignedIn, bool showAwaitingAlias) {
  const auto local = GKLocalPlayer::localPlayer();
  if (!available_) return;
  if (local->isAuthenticated()) {
    if (whenSignedIn) whenSignedIn();
    return;
  }
  if (whenSignedIn) whenSignedIn_ = std::move(whenSignedIn);
  // The panel does not cover the intro: the player meets the game first.
  if (!GKLocalPlayer::signsInWithoutAsking() && introShowing()) {
    waitingForIntro_ = true;
    return;
  }
  // The first sign-in shows its panel over the application's window.
  attachDialogToWindow();
  const Ref<GameKitHelper> self = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  const auto answer = [self](const Ref<NSError>& error) { self->signedIn(error); };
  if (showAwaitingAlias) local->confirmAliasAwaitingStore(answer);
  else local->authenticateWithCompletionHandler(answer);
}

void GameKitHelper::signedIn(const Ref<NSError>& error) {
  lastError = error;
  if (error) {
    // The kept alias was refused: the same sign-in goes on to the panel asking for another (once
    // the intro has made way), still answering the waiting asker.
    if (error->domain() == "GKErrorDomain" && error->code() == GKLocalPlayer::kAliasWanted)
      return authenticateLocalPlayer();
    // A panel already up still answers the waiting asker; a cancelled one forgets it.
    const bool gameKitAnswer = error->domain() == "GKErrorDomain";
    const bool underWay = gameKitAnswer && error->code() == kSignInUnderWay;
    // A player who asked for something that needs the sign-in (2 PLAYER) and did not cancel
    // it himself is told why it does not come, each time he asks: offline too.
    const bool askerLeftWaiting = whenSignedIn_ && !underWay && !(gameKitAnswer && error->code() == kSignInCancelled);
    if (!underWay) whenSignedIn_ = nullptr;
    const bool retried = signInWorthRetrying(*error) && GKLocalPlayer::signsInWithoutAsking();
    if (retried) scheduleSignInRetry();
    const std::string& awaiting = GKLocalPlayer::localPlayer()->aliasAwaitingStore();
    const std::string message =
        "Signing in failed: " + error->localizedFailureReason() +
        (!awaiting.empty() ? ". Your alias \"" + awaiting +
                                 "\" is kept and tried again at least once a minute while the game runs; two-player "
                                 "matches, scores and achievements wait until it works."
         : retried ? ". It is tried again at least once a minute while the game runs; two-player matches, scores and "
                     "achievements wait until it works."
                   : ". Two-player matches, scores and achievements wait until a later sign-in works.");
    // An alias just typed that the store could not take is answered each time: the player
    // acted, and learns that it is kept, not lost.
    if (error->userInfo().count(Value(GKLocalPlayer::kAliasKeptKey)) != 0 || askerLeftWaiting)
      UIAlertView::create("Game Center is not available", message, nullptr, "OK", {})->show();
    // A store that refused the sign-in (locked, denied, full) is told in its own words, once a
    // run (the alias waiting for it was told already); an offline machine plays on quietly, as a
    // player who cancelled does.
    else if (awaiting.empty() && gameKitAnswer && !underWay && error->code() != kSignInCancelled)
      PlayerNotice::showOnce("game center sign-in", "Game Center is not available", message);
    return;
  }
  signInRetry_.reset();
  reportCachedAchievements();
  loadAchievements();
  loadAchievementDescriptions();
  playerManager::instance()->onLocalPlayerAutheticated();
  if (const auto d = delegate()) d->onLocalPlayerAuthenticationChanged();
  if (const auto then = std::exchange(whenSignedIn_, nullptr)) then();
}

bool GameKitHelper::signInWorthRetrying(const NSError& error) {
  // A refused alias is not the store's to mend. A closed panel or one still up leaves the kept
  // alias to try, when there is one (the caller asks whether the profile signs in without asking).
  return error.code() != GKStore::kInvalidParameter;
}

void GameKitHelper::scheduleSignInRetry() {
  if (signInRetryTicket_) return;
  const WeakRef<GameKitHelper> weak = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  signInRetryTicket_ = NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + signInRetry_.next(), [weak] {
    if (const auto self = weak.lock()) {
      self->signInRetryTicket_ = {};
      self->authenticateLocalPlayer();
    }
  });
}

void GameKitHelper::getLocalPlayerFriends() {
  const auto local = GKLocalPlayer::localPlayer();
  if (!available_ || !local->isAuthenticated()) return;
  const Ref<GameKitHelper> self = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  local->loadFriendsWithCompletionHandler([self](const std::vector<std::string>& friends, const Ref<NSError>& error) {
    self->lastError = error;
    if (const auto d = self->delegate()) d->onFriendListReceived(friends);
  });
}

void GameKitHelper::getPlayerInfo(const std::vector<std::string>& playerIDs) {
  if (!available_ || playerIDs.empty()) return;
  const Ref<GameKitHelper> self = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  GKPlayer::loadPlayersForIdentifiers_withCompletionHandler(
      playerIDs, [self](const std::vector<Ref<GKPlayer>>& players, const Ref<NSError>& error) {
        self->lastError = error;
        if (!error) playerManager::instance()->addPlayers(players);
        if (const auto d = self->delegate()) d->onPlayerInfoReceived(players);
      });
}

void GameKitHelper::setSubmissionObserver(SubmissionObserver observer) { submissionObserver() = std::move(observer); }

void GameKitHelper::tell(const Submission& submission) {
  if (const auto& observer = submissionObserver()) observer(submission);
}

void GameKitHelper::submitScore_category(std::int64_t value, const std::string& category) {
  tell({Submission::Kind::score, category, value, 0});
  if (!available_) return;
  auto score = GKScore::initWithCategory(category);
  score->value = value;
  const Ref<GameKitHelper> self = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  score->reportScoreWithCompletionHandler([self](const Ref<NSError>& error) {
    self->lastError = error;
    if (const auto d = self->delegate()) d->onScoresSubmitted(!error);
  });
}

void GameKitHelper::retrieveScoresForPlayers_category_range_playerScope_timeScope(
    const std::vector<std::string>& playerIDs, const std::string& category, NSRange range,
    GKLeaderboard::PlayerScope playerScope, GKLeaderboard::TimeScope timeScope) {
  if (!available_) return;
  const auto board = playerIDs.empty() ? std::make_shared<GKLeaderboard>() : GKLeaderboard::initWithPlayerIDs(playerIDs);
  board->playerScope = playerScope;
  board->timeScope = timeScope;
  board->category = category;
  board->range = range;
  const Ref<GameKitHelper> self = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  board->loadScoresWithCompletionHandler([self](const std::vector<Ref<GKScore>>& scores, const Ref<NSError>& error) {
    self->lastError = error;
    if (const auto d = self->delegate()) d->onScoresReceived(scores);
  });
}

void GameKitHelper::retrieveTopTenAllTimeGlobalScores() {
  retrieveScoresForPlayers_category_range_playerScope_timeScope({}, "", NSRange{1, 10}, GKLeaderboard::PlayerScope::global,
                                                                GKLeaderboard::TimeScope::allTime);
}

void GameKitHelper::loadAchievements() {
  if (!available_) return;
  const Ref<GameKitHelper> self = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  GKAchievement::loadAchievementsWithCompletionHandler(
      [self](const std::map<std::string, Ref<GKAchievement>>& loaded, const Ref<NSError>& error) {
        self->lastError = error;
        self->achievements_ = loaded;
        if (const auto d = self->delegate()) d->onAchievementsLoaded(*self->achievements_);
      });
}

void GameKitHelper::loadAchievementDescriptions() {
  if (!available_) return;
  const Ref<GameKitHelper> self = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  GKAchievementDescription::loadAchievementDescriptionsWithCompletionHandler(
      [self](const std::map<std::string, Ref<GKAchievementDescription>>& loaded, const Ref<NSError>& error) {
        self->lastError = error;
        self->descriptions_ = loaded;
      });
}

Ref<GKAchievement> GameKitHelper::getAchievementByID(const std::string& identifier) {
  if (!available_) return nullptr;
  if (achievements_) {
    if (const auto found = achievements_->find(identifier); found != achievements_->end()) return found->second;
  }
  auto made = GKAchievement::initWithIdentifier(identifier);
  if (achievements_) (*achievements_)[identifier] = made;
  return made;
}

Ref<GKAchievementDescription> GameKitHelper::getAchievementDescriptionByID(const std::string& identifier) const {
  if (!available_ || !descriptions_) return nullptr;
  const auto found = descriptions_->find(identifier);
  return found == descriptions_->end() ? nullptr : found->second;
}

void GameKitHelper::reportAchievementWithID_percentComplete(const std::string& identifier, float percent) {
  tell({Submission::Kind::achievement, identifier, 0, percent});
  if (!available_) return;
  const auto achievement = getAchievementByID(identifier);
  if (!achievement || !(static_cast<double>(percent) > achievement->percentComplete)) return;
  achievement->percentComplete = percent;
  const Ref<GameKitHelper> self = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  ++reportsUnderWay_;
  achievement->reportAchievementWithCompletionHandler([self, achievement](const Ref<NSError>& error) {
    self->lastError = error;
    --self->reportsUnderWay_;
    if (error) {
      self->cachedAchievements_[achievement->identifier()] = achievement;
      self->cacheUnsaved_ = true;
    }
    self->writeCacheWhenSettled();
    if (const auto d = self->delegate()) d->onAchievementReported(achievement);
  });
}

void GameKitHelper::resetAchievements() {
  if (!available_) return;
  if (achievements_) achievements_->clear();
  cachedAchievements_.clear();
  // Else the next sign-in would send what was just reset; another copy's reports kept in the
  // file before the reset go with it.
  cacheUnsaved_ = true;
  cacheReset_ = true;
  writeCacheWhenSettled();
  const Ref<GameKitHelper> self = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  GKAchievement::resetAchievementsWithCompletionHandler([self](const Ref<NSError>& error) {
    self->lastError = error;
    if (const auto d = self->delegate()) d->onResetAchievements(!error);
  });
}

void GameKitHelper::reportCachedAchievements() {
  if (!available_ || cachedAchievements_.empty()) return;
  const auto snapshot = cachedAchievements_;
  const Ref<GameKitHelper> self = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  for (const auto& [identifier, achievement] : snapshot) {
    ++reportsUnderWay_;
    achievement->reportAchievementWithCompletionHandler([self, identifier = identifier,
                                                         percent = achievement->percentComplete](const Ref<NSError>& error) {
      self->lastError = error;
      --self->reportsUnderWay_;
      if (!error) {
        self->cacheUnsaved_ = self->cachedAchievements_.erase(identifier) > 0 || self->cacheUnsaved_;
        self->reportedFromCache_.emplace(identifier, percent);
      }
      self->writeCacheWhenSettled();
    });
  }
}

std::string GameKitHelper::cachePath() { return NSHomeDirectory() + "/CachedAchievements.archive"; }

void GameKitHelper::loadCache() {
  cachedAchievements_.clear();
  // A session before this one (tests) may still be writing it.
  BackgroundWriter::waitFor(cachePath());
  // The store holds the achievements; a cache that is missing, refused or damaged is only
  // rebuilt, and the next write replaces it (or moves aside what is no file).
  const FileContents file = FileContents::read(cachePath(), KeyedArchiveFormat::kMaximumArchiveSize);
  if (file.refusal() == FileContents::Refusal::Missing) return;
  std::string why = file.ok() ? std::string() : cachePath() + ": " + file.reason();
  const Value root = file.ok() ? NSKeyedUnarchiver::unarchiveObjectWithData(file.data(), &why) : Value();
  if (!root.isDictionary()) {
    if (!root.isNull() || !why.empty()) NSLog("Game Center: the achievement cache is unreadable (%@); starting empty", why);
    return;
  }
  for (const auto& [key, entry] : root.dictionary()) {
    const auto achievement = entry.objectAs<GKAchievement>();
    if (key.isString() && achievement && achievement->identifier() == key.string())
      cachedAchievements_[key.string()] = achievement;
  }
}

void GameKitHelper::holdCacheForMove() {
  cacheHeldForMove_ = true;
  NSRunLoop::mainRunLoop().cancel(moveHoldTicket_);
  const WeakRef<GameKitHelper> weak = std::static_pointer_cast<GameKitHelper>(shared_from_this());
  moveHoldTicket_ = NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + kMoveHoldSeconds, [weak] {
    if (const auto self = weak.lock()) self->movesSaved();
  });
}

void GameKitHelper::movesSaved() {
  NSRunLoop::mainRunLoop().cancel(moveHoldTicket_);
  moveHoldTicket_ = {};
  cacheHeldForMove_ = false;
  writeCacheWhenSettled();
}

void GameKitHelper::saveCacheNow() {
  const Ref<GameKitHelper>& helper = sharedHelper();
  if (helper && helper->cacheUnsaved_) helper->handOverCache();
}

void GameKitHelper::writeCacheWhenSettled() {
  // One write for a move's reports, however many failed: the last answer or the move's save,
  // whichever comes later, hands it over.
  if (cacheUnsaved_ && reportsUnderWay_ == 0 && !cacheHeldForMove_) handOverCache();
}

void GameKitHelper::handOverCache() {
  cacheUnsaved_ = false;
  // The archive of a few achievements is made here, where they change; the writer only writes it.
  Dictionary root;
  for (const auto& [identifier, achievement] : cachedAchievements_) root[Value(identifier)] = Value(achievement);
  std::string why;
  Data bytes = NSKeyedArchiver::archivedDataWithRootObject(Value(root), &why);
  if (bytes.empty()) {
    UnsavedFiles::noteNotSaved(cachePath(), "its contents could not be archived: " + why);
    return;
  }
  // Another copy of the game on the profile (where no lock guards it, or an older release) may
  // have kept its own failed reports in the file: they are merged in where it is written, so
  // that this copy writes only its own changes. The profile's folder, where the file lives, is
  // held by the process lock for the process's life, so no folder lock orders the two writers:
  // they can still meet in the instant between one's read and its write.
  BackgroundWriter::write(cachePath(), [bytes = std::move(bytes), path = cachePath(), whole = cacheReset_,
                                        reported = reportedFromCache_] {
    const Data merged = whole ? bytes : mergedCache(bytes, path, reported);
    if (!NSData::writeToFile_atomically(merged, path, true))
      NSLog("Game Center: the achievement cache could not be written to %@", path);
  });
  cacheReset_ = false;
}

Data GameKitHelper::mergedCache(const Data& ours, const std::string& path, const ReportedSet& reported) {
  const FileContents file = FileContents::read(path, KeyedArchiveFormat::kMaximumArchiveSize);
  if (!file.ok()) return ours;
  const Value theirs = NSKeyedUnarchiver::unarchiveObjectWithData(file.data());
  const Value root = NSKeyedUnarchiver::unarchiveObjectWithData(ours);
  if (!theirs.isDictionary() || !root.isDictionary()) return ours;
  Dictionary merged = root.dictionary();
  for (const auto& [key, entry] : theirs.dictionary()) {
    const auto achievement = entry.objectAs<GKAchievement>();
    if (!key.isString() || !achievement || achievement->identifier() != key.string()) continue;
    // The store has that report from this copy: the other wrote it before it heard.
    if (reported.contains({key.string(), achievement->percentComplete})) continue;
    const auto held = merged.find(key);
    const auto mine = held == merged.end() ? nullptr : held->second.objectAs<GKAchievement>();
    // An achievement's progress only grows: the further report is the one to send.
    if (!mine || achievement->percentComplete > mine->percentComplete) merged[key] = entry;
  }
  if (merged == root.dictionary()) return ours;
  std::string why;
  Data bytes = NSKeyedArchiver::archivedDataWithRootObject(Value(merged), &why);
  return bytes.empty() ? ours : bytes;
}

void GameKitHelper::showPanel(const std::function<Ref<UIViewController>()>& makePanel) {
  if (!NSApplicationSystemVersion::isMountainLionOrGreater()) {
    showAlert(getTranslation("alert_olderdevice_mac").c_str());
    return;
  }
  if (wantsGameCenter() && available_) {
    if (const auto panel = makePanel()) presentViewController(panel);
    return;
  }
  tellUnavailable();
}

void GameKitHelper::tellUnavailable() {
  UIAlertView::create(getTranslation("menu_GCdisable"), getTranslation("menu_GCdisable_msg"), nullptr,
                      getTranslation("menu_dismiss"), {})
      ->show();
}

void GameKitHelper::showLeaderboard() {
  showPanel([] {
    return GKLeaderboardViewController::create(
        [](GKListPanel&) { sharedGameKitHelper()->leaderboardViewControllerDidFinish(); });
  });
}

void GameKitHelper::showAchievements() {
  showPanel([] {
    return GKAchievementViewController::create(
        [](GKListPanel&) { sharedGameKitHelper()->achievementViewControllerDidFinish(); });
  });
}

void GameKitHelper::attachDialogToWindow() {
  if (const auto delegate = GameStateManager::ofApplication())
    if (delegate->window()) GKDialogController::sharedDialogController()->setParentWindow(delegate->window());
}

void GameKitHelper::presentViewController(const Ref<UIViewController>& controller) {
  attachDialogToWindow();
  GKDialogController::sharedDialogController()->presentViewController(controller);
}

void GameKitHelper::dismissModalViewController() { GKDialogController::sharedDialogController()->dismiss(); }

void GameKitHelper::leaderboardViewControllerDidFinish() {
  dismissModalViewController();
  if (const auto d = delegate()) d->onLeaderboardViewDismissed();
}

void GameKitHelper::achievementViewControllerDidFinish() {
  dismissModalViewController();
  if (const auto d = delegate()) d->onAchievementsViewDismissed();
}

void GameKitHelper::showMatchmakerWithRequest(const Ref<GKMatchRequest>& request) {
  if (!available_) return;
  const auto screen = GKTurnBasedMatchmakerViewController::initWithMatchRequest(request);
  if (!screen) return;
  if (const auto d = delegate())
    screen->turnBasedMatchmakerDelegate = dynamic_cast<GKTurnBasedMatchmakerViewControllerDelegate*>(d.get());
  presentViewController(screen);
}

void GameKitHelper::queryMatchmakingActivity() {
  if (!available_) return;
  lastError = nullptr;
  if (const auto d = delegate()) d->onReceivedMatchmakingActivity(0);
}

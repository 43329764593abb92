#pragma once
// The Game Center session: whether Game Center may be used, signing the local player in, the
// friends and players, scores, achievements (with a cache of failed reports in
// "CachedAchievements.archive" in the home folder, sent again after the next sign-in), and the
// leaderboard, achievement and matchmaker panels in the application's window. Every result goes
// to the one delegate (the Game Center manager).
//
// Game Center is available when the system version is at least 4.1 (the Mac reports "10.8")
// and the user default "wantsGameCenter" is YES; every operation does nothing otherwise. A
// change of "wantsGameCenter" to YES signs in at once.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GKAchievement.h"
#include "GKAchievementDescription.h"
#include "GKLeaderboard.h"
#include "GKMatchRequest.h"
#include "NSRunLoop.h"
#include "UIViewController.h"
#include "Value.h"
#include "gamecenter/GameKitHelperProtocol.h"
#include "gamecenter/RetryBackoff.h"

class GameKitHelper : public NSObject {
 public:
  static Ref<GameKitHelper> sharedGameKitHelper();
  // Tests: a fresh session (availability and cache read again) on the next sharedGameKitHelper.
  static void resetSharedForTesting();
  ~GameKitHelper() override;

  std::string className() const override { return "GameKitHelper"; }

  std::shared_ptr<GameKitHelperProtocol> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<GameKitHelperProtocol>& delegate) { delegate_ = delegate; }
  bool isGameCenterAvailable() const { return available_; }
  Ref<NSError> lastError;

  // Signs the local player in, then runs `whenSignedIn` (at once when signed in already). A
  // sign-in that needs the panel waits for the intro to end; a cancelled one forgets
  // `whenSignedIn`, and the next call shows the panel again. A kept alias refused shows the
  // panel for a new one. `showAwaitingAlias`: an alias typed while the store could not take it
  // shows on the panel again (the player asked for Game Center), instead of a silent try.
  void authenticateLocalPlayer(std::function<void()> whenSignedIn = {}, bool showAwaitingAlias = false);
  void getLocalPlayerFriends();
  void getPlayerInfo(const std::vector<std::string>& playerIDs);
  void submitScore_category(std::int64_t value, const std::string& category);
  // Loads the scores of the leaderboard of the category for the players (none: those of the
  // player scope) in the time scope, for the range of ranks; the scores go to onScoresReceived.
  void retrieveScoresForPlayers_category_range_playerScope_timeScope(const std::vector<std::string>& playerIDs,
                                                                      const std::string& category, NSRange range,
                                                                      GKLeaderboard::PlayerScope playerScope,
                                                                      GKLeaderboard::TimeScope timeScope);
  // Ranks 1 to 10 of everyone's scores of all time on the high-score board.
  void retrieveTopTenAllTimeGlobalScores();

  // What the game hands on to Game Center, told as it is handed on (whether or not Game Center
  // can take it now): a score for a leaderboard, or an achievement's new percent.
  struct Submission {
    enum class Kind { score, achievement };
    Kind kind = Kind::score;
    std::string identifier;  // the leaderboard category or the achievement identifier
    std::int64_t score = 0;
    float percent = 0;
  };
  using SubmissionObserver = std::function<void(const Submission&)>;
  // One observer for the process, kept across sessions; an empty one stops the telling.
  static void setSubmissionObserver(SubmissionObserver observer);

  void loadAchievements();
  void loadAchievementDescriptions();
  Ref<GKAchievement> getAchievementByID(const std::string& identifier);
  Ref<GKAchievementDescription> getAchievementDescriptionByID(const std::string& identifier) const;
  void reportAchievementWithID_percentComplete(const std::string& identifier, float percent);
  void resetAchievements();
  void reportCachedAchievements();
  const std::optional<std::map<std::string, Ref<GKAchievement>>>& achievements() const { return achievements_; }
  const std::map<std::string, Ref<GKAchievement>>& cachedAchievements() const { return cachedAchievements_; }
  static std::string cachePath();
  // A move's reports hold the cache's write until the move's games are saved (movesSaved): a
  // move reports tens of achievements, and the cache is written once for all of them. Where no
  // save follows (a game's last report, after its last save), the hold lapses
  // kMoveHoldSeconds after the last report.
  void holdCacheForMove();
  static constexpr double kMoveHoldSeconds = 10;
  // The games were handed over to be saved: the cache goes with them when it changed.
  void movesSaved();
  // The save on leaving (quit, minimising): the cache as it stands, when it changed, at once.
  static void saveCacheNow();
  // The player's choice in the menu: the user default "wantsGameCenter".
  static bool wantsGameCenter();

  void showLeaderboard();
  void showAchievements();
  // Why a panel the player asked for does not come: Game Center is turned off (the menu's
  // choice) or cannot be used ("menu_GCdisable").
  static void tellUnavailable();
  void presentViewController(const Ref<UIViewController>& controller);
  void dismissModalViewController();
  void leaderboardViewControllerDidFinish();
  void achievementViewControllerDidFinish();

  // Of the real-time layer only what the developer screen asks for: the request opens the
  // turn-based matchmaker; the activity is always 0 (nobody plays in real time here).
  void showMatchmakerWithRequest(const Ref<GKMatchRequest>& request);
  void queryMatchmakingActivity();

 private:
  GameKitHelper() = default;
  void init();
  static bool computeAvailability();
  void defaultsChanged();
  void loadCache();
  // A changed cache is handed to the BackgroundWriter once no report is under way and no move
  // holds it, the newest state replacing one still waiting.
  void writeCacheWhenSettled();
  void handOverCache();
  // The reports this copy had kept and the store has taken since: (identifier, percent).
  using ReportedSet = std::set<std::pair<std::string, double>>;
  // The archive `ours` with what the cache file at `path` holds of another copy's reports: each
  // one not reported from here, the further of two of one achievement. `ours` when the file is
  // missing or unreadable (the write replaces it). On the writer's thread.
  static Data mergedCache(const Data& ours, const std::string& path, const ReportedSet& reported);
  void signedIn(const Ref<NSError>& error);
  // A sign-in that failed for the store or the network (not the alias) is tried again with the
  // waits of RetryBackoff, while it signs in without asking: a kept alias, the one typed while
  // the store could not take it among them, whose panel the player may have closed.
  static bool signInWorthRetrying(const NSError& error);
  void scheduleSignInRetry();
  // The application's window becomes the parent of the Game Center panels.
  static void attachDialogToWindow();
  static void tell(const Submission& submission);
  // The leaderboard and achievement panels: the older-system alert, the panel, or the
  // Game-Center-off alert.
  void showPanel(const std::function<Ref<UIViewController>()>& makePanel);

  // Whether the intro is the screen shown.
  static bool introShowing();

  std::weak_ptr<GameKitHelperProtocol> delegate_;
  bool available_ = false;
  bool waitingForIntro_ = false;
  std::function<void()> whenSignedIn_;
  RetryBackoff signInRetry_;
  NSRunLoop::Ticket signInRetryTicket_;
  std::optional<std::map<std::string, Ref<GKAchievement>>> achievements_;
  std::optional<std::map<std::string, Ref<GKAchievementDescription>>> descriptions_;
  std::map<std::string, Ref<GKAchievement>> cachedAchievements_;
  bool cacheUnsaved_ = false;
  ReportedSet reportedFromCache_;
  // Reset since the last write: the next writes the cache as this copy holds it.
  bool cacheReset_ = false;
  bool cacheHeldForMove_ = false;
  NSRunLoop::Ticket moveHoldTicket_;
  // Reports sent to the store whose answer has not come: each may change the cache.
  int reportsUnderWay_ = 0;
};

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
#include <string>
#include <vector>

#include "GKAchievement.h"
#include "GKAchievementDescription.h"
#include "GKMatchRequest.h"
#include "UIViewController.h"
#include "gamecenter/GameKitHelperProtocol.h"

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
  // `whenSignedIn`, and the next call shows the panel again.
  void authenticateLocalPlayer(std::function<void()> whenSignedIn = {});
  void getLocalPlayerFriends();
  void getPlayerInfo(const std::vector<std::string>& playerIDs);
  void submitScore_category(std::int64_t value, const std::string& category);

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

  void showLeaderboard();
  void showAchievements();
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
  void writeCache() const;
  void signedIn(const Ref<NSError>& error);
  // The application's window becomes the parent of the Game Center panels.
  static void attachDialogToWindow();
  // The leaderboard and achievement panels: the older-system alert, the panel, or the
  // Game-Center-off alert.
  void showPanel(const std::function<Ref<UIViewController>()>& makePanel);

  // Whether the intro is the screen shown.
  static bool introShowing();

  std::weak_ptr<GameKitHelperProtocol> delegate_;
  bool available_ = false;
  bool waitingForIntro_ = false;
  std::function<void()> whenSignedIn_;
  std::optional<std::map<std::string, Ref<GKAchievement>>> achievements_;
  std::optional<std::map<std::string, Ref<GKAchievementDescription>>> descriptions_;
  std::map<std::string, Ref<GKAchievement>> cachedAchievements_;
};

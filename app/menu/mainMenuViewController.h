#pragma once
// The main menu: one view controller holding seven menus (0 home, 1 statistics, 2 options,
// 3 help, 4 about, 5 bonus modes, 6 the content panel) that slide in and out. From it the player
// starts every game, changes the options, reads statistics, high scores, tips and credits, and
// follows links. The screen manager makes a new one on every visit and lets it go when another
// screen replaces it; the views are built from one table (mainMenuLayout.h).
#include <array>
#include <optional>
#include <string>

#include "KeyValueObserving.h"
#include "NSURLConnection.h"
#include "UIActivityIndicatorView.h"
#include "UIAlertView.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "UISlider.h"
#include "UIViewController.h"
#include "Value.h"
#include "board/MainMenuCommands.h"
#include "menu/mainMenuLayout.h"
#include "economy/FBManagerDelegate.h"

class NSNotification;
class vorlixAppDelegate;

class mainMenuViewController : public UIViewController,
                               public UIAlertViewDelegate,
                               public NSKeyValueObserver,
                               public FBManagerDelegate,
                               public MainMenuCommands {
 public:
  static constexpr int kMenuCount = 7;
  enum Menu { kHome = 0, kStats = 1, kOptions = 2, kHelp = 3, kAbout = 4, kBonus = 5, kContent = 6 };
  static constexpr int kResetAlertTag = 2;
  static constexpr double kNewsInterval = 36000;  // ten hours
  static constexpr double kSpinnerTimeout = 20;
  static constexpr double kStartDelay = 0.1;

  static Ref<mainMenuViewController> create();
  using UIViewController::view;
  ~mainMenuViewController() override;
  void init() override;
  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(int orientation) override { return orientation == 1; }
  std::string className() const override { return "mainMenuViewController"; }
  // The menu takes the keys back when a screen presented over it (the mail composer) goes, so
  // that none stay with a field of a screen that is no longer in front.
  bool canBecomeFirstResponder() const override { return true; }
  // Command-Q (Ctrl-Q here) quits, as the desktop's programs do; the game saves on the way out.
  void keyPressed_withEvent(UIEvent* event) override;
  Ref<NSObject> mouseCursorForEvent(UIEvent*) override;

  // Entering the menu once it is the window's root: the rate prompt, not busy, the one-player
  // image, music unless the machine is an older one.
  void launchMenu();
  // Leaving: the menu stops answering what outlives it (the news request).
  void viewWillDisappear(bool animated) override;

  // --- Navigation ---
  void changeMenu_fromRight_animated(int menu, bool fromRight, bool animated);
  void buttonDown(UIControl* sender);
  void buttonUp(UIControl* sender);
  void doStats_HOME();
  void doOptions_HOME();
  void doHelp_HOME();
  void doAbout_HOME();
  void doBonus_HOME();
  void doAchievements_HOME();
  void doScoring_HOME();
  void doHome_HELP();
  void doHome_ABOUT();
  void doHome_BONUS();
  void doTips_HELP();
  void doCredits_ABOUT();
  void doExit();
  void alertView_clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
  void observeValueForKeyPath_ofObject_change_context(const std::string& keyPath, NSKeyValueObservable* object,
                                                      const Value& change, void* context) override;

  // --- Starting games ---
  void doPlay();
  void playBonus(int gameType) { playBonus_withUserInfo(gameType, {}); }
  void playBonus_withUserInfo(int gameType, const Value& userInfo);
  void startGame(const Value& userInfo);
  void setBonusButtons();
  // With VORLIX_DEVELOPER=1, two buttons hidden on this desktop show, for what no menu of the
  // game reaches otherwise: the third bonus button starts the reverse game, and the share
  // overlay's Facebook button opens the Facebook pane (its login, the network's login page).
  void showDeveloperButtons();
  void doBonus1_BONUS();
  void doBonus2_BONUS();
  void doBonus3_BONUS();
  void doBonus4_BONUS();
  void doBonus5_BONUS();
  void doMultiplayerCustomized(NSObject* sender) override;
  void doInvitePlayers();
  void showWaitingForMultiplayerSpinner();
  void hideWaitingForMultiplayerSpinner();
  void showOrHideYourTurnImage();
  void gameCenterMatchDataDidChange(const NSNotification& notification);
  void gameCenterMatchStartingUp(const NSNotification& notification);
  void gameCenterMatchAborted(const NSNotification& notification);
  void playMultiplayer(const NSNotification& notification);
  void wattsChanged();
  void doPowerplant_HOME();
  void doDev();

  // --- Options and reset ---
  void loadOptionControls();
  void sfxSliderAction(UIControl* sender);
  void ambSliderAction(UIControl* sender);
  void noScreenDimButtonAction(UIControl* sender);
  void gameCenterButtonAction(UIControl* sender);
  void doMute_OPTIONS();
  void doToggleVUROOfDay_OPTIONS();
  void doReactivateTutorial_OPTIONS();
  void doHome_OPTIONS();
  void doResetGame_OPTIONS();
  void resetGame();

  // --- Statistics, high scores and content ---
  void buildHighScoreView();
  void buildStatsView(bool historical);
  void showContent(int content) { showContent_animated(content, true); }
  void showContent_animated(int content, bool animated);
  std::string createTips() const;
  void doBack_CONTENT();
  void doHome_STATS();
  void doHighScores_STATS();
  void doPrevious_STATS();
  void doHistorical_STATS();
  void doLeaderBoard_STATS();
  void do2player_STATS();
  void launchStats() override;
  void launchHighScores() override;

  // --- News, links, mail and the social overlay ---
  void checkForNewsUpdate();
  void connectionResponse(const Ref<NSHTTPURLResponse>& response);
  void showOrHideNewsExclamation();
  void bumpLastViewedNewsEtag();
  void doNews(NSObject* sender);
  void doTutorial_HELP();
  void doWordList_ABOUT();
  void executeWordList();
  void doStore_HOME();
  void doPromoVideo_HOME();
  void doMoreGames_HOME();
  void doBrellisGames_ABOUT();
  void doFeedBackForm();
  void doGift_HOME();
  void doRateApp();
  void doSendSupportEmail(NSObject* sender);
  void displayMailComposerSheet();
  void doTellFriends();
  void doFacebook_HOME();
  void doShare_HOME();
  void doCloseSocial_HOME();
  void fbDidLogin() override;
  void fbDidLogout() override;
  void fbButtonClick(NSObject* sender);
  void doPublishFeed();
  void doFollowTwitter();
  // Registers with fbManager, which answers at once with the present login state.
  void becomeFacebookDelegate();

  // --- What tests and the other screens look at ---
  template <class T = UIView>
  Ref<T> outlet(menu::Slot slot) const {
    return std::dynamic_pointer_cast<T>(outlets_[static_cast<std::size_t>(slot)]);
  }
  int curMenu() const { return curMenu_; }
  int prevMenu() const { return prevMenu_; }
  bool isBusy() const { return busy_; }
  const Ref<UIView>& scrim() const { return scrim_; }
  Ref<UIView> matchStartingView() const { return matchStartingView_.lock(); }
  bool newsBadgeShown() const { return newsBadgeShown_; }
  const Ref<NSURLConnection>& newsConnection() const { return newsConnection_; }
  const std::array<std::array<Ref<UILabel>, 3>, 10>& highScoreTable() const { return highScoreTable_; }
  const std::vector<std::array<Ref<UILabel>, 2>>& statsTable(bool historical) const {
    return historical ? statsHistoricalTable_ : statsPreviousTable_;
  }
  CGRect onFrame(menu::Slot slot) const;
  // Sends a layout action as its button would.
  static void dispatch(NSObject& target, menu::Act action);

 private:
  void initializeInterface();
  void addPressSounds();
  // The option controls' targets, once at set-up; loadOptionControls sets their values.
  void bindOptionControls();
  // Opens a link of the host list; `checked` first asks for internet access (alerting).
  bool openLink(const std::string& host, const std::string& path, bool checked);
  void showAlert_tag(const std::string& titleKey, const std::string& messageKey, int tag);
  // The Facebook pane as fbManager's answer has it: the button's picture, publishing, the like view.
  void showFacebookLogin(bool loggedIn);
  Ref<UIView> view(menu::Slot slot) const { return outlets_[static_cast<std::size_t>(slot)]; }
  Ref<UIButton> button(menu::Slot slot) const { return outlet<UIButton>(slot); }

  menu::Outlets outlets_;
  std::array<Ref<UIView>, kMenuCount> placardList_, bottomViewList_, centerViewList_;
  std::array<CGRect, kMenuCount> placardOn_{}, placardOff_{}, bottomOn_{}, bottomOff_{}, centerOn_{}, centerOff_{};
  int curMenu_ = 0;
  int prevMenu_ = 0;
  bool busy_ = false;
  bool newsBadgeShown_ = false;
  Ref<UIView> scrim_;
  WeakRef<UIView> matchStartingView_;
  Ref<NSURLConnection> newsConnection_;
  std::shared_ptr<NSURLConnectionDelegate> newsListener_;
  std::array<std::array<Ref<UILabel>, 3>, 10> highScoreTable_;
  std::vector<std::array<Ref<UILabel>, 2>> statsPreviousTable_, statsHistoricalTable_;
  bool observing_ = false;
};

#pragma once
// The games list: the local player's turn-based matches in four sections (requests, your turn,
// their turn, past games), kept fresh while shown (every 30 s and on Game Center, network and
// foreground events), with buttons to enter a match, start a new one, ask for a quick match,
// invite a friend, tweet, open the power plant or go to Game Center. It lives on a navigation
// stack and leaves by popping itself.
//
// Nothing in the game opens this screen: it is built and tested, and kept out of the menus.
//
// Once a match is being entered (a row chosen, or "playMultiplayer" heard) the screen stays
// in that state: rows and most buttons do nothing, and appearance and events reload nothing.
#include <map>
#include <string>
#include <vector>

#include "GKFriendRequestComposeViewController.h"
#include "GKPlayer.h"
#include "GKTurnBasedMatch.h"
#include "KeyValueObserving.h"
#include "NSTimer.h"
#include "UITableView.h"
#include "UIViewController.h"

class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class VOAvatarView;
class VOGamesListCell;

class VOGamesListViewController : public UIViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public GKFriendRequestComposeViewControllerDelegate,
                                  public NSKeyValueObserver {
 public:
  static constexpr double kReloadSeconds = 30.0;
  static constexpr double kSignInWaitSeconds = 45.0;
  // A match whose last move is younger than this offers no nudge.
  static constexpr double kNudgeAfterSeconds = 86400.0;
  static constexpr const char* kCellIdentifier = "multiplayer-game-list-cell";
  enum Section { kRequests = 0, kYourTurn = 1, kTheirTurn = 2, kPastGames = 3, kSectionCount = 4 };

  static Ref<VOGamesListViewController> create();
  // Makes this screen the games list that the Game Center manager opens.
  static void installAsGamesList();
  ~VOGamesListViewController() override;
  std::string className() const override { return "VOGamesListViewController"; }

  // Registers the observers (all of them live until the screen goes).
  void init() override;
  void loadView() override;
  void viewDidLoad() override;
  void viewDidUnload() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(int orientation) override;

  // --- Loading ---
  void loadGames();
  void gcAuthCheckExpired();

  // --- Events ---
  void authStatusChanged();
  void turnSentSuccessfully();
  void appWillEnterForeground();
  void playMultiplayer();
  void observeValueForKeyPath_ofObject_change_context(const std::string& keyPath, NSKeyValueObservable* object,
                                                      const Value& change, void* context) override;

  // --- Buttons ---
  void startNewGamePressed();
  void quickmatchPressed();
  void closeQuickmatchConfirm();
  void gameCenterInviteButtonPressed();
  void goToGameCenterAppButtonPressed();
  void twitterPressed();
  void doPowerplant_launcher();
  void closePressed();
  void facebookPressed() {}
  void buttonDown();
  void buttonUp();
  // The tweet inviting friends: the alias in capitals (its first 12 characters when it has 13
  // or more) and the store page in the localized format.
  static std::string findFriendsTweet(const std::string& alias);

  // --- Table ---
  int numberOfSectionsInTableView(UITableView*) override { return kSectionCount; }
  int tableView_numberOfRowsInSection(UITableView* tableView, int section) override;
  Ref<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
  CGFloat tableView_heightForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
  CGFloat tableView_heightForHeaderInSection(UITableView* tableView, int section) override;
  Ref<UIView> tableView_viewForHeaderInSection(UITableView* tableView, int section) override;
  void tableView_didSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
  void friendRequestComposeViewControllerDidFinish(GKFriendRequestComposeViewController* composer) override;

  // The section's matches (empty for a number outside 0-3).
  const std::vector<Ref<GKTurnBasedMatch>>& matchesInSection(int section) const;
  // The sort rule's groups of `matches`, each in the list's date order.
  void sortSections();

  std::vector<Ref<GKTurnBasedMatch>> matches;
  std::vector<Ref<GKTurnBasedMatch>> invitedMatches, yourTurnMatches, theirTurnMatches, pastMatches;
  std::map<std::string, Ref<GKPlayer>> gkplayers;
  Ref<NSTimer> gameCheckTimer;
  // Once fired it stays here, invalid: the sign-in wait has run out.
  Ref<NSTimer> gcAuthCheckTimer;
  bool enteringGame = false;

  // Outlets.
  Ref<UITableView> tableView;
  Ref<UIActivityIndicatorView> spinner;
  std::vector<Ref<UILabel>> labels;
  Ref<VOAvatarView> avatarView;
  Ref<UIView> updating;
  Ref<UILabel> updatingGamesLabel, noInternetLabel, loggingInToGameCenterLabel, goLoginToGameCenterLabel, noGamesLabel;
  Ref<UIImageView> updatingBGImageView;
  Ref<UIView> headerView, footerView;
  Ref<UIButton> goToGameCenterAppButton;

 private:
  Ref<VOGamesListViewController> self();
  void clearSections();
  void reloadTable();
  // Hides the status panel's labels and its Game Center button.
  void hideStatusLabels();
  void matchesLoaded(const std::vector<Ref<GKTurnBasedMatch>>& loaded, const Ref<NSError>& error);
  void playersLoaded(const std::vector<Ref<GKPlayer>>& players);
  Ref<NSTimer> scheduleTimer(double seconds, bool repeats, void (VOGamesListViewController::*call)());
  void stopTimer(Ref<NSTimer>& timer);
  void configureCell(VOGamesListCell& cell, int section, const Ref<GKTurnBasedMatch>& match);

  bool observingInternet_ = false;
};

#pragma once
// The developer's preference-set screen: picks which of the five tuning sets is live and
// whether the sets come from their stored copies, and gathers developer actions (Facebook
// login and post, Twitter follow, the cloud record's delete, resetting the do-not-show-again
// boxes, the options overlay, the Game Center test screen). Its layout is built here in code:
// the outlets the screen needs and one column of buttons wired to its actions.
#include <vector>

#include "UIButton.h"
#include "UILabel.h"
#include "UISwitch.h"
#include "common/GameState.h"
#include "common/ScreenClass.h"
#include "social/FBLoginButton.h"
#include "economy/FBManagerDelegate.h"
#include "MFMailComposeViewController.h"

class gsSelectPrefs : public GameState, public FBManagerDelegate, public MFMailComposeViewControllerDelegate {
 public:
  static ScreenClass screenClass();
  std::string className() const override { return "gsSelectPrefs"; }
  void initWithFrame_andManager(CGRect frame, GameStateManager* manager) override;

  Ref<UIView> subview;
  Ref<FBLoginButton> _fbButton;
  Ref<UIButton> publishButton;
  Ref<UILabel> prefLabel;
  Ref<UISwitch> useDiskPrefs;
  // The layout's action buttons, in the order of kActions in the source.
  const std::vector<Ref<UIButton>>& actionButtons() const { return actionButtons_; }

  void doPref1() { selectSet(1); }
  void doPref2() { selectSet(2); }
  void doPref3() { selectSet(3); }
  void doPref4() { selectSet(4); }
  void doPref5() { selectSet(5); }
  void setLabel();
  void switchValueChanged();
  void fbButtonClick(UIControl* sender);
  void fbDidLogin() override;
  void fbDidLogout() override;
  void doPublishFeed();
  void doTellFriends();
  void mailComposeController_didFinishWithResult_error(MFMailComposeViewController* controller,
                                                       MFMailComposeResult result, const Ref<NSError>& error) override;
  void doRateApp();
  // The store's review page of the game.
  static std::string ratingURL();
  void doFollowTwitter();
  void doHighScores();
  void doResetCheckboxes();
  void doOptions();
  void doGameCenterTest();
  void doBackToMenu();

 private:
  void loadLayout();
  void selectSet(int set);
  void showLoggedIn(bool loggedIn);
  void changeScreen(const char* name);
  // The screen manager's controller that holds this screen: the mail composer appears over it.
  Ref<UIViewController> holdingController() const;

  std::vector<Ref<UIButton>> actionButtons_;
};

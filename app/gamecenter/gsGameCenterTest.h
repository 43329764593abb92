#pragma once
// The developer's Game Center test screen: a button for each of the first 39 achievements,
// and buttons to sign in, show the leaderboards and the achievements, submit the score typed
// in the field, clear the achievements, open a matchmaker and go on to the preference-set
// screen. Its layout is built here in code: the three outlets (the content view, the scroll
// view of the buttons and the score field) and the seven action buttons above the achievement
// buttons, all in the scroll view.
#include <vector>

#include "UIButton.h"
#include "UIScrollView.h"
#include "UITextField.h"
#include "common/GameState.h"
#include "common/ScreenClass.h"

class gsGameCenterTest : public GameState {
 public:
  static ScreenClass screenClass();
  std::string className() const override { return "gsGameCenterTest"; }
  void initWithFrame_andManager(CGRect frame, GameStateManager* manager) override;

  static constexpr int kAchievementButtons = 39;

  Ref<UIView> subview;
  Ref<UIScrollView> scrollView;
  Ref<UITextField> scoreInput;
  const std::vector<Ref<UIButton>>& achievementButtons() const { return achievementButtons_; }
  // The seven action buttons, in the order of their operations below.
  const std::vector<Ref<UIButton>>& actionButtons() const { return actionButtons_; }

  void buttonClicked(UIControl* button);
  void doConnect();
  void doShowLeaderboard();
  void doShowAchievements();
  void doReportScore();
  void doClearAchievements();
  void doRequestMatch();
  void doContinue();

 private:
  void loadLayout();

  std::vector<Ref<UIButton>> achievementButtons_;
  std::vector<Ref<UIButton>> actionButtons_;
};

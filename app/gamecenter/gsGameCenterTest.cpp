/*
 * Builds a scrolling column of buttons and passes each press on to Game Center. Initialisation
 * lays out the fixed controls first and then adds the achievement buttons below them. Presses take
 * one of two routes: sign-in, panels, scores and matchmaking go to the shared GameKitHelper, while
 * reporting and clearing achievements go through g_GCManager and are skipped when there is none.
 */
#include "gamecenter/gsGameCenterTest.h"

#include "GKMatchRequest.h"
#include "GKPanel.h"
#include "UIColor.h"
#include "Value.h"
#include "gamecenter/AchievementNames.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameKitHelper.h"

namespace {

// Pairs a caption with a member function, so the layout loop can build and wire a button from one
// row; a new action needs just a new row, as long as the column still has room for it.
struct GcActionButton {
  const char* title;
  void (gsGameCenterTest::*action)();
};

// The layout's seven buttons, in one column above the achievement buttons.
constexpr GcActionButton kGcActions[] = {
    {"Connect", &gsGameCenterTest::doConnect},
    {"Show Leaderboard", &gsGameCenterTest::doShowLeaderboard},
    {"Show Achievements", &gsGameCenterTest::doShowAchievements},
    {"Report Score", &gsGameCenterTest::doReportScore},
    {"Clear Achievements", &gsGameCenterTest::doClearAchievements},
    {"Request Match", &gsGameCenterTest::doRequestMatch},
    {"Continue", &gsGameCenterTest::doContinue},
};

constexpr CGFloat kGcColumnX = 60, kGcColumnWidth = 200, kGcButtonHeight = 37, kGcPitch = 45;
// Must stay below the action buttons: the seventh starts at 100 + 45 * 6 = 370 and ends at 407. An
// eighth would end at 452 and still fit, a ninth would not.
constexpr CGFloat kFirstAchievementY = 460;
constexpr CGFloat kContentWidth = 320;

}  // namespace

// Gives out a factory instead of a screen: the state is created when the lambda is called with a
// frame and a manager.
ScreenClass gsGameCenterTest::screenClass() {
  return {"gsGameCenterTest", nullptr,
          [](CGRect frame, GameStateManager* manager) -> Ref<GameState> {
            return GameState::create<gsGameCenterTest>(frame, manager);
          },
          nullptr};
}

void gsGameCenterTest::initWithFrame_andManager(CGRect frame, GameStateManager* manager) {
  GameState::initWithFrame_andManager(frame, manager);
  // Has to run before the loop below, which adds its buttons to the scroll view created here.
  loadLayout();
  addSubview(subview);
  // shared_from_this needs an object already owned by a shared_ptr, so this method can't be called
  // from a constructor.
  const auto self = std::static_pointer_cast<gsGameCenterTest>(shared_from_this());
  for (int i = 0; i < kAchievementButtons; ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeRoundedRect);
    button->setFrame(CGRectMake(kGcColumnX, kFirstAchievementY + kGcPitch * i, kGcColumnWidth, kGcButtonHeight));
    // The title doubles as the achievement's identifier, because buttonClicked reports whatever
    // title the button shows. Changing the caption changes what is reported.
    button->setTitle_forState(achievementNames[i], UIControlStateNormal);
    button->addTarget_action_forControlEvents(self, &gsGameCenterTest::buttonClicked, UIControlEventTouchUpInside);
    scrollView->addSubview(button);
    achievementButtons_.push_back(button);
  }
  // The y after the last button, plus a margin.
  scrollView->setContentSize(CGSizeMake(kContentWidth, kFirstAchievementY + kAchievementButtons * kGcPitch + 25));
}

void gsGameCenterTest::loadLayout() {
  const CGRect bounds = this->bounds();
  subview = UIView::create(bounds);
  subview->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.13, 0.14, 0.16, 1));
  scrollView = UIScrollView::create(bounds);
  subview->addSubview(scrollView);
  scrollView->addSubview(GKPanel::text("Game Center Test", CGRectMake(kGcColumnX, 16, 400, 30), 20));
  scoreInput = UITextField::create(CGRectMake(kGcColumnX, 56, kGcColumnWidth, 34));
  scoreInput->setBorderStyle(UITextBorderStyleRoundedRect);
  scoreInput->setPlaceholder("Score");
  scrollView->addSubview(scoreInput);
  const auto self = std::static_pointer_cast<gsGameCenterTest>(shared_from_this());
  for (std::size_t i = 0; i < std::size(kGcActions); ++i) {
    auto button =
        GKPanel::button(kGcActions[i].title, CGRectMake(kGcColumnX, 100 + kGcPitch * i, kGcColumnWidth, kGcButtonHeight));
    button->addTarget_action_forControlEvents(self, kGcActions[i].action, UIControlEventTouchUpInside);
    scrollView->addSubview(button);
    actionButtons_.push_back(button);
  }
}

void gsGameCenterTest::buttonClicked(UIControl* control) {
  // The cast gives null for a control that is not a UIButton, and the press is then ignored.
  const auto* button = dynamic_cast<UIButton*>(control);
  if (button && g_GCManager) g_GCManager->reportAchievement(button->currentTitle());
}

void gsGameCenterTest::doConnect() {
  const auto helper = GameKitHelper::sharedGameKitHelper();
  // Set before signing in, so that the manager is the one told of the result. The helper holds it
  // weakly and does not keep it alive.
  helper->setDelegate(g_GCManager);
  helper->authenticateLocalPlayer();
}

void gsGameCenterTest::doShowLeaderboard() { GameKitHelper::sharedGameKitHelper()->showLeaderboard(); }

void gsGameCenterTest::doShowAchievements() { GameKitHelper::sharedGameKitHelper()->showAchievements(); }

void gsGameCenterTest::doReportScore() {
  // The field's leading number, 0 when it has none.
  const int score = Value(scoreInput->text()).intValue();
  GameKitHelper::sharedGameKitHelper()->submitScore_category(static_cast<std::int64_t>(score), "WordQuotasCompleted");
}

void gsGameCenterTest::doClearAchievements() {
  if (g_GCManager) g_GCManager->clearAchievements();
}

void gsGameCenterTest::doRequestMatch() {
  auto request = std::make_shared<GKMatchRequest>();
  request->minPlayers = 2;
  request->maxPlayers = 4;
  const auto helper = GameKitHelper::sharedGameKitHelper();
  helper->showMatchmakerWithRequest(request);
  helper->queryMatchmakingActivity();
}

void gsGameCenterTest::doContinue() {
  if (!m_pManager) return;
  // Stays on this screen when no class is registered under that name.
  if (const ScreenClass* next = ScreenClass::named("gsSelectPrefs")) m_pManager->doStateChange(*next);
}

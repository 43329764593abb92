// The board screen's life cycle: the one-time set-up of the display, the board timer, the keys.
// The layout itself is built in gameViewController_Layout.cpp.
#include "board/gameViewController.h"

#include <algorithm>

#include "NSTimer.h"
#include "UIButton.h"
#include "UIEvent.h"
#include "UIFont.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "UIViewAnimator.h"
#include "board/BoardServices.h"
#include "board/keyboardManager.h"
#include "model/shapeBlock.h"
#include "board/wordFoundView.h"
#include "board/BoardDialog.h"
#include "board/BoardDialogs.h"
#include "economy/gigawattManager.h"
#include "economy/wordOfTheDayManager.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"
#include "common/ImageCache.h"
#include "common/bonusView.h"
#include "common/numberController.h"
#include "common/passthroughView.h"
#include "common/radialGuageController.h"
#include "common/titleLights.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;

constexpr double kTimerInterval = 1.0 / 30;
constexpr float kSwapGaugeAngle = 0.92851514f;     // 53.2 degrees
constexpr float kSpecialGaugeAngle = 0.87266463f;  // 50 degrees

// How far an arrow key scrolls the word tube.
constexpr CGFloat kTubeScrollStep = 50;

}  // namespace

gameViewController::gameViewController() = default;

gameViewController::~gameViewController() {
  if (theTimer) theTimer->invalidate();
}

void gameViewController::init() {
  UIViewController::init();
  todaysWordManager = wordOfTheDayManager::instance();
}

std::string gameViewController::getNibName() const { return "Game"; }

void gameViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  initializeInterface();
  introAudio();
}

void gameViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  becomeFirstResponder();
}

void gameViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  resignFirstResponder();
}

void gameViewController::addPressSounds(UIButton& button) {
  const auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  for (auto [sound, events] : {std::pair{&gameViewController::buttonDown, unsigned{UIControlEventTouchDown}},
                               std::pair{&gameViewController::buttonUp,
                                         unsigned{UIControlEventTouchUpInside | UIControlEventTouchUpOutside}}})
    button.addTarget_action_forControlEvents(
        self,
        [sound = sound](NSObject& target, UIControl& sender, UIEvent*) {
          auto* screen = dynamic_cast<gameViewController*>(&target);
          if (screen) (screen->*sound)(dynamic_cast<UIButton*>(&sender));
          return screen != nullptr;
        },
        events);
}

void gameViewController::initializeInterface() {
  const auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  if (resumeMsgView && subview) subview->bringSubviewToFront(resumeMsgView);
  for (const auto& b : {menuButton, apocalypseSwapButton, gigawattsgameButton, wrenchButton, instantSwapRefillButton,
                        instantSpecialSwapRefillButton, undoButton}) {
    if (!b) break;
    addPressSounds(*b);
  }
  newSwapsWaiting = newJumpSwapsWaiting = newGroupSwapsWaiting = newReverseSwapsWaiting = 0;
  if (swapGuage) swapGaugeDial = radialGuageController::initWithImg_fileRoot_maxAngle(swapGuage, "wv-ui-ipad-vert-gauge-", kSwapGaugeAngle);
  if (specialSwapGuage)
    specialSwapGaugeDial =
        radialGuageController::initWithImg_fileRoot_maxAngle(specialSwapGuage, "wv-ui-ipad-vert-ss-gauge-", kSpecialGaugeAngle);
  if (boardBgView && boardBgView->superview()) {
    board = UIView::create(kBoardFrame);
    board->setBackgroundColor(UIColor::clearColor());
    board->setClipsToBounds(true);
    boardBgView->superview()->insertSubview_aboveSubview(board, boardBgView);
  }
  if (tubeImgView && tubeImgView->superview()) {
    bonuses = bonusView::create(kBoardFrame);
    tubeImgView->superview()->insertSubview_aboveSubview(bonuses, tubeImgView);
  }
  for (const auto& light : {lowSwapLight, lowReverseSwapLight, lowGroupSwapLight, lowJumpSwapLight})
    if (light) light->setHidden(true);
  if (!panelView && tubeImgView && tubeImgView->superview()) {
    const CGRect screen = view()->bounds();
    panelView = passthroughView::create(screen);
    subPanelView = passthroughView::create(screen);
    alertView = passthroughView::create(screen);
    tubeImgView->superview()->insertSubview_belowSubview(subPanelView, tubeImgView);
    tubeImgView->superview()->insertSubview_belowSubview(panelView, tubeImgView);
    // On top of the layout the panels lie in: the alerts' layouts, like the panels', are laid
    // out on the board's container, so they stand over the board wherever the container is.
    tubeImgView->superview()->addSubview(alertView);
  }
  registerWithDialogs();
  const auto counter = [](std::vector<Ref<UILabel>> labels) {
    return labels.front() ? numberController::initWithArray(std::move(labels)) : nullptr;
  };
  scoreDisplay = counter({scoreLabel_1, scoreLabel_2, scoreLabel_3, scoreLabel_4, scoreLabel_5, scoreLabel_6, scoreLabel_7});
  swapDisplay = counter({swapLabel_1, swapLabel_2, swapLabel_3});
  groupSwapDisplay = counter({groupSwapLabel_1, groupSwapLabel_2});
  jumpSwapDisplay = counter({jumpSwapLabel_1, jumpSwapLabel_2});
  reverseSwapDisplay = counter({reverseSwapLabel_1, reverseSwapLabel_2});
  levelDisplay = counter({levelLabel_1, levelLabel_2});
  numWordsNextDisplay = counter({numWordsNextLabel_1, numWordsNextLabel_2});
  if (vegasLight1) {
    std::vector<Ref<UIView>> lights = {vegasLight1, vegasLight2, vegasLight3, vegasLight4, vegasLight5, vegasLight6};
    if (board::gameType() == gameStateModel::kTwoPlayer) {
      lights.push_back(vegasLight7);
      vegasLights_2P = titleLights::initWithArray(std::move(lights));
    } else {
      vegasLights = titleLights::initWithArray(std::move(lights));
    }
  }
  std::weak_ptr<gameViewController> weak = self;
  theTimer = NSTimer::scheduledTimerWithTimeInterval(
      kTimerInterval, self,
      [weak](NSTimer&) {
        if (const auto screen = weak.lock()) screen->onTimer();
      },
      Value(), true);
  gigawattManager::instance()->addObserver_forKeyPath_options_context(
      this, "numWatts", NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld, nullptr);
}

void gameViewController::keyPressed_withEvent(UIEvent* event) {
  if (!event) return;
  const int key = event->keyCode();
  if (event->isCommandKeyPressed()) {
    if (key == kMacKeyO) doMenu();
    if (key == kMacKeyZ) doUndo();
    // The tutorial key answers the game menu's tutorial button: with no game loaded (the start
    // panel) the panel stays.
    if (key == kMacKeyT && dialogMan && gsm && !cleanedUp)
      if (const auto first = dialogMan->openDialog(0)) first->doGameMenu_Tutorial();
    // The others are the application's (Command-Q).
    if (key != kMacKeyO && key != kMacKeyZ && key != kMacKeyT) UIViewController::keyPressed_withEvent(event);
    return;
  }
  if (const Ref<BoardDialog> shown = dialogOnTop(); shown && shown->answerPagingKey(key)) return;
  if (key == kMacKeyReturn || key == kMacKeyEscape) {
    handleDismissForDialog_andKey(dialogOnTop(), key);
    return;
  }
  if (key == kMacKeyLeftArrow || key == kMacKeyRightArrow) {
    if (!scrollView) return;
    CGPoint offset = scrollView->contentOffset();
    const CGFloat end = scrollView->contentSize().width - scrollView->frame().size.width;
    offset.x = key == kMacKeyLeftArrow ? std::max<CGFloat>(0, offset.x - kTubeScrollStep)
                                       : std::min(end, offset.x + kTubeScrollStep);
    scrollView->setContentOffset_animated(offset, true);
    return;
  }
  // Every other key goes to the letter picker, shown or not: it answers the letter keys only.
  keyboardManager::instance()->doEquivForMacKeyCode(key & 0xFFFF);
}

Ref<BoardDialog> gameViewController::dialogOnTop() const {
  Ref<BoardDialog> shown;
  for (int placement = 2; placement >= 0 && !shown && dialogMan; --placement) shown = dialogMan->openDialog(placement);
  return shown;
}

void gameViewController::handleDismissForDialog_andKey(const Ref<BoardDialog>& shown, int keyCode) {
  // The start panels, the one-player and the two-player one, ignore both keys: they stand
  // before a game is loaded, and their buttons are their ways on.
  if (!shown || shown->shownScreen() == kStartPanel || shown->shownScreen() == kTwoPlayerStartPanel) return;
  // The level choice stands before a game is loaded too: closed, it would leave an empty board.
  // Return takes PLAY FROM LAST LEVEL, which keeps the levels; Escape closes it alone, back to
  // the dialog that asked it.
  if (shown->shownScreen() == kStartFromLastLevelDialog) {
    if (keyCode == kMacKeyReturn)
      shown->doStartLastLevel();
    else
      shown->doAlertCANCEL();
    return;
  }
  if (shown->shownScreen() == kTurnCompletePanel) {
    if (keyCode == kMacKeyReturn) doExitToMenuAndShowMoreGames(this);
    return;
  }
  // The apocalypse cover offers no choice: either key ends it as its own timed close does, so
  // the new letters are searched at once.
  if (shown->shownScreen() == kApocalypseCover) {
    shown->closeDialog();
    return;
  }
  // The game-over panels are the game's last screen: closed, they would leave an empty board
  // with no way on. Either key takes their MENU button, which keeps everything.
  if (shown->shownScreen() == kGameOverPanel || shown->shownScreen() == kGameCompletedPanel) {
    shown->doGameOver_menu();
    return;
  }
  if (keyCode == kMacKeyReturn && !returnCancels(shown->shownScreen()))
    shown->doAlertOK();
  else
    shown->doAlertCANCEL();
}

bool gameViewController::showDialog(int screen, const Value& params, std::function<void()> onClose,
                                    std::function<void()> onOpen, bool animated) {
  if (!dialogMan) return false;
  const auto selector = [](std::function<void()> call) -> BoardDialogs::Call {
    if (!call) return nullptr;
    return [call = std::move(call)](NSObject&) { call(); };
  };
  return dialogMan->showScreen_withParams_onOpen_onClose_animate_closeDelegate(
      static_cast<unsigned>(screen), params, selector(std::move(onOpen)), selector(std::move(onClose)), animated,
      shared_from_this());
}

// The board screen's construction and life cycle: the views of the layout at their frames in
// the 768 by 1024 container, the one-time set-up of the display, the board timer, the keys.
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
#include "board/shapeBlock.h"
#include "board/wordFoundView.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "economy/wordOfTheDayManager.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"
#include "shell/ImageCache.h"
#include "shell/bonusView.h"
#include "shell/numberController.h"
#include "shell/passthroughView.h"
#include "shell/radialGuageController.h"
#include "shell/titleLights.h"

namespace {

constexpr CGRect kContainer = {{0, 0}, {768, 1024}};
constexpr double kTimerInterval = 1.0 / 30;
constexpr float kSwapGaugeAngle = 0.92851514f;     // 53.2 degrees
constexpr float kSpecialGaugeAngle = 0.87266463f;  // 50 degrees

// Mac virtual key codes the board answers.
enum Key { kKeyZ = 6, kKeyT = 17, kKeyO = 31, kKeyReturn = 36, kKeyEscape = 53, kKeyLeft = 123, kKeyRight = 124 };
constexpr CGFloat kTubeScrollStep = 50;

// The unnamed plates and their pictures, laid where the art was drawn to fit the named views.
constexpr struct {
  CGRect frame;
  const char* image;
} kPlates[] = {
    {{{291, 8}, {190, 37}}, "ipad-gs-1p-title-badge-vorlix.png"},
    {{{41, 842}, {186, 145}}, "ipad-gs-1p-gauge-score.png"},
    {{{426, 800}, {200, 222}}, "ipad-gs-1p-gauge-swaps.png"},
    {{{260, 808}, {155, 155}}, "ipad-gw-gauge-display-underlay.png"},
};
constexpr const char* kSignLetters[] = {
    "ipad-gs-1p-title-badge-vorlix-lighted-title-v.png", "ipad-gs-1p-title-badge-vorlix-lighted-title-o.png",
    "ipad-gs-1p-title-badge-vorlix-lighted-title-r.png", "ipad-gs-1p-title-badge-vorlix-lighted-title-l.png",
    "ipad-gs-1p-title-badge-vorlix-lighted-title-i.png", "ipad-gs-1p-title-badge-vorlix-lighted-title-x.png"};
constexpr CGRect kSignFrames[] = {{{310, 10}, {36, 24}}, {{341, 10}, {27, 24}}, {{363, 10}, {27, 24}},
                                  {{384, 10}, {29, 24}}, {{408, 10}, {27, 24}}, {{430, 10}, {29, 24}}};

Ref<UIImageView> image(const Ref<UIView>& parent, CGRect frame, const char* name) {
  auto view = UIImageView::create(frame);
  if (name) view->setImage(GetUIImageNamed(name));
  parent->addSubview(view);
  return view;
}

Ref<UILabel> digit(const Ref<UIView>& parent, CGRect frame, const Ref<UIFont>& font) {
  auto label = UILabel::create(frame);
  label->setFont(font);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextAlignment(UITextAlignmentCenter);
  parent->addSubview(label);
  return label;
}

Ref<UIButton> button(const Ref<UIView>& parent, CGRect frame, const char* imageName) {
  auto b = UIButton::buttonWithType(UIButtonTypeCustom);
  b->setFrame(frame);
  if (imageName) b->setImage_forState(GetUIImageNamed(imageName), UIControlStateNormal);
  parent->addSubview(b);
  return b;
}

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

void gameViewController::loadView() {
  auto root = UIView::create(kContainer);
  setView(root);
  subview = UIView::create(kContainer);
  root->addSubview(subview);
  const Ref<UIView>& c = subview;

  boardBgView = image(c, CGRectMake(39, 32, 690, 684), "wv-ui-ipad-vert-tile-bg.png");
  for (const auto& plate : kPlates) image(c, plate.frame, plate.image);
  std::vector<Ref<UIImageView>> sign;
  for (std::size_t i = 0; i < std::size(kSignLetters); ++i) sign.push_back(image(c, kSignFrames[i], kSignLetters[i]));
  vegasLight1 = sign[0], vegasLight2 = sign[1], vegasLight3 = sign[2], vegasLight4 = sign[3], vegasLight5 = sign[4];
  vegasLight6 = vegasLight7 = sign[5];

  tubeImgView = image(c, CGRectMake(118, 734, 533, 36), "wv-ui-ipad-vert-wordtube-bg.png");
  scrollView = UIScrollView::create(CGRectMake(114, 730, 540, 43));
  scrollView->setClipsToBounds(true);
  c->addSubview(scrollView);

  const auto big = UIFont::fontWithName_size("Helvetica", 27), basic = UIFont::fontWithName_size("Helvetica", 23),
             small = UIFont::fontWithName_size("Helvetica", 18);
  const CGFloat scoreX[] = {196, 175, 153, 131, 109, 87, 65};  // scoreLabel_1 .. _7
  Ref<UILabel>* scoreLabels[] = {&scoreLabel_1, &scoreLabel_2, &scoreLabel_3, &scoreLabel_4,
                                 &scoreLabel_5, &scoreLabel_6, &scoreLabel_7};
  for (int i = 0; i < 7; ++i) *scoreLabels[i] = digit(c, CGRectMake(scoreX[i], 872, 21, 33), big);
  levelLabel_1 = digit(c, CGRectMake(110, 938, 22, 29), big);
  numWordsNextLabel_2 = digit(c, CGRectMake(155, 938, 21, 29), big);
  numWordsNextLabel_1 = digit(c, CGRectMake(179, 938, 22, 29), big);
  infinityLevelCoverup = image(c, CGRectMake(82, 933, 51, 38), "ui-ipad-sandbox-level-infinity.png");
  wordCountCoverup = image(c, CGRectMake(151, 933, 51, 38), "ui-ipad-sandbox-basic-swaps-infinity.png");

  gigawattLabel = digit(c, CGRectMake(284, 842, 108, 43), UIFont::boldSystemFontOfSize(25));
  image(c, CGRectMake(260, 808, 155, 155), "ipad-gw-gauge-display-overlay.png");
  image(c, CGRectMake(260, 808, 155, 155), "ipad-gs-1p-gauge-gw.png");
  gigawattsgameButton = button(c, CGRectMake(276, 884, 123, 45), nullptr);
  disableGigawattsCoverup = button(c, CGRectMake(260, 808, 155, 155), "ui-ipad-disable-display-gigawatts.png");
  disableGigawattsButtonCoverup = button(c, CGRectMake(276, 884, 123, 45), "mac-gs-btn-gigawatts-overlay.png");

  image(c, CGRectMake(272, 966, 130, 50), "ipad-gs-1p-wrench-bg.png");
  superSwapLabel = digit(c, CGRectMake(342, 967, 49, 45), UIFont::boldSystemFontOfSize(30));
  wrenchButton = button(c, CGRectMake(277, 970, 67, 50), "ipad-wrench-button-up.png");
  disableWrenchCoverup = button(c, CGRectMake(272, 966, 130, 50), "ui-ipad-disable-display-wrench.png");

  swapGuage = image(c, CGRectMake(467, 823, 119, 37), "wv-ui-ipad-vert-gauge-20.png");
  specialSwapGuage = image(c, CGRectMake(467, 963, 119, 38), "wv-ui-ipad-vert-ss-gauge-20.png");
  swapLabel_3 = digit(c, CGRectMake(494, 874, 17, 29), basic);
  swapLabel_2 = digit(c, CGRectMake(516, 874, 17, 29), basic);
  swapLabel_1 = digit(c, CGRectMake(538, 874, 17, 29), basic);
  reverseSwapLabel_2 = digit(c, CGRectMake(457, 923, 16, 21), small);
  reverseSwapLabel_1 = digit(c, CGRectMake(475, 923, 16, 21), small);
  groupSwapLabel_2 = digit(c, CGRectMake(509, 923, 16, 21), small);
  groupSwapLabel_1 = digit(c, CGRectMake(524, 923, 16, 21), small);
  jumpSwapLabel_2 = digit(c, CGRectMake(560, 923, 16, 21), small);
  jumpSwapLabel_1 = digit(c, CGRectMake(575, 923, 16, 21), small);
  infinitySwapCoverup = image(c, CGRectMake(492, 872, 69, 35), "ui-ipad-sandbox-basic-swaps-infinity.png");
  infinityReverseSwapCoverup = image(c, CGRectMake(457, 919, 35, 25), "ui-ipad-sandbox-specialty-swaps-infinity.png");
  infinityGroupSwapCoverup = image(c, CGRectMake(509, 919, 35, 25), "ui-ipad-sandbox-specialty-swaps-infinity.png");
  infinityJumpSwapCoverup = image(c, CGRectMake(560, 919, 35, 25), "ui-ipad-sandbox-specialty-swaps-infinity.png");
  disableReverseSwapsCoverup = button(c, CGRectMake(458, 918, 33, 44), "ui-ipad-disable-display-reverse-swaps.png");
  disableGroupSwapsCoverup = button(c, CGRectMake(510, 918, 33, 44), "ui-ipad-disable-display-group-swaps.png");
  disableJumpSwapsCoverup = button(c, CGRectMake(560, 918, 33, 44), "ui-ipad-disable-display-jump-swaps.png");
  lowSwapLight = image(c, CGRectMake(489, 849, 74, 23), "wv-ui-ipad-vert-low-swaps-4.png");
  lowReverseSwapLight = image(c, CGRectMake(457, 940, 35, 21), "wv-ui-ipad-vert-low-swaps-reverse.png");
  lowGroupSwapLight = image(c, CGRectMake(507, 940, 36, 21), "wv-ui-ipad-vert-low-swaps-group.png");
  lowJumpSwapLight = image(c, CGRectMake(560, 940, 35, 21), "wv-ui-ipad-vert-low-swaps-jump.png");
  specialSwapHintImage = image(c, CGRectMake(518, 904, 18, 17), "wv-ui-ipad-vert-ss-hint.png");
  instantSwapRefillButton = button(c, CGRectMake(510, 815, 34, 34), "iphone-instant-refill-up.png");
  instantSpecialSwapRefillButton = button(c, CGRectMake(510, 970, 34, 34), "iphone-instant-refill-up.png");
  apocalypseSwapButton = button(c, CGRectMake(653, 815, 97, 112), "ui-ipad-btn-as-off.png");
  menuButton = button(c, CGRectMake(654, 934, 75, 74), "mac-gs-btn-menu.png");

  resumeMsgView = UIView::create(kContainer);
  resumeMsgView->setHidden(true);
  c->addSubview(resumeMsgView);

  const auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  const struct {
    Ref<UIButton> gameViewController::*button;
    void (gameViewController::*action)();
  } actions[] = {{&gameViewController::menuButton, &gameViewController::doMenu},
                 {&gameViewController::apocalypseSwapButton, &gameViewController::doApocalypseSwap},
                 {&gameViewController::gigawattsgameButton, &gameViewController::doPowerPlant},
                 {&gameViewController::wrenchButton, &gameViewController::doWrenchMac},
                 {&gameViewController::instantSwapRefillButton, &gameViewController::doSwapRefill},
                 {&gameViewController::instantSpecialSwapRefillButton, &gameViewController::doSpecialSwapRefill},
                 {&gameViewController::disableGigawattsCoverup, &gameViewController::doTappedDimmedUI},
                 {&gameViewController::disableGigawattsButtonCoverup, &gameViewController::doTappedDimmedUI},
                 {&gameViewController::disableWrenchCoverup, &gameViewController::doTappedDimmedUI},
                 {&gameViewController::disableReverseSwapsCoverup, &gameViewController::doTappedDimmedUI},
                 {&gameViewController::disableGroupSwapsCoverup, &gameViewController::doTappedDimmedUI},
                 {&gameViewController::disableJumpSwapsCoverup, &gameViewController::doTappedDimmedUI}};
  for (const auto& a : actions)
    (this->*a.button)->addTarget_action_forControlEvents(self, a.action, UIControlEventTouchUpInside);
}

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

void gameViewController::motionEnded_withEvent(int motion, UIEvent*) {
  if (motion == 1) doUndo();
}

void gameViewController::initializeInterface() {
  const auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  if (resumeMsgView && subview) subview->bringSubviewToFront(resumeMsgView);
  for (const auto& b : {menuButton, apocalypseSwapButton, gigawattsgameButton, wrenchButton, instantSwapRefillButton,
                        instantSpecialSwapRefillButton, undoButton}) {
    if (!b) break;
    for (auto [sound, events] : {std::pair{&gameViewController::buttonDown, unsigned{UIControlEventTouchDown}},
                                 std::pair{&gameViewController::buttonUp,
                                           unsigned{UIControlEventTouchUpInside | UIControlEventTouchUpOutside}}})
      b->addTarget_action_forControlEvents(
          self,
          [sound](NSObject& target, UIControl& sender, UIEvent*) {
            auto* screen = dynamic_cast<gameViewController*>(&target);
            if (screen) (screen->*sound)(dynamic_cast<UIButton*>(&sender));
            return screen != nullptr;
          },
          events);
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
    view()->addSubview(alertView);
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
    if (key == kKeyO) doMenu();
    if (key == kKeyZ) doUndo();
    if (key == kKeyT && dialogMan)
      if (const auto first = dialogMan->currentDialog(0)) first->doGameMenu_Tutorial();
    return;
  }
  if (key == kKeyReturn || key == kKeyEscape) {
    Ref<dialog> shown;
    for (int placement = 2; placement >= 0 && !shown && dialogMan; --placement) shown = dialogMan->currentDialog(placement);
    handleDismissForDialog_andKey(shown, key);
    return;
  }
  if (key == kKeyLeft || key == kKeyRight) {
    if (!scrollView) return;
    CGPoint offset = scrollView->contentOffset();
    const CGFloat end = scrollView->contentSize().width - scrollView->frame().size.width;
    offset.x = key == kKeyLeft ? std::max<CGFloat>(0, offset.x - kTubeScrollStep)
                               : std::min(end, offset.x + kTubeScrollStep);
    scrollView->setContentOffset_animated(offset, true);
    return;
  }
  // Every other key goes to the letter picker, shown or not: it answers the letter keys only.
  keyboardManager::instance()->doEquivForMacKeyCode(key & 0xFFFF);
}

void gameViewController::handleDismissForDialog_andKey(const Ref<dialog>& shown, int keyCode) {
  if (!shown || shown->screen == 65 || shown->screen == 85) return;
  if (shown->screen == 117) {
    if (keyCode == kKeyReturn) doExitToMenuAndShowMoreGames(this);
    return;
  }
  if (keyCode == kKeyReturn)
    shown->doAlertOK();
  else
    shown->doAlertCANCEL();
}

bool gameViewController::showDialog(int screen, const Value& params, std::function<void()> onClose,
                                    std::function<void()> onOpen, bool animated) {
  if (!dialogMan) return false;
  const auto selector = [](std::function<void()> call) -> DialogSelector {
    if (!call) return nullptr;
    return [call = std::move(call)](NSObject&) { call(); };
  };
  return dialogMan->showScreen_withParams_onOpen_onClose_animate_closeDelegate(
      static_cast<unsigned>(screen), params, selector(std::move(onOpen)), selector(std::move(onClose)), animated,
      shared_from_this());
}

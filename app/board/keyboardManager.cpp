#include "board/keyboardManager.h"

#include <string>

#include "NSNotificationCenter.h"
#include "UIButton.h"
#include "UIColor.h"
#include "UIEvent.h"
#include "UIImageView.h"
#include "UIViewAnimator.h"
#include "board/BoardServices.h"
#include "common/ImageCache.h"

namespace {

constexpr CGRect kOverlayFrame = {{0, 0}, {1440, 810}};
constexpr CGRect kKeyboardPanelFrame = {{165, 2}, {261, 766}};
constexpr CGRect kBackgroundFrame = {{0, 5}, {261, 756}};
constexpr double kKeyboardSlideSeconds = 0.3;
constexpr CGFloat kFaceWidth = 75, kFaceHeight = 77, kButtonWidth = 64, kKeyboardButtonHeight = 59;
constexpr CGFloat kKeyboardColumnX[] = {15, 87, 159};
constexpr CGFloat kFirstRowY = 23, kKeyboardRowPitch = 79;
constexpr int kColumns = 3;
constexpr int kCancelKey = 26;

// One key: its letter picture's size and offset, and its button's offset, from the cell origin.
struct KeyboardKey {
  CGFloat imageW, imageH, imageX, imageY, buttonX, buttonY;
};
// A to Z, then the cancel arrow; the cell is the key's place in the 3 by 9 grid.
constexpr KeyboardKey kKeyboardKeys[] = {
    {28, 24, 21, 19, 3, 8}, {23, 24, 24, 20, 3, 7}, {23, 25, 23, 19, 3, 7}, {25, 24, 24, 20, 4, 8},
    {25, 24, 23, 19, 4, 8}, {24, 24, 23, 19, 2, 8}, {26, 26, 21, 19, 4, 8}, {27, 24, 21, 19, 4, 9},
    {12, 24, 29, 20, 2, 8}, {18, 25, 26, 19, 2, 9}, {27, 24, 22, 19, 3, 9}, {24, 24, 24, 19, 4, 8},
    {32, 24, 19, 19, 1, 8}, {27, 25, 21, 19, 1, 7}, {25, 25, 23, 19, 2, 8}, {25, 24, 23, 19, 2, 7},
    {24, 27, 23, 19, 5, 7}, {25, 24, 23, 20, 3, 8}, {18, 25, 26, 19, 1, 8}, {22, 24, 24, 19, 2, 7},
    {24, 24, 23, 20, 2, 7}, {24, 24, 23, 20, 3, 7}, {31, 25, 20, 20, 2, 7}, {26, 24, 22, 19, 2, 7},
    {23, 24, 24, 20, 2, 8}, {22, 24, 24, 19, 2, 7}, {24, 25, 22, 18, 3, 7},
};
static_assert(std::size(kKeyboardKeys) == 27);

// The Mac's virtual key codes name physical keys (ANSI positions), so a layout that puts
// another character on a key still chooses the letter printed at that place on an ANSI board.
struct KeyCode {
  int code;
  char letter;
};
constexpr KeyCode kKeyCodes[] = {
    {kMacKeyA, 'a'}, {kMacKeyS, 's'}, {kMacKeyD, 'd'}, {kMacKeyF, 'f'}, {kMacKeyH, 'h'}, {kMacKeyG, 'g'},
    {kMacKeyZ, 'z'}, {kMacKeyX, 'x'}, {kMacKeyC, 'c'}, {kMacKeyV, 'v'}, {kMacKeyB, 'b'}, {kMacKeyQ, 'q'},
    {kMacKeyW, 'w'}, {kMacKeyE, 'e'}, {kMacKeyR, 'r'}, {kMacKeyY, 'y'}, {kMacKeyT, 't'}, {kMacKeyO, 'o'},
    {kMacKeyU, 'u'}, {kMacKeyI, 'i'}, {kMacKeyP, 'p'}, {kMacKeyL, 'l'}, {kMacKeyJ, 'j'}, {kMacKeyK, 'k'},
    {kMacKeyN, 'n'}, {kMacKeyM, 'm'},
};
static_assert(std::size(kKeyCodes) == 26);

std::mutex& classLock() {
  static std::mutex lock;
  return lock;
}

Ref<keyboardManager>& keyboardSharedSlot() {
  static Ref<keyboardManager> shared;
  return shared;
}

Ref<UIImageView> keyboardPicture(const Ref<UIView>& parent, CGRect frame, const std::string& name) {
  auto view = UIImageView::create(frame);
  view->setImage(GetUIImageNamed(name));
  view->setUserInteractionEnabled(false);
  parent->addSubview(view);
  return view;
}

Ref<UIButton> invisibleButton(const Ref<UIView>& parent, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  parent->addSubview(button);
  return button;
}

}  // namespace

Ref<keyboardManager> keyboardManager::instance() {
  std::lock_guard<std::mutex> hold(classLock());
  Ref<keyboardManager>& shared = keyboardSharedSlot();
  if (!shared) {
    shared = Ref<keyboardManager>(new keyboardManager());
    shared->init();
  }
  return shared;
}

void keyboardManager::resetInstanceForTesting() {
  std::lock_guard<std::mutex> hold(classLock());
  Ref<keyboardManager>& shared = keyboardSharedSlot();
  if (shared && shared->subview) shared->subview->removeFromSuperview();
  shared.reset();
}

void keyboardManager::init() {
  // Every idiom builds the Mac layout: this desktop has no interface files for the others.
  loadView();
  originalY = static_cast<float>(boardView->frame().origin.y);
}

void keyboardManager::loadView() {
  subview = UIView::create(kOverlayFrame);
  subview->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0));
  subview->setUserInteractionEnabled(true);
  // Over the board while it shows: Escape cancels, as a click beside the panel does; the
  // letters and the rest go on to the board, which hands the letters back.
  subview->setKeyLayer([weak = WeakRef<keyboardManager>(std::static_pointer_cast<keyboardManager>(shared_from_this()))](
                           const UIEvent& event) {
    const Ref<keyboardManager> picker = weak.lock();
    if (!picker || event.isCommandKeyPressed() || event.keyCode() != kMacKeyEscape) return false;
    picker->doCancel();
    return true;
  });
  // A click anywhere outside the panel lands on this and cancels.
  auto catcher = invisibleButton(subview, CGRectMake(0, 0, kOverlayFrame.size.width, kOverlayFrame.size.height));
  boardView = UIView::create(kKeyboardPanelFrame);
  boardView->setBackgroundColor(UIColor::clearColor());
  subview->addSubview(boardView);
  keyboardPicture(boardView, kBackgroundFrame, "mac-gs-uni-keyboard-bkg.png");

  const auto self = std::static_pointer_cast<keyboardManager>(shared_from_this());
  // The buttons hold their target weakly; the key's index travels in the action.
  const auto action = [](int index) {
    return [index](NSObject& target, UIControl&, UIEvent*) {
      auto& picker = static_cast<keyboardManager&>(target);
      if (index == kCancelKey)
        picker.doCancel();
      else
        picker.doLetter(index);
      return true;
    };
  };
  catcher->addTarget_action_forControlEvents(self, action(kCancelKey), UIControlEventTouchUpInside);
  for (int i = 0; i < static_cast<int>(std::size(kKeyboardKeys)); ++i) {
    const KeyboardKey& k = kKeyboardKeys[i];
    const CGFloat x = kKeyboardColumnX[i % kColumns], y = kFirstRowY + kKeyboardRowPitch * static_cast<CGFloat>(i / kColumns);
    keyboardPicture(boardView, CGRectMake(x, y, kFaceWidth, kFaceHeight), "ipad-gs-uni-keyboard-key.png");
    const std::string name = i == kCancelKey ? "arrow" : std::string(1, static_cast<char>('A' + i));
    keyboardPicture(boardView, CGRectMake(x + k.imageX, y + k.imageY, k.imageW, k.imageH),
                    "ipad-gs-uni-keyboard-" + name + ".png");
    invisibleButton(boardView, CGRectMake(x + k.buttonX, y + k.buttonY, kButtonWidth, kKeyboardButtonHeight))
        ->addTarget_action_forControlEvents(self, action(i), UIControlEventTouchUpInside);
  }
}

void keyboardManager::openView(const Ref<UIView>& parent) {
  if (!parent) return;
  parent->addSubview(subview);
  CGRect f = boardView->frame();
  f.origin.y = subview->frame().size.height;
  boardView->setFrame(f);
  board::playSound("KeyboardAppear.caf");
  slidePanelTo(originalY, UIViewAnimationOptionCurveEaseOut, false);
}

void keyboardManager::closeView() {
  // 'a' plus the choice, read as a signed 8-bit number: a letter gives 97 to 122, cancel -3.
  const auto code = static_cast<std::int8_t>('a' + letter);
  NSNotificationCenter::defaultCenter().postNotificationName_object(kDidHideNotification, Value(static_cast<int>(code)));
  slidePanelTo(static_cast<float>(subview->frame().size.height), UIViewAnimationOptionCurveEaseIn, true);
}

void keyboardManager::slidePanelTo(float y, int curve, bool closing) {
  const Ref<UIView> panel = boardView;
  const auto self = std::static_pointer_cast<keyboardManager>(shared_from_this());
  UIView::animateWithDuration_delay_options_animations_completion(
      kKeyboardSlideSeconds, 0, static_cast<unsigned>(curve),
      [panel, y] {
        CGRect f = panel->frame();
        f.origin.y = y;
        panel->setFrame(f);
      },
      [weak = WeakRef<keyboardManager>(self), closing](bool finished) {
        if (const auto picker = weak.lock(); picker && closing) picker->stoppedClose(finished);
      });
}

void keyboardManager::stoppedClose(bool finished) {
  // A closing slide that an opening took over must not take the new picker off the screen.
  if (finished) subview->removeFromSuperview();
}

void keyboardManager::doLetter(int index) {
  if (index < 0 || index >= kCancelKey) return;
  letter = static_cast<std::int8_t>(index);
  closeView();
}

void keyboardManager::doCancel() {
  letter = kCancel;
  closeView();
}

void keyboardManager::doEquivForMacKeyCode(int keyCode) {
  for (const KeyCode& k : kKeyCodes)
    if (k.code == keyCode) doLetter(k.letter - 'a');
}

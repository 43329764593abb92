#pragma once
// The letter picker for blank tiles: a tall panel of 26 letter keys and a cancel key that slides
// up over the board screen. A key, the matching physical key of the keyboard, or a click outside
// the panel chooses; the picker then reports the choice with "CustomKeyboardDidHideNotification"
// (the lower-case character code, or -3 for cancel) and slides away.
//
// One picker serves the whole process; it is built on first use and never destroyed. It does
// not know whether anyone listens: keys reach it whether it shows or not, and a choice made
// while it is closed still posts and slides, which changes nothing because the board listens
// only while the picker is open.
#include <cstdint>
#include <mutex>

#include "NSObject.h"
#include "UIView.h"

class keyboardManager : public NSObject {
 public:
  static Ref<keyboardManager> instance();
  // Tests start from a picker that was never built.
  static void resetInstanceForTesting();

  std::string className() const override { return "keyboardManager"; }

  // Shows the picker over `parent` (the board screen's root view).
  void openView(const Ref<UIView>& parent);
  // Reports the choice, then slides the panel away.
  void closeView();
  // End of the hiding slide; an open that took the slide over keeps the overlay.
  void stoppedClose(bool finished);
  // Chooses the letter of index 0 (A) to 25 (Z).
  void doLetter(int index);
  void doCancel();
  // The letter of the physical key with that Mac key code; other codes do nothing.
  void doEquivForMacKeyCode(int keyCode);

  // The overlay over the board, the panel that slides, its resting top edge, and the choice:
  // 0 to 25 for A to Z, -100 for cancel.
  Ref<UIView> subview;
  Ref<UIView> boardView;
  float originalY = 0;
  std::int8_t letter = 0;

  static constexpr const char* kDidHideNotification = "CustomKeyboardDidHideNotification";
  static constexpr std::int8_t kCancel = -100;

 private:
  keyboardManager() = default;
  void init();
  // The Mac layout, built in code on the 1440 by 810 design surface.
  void loadView();
  // Moves the panel's top edge to `y` over 0.3 s along `curve`.
  void slidePanelTo(float y, int curve, bool closing);
};

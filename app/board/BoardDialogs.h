#pragma once
// The dialog manager as the board sees it. The dialogs stand above the board (their screens act
// on the registered game screen), so the board asks for its panels and alerts through this and
// the dialog manager implements it. Start-up names where a board screen finds it (the shared
// manager); until then, and in a test that names none, a board screen shows no dialog.
#include <cstdint>
#include <functional>

#include "NSObject.h"
#include "Value.h"

class BoardDialog;
class gameViewController;

class BoardDialogs {
 public:
  // An open or close callback, performed on the receiver given at the time of the call.
  using Call = std::function<void(NSObject& receiver)>;

  virtual ~BoardDialogs() = default;
  // Queues the screen; yes when accepted.
  virtual bool showScreen_withParams_onOpen_onClose_animate_closeDelegate(unsigned screen, Value params, Call onOpen,
                                                                          Call onClose, bool animate,
                                                                          const Ref<NSObject>& closeDelegate) = 0;
  // The open dialog of a placement (0 panel, 1 sub-panel, 2 alert); null when none is open.
  virtual Ref<BoardDialog> openDialog(int placement) const = 0;
  virtual void registerGame(const Ref<gameViewController>& game) = 0;
  virtual Ref<gameViewController> game() const = 0;
  virtual void saveState() const = 0;

  // Where a board screen finds the dialogs as it registers; null when nothing is named.
  static Ref<BoardDialogs> shared();
  // An empty source names nothing.
  static void setShared(std::function<Ref<BoardDialogs>()> source);
};

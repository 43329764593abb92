#pragma once
// The one queue of numbered dialog screens (0-130). A request passes the gates (disabled,
// number, do-not-show-again box, game type, once per game), becomes a dialog in its placement's
// first-in-first-out list, and opens at once when the placement is free. Placements 0 (panel),
// 1 (sub-panel) and 2 (alert) each show one dialog at a time. The registered game is the
// default close delegate and host, and is kept busy while dialogs are in play.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DialogSelector.h"
#include "NSObject.h"
#include "Value.h"
#include "board/BoardDialogs.h"

class checkBoxControl;
class dialog;
class gameViewController;

class dialogManager : public NSObject, public BoardDialogs {
 public:
  static constexpr int kNumPlacements = 3;
  static constexpr int kNumScreens = 131;

  static Ref<dialogManager> instance();
  // Makes the shared manager (made when first asked for) the one board screens register with.
  static void installAsBoardDialogs();

  // ----- Requests: YES when accepted (queued, and open if its placement was free) ------------
  bool showScreen(unsigned screen);
  bool showScreen_withParams(unsigned screen, Value params);
  bool showScreen_withParams_onOpen_onClose(unsigned screen, Value params, DialogSelector onOpen,
                                            DialogSelector onClose);
  bool showScreen_withParams_onOpen_onClose_animate(unsigned screen, Value params, DialogSelector onOpen,
                                                    DialogSelector onClose, bool animate);
  bool showScreen_withParams_onOpen_onClose_closeDelegate(unsigned screen, Value params, DialogSelector onOpen,
                                                          DialogSelector onClose, const Ref<NSObject>& closeDelegate);
  bool showScreen_withParams_onOpen_onClose_animate_closeDelegate(unsigned screen, Value params,
                                                                  DialogSelector onOpen, DialogSelector onClose,
                                                                  bool animate, const Ref<NSObject>& closeDelegate) override;
  // The screen number is the value's integer.
  bool showScreenWithObj(const Value& number);

  // ----- Open dialogs ----------------------------------------------------------------------
  // Closes the current dialog of placement 0, 1 and 2, each with its own close callback.
  void closeCurrent();
  // Placement 0, else 1, else 2.
  Ref<dialog> currentDialog() const;
  // The current dialog of one placement (the game's keys look at 2, then 1, then 0).
  Ref<dialog> currentDialog(int placement) const;
  Ref<BoardDialog> openDialog(int placement) const override;
  void showNext(int placement);
  // Sent by a dialog as its close begins. Frees the placement and lowers the count only while
  // the dialog is still the one this manager counts in that placement.
  void onWaitingDialogClose(int placement, const dialog& closing);
  bool canLookupWords() const;
  std::string getNextTip();

  bool dialogsDisabled() const { return dialogsDisabled_; }
  void setDialogsDisabled(bool disabled) { dialogsDisabled_ = disabled; }

  // ----- Games ---------------------------------------------------------------------------------
  void registerGame(const Ref<gameViewController>& game) override;
  Ref<gameViewController> game() const override { return game_.lock(); }
  void reset();
  void saveState() const override;
  void loadState();

  // ----- Checkboxes ------------------------------------------------------------------------
  Ref<checkBoxControl> getCheckbox(const std::string& key);
  void resetCheckboxes();

  // Dialogs accepted and not yet closed. Signed and unclamped: the game's intro lowers it on one
  // path, and only comparisons with 1 read it.
  std::int32_t numDialogsOpen = 0;
  bool forceTutorialOff = false;
  std::int32_t curPlacement() const { return curPlacement_; }
  bool viewedThisGame(int screen) const;
  std::size_t numWaiting(int placement) const;

  // ----- Test hook -------------------------------------------------------------------------
  // Every request, accepted or not, as the manager saw it.
  struct Request {
    unsigned screen = 0;   // as requested
    int shownAs = -1;      // the screen the dialog shows (21-23 as 18-20); -1 when refused
    Value params;
    bool accepted = false;
    bool hasOnClose = false;
  };
  using RequestRecorder = std::function<void(const Request&)>;
  void setRequestRecorder(RequestRecorder recorder) { recorder_ = std::move(recorder); }
  // Every key a checkbox is asked for (the gate's question and the content's binding alike).
  using CheckboxRecorder = std::function<void(const std::string& key)>;
  void setCheckboxRecorder(CheckboxRecorder recorder) { checkboxRecorder_ = std::move(recorder); }
  // Answers the open dialog that shows the screen as its OK or cancel would, without sound:
  // OK closes it with its close callback, cancel drops the callback first. NO when no open
  // dialog shows that screen.
  bool answer(int screen, bool ok);
  // A fresh manager in place of the shared one (tests only).
  static void resetInstanceForTesting();

  std::string className() const override { return "dialogManager"; }

 private:
  dialogManager();
  bool passesGate(unsigned screen, bool hasOnClose, bool& suppressed);

  std::array<std::deque<Ref<dialog>>, kNumPlacements> waitingList_;
  std::array<Ref<dialog>, kNumPlacements> curDialog_;
  std::int32_t curPlacement_ = 0;
  std::array<std::uint8_t, kNumScreens> viewedThisGame_ = {};
  bool dialogsDisabled_ = false;
  WeakRef<gameViewController> game_;
  std::map<std::string, Ref<checkBoxControl>> checkboxDict_;
  Ref<checkBoxControl> alwaysOff_;
  std::vector<std::string> tipList_;
  std::size_t tipListIndex_ = 0;
  RequestRecorder recorder_;
  CheckboxRecorder checkboxRecorder_;
};

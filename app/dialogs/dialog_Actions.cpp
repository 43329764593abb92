// The dialog's actions: the one dispatch the layouts bind through, the generic answers of every
// popup, and the generic button of the two-player screens. The screens' own actions live with
// their screens (dialog_GameMenu, dialog_GameOver, dialog_StartChoices, dialog_Pager,
// dialog_LevelPanels, dialog_WordCheck).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DialogScreens.h"
#include "DialogSound.h"
#include "UIEvent.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "dialog.h"
#include "model/ResourceManager.h"
#include "common/AnalyticsFacade.h"
#include "common/ImageCache.h"
#include "common/imgAnimView.h"
#include "board/DialogNumbers.h"

namespace {
void invoke(dialog& d, void (dialog::*action)(), UIControl*) { (d.*action)(); }
void invoke(dialog& d, void (dialog::*action)(UIControl*), UIControl* sender) { (d.*action)(sender); }
// The game's actions reach the game registered now; none registered, nothing happens.
void invoke(dialog& d, void (gameViewController::*action)(UIButton*), UIControl* sender) {
  if (const Ref<gameViewController> game = d.game()) ((*game).*action)(dynamic_cast<UIButton*>(sender));
}

// The number after the first "button_" of a key, as intValue reads it; none without the marker.
std::optional<int> buttonNumber(const std::string& key) {
  static constexpr std::string_view kMarker = "button_";
  const std::size_t at = key.find(kMarker);
  if (at == std::string::npos) return std::nullopt;
  return Value(key.substr(at + kMarker.size())).intValue();
}
}  // namespace

namespace {
dialog::ActionObserver& actionObserver() {
  static dialog::ActionObserver observer;
  return observer;
}
}  // namespace

void dialog::setActionObserver(ActionObserver observer) { actionObserver() = std::move(observer); }

#define VORLIX_RECEIVER_Dialog dialog
#define VORLIX_RECEIVER_Game gameViewController

void dialog::performAction(DialogAction action, UIControl* sender) {
  // One press may run several actions, and any of them may end this dialog.
  const Ref<dialog> keep = self();
  if (const ActionObserver& observer = actionObserver()) observer(*this, action);
  switch (action) {
#define VORLIX_ACTION_CASE(name, receiver)                        \
  case DialogAction::name:                                        \
    invoke(*this, &VORLIX_RECEIVER_##receiver::name, sender);     \
    break;
    VORLIX_DIALOG_ACTIONS(VORLIX_ACTION_CASE)
#undef VORLIX_ACTION_CASE
  }
}

#undef VORLIX_RECEIVER_Dialog
#undef VORLIX_RECEIVER_Game

void dialog::bindAction(const Ref<UIControl>& control, DialogAction action, unsigned events) {
  if (!control) return;
  // The button Return answers is rimmed, so a player sees what the key will do: OK (on the
  // panels whose one button closes them, that button), or Cancel on the confirmations that
  // cannot be taken back, and a tutorial's NEXT.
  const bool cancels = dialognumber::returnCancels(screen);
  const bool answersOK = action == DialogAction::doAlertOK || action == DialogAction::doClose;
  if ((answersOK && !cancels) || (action == DialogAction::doAlertCANCEL && cancels) ||
      action == DialogAction::doTutorialNext)
    dialogscreens::rimAsAnsweringReturn(*control);
  control->addTarget_action_forControlEvents(
      self(),
      [action](NSObject& target, UIControl& sender, UIEvent*) {
        auto* d = dynamic_cast<dialog*>(&target);
        if (!d) return false;
        d->performAction(action, &sender);
        return true;
      },
      events);
}

// ----- Generic answers -------------------------------------------------------------------------

void dialog::doAlertOK() {
  AnalyticsFacade::logEvent("Alert_OKAY");
  const Ref<ResourceManager> settings = ResourceManager::instance();
  if (!(settings && settings->isOlderDevice))
    for (imgAnimView* v : {tutorial_page1_animView.get(), tutorial_page2_animView.get()})
      if (v) v->setIsPlaying(false);
  flushImageCache();
  dialogsound::playClick("nextButton.caf");
  closeDialog();
}

void dialog::doAlertCANCEL() {
  AnalyticsFacade::logEvent("Alert_CANCEL");
  dialogsound::playClick("backButton.caf");
  // Screen 47 confirms a move whose two tiles the game holds selected meanwhile.
  if (screen == dialognumber::kPaidByJumpDialog)
    if (const Ref<gameViewController> g = game())
      for (const Ref<shapeBlock>& tile : {g->holdParam_firstSelection, g->holdParam_secondSelection})
        if (tile) tile->select(false);
  // A cancelled confirmation never runs what it confirmed.
  onClose = nullptr;
  closeDialog();
}

bool dialog::answerKey(const UIEvent& event) {
  // On a board the keys go on to the board, which answers its dialogs by its own rules.
  if (std::dynamic_pointer_cast<gameViewController>(openDelagate()) || event.isCommandKeyPressed()) return false;
  // Over any other screen the dialog is what the keys answer: Return its OK (its Cancel where
  // confirming cannot be taken back), Escape its Cancel; neither reaches the screen beneath.
  const int key = event.keyCode();
  if (answerPagingKey(key)) return true;
  if (key != kMacKeyReturn && key != kMacKeyEscape) return false;
  if (isClosing) return true;
  if (key == kMacKeyReturn && !dialognumber::returnCancels(screen))
    doAlertOK();
  else
    doAlertCANCEL();
  return true;
}

void dialog::buttonPressed(UIControl* sender) {
  if (!sender) return;
  const Ref<dialog> keep = self();
  // The matches are taken first: an action may close the dialog, or change its params.
  std::vector<std::pair<std::string, Value>> matches;
  for (const auto& [key, value] : params_.dictionary())
    if (key.isString())
      if (const std::optional<int> n = buttonNumber(key.string()); n && *n == sender->tag())
        matches.emplace_back(key.string(), value);
  for (const auto& [key, action] : matches)
    if (closeDelagate()) action.call(Value(key));
}

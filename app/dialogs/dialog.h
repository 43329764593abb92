#pragma once
// One shown dialog screen: made by the dialog manager for a request, it waits in its placement,
// opens (builds its layout, fills it, slides in), answers its buttons, and closes once (runs its
// close callback, hands its placement back, slides out), then ends.
//
// Lifetime: the manager's waiting list and current slot hold the dialog; from its opening on
// the dialog also holds itself and lets go only when its close has ended. So a dialog whose
// own action restarts the game (which resets the manager) is not freed under itself, and a
// given-up dialog lives on until its own close ends.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "DialogActions.h"
#include "DialogOutlets.h"
#include "DialogSelector.h"
#include "NSObject.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "UISlider.h"
#include "UIAlertView.h"
#include "UITextField.h"
#include "UIView.h"
#include "Value.h"
#include "board/BoardDialog.h"
#include "common/VOAvatarView.h"

class dialog;
class dialogManager;
class gameViewController;
class imgAnimView;
class titlePowerupLights;

// The layout step: builds the view tree of the dialog's screen, stores its root with
// setSubview and its outlets with setOutlet, and binds its buttons with bindAction.
using DialogLayoutBuilder = void (*)(dialog&);
// The content step of one screen (texts, numbers, checkbox, visibility, animations).
using DialogContentRoutine = void (*)(dialog&);

class dialog : public NSObject, public UITextFieldDelegate, public UIAlertViewDelegate, public BoardDialog {
 public:
  // Made only by the dialog manager. None for a number without a row (21-23, above 130).
  static Ref<dialog> initScreen_withParams_onOpen_onClose_animate_closeDelegate(
      unsigned screen, Value params, DialogSelector onOpen, DialogSelector onClose, bool animate,
      const Ref<NSObject>& closeDelegate);
  ~dialog() override;

  // ----- The layout step (installed once by the layouts; none builds no view) ---------------
  static void setLayoutBuilder(DialogLayoutBuilder builder);
  static DialogLayoutBuilder layoutBuilder();

  // ----- Opening, closing, notices ---------------------------------------------------------
  void loadContent();
  void openDialog();
  void stoppedOpen();
  void closeDialog() override;
  void closeDialog_withDelegate(const DialogSelector& selector, const WeakRef<NSObject>& delegate);
  void stoppedClose();
  void doClose();
  void blinkLastLevel();
  void blinkWinTitle(bool on);
  void blinkMineNotif();
  void blinkToxicNotif();
  void blinkWordsNotif();
  void blinkWordsEndNotif();
  void blinkTiedNotif();
  // Counts the power-up panel's Gigawatt figure up to the balance.
  void animateWatts();
  void applyFontForLabelsInView(UIView* view);

  // ----- Actions -----------------------------------------------------------------------------
  // The one dispatch of every action a layout binds; game actions go to the manager's game.
  void performAction(DialogAction action, UIControl* sender);
  // Adds the action as a target of the control for the events; the dialog is held weakly.
  void bindAction(const Ref<UIControl>& control, DialogAction action, unsigned events);

  void doAlertOK() override;
  void doAlertCANCEL() override;
  // A key that reached the shown dialog (see openDialog); whether it was used.
  bool answerKey(const UIEvent& event);
  bool answerPagingKey(int keyCode) override;
  void buttonPressed(UIControl* sender);
  void doPowerplant();
  void doPowerplantDismiss();
  void doGameMenu_store();
  void doGame_store();
  void doStartLastLevel() override;
  void doStartBeginning();
  void doStartPlayNew();
  void doStartContinue();
  void doStartIcloud();
  void doStartMenu() override;
  void doTutorialNext();
  void doTutorialBack();
  void doTutorialSkip();
  void doNextLevelTip();
  void doGameOver_restart();
  void doGameOver_stats();
  void doGameOver_highscores();
  void doGameOver_menu() override;
  void doGameOver_facebook();
  void doGameOver_twitter();
  void doAchievements();
  void doLeaderBoard();
  void doGameWin_Done();
  void doGameMenu_search();
  void doGameMenu_ScoringRules();
  void doGameMenu_mute();
  void doGameMenu_ReturnToGame();
  void doGameMenu_Tutorial() override;
  void doGameMenu_QuitGame();
  void doGameMenu_Restart();
  void doGameMenu_pushToCloud();
  void doGameMenu_Tweak();
  void doVuroQuestion();
  void sfxSliderAction(UIControl* sender);
  void ambSliderAction(UIControl* sender);
  void doJumpSwapTutorial();
  void doGroupSwapTutorial();
  void doReverseSwapTutorial();
  void doGCInviteFriendBtn(UIControl* sender);
  void doFeedBackForm();
  // The steps of the level panels; the panels' content fills them.
  void newLevelPanelText(bool muted);
  void nextLevelPanelText();

  // ----- Screens' own steps (the content routines and actions of each screen) ----------------
  // Runs every level-panel step still queued, at once (stamp sounds muted); every close of a
  // level panel does this first, so what the steps hand the game is never lost.
  void runPendingLevelSteps();
  // Queues a level-panel step code and the delayed call that will take it off the list.
  void scheduleLevelStep(int code, double delay);
  // Runs the step on this dialog after the delay, unless the dialog's calls are cancelled first
  // (its close button, or the end of its close).
  void after(double delay, std::function<void()> step);
  void changeTutorialPage();
  // Game-over staging: number 0 the lead-up, 1 the stamp; any view is shown.
  void gameOverPanelAction(const Value& object);
  void restart();
  void restartOK() override;
  void pushToCloud();
  void launchFromBeginning();
  // The word check's field and its answers.
  bool textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t location,
                                                                 std::size_t length,
                                                                 const std::string& replacement) override;
  bool textFieldShouldReturn(UITextField* field) override;
  void textFieldDoneEditing(UITextField* field);
  void alertView_clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;
  // Raises a system alert with this dialog as its delegate and the tag for its answer.
  Ref<UIAlertView> showAlert(const std::string& title, const std::string& message, const std::string& cancel,
                             std::vector<std::string> others, int tag);
  // The tag of the alert being answered (alerts here carry no tag of their own).
  int alertTag = 0;
  static constexpr int kTagFoundWord = 1;
  static constexpr int kTagStartFromBeginning = 2;

  // ----- Building blocks of the content step ----------------------------------------------
  // The text of a key from the bundle's table; a key the table lacks shows itself. The seven
  // keys that have a desktop wording are looked up through BGLocalizedString.
  static std::string textForKey(const std::string& key);
  void setTextForKey(DialogOutlet which, const std::string& key) const;
  // A looked-up text used as a format for 32-bit integers, through the checked formatter.
  template <class... Ints>
  static std::string formatKey(const std::string& key, Ints... values) {
    return formatText(textForKey(key), {Value(static_cast<std::int32_t>(values))...});
  }
  static std::string formatText(const std::string& format, std::initializer_list<Value> values);
  // Params by key: a missing key reads 0, NO, "" or the null value.
  int paramInt(const std::string& key) const { return params_[key].intValue(); }
  bool paramBool(const std::string& key) const { return params_[key].boolValue(); }
  std::string paramString(const std::string& key) const { return params_[key].stringValue(); }
  const Value& paramObject(const std::string& key) const { return params_[key]; }
  // A player's alias from the params, in capitals.
  std::string paramAlias(const std::string& key) const;
  // Starts a notice 0.3 s from now (the win title with YES); it then repeats itself.
  void scheduleNotice(void (dialog::*notice)());
  void scheduleWinTitleBlink();
  // The value as "%i", then counted up to from 0 when above 0.
  void countUp(DialogOutlet which, int value) const;
  // A frame sequence over a placeholder of the layout, kept in `field`, added to the root and
  // started; the swap-kind demonstrations hide their placeholder.
  void startImageSequence(Ref<imgAnimView>& field, const std::string& prefix, int frames, DialogOutlet placeholder,
                          bool hidePlaceholder);
  // The screen's do-not-show-again box, bound to alert_checkBox (nothing when that is absent).
  void bindCheckbox(const std::string& key) const;
  // Texts of the local player (blue; a touch deeper blue on the game-complete panel) and of the
  // opponent (red).
  static Ref<UIColor> localPlayerColor(bool gameCompletePanel = false);
  static Ref<UIColor> opponentColor();

  // ----- Outlets (non-owning; any may be absent) ------------------------------------------
  Ref<UIView> outlet(DialogOutlet which) const;
  void setOutlet(DialogOutlet which, const Ref<UIView>& view);
#define VORLIX_OUTLET_ACCESSOR(cls, name) \
  Ref<cls> name() const { return std::dynamic_pointer_cast<cls>(outlet(DialogOutlet::name)); }
  VORLIX_DIALOG_OUTLETS(VORLIX_OUTLET_ACCESSOR)
#undef VORLIX_OUTLET_ACCESSOR
  // Helpers that do nothing for an absent outlet, and read an absent one's frame as zero.
  void setText(DialogOutlet which, const std::string& text) const;
  void setHidden(DialogOutlet which, bool hidden) const;
  void toggleHidden(DialogOutlet which) const;
  CGRect frameOf(DialogOutlet which) const;

  // ----- The record ------------------------------------------------------------------------
  const Ref<UIView>& subview() const { return subview_; }
  void setSubview(const Ref<UIView>& root) { subview_ = root; }
  Ref<UIView> hostView() const { return hostView_.lock(); }
  Ref<dialogManager> master() const { return master_.lock(); }
  // The game registered with the manager now (not the one of the dialog's making).
  Ref<gameViewController> game() const;
  Ref<NSObject> closeDelagate() const { return closeDelagate_.lock(); }
  Ref<NSObject> openDelagate() const { return openDelagate_.lock(); }
  // The content step may make the dialog its own open delegate (the tutorial guides).
  void setOpenDelagate(const Ref<NSObject>& d) { openDelagate_ = d; }
  const Value& params() const { return params_; }
  Value& params() { return params_; }

  std::int32_t screen = 0;
  std::int32_t shownScreen() const override { return screen; }
  std::string_view XIBname;
  std::int32_t viewPlacement = 0;
  DialogSelector onOpen;
  DialogSelector onClose;
  bool animate = false;
  bool animateClose = false;
  std::int32_t direction = -1;
  bool isClosing = false;
  std::uint32_t openSoundRef = 0;
  std::uint32_t closeSoundRef = 0;
  std::vector<std::int32_t> stepList;
  std::int32_t tutorial_pageNum = 0;
  std::vector<Ref<UIView>> tutorial_pageList;
  WeakRef<UIView> curTutorialPage;
  bool restartingGame = false;
  // Made by the content step, owned by the dialog.
  Ref<imgAnimView> tutorial_page1_animView, tutorial_page1U_animView, tutorial_page2_animView,
      tutorial_page3_animView, tutorial_page4_animView;
  Ref<imgAnimView> tutorial_jumpSwaps_animView, tutorial_groupSwaps_animView, tutorial_reverseSwaps_animView;
  Ref<titlePowerupLights> powerupVegasLights;
  Ref<UIButton> gcInviteFriendBtn;

  // Dialogs alive now, for tests that check nothing outlives its close.
  static int liveCount();
  // Told every action a control of a dialog sends, before it runs (tests only; none by default).
  using ActionObserver = std::function<void(const dialog&, DialogAction)>;
  static void setActionObserver(ActionObserver observer);

  std::string className() const override { return "dialog"; }

 private:
  dialog();
  Ref<dialog> self() { return std::static_pointer_cast<dialog>(shared_from_this()); }
  // Places the root at rest (y 0), or one height off it on the side it comes from and leaves to.
  void setRootY(bool offScreen) const;
  // Stops every frame sequence the screen plays.
  void stopImageSequences();
  // Toggles the outlets' visibility and comes back after 0.3 s while the dialog lives.
  void blink(std::initializer_list<DialogOutlet> outlets, void (dialog::*again)());

  Value params_;
  WeakRef<dialogManager> master_;
  WeakRef<NSObject> closeDelagate_;
  WeakRef<NSObject> openDelagate_;
  WeakRef<UIView> hostView_;
  Ref<UIView> subview_;
  std::array<WeakRef<UIView>, kDialogOutletCount> outlets_;
  // Held from the opening until the close has ended.
  Ref<dialog> keepAlive_;

  friend class dialogManager;
};

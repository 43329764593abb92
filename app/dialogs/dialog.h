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
#include "UITextField.h"
#include "UIView.h"
#include "Value.h"
#include "shell/VOAvatarView.h"

class dialog;
class dialogManager;
class gameViewController;
class imgAnimView;

// The layout step: builds the view tree of the dialog's screen, stores its root with
// setSubview and its outlets with setOutlet, and binds its buttons with bindAction.
using DialogLayoutBuilder = void (*)(dialog&);
// The content step of one screen (texts, numbers, checkbox, visibility, animations).
using DialogContentRoutine = void (*)(dialog&);

class dialog : public NSObject {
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
  void closeDialog();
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
  void applyFontForLabelsInView(UIView* view);

  // ----- Actions -----------------------------------------------------------------------------
  // The one dispatch of every action a layout binds; game actions go to the manager's game.
  void performAction(DialogAction action, UIControl* sender);
  // Adds the action as a target of the control for the events; the dialog is held weakly.
  void bindAction(const Ref<UIControl>& control, DialogAction action, unsigned events);

  void doAlertOK();
  void doAlertCANCEL();
  void buttonPressed(UIControl* sender);
  void doPowerplant();
  void doPowerplantDismiss();
  void doGameMenu_store();
  void doGame_store();
  void doStartLastLevel();
  void doStartBeginning();
  void doStartPlayNew();
  void doStartContinue();
  void doStartIcloud();
  void doTutorialNext();
  void doTutorialBack();
  void doTutorialSkip();
  void doNextLevelTip();
  void doGameOver_restart();
  void doGameOver_stats();
  void doGameOver_highscores();
  void doGameOver_menu();
  void doGameOver_facebook();
  void doGameOver_twitter();
  void doAchievements();
  void doLeaderBoard();
  void doGameWin_Done();
  void doGameMenu_search();
  void doGameMenu_ScoringRules();
  void doGameMenu_mute();
  void doGameMenu_ReturnToGame();
  void doGameMenu_Tutorial();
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
  Ref<NSObject> powerupVegasLights;
  Ref<UIButton> gcInviteFriendBtn;

  // Dialogs alive now, for tests that check nothing outlives its close.
  static int liveCount();

  std::string className() const override { return "dialog"; }

 private:
  dialog();
  Ref<dialog> self() { return std::static_pointer_cast<dialog>(shared_from_this()); }
  // Places the root one height off its resting place, on the side it comes from and leaves to.
  void moveOffScreen() const;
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

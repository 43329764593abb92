#pragma once
// Every action a dialog's buttons and sliders can send, as one table: the layouts name actions
// by this enum (a misspelt one does not compile), and `dialog::performAction` is the one
// dispatch. Actions of the game screen (its button sounds) are sent through the dialog's
// manager to the game registered at the time of the press, which the dialog holds weakly.
//
// X(name, receiver): receiver Dialog or Game.
#include <array>
#include <cstddef>
#include <string_view>

#define VORLIX_DIALOG_ACTIONS(X)        \
  /* popup answers */                   \
  X(doAlertOK, Dialog)                  \
  X(doAlertCANCEL, Dialog)              \
  X(doClose, Dialog)                    \
  X(buttonPressed, Dialog)              \
  /* power plant and store */           \
  X(doPowerplant, Dialog)               \
  X(doPowerplantDismiss, Dialog)        \
  X(doGameMenu_store, Dialog)           \
  X(doGame_store, Dialog)               \
  /* start choices */                   \
  X(doStartLastLevel, Dialog)           \
  X(doStartBeginning, Dialog)           \
  X(doStartPlayNew, Dialog)             \
  X(doStartContinue, Dialog)            \
  X(doStartIcloud, Dialog)              \
  /* tutorial pager and level panels */ \
  X(doTutorialNext, Dialog)             \
  X(doTutorialBack, Dialog)             \
  X(doTutorialSkip, Dialog)             \
  X(doNextLevelTip, Dialog)             \
  /* game-over panel */                 \
  X(doGameOver_restart, Dialog)         \
  X(doGameOver_stats, Dialog)           \
  X(doGameOver_highscores, Dialog)      \
  X(doGameOver_menu, Dialog)            \
  X(doGameOver_facebook, Dialog)        \
  X(doGameOver_twitter, Dialog)         \
  X(doAchievements, Dialog)             \
  X(doLeaderBoard, Dialog)              \
  X(doGameWin_Done, Dialog)             \
  /* game menu */                       \
  X(doGameMenu_search, Dialog)          \
  X(doGameMenu_ScoringRules, Dialog)    \
  X(doGameMenu_mute, Dialog)            \
  X(doGameMenu_ReturnToGame, Dialog)    \
  X(doGameMenu_Tutorial, Dialog)        \
  X(doGameMenu_QuitGame, Dialog)        \
  X(doGameMenu_Restart, Dialog)         \
  X(doGameMenu_pushToCloud, Dialog)     \
  X(doGameMenu_Tweak, Dialog)           \
  X(doVuroQuestion, Dialog)             \
  X(sfxSliderAction, Dialog)            \
  X(ambSliderAction, Dialog)            \
  /* two-player links */                \
  X(doJumpSwapTutorial, Dialog)         \
  X(doGroupSwapTutorial, Dialog)        \
  X(doReverseSwapTutorial, Dialog)      \
  X(doGCInviteFriendBtn, Dialog)        \
  X(doFeedBackForm, Dialog)             \
  /* the game screen's, for their sounds */ \
  X(buttonDown, Game)                   \
  X(buttonUp, Game)

enum class DialogAction : int {
#define VORLIX_ACTION_ENUM(name, receiver) name,
  VORLIX_DIALOG_ACTIONS(VORLIX_ACTION_ENUM)
#undef VORLIX_ACTION_ENUM
};

enum class DialogActionReceiver { Dialog, Game };

struct DialogActionInfo {
  std::string_view name;
  DialogActionReceiver receiver;
};

inline constexpr std::array kDialogActions = {
#define VORLIX_ACTION_INFO(name, receiver) DialogActionInfo{#name, DialogActionReceiver::receiver},
    VORLIX_DIALOG_ACTIONS(VORLIX_ACTION_INFO)
#undef VORLIX_ACTION_INFO
};

constexpr const DialogActionInfo& dialogActionInfo(DialogAction action) {
  return kDialogActions[static_cast<std::size_t>(action)];
}

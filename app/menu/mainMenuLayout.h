#pragma once
// The main menu's view tree in the desktop's 1440 by 810 design space, as one constant table of
// view rows read by the common table builder. Rows are in drawing order within each parent: the
// Mac background lies in front of every menu's views except the home menu's, so a menu slid in
// is raised above it. Each row names the field (slot) the controller reaches it by, if any, its parent slot, its
// frame, images, text and the actions its click sends.
#include <array>

#include "Ref.h"

class NSObject;
class UIView;

namespace menu {

// The controller's view fields, plus `root` (the controller's view) and `none`.
enum class Slot : unsigned char {
  none,
  root,
  subview,
  HOME_placard, HOME_centerView, HOME_bottomView,
  STATS_placard, STATS_centerView, STATS_bottomView,
  OPTIONS_placard, OPTIONS_centerView, OPTIONS_bottomView,
  HELP_placard, HELP_centerView, HELP_bottomView,
  ABOUT_placard, ABOUT_centerView, ABOUT_bottomView,
  BONUS_placard,
  CONTENT_centerView, CONTENT_bottomView,
  CONTENT_subplacard, CONTENT_highscores, CONTENT_tips, CONTENT_scrollView, CONTENT_text,
  CONTENT_stats_previous, CONTENT_stats_historical,
  HOME_playButton, HOME_2PplayButton, BONUS_Button_1, BONUS_Button_2, BONUS_Button_3,
  gigawattLabel, multiplayerYourTurn,
  sfxVolSlider, ambVolSlider, OPTIONS_muteButton, gameCenterButton, noScreenDimButton,
  versionLabel,
  socialUiView, socialUi_FacebookView, socialUi_ShareView, fbButton, publishButton, webView,
  socialUi_ShareFacebookButton,
  count
};

// What a click sends: the controller's handlers that buttons of this layout name.
enum class Act : unsigned char {
  none,
  doPlay, doMultiplayerCustomized, doBonus1_BONUS, doBonus2_BONUS, doBonus3_BONUS,
  doShare_HOME, doStats_HOME, doAchievements_HOME, doOptions_HOME, doPowerplant_HOME,
  doMoreGames_HOME, doHelp_HOME, doInvitePlayers, doAbout_HOME, doNews, doExit,
  doHome_STATS, doHome_OPTIONS, doHome_HELP, doHome_ABOUT, doBack_CONTENT,
  doHighScores_STATS, doPrevious_STATS, doHistorical_STATS, doLeaderBoard_STATS, do2player_STATS,
  doMute_OPTIONS, doToggleVUROOfDay_OPTIONS, doReactivateTutorial_OPTIONS, doResetGame_OPTIONS,
  doTips_HELP, doTutorial_HELP, doWordList_ABOUT, doCredits_ABOUT, doBrellisGames_ABOUT,
  doCloseSocial_HOME, fbButtonClick, doPublishFeed, doPromoVideo_HOME, doRateApp, doFollowTwitter,
  doGift_HOME, doFacebook_HOME, doTellFriends, doDev,
  count
};

// The built views by slot; `root` is the controller's view. Elements without a slot are owned
// by the tree only.
using Outlets = std::array<Ref<UIView>, static_cast<std::size_t>(Slot::count)>;

// Builds the tree; every control sends its actions, in order, on touch-up inside to `dispatch`
// with the target (held weakly by the controls, as a target is).
using Dispatch = void (*)(NSObject& target, Act action);
Outlets buildMainMenu(const Ref<NSObject>& target, Dispatch dispatch);

}  // namespace menu

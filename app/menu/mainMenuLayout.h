#pragma once
// The main menu's view tree in the desktop's 1440 by 810 design space, as one constant table of
// elements read by one builder. Rows are in drawing order within each parent: the Mac background
// lies in front of every menu's views except the home menu's, so a menu slid in is raised above
// it. Each row names the field (slot) the controller reaches it by, if any, its parent slot, its
// frame, images, text and the actions its click sends.
#include <array>
#include <span>

#include "Ref.h"

// A row names only the fields that differ from their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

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

// LoginButton: the social network's login button, whose picture follows the login state the
// controller sets on it.
enum class Kind : unsigned char { View, ImageView, Label, Button, LoginButton, Slider, ScrollView, WebView };

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
};

enum class Face : unsigned char { System, BoldSystem, Copperplate };

struct Element {
  Kind kind = Kind::View;
  Slot slot = Slot::none;
  Slot parent = Slot::subview;
  Rect frame;
  const char* image = nullptr;   // image view's picture, button's normal image
  const char* image2 = nullptr;  // button's highlighted (checkbox: selected) image
  const char* title = nullptr;   // label text or button title
  Face face = Face::System;
  double fontSize = 0;           // 0: the class's usual font
  int align = 0;                 // labels: 0 left, 1 centre, 2 right
  int lines = 1;
  Act action = Act::none;
  Act action2 = Act::none;       // a second action sent after the first
  bool hidden = false;
  double alpha = 1;
  const char* role = nullptr;    // what an element without a slot is, for readers and tests
  const char* backgroundImage = nullptr;
  double backgroundAlpha = 0;    // a plain view's black background (0: clear)
};

// The whole table, in building order.
std::span<const Element> mainMenuLayout();

// The built views by slot; `root` is the controller's view. Elements without a slot are owned
// by the tree only.
using Outlets = std::array<Ref<UIView>, static_cast<std::size_t>(Slot::count)>;

// Builds the tree; every control sends its actions, in order, on touch-up inside to `dispatch`
// with the target (held weakly by the controls, as a target is).
using Dispatch = void (*)(NSObject& target, Act action);
Outlets buildMainMenu(const Ref<NSObject>& target, Dispatch dispatch);

}  // namespace menu

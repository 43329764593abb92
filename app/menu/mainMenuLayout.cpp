#include "mainMenuLayout.h"

#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "UISlider.h"
#include "common/UIImageMac.h"
#include "social/FBLoginButton.h"

namespace menu {
namespace {

using K = Kind;
using S = Slot;
using A = Act;

constexpr Rect kFull{0, 0, 1440, 810};
constexpr Rect kPlacard{516, 10, 408, 170};
constexpr Rect kPanelBottom{0, 705, 1440, 199};

// A 466 by 79 button of a panel's button row.
constexpr Element rowButton(S parent, double x, double y, const char* image, const char* on, A action) {
  return {.kind = K::Button, .parent = parent, .frame = {x, y, 466, 79}, .image = image, .image2 = on, .action = action};
}
constexpr Element homeButton(S parent, A action) {
  return {.kind = K::Button, .parent = parent, .frame = {1016, 0, 355, 79}, .image = "wv-ui-ipad-vert-menu-btn-home.png",
          .image2 = "wv-ui-ipad-vert-menu-btn-home-on.png", .action = action};
}
constexpr Element placard(S slot, const char* image) {
  return {.kind = K::ImageView, .slot = slot, .frame = kPlacard, .image = image};
}
constexpr Element picture(S parent, Rect frame, const char* image, const char* role = nullptr, bool hidden = false) {
  return {.kind = K::ImageView, .parent = parent, .frame = frame, .image = image, .hidden = hidden, .role = role};
}
constexpr Element backdrop(S parent, double h) {
  return picture(parent, {443, 0, 555, h}, "wv-ui-ipad-vert-menu-btn-bg-1.png", "button backdrop");
}
// A 65 by 65 button of the home bottom row and its caption image below it.
constexpr Element footButton(double x, double y, const char* image, A action) {
  return {.kind = K::Button, .parent = S::HOME_bottomView, .frame = {x, y, 65, 65}, .image = image, .action = action};
}
constexpr Element caption(double x, double w, const char* image) {
  return picture(S::HOME_bottomView, {x, 50, w, 13}, image, "caption");
}
constexpr Element stripButton(double x, double y, const char* image, A action) {
  return {.kind = K::Button, .parent = S::HOME_centerView, .frame = {x, y, 73, 38}, .image = image, .action = action,
          .action2 = A::doCloseSocial_HOME};
}
constexpr Element shareButton(double x, double y, const char* image, A action, bool hidden = false, S slot = S::none) {
  return {.kind = K::Button, .slot = slot, .parent = S::socialUi_ShareView, .frame = {x, y, 134, 50}, .image = image,
          .action = action, .action2 = A::doCloseSocial_HOME, .hidden = hidden};
}
constexpr Element popupPart(S pane, Rect frame, const char* image) { return picture(pane, frame, image, "popup"); }
constexpr Element popupHeader(S pane, const char* title) {
  return {.kind = K::Label, .parent = pane, .frame = {39, 11, 300, 60}, .title = title, .face = Face::BoldSystem,
          .fontSize = 32, .align = 1, .role = "popup header"};
}
constexpr Element panel(S slot, S parent, Rect frame) { return {.kind = K::View, .slot = slot, .parent = parent, .frame = frame}; }
constexpr Element copperplate(S parent, Rect frame, const char* text, int align, S slot = S::none) {
  return {.kind = K::Label, .slot = slot, .parent = parent, .frame = frame, .title = text, .face = Face::Copperplate,
          .fontSize = 31, .align = align};
}
constexpr Element socialStripButton(double x, const char* image, A action) {
  return {.kind = K::Button, .parent = S::socialUiView, .frame = {x, 901, 42, 42}, .image = image, .action = action,
          .action2 = action == A::doCloseSocial_HOME ? A::none : A::doCloseSocial_HOME};
}

constexpr Element kLayout[] = {
    {.kind = K::View, .slot = S::subview, .parent = S::root, .frame = kFull},
    // The menus' containers, back to front.
    panel(S::STATS_bottomView, S::subview, kPanelBottom),
    placard(S::STATS_placard, "wv-ui-ipad-vert-menu-title-stats.png"),
    panel(S::STATS_centerView, S::subview, {0, 182, 1440, 810}),
    panel(S::CONTENT_centerView, S::subview, {0, 185, 1440, 810}),
    panel(S::CONTENT_bottomView, S::subview, kPanelBottom),
    panel(S::ABOUT_bottomView, S::subview, kPanelBottom),
    placard(S::ABOUT_placard, "wv-ui-ipad-vert-menu-title-about.png"),
    panel(S::HELP_bottomView, S::subview, kPanelBottom),
    panel(S::HELP_centerView, S::subview, {0, 199, 1440, 810}),
    placard(S::HELP_placard, "wv-ui-ipad-vert-menu-title-help.png"),
    placard(S::BONUS_placard, "wv-ui-ipad-vert-menu-title-bonus-modes.png"),
    panel(S::OPTIONS_bottomView, S::subview, kPanelBottom),
    placard(S::OPTIONS_placard, "wv-ui-ipad-vert-menu-title-options.png"),
    panel(S::OPTIONS_centerView, S::subview, {0, 199, 1440, 810}),
    {.kind = K::View, .slot = S::socialUiView, .frame = kFull, .backgroundAlpha = 0.4},
    panel(S::ABOUT_centerView, S::subview, {0, 205, 1440, 810}),
    picture(S::subview, kFull, "mac-og-uni-bg.png", "Mac background"),
    panel(S::HOME_centerView, S::subview, {0, 185, 1440, 810}),
    panel(S::HOME_bottomView, S::subview, {0, 733, 1440, 250}),
    placard(S::HOME_placard, "wv-ui-ipad-vert-menu-title-home.png"),
    {.kind = K::Button, .frame = {10, 10, 64, 37}, .title = "dev", .action = A::doDev, .hidden = true, .role = "developer button"},

    // Home centre view.
    {.kind = K::Button, .slot = S::HOME_playButton, .parent = S::HOME_centerView, .frame = {245, 40, 463, 78},
     .image = "shared-og-uni-btn-red-1player.png", .image2 = "shared-og-uni-btn-red-1player-on.png", .action = A::doPlay},
    {.kind = K::Button, .slot = S::HOME_2PplayButton, .parent = S::HOME_centerView, .frame = {245, 123, 463, 78},
     .image = "shared-og-uni-btn-red-2player.png", .image2 = "shared-og-uni-btn-red-2player-on.png",
     .action = A::doMultiplayerCustomized},
    {.kind = K::ImageView, .slot = S::multiplayerYourTurn, .parent = S::HOME_centerView, .frame = {225, 120, 102, 50},
     .image = "home-your-turn-icon.png", .hidden = true},
    picture(S::HOME_centerView, {248, 207, 452, 52}, "shared-og-uni-text-bg-458x70.png", "bonus heading backdrop"),
    copperplate(S::HOME_centerView, {333, 222, 290, 21}, "BONUS MODES", 1),
    {.kind = K::Button, .slot = S::BONUS_Button_1, .parent = S::HOME_centerView, .frame = {245, 271, 463, 78},
     .image = "shared-og-uni-btn-sandbox-off-inactive.png", .image2 = "shared-og-uni-btn-sandbox-on-inactive.png",
     .title = "VORLIX SANDBOX", .action = A::doBonus1_BONUS},
    {.kind = K::Button, .slot = S::BONUS_Button_2, .parent = S::HOME_centerView, .frame = {245, 360, 463, 78},
     .image = "shared-og-uni-btn-brokenChallenge-off-inactive.png",
     .image2 = "shared-og-uni-btn-brokenChallenge-on-inactive.png", .title = "BROKEN TILE CHALLENGE",
     .action = A::doBonus2_BONUS},
    {.kind = K::Button, .slot = S::BONUS_Button_3, .parent = S::HOME_centerView, .frame = {245, 450, 463, 78},
     .image = "shared-og-uni-btn-coming-soon-off-inactive.png", .image2 = "shared-og-uni-btn-coming-soon-on-inactive.png",
     .title = "COMING SOON", .action = A::doBonus3_BONUS, .hidden = true},
    picture(S::HOME_centerView, {734, 40, 459, 312}, "mac-og-uni-tile-key.png", "tile key"),
    picture(S::HOME_centerView, {734, 377, 459, 52}, "shared-og-uni-gigawatt-box.png", "Gigawatt box"),
    copperplate(S::HOME_centerView, {796, 391, 213, 21}, "GIGAWATTS:", 0),
    copperplate(S::HOME_centerView, {1000, 391, 150, 21}, "555555", 1, S::gigawattLabel),
    picture(S::HOME_centerView, {734, 450, 465, 78}, "mac-og-uni-btn-strip-bg.png", "button strip backdrop"),
    {.kind = K::Button, .parent = S::HOME_centerView, .frame = {758, 461, 73, 38}, .image = "mac-og-uni-btn-share.png",
     .action = A::doShare_HOME},
    stripButton(842, 461, "mac-og-uni-btn-leaderboard.png", A::doStats_HOME),
    stripButton(926, 461, "mac-og-uni-btn-achievements.png", A::doAchievements_HOME),
    stripButton(1010, 461, "mac-og-uni-btn-options.png", A::doOptions_HOME),
    stripButton(1093, 462, "mac-og-uni-btn-gigawatts.png", A::doPowerplant_HOME),

    // Home bottom view.
    footButton(254, -12, "more-games-24.png", A::doMoreGames_HOME),
    caption(230, 103, "mac-og-uni-btn-label-more-games.png"),
    footButton(429, -12, "shared-og-uni-btn-help.png", A::doHelp_HOME),
    caption(437, 41, "mac-og-uni-btn-label-help.png"),
    {.kind = K::Button, .parent = S::HOME_bottomView, .frame = {604, -12, 65, 65},
     .image = "shared-og-2p-launchscreen-footer-btn-icon-gc.png", .action = A::doInvitePlayers,
     .backgroundImage = "shared-og-2p-launchscreen-footer-btn-bg.png"},
    caption(608, 50, "mac-og-uni-btn-label-invite.png"),
    footButton(779, -11, "ui-iphone-menu-home-btn-i.png", A::doAbout_HOME),
    caption(780, 54, "mac-og-uni-btn-label-about.png"),
    picture(S::HOME_bottomView, {944, -18, 85, 65}, "shared-og-uni-btn-news.png", "news picture"),
    {.kind = K::Button, .parent = S::HOME_bottomView, .frame = {944, -10, 48, 48}, .action = A::doNews},
    caption(965, 45, "mac-og-uni-btn-label-news.png"),
    footButton(1129, -12, "mac-og-uni-btn-quit.png", A::doExit),
    caption(1137, 45, "mac-og-uni-btn-label-quit.png"),
    picture(S::HOME_bottomView, {944, -20, 24, 24}, "shared-og-uni-news-alert.png", "news badge", true),

    // Statistics.
    backdrop(S::STATS_centerView, 380),
    rowButton(S::STATS_centerView, 494, 28, "wv-ui-ipad-vert-menu-stats-btn-highscores.png",
              "wv-ui-ipad-vert-menu-stats-btn-highscores-on.png", A::doHighScores_STATS),
    rowButton(S::STATS_centerView, 494, 113, "wv-ui-ipad-vert-menu-stats-btn-prevgames.png",
              "wv-ui-ipad-vert-menu-stats-btn-prevgames-on.png", A::doPrevious_STATS),
    rowButton(S::STATS_centerView, 494, 198, "wv-ui-ipad-vert-menu-stats-btn-historical.png",
              "wv-ui-ipad-vert-menu-stats-btn-historical-on.png", A::doHistorical_STATS),
    rowButton(S::STATS_centerView, 494, 283, "wv-ui-ipad-vert-menu-stats-btn-leaderboard.png",
              "wv-ui-ipad-vert-menu-stats-btn-leaderboard-on.png", A::doLeaderBoard_STATS),
    {.kind = K::Button, .parent = S::STATS_centerView, .frame = {494, 367, 466, 79},
     .image = "shared-og-uni-btn-2player-off-inactive.png", .image2 = "shared-og-uni-btn-2player-on-inactive.png",
     .action = A::do2player_STATS, .hidden = true, .role = "two-player statistics"},
    homeButton(S::STATS_bottomView, A::doHome_STATS),

    // Options.
    backdrop(S::OPTIONS_centerView, 427),
    picture(S::OPTIONS_centerView, {624, 4, 193, 47}, "wv-ui-ipad-vert-menu-options-sfx-vol.png", "effects caption"),
    {.kind = K::Slider, .slot = S::sfxVolSlider, .parent = S::OPTIONS_centerView, .frame = {510, 65, 420, 23}},
    picture(S::OPTIONS_centerView, {582, 107, 277, 48}, "wv-ui-ipad-vert-menu-options-ambience-vol.png", "ambience caption"),
    {.kind = K::Button, .slot = S::OPTIONS_muteButton, .parent = S::OPTIONS_centerView, .frame = {910, 106, 50, 49},
     .image = "mute-button-ipad-unmuted-24.png", .action = A::doMute_OPTIONS},
    {.kind = K::Slider, .slot = S::ambVolSlider, .parent = S::OPTIONS_centerView, .frame = {510, 170, 420, 23}},
    picture(S::OPTIONS_centerView, {666, 209, 165, 65}, "options-menu-disable-game-center-label.png", "Game Center caption"),
    {.kind = K::Button, .slot = S::gameCenterButton, .parent = S::OPTIONS_centerView, .frame = {618, 219, 44, 46},
     .image = "options-menu-no-screen-dim-but-unchecked.png", .image2 = "options-menu-no-screen-dim-but-checked.png"},
    {.kind = K::Button, .slot = S::noScreenDimButton, .parent = S::OPTIONS_centerView, .frame = {494, 219, 44, 46},
     .image = "options-menu-no-screen-dim-but-unchecked.png", .image2 = "options-menu-no-screen-dim-but-checked.png",
     .hidden = true},
    picture(S::OPTIONS_centerView, {541, 218, 212, 44}, "options-menu-no-screen-dim-label.png", "no-dim caption", true),
    {.kind = K::Button, .parent = S::OPTIONS_centerView, .frame = {684, 195, 72, 37}, .title = "Toggle Word Of Day",
     .action = A::doToggleVUROOfDay_OPTIONS, .hidden = true, .role = "word-of-day toggle"},
    rowButton(S::OPTIONS_centerView, 494, 272, "wv-ui-ipad-vert-menu-options-btn-react-tut.png",
              "wv-ui-ipad-vert-menu-options-btn-react-tut-on.png", A::doReactivateTutorial_OPTIONS),
    rowButton(S::OPTIONS_centerView, 494, 341, "wv-ui-ipad-vert-menu-options-btn-reset.png",
              "wv-ui-ipad-vert-menu-options-btn-reset-on.png", A::doResetGame_OPTIONS),
    homeButton(S::OPTIONS_bottomView, A::doHome_OPTIONS),

    // Help.
    backdrop(S::HELP_centerView, 427),
    rowButton(S::HELP_centerView, 494, 68, "wv-ui-ipad-vert-menu-help-btn-tipstricks.png",
              "wv-ui-ipad-vert-menu-help-btn-tipstricks-on.png", A::doTips_HELP),
    rowButton(S::HELP_centerView, 494, 144, "wv-ui-ipad-vert-menu-help-btn-tutorial.png",
              "wv-ui-ipad-vert-menu-help-btn-tutorial-on.png", A::doTutorial_HELP),
    rowButton(S::HELP_centerView, 494, 219, "wv-ui-ipad-vert-menu-about-btn-wordlist.png",
              "wv-ui-ipad-vert-menu-about-btn-wordlist-on.png", A::doWordList_ABOUT),
    {.kind = K::Label, .parent = S::HELP_centerView, .frame = {608, 316, 315, 21}, .title = "CONTACT SUPPORT", .align = 1,
     .hidden = true, .role = "contact support"},
    {.kind = K::ImageView, .parent = S::HELP_centerView, .frame = {584, 306, 363, 43}, .hidden = true, .role = "contact support"},
    {.kind = K::Button, .parent = S::HELP_centerView, .frame = {503, 303, 47, 47}, .hidden = true, .role = "contact support"},
    {.kind = K::Button, .parent = S::HELP_centerView, .frame = {499, 300, 448, 49}, .hidden = true, .role = "contact support"},
    homeButton(S::HELP_bottomView, A::doHome_HELP),

    // About.
    backdrop(S::ABOUT_centerView, 427),
    rowButton(S::ABOUT_centerView, 495, 142, "wv-ui-ipad-vert-menu-about-btn-credits.png",
              "wv-ui-ipad-vert-menu-about-btn-credits-on.png", A::doCredits_ABOUT),
    rowButton(S::ABOUT_centerView, 495, 222, "wv-ui-ipad-vert-menu-about-btn-brl.png",
              "wv-ui-ipad-vert-menu-about-btn-brl-on.png", A::doBrellisGames_ABOUT),
    picture(S::ABOUT_centerView, {586, 383, 269, 32}, "wv-ui-ipad-vert-menu-home-copyright.png", "copyright"),
    homeButton(S::ABOUT_bottomView, A::doHome_ABOUT),
    {.kind = K::Label, .slot = S::versionLabel, .parent = S::ABOUT_bottomView, .frame = {1188, 72, 168, 21},
     .title = "release: 0.0.0", .align = 2, .alpha = 0.5},

    // Content panel.
    {.kind = K::ImageView, .slot = S::CONTENT_subplacard, .parent = S::CONTENT_centerView, .frame = {524, 8, 400, 72},
     .image = "wv-ui-ipad-vert-menu-subhead-tnt.png"},
    panel(S::CONTENT_highscores, S::CONTENT_centerView, {14.5, 78, 1414, 652}),
    panel(S::CONTENT_tips, S::CONTENT_centerView, {389, 80, 661, 662}),
    picture(S::CONTENT_tips, {24, 8, 630, 371}, "wv-ui-ipad-vert-menu-help-tnt-data-bg.png", "text backdrop"),
    {.kind = K::ScrollView, .slot = S::CONTENT_scrollView, .parent = S::CONTENT_tips, .frame = {-49, 10, 708, 359}},
    {.kind = K::Label, .slot = S::CONTENT_text, .parent = S::CONTENT_scrollView, .frame = {111, -32, 560, 641},
     .title = "Tips", .fontSize = 20, .lines = 100},
    picture(S::CONTENT_tips, {27, 8, 621, 21}, "wv-ui-ipad-vert-menu-help-tnt-data-bg-ol-top.png", "top fade"),
    picture(S::CONTENT_tips, {26, 356, 619, 20}, "wv-ui-ipad-vert-menu-help-tnt-data-bg-ol-bot.png", "bottom fade"),
    picture(S::CONTENT_tips, {536, 372, 125, 41}, "wv-ui--scroll-hint.png", "scroll hint"),
    panel(S::CONTENT_stats_previous, S::CONTENT_centerView, {12.5, 78, 1414, 652}),
    panel(S::CONTENT_stats_historical, S::CONTENT_centerView, {12.5, 78, 1414, 652}),
    {.kind = K::Button, .parent = S::CONTENT_bottomView, .frame = {79, 0, 355, 79}, .image = "wv-ui-ipad-vert-menu-btn-back.png",
     .image2 = "wv-ui-ipad-vert-menu-btn-back-on.png", .action = A::doBack_CONTENT},

    // Social overlay.
    {.kind = K::Button, .parent = S::socialUiView, .frame = kFull, .action = A::doCloseSocial_HOME, .role = "overlay closer"},
    panel(S::socialUi_FacebookView, S::socialUiView, {729, 306, 356, 330}),
    panel(S::socialUi_ShareView, S::socialUiView, {729, 306, 356, 330}),
    popupPart(S::socialUi_FacebookView, {28, 1, 322, 304}, "wv-ui-iphone-vert-msg-popup-bg.png"),
    popupPart(S::socialUi_FacebookView, {39, 11, 300, 60}, "wv-ui-ipad-vert-eol-header.png"),
    popupPart(S::socialUi_FacebookView, {47, 303, 39, 28}, "share-tab-caret.png"),
    popupHeader(S::socialUi_FacebookView, "FACEBOOK"),
    {.kind = K::LoginButton, .slot = S::fbButton, .parent = S::socialUi_FacebookView, .frame = {140, 103, 107, 37},
     .action = A::fbButtonClick},
    {.kind = K::WebView, .slot = S::webView, .parent = S::socialUi_FacebookView, .frame = {145, 142, 174, 54}},
    {.kind = K::Button, .slot = S::publishButton, .parent = S::socialUi_FacebookView, .frame = {120, 199, 146, 54},
     .image = "wv-ui-social-fb-btn-post-active.png", .title = "publish FB feed", .action = A::doPublishFeed,
     .action2 = A::doCloseSocial_HOME},
    popupPart(S::socialUi_ShareView, {28, 1, 322, 304}, "wv-ui-iphone-vert-msg-popup-bg.png"),
    popupPart(S::socialUi_ShareView, {39, 11, 300, 60}, "wv-ui-ipad-vert-eol-header.png"),
    popupPart(S::socialUi_ShareView, {47, 303, 39, 28}, "share-tab-caret.png"),
    popupHeader(S::socialUi_ShareView, "SHARE"),
    shareButton(48, 129, "shared-og-uni-share-popup-btn-trailer.png", A::doPromoVideo_HOME),
    shareButton(196, 129, "shared-og-uni-share-popup-btn-rate.png", A::doRateApp),
    shareButton(48, 191, "shared-og-uni-share-popup-btn-twitter.png", A::doFollowTwitter),
    shareButton(196, 191, "shared-og-uni-share-popup-btn-gift.png", A::doGift_HOME),
    shareButton(48, 89, "shared-og-uni-share-popup-btn-facebook.png", A::doFacebook_HOME, true, S::socialUi_ShareFacebookButton),
    shareButton(48, 213, "shared-og-uni-share-popup-btn-email.png", A::doTellFriends, true),
    picture(S::socialUiView, {0, 890, 316, 79}, "wv-ui-ipad-vert-menu-home-btn-social-bg.png", "social strip"),
    socialStripButton(94, "shared-og-uni-btn-social.png", A::doCloseSocial_HOME),
    socialStripButton(144, "shared-og-uni-btn-leaderboard.png", A::doStats_HOME),
    socialStripButton(194, "shared-og-uni-btn-achievements.png", A::doAchievements_HOME),
    socialStripButton(244, "shared-og-uni-btn-options.png", A::doOptions_HOME),
};

CGRect cg(Rect r) { return CGRectMake(r.x, r.y, r.w, r.h); }

Ref<UIFont> fontOf(const Element& e) {
  switch (e.face) {
    case Face::Copperplate: return UIFont::fontWithName_size("Copperplate", e.fontSize);
    case Face::BoldSystem: return UIFont::boldSystemFontOfSize(e.fontSize);
    case Face::System: break;
  }
  return UIFont::systemFontOfSize(e.fontSize);
}

Ref<UIImage> image(const char* name) { return name ? UIImageMac::macImageNamed(name) : nullptr; }

Ref<UIView> makeButton(const Element& e, const Ref<NSObject>& target, Dispatch dispatch) {
  const Ref<UIButton> button = e.kind == K::LoginButton ? FBLoginButton::create(cg(e.frame))
                                                        : UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(cg(e.frame));
  const bool checkbox = e.slot == S::gameCenterButton || e.slot == S::noScreenDimButton;
  if (e.image) button->setImage_forState(image(e.image), UIControlStateNormal);
  if (e.image2) button->setImage_forState(image(e.image2), checkbox ? UIControlStateSelected : UIControlStateHighlighted);
  if (e.slot == S::publishButton)
    button->setImage_forState(image("wv-ui-social-fb-btn-post-inactive.png"), UIControlStateDisabled);
  if (e.backgroundImage) button->setBackgroundImage_forState(image(e.backgroundImage), UIControlStateNormal);
  if (e.title) {
    button->setTitle_forState(e.title, UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateHighlighted);
    button->setTitleShadowColor_forState(UIColor::colorWithWhite_alpha(0.5, 1), UIControlStateNormal);
  }
  for (Act action : {e.action, e.action2}) {
    if (action == A::none) continue;
    button->addTarget_action_forControlEvents(
        target, [dispatch, action](NSObject& t, UIControl&, UIEvent*) { return dispatch(t, action), true; },
        UIControlEventTouchUpInside);
  }
  return button;
}

Ref<UIView> make(const Element& e, const Ref<NSObject>& target, Dispatch dispatch) {
  switch (e.kind) {
    case K::ImageView: {
      auto view = UIImageView::create(cg(e.frame));
      if (e.image) view->setImage(image(e.image));
      return view;
    }
    case K::Label: {
      auto label = UILabel::create(cg(e.frame));
      label->setText(e.title ? e.title : "");
      if (e.fontSize > 0) label->setFont(fontOf(e));
      label->setTextColor(UIColor::whiteColor());
      label->setBackgroundColor(UIColor::clearColor());
      label->setTextAlignment(static_cast<UITextAlignment>(e.align));
      label->setNumberOfLines(e.lines);
      label->setMinimumFontSize(10);
      label->setAdjustsFontSizeToFitWidth(e.lines == 1);
      return label;
    }
    case K::Button:
    case K::LoginButton: return makeButton(e, target, dispatch);
    case K::Slider: {
      auto slider = UISlider::create(cg(e.frame));
      slider->setMinimumValue(0);
      slider->setMaximumValue(1);
      slider->setValue(0.5f);
      return slider;
    }
    case K::ScrollView: return UIScrollView::create(cg(e.frame));
    case K::WebView:
    case K::View: break;
  }
  auto view = UIView::create(cg(e.frame));
  view->setBackgroundColor(e.backgroundAlpha > 0 ? UIColor::colorWithWhite_alpha(0, e.backgroundAlpha)
                                                 : UIColor::clearColor());
  return view;
}

}  // namespace

std::span<const Element> mainMenuLayout() { return kLayout; }

Outlets buildMainMenu(const Ref<NSObject>& target, Dispatch dispatch) {
  Outlets outlets;
  auto root = UIView::create(cg(kFull));
  root->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root->setAutoresizesSubviews(false);
  root->setBackgroundColor(UIColor::blackColor());
  outlets[static_cast<std::size_t>(S::root)] = root;
  for (const Element& e : kLayout) {
    auto view = make(e, target, dispatch);
    view->setHidden(e.hidden);
    if (e.alpha != 1) view->setAlpha(e.alpha);
    if (e.kind == K::View) view->setAutoresizesSubviews(false);
    const auto& parent = outlets[static_cast<std::size_t>(e.parent)];
    parent->addSubview(view);
    if (e.slot != S::none) outlets[static_cast<std::size_t>(e.slot)] = view;
  }
  return outlets;
}

}  // namespace menu

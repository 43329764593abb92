/*
 * Builds the whole main menu from one table of rows and hands back the views the controller needs.
 * buildMainMenu() makes the root view and then walks the table in order: ViewTableBuilder turns a
 * row into a view, MenuHost records it under its slot and connects its clicks, and the view is
 * added to the parent that the row names. Parents are looked up among the views recorded so far,
 * so a container's row must come before the rows inside it. Clicks travel back through a single
 * dispatch function, which receives the target and the number of the action as an Act.
 */
#include "mainMenuLayout.h"

#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "UISlider.h"
#include "common/UIImageMac.h"
#include "common/ViewRow.h"
#include "common/ViewTableBuilder.h"
#include "common/ViewTableHost.h"
#include "social/FBLoginButton.h"

namespace menu {
namespace {

using S = Slot;
using A = Act;

// The table's numbers for the controller's fields and handlers are the two enums' own; a button's
// second action (sent after the first) is its row's mark.
constexpr int n(Slot slot) { return static_cast<int>(slot); }
// Slots and actions are separate number ranges that may overlap; which one a number means depends
// on the ViewRow field it is stored in, so never put one kind in the other's field.
constexpr int n(Act action) { return static_cast<int>(action); }
// Unsigned because it goes into the row's marks. MenuHost::made() reads the marks as an action
// number here, so they cannot serve as free flag bits in this table.
constexpr unsigned second(Act action) { return static_cast<unsigned>(action); }

// Mid grey, used for the buttons that carry a text title.
constexpr ViewColour kTitleShadow = {0.5f, 0.5f, 0.5f, 1};

// A view and the slot of the view it is added to.
struct Row {
  // ViewRow itself has no idea of nesting, so the parent travels beside it. A row that leaves the
  // parent out lands in the full-page container, as the title plaques do; the container's own row
  // must name root, since its slot is still empty at that point.
  ViewRow view;
  Slot parent = Slot::subview;
};

// The design surface, in points. The overlay closer has this size too: as the first child of
// socialUiView it lies behind the popup panes, so a click beside a pane reaches it and closes the
// overlay.
constexpr CGRect kFull = {{0, 0}, {1440, 810}};
// Centred on the page: 516 + 408 / 2 = 720. The intro's title plaque comes to rest on the same
// frame, so a change here should be matched by one in introView.cpp.
constexpr CGRect kPlacard = {{516, 10}, {408, 170}};
// Reaches to y 705 + 199 = 904, past the 810-high page, but the 79-high buttons at its top end at
// 784 and stay in view. The home menu does not use it; its bottom row has a frame of its own
// starting at y 733.
constexpr CGRect kPanelBottom = {{0, 705}, {1440, 199}};

// A 466 by 79 button of a panel's button row.
constexpr Row rowButton(S parent, double x, double y, const char* image, const char* on, A action) {
  // The position is relative to the parent panel. The first statistics button, at y 28 in a panel
  // that starts at 182, appears at page y 210, and the next ones follow 85 points apart, which
  // leaves gaps of 6 between buttons 79 high.
  return {.view = {.kind = ViewKind::Button, .frame = {{x, y}, {466, 79}}, .action = n(action), .image = image,
           .pressedImage = on}, .parent = parent};
}
// Gives the statistics, options, help and about menus their way home in one and the same spot, x
// 1016 to 1371. Only the action differs, so the controller can tell which menu is being left.
constexpr Row homeButton(S parent, A action) {
  return {.view = {.kind = ViewKind::Button, .frame = {{1016, 0}, {355, 79}}, .action = n(action),
           .image = "wv-ui-ipad-vert-menu-btn-home.png", .pressedImage = "wv-ui-ipad-vert-menu-btn-home-on.png"},
           .parent = parent};
}
// All title plaques share one frame and therefore lie on top of each other; the slot is what lets
// the controller choose which one shows. No parent is given, so they go into the full-page
// container and not into a menu's panel.
constexpr Row placard(S slot, const char* image) {
  return {.view = {.kind = ViewKind::Image, .frame = kPlacard, .slot = n(slot), .image = image}};
}
// A picture gets no slot, so it cannot be reached through the outlets afterwards. Write the row
// out in full, with a slot, when the controller has to show, hide or change the image, as is done
// for the your-turn icon.
constexpr Row picture(S parent, CGRect frame, const char* image, const char* role = nullptr, bool hidden = false) {
  return {.view = {.kind = ViewKind::Image, .frame = frame, .image = image, .hidden = hidden, .role = role},
           .parent = parent};
}
// Has to be the first row of its centre view, because later siblings are drawn over it. It spans x
// 443 to 998, so the row buttons at 494 to 960 lie well inside, and only the height changes from
// menu to menu.
constexpr Row backdrop(S parent, double h) {
  return picture(parent, {{443, 0}, {555, h}}, "wv-ui-ipad-vert-menu-btn-bg-1.png", "button backdrop");
}
// A 65 by 65 button of the home bottom row and its caption image below it.
constexpr Row footButton(double x, double y, const char* image, A action) {
  // The negative y values in the table lift the buttons above their panel's top edge: with the
  // panel at 733, a button at -12 covers page y 721 to 786.
  return {.view = {.kind = ViewKind::Button, .frame = {{x, y}, {65, 65}}, .action = n(action), .image = image},
           .parent = S::HOME_bottomView};
}
// At y 50 a caption starts 3 points above the lower edge of a button placed at -12, so its row
// must follow the button's for the text to stay in front. The width is given per caption because
// the words differ in length.
constexpr Row caption(double x, double w, const char* image) {
  return picture(S::HOME_bottomView, {{x, 50}, {w, 13}}, image, "caption");
}
// The second action closes the social overlay after the button's own action has run. The share
// button of the same strip has no second action and is therefore written out in the table instead
// of using this helper.
constexpr Row stripButton(double x, double y, const char* image, A action) {
  return {.view = {.kind = ViewKind::Button, .frame = {{x, y}, {73, 38}}, .action = n(action),
           .marks = second(A::doCloseSocial_HOME), .image = image}, .parent = S::HOME_centerView};
}
// The popup has two columns, at x 48 and 196, with a gap of 14 between buttons 134 wide. Rows may
// start hidden; the Facebook one also has a slot, so the controller can reach it and show it.
constexpr Row shareButton(double x, double y, const char* image, A action, bool hidden = false, S slot = S::none) {
  return {.view = {.kind = ViewKind::Button, .frame = {{x, y}, {134, 50}}, .slot = n(slot), .action = n(action),
           .marks = second(A::doCloseSocial_HOME), .image = image, .hidden = hidden}, .parent = S::socialUi_ShareView};
}
// Both popup panes have the same frame and repeat the same three pictures at the same places, so a
// change to one pane's backdrop, header or caret belongs in the other as well.
constexpr Row popupPart(S pane, CGRect frame, const char* image) { return picture(pane, frame, image, "popup"); }
// Covers exactly the header picture's frame, {39, 11} and 300 by 60. The clear background lets the
// picture show through, and the row must come after the picture's or the title would be hidden.
constexpr Row popupHeader(S pane, const char* title) {
  return {.view = {.kind = ViewKind::Label, .frame = {{39, 11}, {300, 60}}, .text = title, .font = boldSystemFont(32),
           .colour = kWhiteColour, .background = kClearColour, .align = 1, .minFontSize = 10, .role = "popup header"},
           .parent = pane};
}
// A transparent container whose children are placed in its own coordinates. Switching off the
// resizing of subviews keeps those positions as the table states them even if the panel's frame
// changes. The slot is required, because the child rows find their parent through it.
constexpr Row panel(S slot, S parent, CGRect frame) {
  return {.view = {.kind = ViewKind::View, .frame = frame, .slot = n(slot), .background = kClearColour,
           .flags = NoAutoresizeSubviews}, .parent = parent};
}
// The heading style of the home menu's bonus and Gigawatt boxes. Only the Gigawatt number passes a
// slot, since its text is the one the controller has to reach.
constexpr Row copperplate(S parent, CGRect frame, const char* text, int align, S slot = S::none) {
  return {.view = {.kind = ViewKind::Label, .frame = frame, .slot = n(slot), .text = text,
           .font = namedFont("Copperplate", 31), .colour = kWhiteColour, .background = kClearColour, .align = align,
           .minFontSize = 10}, .parent = parent};
}
// The strip's first button closes the overlay as its main action. Without the test it would get
// the same action again as its second one and send it twice per click; with it, doStats_HOME is
// followed by doCloseSocial_HOME, while doCloseSocial_HOME stands alone.
constexpr Row socialStripButton(double x, const char* image, A action) {
  return {.view = {.kind = ViewKind::Button, .frame = {{x, 901}, {42, 42}}, .action = n(action),
           .marks = second(action == A::doCloseSocial_HOME ? A::none : A::doCloseSocial_HOME), .image = image},
           .parent = S::socialUiView};
}

// Row order is stacking order among siblings. Of the menus' containers, only the home menu's come
// after the Mac background picture; the others start behind it and have to be raised or the
// picture hidden before they can be seen. Frames are relative to the parent and add up through the
// nesting: CONTENT_scrollView at {-49, 10} inside CONTENT_tips at {389, 80} inside
// CONTENT_centerView at {0, 185} begins at page x 340, y 275. The sliders and checkboxes name a
// slot but no action, so their handlers have to be attached through the outlets.
constexpr Row kLayout[] = {
    {.view = {.kind = ViewKind::View, .frame = kFull, .slot = n(S::subview), .background = kClearColour,
         .flags = NoAutoresizeSubviews}, .parent = S::root},
    // The menus' containers, back to front.
    panel(S::STATS_bottomView, S::subview, kPanelBottom),
    placard(S::STATS_placard, "wv-ui-ipad-vert-menu-title-stats.png"),
    panel(S::STATS_centerView, S::subview, {{0, 182}, {1440, 810}}),
    panel(S::CONTENT_centerView, S::subview, {{0, 185}, {1440, 810}}),
    panel(S::CONTENT_bottomView, S::subview, kPanelBottom),
    panel(S::ABOUT_bottomView, S::subview, kPanelBottom),
    placard(S::ABOUT_placard, "wv-ui-ipad-vert-menu-title-about.png"),
    panel(S::HELP_bottomView, S::subview, kPanelBottom),
    panel(S::HELP_centerView, S::subview, {{0, 199}, {1440, 810}}),
    placard(S::HELP_placard, "wv-ui-ipad-vert-menu-title-help.png"),
    placard(S::BONUS_placard, "wv-ui-ipad-vert-menu-title-bonus-modes.png"),
    panel(S::OPTIONS_bottomView, S::subview, kPanelBottom),
    placard(S::OPTIONS_placard, "wv-ui-ipad-vert-menu-title-options.png"),
    panel(S::OPTIONS_centerView, S::subview, {{0, 199}, {1440, 810}}),
    {.view = {.kind = ViewKind::View, .frame = kFull, .slot = n(S::socialUiView), .background = {0, 0, 0, 0.4},
         .flags = NoAutoresizeSubviews}},
    panel(S::ABOUT_centerView, S::subview, {{0, 205}, {1440, 810}}),
    picture(S::subview, kFull, "mac-og-uni-bg.png", "Mac background"),
    panel(S::HOME_centerView, S::subview, {{0, 185}, {1440, 810}}),
    panel(S::HOME_bottomView, S::subview, {{0, 733}, {1440, 250}}),
    placard(S::HOME_placard, "wv-ui-ipad-vert-menu-title-home.png"),
    {.view = {.kind = ViewKind::Button, .frame = {{10, 10}, {64, 37}}, .action = n(A::doDev), .text = "dev",
         .shadow = kTitleShadow, .hidden = true, .role = "developer button"}},

    // Home centre view.
    {.view = {.kind = ViewKind::Button, .frame = {{245, 40}, {463, 78}}, .slot = n(S::HOME_playButton),
         .action = n(A::doPlay), .image = "shared-og-uni-btn-red-1player.png",
         .pressedImage = "shared-og-uni-btn-red-1player-on.png"}, .parent = S::HOME_centerView},
    {.view = {.kind = ViewKind::Button, .frame = {{245, 123}, {463, 78}}, .slot = n(S::HOME_2PplayButton),
         .action = n(A::doMultiplayerCustomized), .image = "shared-og-uni-btn-red-2player.png",
         .pressedImage = "shared-og-uni-btn-red-2player-on.png"}, .parent = S::HOME_centerView},
    {.view = {.kind = ViewKind::Image, .frame = {{225, 120}, {102, 50}}, .slot = n(S::multiplayerYourTurn),
         .image = "home-your-turn-icon.png", .hidden = true}, .parent = S::HOME_centerView},
    picture(S::HOME_centerView, {{248, 207}, {452, 52}}, "shared-og-uni-text-bg-458x70.png", "bonus heading backdrop"),
    copperplate(S::HOME_centerView, {{333, 222}, {290, 21}}, "BONUS MODES", 1),
    {.view = {.kind = ViewKind::Button, .frame = {{245, 271}, {463, 78}}, .slot = n(S::BONUS_Button_1),
         .action = n(A::doBonus1_BONUS), .image = "shared-og-uni-btn-sandbox-off-inactive.png",
         .pressedImage = "shared-og-uni-btn-sandbox-on-inactive.png", .text = "VORLIX SANDBOX",
         .shadow = kTitleShadow}, .parent = S::HOME_centerView},
    {.view = {.kind = ViewKind::Button, .frame = {{245, 360}, {463, 78}}, .slot = n(S::BONUS_Button_2),
         .action = n(A::doBonus2_BONUS), .image = "shared-og-uni-btn-brokenChallenge-off-inactive.png",
         .pressedImage = "shared-og-uni-btn-brokenChallenge-on-inactive.png", .text = "BROKEN TILE CHALLENGE",
         .shadow = kTitleShadow}, .parent = S::HOME_centerView},
    {.view = {.kind = ViewKind::Button, .frame = {{245, 450}, {463, 78}}, .slot = n(S::BONUS_Button_3),
         .action = n(A::doBonus3_BONUS), .image = "shared-og-uni-btn-coming-soon-off-inactive.png",
         .pressedImage = "shared-og-uni-btn-coming-soon-on-inactive.png", .text = "COMING SOON",
         .shadow = kTitleShadow, .hidden = true}, .parent = S::HOME_centerView},
    picture(S::HOME_centerView, {{734, 40}, {459, 312}}, "mac-og-uni-tile-key.png", "tile key"),
    picture(S::HOME_centerView, {{734, 377}, {459, 52}}, "shared-og-uni-gigawatt-box.png", "Gigawatt box"),
    copperplate(S::HOME_centerView, {{796, 391}, {213, 21}}, "GIGAWATTS:", 0),
    copperplate(S::HOME_centerView, {{1000, 391}, {150, 21}}, "555555", 1, S::gigawattLabel),
    picture(S::HOME_centerView, {{734, 450}, {465, 78}}, "mac-og-uni-btn-strip-bg.png", "button strip backdrop"),
    {.view = {.kind = ViewKind::Button, .frame = {{758, 461}, {73, 38}}, .action = n(A::doShare_HOME),
         .image = "mac-og-uni-btn-share.png"}, .parent = S::HOME_centerView},
    stripButton(842, 461, "mac-og-uni-btn-leaderboard.png", A::doStats_HOME),
    stripButton(926, 461, "mac-og-uni-btn-achievements.png", A::doAchievements_HOME),
    stripButton(1010, 461, "mac-og-uni-btn-options.png", A::doOptions_HOME),
    stripButton(1093, 462, "mac-og-uni-btn-gigawatts.png", A::doPowerplant_HOME),

    // Home bottom view.
    footButton(254, -12, "more-games-24.png", A::doMoreGames_HOME),
    caption(230, 103, "mac-og-uni-btn-label-more-games.png"),
    footButton(429, -12, "shared-og-uni-btn-help.png", A::doHelp_HOME),
    caption(437, 41, "mac-og-uni-btn-label-help.png"),
    {.view = {.kind = ViewKind::Button, .frame = {{604, -12}, {65, 65}}, .action = n(A::doInvitePlayers),
         .image = "shared-og-2p-launchscreen-footer-btn-icon-gc.png",
         .backgroundImage = "shared-og-2p-launchscreen-footer-btn-bg.png"}, .parent = S::HOME_bottomView},
    caption(608, 50, "mac-og-uni-btn-label-invite.png"),
    footButton(779, -11, "ui-iphone-menu-home-btn-i.png", A::doAbout_HOME),
    caption(780, 54, "mac-og-uni-btn-label-about.png"),
    picture(S::HOME_bottomView, {{944, -18}, {85, 65}}, "shared-og-uni-btn-news.png", "news picture"),
    {.view = {.kind = ViewKind::Button, .frame = {{944, -10}, {48, 48}}, .action = n(A::doNews)},
         .parent = S::HOME_bottomView},
    caption(965, 45, "mac-og-uni-btn-label-news.png"),
    footButton(1129, -12, "mac-og-uni-btn-quit.png", A::doExit),
    caption(1137, 45, "mac-og-uni-btn-label-quit.png"),
    picture(S::HOME_bottomView, {{944, -20}, {24, 24}}, "shared-og-uni-news-alert.png", "news badge", true),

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
    {.view = {.kind = ViewKind::Button, .frame = {{494, 367}, {466, 79}}, .action = n(A::do2player_STATS),
         .image = "shared-og-uni-btn-2player-off-inactive.png",
         .pressedImage = "shared-og-uni-btn-2player-on-inactive.png", .hidden = true,
         .role = "two-player statistics"}, .parent = S::STATS_centerView},
    homeButton(S::STATS_bottomView, A::doHome_STATS),

    // Options.
    backdrop(S::OPTIONS_centerView, 427),
    picture(S::OPTIONS_centerView, {{624, 4}, {193, 47}}, "wv-ui-ipad-vert-menu-options-sfx-vol.png", "effects caption"),
    {.view = {.kind = ViewKind::Slider, .frame = {{510, 65}, {420, 23}}, .slot = n(S::sfxVolSlider)},
         .parent = S::OPTIONS_centerView},
    picture(S::OPTIONS_centerView, {{582, 107}, {277, 48}}, "wv-ui-ipad-vert-menu-options-ambience-vol.png",
            "ambience caption"),
    {.view = {.kind = ViewKind::Button, .frame = {{910, 106}, {50, 49}}, .slot = n(S::OPTIONS_muteButton),
         .action = n(A::doMute_OPTIONS), .image = "mute-button-ipad-unmuted-24.png"}, .parent = S::OPTIONS_centerView},
    {.view = {.kind = ViewKind::Slider, .frame = {{510, 170}, {420, 23}}, .slot = n(S::ambVolSlider)},
         .parent = S::OPTIONS_centerView},
    picture(S::OPTIONS_centerView, {{666, 209}, {165, 65}}, "options-menu-disable-game-center-label.png",
            "Game Center caption"),
    {.view = {.kind = ViewKind::Button, .frame = {{618, 219}, {44, 46}}, .slot = n(S::gameCenterButton),
         .image = "options-menu-no-screen-dim-but-unchecked.png",
         .pressedImage = "options-menu-no-screen-dim-but-checked.png", .flags = Checkbox},
         .parent = S::OPTIONS_centerView},
    {.view = {.kind = ViewKind::Button, .frame = {{494, 219}, {44, 46}}, .slot = n(S::noScreenDimButton),
         .image = "options-menu-no-screen-dim-but-unchecked.png",
         .pressedImage = "options-menu-no-screen-dim-but-checked.png", .hidden = true, .flags = Checkbox},
         .parent = S::OPTIONS_centerView},
    picture(S::OPTIONS_centerView, {{541, 218}, {212, 44}}, "options-menu-no-screen-dim-label.png", "no-dim caption", true),
    {.view = {.kind = ViewKind::Button, .frame = {{684, 195}, {72, 37}}, .action = n(A::doToggleVUROOfDay_OPTIONS),
         .text = "Toggle Word Of Day", .shadow = kTitleShadow, .hidden = true, .role = "word-of-day toggle"},
         .parent = S::OPTIONS_centerView},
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
    {.view = {.kind = ViewKind::Label, .frame = {{608, 316}, {315, 21}}, .text = "CONTACT SUPPORT",
         .colour = kWhiteColour, .background = kClearColour, .align = 1, .minFontSize = 10, .hidden = true,
         .role = "contact support"}, .parent = S::HELP_centerView},
    {.view = {.kind = ViewKind::Image, .frame = {{584, 306}, {363, 43}}, .hidden = true, .role = "contact support"},
         .parent = S::HELP_centerView},
    {.view = {.kind = ViewKind::Button, .frame = {{503, 303}, {47, 47}}, .hidden = true, .role = "contact support"},
         .parent = S::HELP_centerView},
    {.view = {.kind = ViewKind::Button, .frame = {{499, 300}, {448, 49}}, .hidden = true, .role = "contact support"},
         .parent = S::HELP_centerView},
    homeButton(S::HELP_bottomView, A::doHome_HELP),

    // About.
    backdrop(S::ABOUT_centerView, 427),
    rowButton(S::ABOUT_centerView, 495, 142, "wv-ui-ipad-vert-menu-about-btn-credits.png",
              "wv-ui-ipad-vert-menu-about-btn-credits-on.png", A::doCredits_ABOUT),
    rowButton(S::ABOUT_centerView, 495, 222, "wv-ui-ipad-vert-menu-about-btn-brl.png",
              "wv-ui-ipad-vert-menu-about-btn-brl-on.png", A::doBrellisGames_ABOUT),
    picture(S::ABOUT_centerView, {{586, 383}, {269, 32}}, "wv-ui-ipad-vert-menu-home-copyright.png", "copyright"),
    homeButton(S::ABOUT_bottomView, A::doHome_ABOUT),
    {.view = {.kind = ViewKind::Label, .frame = {{1188, 72}, {168, 21}}, .slot = n(S::versionLabel),
         .text = "release: 0.0.0", .colour = kWhiteColour, .background = kClearColour, .align = 2, .minFontSize = 10,
         .alpha = 0.5}, .parent = S::ABOUT_bottomView},

    // Content panel.
    {.view = {.kind = ViewKind::Image, .frame = {{524, 8}, {400, 72}}, .slot = n(S::CONTENT_subplacard),
         .image = "wv-ui-ipad-vert-menu-subhead-tnt.png"}, .parent = S::CONTENT_centerView},
    panel(S::CONTENT_highscores, S::CONTENT_centerView, {{14.5, 78}, {1414, 652}}),
    panel(S::CONTENT_tips, S::CONTENT_centerView, {{389, 80}, {661, 662}}),
    picture(S::CONTENT_tips, {{24, 8}, {630, 371}}, "wv-ui-ipad-vert-menu-help-tnt-data-bg.png", "text backdrop"),
    {.view = {.kind = ViewKind::Scroll, .frame = {{-49, 10}, {708, 359}}, .slot = n(S::CONTENT_scrollView)},
         .parent = S::CONTENT_tips},
    {.view = {.kind = ViewKind::Label, .frame = {{111, -32}, {560, 641}}, .slot = n(S::CONTENT_text), .text = "Tips",
         .font = systemFont(20), .colour = kWhiteColour, .background = kClearColour, .align = 0, .lines = 100},
         .parent = S::CONTENT_scrollView},
    picture(S::CONTENT_tips, {{27, 8}, {621, 21}}, "wv-ui-ipad-vert-menu-help-tnt-data-bg-ol-top.png", "top fade"),
    picture(S::CONTENT_tips, {{26, 356}, {619, 20}}, "wv-ui-ipad-vert-menu-help-tnt-data-bg-ol-bot.png", "bottom fade"),
    picture(S::CONTENT_tips, {{536, 372}, {125, 41}}, "wv-ui--scroll-hint.png", "scroll hint"),
    panel(S::CONTENT_stats_previous, S::CONTENT_centerView, {{12.5, 78}, {1414, 652}}),
    panel(S::CONTENT_stats_historical, S::CONTENT_centerView, {{12.5, 78}, {1414, 652}}),
    {.view = {.kind = ViewKind::Button, .frame = {{79, 0}, {355, 79}}, .action = n(A::doBack_CONTENT),
         .image = "wv-ui-ipad-vert-menu-btn-back.png", .pressedImage = "wv-ui-ipad-vert-menu-btn-back-on.png"},
         .parent = S::CONTENT_bottomView},

    // Social overlay.
    {.view = {.kind = ViewKind::Button, .frame = kFull, .action = n(A::doCloseSocial_HOME), .role = "overlay closer"},
         .parent = S::socialUiView},
    panel(S::socialUi_FacebookView, S::socialUiView, {{729, 306}, {356, 330}}),
    panel(S::socialUi_ShareView, S::socialUiView, {{729, 306}, {356, 330}}),
    popupPart(S::socialUi_FacebookView, {{28, 1}, {322, 304}}, "wv-ui-iphone-vert-msg-popup-bg.png"),
    popupPart(S::socialUi_FacebookView, {{39, 11}, {300, 60}}, "wv-ui-ipad-vert-eol-header.png"),
    popupPart(S::socialUi_FacebookView, {{47, 303}, {39, 28}}, "share-tab-caret.png"),
    popupHeader(S::socialUi_FacebookView, "FACEBOOK"),
    {.view = {.kind = ViewKind::Button, .frame = {{140, 103}, {107, 37}}, .slot = n(S::fbButton),
         .action = n(A::fbButtonClick)}, .parent = S::socialUi_FacebookView},
    {.view = {.kind = ViewKind::View, .frame = {{145, 142}, {174, 54}}, .slot = n(S::webView),
         .background = kClearColour}, .parent = S::socialUi_FacebookView},
    {.view = {.kind = ViewKind::Button, .frame = {{120, 199}, {146, 54}}, .slot = n(S::publishButton),
         .action = n(A::doPublishFeed), .marks = second(A::doCloseSocial_HOME),
         .image = "wv-ui-social-fb-btn-post-active.png", .text = "publish FB feed", .shadow = kTitleShadow},
         .parent = S::socialUi_FacebookView},
    popupPart(S::socialUi_ShareView, {{28, 1}, {322, 304}}, "wv-ui-iphone-vert-msg-popup-bg.png"),
    popupPart(S::socialUi_ShareView, {{39, 11}, {300, 60}}, "wv-ui-ipad-vert-eol-header.png"),
    popupPart(S::socialUi_ShareView, {{47, 303}, {39, 28}}, "share-tab-caret.png"),
    popupHeader(S::socialUi_ShareView, "SHARE"),
    shareButton(48, 129, "shared-og-uni-share-popup-btn-trailer.png", A::doPromoVideo_HOME),
    shareButton(196, 129, "shared-og-uni-share-popup-btn-rate.png", A::doRateApp),
    shareButton(48, 191, "shared-og-uni-share-popup-btn-twitter.png", A::doFollowTwitter),
    shareButton(196, 191, "shared-og-uni-share-popup-btn-gift.png", A::doGift_HOME),
    shareButton(48, 89, "shared-og-uni-share-popup-btn-facebook.png", A::doFacebook_HOME, true,
                S::socialUi_ShareFacebookButton),
    shareButton(48, 213, "shared-og-uni-share-popup-btn-email.png", A::doTellFriends, true),
    picture(S::socialUiView, {{0, 890}, {316, 79}}, "wv-ui-ipad-vert-menu-home-btn-social-bg.png", "social strip"),
    socialStripButton(94, "shared-og-uni-btn-social.png", A::doCloseSocial_HOME),
    socialStripButton(144, "shared-og-uni-btn-leaderboard.png", A::doStats_HOME),
    socialStripButton(194, "shared-og-uni-btn-achievements.png", A::doAchievements_HOME),
    socialStripButton(244, "shared-og-uni-btn-options.png", A::doOptions_HOME),
};

// The controller's reading of the table: its outlets by slot, its clicks through `dispatch`, the
// login button of the social network's own class.
class MenuHost final : public ViewTableHost {
 public:
  // Keeps a reference to the caller's outlets, so the host must not outlive them. buildMainMenu()
  // has both as locals and uses the host only inside its loop.
  MenuHost(Outlets& outlets, const Ref<NSObject>& target, Dispatch dispatch)
      : outlets_(outlets), target_(target), dispatch_(dispatch) {}

  // Called for a row before its view exists. Null leaves the making to the builder, which goes by
  // the row's kind; only the login button needs a class the builder's kinds do not name.
  Ref<UIView> create(const ViewRow& row) override {
    return row.slot == n(S::fbButton) ? FBLoginButton::create(row.frame) : nullptr;
  }
  // Runs once the view exists and adds what a row cannot express by itself: the outlet, the post
  // button's disabled picture and the second action. For that action to be sent second, the
  // builder must have connected the row's first one before this call, and the control must keep
  // its targets in the order they were added.
  void made(const ViewRow& row, const Ref<UIView>& view) override {
    // This is what makes a container available as a parent for the rows after it. Slots should be
    // unique in the table: a second row with the same slot would replace the first view here, and
    // later children would go into the new one.
    if (row.slot != n(S::none)) outlets_[static_cast<std::size_t>(row.slot)] = view;
    // The row supplies only the normal picture, the active one. With the inactive picture set for
    // the disabled state, the controller just enables or disables the button and the right image
    // follows.
    if (row.slot == n(S::publishButton))
      if (auto* button = dynamic_cast<UIButton*>(view.get()))
        button->setImage_forState(UIImageMac::macImageNamed("wv-ui-social-fb-btn-post-inactive.png"),
                                  UIControlStateDisabled);
    // The cast skips the second action for a view that is not a control, such as a picture or a
    // panel.
    if (row.marks != n(A::none))
      if (auto* control = dynamic_cast<UIControl*>(view.get())) connect(*control, static_cast<int>(row.marks));
  }
  // Serves both the row's action and, through made(), its second action, so the two arrive at the
  // controller in the same way.
  void connect(UIControl& control, int number) override {
    // Undoes the conversion made by n(Act), so the number must have come from there.
    const auto action = static_cast<Act>(number);
    // The handler outlives this host, which is gone once the menu is built. It therefore captures
    // copies of the dispatch function and the action, not this, and gets the target as an argument
    // with each click. The comma makes it return true whatever dispatch does.
    control.addTarget_action_forControlEvents(
        target_,
        [dispatch = dispatch_, action](NSObject& t, UIControl&, UIEvent*) { return dispatch(t, action), true; },
        UIControlEventTouchUpInside);
  }

 private:
  // The same object that buildMainMenu() reads parents from, not a copy; with a copy, the loop
  // would never see the containers recorded by made().
  Outlets& outlets_;
  Ref<NSObject> target_;
  Dispatch dispatch_;
};

}  // namespace

// The target receives the clicks, and dispatch turns an action number into a call on it. The
// caller gets the finished tree through the root slot and has to add that view to a screen itself.
// Slots that no row fills keep their initial value, so check before using one that may not be in
// the table.
Outlets buildMainMenu(const Ref<NSObject>& target, Dispatch dispatch) {
  Outlets outlets;
  auto root = UIView::create(kFull);
  // Root stretches with the view it is put into, while the next line keeps its children from
  // following, so the page stays at its 1440 by 810 coordinates.
  root->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root->setAutoresizesSubviews(false);
  // Shows wherever a stretched root reaches beyond the page.
  root->setBackgroundColor(UIColor::blackColor());
  // Must be recorded before the loop, because the first row names root as its parent. Root has no
  // row of its own, having no parent in the table.
  outlets[static_cast<std::size_t>(S::root)] = root;
  MenuHost host(outlets, target, dispatch);
  // make() calls back into the host, so a view's slot is filled before the next row is handled. A
  // row placed ahead of its parent's row would call addSubview() through an empty Ref.
  for (const Row& row : kLayout)
    outlets[static_cast<std::size_t>(row.parent)]->addSubview(ViewTableBuilder::make(row.view, host));
  // Views without a slot are not lost: their parents hold them as subviews, so they live as long
  // as the tree does.
  return outlets;
}

}  // namespace menu

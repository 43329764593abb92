// The main menu: its view tree, the slide between its menus, the busy guard and the press
// sounds, game starts and the two-player overlays, options and the reset, statistics and high
// scores, the news check and the links.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../Legibility.h"
#include "../ReviewPicture.h"
#include "../shell/ShellTestFixture.h"
#include "NSNotification.h"
#include "NSNotificationCenter.h"
#include "NSUserDefaults.h"
#include "UIApplication.h"
#include "MFMailComposeViewController.h"
#include "UIButton.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UIRenderer.h"
#include "UIScrollView.h"
#include "UITextField.h"
#include "dialogs/dialog.h"
#include "GKDialogController.h"
#include "GKPanelController.h"
#include "GKService.h"
#include "economy/EconomySocial.h"
#include "economy/gigawattManager.h"
#include "economy/powerPlantView.h"
#include "gamecenter/GKAchievementHandler.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameKitHelper.h"
#include "economy/storeManager.h"
#include "dialogs/dialogManager.h"
#include "layouts/DialogLayoutHost.h"
#include "board/gameViewController.h"
#include "menu/MenuRecord.h"
#include "menu/mainMenuViewController.h"
#include "model/ResourceManager.h"
#include "model/highScoreRecord.h"
#include "model/playerManager.h"
#include "model/statsModel.h"
#include "common/ScreenClass.h"
#include "common/UIImageMac.h"
#include "startup/GameEconomySocial.h"
#include "startup/vorlixAppDelegate.h"
#include "social/FBLoginButton.h"
#include "social/fbManager.h"
#include "sound/SoundFacade.h"

using menu::Act;
using menu::Slot;

namespace {
// Takes the place of the game's boards, so that a start can be counted without playing a game.
class CountingBoard : public gameViewController {
 public:
  // Counts the boards made by the registered classes, not those still alive. It is static and
  // outlives a test, so SetUp sets it back to 0.
  static inline int made = 0;
};

class MainMenu : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Registered values are fallbacks, read where nothing is stored. That is why the volume reads
    // 0.5 again once the reset has removed the stored one.
    NSUserDefaults::standardUserDefaults()->registerDefaults(
        Dictionary{{Value("sfxVolume"), Value(0.5f)}, {Value("ambVolume"), Value(0.5f)},
                   {Value("noScreenDim"), Value(false)}, {Value("wantsGameCenter"), Value(true)}});
    g_ResManager = std::make_shared<ResourceManager>();
    g_ResManager->setHasInternetAccess(true);
    dialogManager::resetInstanceForTesting();
    fbManager::resetInstanceForTesting();
    MenuRecord::setLogging(true);
    CountingBoard::made = 0;
    // The five names share one factory, so a start of any of these games raises the same count,
    // and a test that expects none sees a wrong one of any kind.
    for (const char* name : {"normalGameController", "sandboxGameController", "multiplayerGameController",
                             "notLocalPlayersTurnGameController", "brokenGameController"})
      ScreenClass::registerClass({name, [] {
                                    ++CountingBoard::made;
                                    return Ref<UIViewController>(std::make_shared<CountingBoard>());
                                  }, nullptr, nullptr});
    delegate_ = std::make_shared<vorlixAppDelegate>();
    delegate_->setWindow(window_);
    UIApplication::sharedApplication()->setDelegate(delegate_);
    // The menu opens last, when the settings, the board classes, the window and the application's
    // delegate are in place.
    menu_ = openMenu();
  }
  void TearDown() override {
    // The fixture and the window both hold the menu. Both let go before the managers end, so the
    // menu is not left to use one that is gone.
    menu_.reset();
    window_->setRootViewController(nullptr);
    UIApplication::sharedApplication()->setDelegate(nullptr);
    MenuRecord::setLogging(false);
    dialogManager::resetInstanceForTesting();
    EconomySocial::install(nullptr);
    gigawattManager::end();
    storeManager::end();
    ResourceManager::end();
    SoundFacade::end();
    ShellTest::TearDown();
  }

  // A menu made and put in the window as the screen manager does.
  Ref<mainMenuViewController> openMenu() {
    // The menu goes into the window before it is launched. As this replaces the window's root, a
    // second call takes the earlier menu out; the caller's own reference keeps that one alive
    // until it is assigned over.
    auto menu = mainMenuViewController::create();
    window_->setRootViewController(menu);
    menu->launchMenu();
    return menu;
  }
  // Runs the action without a button, so no touch-down sound is noted. It also reaches actions
  // whose button is not on the current menu.
  void press(Act action) { mainMenuViewController::dispatch(*menu_, action); }
  // The second on the clock lets timers and delayed calls run; finishAll then ends whatever
  // animation is left.
  void settle() {
    advance(1.0);
    UIViewAnimator::shared().finishAll();
  }
  Ref<UIView> v(Slot s) const { return menu_->outlet(s); }
  // Hands over the notes and leaves the list empty, so each call returns what was noted since the
  // last one. Tests also call it just to throw earlier notes away.
  static std::vector<std::string> takeSounds() { return std::exchange(MenuRecord::sounds(), {}); }
  static std::vector<std::string> takeEvents() { return std::exchange(MenuRecord::events(), {}); }

  std::shared_ptr<vorlixAppDelegate> delegate_;
  Ref<mainMenuViewController> menu_;
};

std::size_t indexIn(const UIView& parent, const Ref<UIView>& child) {
  // A later place is drawn nearer the player. A view that is not among the subviews gives the size
  // of the list.
  const auto& s = parent.subviews();
  return static_cast<std::size_t>(std::find(s.begin(), s.end(), child) - s.begin());
}
}  // namespace

TEST_F(MainMenu, TheTreeHasEveryFieldAndTheBackgroundBetweenHomeAndTheRest) {
  // Walks the enumerators by number, which needs Slot to stay without gaps between `root` and
  // `count`.
  for (auto s = static_cast<int>(Slot::root); s < static_cast<int>(Slot::count); ++s)
    EXPECT_NE(menu_->outlet(static_cast<Slot>(s)), nullptr) << "slot " << s;
  const auto& subview = *v(Slot::subview);
  // Ends as the place of the last image 1440 points wide with its top at 0. The background has no
  // slot of its own, so it is found by its shape.
  std::size_t background = 0;
  for (std::size_t i = 0; i < subview.subviews().size(); ++i)
    if (auto image = std::dynamic_pointer_cast<UIImageView>(subview.subviews()[i]); image && image->frame().size.width == 1440 &&
                                                                                      image->frame().origin.y == 0)
      background = i;
  EXPECT_GT(indexIn(subview, v(Slot::HOME_centerView)), background);
  EXPECT_GT(indexIn(subview, v(Slot::HOME_placard)), background);
  EXPECT_LT(indexIn(subview, v(Slot::OPTIONS_placard)), background);
  EXPECT_LT(indexIn(subview, v(Slot::socialUiView)), background) << "the social panel starts behind";
  // Hidden controls stay hidden; the bonus buttons 1 and 2 stand on the home menu.
  for (Slot s : {Slot::noScreenDimButton, Slot::BONUS_Button_3, Slot::multiplayerYourTurn})
    EXPECT_TRUE(v(s)->isHidden()) << static_cast<int>(s);
  EXPECT_EQ(v(Slot::BONUS_Button_1)->superview(), v(Slot::HOME_centerView));
  const CGRect scores = v(Slot::CONTENT_highscores)->frame();
  // The table spans 14.5 to 1428.5, a width of 1414.
  EXPECT_DOUBLE_EQ(scores.origin.x, 14.5);
  EXPECT_DOUBLE_EQ(scores.origin.x + scores.size.width, 1428.5);
  EXPECT_EQ(menu_->curMenu(), 0);
  // The placard is centred, as 516 + 408 + 516 = 1440. One that is off waits its own height above
  // the top edge, at y = -170, and a centre view waits one screen width to the right, at x = 1440.
  EXPECT_TRUE((v(Slot::HOME_placard)->frame() == CGRectMake(516, 10, 408, 170)));
  EXPECT_TRUE((v(Slot::STATS_placard)->frame() == CGRectMake(516, -170, 408, 170)));
  EXPECT_TRUE(v(Slot::STATS_bottomView)->isHidden());
  EXPECT_TRUE((v(Slot::STATS_centerView)->frame() == CGRectMake(1440, 182, 1440, 810)));
}

TEST_F(MainMenu, MenuChanges) {
  struct Step {
    Act action;
    int menu;
    bool statsPlacardOn;
  };
  // The steps follow one another from the home menu, so each starts where the one before it ended.
  // Inserting or moving a row changes what the later rows test.
  const Step steps[] = {
      {Act::doStats_HOME, 1, true},        {Act::doStats_HOME, 1, true} /* same menu: nothing */,
      {Act::doHighScores_STATS, 6, true},  {Act::doBack_CONTENT, 1, true},
      {Act::doHome_STATS, 0, false},       {Act::doHelp_HOME, 3, false},
      {Act::doTips_HELP, 6, false},        {Act::doBack_CONTENT, 3, false},
      {Act::doHome_HELP, 0, false},        {Act::doAbout_HOME, 4, false},
      {Act::doCredits_ABOUT, 6, false},    {Act::doBack_CONTENT, 4, false},
  };
  for (const auto& step : steps) {
    // Drops earlier sounds, so the count below belongs to this step alone.
    takeSounds();
    const int before = menu_->curMenu();
    press(step.action);
    settle();
    EXPECT_EQ(menu_->curMenu(), step.menu) << static_cast<int>(step.action);
    const auto slides = takeSounds();
    // One slide sounds once, and asking for the menu already shown gives no sound.
    EXPECT_EQ(std::count(slides.begin(), slides.end(), "menuSlide.caf"), before == step.menu ? 0 : 1);
    // The statistics placard stays on over the high scores, which open from the statistics menu,
    // but not over the tips or the credits, whose placards belong to other menus.
    EXPECT_EQ((v(Slot::STATS_placard)->frame() == menu_->onFrame(Slot::STATS_placard)), step.statsPlacardOn)
        << static_cast<int>(step.action);
    if (step.menu == 6) {
      // Content pages share menu 6, so BACK relies on prevMenu: 1 after the high scores, 3 after
      // the tips, 4 after the credits.
      EXPECT_EQ(menu_->prevMenu(), before);
    }
  }
  // Content 4 hides every page and leaves the menu where it is.
  menu_->showContent(4);
  // Still 4, the about menu, which the last step of the table returned to.
  EXPECT_EQ(menu_->curMenu(), 4);
  for (Slot s : {Slot::CONTENT_tips, Slot::CONTENT_highscores, Slot::CONTENT_stats_previous, Slot::CONTENT_stats_historical})
    EXPECT_TRUE(v(s)->isHidden());
}

// Escape leaves each of the menu's own screens as its BACK button does; on the home menu it
// does nothing.
TEST_F(MainMenu, EscapeGoesBackAsTheBackButtonDoes) {
  // The key's virtual code on the Mac, as sendKey takes it; the false beside it below means that
  // Command is not held.
  constexpr unsigned short kEscape = 53;
  const struct {
    std::vector<Act> way;  // from the home menu
    int shown, afterEscape;
  } cases[] = {
      {{Act::doStats_HOME}, 1, 0},
      {{Act::doOptions_HOME}, 2, 0},
      {{Act::doHelp_HOME}, 3, 0},
      {{Act::doAbout_HOME}, 4, 0},
      {{Act::doStats_HOME, Act::doHighScores_STATS}, 6, 1},
      {{Act::doHelp_HOME, Act::doTips_HELP}, 6, 3},
      {{Act::doAbout_HOME, Act::doCredits_ABOUT}, 6, 4},
      {{}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "menu " << c.shown);
    // Each case begins on a fresh home menu, so its `way` does not depend on where the case before
    // it ended.
    menu_ = openMenu();
    for (Act a : c.way) {
      press(a);
      settle();
    }
    ASSERT_EQ(menu_->curMenu(), c.shown);
    // Drops the sounds made on the way, which would otherwise be counted with Escape's own slide.
    takeSounds();
    window_->sendKey(kEscape, false);
    settle();
    EXPECT_EQ(menu_->curMenu(), c.afterEscape);
    const auto slides = takeSounds();
    EXPECT_EQ(std::count(slides.begin(), slides.end(), "menuSlide.caf"), c.shown == c.afterEscape ? 0 : 1);
  }
  // The bonus menu, which only the home menu's bonus button opens.
  menu_ = openMenu();
  // Called as the handler, since this menu is reached from the home menu's bonus button.
  menu_->doBonus_HOME();
  settle();
  ASSERT_EQ(menu_->curMenu(), 5);
  window_->sendKey(kEscape, false);
  settle();
  EXPECT_EQ(menu_->curMenu(), 0);
  // Leaving the options by Escape saves the volumes, as their BACK button does.
  menu_ = openMenu();
  press(Act::doOptions_HOME);
  settle();
  auto sfx = menu_->outlet<UISlider>(Slot::sfxVolSlider);
  // setValue alone tells nobody, so the event that a drag would cause is sent after it.
  sfx->setValue(0.2f);
  sfx->sendActionsForControlEvents(UIControlEventValueChanged);
  // The stored volume is still the old one here, which shows that leaving the menu is what saves
  // it.
  ASSERT_FLOAT_EQ(NSUserDefaults::standardUserDefaults()->floatForKey("sfxVolume"), 0.5f);
  window_->sendKey(kEscape, false);
  settle();
  EXPECT_FLOAT_EQ(NSUserDefaults::standardUserDefaults()->floatForKey("sfxVolume"), 0.2f);
}

// What shows over a menu takes the keys first: a question answers Return with its OK and Escape
// with its Cancel, the share pane closes on Escape, and the menu beneath stays where it is.
TEST_F(MainMenu, KeysGoToWhatShowsOverTheMenu) {
  constexpr unsigned short kReturn = 36, kEscape = 53;
  layouts::installDialogLayouts();  // the questions' views
  // Gives the number of the open question, or -1. A dialog that is on its way out counts as
  // closed, even if the manager still holds it.
  const auto question = [] {
    const Ref<dialog> d = dialogManager::instance()->currentDialog();
    return d && !d->isClosing ? d->screen : -1;
  };
  const struct {
    const char* what;
    std::function<void(mainMenuViewController&)> show;
    int shown;  // the question, or -1 for the share pane
    unsigned short key;
    int menu;
    bool linkOpened;
  } cases[] = {
      {"Help, then WORD LIST", [](mainMenuViewController& m) { m.doHelp_HOME(); m.doWordList_ABOUT(); }, 12, kEscape, 3, false},
      {"Help, then WORD LIST", [](mainMenuViewController& m) { m.doHelp_HOME(); m.doWordList_ABOUT(); }, 12, kReturn, 3, true},
      {"a locked bonus game", [](mainMenuViewController& m) { m.doBonus_HOME(); m.doBonus1_BONUS(); }, 73, kEscape, 5, false},
      {"a locked bonus game", [](mainMenuViewController& m) { m.doBonus_HOME(); m.doBonus1_BONUS(); }, 73, kReturn, 5, false},
      {"the share pane", [](mainMenuViewController& m) { m.doShare_HOME(); }, -1, kEscape, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << ", key " << c.key);
    dialogManager::resetInstanceForTesting();
    menu_ = openMenu();
    c.show(*menu_);
    settle();
    ASSERT_EQ(question(), c.shown);
    // The share pane and a question are not up together in these cases: the pane shows exactly
    // when no question is expected.
    EXPECT_EQ(v(Slot::socialUiView)->isHidden(), c.shown >= 0);
    // The application's list of opened links keeps growing from case to case, so the check
    // compares with its length just before the key.
    const auto links = UIApplication::sharedApplication()->openedURLs().size();
    window_->sendKey(c.key, false);
    settle();
    EXPECT_EQ(question(), -1) << "the question is still open";
    EXPECT_TRUE(v(Slot::socialUiView)->isHidden()) << "the share pane is still open";
    EXPECT_EQ(menu_->curMenu(), c.menu) << "the menu beneath moved";
    const auto& opened = UIApplication::sharedApplication()->openedURLs();
    // Return opens the word list's link and Escape does not. The locked game's notice has no link
    // to open, so both keys merely close it.
    ASSERT_EQ(opened.size(), links + (c.linkOpened ? 1 : 0));
    if (c.linkOpened) {
      EXPECT_NE(opened.back().find("/wordlist/list"), std::string::npos) << opened.back();
    }
  }
}

// Command-Q asks the quit question from every screen, whatever shows over it; Escape answers
// the question's Cancel and leaves everything where it was.
TEST_F(MainMenu, CommandQAsksTheQuitQuestionWhateverShows) {
  constexpr unsigned short kQ = 12, kEscape = 53;
  layouts::installDialogLayouts();
  // A Game Center panel, as "Two-Player Matches" is.
  class Panel : public GKPanelController {
   public:
    // Counts the request and does not close the panel, so the panel stays up and can show whether
    // a second Escape reaches it.
    void cancelPanel() override { ++cancels; }
    int cancels = 0;
  };
  GKDialogController::sharedDialogController()->setParentWindow(window_);
  // One panel serves all the cases. It is presented by the last of them and is still up after the
  // loop.
  const auto panel = std::make_shared<Panel>();
  const struct {
    const char* what;
    std::function<void(mainMenuViewController&)> show;
  } cases[] = {
      {"the home menu", [](mainMenuViewController&) {}},
      {"the options", [](mainMenuViewController& m) { m.doOptions_HOME(); }},
      {"a content page", [](mainMenuViewController& m) { m.doHelp_HOME(); m.doTips_HELP(); }},
      {"the share pane", [](mainMenuViewController& m) { m.doShare_HOME(); }},
      {"the word list's question", [](mainMenuViewController& m) { m.doHelp_HOME(); m.doWordList_ABOUT(); }},
      {"a Game Center panel", [panel](mainMenuViewController&) {
         GKDialogController::sharedDialogController()->presentViewController(panel);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogManager::resetInstanceForTesting();
    menu_ = openMenu();
    c.show(*menu_);
    settle();
    // Menu, pane and dialog are noted before the keys, because the cases leave different things
    // showing.
    const int menu = menu_->curMenu();
    const bool pane = !v(Slot::socialUiView)->isHidden();
    const Ref<dialog> shown = dialogManager::instance()->currentDialog();
    // True means that Command is held. The key goes to the window, as a player's does, and not to
    // the menu.
    window_->sendKey(kQ, true);
    const Ref<UIAlertView> quit = UIAlertView::frontmostAlert();
    ASSERT_NE(quit, nullptr) << "Command-Q asked nothing";
    // The same tag as the alert that the menu's own quit button raises.
    EXPECT_EQ(quit->tag(), 3);
    EXPECT_EQ(quit->title(), "Quit VORLIX?");
    window_->sendKey(kEscape, false);
    EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
    EXPECT_EQ(menu_->curMenu(), menu);
    EXPECT_EQ(!v(Slot::socialUiView)->isHidden(), pane);
    // It must be the same dialog object and not on its way out: the Escape may reach the alert and
    // nothing under it.
    EXPECT_EQ(dialogManager::instance()->currentDialog(), shown);
    if (shown) {
      EXPECT_FALSE(shown->isClosing);
    }
    // Still 0 in the last case, with the panel up, since the alert took that Escape.
    EXPECT_EQ(panel->cancels, 0) << "the Escape that answered the question reached the panel";
  }
  // Escape on the panel, with the question gone, closes the panel as its Cancel does.
  window_->sendKey(kEscape, false);
  // The same panel under the same key, now that no alert lies over it. As cancelPanel here does
  // not close it, the panel is dismissed by hand below.
  EXPECT_EQ(panel->cancels, 1);
  GKDialogController::sharedDialogController()->dismiss();
}

// The reset cannot be undone: Return answers its alert's Cancel; only a click resets.
TEST_F(MainMenu, ReturnDoesNotConfirmTheReset) {
  constexpr unsigned short kReturn = 36;
  // One score that a reset would clear, so its count tells whether the game was reset.
  g_ResManager->highScores().records.push_back(std::make_shared<highScoreRecord>(100, 2, NSDate::date()));
  press(Act::doOptions_HOME);
  settle();
  press(Act::doResetGame_OPTIONS);
  ASSERT_NE(UIAlertView::frontmostAlert(), nullptr);
  window_->sendKey(kReturn, false);
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
  EXPECT_EQ(g_ResManager->highScores().records.size(), 1u) << "Return reset the game";
  press(Act::doResetGame_OPTIONS);
  ASSERT_NE(UIAlertView::frontmostAlert(), nullptr);
  // Button 1 is the one that resets; Return took the other, the Cancel.
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(1);
  EXPECT_TRUE(g_ResManager->highScores().records.empty());
}

TEST_F(MainMenu, LaunchStatsAndHighScoresLeadBackToStatistics) {
  for (bool highScores : {false, true}) {
    // Each way in gets a fresh menu, so nothing remembered from the first can lead the second
    // back.
    menu_ = openMenu();
    highScores ? menu_->launchHighScores() : menu_->launchStats();
    EXPECT_EQ(menu_->curMenu(), highScores ? 6 : 1);
    if (highScores) {
      // The high scores were opened without passing through the statistics menu, so
      // launchHighScores must itself set the menu to return to.
      press(Act::doBack_CONTENT);
      EXPECT_EQ(menu_->curMenu(), 1);
    }
  }
}

TEST_F(MainMenu, BusyBlocksTheStartsAndMostHomeButtonsButNotTheOthers) {
  // The touch-down sounds come from the buttons' own events, so real buttons are used here instead
  // of press.
  auto play = menu_->outlet<UIButton>(Slot::HOME_playButton);
  play->sendActionsForControlEvents(UIControlEventTouchDown);
  // The help button has no slot and is taken by its place, the third view of the home menu's
  // bottom bar. A view inserted before it would change which button this is.
  auto help = std::dynamic_pointer_cast<UIButton>(v(Slot::HOME_bottomView)->subviews()[2]);
  help->sendActionsForControlEvents(UIControlEventTouchDown);
  help->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The order matters: the slide begins inside the help handler, before the sound of the released
  // button.
  EXPECT_EQ(takeSounds(), (std::vector<std::string>{"playButtonDown.caf", "homeButtonDown.caf", "menuSlide.caf",
                                                    "homeButtonUp.caf"}));
  EXPECT_EQ(menu_->curMenu(), 3);
  press(Act::doHome_HELP);
  settle();

  // The handler is called directly with a notification of its own, so no match has to exist. It
  // leaves the menu busy.
  menu_->gameCenterMatchStartingUp(NSNotification("GC_STARTING_MATCH", {}, {}));
  EXPECT_TRUE(menu_->isBusy());
  takeSounds();
  takeEvents();
  // While busy, these actions do nothing: no sound, no event, no change of menu.
  for (Act a : {Act::doStats_HOME, Act::doOptions_HOME, Act::doHelp_HOME, Act::doAbout_HOME, Act::doPlay,
                Act::doMultiplayerCustomized})
    press(a);
  play->sendActionsForControlEvents(UIControlEventTouchDown);
  EXPECT_TRUE(takeSounds().empty());
  EXPECT_TRUE(takeEvents().empty());
  EXPECT_EQ(menu_->curMenu(), 0);
  // A start makes its board after a short delay, so the count is checked once that time has
  // passed.
  settle();
  EXPECT_EQ(CountingBoard::made, 0);
  press(Act::doInvitePlayers);  // no busy test: it runs (and logs nothing)
  press(Act::doPowerplant_HOME);
  // The power plant logs its event although the menu is busy, and the invitation before it added
  // none.
  EXPECT_EQ(takeEvents(), std::vector<std::string>{"Home_Powerplant"});
}

TEST_F(MainMenu, StartsAndTheTwoPlayerOverlays) {
  // The one-player button twice: one game.
  press(Act::doPlay);
  // The second press finds the menu busy from the first, so one sound is heard and one board made.
  press(Act::doPlay);
  EXPECT_EQ(takeSounds(), std::vector<std::string>{"playButtonUp.caf"});
  // The board is made after a short delay, not within the press.
  advance(0.2);
  EXPECT_EQ(CountingBoard::made, 1);
  // A one-player game selects preference set 5; the two-player game below selects set 3.
  EXPECT_EQ(g_ResManager->preferencesSelected, 5);

  // A locked sandbox shows its notice and logs its event; nothing starts.
  menu_ = openMenu();
  // The fresh menu is needed because the first is busy with its started game; the count starts
  // again with it.
  CountingBoard::made = 0;
  takeEvents();
  press(Act::doBonus1_BONUS);
  advance(0.2);
  EXPECT_EQ(CountingBoard::made, 0);
  // The event is logged although the game is locked, so it counts the wish to play and not the
  // game.
  EXPECT_EQ(takeEvents(), std::vector<std::string>{"Bonus_Sandbox_Launch"});
  ASSERT_NE(dialogManager::instance()->currentDialog(), nullptr);
  EXPECT_EQ(dialogManager::instance()->currentDialog()->screen, 73);

  // Starting, then aborted: the menu is usable again.
  menu_->gameCenterMatchStartingUp(NSNotification("GC_STARTING_MATCH", {}, {}));
  // The overlay exists from the first notification until the abort, which also ends the busy
  // state.
  ASSERT_NE(menu_->matchStartingView(), nullptr);
  menu_->gameCenterMatchAborted(NSNotification("GC_MATCH_ABORTED", {}, {}));
  EXPECT_EQ(menu_->matchStartingView(), nullptr);
  EXPECT_FALSE(menu_->isBusy());

  // "playMultiplayer" under the overlay starts the two-player game.
  menu_->gameCenterMatchStartingUp(NSNotification("GC_STARTING_MATCH", {}, {}));
  // Posted through the notification center, so this also tests that the menu listens for it. The
  // start goes ahead although the overlay has made the menu busy.
  NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo(
      "playMultiplayer", {}, Value(Dictionary{{Value("matchID"), Value("M-1")}}));
  advance(0.2);
  EXPECT_EQ(g_ResManager->preferencesSelected, 3);
  EXPECT_EQ(CountingBoard::made, 1);
}

TEST_F(MainMenu, BonusImagesFollowTheUnlocks) {
  // The flags stand in the buttons' order: the first unlocks the sandbox, the second the broken
  // game.
  g_ResManager->bonusModeEnabled = {true, false, false};
  menu_->setBonusButtons();
  const auto sandbox = menu_->outlet<UIButton>(Slot::BONUS_Button_1);
  const auto broken = menu_->outlet<UIButton>(Slot::BONUS_Button_2);
  // Compares the image objects themselves, so the lookup has to return the same object when asked
  // for a name again.
  EXPECT_EQ(sandbox->imageForState(UIControlStateNormal), UIImageMac::macImageNamed("shared-og-uni-btn-sandbox-off-active.png"));
  EXPECT_EQ(broken->imageForState(UIControlStateNormal),
            UIImageMac::macImageNamed("shared-og-uni-btn-brokenChallenge-off-inactive.png"));
}

TEST_F(MainMenu, TheWaitingSpinner) {
  menu_->showWaitingForMultiplayerSpinner();
  const auto scrim = menu_->scrim();
  ASSERT_NE(scrim, nullptr);
  // The second request comes 10 s after the first and does not start the time again: 10.5 s later,
  // 20.5 s from the first, the scrim is gone.
  advance(10);
  menu_->showWaitingForMultiplayerSpinner();
  EXPECT_EQ(menu_->scrim(), scrim) << "one scrim, reused";
  advance(10.5);
  EXPECT_EQ(scrim->superview(), nullptr) << "the first timer hides it";
  menu_->showWaitingForMultiplayerSpinner();
  g_ResManager->setHasInternetAccess(false);
  // No time passes between losing access and this check, so the menu hides the scrim at once.
  EXPECT_EQ(scrim->superview(), nullptr) << "hidden when access goes";
  menu_->showWaitingForMultiplayerSpinner();
  EXPECT_EQ(scrim->superview(), nullptr) << "not shown offline";
}

TEST_F(MainMenu, OptionsApplyAtOnceAndAreSavedOnLeaving) {
  auto d = NSUserDefaults::standardUserDefaults();
  press(Act::doOptions_HOME);
  auto sfx = menu_->outlet<UISlider>(Slot::sfxVolSlider);
  sfx->setValue(0.2f);
  // The live volume changes with the slider; the stored one waits until the menu is left, so a
  // long drag does not write at each step.
  sfx->sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_FLOAT_EQ(g_ResManager->sfxVolume, 0.2f);
  EXPECT_FLOAT_EQ(d->floatForKey("sfxVolume"), 0.5f) << "not saved yet";
  press(Act::doHome_OPTIONS);
  EXPECT_FLOAT_EQ(d->floatForKey("sfxVolume"), 0.2f);

  // The button is hidden on the desktop, but its handler still works. The event is sent to it
  // directly, once to turn the setting on and once to turn it off.
  auto noDim = menu_->outlet<UIButton>(Slot::noScreenDimButton);
  noDim->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(g_ResManager->noScreenDim);
  // The system's idle timer follows the setting at once, in both directions.
  EXPECT_TRUE(UIApplication::sharedApplication()->isIdleTimerDisabled());
  noDim->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_FALSE(g_ResManager->noScreenDim);
  EXPECT_FALSE(UIApplication::sharedApplication()->isIdleTimerDisabled());

  menu_->outlet<UIButton>(Slot::gameCenterButton)->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The fixture registers this setting as true, so the first click turns it off, and it is stored
  // without leaving the menu.
  EXPECT_FALSE(d->boolForKey("wantsGameCenter"));
}

// Reactivating the tutorials changes nothing on the screen: the player is told it worked. The
// boxes the player ticked or unticked are forgotten, all but the toxic-tile warning's.
TEST_F(MainMenu, ReactivatingTheTutorialsSaysSo) {
  auto d = NSUserDefaults::standardUserDefaults();
  // The boxes hold 2 or 1, and both kinds of answer are to be forgotten.
  for (const char* key : {"checkbox_1swapRemaining", "checkbox_taptap", "checkbox_toxictile3wordsformed"})
    d->setInteger_forKey(2, key);
  d->setInteger_forKey(1, "checkbox_launchTutorial");
  press(Act::doOptions_HOME);
  press(Act::doReactivateTutorial_OPTIONS);
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Tutorials Back On");
  // Looks at the stored keys after the alert is gone, so the clearing may happen before or after
  // the answer.
  alert->dismissWithClickedButtonIndex(0);
  for (const char* key : {"checkbox_1swapRemaining", "checkbox_taptap", "checkbox_launchTutorial"})
    EXPECT_TRUE(d->objectForKey(key).isNull()) << key;
  // The toxic-tile warning keeps its 2, though its key begins like the others; clearing by the
  // common beginning alone would take it too.
  EXPECT_EQ(d->integerForKey("checkbox_toxictile3wordsformed"), 2);
}

TEST_F(MainMenu, TheResetKeepsOnlyWhatItMust) {
  auto d = NSUserDefaults::standardUserDefaults();
  // "gigawattsBonus" begins with the kept name "gigawatts" and must still go, so the reset has to
  // compare whole names.
  for (const char* key : {"xxWebKitxx", "gigawatts", "currentVersion", "gigawattsBonus", "powerPlantPurchases"})
    d->setObject_forKey(Value(std::string("kept?")), key);
  d->setFloat_forKey(0.1f, "sfxVolume");
  g_ResManager->bonusModeEnabled = {true, true, true};
  g_ResManager->highScores().records.push_back(std::make_shared<highScoreRecord>(100, 2, NSDate::date()));
  menu_->resetGame();
  for (const char* key : {"xxWebKitxx", "gigawatts", "currentVersion", "powerPlantPurchases"})
    EXPECT_FALSE(d->objectForKey(key).isNull()) << key;
  EXPECT_TRUE(d->objectForKey("gigawattsBonus").isNull());
  // The stored 0.1 is gone and the registered fallback of 0.5 is read again. The slider below has
  // to be set to it as well.
  EXPECT_FLOAT_EQ(g_ResManager->sfxVolume, 0.5f);
  EXPECT_FLOAT_EQ(menu_->outlet<UISlider>(Slot::sfxVolSlider)->value(), 0.5f);
  // An array with empty braces holds three false flags, so the bonus games are locked again.
  EXPECT_EQ(g_ResManager->bonusModeEnabled, (std::array<bool, 3>{}));
  EXPECT_TRUE(g_ResManager->highScores().records.empty());
  EXPECT_FALSE(menu_->outlet<UIButton>(Slot::gameCenterButton)->isSelected());
}

TEST_F(MainMenu, HighScoresAndStatisticsTables) {
  // With no scores recorded, the table still has its rows and labels, with empty texts.
  menu_->buildHighScoreView();
  menu_->showContent(0);
  for (const auto& row : menu_->highScoreTable())
    for (const auto& label : row) EXPECT_EQ(label->text(), "");
  clock_->set(NSDate::dateWithTimeIntervalSince1970(1362744000).timeIntervalSinceReferenceDate());  // 8 March 2013, noon UTC
  // Added after the clock is set, because each record takes its date from it.
  for (int score : {300, 200, 100})
    g_ResManager->highScores().records.push_back(std::make_shared<highScoreRecord>(score, 3, NSDate::date()));
  // The table is filled when it is built, so new records show after another build.
  menu_->buildHighScoreView();
  menu_->showContent(0);
  const auto& table = menu_->highScoreTable();
  EXPECT_EQ(table[0][0]->text(), "300");
  // Month, day and year without leading zeros. The fixed time is noon UTC, so zones less than 12
  // hours away have the same day.
  EXPECT_EQ(table[2][2]->text(), "3/8/2013");
  EXPECT_EQ(table[3][0]->text(), "");
  // The right column starts at rank 6, 530 points further right.
  EXPECT_DOUBLE_EQ(table[5][0]->frame().origin.x - table[0][0]->frame().origin.x, 530);

  for (bool historical : {false, true}) {
    menu_->buildStatsView(historical);
    const auto& rows = menu_->statsTable(historical);
    ASSERT_EQ(rows.size(), historical ? 21u : 10u);
    // Rows fill the left column first: 10 of the 21 historical rows, with 11 on the right, or 5
    // and 5 for the previous game.
    const std::size_t left = historical ? 10 : 5;
    EXPECT_LT(rows[left - 1][0]->frame().origin.x, rows[left][0]->frame().origin.x);
    // The first row of the right column starts again at the top of the page, at y = 13.
    EXPECT_DOUBLE_EQ(rows[left][0]->frame().origin.y, 13);
    auto scroll = std::dynamic_pointer_cast<UIScrollView>(rows[0][0]->superview());
    ASSERT_NE(scroll, nullptr);
    EXPECT_DOUBLE_EQ(scroll->contentSize().height, historical ? 453 : 313);
  }
}

// A picture drawn alone at its view's size, on nothing.
struct DrawnAlone {
  // The view is needed only while it is drawn and goes when the constructor ends; the pixels stay
  // in the renderer. Nothing is drawn behind the picture, so a pixel's alpha is the picture's own.
  DrawnAlone(const Ref<UIImage>& picture, CGSize size)
      : renderer(static_cast<int>(size.width), static_cast<int>(size.height)) {
    auto view = UIImageView::create(CGRectMake(0, 0, size.width, size.height));
    view->setImage(picture);
    renderer.renderAll(*view);
  }
  UIRenderer renderer;
};

// The picture a panel's view shows (a button's for its normal state).
Ref<UIImage> pictureOf(const UIView& view) {
  // Other kinds of view, such as a slider, give null, and the caller treats them as controls
  // without a picture.
  if (const auto* image = dynamic_cast<const UIImageView*>(&view)) return image->image();
  if (const auto* button = dynamic_cast<const UIButton*>(&view)) return button->imageForState(UIControlStateNormal);
  return nullptr;
}
// The name the layout gives a picture, whichever resolution of it was loaded.
std::string nameOf(const UIImage& picture) {
  std::string name = picture.bundleName();
  if (const auto twin = name.find("@2x"); twin != std::string::npos) name.erase(twin, 3);
  return name;
}

// The options and about menus lay their captions, sliders, buttons and the copyright line on
// one dark plate: each must lie on the plate itself, a point clear of its rim (not on its edge,
// nor on the shadow or the clear room round it in the picture), and the lettering of the
// captions must stand out from the plate under it.
TEST_F(MainMenu, TheOptionsAndAboutTextsStandOnTheirPlate) {
  // The plate is known by its picture, as it has no slot.
  constexpr const char* kPlate = "wv-ui-ipad-vert-menu-btn-bg-1.png";
  const struct {
    Act open;
    Slot panel;
    std::vector<const char*> mustShow;
  } menus[] = {
      {Act::doOptions_HOME, Slot::OPTIONS_centerView,
       {"wv-ui-ipad-vert-menu-options-sfx-vol.png", "wv-ui-ipad-vert-menu-options-btn-reset.png"}},
      {Act::doAbout_HOME, Slot::ABOUT_centerView, {"wv-ui-ipad-vert-menu-home-copyright.png"}},
  };
  // Pictures of lettering alone on a clear ground.
  const std::set<std::string> lettering = {"wv-ui-ipad-vert-menu-options-sfx-vol.png",
                                           "wv-ui-ipad-vert-menu-options-ambience-vol.png",
                                           "options-menu-disable-game-center-label.png",
                                           "wv-ui-ipad-vert-menu-home-copyright.png"};
  for (const auto& m : menus) {
    SCOPED_TRACE(static_cast<int>(m.open));
    press(m.open);
    settle();
    const UIView& panel = *v(m.panel);
    Ref<UIView> plate;
    for (const auto& child : panel.subviews())
      if (const auto p = pictureOf(*child); p && nameOf(*p) == kPlate) plate = child;
    ASSERT_NE(plate, nullptr);
    const CGRect plateFrame = plate->frame();
    // Drawn at the size it has in the panel, so a point in the panel, less the plate's origin, is
    // a pixel here.
    const DrawnAlone drawnPlate(pictureOf(*plate), plateFrame.size);
    // The plate's own body is opaque; its shadow and the room round it are not.
    auto onPlate = [&](CGRect r) {
      // Tests the rectangle and a ring of one pixel round it. A control from 10 to 30 covers
      // pixels 10 to 29, and the loop runs from 9 to 30, so a control on the rim fails.
      for (int y = static_cast<int>(r.origin.y - plateFrame.origin.y) - 1;
           y <= static_cast<int>(std::ceil(r.origin.y + r.size.height - plateFrame.origin.y)); ++y)
        for (int x = static_cast<int>(r.origin.x - plateFrame.origin.x) - 1;
             x <= static_cast<int>(std::ceil(r.origin.x + r.size.width - plateFrame.origin.x)); ++x)
          if (drawnPlate.renderer.pixelAt(x, y).alpha < 0.95) return false;
      return true;
    };
    std::vector<std::string> shown;
    for (const auto& child : panel.subviews()) {
      // The plate is not compared with itself, and hidden controls may lie anywhere.
      if (child == plate || child->isHidden()) continue;
      const Ref<UIImage> picture = pictureOf(*child);
      const std::string name = picture ? nameOf(*picture) : "a control";
      shown.push_back(name);
      EXPECT_TRUE(onPlate(child->frame())) << name << " stands on the plate";
      // The contrast check applies to pictures of bare lettering. Buttons and sliders bring a
      // ground of their own and need only lie on the plate.
      if (!picture || !lettering.count(name)) continue;
      // The lettering's colour: the picture's opaque pixels, against the plate drawn under it.
      const DrawnAlone drawn(picture, child->frame().size);
      // The ink is averaged over nearly opaque pixels, since the soft edges of the letters would
      // mix in the clear ground.
      const CGColor ink = legibility::meanColourIn(drawn.renderer, child->bounds(), 0.9);
      EXPECT_GE(legibility::contrastRatio(ink, legibility::meanColourUnder(*window_, *child)), 3.0) << name;
    }
    // Without this the loop could pass with a caption missing altogether.
    for (const char* name : m.mustShow) EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
  }
}

// The support mail, which no button of the desktop's menu offers, called as the handler: written
// to the support address when the desktop has mail; without, it logs why and the menu stays as
// it was.
TEST_F(MainMenu, TheSupportMailWithAndWithoutMail) {
  menu_->doSendSupportEmail(nullptr);
  auto composer = std::dynamic_pointer_cast<MFMailComposeViewController>(menu_->modalViewController());
  ASSERT_NE(composer, nullptr);
  // The subject is percent-encoded: %20 is a space and %3A a colon, which makes "Support Request:
  // ".
  EXPECT_NE(composer->mailtoURL().find("?subject=Support%20Request%3A%20"), std::string::npos) << composer->mailtoURL();
  // The first composer has to go, or the check for none after the second call would find it.
  menu_->dismissModalViewControllerAnimated(false);

  // The variable makes the desktop seem to have no mail. It is set for this one call and removed
  // again before the checks, so later tests have mail.
  setenv("VORLIX_MAIL_ABSENT", "1", 1);
  testing::internal::CaptureStderr();
  menu_->doSendSupportEmail(nullptr);
  const std::string logged = testing::internal::GetCapturedStderr();
  unsetenv("VORLIX_MAIL_ABSENT");
  EXPECT_EQ(menu_->modalViewController(), nullptr);
  EXPECT_NE(logged.find("the support mail is not written"), std::string::npos) << logged;
}

// The scoring rules, which no button of the desktop's menu offers, called as the handler: the
// scoring tutorial opens and the event is logged, also while a game start is under way.
TEST_F(MainMenu, TheScoringRulesOpenEvenWhileBusy) {
  // Puts the menu into the state that blocks the game starts and the menu changes, before the
  // handler is called.
  menu_->gameCenterMatchStartingUp(NSNotification("GC_STARTING_MATCH", {}, {}));
  ASSERT_TRUE(menu_->isBusy());
  takeEvents();
  menu_->doScoring_HOME();
  EXPECT_EQ(takeEvents(), std::vector<std::string>{"Home_Scoring"});
  ASSERT_NE(dialogManager::instance()->currentDialog(), nullptr);
  EXPECT_EQ(dialogManager::instance()->currentDialog()->screen, 61);
}

// The tips and the credits share one scroll view; each opens at its top.
TEST_F(MainMenu, EveryContentPageOpensAtItsTop) {
  // Enough tips to make the page far longer than the view, so there is something to scroll.
  g_ResManager->tipList.assign(80, "Swap two tiles to weld a word.");
  const auto scroll = std::dynamic_pointer_cast<UIScrollView>(v(Slot::CONTENT_scrollView));
  ASSERT_NE(scroll, nullptr);
  // Both orders are run, as either page could leave its offset to the other. `page` is scrolled
  // and `back` is the page opened after it.
  for (const auto& [page, back] : {std::pair{Act::doTips_HELP, Act::doCredits_ABOUT}, std::pair{Act::doCredits_ABOUT, Act::doTips_HELP}}) {
    press(page);
    settle();
    // Nearly at the end of the content, an offset that would be plain to see if it were kept.
    scroll->setContentOffset(CGPointMake(0, scroll->contentSize().height - 10));
    press(Act::doBack_CONTENT);
    settle();
    press(back);
    settle();
    EXPECT_EQ(scroll->contentOffset().y, 0) << "after scrolling page " << static_cast<int>(page);
  }
}

// Every line of the tables shows whole, in capitals: a late date, the longest titles and a
// best word kept in lower case.
TEST_F(MainMenu, TheTablesShowEveryTextWholeInCapitals) {
  clock_->set(NSDate::dateWithTimeIntervalSince1970(1798027200).timeIntervalSinceReferenceDate());  // 23 December 2026, noon UTC
  // A seven-digit score and a two-digit level make wide texts, and the date has two digits for
  // both month and day.
  g_ResManager->highScores().records.push_back(std::make_shared<highScoreRecord>(1234567, 15, NSDate::date()));
  menu_->buildHighScoreView();
  menu_->showContent(0);
  EXPECT_EQ(menu_->highScoreTable()[0][2]->text(), "12/23/2026");
  for (const auto& row : menu_->highScoreTable())
    for (const auto& label : row) EXPECT_TRUE(legibility::textFits(*label)) << label->text();

  // One set of statistics for each table, both with the same best word, so each table has a line
  // for it.
  for (const bool historic : {false, true}) {
    auto stats = std::make_shared<statsModel>();
    stats->gameType = 5;
    stats->isHistoric = historic;
    stats->stat_highestScoredWord = 180;
    // Given in lower case, so the capitals in the table must come from the menu.
    stats->setStat_highestScoredWordString("quagmire");
    playerManager::instance()->localPlayer()->stats.push_back(stats);
  }
  for (const bool historical : {false, true}) {
    menu_->buildStatsView(historical);
    menu_->showContent(historical ? 2 : 1);
    bool bestWord = false;
    for (const auto& row : menu_->statsTable(historical)) {
      const std::string& title = row[0]->text();
      // Stays true once found; the word may stand in any row.
      bestWord = bestWord || title == "BEST WORD: QUAGMIRE";
      // A search for lower-case letters that finds none returns npos.
      EXPECT_EQ(title.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << title;
      // The title and the values beside it are both measured, as a long value can be cut as well.
      for (const auto& label : row) EXPECT_TRUE(legibility::textFits(*label)) << label->text();
    }
    EXPECT_TRUE(bestWord) << historical;
  }
}

TEST_F(MainMenu, Tips) {
  g_ResManager->tipList = {"One.", "Two."};
  // Two line breaks follow each tip, the last one included, and an empty list gives an empty text.
  EXPECT_EQ(menu_->createTips(), "One.\n\nTwo.\n\n");
  g_ResManager->tipList.clear();
  EXPECT_EQ(menu_->createTips(), "");
}

TEST_F(MainMenu, LinksCheckTheInternetWhereTheyMust) {
  g_ResManager->setHasInternetAccess(false);
  const auto before = UIApplication::sharedApplication()->openedURLs().size();
  // Each of these needs the internet and must raise an alert instead of opening its link.
  for (Act a : {Act::doNews, Act::doTutorial_HELP, Act::doMoreGames_HOME, Act::doBrellisGames_ABOUT, Act::doGift_HOME,
                Act::doLeaderBoard_STATS}) {
    press(a);
    ASSERT_NE(UIAlertView::frontmostAlert(), nullptr) << static_cast<int>(a);
    // The alert is closed before the next press, so the next one found is new and not left over.
    UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(0);
  }
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().size(), before);
  // These four open their links without asking about access. Their order gives the places `before`
  // to `before` + 3 used below.
  press(Act::doPromoVideo_HOME);
  press(Act::doRateApp);
  menu_->doStore_HOME();
  menu_->doFeedBackForm();
  const auto& opened = UIApplication::sharedApplication()->openedURLs();
  // Asserted before the list is indexed, so a missing link ends the test here.
  ASSERT_EQ(opened.size(), before + 4);
  EXPECT_NE(opened[before].find("/watch?v="), std::string::npos);
  EXPECT_NE(opened[before + 1].find("/us/app/v.o.r.l.i.x./id"), std::string::npos);
  EXPECT_NE(opened[before + 3].find("/WordVorlix/survey.html"), std::string::npos);
}

TEST_F(MainMenu, NewsTiming) {
  auto d = NSUserDefaults::standardUserDefaults();
  // The fixture's menu found no date stored: it asked, and stored the date at the start.
  EXPECT_NE(menu_->newsConnection(), nullptr);
  // Asking stores the time at once, without waiting for an answer.
  EXPECT_TRUE(d->objectForKey("LAST_UPDATED_ETAG_DATE_DEFAULTS_KEY").isDate());
  struct Case {
    Value stored;
    bool asks;
  };
  // The limit lies at 36000 s, ten hours: one hour is too soon and 36001 s is just enough. A
  // stored value that is not a date brings no request, unlike a missing one.
  const Case cases[] = {{Value(NSDate::dateWithTimeIntervalSinceNow(-3600)), false},
                        {Value(NSDate::dateWithTimeIntervalSinceNow(-36001)), true},
                        {Value(std::string("yesterday")), false}};
  for (const auto& c : cases) {
    d->setObject_forKey(c.stored, "LAST_UPDATED_ETAG_DATE_DEFAULTS_KEY");
    // The decision is made while a menu is opened, so each stored value needs a new one.
    menu_ = openMenu();
    EXPECT_EQ(menu_->newsConnection() != nullptr, c.asks);
  }
  // The badge: hidden exactly when the tags are equal.
  for (const char* header : {"ETag", "Etag"}) {
    // The answer is passed straight to the handler, so no server is needed. The tag is stored as
    // it came, with its quotation marks.
    menu_->connectionResponse(std::make_shared<NSHTTPURLResponse>(nullptr, 200, HTTPHeaderFields{{header, "\"v1\""}}));
    EXPECT_EQ(d->stringForKey("LAST_UPDATED_ETAG_DEFAULTS_KEY"), "\"v1\"") << header;
  }
  EXPECT_TRUE(menu_->newsBadgeShown());
  // Marks the newest tag as seen, which makes the two equal and hides the badge until a different
  // tag arrives.
  menu_->bumpLastViewedNewsEtag();
  EXPECT_FALSE(menu_->newsBadgeShown());
  menu_->connectionResponse(std::make_shared<NSHTTPURLResponse>(nullptr, 200, HTTPHeaderFields{{"ETag", "v2"}}));
  EXPECT_TRUE(menu_->newsBadgeShown());
}

TEST_F(MainMenu, AReplacedMenuStartsNoSecondGame) {
  // Keeps the replaced menu alive past openMenu, so its request can be looked at before it goes.
  auto old = menu_;
  menu_ = openMenu();
  EXPECT_EQ(old->newsConnection(), nullptr) << "its news request cancelled when it left";
  // A weak reference does not keep the menu alive; it shows whether the reset below released the
  // last owner.
  WeakRef<mainMenuViewController> gone = old;
  old.reset();
  EXPECT_TRUE(gone.expired()) << "nothing keeps a replaced menu alive";
  // Two listening menus would make two boards; one board shows that the replaced menu no longer
  // answers.
  NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo("playMultiplayer", {}, Value(Dictionary{}));
  advance(0.2);
  EXPECT_EQ(CountingBoard::made, 1);
}

TEST_F(MainMenu, QuitAlertAndSocialOverlay) {
  press(Act::doExit);
  auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->tag(), 3);
  // Button 0 is the Cancel: the alert goes and the program runs on.
  alert->dismissWithClickedButtonIndex(0);
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);

  press(Act::doShare_HOME);
  EXPECT_FALSE(v(Slot::socialUi_ShareView)->isHidden());
  // The last subview is the frontmost, so opening the pane has brought it before the menus.
  EXPECT_EQ(v(Slot::subview)->subviews().back(), v(Slot::socialUiView));
  press(Act::doFacebook_HOME);
  EXPECT_FALSE(v(Slot::socialUi_FacebookView)->isHidden());
  EXPECT_TRUE(v(Slot::socialUi_ShareView)->isHidden());
  // A second press of the same action closes the pane, which then goes back to the first place,
  // behind the background.
  press(Act::doFacebook_HOME);
  EXPECT_TRUE(v(Slot::socialUiView)->isHidden());
  EXPECT_EQ(v(Slot::subview)->subviews().front(), v(Slot::socialUiView));
}

// The menu hears fbManager's login answers while it is shown, and only while it lives: the login
// button's picture, publishing and the like view follow them, and the button's own flag chooses
// between logging in and out.
TEST_F(MainMenu, FacebookLoginStateReachesTheSocialPane) {
  // The menu reaches the login state through this installed object, so it comes before the rest.
  EconomySocial::install(std::make_shared<GameEconomySocial>());
  auto manager = fbManager::instance();
  // The cast gives the address of the delegate part of the menu, which need not be the address of
  // the menu object itself.
  EXPECT_EQ(manager->delegate().get(), static_cast<FBManagerDelegate*>(menu_.get()));
  const auto login = menu_->outlet<FBLoginButton>(Slot::fbButton);
  ASSERT_NE(login, nullptr);
  // Checks the pane as a whole, since the pictures, the publish button and the like view have to
  // change together with the login state.
  auto expectPane = [&](bool loggedIn, const char* normal, const char* pressed) {
    const Ref<UIImage> normalImage = UIImage::imageNamed(std::string("FBConnect.bundle/images/") + normal);
    ASSERT_NE(normalImage, nullptr) << normal;
    EXPECT_EQ(login->isLoggedIn(), loggedIn);
    EXPECT_EQ(login->imageForState(UIControlStateNormal), normalImage);
    EXPECT_EQ(login->imageView()->image(), normalImage);
    EXPECT_EQ(login->imageForState(UIControlStateHighlighted | UIControlStateSelected),
              UIImage::imageNamed(std::string("FBConnect.bundle/images/") + pressed));
    EXPECT_EQ(login->currentTitle(), "") << "the picture carries the words";
    EXPECT_EQ(menu_->outlet<UIButton>(Slot::publishButton)->isEnabled(), loggedIn);
    EXPECT_EQ(v(Slot::webView)->isHidden(), !loggedIn);
  };
  expectPane(false, "LoginNormal.png", "LoginPressed.png");

  takeEvents();
  press(Act::fbButtonClick);
  ASSERT_NE(manager->facebook()->loginDialog(), nullptr) << "logged out: the click logs in";
  // Closes the dialog without a login, so the manager stays logged out for the next part.
  manager->facebook()->loginDialog()->dismiss(false);
  EXPECT_EQ(takeEvents(), std::vector<std::string>{"Home_FBLogin"});

  // The power plant, opened over the menu, takes the delegate and keeps it after closing; a
  // login finished meanwhile still shows when the pane is opened.
  press(Act::doPowerplant_HOME);
  // The plant's view is the delegate from here on, so the menu would not hear of a login.
  const auto plant = gigawattManager::instance()->ppView();
  EXPECT_EQ(manager->delegate().get(), static_cast<FBManagerDelegate*>(plant.get()));
  plant->done();
  // A token with a date in the future makes a valid session. No login answer is sent, so the menu
  // has to look at the state for itself.
  manager->facebook()->setAccessToken("T");
  manager->facebook()->setExpirationDate(NSDate::dateWithTimeIntervalSinceNow(3600));
  press(Act::doFacebook_HOME);
  // Opening the pane takes the delegate back and brings the controls up to date in the same step.
  EXPECT_EQ(manager->delegate().get(), static_cast<FBManagerDelegate*>(menu_.get()));
  expectPane(true, "LogoutNormal.png", "LogoutPressed.png");

  press(Act::fbButtonClick);
  EXPECT_FALSE(manager->isLoggedIn()) << "logged in: the click logs out";
  expectPane(false, "LoginNormal.png", "LoginPressed.png");

  press(Act::doFollowTwitter);
  press(Act::doPublishFeed);
  // The events since the last take, in the order of the presses. Closing the power plant and
  // setting the token log nothing.
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Home_Powerplant", "Home_Facebook", "Home_FBLogin", "Home_Twitter",
                                                     "Home_PublishFeed"}));

  // The window and the fixture each hold the menu. With both gone the manager's delegate reads
  // null, so it did not keep the menu alive.
  window_->setRootViewController(nullptr);
  menu_.reset();
  EXPECT_EQ(manager->delegate(), nullptr);
}

// Every menu, the content pages, both overlays, the social overlay and the quit alert, written
// to the review folder; on each, every label shown stands out.
TEST_F(MainMenu, Pictures) {
  // Settles first, so no picture catches a slide halfway, and fails with the name of the picture
  // if a label is hard to read.
  auto shot = [&](const std::string& name) {
    settle();
    const LabelsOnPicture labels = renderForReview(*window_, "menu-" + name + ".png");
    EXPECT_EQ(labels.unreadable, std::vector<std::string>{}) << name;
    return labels.checked;
  };
  g_ResManager->tipList = {"Swap two tiles to weld a word.", "Longer words earn more."};
  g_ResManager->highScores().records.push_back(std::make_shared<highScoreRecord>(12345, 7, NSDate::date()));
  shot("home");
  // The entries follow on from one another: each begins on the screen the last one left, hence the
  // steps back at their start. Taking one out needs the next one's way to be mended.
  const std::pair<const char*, std::vector<Act>> steps[] = {
      {"stats", {Act::doStats_HOME}},
      {"highscores", {Act::doHighScores_STATS}},
      {"previous", {Act::doBack_CONTENT, Act::doPrevious_STATS}},
      {"historical", {Act::doBack_CONTENT, Act::doHistorical_STATS}},
      {"options", {Act::doBack_CONTENT, Act::doHome_STATS, Act::doOptions_HOME}},
      {"help", {Act::doHome_OPTIONS, Act::doHelp_HOME}},
      {"tips", {Act::doTips_HELP}},
      {"about", {Act::doBack_CONTENT, Act::doHome_HELP, Act::doAbout_HOME}},
      {"credits", {Act::doCredits_ABOUT}},
      {"share", {Act::doBack_CONTENT, Act::doHome_ABOUT, Act::doShare_HOME}},
      {"facebook", {Act::doFacebook_HOME}},
  };
  for (const auto& [name, actions] : steps) {
    for (Act a : actions) {
      press(a);
      // Settled after each action, not just before the picture, so an action does not meet a slide
      // that is still running.
      settle();
    }
    shot(name);
  }
  fbManager::instance()->facebook()->setAccessToken("T");
  fbManager::instance()->facebook()->setExpirationDate(NSDate::dateWithTimeIntervalSinceNow(3600));
  // The pane is closed and opened again because opening is what makes it read the login state that
  // was just set.
  press(Act::doCloseSocial_HOME);
  press(Act::doFacebook_HOME);
  shot("facebook-loggedin");
  press(Act::doCloseSocial_HOME);
  menu_->showWaitingForMultiplayerSpinner();
  shot("spinner");
  // Each overlay is taken down before the next is put up, so the pictures do not show two at once.
  menu_->hideWaitingForMultiplayerSpinner();
  menu_->gameCenterMatchStartingUp(NSNotification("GC_STARTING_MATCH", {}, {}));
  shot("match-starting");
  menu_->gameCenterMatchAborted(NSNotification("GC_MATCH_ABORTED", {}, {}));
  press(Act::doExit);
  shot("quit");
}

// With Game Center's manager running on a store of its own: the your-turn badge follows the
// count of matches waiting, and every new menu observes it afresh.
TEST_F(MainMenu, TheYourTurnBadgeFollowsTheCount) {
  // The variable is set before the manager starts, so that its store is the file in this test's
  // folder. setenv copies the text, so the temporary path may go.
  setenv("VORLIX_GC_STORE", (folder_ / "gc.sqlite").c_str(), 1);
  GameCenterManager::initialize();
  // The fixture's menu was opened before there was a manager to observe, so a new one is needed.
  menu_ = openMenu();
  const auto badge = v(Slot::multiplayerYourTurn);
  EXPECT_TRUE(badge->isHidden());
  g_GCManager->setMatchesWaitingForMe(2);
  EXPECT_FALSE(badge->isHidden());
  g_GCManager->setMatchesWaitingForMe(0);
  EXPECT_TRUE(badge->isHidden());
  // Both owners let go, so the menu is gone when the count next changes.
  menu_.reset();
  window_->setRootViewController(nullptr);
  g_GCManager->setMatchesWaitingForMe(1) /* no menu left to answer: must not crash */;
  // The manager ends before its store is closed; the shared helpers are reset and the variable
  // removed, so a later test does not meet this store or these objects.
  GameCenterManager::end();
  GKService::shared().closeStore();
  GameKitHelper::resetSharedForTesting();
  GKAchievementHandler::resetForTesting();
  unsetenv("VORLIX_GC_STORE");
}

// An achievement's banner slides over the screen the window shows, never on the screen holder
// the intro left (out of the window once the menu is up).
TEST_F(MainMenu, AnAchievementsBannerShowsOverTheMenu) {
  // Starts from an empty queue, so the count of one below is this banner alone.
  GKAchievementHandler::resetForTesting();
  GKAchievementHandler::defaultHandler()->notifyAchievementTitle_andMessage("Namesake", "well done");
  const auto& queue = GKAchievementHandler::defaultHandler()->queue();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue.front()->superview(), menu_->view());
  GKAchievementHandler::resetForTesting();
}

// The tell-a-friend mail goes through the settings object's composer: every answer dismisses
// it, and sent mails are counted.
TEST_F(MainMenu, MailAndTheHighScoreView) {
  const int before = g_ResManager->counters.numFriendsInvitedCum;
  // One cancelled mail and two sent ones: the counter must rise by 2, while the composer is
  // dismissed all three times.
  for (MFMailComposeResult result : {MFMailComposeResultCancelled, MFMailComposeResultSent, MFMailComposeResultSent}) {
    press(Act::doTellFriends);
    auto composer = std::dynamic_pointer_cast<MFMailComposeViewController>(menu_->modalViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->mailComposeDelegate(), g_ResManager);
    // Calls the delegate's method as the composer would when the player is done.
    g_ResManager->mailComposeController_didFinishWithResult_error(composer.get(), result, nullptr);
    EXPECT_EQ(menu_->modalViewController(), nullptr) << "dismissed";
  }
  EXPECT_EQ(g_ResManager->counters.numFriendsInvitedCum, before + 2);

  // A field that held the keys before the mail gives them back to the menu.
  auto field = UITextField::create(CGRectMake(0, 0, 100, 30));
  // The field must be in the window to take the keyboard, so it is put into the menu's view.
  menu_->view()->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  press(Act::doTellFriends);
  auto composer = std::dynamic_pointer_cast<MFMailComposeViewController>(menu_->modalViewController());
  ASSERT_NE(composer, nullptr);
  g_ResManager->mailComposeController_didFinishWithResult_error(composer.get(), MFMailComposeResultSent, nullptr);
  // Typed through the window, so the text goes to whoever has the keyboard. The field stays empty
  // because the menu took it back on dismissal.
  window_->sendText("7");
  EXPECT_TRUE(menu_->isFirstResponder()) << "the keys reach the menu";
  EXPECT_EQ(field->text(), "");

  auto holder = UIViewController::create();
  holder->setView(UIView::create(CGRectMake(0, 0, 1440, 810)));
  // The high scores are shown over the delegate's current controller, so a plain one is put there
  // to stand under them.
  delegate_->setViewController(holder);
  g_ResManager->showHighScores();
  ASSERT_NE(g_ResManager->highScoreView, nullptr);
  EXPECT_EQ(g_ResManager->highScoreView->superview(), holder->view());
  g_ResManager->closeHighScoreView();
  // Closing takes the view off the screen, but the settings object keeps its reference, which is
  // why it can still be asked here.
  EXPECT_EQ(g_ResManager->highScoreView->superview(), nullptr);
}

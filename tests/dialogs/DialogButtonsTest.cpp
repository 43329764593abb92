// Every button of every screen, clicked as a player would: each screen opens with the game's own
// layout and a params fixture, each of its controls is clicked in turn on a fresh copy of the
// screen, and the click must reach the actions the screens offer, with each action's events,
// click sound, call into the game or a neighbour, follow-up screen and close.
#include <algorithm>
#include <map>
#include <set>

#include "ScreensFixture.h"
#include "UIAlertView.h"
#include "UISlider.h"
#include "UIViewAnimator.h"
#include "dialogs/DialogSound.h"
#include "economy/gigawattManager.h"
#include "economy/powerPlantView.h"
#include "model/ResourceManager.h"
#include "common/AnalyticsFacade.h"
#include "sound/SoundFacade.h"

using namespace dialogtest;

namespace {
using A = DialogAction;

// Which screens offer which action.
struct Offer {
  DialogAction action;
  std::vector<int> screens;
};
std::vector<int> range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i <= to; ++i) r.push_back(i);
  return r;
}
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const std::vector<int>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
const std::vector<Offer>& offers() {
  static const std::vector<Offer> table = {
      {A::doAlertOK, join({range(0, 6), range(8, 10), {12, 13, 15, 16}, range(24, 27), range(36, 60), {62},
                           range(67, 70), {72, 73}, range(75, 80), {92}, range(96, 109), {111, 113, 115, 116, 118, 120},
                           {123, 124}, range(126, 130)})},
      {A::doAlertCANCEL, join({range(2, 4), range(7, 9), {12}, range(36, 38), range(40, 42), {47}, range(57, 59),
                               {69, 79, 92}, range(96, 107), {109, 111, 115, 120, 123, 127}})},
      {A::doClose, join({{14}, range(17, 20), {31, 32, 61, 64, 71, 74}, range(93, 95)})},
      {A::doPowerplantDismiss, {5, 7}},
      {A::doPowerplant, {33, 63, 66, 119}},
      {A::doStartLastLevel, {11}},
      {A::doStartBeginning, {11}},
      {A::doStartPlayNew, {65}},
      {A::doStartContinue, {65}},
      {A::doStartIcloud, {65}},
      {A::doTutorialNext, {29, 30, 86, 87, 88}},
      {A::doTutorialBack, {29, 30, 86, 87, 88}},
      {A::doTutorialSkip, {29, 30, 86, 87, 88}},
      {A::doNextLevelTip, {32, 64, 74}},
      {A::doGameOver_restart, {33, 66}},
      {A::doGameOver_stats, {33, 66}},
      {A::doGameOver_highscores, {33, 66}},
      {A::doGameOver_menu, {33, 66}},
      {A::doGameOver_facebook, {33, 66}},
      {A::doGameOver_twitter, {33, 66}},
      {A::doAchievements, {33, 66}},
      {A::doLeaderBoard, {33, 66}},
      {A::doGameMenu_search, {63, 78, 90}},
      {A::doGameMenu_ScoringRules, {63, 90}},
      {A::doGameMenu_mute, {63, 90}},
      {A::doGameMenu_ReturnToGame, {63, 90}},
      {A::doGameMenu_Tutorial, {63}},
      {A::doGameMenu_QuitGame, {63}},
      {A::doGameMenu_Restart, {63}},
      {A::doGameMenu_pushToCloud, {63}},
      {A::doGameMenu_Tweak, {63}},
      {A::doVuroQuestion, {63}},
      {A::doJumpSwapTutorial, {80, 99, 102}},
      {A::doGroupSwapTutorial, {80, 99, 102}},
      {A::doReverseSwapTutorial, {80, 99, 102}},
      {A::buttonPressed, {85, 89, 90, 91, 110, 114, 117, 119, 125}},
      {A::sfxSliderAction, {63, 90}},
      {A::ambSliderAction, {63, 90}},
  };
  return table;
}

// What one action does, in a normal game whose level is below the first new-board level, with
// the game as close delegate and a close callback that the game records.
enum class Close { Stays, WithCallback, WithoutCallback, AtOnce };
struct Effect {
  DialogAction action;
  std::vector<std::string> events;
  std::string sound;               // the click sound, or none
  Close close;
  std::vector<std::string> calls;  // what reached the game and the neighbours, in order
  std::vector<int> opens = {};     // follow-up screens requested
};
const std::vector<Effect>& effects() {
  static const std::vector<std::string> kPowerPlant = {"Game_LaunchPowerPlant_T", "Game_Launch_PowerPlant_S"};
  static const std::vector<Effect> table = {
      {A::doAlertOK, {"Alert_OKAY"}, "nextButton.caf", Close::WithCallback, {}},
      {A::doAlertCANCEL, {"Alert_CANCEL"}, "backButton.caf", Close::WithoutCallback, {}},
      {A::doClose, {}, "nextButton.caf", Close::WithCallback, {}},
      {A::doPowerplantDismiss, kPowerPlant, "", Close::WithCallback, {"power plant"}},
      {A::doPowerplant, kPowerPlant, "", Close::Stays, {"power plant"}},
      {A::doStartLastLevel, {"NewGame_LastLevel_T", "NewGame_LastLevel_S"}, "", Close::WithCallback, {"newGame"}},
      {A::doStartBeginning, {}, "", Close::Stays, {"alert menu_reset"}},
      {A::doStartPlayNew, {"Start_Play_New", "NewGame_Beginning"}, "", Close::WithCallback, {"newGame"}},
      {A::doStartContinue, {"Start_Play_Continue"}, "", Close::WithCallback, {"continue"}},
      // No cloud on this machine: the pull says so itself, and the panel stays.
      {A::doStartIcloud, {"Start_Play_iCloud"}, "", Close::Stays, {"alert menu_icloudloadfail"}},
      {A::doTutorialNext, {"Tutorial_Next"}, "nextButton.caf", Close::Stays, {"page"}},
      {A::doTutorialBack, {"Tutorial_Back"}, "backButton.caf", Close::Stays, {}},
      {A::doTutorialSkip, {"Tutorial Skipped"}, "backButton.caf", Close::WithCallback, {}},
      {A::doNextLevelTip, {}, "", Close::Stays, {"tip"}},
      {A::doGameOver_restart, {"GameOver_Restart"}, "", Close::WithCallback, {"newGame restart"}},
      {A::doGameOver_stats, {"GameOver_Stats"}, "", Close::AtOnce, {"quitGame launchStats"}},
      {A::doGameOver_highscores, {"GameOver_HighScores"}, "", Close::AtOnce, {"quitGame launchHighScores"}},
      {A::doGameOver_menu, {"GameOver_Home"}, "backButton.caf", Close::AtOnce, {"quitGame "}},
      {A::doGameOver_facebook, {"GameOver_Facebook"}, "", Close::Stays, {"feed my feed"}},
      {A::doGameOver_twitter, {"GameOver_Twitter"}, "", Close::Stays, {"tweet my tweet"}},
      {A::doAchievements, {"EOG_Achievements"}, "", Close::Stays, {"achievements"}},
      {A::doLeaderBoard, {"EOG_LeaderBoard"}, "", Close::Stays, {"leaderboard"}},
      {A::doGameMenu_search, {}, "", Close::Stays, {"alert menu_lookupbad"}},
      {A::doGameMenu_ScoringRules, {"Game_Scoring_T", "Game_Scoring_S"}, "", Close::WithCallback, {}, {61}},
      {A::doGameMenu_mute, {}, "", Close::Stays, {"mute"}},
      {A::doGameMenu_ReturnToGame, {}, "nextButton.caf", Close::WithCallback, {}},
      {A::doGameMenu_Tutorial, {"Game_Tutorial_T", "Game_Tutorial_S"}, "", Close::WithCallback, {}, {30}},
      {A::doGameMenu_QuitGame, {}, "backButton.caf", Close::AtOnce, {"doQuit"}},
      {A::doGameMenu_Restart, {}, "", Close::Stays, {}, {58}},
      {A::doGameMenu_pushToCloud, {"Pressed PushToCloud", "Game_PushedCloud_T", "Game_PushedCloud_S"}, "",
       Close::Stays, {}, {69}},
      {A::doGameMenu_Tweak, {}, "", Close::Stays, {}},
      {A::doVuroQuestion, {"WeldofDayQuestion"}, "", Close::Stays, {}, {76}},
      {A::doJumpSwapTutorial, {}, "", Close::Stays, {}, {95}},
      {A::doGroupSwapTutorial, {}, "", Close::Stays, {}, {93}},
      {A::doReverseSwapTutorial, {}, "", Close::Stays, {}, {94}},
      // The key of the pressed button's tag reaches the game; that key is filled in per click.
      {A::buttonPressed, {}, "", Close::Stays, {"button_"}},
      {A::sfxSliderAction, {}, "", Close::Stays, {"sfxVolume"}},
      {A::ambSliderAction, {}, "", Close::Stays, {"ambVolume"}},
      // The game's own button sounds, which the two-player menu's buttons also send to the game.
      {A::buttonDown, {}, "", Close::Stays, {}},
      {A::buttonUp, {}, "", Close::Stays, {}},
  };
  return table;
}

const Effect* effectOf(DialogAction action) {
  const auto& table = effects();
  const auto it = std::find_if(table.begin(), table.end(), [action](const Effect& e) { return e.action == action; });
  return it == table.end() ? nullptr : &*it;
}

std::string nameOf(DialogAction action) { return std::string(dialogActionInfo(action).name); }

// Every control of the tree that sends something, in the order of a depth-first walk.
void collectControls(const Ref<UIView>& view, std::vector<Ref<UIControl>>& out) {
  if (!view) return;
  if (const auto control = std::dynamic_pointer_cast<UIControl>(view); control && control->actionCount() > 0)
    out.push_back(control);
  for (const Ref<UIView>& child : view->subviews()) collectControls(child, out);
}

bool isWithin(const Ref<UIView>& hit, const UIView* control) {
  for (const UIView* v = hit.get(); v; v = v->superview().get())
    if (v == control) return true;
  return false;
}

// What one click did.
struct Click {
  std::vector<DialogAction> actions;
  std::vector<std::string> events, sounds, calls;
  std::vector<int> opens;
  bool closing = false, callback = false, slideOut = false, shown = false, reachable = false;
};
}  // namespace

class Buttons : public Screens {
 protected:
  void SetUp() override {
    Screens::SetUp();
    dialog::setActionObserver([this](const dialog&, DialogAction a) { click.actions.push_back(a); });
    AnalyticsFacade::setObserver([this](const std::string& name, const Value&) { click.events.push_back(name); });
    dialogsound::observer = [this](const std::string& name) { click.sounds.push_back(name); };
  }
  void TearDown() override {
    dialog::setActionObserver(nullptr);
    AnalyticsFacade::setObserver(nullptr);
    dialogsound::observer = nullptr;
    // The power plant the buttons opened goes with its manager now, not as the program ends.
    gigawattManager::end();
    Screens::TearDown();
  }

  // The params every screen gets: prices and balances, a message, a saved game to continue, the
  // power-ups on offer, and a "button_N" action for every tag, recorded by the game as its key.
  Value fixtureParams() const {
    Value p = params({{"gigawattPrice", 30}, {"numAvailableWatts", 12}, {"nextPurchase", 60}, {"msgText", "hello"},
                      {"foundGameData", true}});
    // The power-up panel's five cards, each in its own slot: two priced, two not, one free.
    Value availability;
    for (int card = 0; card < 5; ++card) availability.setObjectForKey(Value(std::array{1, 1, 0, 0, 2}[card]), Value(card));
    p.setObjectForKey(availability, Value("powerupAvailability"));
    for (int tag = 0; tag <= 9; ++tag)
      p.setObjectForKey(dialogButtonAction<StandInGame>(game, &StandInGame::buttonAction),
                        Value("button_" + std::to_string(tag)));
    return p;
  }

  // Opens a fresh copy of the screen, lets its first page, tip or light show end, and answers its
  // controls.
  std::vector<Ref<UIControl>> openScreen(unsigned screen, Ref<dialog>& shown) {
    freshManagerFor(screen);
    manager->setRequestRecorder([this](const dialogManager::Request& r) { click.opens.push_back(int(r.screen)); });
    EXPECT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(screen, fixtureParams(), nullptr, closeOnGame(),
                                                                      false))
        << screen;
    shown = manager->currentDialog(dialogScreenRow(screen)->placement);
    // The power-up cards take clicks once the lights' hops are over.
    advance(screen == 89 ? 3.0 : 0.35);
    std::vector<Ref<UIControl>> controls;
    if (shown) collectControls(shown->subview(), controls);
    return controls;
  }

  // Clicks at the control's centre through the window where a player could; a control that is
  // hidden or covered gets its touch directly, so its binding is still seen.
  void press(const Ref<UIControl>& control) {
    const CGRect b = control->bounds();
    const CGPoint at = control->convertPoint_toView(CGPointMake(b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2), nullptr);
    click.reachable = isWithin(window_->hitTest_withEvent(at, nullptr), control.get());
    click.shown = true;
    for (const UIView* v = control.get(); v; v = v->superview().get())
      if (v->isHidden() || v->alpha() < 0.01) click.shown = false;
    if (const auto slider = std::dynamic_pointer_cast<UISlider>(control)) {
      slider->setValue(slider->value() < 0.5f ? 0.75f : 0.25f);
      slider->sendActionsForControlEvents(UIControlEventValueChanged);
    } else if (click.reachable) {
      window_->sendMouseDown(at, 1);
      window_->sendMouseUp(at);
    } else {
      control->sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
  }

  // Closes whatever the click left: every dialog and the ones waiting behind them, then the
  // alerts, which a closing dialog's callback may still raise.
  void clearUp() {
    for (UIViewAnimator::shared().finishAll(); manager->currentDialog(); UIViewAnimator::shared().finishAll())
      manager->closeCurrent();
    advance(0.5);
    while (const Ref<UIAlertView> alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    // The power plant a button opened covers the window: put it away.
    if (const Ref<powerPlantView> plant = gigawattManager::instance()->ppView()) plant->view()->removeFromSuperview();
  }

  // Clicks the control and writes down what reached the game, the neighbours, the settings and
  // the dialog itself.
  void clickAndWatch(dialog& d, const Ref<UIControl>& control) {
    recording->calls.clear();
    recording->restartingNewGame = false;
    services->calls.clear();
    game->actions.clear();
    click = Click();
    const float sfx = g_ResManager->sfxVolume, amb = g_ResManager->ambVolume;
    const bool muted = SoundFacade::sharedEngine()->mute();
    const Ref<powerPlantView> plant = gigawattManager::instance()->ppView();
    const std::string tip = d.nextLevelLabel_tip() ? d.nextLevelLabel_tip()->text() : "";
    const int page = d.tutorial_pageNum;

    press(control);

    click.closing = d.isClosing;
    click.slideOut = d.animateClose;
    for (const std::string& a : game->actions) {
      if (a == "onClose") click.callback = true;
      else click.calls.push_back(a);
    }
    for (const auto* list : {&recording->calls, &services->calls})
      click.calls.insert(click.calls.end(), list->begin(), list->end());
    if (gigawattManager::instance()->ppView() != plant) click.calls.push_back("power plant");
    if (const Ref<UIAlertView> alert = UIAlertView::frontmostAlert()) {
      for (const char* key : {"menu_reset", "menu_lookupbad", "menu_icloudloadfail"})
        if (alert->title() == dialog::textForKey(key) || alert->message() == dialog::textForKey(key))
          click.calls.push_back(std::string("alert ") + key);
    }
    if (SoundFacade::sharedEngine()->mute() != muted) click.calls.push_back("mute");
    if (g_ResManager->sfxVolume != sfx) click.calls.push_back("sfxVolume");
    if (g_ResManager->ambVolume != amb) click.calls.push_back("ambVolume");
    if (d.nextLevelLabel_tip() && d.nextLevelLabel_tip()->text() != tip) click.calls.push_back("tip");
    if (d.tutorial_pageNum == page + 1 && !d.isClosing) click.calls.push_back("page");
    // The power plant logs its own events as it opens.
    std::erase_if(click.events, [](const std::string& e) { return e.starts_with("PowerPlant_"); });
  }

  // What the click should have done: the effects of the actions it reached, in order. Only the
  // do-not-show-again box reaches none: it ticks or unticks.
  Effect expectedOf(const dialog& d, const Ref<UIControl>& control, const std::string& where) const {
    Effect expected{A::doGameWin_Done, {}, "", Close::Stays, {}};
    if (click.actions.empty()) {
      EXPECT_EQ(control, d.alert_checkBox()) << where;
      expected.events = {"Game_Checkbox"};
    }
    for (const DialogAction a : click.actions) {
      const Effect* e = effectOf(a);
      if (!e) {
        ADD_FAILURE() << where << " reached " << nameOf(a) << ", which no screen offers";
        continue;
      }
      expected.events.insert(expected.events.end(), e->events.begin(), e->events.end());
      for (const std::string& call : e->calls)
        expected.calls.push_back(call == "button_" ? "button_" + std::to_string(control->tag()) : call);
      expected.opens.insert(expected.opens.end(), e->opens.begin(), e->opens.end());
      if (!e->sound.empty()) expected.sound = e->sound;
      if (e->close != Close::Stays) expected.close = e->close;
    }
    return expected;
  }

  Click click;
};

TEST_F(Buttons, EveryButtonOfEveryScreenReachesItsActionsAndTheirEffects) {
  SoundFacade::sharedEngine()->setMute(false);
  std::map<int, std::set<std::string>> reached;
  for (unsigned screen = 0; screen <= 130; ++screen) {
    // 21-23 show as 18-20, whose buttons are theirs.
    if (!freshManagerFor(screen) || !dialogScreenRow(screen)) continue;
    Ref<dialog> probe;
    const std::size_t count = openScreen(screen, probe).size();
    clearUp();
    for (std::size_t k = 0; k < count; ++k) {
      Ref<dialog> d;
      const std::vector<Ref<UIControl>> controls = openScreen(screen, d);
      ASSERT_TRUE(d && controls.size() == count) << screen;
      clickAndWatch(*d, controls[k]);
      std::string where = std::to_string(screen) + " control " + std::to_string(k) + ":";
      for (const DialogAction a : click.actions) {
        reached[int(screen)].insert(nameOf(a));
        // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
        // overlapping copy there (-Wrestrict, a false positive).
        where += ' ' + nameOf(a);
      }
      const Effect expected = expectedOf(*d, controls[k], where);
      // A player can click every button that shows, but the game-over panel's statistics and high
      // scores, which the layout leaves without a picture under the home and leaderboard buttons.
      if (click.shown && !click.reachable) {
        const bool covered = (screen == 33 || screen == 66) && click.actions.size() == 1 &&
                             (click.actions[0] == A::doGameOver_stats || click.actions[0] == A::doGameOver_highscores);
        EXPECT_TRUE(covered) << where << " shows but cannot be clicked";
      }
      EXPECT_EQ(click.events, expected.events) << where;
      EXPECT_EQ(click.calls, expected.calls) << where;
      EXPECT_EQ(click.opens, expected.opens) << where;
      if (!expected.sound.empty()) {
        EXPECT_NE(std::find(click.sounds.begin(), click.sounds.end(), expected.sound), click.sounds.end()) << where;
      }
      EXPECT_EQ(click.closing, expected.close != Close::Stays) << where;
      if (expected.close == Close::WithCallback || expected.close == Close::WithoutCallback) {
        EXPECT_EQ(click.callback, expected.close == Close::WithCallback) << where;
      }
      if (expected.close == Close::AtOnce) {
        EXPECT_FALSE(click.slideOut) << where;
      }
      clearUp();
    }
  }
  // The dialog's actions reached on each screen are the ones the screen offers; the actions no
  // layout binds are reached nowhere.
  for (auto& [screen, names] : reached)
    std::erase_if(names, [](const std::string& n) { return n == "buttonDown" || n == "buttonUp"; });
  std::map<int, std::set<std::string>> offered;
  for (const Offer& o : offers())
    for (const int s : o.screens)
      if (freshManagerFor(static_cast<unsigned>(s))) offered[s].insert(nameOf(o.action));
  for (int screen = 0; screen <= 130; ++screen) EXPECT_EQ(reached[screen], offered[screen]) << "screen " << screen;
}

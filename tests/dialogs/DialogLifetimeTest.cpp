// Who keeps a dialog alive: its own opening until its close ends, not the manager's slot alone.
// A dialog's own action may restart the game (which resets the manager) or close it at once in
// the middle of a press; neither may free it under itself, and nothing delayed may reach it
// once it is gone.
#include <algorithm>

#include "DialogTestFixture.h"
#include "common/imgAnimView.h"
#include "layouts/DialogLayoutHost.h"

using namespace dialogtest;

namespace {
class Lifetime : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    baseline = dialog::liveCount();
  }
  void TearDown() override {
    EXPECT_EQ(dialog::liveCount(), baseline) << "a dialog outlived its close";
    DialogTest::TearDown();
  }
  int baseline = 0;
};

// A two-player game's buttons: each records its key; one closes the dialog at once, as the
// end-of-turn and mine screens do, and one restarts the game.
class ButtonGame : public StandInGame {
 public:
  void record(const std::string& key) { actions.push_back(key); }
  void closeAtOnce(const std::string& key) {
    actions.push_back(key);
    const Ref<dialog> d = dialogManager::instance()->currentDialog();
    d->animateClose = false;
    d->closeDialog();
  }
  void restartGame(const std::string& key) {
    actions.push_back(key);
    dialogManager::instance()->registerGame(std::static_pointer_cast<gameViewController>(shared_from_this()));
  }
};

Ref<UIButton> buttonWithTag(int tag) {
  const Ref<UIButton> b = UIButton::buttonWithType(UIButtonTypeCustom);
  b->setTag(tag);
  return b;
}
}  // namespace

// A screen and one way of closing it.
struct Path {
  unsigned screen;
  void (*close)(dialog&);
};

TEST_F(Lifetime, EveryClosePathEndsTheDialog) {
  const Path paths[] = {
      {10, [](dialog& d) { d.doAlertOK(); }},         // no slide
      {4, [](dialog& d) { d.doAlertCANCEL(); }},      // no slide, callback dropped
      {31, [](dialog& d) { d.doClose(); }},           // slide
      {63, [](dialog& d) { d.closeDialog_withDelegate(nullptr, {}); }},
      {34, [](dialog&) {}},                           // closes itself
      {35, [](dialog&) {}},                           // closes itself later
  };
  for (const Path& p : paths) {
    {
      ASSERT_TRUE(request(p.screen));
      const Ref<dialog> d = manager->currentDialog();
      ASSERT_TRUE(d) << p.screen;
      advance(0.3);
      p.close(*d);
    }
    advance(2.5);
    EXPECT_EQ(dialog::liveCount(), baseline) << p.screen;
    EXPECT_EQ(manager->numDialogsOpen, 0) << p.screen;
  }
}

TEST_F(Lifetime, ButtonPressedPerformsEveryMatchingKeyOnTheCloseDelegate) {
  const Ref<ButtonGame> g = StandInGame::make<ButtonGame>();
  manager->registerGame(g);
  Value params;
  params.setObjectForKey(dialogButtonAction(g, &ButtonGame::record), "button_2");
  params.setObjectForKey(dialogButtonAction(g, &ButtonGame::record), "button_12");
  params.setObjectForKey(dialogButtonAction(g, &ButtonGame::record), "other_button_2");
  params.setObjectForKey(Value("not an action"), "button_3");
  params.setObjectForKey(Value(7), "score");
  params.setObjectForKey(dialogButtonAction(g, &ButtonGame::record), Value(2));  // not a string key
  ASSERT_TRUE(manager->showScreen_withParams(91, params));
  const Ref<dialog> d = manager->currentDialog(0);

  d->performAction(DialogAction::buttonPressed, buttonWithTag(2).get());
  std::sort(g->actions.begin(), g->actions.end());
  EXPECT_EQ(g->actions, (std::vector<std::string>{"button_2", "other_button_2"}));
  g->actions.clear();
  d->buttonPressed(buttonWithTag(3).get());  // a value that is no action
  d->buttonPressed(buttonWithTag(5).get());  // no key
  EXPECT_TRUE(g->actions.empty());
  EXPECT_EQ(manager->currentDialog(0), d) << "the dialog stays open";
  d->doAlertOK();
}

TEST_F(Lifetime, AnActionClosingItsDialogAtOnceLeavesThePressWhole) {
  const Ref<ButtonGame> g = StandInGame::make<ButtonGame>();
  manager->registerGame(g);
  Value params;
  params.setObjectForKey(dialogButtonAction(g, &ButtonGame::closeAtOnce), "button_1");
  params.setObjectForKey(dialogButtonAction(g, &ButtonGame::record), "button_1_again");
  ASSERT_TRUE(manager->showScreen_withParams(110, params));
  {
    const Ref<UIButton> button = buttonWithTag(1);
    WeakRef<dialog> weak = manager->currentDialog(0);
    weak.lock()->bindAction(button, DialogAction::buttonPressed, UIControlEventTouchUpInside);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_FALSE(weak.lock()) << "ended once the press was over";
  }
  EXPECT_EQ(g->actions.size(), 2u) << "every matching key ran, though the first closed the dialog";
  EXPECT_EQ(manager->numDialogsOpen, 0);
}

TEST_F(Lifetime, AGivenUpDialogClosesAfterTheNextGameRegisteredWithoutTouchingIt) {
  const Ref<ButtonGame> g = StandInGame::make<ButtonGame>();
  manager->registerGame(g);
  Value params;
  params.setObjectForKey(dialogButtonAction(g, &ButtonGame::restartGame), "button_1");
  ASSERT_TRUE(manager->showScreen_withParams(117, params));  // slides in and out
  advance(0.3);
  const WeakRef<dialog> old = manager->currentDialog(1);
  old.lock()->buttonPressed(buttonWithTag(1).get());  // the game restarts: the manager resets
  EXPECT_EQ(manager->numDialogsOpen, 0);
  ASSERT_TRUE(old.lock()) << "given up, but alive until its own close";

  // The new game's dialog takes the same placement.
  ASSERT_TRUE(request(85));
  const Ref<dialog> fresh = manager->currentDialog(1);
  ASSERT_NE(fresh, old.lock());
  old.lock()->closeDialog();
  EXPECT_EQ(manager->currentDialog(1), fresh) << "the old close leaves the new game's slot alone";
  EXPECT_EQ(manager->numDialogsOpen, 1) << "and its count";
  advance(0.3);
  EXPECT_FALSE(old.lock());
  fresh->closeDialog();
  advance(0.3);
}

TEST_F(Lifetime, ADelayedSelfCloseNeverReachesAnEndedDialog) {
  ASSERT_TRUE(request(35));
  advance(0.3);  // landed; its close is due in 1.8 s
  const WeakRef<dialog> d = manager->currentDialog(0);
  manager->registerGame(nullptr);  // given up
  d.lock()->closeDialog();
  advance(0.3);
  EXPECT_FALSE(d.lock());
  advance(2.0);  // the delayed close would have fired here
  EXPECT_EQ(manager->numDialogsOpen, 0);
}

// A tutorial film runs on its own timer, which holds it; closed by any path but the screen's own
// button, the film must still stop and go with its dialog instead of playing on unseen.
TEST_F(Lifetime, TutorialFilmsEndWithTheirDialogHoweverItCloses) {
  const Path paths[] = {
      {18, [](dialog& d) { d.doAlertCANCEL(); }},  // Escape
      {27, [](dialog& d) { d.closeDialog(); }},     // Return, Command-T
      {19, [](dialog& d) { d.closeDialog_withDelegate(nullptr, {}); }},
  };
  for (const Path& p : paths) {
    std::vector<WeakRef<imgAnimView>> films;
    // The frames the film showed: each goes with the next, and the last with the film.
    std::vector<WeakRef<UIImage>> frames;
    {
      ASSERT_TRUE(request(p.screen));
      const Ref<dialog> d = manager->currentDialog();
      ASSERT_TRUE(d) << p.screen;
      for (const Ref<imgAnimView>& film : {d->tutorial_page2_animView, d->tutorial_jumpSwaps_animView,
                                           d->tutorial_groupSwaps_animView})
        if (film) films.push_back(film);
      ASSERT_EQ(films.size(), 1u) << p.screen;
      ASSERT_TRUE(films[0].lock()->isPlaying()) << p.screen;
      for (int tick = 0; tick < 8; ++tick) {
        advance(1.0 / 15 + 0.001);
        frames.push_back(films[0].lock()->slide()->image());
      }
      EXPECT_TRUE(frames.back().lock()) << p.screen << ": the frame showing is held";
      EXPECT_EQ(std::count_if(frames.begin(), frames.end(), [](const auto& f) { return f.lock() != nullptr; }), 1)
          << p.screen << ": a frame shown before stayed while the film played";
      p.close(*d);
    }
    advance(1);
    EXPECT_FALSE(films[0].lock()) << p.screen << ": the film outlived its dialog";
    for (const auto& frame : frames) EXPECT_FALSE(frame.lock()) << p.screen << ": a frame outlived its film";
  }
}

// The tutorial read to its end: its pages' pictures, and its films', go once it has closed,
// though the board screen it stood over stays. (The manager keeps each check box's control,
// which keeps its last button.)
TEST_F(Lifetime, TheTutorialsPicturesGoWhenItEnds) {
  layouts::installDialogLayouts();
  std::vector<WeakRef<UIImage>> pictures;
  const auto collect = [&](const dialog& d) {
    std::vector<Ref<UIView>> views = {d.subview()};
    while (!views.empty()) {
      const Ref<UIView> v = views.back();
      views.pop_back();
      if (v == d.alert_checkBox()) continue;
      if (const auto* picture = dynamic_cast<UIImageView*>(v.get()); picture && picture->image())
        pictures.push_back(picture->image());
      views.insert(views.end(), v->subviews().begin(), v->subviews().end());
    }
  };
  {
    ASSERT_TRUE(request(29));
    const WeakRef<dialog> d = manager->currentDialog();
    ASSERT_TRUE(d.lock());
    advance(0.5);
    for (int page = 0; page < 6 && d.lock() && !d.lock()->isClosing; ++page) {
      advance(1);
      collect(*d.lock());
      d.lock()->doTutorialNext();
    }
    ASSERT_TRUE(d.lock() == nullptr || d.lock()->isClosing) << "the last page's button ends the tutorial";
  }
  ASSERT_FALSE(pictures.empty());
  advance(2.5);
  for (const auto& picture : pictures)
    if (const Ref<UIImage> held = picture.lock())
      ADD_FAILURE() << held->bundleName() << ", a picture of the tutorial, stayed held after it ended";
}

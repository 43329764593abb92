#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIAlertView.h"
#include "UIApplication.h"
#include "UIButton.h"
#include "UIEvent.h"
#include "UITextField.h"
#include "UIViewController.h"
#include "UIWindow.h"

namespace {
std::vector<std::string> inputCalls;

class Target : public NSObject {
 public:
  std::string name;
  void pressed() { inputCalls.push_back(name + ":up"); }
  void down(UIControl* sender) { inputCalls.push_back(name + ":down:" + std::to_string(sender->tag())); }
  void outside(UIControl*, UIEvent* event) {
    inputCalls.push_back(name + ":outside:" + std::to_string(event ? event->allTouches().size() : 0));
  }
};

// A screen that records its touches and keys, like the board screen.
class InputScreen : public UIViewController {
 public:
  bool canBecomeFirstResponder() const override { return true; }
  void touchesBegan_withEvent(const UITouchSet& t, UIEvent*) override {
    inputCalls.push_back("began:" + std::to_string(t.anyObject()->tapCount()));
  }
  void touchesMoved_withEvent(const UITouchSet&, UIEvent*) override { inputCalls.push_back("moved"); }
  void touchesEnded_withEvent(const UITouchSet& t, UIEvent*) override {
    const CGPoint p = t.anyObject()->locationInView(view().get());
    inputCalls.push_back("ended:" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
  }
  void keyPressed_withEvent(UIEvent* e) override {
    inputCalls.push_back("key:" + std::to_string(e->keyCode()) + (e->isCommandKeyPressed() ? "+cmd" : ""));
  }
  void doUndo() { inputCalls.push_back("undo"); }
};

class AlertDelegate : public UIAlertViewDelegate {
 public:
  void alertView_clickedButtonAtIndex(UIAlertView* alert, int index) override {
    inputCalls.push_back("alert:" + std::to_string(alert->tag()) + ":" + std::to_string(index));
  }
};

// An application delegate that records the keys nobody in the window used.
class KeyDelegate : public UIApplicationDelegate {
 public:
  void application_keyPressed(UIApplication*, UIEvent* e) override {
    inputCalls.push_back("app:" + std::to_string(e->keyCode()) + (e->isCommandKeyPressed() ? "+cmd" : ""));
  }
};

// A key layer that uses Escape and records it.
Ref<UIView> recordingLayer(const std::string& name, CGRect frame) {
  const Ref<UIView> layer = UIView::create(frame);
  layer->setKeyLayer([name](const UIEvent& e) {
    if (e.keyCode() != kMacKeyEscape) return false;
    inputCalls.push_back(name + ":escape");
    return true;
  });
  return layer;
}

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    inputCalls.clear();
    window = UIWindow::create(CGRectMake(0, 0, 960, 540));
    window->makeKeyAndVisible();
    screen = std::make_shared<InputScreen>();
    window->setRootViewController(screen);
    // The design surface at 2/3 scale, as the host shows it.
    screen->view()->setTransform(CGAffineTransformMakeScale(2.0 / 3, 2.0 / 3));
    screen->view()->setFrame(CGRectMake(0, 0, 960, 540));
    button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(300, 300, 150, 60));
    button->setTag(5);
    screen->view()->addSubview(button);
  }
  void TearDown() override {
    if (auto r = UIResponder::firstResponder()) r->resignFirstResponder();
  }
  // A design-surface point in window coordinates.
  static CGPoint at(CGFloat x, CGFloat y) { return {x * 2 / 3, y * 2 / 3}; }
  void click(CGPoint p, int taps = 1) {
    window->sendMouseDown(p, taps);
    window->sendMouseUp(p);
  }

  Ref<UIWindow> window;
  Ref<InputScreen> screen;
  Ref<UIButton> button;
};
}  // namespace

TEST_F(Input, ControlEventsReachEveryTargetInOrder) {
  auto first = std::make_shared<Target>(), second = std::make_shared<Target>();
  first->name = "first";
  second->name = "second";
  button->addTarget_action_forControlEvents(first, &Target::down, UIControlEventTouchDown);
  button->addTarget_action_forControlEvents(first, &Target::pressed, UIControlEventTouchUpInside);
  button->addTarget_action_forControlEvents(second, &Target::pressed, UIControlEventTouchUpInside);
  button->addTarget_action_forControlEvents(second, &Target::outside, UIControlEventTouchUpOutside);

  click(at(350, 320));
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"first:down:5", "first:up", "second:up"}));

  // Pressed, dragged off and released outside: highlighted only while inside; up-outside.
  inputCalls.clear();
  window->sendMouseDown(at(350, 320), 1);
  EXPECT_TRUE(button->isHighlighted());
  window->sendMouseDragged(at(600, 600));
  EXPECT_FALSE(button->isHighlighted());
  window->sendMouseUp(at(600, 600));
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"first:down:5", "second:outside:1"}));

  // A target that is gone is skipped; the others still run.
  inputCalls.clear();
  first.reset();
  click(at(350, 320));
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"second:up"}));
}

TEST_F(Input, DisabledControlSwallowsThePress) {
  auto t = std::make_shared<Target>();
  button->addTarget_action_forControlEvents(t, &Target::pressed, UIControlEventTouchUpInside);
  button->setEnabled(false);
  click(at(350, 320));
  EXPECT_TRUE(inputCalls.empty());
}

TEST_F(Input, NilTargetGoesUpTheResponderChain) {
  button->addTarget_action_forControlEvents<InputScreen>(nullptr, &InputScreen::doUndo, UIControlEventTouchUpInside);
  ASSERT_TRUE(screen->becomeFirstResponder());
  click(at(350, 320));
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"undo"}));
}

TEST_F(Input, TouchesOnPlainViewsReachTheScreen) {
  click(at(30, 60));
  click(at(30, 60), 2);
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"began:1", "ended:30,60", "began:2", "ended:30,60"}));

  // Dragging gives moved touches; losing focus mid-press still ends the touch.
  inputCalls.clear();
  window->sendMouseDown(at(30, 60), 1);
  window->sendMouseDragged(at(90, 60));
  window->cancelTouches();
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"began:1", "moved", "ended:90,60"}));
  EXPECT_FALSE(window->isTracking());

  // While the application ignores interaction nothing arrives.
  inputCalls.clear();
  UIApplication::sharedApplication()->beginIgnoringInteractionEvents();
  click(at(30, 60));
  window->sendKey(36, false);
  UIApplication::sharedApplication()->endIgnoringInteractionEvents();
  EXPECT_TRUE(inputCalls.empty());
}

TEST_F(Input, KeysGoToTheFirstResponderAndAlertsTakeThemFirst) {
  ASSERT_TRUE(screen->becomeFirstResponder());
  window->sendKey(31, true);
  window->sendKey(0, false);
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"key:31+cmd", "key:0"}));

  inputCalls.clear();
  auto delegate = std::make_shared<AlertDelegate>();
  auto alert = UIAlertView::create("Title", "Message", delegate, "Cancel", {"OK", "Other"});
  alert->setTag(9);
  alert->show();
  EXPECT_EQ(UIAlertView::frontmostAlert(), alert);
  // Modal: a click on the screen behind reaches the alert's dimmer, not the screen.
  click(at(30, 60));
  window->sendKey(36, false);
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"alert:9:1"}));
  EXPECT_FALSE(alert->isVisible());

  // Escape answers cancel; a click on a button answers its index.
  inputCalls.clear();
  auto second = UIAlertView::create("", "", delegate, "Okay", {});
  second->show();
  window->sendKey(53, false);
  auto third = UIAlertView::create("T", "", delegate, "Cancel", {"Yes"});
  third->show();
  const Ref<UIView> yes = third->viewWithTag(1);
  ASSERT_TRUE(yes);
  click(yes->convertPoint_toView(CGPointMake(5, 5), nullptr));
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"alert:0:0", "alert:0:1"}));
  // An alert whose button spends answers Return with its cancel button.
  inputCalls.clear();
  auto spend = UIAlertView::create("Buy?", "", delegate, "Cancel", {"Buy"});
  spend->setTag(4);
  spend->setReturnCancels(true);
  spend->show();
  window->sendKey(36, false);
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"alert:4:0"}));
  EXPECT_FALSE(spend->isVisible());
  // The button Return answers wears the wider rim, which moves when the alert is told after it
  // shows that Return cancels (a question to share).
  inputCalls.clear();
  auto share = UIAlertView::create("Tweet it?", "", delegate, "Back", {"Tweet"});
  share->setTag(5);
  share->show();
  const auto rim = [&](int index) {
    for (const Ref<UIView>& panel : share->subviews())
      for (const Ref<UIView>& v : panel->subviews())
        if (std::dynamic_pointer_cast<UIButton>(v) && v->tag() == index) return v->layer()->borderWidth();
    return CGFloat(-1);
  };
  EXPECT_GT(rim(1), rim(0));
  share->setReturnCancels(true);
  EXPECT_GT(rim(0), rim(1));
  window->sendKey(36, false);
  EXPECT_EQ(inputCalls, (std::vector<std::string>{"alert:5:0"}));
  // Keys reach the screen again once the alerts are gone.
  window->sendKey(53, false);
  EXPECT_EQ(inputCalls.back(), "key:53");
}

// Keys go to what is on top: the front-most shown key layer, through a field focused inside it;
// a field shown over every layer keeps them. What a layer does not use goes up its chain: to
// the screen it lies in, and past the window to the application, which is also where a layer
// over the whole window sends it.
TEST_F(Input, KeysGoToTheTopMostLayerAndWhatItLeavesGoesUpItsChain) {
  const auto delegate = std::make_shared<KeyDelegate>();
  UIApplication::sharedApplication()->setDelegate(delegate);
  ASSERT_TRUE(screen->becomeFirstResponder());
  const Ref<UIView> lower = recordingLayer("lower", CGRectMake(0, 0, 400, 400));
  const Ref<UIView> upper = recordingLayer("upper", CGRectMake(100, 100, 400, 400));
  screen->view()->addSubview(lower);
  screen->view()->addSubview(upper);

  const struct {
    const char* what;
    std::function<void()> arrange;
    unsigned short key;
    bool command;
    std::vector<std::string> heard;
  } cases[] = {
      {"the upper layer answers Escape", [] {}, kMacKeyEscape, false, {"upper:escape"}},
      {"what it leaves reaches the screen it lies in", [] {}, kMacKeyReturn, false, {"key:36"}},
      {"a hidden layer takes nothing", [&] { upper->setHidden(true); }, kMacKeyEscape, false, {"lower:escape"}},
      {"a layer gone takes nothing", [&] { upper->removeFromSuperview(); lower->removeFromSuperview(); },
       kMacKeyEscape, false, {"key:53"}},
      {"a layer over the window sends what it leaves to the application", [&] {
         upper->setHidden(false);
         window->addSubview(upper);
       }, kMacKeyQ, true, {"app:12+cmd"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    inputCalls.clear();
    window->sendKey(c.key, c.command);
    EXPECT_EQ(inputCalls, c.heard);
  }

  // A field focused inside the top layer takes the keys and the text first; a field beneath it
  // gets neither, and a field shown over every layer both. The window takes typed text (and the
  // host lets the desktop's input method see the keys) exactly while a field would get it.
  const Ref<UITextField> inside = UITextField::create(CGRectMake(10, 10, 100, 30));
  upper->addSubview(inside);
  EXPECT_FALSE(window->takesText()) << "a layer with no field";
  ASSERT_TRUE(inside->becomeFirstResponder());
  EXPECT_TRUE(window->takesText());
  inputCalls.clear();
  window->sendText("ab");
  window->sendKey(kMacKeyDelete, false);
  window->sendKey(kMacKeyEscape, false);
  EXPECT_EQ(inside->text(), "a");
  EXPECT_EQ(inputCalls, std::vector<std::string>{"upper:escape"}) << "Escape went up from the field to its layer";

  const Ref<UITextField> beneath = UITextField::create(CGRectMake(10, 10, 100, 30));
  screen->view()->addSubview(beneath);
  ASSERT_TRUE(beneath->becomeFirstResponder());
  EXPECT_FALSE(window->takesText()) << "a field beneath a layer";
  inputCalls.clear();
  window->sendText("cd");
  window->sendKey(kMacKeyEscape, false);
  EXPECT_EQ(beneath->text(), "");
  EXPECT_EQ(inputCalls, std::vector<std::string>{"upper:escape"});

  window->addSubview(beneath);
  EXPECT_TRUE(window->takesText());
  inputCalls.clear();
  window->sendText("ef");
  window->sendKey(kMacKeyEscape, false);
  EXPECT_EQ(beneath->text(), "ef");
  EXPECT_EQ(inputCalls, std::vector<std::string>{"app:53"}) << "a field over the layers keeps the keys";
  UIApplication::sharedApplication()->setDelegate(nullptr);
}

// Only what shows on the window's screen takes a key. A layer that is hidden (itself or a view
// above it), faded out, slid off the window but left in the tree, outside what a clipping view
// above it shows, or removed hears nothing: the next layer on screen does, and with none the
// screen's controller. A focused field or screen that has left the window, or no longer
// shows, is passed over the same way, so Command-Q still reaches the screen.
TEST_F(Input, KeysPassOverLayersAndFocusThatDoNotShowDownToTheScreen) {
  // The window is 960 x 540: the design surface at 2/3. The box may clip, as the scaled root
  // and the board do.
  const struct {
    const char* what;
    std::function<void(UIView& upper, UIView& box)> arrange;
  } layers[] = {
      {"hidden", [](UIView& upper, UIView&) { upper.setHidden(true); }},
      {"under a hidden view", [](UIView&, UIView& box) { box.setHidden(true); }},
      {"faded out", [](UIView& upper, UIView&) { upper.setAlpha(0); }},
      {"slid down off the window", [](UIView& upper, UIView&) { upper.setFrame(CGRectMake(0, 810, 1440, 810)); }},
      {"slid right off the window", [](UIView& upper, UIView&) { upper.setFrame(CGRectMake(1440, 0, 1440, 810)); }},
      {"outside the view that clips it", [](UIView& upper, UIView& box) {
         box.setClipsToBounds(true);
         upper.setFrame(CGRectMake(0, 400, 400, 400));
       }},
      {"removed", [](UIView& upper, UIView&) { upper.removeFromSuperview(); }},
  };
  for (const auto& row : layers) {
    SCOPED_TRACE(row.what);
    const Ref<UIView> lower = recordingLayer("lower", CGRectMake(0, 0, 400, 400));
    const Ref<UIView> box = UIView::create(CGRectMake(0, 0, 400, 400));
    const Ref<UIView> upper = recordingLayer("upper", CGRectMake(0, 0, 400, 400));
    screen->view()->addSubview(lower);
    screen->view()->addSubview(box);
    box->addSubview(upper);
    ASSERT_EQ(window->keyResponder(), upper) << "on screen, the upper layer has the keys";
    row.arrange(*upper, *box);
    EXPECT_EQ(window->keyResponder(), lower);
    inputCalls.clear();
    window->sendKey(kMacKeyEscape, false);
    EXPECT_EQ(inputCalls, std::vector<std::string>{"lower:escape"});
    // With the lower one gone too, the screen hears the keys, Command-Q on to the application.
    lower->setHidden(true);
    EXPECT_EQ(window->keyResponder(), screen);
    box->removeFromSuperview();
    lower->removeFromSuperview();
  }

  // A focused field in a panel that left, or no longer shows: the keys and the text go to what
  // shows, a layer if one does, else the screen.
  const Ref<UIView> layer = recordingLayer("layer", CGRectMake(0, 0, 400, 400));
  const struct {
    const char* what;
    std::function<void(UIView& panel)> arrange;
  } fields[] = {
      {"panel hidden", [](UIView& panel) { panel.setHidden(true); }},
      {"panel slid off", [](UIView& panel) { panel.setFrame(CGRectMake(0, 900, 400, 400)); }},
      {"panel removed", [](UIView& panel) { panel.removeFromSuperview(); }},
  };
  for (const bool overLayer : {false, true}) {
    if (overLayer) screen->view()->addSubview(layer);
    for (const auto& row : fields) {
      SCOPED_TRACE(std::string(row.what) + (overLayer ? " over a layer" : ""));
      const Ref<UIView> panel = UIView::create(CGRectMake(500, 100, 400, 400));
      const Ref<UITextField> field = UITextField::create(CGRectMake(10, 10, 100, 30));
      panel->addSubview(field);
      window->addSubview(panel);
      ASSERT_TRUE(field->becomeFirstResponder());
      row.arrange(*panel);
      EXPECT_FALSE(window->takesText());
      inputCalls.clear();
      window->sendText("x");
      window->sendKey(kMacKeyEscape, false);
      window->sendKey(kMacKeyQ, true);
      EXPECT_EQ(field->text(), "");
      // Command-Q goes on up from the layer to the screen it lies in.
      EXPECT_EQ(inputCalls, (std::vector<std::string>{overLayer ? "layer:escape" : "key:53", "key:12+cmd"}));
      if (field->isFirstResponder()) field->resignFirstResponder();
      panel->removeFromSuperview();
    }
  }
  layer->removeFromSuperview();
  // Removing a panel lets go of the field focused inside it.
  const Ref<UIView> panel = UIView::create(CGRectMake(500, 100, 400, 400));
  const Ref<UITextField> field = UITextField::create(CGRectMake(10, 10, 100, 30));
  panel->addSubview(field);
  window->addSubview(panel);
  ASSERT_TRUE(field->becomeFirstResponder());
  panel->removeFromSuperview();
  EXPECT_FALSE(field->isFirstResponder());

  // A screen that stays focused after another took its place in the window: the new one hears.
  ASSERT_TRUE(screen->becomeFirstResponder());
  const auto next = std::make_shared<InputScreen>();
  window->setRootViewController(next);
  EXPECT_EQ(window->keyResponder(), next);
}

// Text the input method is composing shows in the focused field, underlined, the caret at the
// input method's cursor, but is no text of the field's: committed text takes its place, an
// empty composition (a cancel) and the field's losing the keys take it away. The input method
// is told where the field is, in window points.
TEST_F(Input, TextBeingComposedShowsUnderlinedAtTheCaretUntilCommittedOrCancelled) {
  const Ref<UITextField> field = UITextField::create(CGRectMake(300, 150, 240, 30));
  field->setPlaceholder("Your alias");
  screen->view()->addSubview(field);
  const auto label = std::dynamic_pointer_cast<UILabel>(field->subviews().front());
  ASSERT_TRUE(label);
  const auto underlined = [&] {
    std::string pieces;
    for (const auto& [first, last] : label->underlines()) pieces += label->text().substr(first, last - first) + "/";
    return pieces;
  };
  window->sendMarkedText("\u304B", 1);
  EXPECT_EQ(label->text(), "Your alias") << "no field takes the text";
  EXPECT_EQ(window->textInputRect(), CGRectZero);

  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_EQ(window->textInputRect(), CGRectMake(200, 100, 160, 20));
  window->sendMarkedText("\u304B", 1);
  EXPECT_EQ(label->text(), "\u304B|") << "shown in place of the placeholder";
  EXPECT_EQ(underlined(), "\u304B/");
  window->sendMarkedText("\u304B\u306A", 1);
  EXPECT_EQ(label->text(), "\u304B|\u306A") << "the caret at the input method's cursor";
  EXPECT_EQ(underlined(), "\u304B/\u306A/");
  EXPECT_EQ(field->text(), "") << "composed text is not yet the field's";
  window->sendText("\u4EEE\u540D");
  EXPECT_EQ(field->text(), "\u4EEE\u540D");
  EXPECT_EQ(label->text(), "\u4EEE\u540D|") << "committed text took the composition's place";
  EXPECT_EQ(underlined(), "");

  window->sendMarkedText("\u3072", 1);
  EXPECT_EQ(label->text(), "\u4EEE\u540D\u3072|");
  EXPECT_EQ(underlined(), "\u3072/");
  window->sendMarkedText("", 0);
  EXPECT_EQ(label->text(), "\u4EEE\u540D|") << "cancelled";
  EXPECT_EQ(underlined(), "");
  window->sendMarkedText("\u3072", 1);
  field->resignFirstResponder();
  EXPECT_EQ(label->text(), "\u4EEE\u540D") << "gone with the keys";
  EXPECT_EQ(field->markedText(), "");
  EXPECT_EQ(field->text(), "\u4EEE\u540D");
}

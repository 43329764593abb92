/*
 * Sends mouse, text and key input to a window, or calls a control directly, and checks the state
 * the control ends in. In the window tests the control is first added as a subview, since input
 * reaches it through the window, and helper objects record the callbacks it makes. The image view
 * test moves time by hand, advancing the run loop on a clock installed beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clock.h"
#include "NSRunLoop.h"
#include "TestImages.h"
#include "UIButton.h"
#include "UIEvent.h"
#include "UIImageView.h"
#include "UISlider.h"
#include "UISwitch.h"
#include "UITextField.h"
#include "UIWindow.h"

namespace {
// Letters only, at most five: the kind of filter the look-up and name fields use.
class LettersOnly : public UITextFieldDelegate {
 public:
  std::vector<std::string> calls;
  bool textField_shouldChangeCharactersInRange_replacementString(UITextField* f, std::size_t, std::size_t length,
                                                                 const std::string& s) override {
    // One refused character turns down the whole replacement. The cast is needed because isalpha
    // is undefined for negative char values.
    for (char c : s)
      if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    // The length after the change: the old text, less the range replaced, plus the new text.
    // Inserting "cdef" after "ab" gives 2 - 0 + 4 = 6 and is refused, while "cd" gives 4.
    return f->text().size() - length + s.size() <= 5;
  }
  bool textFieldShouldReturn(UITextField* f) override {
    // Recorded before resigning, so that "return:" comes ahead of the "ended" added when editing
    // ends.
    calls.push_back("return:" + f->text());
    f->resignFirstResponder();
    return true;
  }
  void textFieldDidEndEditing(UITextField*) override { calls.push_back("ended"); }
};

class Recorder : public NSObject {
 public:
  int changes = 0;
  void changed() { ++changes; }
};
}  // namespace

TEST(TextField, TypingPassesTheDelegateAndReturnEnds) {
  auto window = UIWindow::create(CGRectMake(0, 0, 400, 300));
  window->makeKeyAndVisible();
  auto field = UITextField::create(CGRectMake(10, 10, 200, 30));
  window->addSubview(field);
  auto delegate = std::make_shared<LettersOnly>();
  field->setDelegate(delegate);

  window->sendText("abc");  // not focused: nothing
  EXPECT_EQ(field->text(), "");
  window->sendMouseDown({20, 20}, 1);
  window->sendMouseUp({20, 20});
  ASSERT_TRUE(field->isEditing());
  window->sendText("ab");
  window->sendText("1");     // refused by the delegate
  window->sendText("cdef");  // would exceed five
  window->sendText("cd");
  EXPECT_EQ(field->text(), "abcd");
  window->sendKey(51, false);  // Delete
  EXPECT_EQ(field->text(), "abc");
  window->sendKey(36, false);  // Return
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"return:abc", "ended"}));
  EXPECT_FALSE(field->isEditing());
}

TEST(Slider, DraggingSetsTheValueAndReportsChanges) {
  auto window = UIWindow::create(CGRectMake(0, 0, 400, 300));
  auto slider = UISlider::create(CGRectMake(0, 0, 220, 20));
  slider->setThumbImage_forState(makeTestImage(20, 20, {1, 1, 1, 1}), UIControlStateNormal);
  window->addSubview(slider);
  auto r = std::make_shared<Recorder>();
  slider->addTarget_action_forControlEvents(r, &Recorder::changed, UIControlEventValueChanged);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  window->sendMouseDown({110, 10}, 1);  // on the value already: no change
  // The 20-point thumb keeps its centre between 10 and 210 on the 220-point slider, so the value
  // is (x - 10) / 200: 0.5 at 110 and 1 at 210.
  window->sendMouseDragged({210, 10});  // the thumb's centre at the right end
  window->sendMouseUp({300, 10});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(r->changes, 1);
  slider->setValue(-3);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// A title beside a picture that fills its button has no room for a letter: it shows nothing, not
// a stray "…"; with room for its text it shows whole, and a short title without a picture (an
// alert's "OK", narrower than "O…") always shows.
TEST(Button, ATitleWithNoRoomBesideItsPictureShowsNothing) {
  // The widths leave 2 and 5 points beside the picture, too few for a letter, then 242, enough for
  // the title. A pictureWidth of 0 sets no picture.
  const struct {
    CGFloat buttonWidth;
    CGFloat pictureWidth;
    const char* title;
    bool titleShows;
  } cases[] = {{160, 158, "CLOSE", false}, {163, 158, "CLOSE", false}, {400, 158, "CLOSE", true}, {180, 0, "OK", true}};
  for (const auto& c : cases) {
    auto button = UIButton::create(CGRectMake(0, 0, c.buttonWidth, 60));
    if (c.pictureWidth > 0)
      button->setImage_forState(makeTestImage(c.pictureWidth, 60, {0.2, 0.4, 0.8, 1}), UIControlStateNormal);
    button->setTitle_forState(c.title, UIControlStateNormal);
    button->layoutSubviews();
    EXPECT_EQ(button->titleLabel()->frame().size.width > 0, c.titleShows) << c.buttonWidth << " " << c.title;
  }
}

TEST(Switch, ClickFlipsIt) {
  auto window = UIWindow::create(CGRectMake(0, 0, 400, 300));
  // The requested 10 by 10 gives way to the switch's own 79 by 27, so the click at (20, 20) lands
  // well inside it.
  auto s = UISwitch::create(CGRectMake(10, 10, 10, 10));
  EXPECT_EQ(s->frame().size, CGSizeMake(79, 27));
  window->addSubview(s);
  auto r = std::make_shared<Recorder>();
  s->addTarget_action_forControlEvents(r, &Recorder::changed, UIControlEventValueChanged);
  window->sendMouseDown({20, 20}, 1);
  window->sendMouseUp({20, 20});
  EXPECT_TRUE(s->isOn());
  EXPECT_EQ(r->changes, 1);
}

TEST(ImageView, FrameSequencePlaysOnTheClock) {
  auto clock = std::make_shared<ManualClock>(0);
  Clock::install(clock);
  std::vector<Ref<UIImage>> frames;
  for (int i = 0; i < 4; ++i) frames.push_back(makeTestImage(4, 4, {i / 4.0, 0, 0, 1}));
  auto still = makeTestImage(4, 4, {0, 0, 1, 1});
  auto view = UIImageView::createWithImage(still);
  view->setAnimationImages(frames);
  // Four frames in 0.4 s last 0.1 s each. Frame 2 shows at 0.25 s and again at 0.65 s, which is
  // 0.25 s into the second round; 0.85 s is past both rounds' 0.8 s, so the still image returns.
  view->setAnimationDuration(0.4);
  view->setAnimationRepeatCount(2);
  view->startAnimating();
  EXPECT_EQ(view->displayedImage(), frames[0]);
  NSRunLoop::mainRunLoop().advanceBy(0.25);
  EXPECT_EQ(view->displayedImage(), frames[2]);
  NSRunLoop::mainRunLoop().advanceBy(0.4);
  EXPECT_EQ(view->displayedImage(), frames[2]) << "second round";
  NSRunLoop::mainRunLoop().advanceBy(0.2);
  EXPECT_FALSE(view->isAnimating());
  EXPECT_EQ(view->displayedImage(), still);
  NSRunLoop::mainRunLoop().cancelAll();
  Clock::install(nullptr);
}

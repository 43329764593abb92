// The common builder of code-built screens: rows become views in table order with their
// children, a screen's host sees each view with its click already wired, and a screen's own
// class of view takes the row's values.
#include <gtest/gtest.h>

#include <vector>

#include "ShellTestFixture.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "common/ViewOutlet.h"
#include "common/ViewRow.h"
#include "common/ViewTableBuilder.h"
#include "common/ViewTableHost.h"

namespace {

// Adds nothing to UIButton; the type alone lets a dynamic cast tell a view that the host made from
// one that the builder made.
class CountingButton : public UIButton {};

// Records what the builder tells it; a row's mark is a second action, sent after the first.
class RecordingHost final : public ViewTableHost {
 public:
  // Only a row in slot 7 gets a view from here. The null answer for the others leaves the builder
  // to make the view from the row's kind. make_shared merely constructs the button, so
  // initWithFrame has to follow before it is handed over.
  Ref<UIView> create(const ViewRow& row) override {
    if (row.slot != 7) return nullptr;
    auto own = std::make_shared<CountingButton>();
    own->initWithFrame(row.frame);
    return own;
  }
  // By the time this runs the builder has already connected the row's own action, so a mark
  // connected here is sent second. The cast skips views that are not controls, which have nothing
  // to click.
  void made(const ViewRow& row, const Ref<UIView>& view) override {
    made_.push_back(view.get());
    if (row.marks)
      if (auto* control = dynamic_cast<UIControl*>(view.get())) connect(*control, static_cast<int>(row.marks));
  }
  // Called by the builder for a row's action and by made for its mark, so both kinds of click end
  // up in sent_. The handler captures this host by pointer: the host must outlive every click on
  // the views.
  void connect(UIControl& control, int action) override {
    control.addTarget_action_forControlEvents(
        target_, [this, action](NSObject&, UIControl&, UIEvent*) { return sent_.push_back(action), true; },
        UIControlEventTouchUpInside);
  }

  // Borrowed pointers, good for comparing identity while the test still holds the view tree.
  std::vector<UIView*> made_;
  std::vector<int> sent_;

 private:
  // One target shared by all the actions; it does nothing itself, as the handler does the
  // recording.
  Ref<NSObject> target_ = std::make_shared<NSObject>();
};

// Declared ahead of kRows, whose first row refers to this array. Designated initialisers follow
// the order in which ViewRow declares its fields.
constexpr ViewRow kBoxChildren[] = {
    {.kind = ViewKind::Label, .frame = {{1, 2}, {100, 20}}, .text = "GIGAWATTS:", .font = boldSystemFont(21),
     .colour = kWhiteColour, .align = UITextAlignmentRight, .minFontSize = 10},
    {.kind = ViewKind::Image, .frame = {{0, 0}, {30, 40}}, .image = "brl_logo.png", .hidden = true, .tag = 4},
};
// One row for each path through the builder: a container with children, a button with both an
// action and a mark, and a slot that the host fills with its own class.
constexpr ViewRow kRows[] = {
    {.kind = ViewKind::View, .frame = {{10, 20}, {200, 100}}, .background = kClearColour, .children = kBoxChildren},
    {.kind = ViewKind::Button, .frame = {{0, 0}, {98, 61}}, .action = 3, .marks = 5, .image = "mac-gs-btn-menu.png",
     .pressedImage = "mac-gs-btn-menu.png"},
    {.kind = ViewKind::Button, .frame = {{0, 0}, {44, 46}}, .slot = 7, .pressedImage = "mac-gs-btn-menu.png",
     .text = "OK", .flags = Checkbox},
};

// A screen whose handlers are virtual, as the game's are: their pointers are never compared
// while the list is laid out.
class Panel {
 public:
  virtual ~Panel() = default;
  virtual void open() {}
  virtual void close() {}
  // Not virtual, so the list is tried with both kinds of member pointer.
  void help() {}
};

}  // namespace

class ViewTable : public ShellTest {};

// The returned list holds the three top rows only, while the host hears of five views: those three
// and the two children of the first.
TEST_F(ViewTable, RowsBecomeViewsInTableOrderWithTheirChildrenAndValues) {
  auto root = UIView::create(CGRectMake(0, 0, 400, 300));
  RecordingHost host;
  const auto views = ViewTableBuilder::add(*root, kRows, host);

  ASSERT_EQ(views.size(), 3u);
  ASSERT_EQ(root->subviews().size(), 3u);
  for (std::size_t i = 0; i < views.size(); ++i) EXPECT_EQ(root->subviews()[i], views[i]) << "row " << i;
  const auto& box = views[0];
  EXPECT_EQ(box->frame(), CGRectMake(10, 20, 200, 100));
  ASSERT_EQ(box->subviews().size(), 2u);
  auto label = std::dynamic_pointer_cast<UILabel>(box->subviews()[0]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "GIGAWATTS:");
  EXPECT_EQ(label->font()->pointSize(), 21);
  EXPECT_EQ(label->textAlignment(), UITextAlignmentRight);
  EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
  EXPECT_EQ(label->minimumFontSize(), 10);
  auto image = std::dynamic_pointer_cast<UIImageView>(box->subviews()[1]);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image->image(), nullptr);
  EXPECT_TRUE(image->isHidden());
  EXPECT_EQ(image->tag(), 4);
  // Every view is told to the host, a container before its children.
  EXPECT_EQ(host.made_.size(), 5u);
  EXPECT_EQ(host.made_.front(), box.get());
}

TEST_F(ViewTable, AClickSendsTheRowsActionBeforeWhatTheHostAdds) {
  auto root = UIView::create(CGRectMake(0, 0, 400, 300));
  RecordingHost host;
  const auto views = ViewTableBuilder::add(*root, kRows, host);
  auto button = std::dynamic_pointer_cast<UIButton>(views[1]);
  ASSERT_NE(button, nullptr);
  // Fires the control event directly, so neither a window nor a touch is needed.
  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(host.sent_, (std::vector<int>{3, 5}));
  EXPECT_NE(button->imageForState(UIControlStateHighlighted), nullptr) << "a pressed picture shows while pressed";
}

TEST_F(ViewTable, AHostsOwnClassTakesTheRowsValues) {
  auto root = UIView::create(CGRectMake(0, 0, 400, 300));
  RecordingHost host;
  const auto views = ViewTableBuilder::add(*root, kRows, host);
  auto checkbox = std::dynamic_pointer_cast<CountingButton>(views[2]);
  ASSERT_NE(checkbox, nullptr) << "the host's class is used";
  EXPECT_EQ(checkbox->frame(), CGRectMake(0, 0, 44, 46));
  EXPECT_EQ(checkbox->titleForState(UIControlStateNormal), "OK");
  // With the Checkbox flag the row's pressedImage serves the selected state; the next check shows
  // that merely pressing the box changes nothing.
  EXPECT_NE(checkbox->imageForState(UIControlStateSelected), nullptr) << "a checkbox shows its second picture when ticked";
  EXPECT_EQ(checkbox->imageForState(UIControlStateHighlighted), checkbox->imageForState(UIControlStateNormal));
}

TEST(ViewHandlerList, HandlersAreLaidOutByTheScreensNumbersNotByTheirOrder) {
  using Handler = void (Panel::*)();
  // The numbers run none 0, close 1, open 2, help 3, which makes count 4: the list's size includes
  // the empty place at 0.
  enum : int { none, close, open, help, count };
  // The entries come in another order than their numbers on purpose. constexpr makes the compiler
  // itself lay out the list, so a layout that needs run time work would not build.
  constexpr auto list = numberedList<count, Handler>({{help, &Panel::help}, {close, &Panel::close}, {open, &Panel::open}});
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[none], nullptr) << "0 names no handler";
  EXPECT_EQ(list[close], &Panel::close);
  EXPECT_EQ(list[open], &Panel::open);
  EXPECT_EQ(list[help], &Panel::help);
}

// A dialog row's view: each class starts from the values interface files give it, the row's own
// values go over them, and rows land in the parent their number names.
#include "LayoutTestSupport.h"
#include "UIColor.h"
#include "UIFont.h"
#include "common/VOAvatarView.h"

namespace layouts {
namespace {

// Builds one small table written for the purpose and checks the views that come out of it. The
// rows state few values, so what the tests read back is mostly what each class starts with, and a
// row that does state a value shows that it wins. The fixture builds the table anew before each
// test, and the tests find their views by role. Rows 2 and 3 name row 1 as their parent and land
// inside the box; the others go on the root.
constexpr View kRows[] = {
    {.n = 1, .view = {.kind = ViewKind::View, .frame = {{0, 0}, {300, 200}}, .role = "box"}},
    {.n = 2, .parent = 1, .view = {.kind = ViewKind::Label, .frame = {{5, 5}, {200, 30}}, .text = "GIGAWATTS", .role = "plain label"}},
    {.n = 3, .parent = 1,
     .view = {.kind = ViewKind::Label, .frame = {{5, 40}, {200, 30}}, .text = "TOTAL", .minFontSize = 12,
              .lineBreak = UILineBreakModeWordWrap, .flags = NoFontFit | BaselineAligned, .role = "fixed label"}},
    {.n = 4, .view = {.kind = ViewKind::TextField, .frame = {{5, 80}, {200, 40}}, .placeholder = "WORD LOOKUP", .role = "field"}},
    {.n = 5, .view = {.kind = ViewKind::Button, .frame = {{5, 130}, {100, 40}}, .role = "untitled button"}},
    {.n = 6, .view = {.kind = ViewKind::RoundedButton, .frame = {{110, 130}, {50, 40}}, .text = "DEV", .role = "rounded button"}},
    {.n = 7, .view = {.kind = ViewKind::Image, .frame = {{170, 130}, {65, 65}}, .marks = kAvatar, .mask = kInterfaceMask,
                      .role = "avatar"}},
    {.n = 8, .view = {.kind = ViewKind::Slider, .frame = {{5, 170}, {200, 20}}, .flags = NotTouchable, .role = "slider"}},
    {.n = 9, .view = {.kind = ViewKind::View, .frame = {{0, 0}, {10, 10}}, .mask = 18, .flags = NotOpaque, .role = "sheet"}},
};
constexpr Layout kRowLayout{.name = "row test", .root = {300, 200}, .views = kRows};
// A malformed table stops the compile, before any test can build it.
static_assert(wellFormed(kRowLayout));

class LayoutRowTest : public LayoutTest {
 protected:
  void SetUp() override {
    // The base sets the bundle path and the clock first; the build then fills the same list that
    // row() reads.
    LayoutTest::SetUp();
    rows = LayoutBuilder::build(kRowLayout, host);
  }
  template <class T>
  Ref<T> at(std::string_view role) const {
    auto view = std::dynamic_pointer_cast<T>(row(kRowLayout, role));
    // Records the failure and still returns, with null where the cast failed. A subclass passes
    // the cast too.
    EXPECT_TRUE(view) << role << " is not of the row's class";
    return view;
  }
  // Holds the root, and with it the tree that the rows list points at weakly, for the length of a
  // test.
  StandInHost host{0};
};

bool isColour(const Ref<UIColor>& colour, double r, double g, double b, double a) {
  if (!colour) return false;
  // Within 0.001 the ink's 0.196 accepts 50/255, which is 0.1961, but not the next step, 51/255 or
  // 0.2.
  const CGColor& c = colour->cgColor();
  return std::abs(c.red - r) < 1e-3 && std::abs(c.green - g) < 1e-3 && std::abs(c.blue - b) < 1e-3 &&
         std::abs(c.alpha - a) < 1e-3;
}

TEST_F(LayoutRowTest, ViewsStartFromTheirInterfaceValuesUnderTheRowsOwn) {
  // Flexible right and bottom margins unless the row says otherwise; plain views clear.
  for (const char* role : {"box", "plain label", "fixed label", "field", "untitled button", "rounded button", "avatar",
                           "slider"})
    EXPECT_EQ(row(kRowLayout, role)->autoresizingMask(), 36u) << role;
  // 18 is flexible width plus flexible height, 2 + 16; the 36 above is the right and bottom
  // margins, 4 + 32.
  EXPECT_EQ(row(kRowLayout, "sheet")->autoresizingMask(), 18u);
  EXPECT_EQ(host.subview->autoresizingMask(), 18u) << "the root takes the layout's own mask";
  EXPECT_TRUE(isColour(row(kRowLayout, "box")->backgroundColor(), 0, 0, 0, 0));
  // The opaque flag is separate from the clear background; the sheet's row turns it off with
  // NotOpaque.
  EXPECT_TRUE(row(kRowLayout, "box")->isOpaque());
  EXPECT_FALSE(row(kRowLayout, "sheet")->isOpaque());

  auto plain = at<UILabel>("plain label");
  EXPECT_TRUE(plain->adjustsFontSizeToFitWidth());
  EXPECT_EQ(plain->minimumFontSize(), 10);
  EXPECT_EQ(plain->baselineAdjustment(), 1) << "a shrunk text keeps its centre line";
  EXPECT_EQ(plain->contentMode(), UIViewContentModeLeft);
  EXPECT_EQ(plain->font()->pointSize(), 17);
  auto fixed = at<UILabel>("fixed label");
  EXPECT_FALSE(fixed->adjustsFontSizeToFitWidth());
  // The row's 12 is kept even though NoFontFit switches the fitting off.
  EXPECT_EQ(fixed->minimumFontSize(), 12);
  EXPECT_EQ(fixed->baselineAdjustment(), 0);
  EXPECT_EQ(fixed->lineBreakMode(), UILineBreakModeWordWrap);

  auto field = at<UITextField>("field");
  EXPECT_EQ(field->placeholder(), "WORD LOOKUP");
  EXPECT_TRUE(field->font()->isEqual(*UIFont::boldSystemFontOfSize(17))) << field->font()->fontName();
  EXPECT_EQ(field->contentHorizontalAlignment(), UIControlContentHorizontalAlignmentLeft);
  EXPECT_EQ(field->textAlignment(), UITextAlignmentLeft);
  // The same size as the font, so although fitting is on, the text has no room to shrink.
  EXPECT_EQ(field->minimumFontSize(), 17);
  EXPECT_TRUE(field->adjustsFontSizeToFitWidth());
  EXPECT_FALSE(field->isOpaque());

  EXPECT_TRUE(at<VOAvatarView>("avatar")) << "the avatar mark makes the dialog's avatar class";
  auto slider = at<UISlider>("slider");
  EXPECT_FALSE(slider->isUserInteractionEnabled());
  EXPECT_EQ(slider->value(), 0.5f);
}

// A title the dialog sets later is in the panels' ink, steel blue and white while pressed, as
// one the row gives.
TEST_F(LayoutRowTest, ButtonTitlesAreInThePanelsInk) {
  auto untitled = at<UIButton>("untitled button");
  // The row has no text, so the colours checked below must be in place without a title to go with
  // them.
  untitled->setTitle_forState("LATER", UIControlStateNormal);
  auto rounded = at<UIButton>("rounded button");
  EXPECT_EQ(untitled->buttonType(), UIButtonTypeCustom);
  EXPECT_EQ(rounded->buttonType(), UIButtonTypeRoundedRect);
  EXPECT_EQ(rounded->titleForState(UIControlStateNormal), "DEV");
  for (const auto& button : {untitled, rounded}) {
    EXPECT_TRUE(isColour(button->titleColorForState(UIControlStateNormal), 0.196, 0.31, 0.522, 1));
    EXPECT_TRUE(isColour(button->titleColorForState(UIControlStateHighlighted), 1, 1, 1, 1));
  }
}

TEST_F(LayoutRowTest, RowsLandInTheParentTheirNumberNames) {
  const auto& box = row(kRowLayout, "box");
  // Stops here on a wrong count, since the next lines index both children, which stand in the
  // order of their rows.
  ASSERT_EQ(box->subviews().size(), 2u);
  EXPECT_EQ(box->subviews()[0], row(kRowLayout, "plain label"));
  EXPECT_EQ(box->subviews()[1], row(kRowLayout, "fixed label"));
  EXPECT_EQ(row(kRowLayout, "field")->superview(), host.subview);
  // Nine rows less the two labels inside the box.
  EXPECT_EQ(host.subview->subviews().size(), 7u) << "the box, the field, two buttons, the avatar, the slider, the sheet";
}

}  // namespace
}  // namespace layouts

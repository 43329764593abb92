// The view factories and movers, and the dialog animators.
#include <gtest/gtest.h>

#include <vector>

#include "ShellTestFixture.h"
#include "common/Animator_PanelDims.h"
#include "common/Animator_PanelOver.h"
#include "common/ViewUtils.h"

class Views : public ShellTest {};

TEST_F(Views, FactoriesGiveTheInterfaceFilesProperties) {
  auto image = ViewUtils::newImageViewWithFrame_andImageName(CGRectMake(1, 2, 30, 40), "brl_logo.png");
  EXPECT_EQ(image->frame(), CGRectMake(1, 2, 30, 40));
  // 36 is 32 + 4 in UIKit's bits, the flexible bottom and right margins: the picture keeps its
  // size and its distance from the top left. The label's 63 below sets all six bits.
  EXPECT_EQ(image->autoresizingMask(), 36u);
  EXPECT_FALSE(image->isUserInteractionEnabled());
  ASSERT_NE(image->image(), nullptr);
  EXPECT_EQ(image->image()->size().width, 1000) << "the @2x twin";

  auto button = ViewUtils::newButtonWithFrame_andImageName(CGRectMake(0, 0, 98, 61), "mac-gs-btn-menu.png");
  EXPECT_EQ(button->buttonType(), UIButtonTypeCustom);
  EXPECT_NE(button->imageForState(UIControlStateNormal), nullptr);
  EXPECT_EQ(button->titleLabel()->lineBreakMode(), UILineBreakModeMiddleTruncation);
  EXPECT_FALSE(button->isOpaque());
  EXPECT_TRUE(button->isUserInteractionEnabled());

  auto label = ViewUtils::newLabelWithFrame_andString(CGRectMake(0, 0, 200, 30), "SCORE");
  EXPECT_EQ(label->text(), "SCORE");
  EXPECT_EQ(label->autoresizingMask(), 63u);
  EXPECT_EQ(label->textAlignment(), UITextAlignmentCenter);
  EXPECT_EQ(label->minimumFontSize(), 10.0);
  EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
  EXPECT_TRUE(label->clipsToBounds());
}

// The first view sets the offset and the associated ones follow by the same amount. Going from
// (10, 10) to (30, 5) is an offset of (20, -5), so b at (100, 100) lands on (120, 95) and c at (0,
// 0) on (20, -5).
TEST_F(Views, MoversChangeOnlyTheOriginAndReparentFirst) {
  auto a = UIView::create(CGRectMake(10, 10, 50, 20));
  auto b = UIView::create(CGRectMake(100, 100, 5, 5));
  auto c = UIView::create(CGRectMake(0, 0, 7, 7));
  auto host = UIView::create(CGRectMake(0, 0, 500, 500));
  ViewUtils::moveView_andAssociatedViews_toOrigin_withNewSuper(a, {b, c}, CGPointMake(30, 5), host);
  EXPECT_EQ(a->frame(), CGRectMake(30, 5, 50, 20));
  EXPECT_EQ(b->frame(), CGRectMake(120, 95, 5, 5));
  EXPECT_EQ(c->frame(), CGRectMake(20, -5, 7, 7));
  EXPECT_EQ(c->superview(), host);

  // A nudge takes the offset itself, not a target: a goes from (30, 5) to (0, 10) and b from (120,
  // 95) to (90, 100). c is not in the list and stays where it was.
  ViewUtils::nudgeView_andAssociatedViews_byOffset_withNewSuper(a, {b}, CGSizeMake(-30, 5), nullptr);
  EXPECT_EQ(a->frame().origin, CGPointMake(0, 10));
  EXPECT_EQ(b->frame().origin, CGPointMake(90, 100));
  // c is still a subview of host, so it moves by one each way, from (20, -5) to (21, -4).
  ViewUtils::nudgeSubviewsOfView_byOffset(*host, CGSizeMake(1, 1));
  EXPECT_EQ(c->frame().origin, CGPointMake(21, -4));
}

TEST_F(Views, ResizingAndScaling) {
  auto box = UIView::create(CGRectMake(5, 6, 400, 100));
  auto child = UIView::create(CGRectMake(10, 10, 20, 20));
  // All bits set, so that autoresizing would visibly shift or stretch the child if the resize let
  // it run.
  child->setAutoresizingMask(63);
  box->addSubview(child);
  // The width grows by 100 and the child moves by half of that, from 10 to 60. The height stays
  // the same, so y does too.
  ViewUtils::resizeViewAndMoveSubviews_toSize(*box, CGSizeMake(500, 100));
  EXPECT_EQ(box->frame(), CGRectMake(5, 6, 500, 100));
  EXPECT_EQ(child->frame(), CGRectMake(60, 10, 20, 20)) << "half the growth, nothing from autoresizing";
  // The steps build on each other. Here the width shrinks by 100 and the child takes the whole
  // change: 60 - 100 = -40.
  ViewUtils::resizeViewAndMoveSubviews_toSize_andLocation(*box, CGSizeMake(400, 100), ViewUtils::ResizeRight);
  EXPECT_EQ(child->frame().origin.x, -40);
  // The opposite sign to ResizeRight: the width shrinks by 100 again, and the child moves 100 the
  // other way, from -40 back to 60.
  ViewUtils::resizeViewAndMoveSubviews_toSize_andLocation(*box, CGSizeMake(300, 100), ViewUtils::ResizeLeft);
  EXPECT_EQ(child->frame().origin.x, 60);

  auto v = UIView::create(CGRectMake(0, 0, 100, 50));
  // Repositioning keeps the centre: half of 100 x 50 is 50 x 25, and the origin moves by half of
  // what was lost, 25 and 12.5.
  ViewUtils::scaleView_withScale_reposition(*v, 0.5f, true);
  EXPECT_EQ(v->frame(), CGRectMake(25, 12.5, 50, 25));
  CGRect r = CGRectMake(3, 4, 10, 20);
  // Only the size is scaled, in place through the pointer; the origin stays at (3, 4).
  ViewUtils::scaleRect_withScale(&r, 2);
  EXPECT_EQ(r, CGRectMake(3, 4, 20, 40));
  // This one sets the transform. 0.75 has an exact float value, so comparing it with the double is
  // exact.
  ViewUtils::applyScale_toView(0.75f, *v);
  EXPECT_EQ(v->transform().a, 0.75);
  EXPECT_EQ(ViewUtils::titleBarHeight(), 0.0f);
}

namespace {
// Each entry also notes whether the dialog had a superview at the moment of the call, which pins
// the order of the callback and the adding or removing. The dialog must be set before an animator
// runs, since both callbacks dereference it.
struct Listener : AnimatorDelegate {
  std::vector<std::string> heard;
  Ref<UIView> dialog;
  void dialogDidOpen() override { heard.push_back(dialog->superview() ? "open:in" : "open:out"); }
  void dialogDidClose() override { heard.push_back(dialog->superview() ? "close:in" : "close:out"); }
};
}  // namespace

TEST_F(Views, ThePanelAnimatorShowsAndRemovesAtOnceOnTheMac) {
  auto host = UIView::create(CGRectMake(0, 0, 1440, 810));
  auto dialog = UIView::create(CGRectMake(0, 0, 320, 480));
  auto listener = std::make_shared<Listener>();
  listener->dialog = dialog;
  auto animator = Animator_PanelOver::initAnimating_downOnTopOf_withStyle_delegate(dialog, host, 1, listener);
  animator->openDialog();
  // No run loop is turned in this test, so the entry can only come from within openDialog.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"open:in"})) << "before openDialog returns";
  EXPECT_EQ(dialog->frame().origin.y, 0) << "no slide on the Mac";
  animator->closeDialog();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"open:in", "close:out"}));

  // The same animator must open and close again with nobody listening.
  animator->setDelegate(nullptr);
  animator->openDialog();
  EXPECT_EQ(dialog->superview(), host);
  animator->closeDialog();
  EXPECT_EQ(dialog->superview(), nullptr);
}

TEST_F(Views, TheDimmingAnimatorCentresTheDialogOverAFreshBackdrop) {
  auto host = UIView::create(CGRectMake(0, 0, 1440, 810));
  // Made without a frame: its place and size come from setViewFrame, where (1440 - 320) / 2 = 560
  // and (810 - 480) / 2 = 165 centre it.
  auto dialog = UIView::create();
  auto listener = std::make_shared<Listener>();
  listener->dialog = dialog;
  auto animator = Animator_PanelDims::initView_over_delegate(dialog, host, listener);
  animator->setViewFrame(CGRectMake(560, 165, 320, 480));
  animator->openDialog();
  // A strong reference keeps the first backdrop alive after the close, so the second one cannot
  // reuse its address and pass for it in the comparison below.
  const Ref<UIView> backdrop = animator->bigDimView();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->superview(), host);
  ASSERT_EQ(backdrop->subviews().size(), 2u);
  // The dialog is a sibling of the translucent view, not its child; as a child it would be faded
  // by the same alpha.
  EXPECT_EQ(backdrop->subviews()[0]->alpha(), 0.4);
  EXPECT_EQ(backdrop->subviews()[1], dialog) << "the dialog lies over the black";
  EXPECT_EQ(dialog->frame(), CGRectMake(560, 165, 320, 480));
  EXPECT_EQ(CGRectGetMidX(dialog->frame()), 720);

  animator->closeDialog();
  EXPECT_EQ(backdrop->superview(), nullptr);
  EXPECT_EQ(dialog->superview(), nullptr);
  animator->openDialog();
  EXPECT_NE(animator->bigDimView(), backdrop) << "each opening builds its own backdrop";
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"open:in", "close:out", "open:in"}));
}

/*
 * Slides a dialog into and out of its host on phones and switches it at once elsewhere. The
 * animated paths finish in `stoppedOpen` and `stoppedClose`, which tell the delegate, so on a
 * phone that news arrives only after the movement.
 */
#include "Animator_PanelOver.h"

#include "sound/SoundFacade.h"
#include "UIViewAnimator.h"

Ref<Animator_PanelOver> Animator_PanelOver::initAnimating_downOnTopOf_withStyle_delegate(
    const Ref<UIView>& dialog, const Ref<UIView>& host, int style, const std::shared_ptr<AnimatorDelegate>& delegate) {
  auto a = std::make_shared<Animator_PanelOver>();
  a->setSubview(dialog);
  a->setHostView(host);
  a->setDelegate(delegate);
  a->setAnimation_style(style);
  return a;
}

void Animator_PanelOver::openDialog() {
  const Ref<UIView>& dialog = subview();
  if (hostView() && dialog) hostView()->addSubview(dialog);
  if (!isPhoneLayout()) {
    tellOpened();
    return;
  }
  if (!dialog) return;
  CGRect f = dialog->frame();
  // The panel is placed out of sight before the animation begins. With a height of 600 it starts
  // at 600 for style 0, or at -600 otherwise, and moves to 0.
  f.origin.y = offstageY(f.size.height);
  dialog->setFrame(f);
  UIView::beginAnimations_context("", {});
  UIView::setAnimationCurve(UIViewAnimationCurveEaseOut);
  UIView::setAnimationDuration(0.3);
  UIView::setAnimationDelegate(shared_from_this());
  UIView::setAnimationDidStopSelector(&Animator_PanelOver::stoppedOpen);
  f.origin.y = 0;
  dialog->setFrame(f);
  UIView::commitAnimations();
  openSoundRef_ = SoundFacade::sharedEngine()->playEffect("panelDown.caf");
}

void Animator_PanelOver::stoppedOpen() {
  const auto sound = SoundFacade::sharedEngine();
  // The sliding sound is cut off by its stored reference so that it does not run into the landing
  // sound.
  sound->stopEffect(openSoundRef_);
  sound->playEffect("panelDownLand.caf");
  tellOpened();
}

void Animator_PanelOver::closeDialog() {
  if (!isPhoneLayout() || !subview()) {
    // Without an animation the finishing step is called directly, so removal and the delegate's
    // notice still happen.
    stoppedClose();
    return;
  }
  UIView::beginAnimations_context("", {});
  UIView::setAnimationCurve(UIViewAnimationCurveEaseIn);
  UIView::setAnimationDuration(0.3);
  UIView::setAnimationDelegate(shared_from_this());
  UIView::setAnimationDidStopSelector(&Animator_PanelOver::stoppedClose);
  CGRect f = subview()->frame();
  f.origin.y = offstageY(f.size.height);
  subview()->setFrame(f);
  UIView::commitAnimations();
  const auto sound = SoundFacade::sharedEngine();
  sound->playEffect("coverUp.caf");
  sound->playEffect("coverUpLand.caf");
}

void Animator_PanelOver::stoppedClose() {
  if (subview()) subview()->removeFromSuperview();
  tellClosed();
}

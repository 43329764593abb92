/*
 * Opens a dialog by stacking a backdrop and the dialog in a fresh container over the host, and
 * closes it by removing both. The delegate is told before either call returns.
 */
#include "Animator_PanelDims.h"

namespace {
const CGRect kDesignSurface = CGRectMake(0, 0, 1440, 810);
constexpr CGFloat kDimAlpha = 0.4;
}  // namespace

Ref<Animator_PanelDims> Animator_PanelDims::initView_over_delegate(const Ref<UIView>& dialog, const Ref<UIView>& host,
                                                                  const std::shared_ptr<AnimatorDelegate>& delegate) {
  auto a = std::make_shared<Animator_PanelDims>();
  a->setSubview(dialog);
  a->setHostView(host);
  a->setDelegate(delegate);
  return a;
}

void Animator_PanelDims::openDialog() {
  auto container = UIView::create(kDesignSurface);
  container->setBackgroundColor(UIColor::clearColor());
  setBigDimView(container);
  auto dim = UIView::create(kDesignSurface);
  dim->setBackgroundColor(UIColor::blackColor());
  // The dimming is a sibling of the dialog, not its parent, so its transparency does not fade the
  // dialog.
  dim->setAlpha(kDimAlpha);
  container->addSubview(dim);
  if (subview()) {
    // The frame must be set before opening; it starts as an empty rectangle.
    subview()->setFrame(viewFrame_);
    container->addSubview(subview());
  }
  if (hostView()) hostView()->addSubview(container);
  tellOpened();
}

void Animator_PanelDims::closeDialog() {
  if (subview()) subview()->removeFromSuperview();
  if (bigDimView_) bigDimView_->removeFromSuperview();
  tellClosed();
}

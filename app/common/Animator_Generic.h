#pragma once
// Puts one dialog view over a host view and takes it away again, telling a delegate when each
// step has finished. The base does nothing; Animator_PanelOver and Animator_PanelDims move.
#include <memory>

#include "AnimatorDelegate.h"
#include "NSObject.h"
#include "UIView.h"

class Animator_Generic : public NSObject {
 public:
  virtual void openDialog() {}
  virtual void closeDialog() {}

  const Ref<UIView>& hostView() const { return hostView_; }
  void setHostView(const Ref<UIView>& view) { hostView_ = view; }
  const Ref<UIView>& subview() const { return subview_; }
  void setSubview(const Ref<UIView>& view) { subview_ = view; }
  // Held weakly: the delegate (the chat window) owns its animator, and a strong reference
  // back would keep both alive for ever.
  std::shared_ptr<AnimatorDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<AnimatorDelegate>& delegate) { delegate_ = delegate; }

  std::string className() const override { return "Animator_Generic"; }

 protected:
  void tellOpened() const {
    if (auto d = delegate_.lock()) d->dialogDidOpen();
  }
  void tellClosed() const {
    if (auto d = delegate_.lock()) d->dialogDidClose();
  }
  // Phone layout: the device does not report the tablet or Mac idiom.
  static bool isPhoneLayout();

 private:
  Ref<UIView> hostView_;
  Ref<UIView> subview_;
  std::weak_ptr<AnimatorDelegate> delegate_;
};

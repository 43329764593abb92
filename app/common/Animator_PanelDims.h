#pragma once
// A dialog over a darkened copy of the whole 1440 × 810 design surface, without animation or
// sound, on every layout. Each opening builds a fresh backdrop.
#include "Animator_Generic.h"

class Animator_PanelDims : public Animator_Generic {
 public:
  static Ref<Animator_PanelDims> initView_over_delegate(const Ref<UIView>& dialog, const Ref<UIView>& host,
                                                        const std::shared_ptr<AnimatorDelegate>& delegate);

  void openDialog() override;
  void closeDialog() override;

  const Ref<UIView>& bigDimView() const { return bigDimView_; }
  void setBigDimView(const Ref<UIView>& view) { bigDimView_ = view; }
  CGRect viewFrame() const { return viewFrame_; }
  void setViewFrame(CGRect frame) { viewFrame_ = frame; }
  std::string className() const override { return "Animator_PanelDims"; }

 private:
  Ref<UIView> bigDimView_;
  CGRect viewFrame_ = CGRectZero;
};

#pragma once
// A panel that slides over the host view on the phone layout (from below with style 0, from
// above with any other style, 0.3 s, with its sounds) and appears and goes at once on the
// tablet layout and the Mac.
#include <AL/al.h>

#include "Animator_Generic.h"

class Animator_PanelOver : public Animator_Generic {
 public:
  static Ref<Animator_PanelOver> initAnimating_downOnTopOf_withStyle_delegate(
      const Ref<UIView>& dialog, const Ref<UIView>& host, int style, const std::shared_ptr<AnimatorDelegate>& delegate);

  void openDialog() override;
  void closeDialog() override;
  void stoppedOpen();
  void stoppedClose();

  int animation_style() const { return animation_style_; }
  void setAnimation_style(int style) { animation_style_ = style; }
  std::string className() const override { return "Animator_PanelOver"; }

 private:
  // Where the panel waits out of sight: one panel height below (style 0) or above.
  CGFloat offstageY(CGFloat height) const { return animation_style_ == 0 ? height : -height; }

  ALuint openSoundRef_ = 0;
  int animation_style_ = 0;
};

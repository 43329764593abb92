#pragma once
// Plays the numbered pictures "<prefix>0001.png" … at 15 a second (the tutorial films), each
// read from its file as it shows and let go with the next. A late tick skips frames to keep
// the pace; past the last frame it starts again at frame 0. The running timer keeps the view
// alive: stop it before letting go.
#include <string>
#include <vector>

#include "NSTimer.h"
#include "UIImageView.h"

class imgAnimView : public UIView {
 public:
  // Null when asked for no frames.
  static Ref<imgAnimView> initWithPrefix_numFrames_atRect(const std::string& prefix, int numFrames, CGRect rect);
  ~imgAnimView() override;

  int currentFrame() const { return currentFrame_; }
  // Past the last frame (or before the first) shows frame 0.
  void setCurrentFrame(int frame);
  bool isPlaying() const { return isPlaying_; }
  void setIsPlaying(bool playing);
  void animateTimer(const NSTimer& timer);

  int numFrames() const { return static_cast<int>(fnList_.size()); }
  const std::vector<std::string>& fnList() const { return fnList_; }
  const Ref<UIImageView>& slide() const { return slide_; }
  std::string className() const override { return "imgAnimView"; }

 private:
  Ref<UIImageView> slide_;
  std::string currentAnim_;
  std::vector<std::string> fnList_;
  int currentFrame_ = 0;
  float advanceTime_ = 1.0f / 15;
  bool isPlaying_ = false;
  Ref<NSTimer> animTimer_;
  double lastTime_ = 0;
};

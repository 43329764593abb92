#pragma once
// The numbered pictures "<prefix>0001.png" … that exist, drawn one below the other in frames of
// the view's size, continuing in the next column past 15000 points. No screen makes one yet.
#include <string>
#include <vector>

#include "UIImage.h"
#include "UIView.h"

class imgSlideView : public UIView {
 public:
  static Ref<imgSlideView> initWithPrefix_numFrames_atRect(const std::string& prefix, int numFrames, CGRect rect);

  void drawRect(CGRect rect) override;
  // Where each kept picture is drawn, in order.
  std::vector<CGRect> frameRects() const;

  const std::vector<Ref<UIImage>>& imgList() const { return imgList_; }
  std::string className() const override { return "imgSlideView"; }

 private:
  std::vector<Ref<UIImage>> imgList_;
  int numFrames_ = 0;
  CGRect frameSize_ = CGRectZero;
};

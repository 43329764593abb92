#pragma once
// An image view: draws its image by its content mode (scale to fill unless told otherwise,
// stretching by the image's caps), or plays a sequence of images on the run loop's clock.
#include <vector>

#include "NSRunLoop.h"
#include "UIImage.h"
#include "UIView.h"

class UIImageView : public UIView {
 public:
  ~UIImageView() override;
  static Ref<UIImageView> create(CGRect frame = CGRectZero);
  // Sized to the image, at the origin.
  static Ref<UIImageView> createWithImage(const Ref<UIImage>& image);
  void initWithFrame(CGRect frame) override;

  const Ref<UIImage>& image() const { return image_; }
  void setImage(const Ref<UIImage>& image);
  const Ref<UIImage>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(const Ref<UIImage>& image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  // Frame sequences: the images shown one after another over the duration (1/30 s per image
  // when the duration is 0), repeated the given number of times (0 = until stopped). While
  // playing, the frames replace the image; when they end or stop, the image shows again.
  const std::vector<Ref<UIImage>>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<Ref<UIImage>> images);
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
  int animationRepeatCount() const { return animationRepeatCount_; }
  void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  // Drawn a third darker (a pressed button's image).
  void setDrawsDarkened(bool darkened);
  // The image drawn now (a frame of the sequence while it plays).
  Ref<UIImage> displayedImage() const;

  void sizeToFit() override;
  void drawContent(CGContextRef context, CGFloat opacity) const override;
  UIViewContent content() const override;
  std::string className() const override { return "UIImageView"; }

 private:
  // Where the picture is drawn in the bounds, by the content mode.
  CGRect imageRect(const UIImage& image) const;
  // Shows the frame the clock has reached, never one before `atLeast`: the scheduled turn for a
  // step must show that step even when the clock's rounding puts it a hair early.
  void showFrame(std::size_t atLeast = 0);
  double frameInterval() const;

  Ref<UIImage> image_;
  Ref<UIImage> highlightedImage_;
  bool highlighted_ = false;
  bool darkened_ = false;
  std::vector<Ref<UIImage>> animationImages_;
  double animationDuration_ = 0;
  int animationRepeatCount_ = 0;
  bool animating_ = false;
  double animationStart_ = 0;
  std::size_t frame_ = 0;
  NSRunLoop::Ticket ticket_;
};

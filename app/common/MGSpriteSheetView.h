#pragma once
// Shows one frame of a sprite sheet: one large image and a property list naming rectangles in
// it ("frames": name → x, y, width, height, offsetX, offsetY, numbers or numeric texts). The
// frame names are sorted case-insensitively and indexed in that order.
//
// The frame list is a bundle file, but it is still read with care: missing keys read as 0, and
// a rectangle reaching outside the sheet shows only the part inside it.
#include <string>
#include <vector>

#include "UIImageView.h"

class MGSpriteSheetView : public UIView {
 public:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  // Null when the sheet image or its frame list cannot be read. On the Mac the list whose name
  // has "@2x.plist" in place of ".plist" is read.
  static Ref<MGSpriteSheetView> initWithName_plistName(const std::string& imageName, const std::string& plistName);

  unsigned sampleIndex() const { return sampleIndex_; }
  // An index past the last frame shows nothing new.
  void setSampleIndex(unsigned index);
  // On the Mac the name's ".png" becomes "@2x.png" first; a name the sheet lacks changes nothing.
  void setFrameWithName(const std::string& name);
  std::size_t indexForFrameName(const std::string& name) const;
  // Takes the whole-point rectangle that covers the one given.
  void setFrame(CGRect frame) override;

  const Ref<UIImage>& image() const { return image_; }
  const std::vector<std::string>& frameNames() const { return frameNames_; }
  const std::vector<CGRect>& sampleRects() const { return sampleRects_; }
  const std::vector<CGPoint>& sampleOffsets() const { return sampleOffsets_; }
  std::size_t numFrames() const { return sampleRects_.size(); }
  CGRect clip() const { return clip_; }
  const Ref<UIImageView>& ownImageView() const { return ownImageView_; }
  std::string className() const override { return "MGSpriteSheetView"; }

 private:
  Ref<UIImage> image_;
  std::vector<std::string> frameNames_;
  std::vector<CGRect> sampleRects_;
  std::vector<CGPoint> sampleOffsets_;
  CGRect clip_ = CGRectZero;
  unsigned sampleIndex_ = 0;
  Ref<UIImageView> ownImageView_;
};

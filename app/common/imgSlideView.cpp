/*
 * Loads a numbered run of pictures and lays them out in columns of cells the size of the view. The
 * factory fills the list and records the cell size, frameRects turns both into positions, and
 * drawRect pairs a position with the picture at the same index.
 */
#include "imgSlideView.h"

#include "ImageCache.h"
#include "NSStringFormat.h"

namespace {
constexpr CGFloat kColumnHeight = 15000;
}

Ref<imgSlideView> imgSlideView::initWithPrefix_numFrames_atRect(const std::string& prefix, int numFrames, CGRect rect) {
  auto v = std::make_shared<imgSlideView>();
  v->numFrames_ = numFrames;
  // Numbering starts at 1. A picture that does not load is skipped, and the later ones close up
  // the gap.
  for (int i = 1; i <= numFrames; ++i)
    if (auto image = GetDisposableUIImageNamed(NSString::stringWithFormat("%@%04d.png", prefix, i), true))
      v->imgList_.push_back(image);
  v->initWithFrame(rect);
  v->frameSize_ = CGRectMake(0, 0, rect.size.width, rect.size.height);
  v->setBackgroundColor(UIColor::clearColor());
  return v;
}

std::vector<CGRect> imgSlideView::frameRects() const {
  std::vector<CGRect> rects;
  const CGFloat w = frameSize_.size.width, h = frameSize_.size.height;
  CGFloat x = 0, y = 0;
  for (std::size_t i = 0; i < imgList_.size(); ++i) {
    rects.push_back(CGRectMake(x, y, w, h));
    y += h;
    // Tested after the step, so a column's last cell may pass the limit: with h 4000 a column
    // takes four, ending at 16000.
    if (y > kColumnHeight) {
      x += w;
      y = 0;
    }
  }
  return rects;
}

void imgSlideView::drawRect(CGRect) {
  const std::vector<CGRect> rects = frameRects();
  for (std::size_t i = 0; i < rects.size(); ++i) imgList_[i]->drawInRect(rects[i]);
}

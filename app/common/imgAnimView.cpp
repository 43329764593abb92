#include "imgAnimView.h"

#include "Clock.h"
#include "ImageCache.h"
#include "NSStringFormat.h"

Ref<imgAnimView> imgAnimView::initWithPrefix_numFrames_atRect(const std::string& prefix, int numFrames, CGRect rect) {
  if (numFrames < 1) return nullptr;
  auto v = std::make_shared<imgAnimView>();
  v->initWithFrame(rect);
  v->setBackgroundColor(UIColor::clearColor());
  v->slide_ = UIImageView::create(CGRectMake(0, 0, rect.size.width, rect.size.height));
  v->addSubview(v->slide_);
  v->currentAnim_ = prefix;
  for (int i = 1; i <= numFrames; ++i) v->fnList_.push_back(NSString::stringWithFormat("%@%04d.png", prefix, i));
  v->setCurrentFrame(0);
  return v;
}

imgAnimView::~imgAnimView() {
  if (animTimer_) animTimer_->invalidate();
}

void imgAnimView::setCurrentFrame(int frame) {
  currentFrame_ = frame >= numFrames() || frame < 0 ? 0 : frame;
  // Each frame is read as it shows and goes with the next: kept, a film's frames at their drawn
  // size (27 MB for the first tutorial page's 131 at a window 800 high) stayed while the page
  // played, for a read and a scaling per frame saved (bench/TutorialFilmBench).
  slide_->setImage(ReadUIImageNamed(fnList_[static_cast<std::size_t>(currentFrame_)]));
}

void imgAnimView::setIsPlaying(bool playing) {
  if (playing) {
    if (!animTimer_) {
      lastTime_ = 0;
      animTimer_ = NSTimer::scheduledTimerWithTimeInterval(
          advanceTime_, shared_from_this(), [this](NSTimer& t) { animateTimer(t); }, {}, true);
    }
    setCurrentFrame(0);
  } else {
    if (animTimer_) animTimer_->invalidate();
    animTimer_.reset();
    slide_->setImage(nullptr);
  }
  isPlaying_ = playing;
}

void imgAnimView::animateTimer(const NSTimer& timer) {
  const double interval = timer.timeInterval();
  const double now = Clock::current().now();
  if (lastTime_ == 0 || interval <= 0) {
    lastTime_ = now;
    return;
  }
  const double ratio = (now - lastTime_) / interval;
  setCurrentFrame(ratio < 1 ? currentFrame_ + 1 : currentFrame_ + static_cast<int>(ratio));
  lastTime_ = now;
}

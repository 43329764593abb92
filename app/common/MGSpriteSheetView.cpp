/*
 * Loads a sheet picture and its frame list, then shows one frame at a time by cutting its
 * rectangle out and placing the cut in a child image view. Loading fills three parallel vectors in
 * the order of the sorted names, so one index serves a frame's name, rectangle and offset.
 * setFrameWithName turns a name into that index and hands it to setSampleIndex, which does the
 * cutting.
 */
#include "MGSpriteSheetView.h"

#include <algorithm>
#include <cmath>

#include "NSBundle.h"
#include "NSString.h"
#include "PropertyListFile.h"
#include "UIDevice.h"
#include "UIScreen.h"

namespace {
// The same test picks the list file and the spelling of the names looked up in it, so the two
// agree.
bool prefersDoubleResolution() {
  return UIScreen::mainScreen()->scale() == 2.0 || UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomMac;
}

std::string resourceFile(const std::string& name) { return NSBundle::mainBundle()->resourcePath() + "/" + name; }
}  // namespace

Ref<MGSpriteSheetView> MGSpriteSheetView::initWithName_plistName(const std::string& imageName,
                                                                 const std::string& plistName) {
  // The names are joined to the resource folder's path, and ".." could lead out of it.
  if (imageName.find("..") != std::string::npos || plistName.find("..") != std::string::npos) return nullptr;
  auto sheet = UIImage::imageWithContentsOfFile(resourceFile(imageName));
  const std::string listName = prefersDoubleResolution()
                                   ? NSString::stringByReplacingOccurrencesOfString_withString(plistName, ".plist", "@2x.plist")
                                   : plistName;
  const Value list = PropertyListFile::dictionaryWithContentsOfFile(resourceFile(listName));
  const Value& frames = list["frames"];
  if (!sheet || !frames.isDictionary() || frames.count() == 0) return nullptr;

  auto v = std::make_shared<MGSpriteSheetView>();
  v->initWithFrame(CGRectZero);
  v->image_ = sheet;
  for (const auto& [key, value] : frames.dictionary())
    if (key.isString()) v->frameNames_.push_back(key.string());
  // Sorting comes before the rectangles are read, since the loop below follows this order and the
  // indexes depend on it.
  std::sort(v->frameNames_.begin(), v->frameNames_.end(), [](const std::string& a, const std::string& b) {
    return NSString::localizedCaseInsensitiveCompare(a, b) == NSOrderedAscending;
  });
  for (const std::string& name : v->frameNames_) {
    const Value& f = frames[name];
    v->sampleRects_.push_back(CGRectMake(f["x"].floatValue(), f["y"].floatValue(), std::max(0.0f, f["width"].floatValue()),
                                         std::max(0.0f, f["height"].floatValue())));
    v->sampleOffsets_.push_back(CGPointMake(f["offsetX"].floatValue(), f["offsetY"].floatValue()));
  }
  v->clip_ = v->sampleRects_.front();
  // The size must be set before setSampleIndex, which sizes the image view from it. Later frames
  // do not resize the view, so they are shown at the first frame's size.
  v->setFrame(CGRectMake(0, 0, v->clip_.size.width, v->clip_.size.height));
  v->setSampleIndex(0);
  return v;
}

void MGSpriteSheetView::setSampleIndex(unsigned index) {
  if (index >= sampleRects_.size()) return;
  sampleIndex_ = index;
  clip_ = sampleRects_[index];
  // sampleIndex_ and clip_ have already changed here, so a frame with nothing to cut leaves the
  // previous picture up while both report the new frame.
  if (clip_ == CGRectZero) return;
  // Only the part of the rectangle that lies on the sheet can be cut out.
  const CGRect onSheet = CGRectIntersection(clip_, CGRectMake(0, 0, image_->size().width, image_->size().height));
  if (CGRectIsEmpty(onSheet)) return;
  auto cut = UIImage::imageWithCGImage(CGImageCreateWithImageInRect(image_->CGImage(), onSheet));
  // The old image view goes first, or the cuts would pile up as subviews.
  if (ownImageView_) ownImageView_->removeFromSuperview();
  const CGSize size = frame().size;
  ownImageView_ = UIImageView::create(CGRectMake(0, 0, std::trunc(size.width), std::trunc(size.height)));
  ownImageView_->setImage(cut);
  ownImageView_->setAutoresizingMask(63);
  addSubview(ownImageView_);
}

void MGSpriteSheetView::setFrameWithName(const std::string& name) {
  const std::string lookedUp =
      prefersDoubleResolution() ? NSString::stringByReplacingOccurrencesOfString_withString(name, ".png", "@2x.png") : name;
  const std::size_t index = indexForFrameName(lookedUp);
  if (index == kNotFound) return;
  setSampleIndex(static_cast<unsigned>(index));
}

std::size_t MGSpriteSheetView::indexForFrameName(const std::string& name) const {
  // The match is exact, case included, although the sort ignores case; that order is not
  // std::string's own, so a plain binary search would not fit.
  const auto it = std::find(frameNames_.begin(), frameNames_.end(), name);
  return it == frameNames_.end() ? kNotFound : static_cast<std::size_t>(it - frameNames_.begin());
}

// Edges move outward to whole points: x 0.5 with width 10 spans 0.5 to 10.5 and becomes x 0 with
// width 11.
void MGSpriteSheetView::setFrame(CGRect frame) { UIView::setFrame(CGRectIntegral(frame)); }

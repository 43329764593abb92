/*
 * Shows a coloured tile with one letter drawn over it by a sprite sheet subview. Both factories
 * set the frame and tile first and then call setLetter, which reduces the text to one character of
 * the sheet and makes the subview the first time. Later letters only switch that subview's sprite
 * frame.
 */
#include "VOAvatarView.h"

#include <cmath>
#include <cstring>

#include "NSString.h"
#include "UIImageMac.h"

namespace {
// strchr also finds the string's closing null, so '\0' is ruled out first.
bool sheetHolds(char c) { return c != '\0' && std::strchr(VOAvatarView::kLetters, c) != nullptr; }

CGRect trunc(CGFloat x, CGFloat y, CGFloat w, CGFloat h) {
  return CGRectMake(std::trunc(x), std::trunc(y), std::trunc(w), std::trunc(h));
}
}  // namespace

Ref<UIImage> VOAvatarView::imageForAvatarColor(int color) {
  switch (color) {
    case Blue: return UIImageMac::macImageNamed("avatar-default-tile-blue.png");
    case Red: return UIImageMac::macImageNamed("avatar-default-tile-red.png");
    default: return nullptr;
  }
}

Ref<VOAvatarView> VOAvatarView::initWithAvatarColor_letter(int color, const Value& text) {
  auto v = std::make_shared<VOAvatarView>();
  auto image = imageForAvatarColor(color);
  // The frame must be set before setLetter, which places the letter by the view's size. Without a
  // tile the view is empty-sized.
  v->initWithFrame(image ? CGRectMake(0, 0, image->size().width, image->size().height) : CGRectZero);
  v->setImage(image);
  v->setLetter(text);
  return v;
}

Ref<VOAvatarView> VOAvatarView::initFromInterface(CGRect frame) {
  auto v = std::make_shared<VOAvatarView>();
  v->initWithFrame(frame);
  v->setImage(imageForAvatarColor(Blue));
  v->setLetter(Value("A"));
  // Hiding comes last because setLetter has just shown the view.
  v->setHidden(true);
  return v;
}

void VOAvatarView::setBackgroundColor(int color) { setImage(imageForAvatarColor(color)); }

std::string VOAvatarView::letterFor(const std::string& text) {
  for (std::size_t offset = 0; offset < text.size();) {
    std::string one;
    // decodeCharacter moves offset on, which is what ends the loop.
    NSString::appendCharacter(one, NSString::decodeCharacter(text, offset));
    const std::string upper = NSString::uppercaseString(one);
    for (char c : upper)
      if (sheetHolds(c)) return std::string(1, c);
  }
  return "X";
}

void VOAvatarView::setLetter(const Value& text) {
  if (!text.isString() || text.string().empty()) return;
  setHidden(false);
  letter_ = letterFor(text.string());
  const std::string frameName = "avatar-default-" + NSString::lowercaseString(letter_) + ".png";
  // An existing letter view keeps its place and only changes its picture.
  if (letterView_) {
    letterView_->setFrameWithName(frameName);
    return;
  }
  letterView_ = MGSpriteSheetView::initWithName_plistName("avatar-default-spritesheet@2x.png",
                                                          "avatar-default-spritesheet-coordinates.plist");
  if (!letterView_) return;
  letterView_->setFrameWithName(frameName);
  const CGSize size = frame().size;
  // The layout is in 65ths of the view, cut to whole units: a 100 by 100 view puts the letter at
  // 20, 24 with size 61 by 53.
  letterView_->setFrame(trunc(size.width * 13 / 65, size.height * 16 / 65, size.width * 40 / 65, size.height * 35 / 65));
  letterView_->setAutoresizingMask(63);
  addSubview(letterView_);
  setNeedsDisplay();
}

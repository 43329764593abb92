/*
 * Styles a button with the widest background picture that fits its frame. The pictures are
 * measured once, on first use, into a table of sizes and a list of names ordered by width; later
 * calls only search that list. The style is worked out from the frame at the time of the call, so
 * a button resized afterwards needs makeRedBorderedButton again for a new picture and font size.
 */
#include "RedBorderedButton.h"

#include <map>

#include "NSStringFormat.h"
#include "UIImageMac.h"

namespace {
constexpr int kRedBorderedPictures = 7;
constexpr CGFloat kTitleToHeight = 0.4;

struct Tables {
  std::map<std::string, CGSize> buttonSizes;
  std::vector<std::string> byWidth;
};

const Tables& tables() {
  static const Tables t = [] {
    Tables built;
    for (int n = 1; n <= kRedBorderedPictures; ++n) {
      const std::string name = NSString::stringWithFormat("button-red-black-border-0%d.png", n);
      auto image = UIImageMac::macImageNamed(name);
      // A picture that cannot be loaded stays in the table as 0 by 0, so it sorts to the narrow
      // end and each listed name has a size for at() to find.
      const CGSize size = image ? image->size() : CGSizeMake(0, 0);
      built.buttonSizes[name] = size;
      // Before the first wider picture; equal widths keep the order 1 … 7.
      auto at = built.byWidth.begin();
      while (at != built.byWidth.end() && static_cast<float>(built.buttonSizes[*at].width) <= static_cast<float>(size.width)) ++at;
      built.byWidth.insert(at, name);
    }
    return built;
  }();
  return t;
}
}  // namespace

const std::vector<std::string>& RedBorderedButton::buttonFilenamesBySize() { return tables().byWidth; }

std::string RedBorderedButton::filenameForButtonSize(CGFloat width, CGFloat height) {
  const Tables& t = tables();
  for (auto it = t.byWidth.rbegin(); it != t.byWidth.rend(); ++it) {
    const CGSize size = t.buttonSizes.at(*it);
    // Both sides must fit: a wide picture that is too tall is passed over for a narrower one.
    if (size.width <= width && size.height <= height) return *it;
  }
  return t.byWidth.front();
}

void RedBorderedButton::makeRedBorderedButton(UIButton& button) {
  button.setBackgroundColor(UIColor::clearColor());
  const CGSize size = button.frame().size;
  if (auto image = UIImageMac::macImageNamed(filenameForButtonSize(size.width, size.height))) {
    // Caps of half the size leave the middle to stretch: a picture 30 wide gets a left cap of 15.
    auto stretchable = image->stretchableImageWithLeftCapWidth_topCapHeight(static_cast<int>(image->size().width / 2),
                                                                            static_cast<int>(image->size().height / 2));
    button.setBackgroundImage_forState(stretchable, UIControlStateNormal);
    button.setBackgroundImage_forState(stretchable, UIControlStateHighlighted);
  }
  // A button 50 high gets a title font of size 20.
  button.titleLabel()->setFont(UIFont::fontWithName_size("Interstate-Bold", size.height * kTitleToHeight));
  button.setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
  button.setTitleColor_forState(UIColor::grayColor(), UIControlStateHighlighted);
}

Ref<RedBorderedButton> RedBorderedButton::initFromInterface(CGRect frame) {
  auto b = std::make_shared<RedBorderedButton>();
  b->initWithFrame(frame);
  makeRedBorderedButton(*b);
  return b;
}

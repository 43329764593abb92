#include "GKPanel.h"

#include "UIColor.h"
#include "UIFont.h"
#include "UIMetalPlate.h"

namespace GKPanel {
namespace {
// The game's own faces: the menus' engraved capitals for the heading, the dialogs' condensed
// bold for the buttons and the text (the layouts name them; UIFont maps them to installed fonts).
constexpr const char* kHeadingFont = "CopperplateLT-ThirtyAB";
constexpr const char* kTextFont = "Interstate-Bold";
}  // namespace

Ref<UIView> plate(CGSize size, const std::string& heading) {
  auto view = UIMetalPlate::create(CGRectMake(0, 0, size.width, size.height));
  auto title = UILabel::create(CGRectMake(12, 10, size.width - 24, 30));
  title->setText(heading);
  title->setFont(UIFont::fontWithName_size(kHeadingFont, 20));
  title->setTextColor(UIColor::colorWithCGColor(UIMetalPlate::headingColor()));
  title->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0));
  title->setTextAlignment(UITextAlignmentCenter);
  view->addSubview(title);
  return view;
}

Ref<UIButton> button(const std::string& title, CGRect frame) {
  auto b = UIButton::create(frame);
  b->setTitle_forState(title, UIControlStateNormal);
  b->titleLabel()->setFont(UIFont::fontWithName_size(kTextFont, 15));
  UIMetalPlate::dressButton(*b);
  return b;
}

Ref<UITextField> field(CGRect frame, const std::string& placeholder) {
  auto f = UITextField::create(frame);
  f->setBorderStyle(UITextBorderStyleRoundedRect);
  f->setPlaceholder(placeholder);
  f->setFont(UIFont::fontWithName_size(kTextFont, 17));
  return f;
}

Ref<UILabel> text(const std::string& line, CGRect frame, CGFloat size) {
  auto label = UILabel::create(frame);
  label->setText(line);
  label->setFont(UIFont::fontWithName_size(kTextFont, size));
  label->setTextColor(UIColor::colorWithCGColor(UIMetalPlate::textColor()));
  label->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0));
  return label;
}

}  // namespace GKPanel

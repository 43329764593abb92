#include "GKPanel.h"

#include "UIColor.h"
#include "UIFont.h"
#include "UIMetalPlate.h"

namespace GKPanel {

Ref<UIView> plate(CGSize size, const std::string& heading) {
  auto view = UIMetalPlate::create(CGRectMake(0, 0, size.width, size.height));
  auto title = UILabel::create(CGRectMake(12, 10, size.width - 24, 30));
  title->setText(heading);
  title->setFont(UIFont::fontWithName_size("HelveticaNeue-Bold", 20));
  title->setTextColor(UIColor::colorWithCGColor(UIMetalPlate::headingColor()));
  title->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0));
  title->setTextAlignment(UITextAlignmentCenter);
  view->addSubview(title);
  return view;
}

Ref<UIButton> button(const std::string& title, CGRect frame) {
  auto b = UIButton::create(frame);
  b->setTitle_forState(title, UIControlStateNormal);
  b->titleLabel()->setFont(UIFont::fontWithName_size("HelveticaNeue-Bold", 15));
  UIMetalPlate::dressButton(*b);
  return b;
}

Ref<UILabel> text(const std::string& line, CGRect frame, CGFloat size) {
  auto label = UILabel::create(frame);
  label->setText(line);
  label->setFont(UIFont::fontWithName_size("HelveticaNeue", size));
  label->setTextColor(UIColor::colorWithCGColor(UIMetalPlate::textColor()));
  label->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0));
  return label;
}

}  // namespace GKPanel

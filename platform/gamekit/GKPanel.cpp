#include "GKPanel.h"

#include "UIColor.h"
#include "UIFont.h"

namespace GKPanel {

namespace {
constexpr CGColor kRim = CGColorMake(0.78, 0.55, 0.20, 1);
}

Ref<UIView> plate(CGSize size, const std::string& heading) {
  auto view = UIView::create(CGRectMake(0, 0, size.width, size.height));
  view->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.13, 0.14, 0.16, 0.97));
  view->layer()->setCornerRadius(10);
  view->layer()->setBorderWidth(2);
  view->layer()->setBorderColor(kRim);
  auto title = UILabel::create(CGRectMake(12, 8, size.width - 24, 30));
  title->setText(heading);
  title->setFont(UIFont::fontWithName_size("HelveticaNeue-Bold", 20));
  title->setTextColor(UIColor::colorWithCGColor(kRim));
  title->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0));
  title->setTextAlignment(UITextAlignmentCenter);
  view->addSubview(title);
  return view;
}

Ref<UIButton> button(const std::string& title, CGRect frame) {
  auto b = UIButton::create(frame);
  b->setTitle_forState(title, UIControlStateNormal);
  b->setTitleColor_forState(UIColor::colorWithWhite_alpha(1, 1), UIControlStateNormal);
  b->setTitleColor_forState(UIColor::colorWithWhite_alpha(1, 0.35), UIControlStateDisabled);
  b->titleLabel()->setFont(UIFont::fontWithName_size("HelveticaNeue-Bold", 15));
  b->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.30, 0.32, 0.36, 1));
  b->layer()->setCornerRadius(6);
  b->layer()->setBorderWidth(1);
  b->layer()->setBorderColor(kRim.withAlpha(0.8));
  return b;
}

Ref<UILabel> text(const std::string& line, CGRect frame, CGFloat size) {
  auto label = UILabel::create(frame);
  label->setText(line);
  label->setFont(UIFont::fontWithName_size("HelveticaNeue", size));
  label->setTextColor(UIColor::colorWithWhite_alpha(0.92, 1));
  label->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0));
  return label;
}

}  // namespace GKPanel

#include "ViewTableBuilder.h"

#include "RedBorderedButton.h"
#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImageMac.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "ViewTableHost.h"
#include "ViewUtils.h"

namespace {

Ref<UIColor> colourOf(ViewColour c) { return UIColor::colorWithRed_green_blue_alpha(c.r, c.g, c.b, c.a); }

Ref<UIFont> fontOf(const ViewFont& font) {
  switch (font.face) {
    case FontFace::System: return UIFont::systemFontOfSize(font.size);
    case FontFace::BoldSystem: return UIFont::boldSystemFontOfSize(font.size);
    case FontFace::Named: return UIFont::fontWithName_size(font.name, font.size);
    case FontFace::Usual: break;
  }
  return nullptr;
}

Ref<UIView> makeImage(const ViewRow& row) {
  if (row.flags & FromInterface) return ViewUtils::newImageViewWithFrame_andImageName(row.frame, row.image ? row.image : "");
  auto image = UIImageView::create(row.frame);
  if (row.image) image->setImage(UIImageMac::macImageNamed(row.image));
  return image;
}

Ref<UIView> makeLabel(const ViewRow& row) {
  auto label = UILabel::create(row.frame);
  if (row.text) label->setText(row.text);
  if (row.font.face != FontFace::Usual) label->setFont(fontOf(row.font));
  if (row.colour.isSet()) label->setTextColor(colourOf(row.colour));
  if (row.align >= 0) label->setTextAlignment(static_cast<UITextAlignment>(row.align));
  label->setNumberOfLines(row.lines);
  if (row.minFontSize > 0) {
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(row.minFontSize);
  }
  return label;
}

Ref<UIView> makeButton(const ViewRow& row) {
  Ref<UIButton> button;
  if (row.flags & FromInterface) {
    button = ViewUtils::newButtonWithFrame_andImageName(row.frame, row.image ? row.image : "");
  } else {
    button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(row.frame);
    if (row.image) button->setImage_forState(UIImageMac::macImageNamed(row.image), UIControlStateNormal);
  }
  if (row.pressedImage) button->setImage_forState(UIImageMac::macImageNamed(row.pressedImage), UIControlStateHighlighted);
  if (row.backgroundImage)
    button->setBackgroundImage_forState(UIImageMac::macImageNamed(row.backgroundImage), UIControlStateNormal);
  if (row.text) {
    // The panels' title ink: steel blue, white while pressed.
    button->setTitle_forState(row.text, UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateHighlighted);
  }
  if (row.colour.isSet()) button->setTitleColor_forState(colourOf(row.colour), UIControlStateNormal);
  if (row.font.face != FontFace::Usual) button->titleLabel()->setFont(fontOf(row.font));
  if (row.flags & RedBordered) RedBorderedButton::makeRedBorderedButton(*button);
  if (row.flags & Disabled) button->setEnabled(false);
  return button;
}

Ref<UIView> makeView(const ViewRow& row) {
  switch (row.kind) {
    case ViewKind::Image: return makeImage(row);
    case ViewKind::Label: return makeLabel(row);
    case ViewKind::Button: return makeButton(row);
    case ViewKind::Scroll: return UIScrollView::create(row.frame);
    case ViewKind::View: break;
  }
  return UIView::create(row.frame);
}

}  // namespace

Ref<UIView> ViewTableBuilder::make(const ViewRow& row, ViewTableHost& host) {
  const Ref<UIView> view = makeView(row);
  if (row.background.isSet()) view->setBackgroundColor(colourOf(row.background));
  if (row.flags & ClipsToBounds) view->setClipsToBounds(true);
  if (row.tag) view->setTag(row.tag);
  if (row.alpha != 1) view->setAlpha(row.alpha);
  if (row.hidden) view->setHidden(true);
  host.made(row, view);
  if (row.action)
    if (auto* control = dynamic_cast<UIControl*>(view.get())) host.connect(*control, row.action);
  add(*view, row.children, host);
  return view;
}

std::vector<Ref<UIView>> ViewTableBuilder::add(UIView& parent, std::span<const ViewRow> rows, ViewTableHost& host) {
  std::vector<Ref<UIView>> views;
  views.reserve(rows.size());
  for (const ViewRow& row : rows) {
    views.push_back(make(row, host));
    parent.addSubview(views.back());
  }
  return views;
}

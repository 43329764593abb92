#include "LayoutBuilder.h"

#include "common/BGLocalizedString.h"
#include "common/RedBorderedButton.h"
#include "UIButton.h"
#include "UIFont.h"
#include "common/UIImageMac.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UISlider.h"
#include "UITextField.h"
#include "common/VOAvatarView.h"
#include "common/ViewUtils.h"
#include "common/Localization.h"

namespace layouts {
namespace {

Ref<UIColor> colourOf(Colour c) { return UIColor::colorWithRed_green_blue_alpha(c.r, c.g, c.b, c.a); }

Ref<UIImage> picture(const char* name) { return name ? UIImageMac::macImageNamed(name) : nullptr; }

// A label that names no font shows 17 points, a button title bold system 15 points: the
// platform's own sizes for the two, which the later font step keeps.
Ref<UIFont> fontOf(Font f, Kind kind) {
  switch (f.face) {
    case Face::None:
      if (kind == Kind::Label) return UIFont::systemFontOfSize(UIFont::labelFontSize());
      if (kind == Kind::TextField) return UIFont::boldSystemFontOfSize(UIFont::labelFontSize());
      return UIFont::boldSystemFontOfSize(UIFont::buttonFontSize());
    case Face::Helvetica: return UIFont::fontWithName_size("Helvetica", f.size);
    case Face::HelveticaNeueBold: return UIFont::fontWithName_size("Helvetica Neue Bold", f.size);
    case Face::HelveticaBold: return UIFont::fontWithName_size("Helvetica Bold", f.size);
    case Face::Copperplate: return UIFont::fontWithName_size("Copperplate", f.size);
    case Face::System: return UIFont::systemFontOfSize(f.size);
    case Face::BoldSystem: return UIFont::boldSystemFontOfSize(f.size);
  }
  return nullptr;
}

Ref<UIView> create(Kind kind, CGRect frame) {
  switch (kind) {
    case Kind::View: return UIView::create(frame);
    case Kind::ImageView: return UIImageView::create(frame);
    case Kind::Label: return UILabel::create(frame);
    case Kind::Button:
    case Kind::RoundedRectButton: {
      auto button = UIButton::buttonWithType(kind == Kind::Button ? UIButtonTypeCustom : UIButtonTypeRoundedRect);
      button->setFrame(frame);
      return button;
    }
    case Kind::Slider: return UISlider::create(frame);
    case Kind::TextField: return UITextField::create(frame);
    case Kind::Avatar: {
      // The plain image-view start: no picture, shown, until the content step names a player.
      auto avatar = std::make_shared<VOAvatarView>();
      avatar->initWithFrame(frame);
      return avatar;
    }
  }
  return nullptr;
}

// The property set every view of a class receives before its row's own values.
void applyUsualValues(UIView& v, Kind kind) {
  v.setAlpha(1);
  v.setAutoresizesSubviews(true);
  v.setAutoresizingMask(kUsualMask);
  v.setClearsContextBeforeDrawing(true);
  v.setContentStretch(CGRectMake(0, 0, 1, 1));
  v.setHidden(false);
  v.setMultipleTouchEnabled(false);
  v.setTag(0);
  v.setClipsToBounds(false);
  v.setContentMode(UIViewContentModeScaleToFill);
  switch (kind) {
    case Kind::View:
      v.setOpaque(true);
      v.setUserInteractionEnabled(true);
      v.setBackgroundColor(colourOf(kClear));
      break;
    case Kind::ImageView:
    case Kind::Avatar:
      v.setOpaque(true);
      v.setUserInteractionEnabled(false);
      break;
    case Kind::Label: {
      auto& l = static_cast<UILabel&>(v);
      l.setAdjustsFontSizeToFitWidth(true);
      l.setBaselineAdjustment(1);
      l.setClipsToBounds(true);
      l.setContentMode(UIViewContentModeLeft);
      l.setEnabled(true);
      l.setLineBreakMode(UILineBreakModeTailTruncation);
      l.setMinimumFontSize(10);
      l.setNumberOfLines(1);
      l.setOpaque(false);
      l.setShadowOffset(CGSizeMake(0, -1));
      l.setUserInteractionEnabled(false);
      break;
    }
    case Kind::Button:
    case Kind::RoundedRectButton: {
      auto& b = static_cast<UIButton&>(v);
      b.setAdjustsImageWhenDisabled(true);
      b.setAdjustsImageWhenHighlighted(true);
      b.setEnabled(true);
      b.setOpaque(false);
      b.setUserInteractionEnabled(true);
      b.titleLabel()->setLineBreakMode(UILineBreakModeMiddleTruncation);
      b.titleLabel()->setShadowOffset(CGSizeMake(0, 0));
      b.setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1), UIControlStateNormal);
      b.setTitleColor_forState(UIColor::colorWithWhite_alpha(1, 1), UIControlStateHighlighted);
      b.setTitleShadowColor_forState(UIColor::colorWithWhite_alpha(0.5, 1), UIControlStateNormal);
      break;
    }
    case Kind::Slider: {
      auto& s = static_cast<UISlider&>(v);
      s.setOpaque(false);
      s.setUserInteractionEnabled(true);
      s.setMinimumValue(0);
      s.setMaximumValue(1);
      s.setValue(0.5f);
      break;
    }
    case Kind::TextField: {
      auto& t = static_cast<UITextField&>(v);
      t.setAdjustsFontSizeToFitWidth(true);
      t.setBorderStyle(UITextBorderStyleNone);
      t.setClipsToBounds(true);
      t.setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
      t.setEnabled(true);
      t.setMinimumFontSize(17);
      t.setOpaque(false);
      t.setTextAlignment(UITextAlignmentCenter);
      t.setText("");
      t.setTextColor(colourOf(kBlack));
      t.setUserInteractionEnabled(true);
      break;
    }
  }
}

// The row's own values over the usual ones, its pictures included.
void applyRow(UIView& v, const View& row) {
  if (row.mask != kUsualMask) v.setAutoresizingMask(row.mask);
  if (row.background.isSet()) v.setBackgroundColor(colourOf(row.background));
  if (row.alpha != 1) v.setAlpha(row.alpha);
  if (row.tag) v.setTag(row.tag);
  if (row.flags & NoAutoresizeSubviews) v.setAutoresizesSubviews(false);
  if (row.flags & Inert) v.setUserInteractionEnabled(false);
  if (row.flags & NotOpaque) v.setOpaque(false);
  v.setHidden(row.hidden);

  switch (row.kind) {
    case Kind::View:
    case Kind::Slider:
      break;
    case Kind::ImageView:
    case Kind::Avatar:
      if (row.image) static_cast<UIImageView&>(v).setImage(picture(row.image));
      break;
    case Kind::Label: {
      auto& l = static_cast<UILabel&>(v);
      l.setText(row.text ? row.text : "");
      l.setTextColor(colourOf(row.colour.isSet() ? row.colour : kBlack));
      l.setTextAlignment(static_cast<UITextAlignment>(row.align));
      l.setNumberOfLines(row.lines);
      l.setFont(fontOf(row.font, row.kind));
      if (row.minFontSize > 0) l.setMinimumFontSize(row.minFontSize);
      if (row.flags & NoFontFit) l.setAdjustsFontSizeToFitWidth(false);
      if (row.flags & BaselineAligned) l.setBaselineAdjustment(0);
      if (row.lineBreak >= 0) l.setLineBreakMode(static_cast<UILineBreakMode>(row.lineBreak));
      break;
    }
    case Kind::Button:
    case Kind::RoundedRectButton: {
      auto& b = static_cast<UIButton&>(v);
      if (row.text) b.setTitle_forState(row.text, UIControlStateNormal);
      if (row.colour.isSet()) b.setTitleColor_forState(colourOf(row.colour), UIControlStateNormal);
      b.titleLabel()->setFont(fontOf(row.font, row.kind));
      if (row.image) b.setImage_forState(picture(row.image), UIControlStateNormal);
      if (row.background_image) b.setBackgroundImage_forState(picture(row.background_image), UIControlStateNormal);
      break;
    }
    case Kind::TextField: {
      auto& t = static_cast<UITextField&>(v);
      if (row.text) t.setText(row.text);
      if (row.placeholder) t.setPlaceholder(row.placeholder);
      if (row.colour.isSet()) t.setTextColor(colourOf(row.colour));
      t.setTextAlignment(static_cast<UITextAlignment>(row.align));
      t.setFont(fontOf(row.font, row.kind));
      if (row.minFontSize > 0) t.setMinimumFontSize(row.minFontSize);
      break;
    }
  }
}

CGRect frameOf(Rect r) { return CGRectMake(r.x, r.y, r.w, r.h); }

void runOp(const Op& op, const std::vector<Ref<UIView>>& views, LayoutHost& host) {
  UIView* v = views[static_cast<std::size_t>(op.view)].get();
  UIView* other = views[static_cast<std::size_t>(op.other)].get();
  if (!v) return;
  const CGRect frame = v->frame();
  switch (op.kind) {
    case OpKind::RedBorder:
      if (auto* b = dynamic_cast<UIButton*>(v)) RedBorderedButton::makeRedBorderedButton(*b);
      break;
    case OpKind::ResizeTo:
      ViewUtils::resizeView_toSize(*v, CGSizeMake(op.x < 0 ? frame.size.width : op.x, op.y < 0 ? frame.size.height : op.y));
      break;
    case OpKind::ResizeBy:
      ViewUtils::resizeView_toSize(*v, CGSizeMake(frame.size.width + op.x, frame.size.height + op.y));
      break;
    case OpKind::Nudge: ViewUtils::nudgeView_byOffset(*v, CGSizeMake(op.x, op.y)); break;
    case OpKind::MoveTo: ViewUtils::moveView_toOrigin(*v, CGPointMake(op.x, op.y)); break;
    case OpKind::MoveWithViews: {
      std::vector<Ref<UIView>> associated;
      for (int row : op.views)
        if (row > 0 && views[static_cast<std::size_t>(row)]) associated.push_back(views[static_cast<std::size_t>(row)]);
      ViewUtils::moveView_andAssociatedViews_toOrigin_withNewSuper(views[static_cast<std::size_t>(op.view)], associated,
                                                                   CGPointMake(op.x, op.y), nullptr);
      break;
    }
    case OpKind::ExchangeFrames:
      if (other) {
        v->setFrame(other->frame());
        other->setFrame(frame);
      }
      break;
    case OpKind::TakeFrame:
      if (other) v->setFrame(other->frame());
      break;
    case OpKind::ResizeToSizeOf:
      ViewUtils::resizeView_toSize(*v, other ? other->frame().size : CGSizeMake(0, 0));
      break;
    case OpKind::MacText:
      if (auto* l = dynamic_cast<UILabel*>(v))
        l->setText(tableText(op.key));
      break;
    case OpKind::LocalizedText:
      if (auto* l = dynamic_cast<UILabel*>(v)) l->setText(BGLocalizedString(op.key));
      break;
    case OpKind::TextFieldDelegate:
      if (auto* t = dynamic_cast<UITextField*>(v)) host.becomeTextFieldDelegate(*t);
      break;
    case OpKind::Hide: v->setHidden(true); break;
    case OpKind::PlaceXWithoutGame:
      if (host.hasGame()) break;
      [[fallthrough]];
    case OpKind::PlaceX: {
      const CGFloat width = other ? other->frame().size.width : 0;
      ViewUtils::moveView_toOrigin(*v, CGPointMake(width * op.x + op.y, frame.origin.y));
      break;
    }
    case OpKind::Focus:
      if (auto field = std::dynamic_pointer_cast<UITextField>(views[static_cast<std::size_t>(op.view)]))
        host.focusAfterDelay(field, op.x);
      break;
  }
}

// A host that keeps nothing: layouts whose dialog stores no view are built into it and dropped.
class DroppingHost final : public LayoutHost {
 public:
  explicit DroppingHost(LayoutHost& real) : real_(real) {}
  std::int32_t screen() const override { return real_.screen(); }
  bool hasGame() const override { return real_.hasGame(); }
  void setSubview(const Ref<UIView>&) override {}
  void setOutlet(Outlet, const Ref<UIView>&) override {}
  void addTarget(const Ref<UIControl>&, Action, unsigned) override {}
  void becomeTextFieldDelegate(UITextField&) override {}
  void focusAfterDelay(const Ref<UITextField>&, double) override {}

 private:
  LayoutHost& real_;
};

}  // namespace

std::vector<WeakRef<UIView>> LayoutBuilder::loadView(LayoutHost& host) {
  const Layout* layout = layoutForScreen(host.screen());
  if (!layout) return {};
  if (!layout->storesRoot) {
    DroppingHost dropping(host);
    build(*layout, dropping);
    return {};
  }
  return build(*layout, host);
}

std::vector<WeakRef<UIView>> LayoutBuilder::build(const Layout& layout, LayoutHost& host) {
  std::vector<Ref<UIView>> views;
  views.reserve(layout.views.size() + 1);
  auto root = UIView::create(CGRectMake(0, 0, layout.root.w, layout.root.h));
  applyUsualValues(*root, Kind::View);
  root->setAutoresizingMask(layout.rootMask);
  root->setAutoresizesSubviews(layout.rootAutoresizesSubviews);
  views.push_back(root);

  for (const View& row : layout.views) {
    auto v = create(row.kind, frameOf(row.frame));
    applyUsualValues(*v, row.kind);
    applyRow(*v, row);
    views.push_back(v);
  }
  // Added in the table's order, so a later row lies over an earlier one.
  for (const View& row : layout.views)
    views[static_cast<std::size_t>(row.parent)]->addSubview(views[static_cast<std::size_t>(row.n)]);

  host.setSubview(root);
  for (const View& row : layout.views) {
    if (row.outlet) host.setOutlet(*row.outlet, views[static_cast<std::size_t>(row.n)]);
    if (row.outlet2) host.setOutlet(*row.outlet2, views[static_cast<std::size_t>(row.n)]);
  }
  for (const Target& t : layout.targets) {
    if (auto control = std::dynamic_pointer_cast<UIControl>(views[static_cast<std::size_t>(t.view)]))
      host.addTarget(control, t.action, t.events);
  }
  for (const Op& op : layout.ops) runOp(op, views, host);

  // The tree owns its views from here: the builder keeps no reference of its own to give up.
  ViewUtils::releaseXibhSubviews(*root);
  return {views.begin(), views.end()};
}

}  // namespace layouts

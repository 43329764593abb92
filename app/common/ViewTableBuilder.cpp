/*
 * Turns constant table rows into a tree of configured views. For each row, make asks the host for
 * a view, falls back to create, applies the values of its kind and then those common to all views,
 * connects the action, reports the view to the host and builds the children through add, which
 * calls make again. Later steps override earlier ones, so the order of the setters decides which
 * value wins. The builder keeps no state; fields and handlers belong to the host.
 */
#include "ViewTableBuilder.h"

#include "RedBorderedButton.h"
#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImageMac.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "UISlider.h"
#include "UITextField.h"
#include "ViewTableHost.h"
#include "ViewUtils.h"

namespace {

// Alpha is passed as it stands, so callers test isSet first; an unset colour would carry -1.
Ref<UIColor> colourOf(ViewColour c) { return UIColor::colorWithRed_green_blue_alpha(c.r, c.g, c.b, c.a); }

Ref<UIFont> fontOf(const ViewFont& font) {
  switch (font.face) {
    case FontFace::System: return UIFont::systemFontOfSize(font.size);
    case FontFace::BoldSystem: return UIFont::boldSystemFontOfSize(font.size);
    case FontFace::Named: return UIFont::fontWithName_size(font.name, font.size);
    case FontFace::Usual: break;
  }
  // Usual has no font object; callers test the face before asking, so the class's font is not
  // replaced by null.
  return nullptr;
}

// What interface files give a class without a factory of its own, where it differs from the
// class's plain values (the rest they start with already).
void startFromInterface(UIView& view, ViewKind kind) {
  // Runs before the row's own values, so a mask, font or colour in the row replaces what is set
  // here.
  view.setAutoresizingMask(kInterfaceMask);
  switch (kind) {
    case ViewKind::View:
    case ViewKind::Scroll: view.setBackgroundColor(colourOf(kClearColour)); break;
    case ViewKind::Label: {
      // The static casts hold because create has just made the view from the same kind; a host's
      // own view does not come this way.
      auto& label = static_cast<UILabel&>(view);
      label.setAdjustsFontSizeToFitWidth(true);
      label.setBaselineAdjustment(1);
      label.setContentMode(UIViewContentModeLeft);
      label.setMinimumFontSize(10);
      break;
    }
    case ViewKind::TextField: {
      auto& field = static_cast<UITextField&>(view);
      field.setAdjustsFontSizeToFitWidth(true);
      field.setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
      field.setFont(UIFont::boldSystemFontOfSize(UIFont::labelFontSize()));
      field.setMinimumFontSize(17);
      field.setOpaque(false);
      break;
    }
    case ViewKind::Image:
    case ViewKind::Button:
    case ViewKind::RoundedButton:
    // Images and buttons have already left create through the factories, so of these four kinds
    // only a slider arrives here, and it needs just the mask.
    case ViewKind::Slider: break;
  }
}

UIButtonType buttonType(ViewKind kind) { return kind == ViewKind::RoundedButton ? UIButtonTypeRoundedRect : UIButtonTypeCustom; }

// The bare view of a row's kind. From interface files, image views and buttons come from
// ViewUtils' factories with their property set (and picture) already; the other classes get
// theirs here.
Ref<UIView> create(const ViewRow& row) {
  const bool fromInterface = row.flags & FromInterface;
  Ref<UIView> view;
  switch (row.kind) {
    case ViewKind::Image:
      if (fromInterface) return ViewUtils::newImageViewWithFrame_andImageName(row.frame, row.image ? row.image : "");
      return UIImageView::create(row.frame);
    case ViewKind::Button:
    case ViewKind::RoundedButton: {
      if (fromInterface)
        return ViewUtils::newButtonWithFrame_andImageName(row.frame, row.image ? row.image : "", buttonType(row.kind));
      auto button = UIButton::buttonWithType(buttonType(row.kind));
      button->setFrame(row.frame);
      return button;
    }
    case ViewKind::Label: view = UILabel::create(row.frame); break;
    case ViewKind::Scroll: view = UIScrollView::create(row.frame); break;
    case ViewKind::Slider: view = UISlider::create(row.frame); break;
    case ViewKind::TextField: view = UITextField::create(row.frame); break;
    case ViewKind::View: view = UIView::create(row.frame); break;
  }
  if (fromInterface) startFromInterface(*view, row.kind);
  return view;
}

void configureLabel(UILabel& label, const ViewRow& row) {
  if (row.text) label.setText(row.text);
  if (row.font.face != FontFace::Usual) label.setFont(fontOf(row.font));
  if (row.colour.isSet()) label.setTextColor(colourOf(row.colour));
  if (row.align >= 0) label.setTextAlignment(static_cast<UITextAlignment>(row.align));
  // Set for every label, as the row's default of 1 cannot be told from a chosen 1.
  label.setNumberOfLines(row.lines);
  if (row.minFontSize > 0) {
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumFontSize(row.minFontSize);
  }
  // Comes after the interface values and minFontSize, both of which may turn fitting on, so
  // NoFontFit has the last word.
  if (row.flags & NoFontFit) label.setAdjustsFontSizeToFitWidth(false);
  if (row.flags & BaselineAligned) label.setBaselineAdjustment(0);
  if (row.lineBreak >= 0) label.setLineBreakMode(static_cast<UILineBreakMode>(row.lineBreak));
}

void configureTextField(UITextField& field, const ViewRow& row) {
  if (row.text) field.setText(row.text);
  if (row.placeholder) field.setPlaceholder(row.placeholder);
  if (row.font.face != FontFace::Usual) field.setFont(fontOf(row.font));
  if (row.colour.isSet()) field.setTextColor(colourOf(row.colour));
  if (row.align >= 0) field.setTextAlignment(static_cast<UITextAlignment>(row.align));
  // Sets the limit alone: unlike a label, a text field does not have fitting turned on by its row.
  if (row.minFontSize > 0) field.setMinimumFontSize(row.minFontSize);
}

void configureButton(UIButton& button, const ViewRow& row) {
  // With FromInterface the factory was already given this picture.
  if (row.image && !(row.flags & FromInterface))
    button.setImage_forState(UIImageMac::macImageNamed(row.image), UIControlStateNormal);
  if (row.pressedImage)
    button.setImage_forState(UIImageMac::macImageNamed(row.pressedImage),
                             (row.flags & Checkbox) ? UIControlStateSelected : UIControlStateHighlighted);
  if (row.backgroundImage)
    button.setBackgroundImage_forState(UIImageMac::macImageNamed(row.backgroundImage), UIControlStateNormal);
  if (row.text) button.setTitle_forState(row.text, UIControlStateNormal);
  // A row with a title gets the ink even without the flag. The flag is for titles set later, and
  // adds the grey shadow.
  if (row.text || (row.flags & PanelTitleInk)) {
    // The panels' title ink: steel blue, white while pressed.
    button.setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1), UIControlStateNormal);
    button.setTitleColor_forState(UIColor::whiteColor(), UIControlStateHighlighted);
  }
  if (row.flags & PanelTitleInk) button.setTitleShadowColor_forState(UIColor::colorWithWhite_alpha(0.5, 1), UIControlStateNormal);
  // Replaces the ink for the normal state only: a row with its own colour still turns white while
  // pressed.
  if (row.colour.isSet()) button.setTitleColor_forState(colourOf(row.colour), UIControlStateNormal);
  if (row.shadow.isSet()) button.setTitleShadowColor_forState(colourOf(row.shadow), UIControlStateNormal);
  if (row.font.face != FontFace::Usual) button.titleLabel()->setFont(fontOf(row.font));
  // After the colours and font above because it sets its own: a RedBordered row ends with a white
  // title at 0.4 of the frame's height, whatever its colour and font say.
  if (row.flags & RedBordered) RedBorderedButton::makeRedBorderedButton(button);
  if (row.flags & Disabled) button.setEnabled(false);
}

// The row's values for its kind, read by the view's class: a host's own view may be any
// subclass of its kind's.
void configure(UIView& view, const ViewRow& row) {
  // Views of kind View or Scroll match none of these branches and take only the common values in
  // make.
  if (auto* image = dynamic_cast<UIImageView*>(&view)) {
    if (row.image && !(row.flags & FromInterface)) image->setImage(UIImageMac::macImageNamed(row.image));
  } else if (auto* label = dynamic_cast<UILabel*>(&view)) {
    configureLabel(*label, row);
  } else if (auto* field = dynamic_cast<UITextField*>(&view)) {
    configureTextField(*field, row);
  } else if (auto* button = dynamic_cast<UIButton*>(&view)) {
    configureButton(*button, row);
  } else if (auto* slider = dynamic_cast<UISlider*>(&view)) {
    // The range is set before the value so that 0.5 lies inside it.
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    slider->setValue(0.5f);
  }
}

}  // namespace

Ref<UIView> ViewTableBuilder::make(const ViewRow& row, ViewTableHost& host) {
  // The host may supply any subclass for a row; null means the stock view of the kind. A host's
  // view must bring its own frame, since only create applies row.frame.
  Ref<UIView> view = host.create(row);
  if (!view) view = create(row);
  configure(*view, row);
  // From here on the row's defaults mean "leave alone": a tag of 0, an alpha of 1 or hidden false
  // does not reset what a host's view already has.
  if (row.mask >= 0) view->setAutoresizingMask(static_cast<unsigned>(row.mask));
  if (row.background.isSet()) view->setBackgroundColor(colourOf(row.background));
  if (row.flags & ClipsToBounds) view->setClipsToBounds(true);
  if (row.flags & NoAutoresizeSubviews) view->setAutoresizesSubviews(false);
  if (row.flags & NotTouchable) view->setUserInteractionEnabled(false);
  if (row.flags & NotOpaque) view->setOpaque(false);
  if (row.tag) view->setTag(row.tag);
  if (row.alpha != 1) view->setAlpha(row.alpha);
  if (row.hidden) view->setHidden(true);
  if (row.action)
    if (auto* control = dynamic_cast<UIControl*>(view.get())) host.connect(*control, row.action);
  // The host hears of the view once it is configured, but before it has children from the row or a
  // parent. A parent is therefore reported before its children.
  host.made(row, view);
  add(*view, row.children, host);
  return view;
}

std::vector<Ref<UIView>> ViewTableBuilder::add(UIView& parent, std::span<const ViewRow> rows, ViewTableHost& host) {
  std::vector<Ref<UIView>> views;
  views.reserve(rows.size());
  for (const ViewRow& row : rows) {
    // Each view comes back with its whole subtree built and is only then attached. Later rows are
    // added later and so lie in front of earlier ones.
    views.push_back(make(row, host));
    parent.addSubview(views.back());
  }
  // Holds the views of these rows alone, one per row in the same order; deeper views are reached
  // through their parents or the host's fields.
  return views;
}

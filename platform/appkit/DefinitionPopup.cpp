#include "DefinitionPopup.h"

#include <algorithm>

#include "UIColor.h"
#include "UIEvent.h"
#include "UIFont.h"
#include "UIStringDrawing.h"
#include "WordNetDictionary.h"

namespace {
constexpr unsigned short kEscapeKey = 53;
constexpr CGFloat kMargin = 12;
constexpr CGFloat kTitleHeight = 24;

WeakRef<DefinitionPopup>& shown() {
  static WeakRef<DefinitionPopup> popup;
  return popup;
}

// "noun  1. …" lines, numbered per part of speech.
std::string entryText(const WordNetDictionary::Entry& entry) {
  std::string text, part;
  int number = 0;
  for (const auto& sense : entry.senses) {
    if (sense.partOfSpeech != part) {
      part = sense.partOfSpeech;
      number = 0;
      text += (text.empty() ? "" : "\n") + part + "\n";
    }
    text += std::to_string(++number) + ". " + sense.gloss + "\n";
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}
}  // namespace

Ref<DefinitionPopup> DefinitionPopup::showInWindow(const Ref<UIWindow>& window, const std::string& word, CGPoint point) {
  if (auto old = current()) old->dismiss();
  if (!window) return nullptr;
  auto popup = std::make_shared<DefinitionPopup>();
  popup->initWithFrame(window->bounds());
  popup->build(word, point);
  window->addSubview(popup);
  popup->becomeFirstResponder();
  shown() = popup;
  return popup;
}

Ref<DefinitionPopup> DefinitionPopup::current() { return shown().lock(); }

void DefinitionPopup::build(const std::string& word, CGPoint point) {
  setBackgroundColor(UIColor::clearColor());
  const WordNetDictionary& dictionary = WordNetDictionary::shared();
  const WordNetDictionary::Entry entry = dictionary.lookUp(word);
  const std::string body = !dictionary.hasData() ? kNotInstalled : entry.senses.empty() ? kNotFound : entryText(entry);

  title_ = UILabel::create(CGRectMake(kMargin, kMargin / 2, kWidth - kMargin * 2, kTitleHeight));
  title_->setFont(UIFont::boldSystemFontOfSize(17));
  title_->setText(entry.lemma.empty() ? word : entry.lemma);
  title_->setBackgroundColor(UIColor::clearColor());

  const Ref<UIFont> font = UIFont::systemFontOfSize(13);
  const CGSize fits = sizeWithFont_constrainedToSize(body, font, CGSizeMake(kWidth - kMargin * 2, 400));
  body_ = UILabel::create(CGRectMake(kMargin, kMargin / 2 + kTitleHeight + 4, kWidth - kMargin * 2, fits.height));
  body_->setFont(font);
  body_->setNumberOfLines(0);
  body_->setText(body);
  body_->setBackgroundColor(UIColor::clearColor());

  // Below and right of the point, moved back inside the window where it would cross an edge.
  const CGSize size = CGSizeMake(kWidth, body_->frame().origin.y + fits.height + kMargin);
  const CGRect area = bounds();
  const CGFloat x = std::clamp(point.x, area.origin.x, std::max(area.origin.x, CGRectGetMaxX(area) - size.width));
  const CGFloat y = std::clamp(point.y, area.origin.y, std::max(area.origin.y, CGRectGetMaxY(area) - size.height));
  panel_ = UIView::create(CGRectMake(x, y, size.width, size.height));
  panel_->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(1, 0.98, 0.9, 1));
  panel_->layer()->setCornerRadius(6);
  panel_->layer()->setBorderWidth(1);
  panel_->layer()->setBorderColor(CGColor{0.55, 0.5, 0.4, 1});
  panel_->setUserInteractionEnabled(false);
  panel_->addSubview(title_);
  panel_->addSubview(body_);
  addSubview(panel_);
}

void DefinitionPopup::dismiss() {
  if (isFirstResponder()) resignFirstResponder();
  removeFromSuperview();
  if (shown().lock().get() == this) shown().reset();
}

void DefinitionPopup::keyPressed_withEvent(UIEvent* event) {
  if (event && event->keyCode() == kEscapeKey) dismiss();
}

void DefinitionPopup::touchesEnded_withEvent(const UITouchSet&, UIEvent*) { dismiss(); }

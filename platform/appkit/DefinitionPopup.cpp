#include "DefinitionPopup.h"

#include <algorithm>

#include "UIApplication.h"
#include "UIColor.h"
#include "UIEvent.h"
#include "UIFont.h"
#include "UIMetalPlate.h"
#include "UIStringDrawing.h"
#include "UIViewController.h"
#include "WordNetDictionary.h"

namespace {
// Inside the plate's rim.
constexpr CGFloat kMargin = UIMetalPlate::kRim + 11;
constexpr CGFloat kTitleHeight = 30;
// Kept between the plate and the picture's edges.
constexpr CGFloat kInset = 12;
// The faces of the game's panels: the menus' capitals for the word, the dialogs' condensed bold
// for the entry.
constexpr const char* kTitleFont = "CopperplateLT-ThirtyAB";
constexpr const char* kEntryFont = "Interstate-Bold";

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

Ref<UILabel> plateLabel(CGRect frame, const std::string& text, const char* face, CGFloat size, CGColor colour) {
  auto label = UILabel::create(frame);
  label->setFont(UIFont::fontWithName_size(face, size));
  label->setText(text);
  label->setTextColor(UIColor::colorWithCGColor(colour));
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}
}  // namespace

Ref<DefinitionPopup> DefinitionPopup::showInWindow(const Ref<UIWindow>& window, const std::string& word, CGPoint point) {
  if (auto old = current()) old->dismiss();
  if (!window) return nullptr;
  // The game's picture is the root screen's view, scaled and letterboxed into the window; the
  // pop-up joins it, so it scales with the picture and can be kept inside it.
  const auto root = window->rootViewController();
  const Ref<UIView> picture = root && root->isViewLoaded() ? root->view() : Ref<UIView>(window);
  auto popup = std::make_shared<DefinitionPopup>();
  popup->initWithFrame(picture->bounds());
  popup->build(word, picture->convertPoint_fromView(point, window.get()));
  popup->setKeyLayer();
  picture->addSubview(popup);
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
  const CGRect area = bounds();
  const CGFloat textWidth = kWidth - kMargin * 2;

  title_ = plateLabel(CGRectMake(kMargin, kMargin, textWidth, kTitleHeight), entry.lemma.empty() ? word : entry.lemma,
                      kTitleFont, 20, UIMetalPlate::headingColor());
  const Ref<UIFont> font = UIFont::fontWithName_size(kEntryFont, 15);
  const CGFloat bodyHeight = sizeWithFont_constrainedToSize(body, font, CGSizeMake(textWidth, 1e6)).height;
  body_ = plateLabel(CGRectMake(0, 0, textWidth, bodyHeight), body, kEntryFont, 15, UIMetalPlate::textColor());
  body_->setNumberOfLines(0);

  // As tall as the entry, up to the largest plate the picture holds; the rest scrolls.
  const CGFloat top = kMargin + kTitleHeight + 6;
  const CGFloat tallest = std::max(top + kMargin, std::min(kMaxHeight, area.size.height - kInset * 2));
  const CGSize size = CGSizeMake(kWidth, std::min(tallest, top + bodyHeight + kMargin));
  entryArea_ = UIScrollView::create(CGRectMake(kMargin, top, textWidth, size.height - top - kMargin));
  entryArea_->setBackgroundColor(UIColor::clearColor());
  entryArea_->setClipsToBounds(true);
  entryArea_->setContentSize(CGSizeMake(textWidth, bodyHeight));
  entryArea_->addSubview(body_);

  // Below and right of the point, moved back inside the picture where it would cross an edge.
  const CGFloat left = area.origin.x + kInset, right = CGRectGetMaxX(area) - kInset - size.width;
  const CGFloat upper = area.origin.y + kInset, lower = CGRectGetMaxY(area) - kInset - size.height;
  const CGFloat x = std::clamp(point.x, left, std::max(left, right));
  const CGFloat y = std::clamp(point.y, upper, std::max(upper, lower));
  panel_ = UIMetalPlate::create(CGRectMake(x, y, size.width, size.height));
  panel_->addSubview(title_);
  panel_->addSubview(entryArea_);
  addSubview(panel_);
}

void DefinitionPopup::dismiss() {
  if (isFirstResponder()) resignFirstResponder();
  removeFromSuperview();
  if (shown().lock().get() == this) shown().reset();
}

void DefinitionPopup::keyPressed_withEvent(UIEvent* event) {
  if (!event) return;
  // It covers the screen: no key reaches the screen beneath, the application's shortcuts do.
  if (event->keyCode() == kMacKeyEscape && !event->isCommandKeyPressed())
    dismiss();
  else
    UIApplication::sharedApplication()->keyPressed_withEvent(event);
}

void DefinitionPopup::touchesEnded_withEvent(const UITouchSet&, UIEvent*) { dismiss(); }

/*
 * Reads texts from the bundle's string table and puts texts into alerts and buttons.
 */
#include "Localization.h"

#include "NSBundle.h"
#include "UIAlertView.h"

std::string tableText(const std::string& key) {
  return NSBundle::mainBundle()->localizedStringForKey_value_table(key, "", "");
}

std::string getTranslation(const std::string& key) {
  std::string text = tableText(key);
  // A missing key comes back as itself, so the marker shows only for an empty text.
  return text.empty() ? "<<<>>>" : text;
}

void showAlertText(const std::string& title) {
  UIAlertView::create(title, "", nullptr, "Okay", {})->show();
}

void prepareInternationalButton(UIButton& button, const std::string& title) {
  button.titleLabel()->setTextAlignment(UITextAlignmentCenter);
  button.titleLabel()->setAdjustsFontSizeToFitWidth(true);
  // Each state keeps its own title, so a second call with a new text must replace all four or an
  // old one would reappear.
  for (unsigned state : {UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled, UIControlStateSelected})
    button.setTitle_forState(title, state);
}

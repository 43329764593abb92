#pragma once
// Texts from the bundle's string table, the one-button alert and the title set-up of buttons
// whose titles are translated.
#include <string>

#include "BGLocalizedString.h"
#include "NSStringFormat.h"
#include "UIButton.h"

// The text of the key in the bundle's string table, without the desktop variant; a key the
// table lacks comes back as itself.
std::string tableText(const std::string& key);

// The plain text; "<<<>>>" when the table gives an empty text.
std::string getTranslation(const std::string& key);

void showAlertText(const std::string& title);
// An alert titled with the formatted text, no message, no delegate and the one button "Okay".
// A null format shows nothing. The format may come from the string table: it is checked (see
// NSStringFormat.h), never trusted.
template <class... Arguments>
void showAlert(const char* format, const Arguments&... arguments) {
  if (!format) return;
  showAlertText(NSString::stringWithFormat(format, arguments...));
}

// Centres the title, lets it shrink to the button's width and sets it for the normal,
// highlighted, disabled and selected states.
void prepareInternationalButton(UIButton& button, const std::string& title);

// The word check of the game menus (63, 90) and of the look-up screen (78): the field takes only
// letters, Return or the search button checks the word, and a system alert answers; and the
// answers to every system alert a dialog raises.
#include <algorithm>
#include <optional>
#include <string_view>

#include "DialogScreens.h"
#include "DialogServices.h"
#include "NSString.h"
#include "UIApplication.h"
#include "UIViewController.h"
#include "UIWindow.h"
#include "model/CompoundParts.h"
#include "model/ResourceManager.h"
#include "common/BGLocalizedString.h"
#include "model/SettingsLink.h"
#include "model/WordListText.h"

namespace {
constexpr std::size_t kShortestWord = 4;
constexpr std::size_t kLongestWord = 8;

bool onlyLettersOrReturn(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\n';
  });
}

// The screen takes the keys again.
void focusGameScreen() {
  if (const Ref<UIWindow> window = UIApplication::sharedApplication()->keyWindow())
    if (const Ref<UIViewController> root = window->rootViewController()) root->becomeFirstResponder();
}

std::string withWord(const std::string& format, const std::string& word) {
  return dialog::formatText(format, {Value(word)});
}

std::string_view textOf(const std::optional<Data>& data) {
  return data ? std::string_view(reinterpret_cast<const char*>(data->data()), data->size()) : std::string_view();
}

// Whether the word is one of the slurs and vulgarities the word lists leave out on purpose,
// which the bundle lists for the look-up, or a compound holding one (FUCKWIT, DUMBASS) that no
// list can name in advance (the lists are read at every look-up, as the proper nouns are).
bool isRefusedWord(const ResourceManager& settings, const std::string& word) {
  const std::optional<Data> refused = settings.getBundleData("RefusedWords.txt");
  if (refused && WordListText::holds(textOf(refused), word)) return true;
  const std::optional<Data> parts = settings.getBundleData("RefusedParts.txt");
  if (!parts) return false;
  const std::optional<Data> threeLetters = settings.getBundleData("ThreeLetterWords.txt");
  const auto isWord = [&](std::string_view half) {
    return settings.dictTrie.searchText(half) || (threeLetters && WordListText::holds(textOf(threeLetters), half));
  };
  return !CompoundParts::read(textOf(parts)).partHeld(word, isWord).empty();
}
}  // namespace

bool dialog::textField_shouldChangeCharactersInRange_replacementString(UITextField*, std::size_t, std::size_t,
                                                                       const std::string& replacement) {
  return onlyLettersOrReturn(replacement);
}

bool dialog::textFieldShouldReturn(UITextField* field) {
  if (field && field == searchForWord().get()) doGameMenu_search();
  return true;
}

void dialog::textFieldDoneEditing(UITextField* field) {
  if (field) field->resignFirstResponder();
  focusGameScreen();
}

Ref<UIAlertView> dialog::showAlert(const std::string& title, const std::string& message, const std::string& cancel,
                                   std::vector<std::string> others, int tag) {
  alertTag = tag;
  const std::shared_ptr<UIAlertViewDelegate> delegate(shared_from_this(), static_cast<UIAlertViewDelegate*>(this));
  const Ref<UIAlertView> alert = UIAlertView::create(title, message, delegate, cancel, std::move(others));
  alert->show();
  return alert;
}

void dialog::doGameMenu_search() {
  const Ref<UITextField> field = searchForWord();
  const std::string typed = field ? field->text() : std::string();
  const std::string word = NSString::lowercaseString(typed);
  const std::string shown = NSString::uppercaseString(typed);
  const std::string ok = textForKey("menu_ok1");
  if (word.size() < kShortestWord || word.size() > kLongestWord) {
    showAlert(textForKey("menu_lookupbad"), "", ok, {}, 0);
    return;
  }
  const Ref<ResourceManager> settings = ResourceManager::instance();
  if (settings && settings->dictTrie.searchText(word)) {
    showAlert(formatText(textForKey("menu_wordavail"), {Value(shown), Value(calculatePlainWordValueFor(word))}), "",
              ok, {}, kTagFoundWord);
  } else if (settings && settings->isProperNoun(word)) {
    showAlert(withWord(textForKey("menu_propernoun"), shown), "", ok, {}, 0);
  } else if (settings && isRefusedWord(*settings, word)) {
    // A slur or a vulgarity is left out on purpose: the game does not ask the player to
    // suggest it, nor write the tweet that would.
    showAlert(withWord(textForKey("menu_wordrefused"), shown), "", ok, {}, 0);
  } else {
    // Sharing is never what Return does: a word typed and Return pressed twice would post it.
    showAlert(withWord(BGLocalizedString("menu_wordunavail"), shown), "", textForKey("menu_back"),
              {textForKey("menu_tweet")}, 0)
        ->setReturnCancels(true);
  }
}

void dialog::alertView_clickedButtonAtIndex(UIAlertView*, int buttonIndex) {
  const Ref<dialog> keep = self();
  const int tag = alertTag;
  // The field is let go and emptied first: a found word on the look-up screen closes it
  // without a slide, and nothing may touch it after that.
  const Ref<UITextField> field = searchForWord();
  const std::string typed = field ? field->text() : std::string();
  if (field) {
    field->resignFirstResponder();
    field->setText("");
  }
  // An answer that leaves the dialog open gives the emptied field the keys again, so the next
  // word is typed as the first was; given to the screen, they reached no field until the
  // dialog was opened anew.
  const bool closes = tag == kTagStartFromBeginning || (buttonIndex == 0 && tag == kTagFoundWord);
  if (field && !closes && !isClosing)
    field->becomeFirstResponder();
  else
    focusGameScreen();
  if (buttonIndex == 0) {
    if (tag == kTagFoundWord) {
      if (const Ref<ResourceManager> settings = ResourceManager::instance()) settings->saveVolumeState();
      closeDialog();
    } else if (tag == kTagStartFromBeginning) {
      closeDialog_withDelegate(nullptr, {});
    }
  } else if (tag == kTagStartFromBeginning) {
    launchFromBeginning();
  } else if (buttonIndex == 1) {
    DialogServices::current().tweet(withWord(textForKey("alert_tweet_word"), NSString::uppercaseString(typed)));
  }
}

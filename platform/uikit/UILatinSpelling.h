#pragma once
// A text as a machine without the font of one of its scripts can show it: each word holding a
// character that no installed font draws (a rival's name in a script whose font package was
// left out) written in Latin letters, the rest as it is, so that the reader sees a name, not a
// row of boxes. A word is a run of letters, marks, digits, joiners and the signs of a script of
// its own (a Tibetan syllable mark), between spaces and common punctuation. Unicode's
// transliteration (ICU's Any-Latin, accents kept) spells it; a character of a script ICU has no
// rules for is spelled by its Unicode name, the sound that names a letter ("LAO LETTER KO" is
// "ko", a capital's with a capital), a virama adding nothing and any other sign of that script
// standing as a space.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class UILatinSpelling {
 public:
  // `text` (UTF-8) with the words that hold one of the bytes `undrawn` written in Latin letters.
  UILatinSpelling(std::string_view text, const std::vector<std::size_t>& undrawn);

  // The text to show.
  const std::string& text() const { return text_; }
  // A byte offset of the original text in the text shown: the start of the spelled word it
  // falls inside, or its end when `end` (the end of a range).
  std::size_t shownOffset(std::size_t original, bool end) const;
  // A byte offset of the text shown in the original text: the start of the spelled word it
  // falls inside.
  std::size_t originalOffset(std::size_t shown) const;

  // The word written in Latin letters (UTF-8 in and out).
  static std::string latin(std::string_view word);
  // Makes the transliteration on a thread of its own when a script Unicode recommends for names
  // has no installed font, so that the first name no font draws does not wait on it (it takes up
  // to a tenth of a second) on the thread that lays out. Called once at start.
  static void prepareAhead();
  // Whether the transliteration is made (or its making was tried).
  static bool isMade();

 private:
  struct Word {
    std::size_t begin, end;            // in the original text
    std::size_t shownBegin, shownEnd;  // in the text shown
  };
  std::string text_;
  std::vector<Word> words_;
};

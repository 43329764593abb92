#pragma once
// The two text forms of the bundle's word lists.
#include <string>
#include <string_view>
#include <vector>

class WordListText {
 public:
  // Calls fn(word) for each word of a word list: words are separated by any run of line feeds
  // and carriage returns, so CR LF, LF-only and CR-only files give the same words and blank
  // lines give none.
  template <class Fn>
  static void forEachWord(std::string_view text, Fn&& fn) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
      while (i < n && isLineEnd(text[i])) ++i;
      const std::size_t start = i;
      while (i < n && !isLineEnd(text[i])) ++i;
      if (i > start) fn(text.substr(start, i - start));
    }
  }

  // Whether `word` is one whole word of the list: a word that only hides inside a longer entry
  // ("coth" inside "succoth") is not in it. Never for an empty word.
  static bool holds(std::string_view text, std::string_view word);

  // The words of the day: pieces between every "\r\n", in file order; a final separator leaves
  // an empty last piece, which the day index never reaches in a long enough list.
  static std::vector<std::string> splitOnCRLF(std::string_view text);

 private:
  static bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
};

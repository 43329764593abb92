/*
 * Looks up whole words in a list's text and cuts text into pieces at CR LF.
 */
#include "model/WordListText.h"

bool WordListText::holds(std::string_view text, std::string_view word) {
  bool found = false;
  // The walk cannot be stopped early, so an earlier match is carried through the remaining
  // entries.
  if (!word.empty()) forEachWord(text, [&](std::string_view entry) { found = found || entry == word; });
  return found;
}

std::vector<std::string> WordListText::splitOnCRLF(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
}

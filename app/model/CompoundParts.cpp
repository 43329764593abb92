/*
 * Parses the list of parts into two sorted sets and tests words against them. The constructor or
 * read fills the sets; partHeld only looks them up, trying the exempted words first, then the
 * whole word, then each split into head and tail.
 */
#include "CompoundParts.h"

#include <algorithm>
#include <utility>

namespace {

bool isLowerWord(std::string_view w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

CompoundParts::CompoundParts(std::set<std::string, std::less<>> parts, std::set<std::string, std::less<>> ownWords)
    : parts_(std::move(parts)), ownWords_(std::move(ownWords)) {}

CompoundParts CompoundParts::read(std::string_view text) {
  CompoundParts list;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    std::size_t from = 0;
    bool first = true;
    while (from < line.size()) {
      const std::size_t space = std::min(line.find(' ', from), line.size());
      const std::string_view field = line.substr(from, space - from);
      from = space + 1;
      if (field.empty()) continue;
      // A '!' word counts anywhere on the line, but only the first non-empty field can be a part.
      if (field.front() == '!' && isLowerWord(field.substr(1))) {
        list.ownWords_.emplace(field.substr(1));
      } else if (first && isLowerWord(field)) {
        list.parts_.emplace(field);
      }
      first = false;
    }
  }
  return list;
}

// The view returned points into parts_, so it must not outlive this object.
std::string_view CompoundParts::partHeld(std::string_view word, const Holds& isWord) const {
  if (ownWords_.contains(word)) return {};
  if (const auto whole = parts_.find(word); whole != parts_.end()) return *whole;
  const auto wordOrPart = [&](std::string_view half) { return parts_.contains(half) || isWord(half); };
  // A word of 7 letters is split 3+4 and 4+3; one of fewer than 6 is never split.
  for (std::size_t split = kShortest; split + kShortest <= word.size(); ++split) {
    const std::string_view head = word.substr(0, split);
    const std::string_view tail = word.substr(split);
    if (const auto part = parts_.find(head); part != parts_.end() && wordOrPart(tail)) return *part;
    if (const auto part = parts_.find(tail); part != parts_.end() && wordOrPart(head)) return *part;
  }
  return {};
}

#pragma once
// The parts that make a compound one the look-up never offers to suggest: a slur or a vulgarity
// joined to a word (FUCKWIT, DICKWAD, ASSWIPE, DUMBASS), or a published phrase written as one
// word (BALLSACK). The word-list maker (tools/wordlists) chooses the parts from its sources and
// writes them to the bundle's RefusedParts.txt, with the words of the common lists of any English
// spelling that hold a part yet are words of their own (TITBIT, HOMOLOG); the look-up reads the
// list back and judges a word it does not know by it.
//
// The list: one part a line, in lower case, followed by the words of their own that the part
// would catch, each marked '!' ("tit !titbit !titbits"), as the lists of resources/wordlists spell
// the words that only look like forms of a stem.
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

class CompoundParts {
 public:
  using Holds = std::function<bool(std::string_view)>;

  // The fewest letters of a part and of the word joined to it: a part hides in a longer word
  // (CLASSIC, ASSESS) and a half of two letters is rarely a word's own (AMASS, CUMIN).
  static constexpr std::size_t kShortest = 3;

  CompoundParts() = default;
  CompoundParts(std::set<std::string, std::less<>> parts, std::set<std::string, std::less<>> ownWords);

  // Reads the bundle's list; a line of anything but lower-case letters (and '!') is no part.
  static CompoundParts read(std::string_view text);

  // The part the word holds: the word itself, or a part at its start or its end joined to a word
  // (`isWord`) or another part, each half at least kShortest letters. Empty when it holds none
  // or is named as a word of its own.
  std::string_view partHeld(std::string_view word, const Holds& isWord) const;

  const std::set<std::string, std::less<>>& parts() const { return parts_; }
  const std::set<std::string, std::less<>>& ownWords() const { return ownWords_; }

 private:
  std::set<std::string, std::less<>> parts_;
  std::set<std::string, std::less<>> ownWords_;
};

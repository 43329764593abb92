// The look-up's reading of a word it does not know as a compound: a part of the list joined to a
// word or another part, each half of three letters at least, at the word's start or end; a word
// the list names as a word of its own holding a part is none.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "model/CompoundParts.h"

namespace {

TEST(CompoundPartsTest, APartJoinedToAWordMakesACompoundAndAPartInsideAWordDoesNot) {
  const CompoundParts parts = CompoundParts::read("ass\nfuck\nballsack\ntit !titbit !titbits\r\nNot A Part\n\n");
  const std::set<std::string, std::less<>> words = {"wit", "wipe", "dumb", "wits", "bit", "ess", "ail", "pit", "ic"};
  const auto isWord = [&](std::string_view w) { return words.contains(w); };
  const struct {
    const char* word;
    const char* part;
  } cases[] = {
      // a part at the start or the end, joined to a word of three letters or more
      {"fuckwit", "fuck"}, {"fuckwits", "fuck"}, {"asswipe", "ass"}, {"dumbass", "ass"},
      // a part itself (a phrase written as one word), and two parts joined
      {"ballsack", "ballsack"}, {"assfuck", "ass"},
      // a part inside a word, or joined to no word, or to a word of two letters
      {"classic", ""}, {"scunthorp", ""}, {"assert", ""}, {"assic", ""}, {"bypass", ""},
      // a word of its own, though it holds a part; another word of the same shape does not
      {"titbit", ""}, {"titbits", ""}, {"titpit", "tit"},
  };
  for (const auto& c : cases) EXPECT_EQ(parts.partHeld(c.word, isWord), c.part) << c.word;
  // A line that is no part is read as none.
  EXPECT_EQ(parts.parts(), (std::set<std::string, std::less<>>{"ass", "ballsack", "fuck", "tit"}));
}

}  // namespace

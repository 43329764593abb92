// Aliases as players make them and as the game reads them back: nothing invisible, nothing that
// turns the writing direction, only UTF-8, cut between characters.
#include <gtest/gtest.h>

#include <string>

#include "GKAlias.h"

namespace {

TEST(AliasTest, ATypedAliasIsTrimmedCutBetweenCharactersOrRefusedWithItsReason) {
  const std::string sixtyTwo(62, 'a'), sixtyThree(63, 'a');
  const struct {
    const char* what;
    std::string typed, alias, why;
  } cases[] = {
      {"plain", "Sparky", "Sparky", ""},
      {"spaces and pasted controls", "  Spar\tky\n  ", "Sparky", ""},
      {"letters beyond ASCII", "Zo\u00eb \u00c5ngstr\u00f6m", "Zo\u00eb \u00c5ngstr\u00f6m", ""},
      {"nothing but spaces", "   ", "", ""},
      {"an \u00e9 that ends at byte 64 stays", sixtyTwo + "\u00e9xyz", sixtyTwo + "\u00e9", ""},
      {"an \u00e9 that would end at byte 65 goes whole", sixtyThree + "\u00e9", sixtyThree, ""},
      {"a space left at the cut goes", sixtyThree + " b", sixtyThree, ""},
      {"a zero-width space alone", "\u200b", "", "it holds an invisible character"},
      {"a zero-width space inside", "AL\u200bICE", "", "it holds an invisible character"},
      {"a word joiner", "ALI\u2060CE", "", "it holds an invisible character"},
      {"no-break spaces alone", "\u00a0\u00a0", "", "it holds an invisible character"},
      {"a Hangul filler", "\u3164", "", "it holds an invisible character"},
      {"a tag character", "ALICE\U000E0041", "", "it holds an invisible character"},
      {"a right-to-left override", "\u202eECILA", "", "it holds a character that turns the writing direction"},
      {"a right-to-left mark", "ALICE\u200f", "", "it holds a character that turns the writing direction"},
      {"an isolate", "\u2067ALICE\u2069", "", "it holds a character that turns the writing direction"},
      {"a byte that begins no character", "ALICE\xff", "", "it is not UTF-8 text"},
      {"a cut sequence", "ALIC\xc3", "", "it is not UTF-8 text"},
      {"an overlong form", "AL\xc0\xafICE", "", "it is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why = "left over";
    EXPECT_EQ(GKAlias::fromTyped(c.typed, &why), c.alias);
    EXPECT_EQ(why, c.why);
  }
}

// Read back (the identity file, another player's row), an alias is shown as it is or not at all.
TEST(AliasTest, AnAliasReadBackIsRefusedWhenItWouldNotShowAsItIs) {
  const struct {
    const char* what;
    std::string alias, why;
  } cases[] = {
      {"plain", "BOB", ""},
      {"64 bytes", std::string(62, 'b') + "\u00e9", ""},
      {"65 bytes", std::string(63, 'b') + "\u00e9", "it is longer than 64 bytes"},
      {"empty", "", "it is empty"},
      {"spaces", "  ", "it is empty"},
      {"a NUL", std::string("BOB\0X", 5), "it holds an invisible character"},
      {"a line break", "BO\nB", "it holds an invisible character"},
      {"a C1 control", "BO\xc2\x85" "B", "it holds an invisible character"},
      {"a zero-width joiner", "B\u200dOB", "it holds an invisible character"},
      {"a byte-order mark", "\ufeffBOB", "it holds an invisible character"},
      {"a left-to-right embedding", "\u202aBOB", "it holds a character that turns the writing direction"},
      {"an Arabic letter mark", "BOB\u061c", "it holds a character that turns the writing direction"},
      {"half a surrogate pair", "BOB\xed\xa0\x80", "it is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GKAlias::refusal(c.alias), c.why);
  }
}

}  // namespace

// Aliases as players make them and as the game reads them back: nothing invisible, nothing that
// turns the writing direction, only UTF-8, cut between characters; letters of the living
// scripts and orthographies, not mixed with look-alike scripts, no styled forms, marks on
// letters; joiners where a script or an emoji needs them, idle non-joiners dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GKAlias.h"
#include "LivingScriptNames.h"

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
      {"an emoji sequence at the cut goes whole", sixtyTwo + "\U0001F469\u200D\U0001F4BB", sixtyTwo, ""},
      {"a decomposed letter is composed", "Zoe\u0308", "Zo\u00eb", ""},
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
      // A non-joiner that stops no join shows nothing: it goes. Where it could hide a
      // difference, it is refused.
      {"a Devanagari non-joiner with no virama before it", "\u0930\u200C\u092E", "\u0930\u092E", ""},
      {"a Persian non-joiner that stops a join stays", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645",
       "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", ""},
      {"two non-joiners", "\u0645\u0647\u0631\u200C\u200C\u0622\u0633\u0627", "", "it holds an invisible character"},
      {"a joiner after a reh", "\u0645\u0647\u0631\u200D\u0622\u0633\u0627", "", "it holds an invisible character"},
      {"a non-joiner between Latin letters", "AL\u200CICE", "", "it holds an invisible character"},
      {"a non-joiner between a Persian and a Latin letter", "\u0645\u0647\u0631\u200CA", "",
       "it holds an invisible character"},
      {"a non-joiner before a space", "\u0645\u0647\u0631\u200C \u0622\u0633\u0627", "",
       "it holds an invisible character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why = "left over";
    EXPECT_EQ(GKAlias::fromTyped(c.typed, &why), c.alias);
    EXPECT_EQ(why, c.why);
  }
}

// Names as people write them pass; look-alikes of other names and text that would not show as
// it is are refused with the rule they break.
TEST(AliasTest, NamesFollowUnicodesIdentifierAndSecurityRules) {
  const std::string kMixedScripts = "it mixes the letters of several scripts";
  const std::string kInvisible = "it holds an invisible character";
  const std::string kStacked = "it stacks too many marks on one letter";
  const struct {
    const char* what;
    std::string typed, why;
  } cases[] = {
      {"apostrophe and hyphen", "O'Brien-Smith", ""},
      {"Latin with Devanagari", "Ravi \u0930\u0935\u093F", ""},
      {"Han with kana", "\u5C71\u7530\u3086\u304D", ""},
      {"all Greek", "\u0391\u03B8\u03B7\u03BD\u03AC", ""},
      {"Persian with a non-joiner between joining letters", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", ""},
      {"Devanagari with a joiner after a virama", "\u0915\u094D\u200D\u0937", ""},
      {"an emoji joined into one picture", "Ada \U0001F469\u200D\U0001F4BB", ""},
      {"an emoji with its picture selector", "Ada \u2764\uFE0F", ""},
      {"an emoji alone", "Ada \U0001F600", ""},
      {"a sign and a symbol", "Ada \u2605!", ""},
      {"two accents on a letter", "Nguy\u1EC5n", ""},
      {"Latin with Cherokee, which looks like it", "Sam \u13E3\u13B3\u13A9", kMixedScripts},
      {"a Cyrillic A among Latin letters", "\u0410LICE", kMixedScripts},
      {"Greek letters among Latin ones", "\u0391L\u0399C\u0395", kMixedScripts},
      // A compatibility character is refused saying what it stands for, and the ordinary
      // spelling it names is a name like any other.
      {"fullwidth letters", "\uFF21\uFF2C\uFF29\uFF23\uFF25",
       "\"\uFF21\" (U+FF21 FULLWIDTH LATIN CAPITAL LETTER A) is a compatibility form of \"A\": type \"A\" instead"},
      {"mathematical bold letters", "\U0001D400\U0001D40B\U0001D408\U0001D402\U0001D404",
       "\"\U0001D400\" (U+1D400 MATHEMATICAL BOLD CAPITAL A) is a compatibility form of \"A\": type \"A\" instead"},
      {"a compatibility form of a phonetic letter aliases do not hold", "Ba\u02B4",
       "\"\u02B4\" (U+02B4 MODIFIER LETTER SMALL TURNED R) is a compatibility form of \"\u0279\", which aliases do "
       "not hold"},
      {"combining marks alone", "\u0301\u0300\u0302", "it holds a mark that stands on no letter"},
      {"a skin tone alone", "\U0001F3FD", "it holds nothing but modifiers, which stand on no letter or picture"},
      {"spacing accents and a space", "^ `", "it holds nothing but modifiers, which stand on no letter or picture"},
      {"a skin tone on its picture", "Ada \U0001F44D\U0001F3FD", ""},
      {"a mark on a space", "AL \u0301ICE", "it holds a mark that stands on no letter"},
      {"eight stacked accents",
       "A\u0301\u0300\u0302\u0303\u0304\u0306\u0307\u0308LICE", kStacked},
      {"one accent twice", "A\u0301\u0301LICE", kStacked},
      {"a joiner between Latin letters", "AL\u200DICE", kInvisible},
      {"a non-joiner after the last Persian letter", "\u0645\u06CC\u200C", kInvisible},
      {"a joiner before a vowel sign", "\u0915\u094D\u200D\u093F", kInvisible},
      // A joiner before a virama holds off a reph after a ra alone, and only before a letter.
      {"a joiner between a Bengali ka and its virama", "\u0995\u200D\u09CD\u09B7", kInvisible},
      {"a joiner between a Devanagari ra and its virama", "\u0930\u200D\u094D\u092F", kInvisible},
      {"a ra's joiner and virama before no letter", "\u09B0\u200D\u09CD", kInvisible},
      {"a ra's joiner before no virama", "\u09B0\u200D\u09AF", kInvisible},
      {"a ra's joiner before a virama of another script", "\u09B0\u200D\u094D\u09AF", kInvisible},
      {"pictures joined into no recommended one", "\U0001F600\u200D\U0001F600", kInvisible},
      {"a picture selector after a letter", "ALICE\uFE0F", kInvisible},
      {"a blank Braille pattern", "\u2800", "\"\u2800\" (U+2800 BRAILLE PATTERN BLANK) is not accepted in aliases"},
      {"a script out of use", "\u16A0\u16A2\u16A6",
       "\"\u16A0\" (U+16A0 RUNIC LETTER FEHU FEOH FE F) is not accepted in aliases"},
      // A sign of a script written inside words whose look Unicode's confusables do not know
      // could pass for one of all scripts: Armenian's emphasis mark for an acute accent.
      {"an Armenian emphasis mark", "\u0531\u0576\u0576\u0561\u055B",
       "\"\u055B\" (U+055B ARMENIAN EMPHASIS MARK) is not accepted in aliases"},
      {"a cantillation mark of scripture", "\u05D9\u0591\u05E6",
       "\"\u25CC\u0591\" (U+0591 HEBREW ACCENT ETNAHTA) is not accepted in aliases"},
      {"digits of two scripts", "ALICE1\u0968", "it mixes the digits of several scripts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why = "left over";
    const std::string alias = GKAlias::fromTyped(c.typed, &why);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(alias, c.why.empty() ? c.typed : std::string());
    EXPECT_EQ(GKAlias::refusal(c.typed), c.why) << "read back";
  }
}

// The living scripts and orthographies the identifier profile leaves out are names like any
// other: taken as typed (an idle non-joiner dropped), and read back.
TEST(AliasTest, NamesOfLivingScriptsAreAliases) {
  for (const auto& name : kLivingScriptNames) {
    SCOPED_TRACE(name.what);
    std::string why = "left over";
    EXPECT_EQ(GKAlias::fromTyped(name.typed, &why), name.kept);
    EXPECT_EQ(why, "");
    EXPECT_EQ(GKAlias::refusal(name.kept), "") << "read back";
  }
}

// Two aliases are one when a reader could take one for the other: as written (the lists) or
// in capitals (the two-player screens).
TEST(AliasTest, AliasesThatLookAlikeShareASkeleton) {
  const struct {
    const char* what;
    std::string a, b;
    bool same;
  } cases[] = {
      {"the same", "ALICE", "ALICE", true},
      {"a small l for a capital I", "ALlCE", "ALICE", true},
      {"a Cyrillic A", "\u0410LICE", "ALICE", true},
      {"the same in capitals", "alice", "ALICE", true},
      {"a zero for an O", "B0B", "BOB", true},
      // A letter of another script counts as the Latin one it looks like, in capitals too: the
      // Cherokee letter like a small i, the Lisu and syllabics letters like a small d.
      {"Cherokee letters, one like a small i", "\u13AA\u13DE\u13A5\u13DF\u13AC", "ALICE", true},
      {"Lisu letters, one like a small d", "\uA4D4\uA4F0\uA4D2", "Ted", true},
      {"syllabics, one like a small d", "\u142F\u14AA\u15C5\u146F", "vlad", true},
      // A look a capital shares tells no case: the Lisu letter like a capital I (or a small l)
      // is not an L in capitals.
      {"a Lisu letter like an I", "\uA4EE\uA4E1\uA4F2\uA4DA\uA4F0", "ALLCE", false},
      // The Cherokee letter like an O with a bar is an O (its fonts draw the bar thin), and
      // still looks like the Greek theta; the struck letters of Latin and Greek keep their bar.
      {"a Cherokee letter like a barred O", "\u13F4\u13BE\u13F4", "BOB", true},
      {"Greek theta", "\u13F4\u13BE\u13F4", "\u0392\u0398\u0392", true},
      {"Greek theta is no O", "\u0392\u0398\u0392", "BOB", false},
      {"a Latin o with a stroke is no o", "Bj\u00F8rn", "Bjorn", false},
      // Capitals by full case folding: the sharp s, small or capital, is SS.
      {"a capital sharp s", "STRAU\u1E9E", "Strau\u00DF", true},
      {"a capital sharp s for SS", "STRAU\u1E9E", "STRAUSS", true},
      {"a small sharp s for ss", "Strau\u00DF", "Strauss", true},
      {"two names", "ALLEN", "ALIEN", false},
      {"another name", "Bob", "Rob", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto a = GKAlias::skeletons(c.a), b = GKAlias::skeletons(c.b);
    const bool shared = std::any_of(a.begin(), a.end(), [&](const std::string& k) {
      return std::find(b.begin(), b.end(), k) != b.end();
    });
    EXPECT_EQ(shared, c.same);
  }
}

// Read back (the identity file, another player's row), an alias is shown as it is or not at all.
TEST(AliasTest, AnAliasReadBackIsRefusedWhenItWouldNotShowAsItIs) {
  const struct {
    const char* what;
    std::string alias, why;
  } cases[] = {
      {"plain", "BOB", ""},
      {"64 bytes", std::string(62, 'b').append("\u00e9"), ""},
      {"65 bytes", std::string(63, 'b').append("\u00e9"), "it is longer than 64 bytes"},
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

#pragma once
// A player's alias: the name every other player reads on the match rows, the score plate and
// the turn panels. It must show what it is and no other player's name, so it follows Unicode's
// rules for identifiers and their security (through ICU's spoof checker):
// - UTF-8 text, compared and checked in its composed form (NFC; a typed alias is kept so), at
//   most kMaxBytes, a typed one cut between two characters as the reader sees them;
// - letters, marks and digits from Unicode's identifier profile (the scripts in modern use),
//   those of the living scripts of limited use (Cherokee, Canadian syllabics, N'Ko, Vai, Yi,
//   ...), the letters of living orthographies the profile leaves out (Hausa Ɗ, Ewe Ɛ, ...) and
//   the Hebrew points, the plain space, and punctuation, symbols and emoji common to all
//   scripts;
// - a language's own letters that Unicode has as compatibility characters, which spell letters
//   of their own script (Lao ຳ, ໜ and ໝ, Thai ำ, Armenian և, Dutch Ĳ), and the punctuation of a
//   script written inside names (the Hebrew maqaf, בן־ציון); no styled form such as fullwidth,
//   mathematical bold or circled, nor a letter spelled with a sign of all scripts (Catalan ŀ):
//   the refusal names the ordinary spelling to type;
// - nothing invisible and nothing that turns the writing direction; the joiners only where a
//   script needs them (a zero-width non-joiner between Persian letters, a joiner after a
//   virama, or between a Bengali or Kannada ra and its virama, which keeps the ra whole) or
//   inside an emoji sequence Unicode recommends, which draws as one picture; a
//   typed non-joiner that changes nothing between two letters of a joining script is dropped;
// - every mark on a letter or digit, at most four stacked and none twice in a row; not only
//   modifiers (a skin tone alone) and marks;
// - no mix of scripts beyond Latin with one other that does not look like it (not Cyrillic or
//   Greek; Han with Japanese kana or Hangul), no mix of digits of two scripts; a script's
//   punctuation among letters of another is refused naming the sign to type instead;
// - no vowel sign right after a virama (Gurmukhi ਪ੍ੀ), which no keyboard of the script types.
// Two aliases are one on a store when their confusable skeletons meet (GKStore keeps them), as
// written or in capitals by full case folding (Strauß, STRAUẞ and STRAUSS are one), as typed
// or spelled out (compatibility letters as what they spell, a script's dash as the hyphen:
// ǅemal is Džemal, בן־ציון is בן-ציון); a
// letter of any other script that looks like a small Latin, Greek or Cyrillic one counts as
// that letter, in capitals too (Cherokee "ᎪᏞᎥᏟᎬ" is "ALICE"); and a letter of a script Unicode
// laid out on the pattern of another it looks like counts as its twin there (Lao ຄຳພອນ is Thai
// คำพอน).
//
// Checked where an alias is made (the sign-in panel, VORLIX_GC_ALIAS) and wherever one is read
// back (the profile's identity file, the store's player table, which any peer may write).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GKAlias {
 public:
  // The longest alias, in bytes of UTF-8.
  static constexpr std::size_t kMaxBytes = 64;
  // Why the store refuses an alias another player's already stands for.
  static constexpr std::string_view kTaken = "it looks like the alias of another player";
  // The two refusals of an alias for its look alone, found once every character has passed: it
  // shows as what it is, and only the store's look rule can say whether it stands for another.
  static constexpr std::string_view kMixedScripts = "it mixes the letters of several scripts";
  static constexpr std::string_view kMixedDigits = "it mixes the digits of several scripts";
  // How the refusal of a script's punctuation among the letters of another ends (the Armenian
  // hyphen in a Cyrillic name), before the ordinary sign to type: a third refusal for the look.
  static constexpr std::string_view kAmongLettersOfAnother = ", among letters of another";
  // Whether the refusal is one of those for the look alone.
  static bool refusedForLookAlone(std::string_view why);

  // The alias made of what the player typed: control characters dropped (what a paste brings:
  // tabs, line breaks), surrounding spaces trimmed, composed (NFC), idle non-joiners dropped
  // (a Persian keyboard's after a letter that joins nothing), cut to kMaxBytes between
  // two characters as the reader sees them. Empty when nothing is left, or when the text is
  // refused: `why` then says why (it stays empty when nothing was typed).
  static std::string fromTyped(std::string_view typed, std::string* why);

  // Why an alias read back may not be shown or kept ("it holds an invisible character"); empty
  // when it may.
  static std::string refusal(std::string_view alias);

  // What makes two aliases one: the confusable skeletons (Unicode's) of the alias as written,
  // as lists show it, and in capitals, as the two-player screens show it, both of the letters
  // as they are and of the Latin, Greek or Cyrillic small letters the letters of other scripts
  // look like; each of the alias as typed and spelled out; each skeleton once. The alias must
  // be UTF-8.
  static std::vector<std::string> skeletons(std::string_view alias);

  // The scripts whose letters an alias may hold under the rules above, by their ISO 15924 codes
  // ("Thai", "Hang"), in the order of ICU's script codes: what the game's fonts must draw.
  static std::vector<std::string> scripts();
};

#pragma once
// A player's alias: the name every other player reads on the match rows, the score plate and
// the turn panels. It must show what it is: no invisible characters (a zero-width space makes
// "AL?ICE" a second ALICE, a lone one makes a name nobody sees), no characters that turn the
// writing direction (an override before "ECILA" shows "ALICE"), and UTF-8 text, which is all
// the identity file and the other players' games can keep.
//
// Checked where an alias is made (the sign-in panel, VORLIX_GC_ALIAS) and wherever one is read
// back (the profile's identity file, the store's player table, which any peer may write).
#include <cstddef>
#include <string>
#include <string_view>

class GKAlias {
 public:
  // The longest alias, in bytes of UTF-8.
  static constexpr std::size_t kMaxBytes = 64;

  // The alias made of what the player typed: control characters dropped (what a paste brings:
  // tabs, line breaks), surrounding spaces trimmed, cut to kMaxBytes between two characters.
  // Empty when nothing is left, or when the text is refused: `why` then says why (it stays
  // empty when nothing was typed).
  static std::string fromTyped(std::string_view typed, std::string* why);

  // Why an alias read back may not be shown or kept ("it holds an invisible character"); empty
  // when it may.
  static std::string refusal(std::string_view alias);
};

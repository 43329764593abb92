#pragma once
// Text another player wrote (a match's message, a chat line, an alias), made safe to show among
// the game's own words: the characters that turn the writing direction are taken out, so an
// override cannot show "HELLO" as "OLLEH", and what is left is set apart as a first-strong
// isolate (U+2068 ... U+2069), so right-to-left words in it order only themselves and never
// the game's text around them.
#include <string>
#include <string_view>

class GKPeerText {
 public:
  static constexpr std::string_view kIsolateStart = "\u2068";
  static constexpr std::string_view kIsolateEnd = "\u2069";

  // The text as it may be shown; bytes that are not UTF-8 show as U+FFFD.
  static std::string isolated(std::string_view text);
};

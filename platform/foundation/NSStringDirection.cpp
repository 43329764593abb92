// A name set into a sentence, kept to its own direction by Unicode's first-strong isolate.
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "NSString.h"

namespace {

// The direction classes that can turn the text around them: right-to-left letters and the
// explicit embeddings, overrides and isolates.
bool turnsTheTextAround(UChar32 c) {
  switch (u_charDirection(c)) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_LEFT_TO_RIGHT_EMBEDDING:
    case U_LEFT_TO_RIGHT_OVERRIDE:
    case U_POP_DIRECTIONAL_FORMAT:
    case U_RIGHT_TO_LEFT_ISOLATE:
    case U_LEFT_TO_RIGHT_ISOLATE:
    case U_FIRST_STRONG_ISOLATE:
    case U_POP_DIRECTIONAL_ISOLATE: return true;
    default: return false;
  }
}

}  // namespace

namespace NSString {

std::string isolatedInSentence(std::string_view text) {
  bool turns = false;
  for (std::size_t i = 0; i < text.size() && !turns;)
    turns = turnsTheTextAround(static_cast<UChar32>(decodeCharacter(text, i)));
  if (!turns) return std::string(text);
  // U+2068 FIRST STRONG ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE.
  return "\u2068" + std::string(text) + "\u2069";
}

}  // namespace NSString

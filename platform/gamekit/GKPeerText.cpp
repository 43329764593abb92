/*
 * Filters a peer's text by code point in UTF-16, then encodes it back between the isolate marks.
 */
#include "GKPeerText.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

std::string GKPeerText::isolated(std::string_view text) {
  const icu::UnicodeString from =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::UnicodeString kept;
  // A peer's own U+2069 goes too, so it cannot end the isolate early.
  for (int32_t i = 0; i < from.length(); i = from.moveIndex32(i, 1))
    if (const UChar32 c = from.char32At(i); !u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL)) kept.append(c);
  std::string shown(kIsolateStart);
  kept.toUTF8String(shown);
  shown += kIsolateEnd;
  return shown;
}

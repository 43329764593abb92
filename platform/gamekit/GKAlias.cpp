#include "GKAlias.h"

#include "NSString.h"

namespace {

enum class GKAliasKind { Invisible, Direction };

struct GKAliasRange {
  char32_t first, last;
  GKAliasKind kind;
};

// Characters no alias may hold, in order. Invisible: the controls, every space but the plain
// one (a name of no-break spaces shows as nothing), the zero-width and joining characters, the
// fillers and blanks of some scripts that draw nothing, the variation selectors and tags.
// Direction: the marks, embeddings, overrides and isolates of the bidirectional algorithm.
constexpr GKAliasRange kGKAliasRefused[] = {
    {0x0000, 0x001F, GKAliasKind::Invisible},   {0x007F, 0x00A0, GKAliasKind::Invisible},
    {0x00AD, 0x00AD, GKAliasKind::Invisible},   {0x034F, 0x034F, GKAliasKind::Invisible},
    {0x061C, 0x061C, GKAliasKind::Direction},   {0x115F, 0x1160, GKAliasKind::Invisible},
    {0x1680, 0x1680, GKAliasKind::Invisible},   {0x17B4, 0x17B5, GKAliasKind::Invisible},
    {0x180B, 0x180F, GKAliasKind::Invisible},   {0x2000, 0x200D, GKAliasKind::Invisible},
    {0x200E, 0x200F, GKAliasKind::Direction},   {0x2028, 0x2029, GKAliasKind::Invisible},
    {0x202A, 0x202E, GKAliasKind::Direction},   {0x202F, 0x202F, GKAliasKind::Invisible},
    {0x205F, 0x2065, GKAliasKind::Invisible},   {0x2066, 0x2069, GKAliasKind::Direction},
    {0x206A, 0x206F, GKAliasKind::Invisible},   {0x2800, 0x2800, GKAliasKind::Invisible},
    {0x3000, 0x3000, GKAliasKind::Invisible},   {0x3164, 0x3164, GKAliasKind::Invisible},
    {0xFE00, 0xFE0F, GKAliasKind::Invisible},   {0xFEFF, 0xFEFF, GKAliasKind::Invisible},
    {0xFFA0, 0xFFA0, GKAliasKind::Invisible},   {0xFFF0, 0xFFFB, GKAliasKind::Invisible},
    {0x1D173, 0x1D17A, GKAliasKind::Invisible}, {0xE0000, 0xE0FFF, GKAliasKind::Invisible},
};

bool aliasIsUTF8(std::string_view text) {
  return NSString::initWithBytes_length_encoding(text.data(), text.size(), NSUTF8StringEncoding).has_value();
}

// Why the characters of UTF-8 text may not stand in an alias; empty when they may.
std::string aliasRefusedCharacters(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = NSString::decodeCharacter(text, at);
    for (const GKAliasRange& r : kGKAliasRefused) {
      if (c < r.first || c > r.last) continue;
      return r.kind == GKAliasKind::Direction ? "it holds a character that turns the writing direction"
                                              : "it holds an invisible character";
    }
  }
  return {};
}

std::string_view aliasTrimmedSpaces(std::string_view text) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::string GKAlias::fromTyped(std::string_view typed, std::string* why) {
  if (why) why->clear();
  if (!aliasIsUTF8(typed)) {
    if (why) *why = "it is not UTF-8 text";
    return {};
  }
  std::string kept;
  for (const char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) kept += c;
  std::string alias(aliasTrimmedSpaces(kept));
  if (std::string refused = aliasRefusedCharacters(alias); !refused.empty()) {
    if (why) *why = std::move(refused);
    return {};
  }
  if (alias.size() > kMaxBytes) {
    std::size_t end = 0;
    for (std::size_t next = 0; next < alias.size();) {
      NSString::decodeCharacter(alias, next);
      if (next > kMaxBytes) break;
      end = next;
    }
    alias = std::string(aliasTrimmedSpaces(std::string_view(alias).substr(0, end)));
  }
  return alias;
}

std::string GKAlias::refusal(std::string_view alias) {
  if (!aliasIsUTF8(alias)) return "it is not UTF-8 text";
  if (aliasTrimmedSpaces(alias).empty()) return "it is empty";
  if (alias.size() > kMaxBytes) return "it is longer than " + std::to_string(kMaxBytes) + " bytes";
  return aliasRefusedCharacters(alias);
}

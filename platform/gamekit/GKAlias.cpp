#include "GKAlias.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <memory>

#include "NSString.h"

namespace {

constexpr UChar32 kZeroWidthNonJoiner = 0x200C;
constexpr UChar32 kZeroWidthJoiner = 0x200D;
constexpr std::uint8_t kViramaClass = 9;
// Unicode's security mechanisms forbid more nonspacing marks than this in a row: more stack
// into a smear that hides the letter under them.
constexpr int kMostStackedMarks = 4;

constexpr const char* kNotUTF8 = "it is not UTF-8 text";
constexpr const char* kInvisible = "it holds an invisible character";
constexpr const char* kDirection = "it holds a character that turns the writing direction";
constexpr const char* kStyled = "it holds a styled form of a character, such as fullwidth or bold";
constexpr const char* kNotInNames = "it holds a character that is not used in names";
constexpr const char* kMarkAlone = "it holds a mark that stands on no letter";
constexpr const char* kStacked = "it stacks too many marks on one letter";
constexpr const char* kMixedScripts = GKAlias::kMixedScripts.data();
constexpr const char* kMixedDigits = GKAlias::kMixedDigits.data();

// ICU's data for aliases, made once. Its checker is used from the main thread (the sign-in
// panel) and the store's worker at once: ICU makes the checks and skeletons of one checker
// safe to call from several threads.
struct AliasUnicode {
  AliasUnicode() {
    UErrorCode status = U_ZERO_ERROR;
    spoof = uspoof_open(&status);
    uspoof_setChecks(spoof, USPOOF_RESTRICTION_LEVEL | USPOOF_MIXED_NUMBERS | USPOOF_INVISIBLE, &status);
    // Latin with one other script that does not look like it (Devanagari, Arabic, Han, ...):
    // a player may write his name in both; Latin with Cyrillic or Greek is how look-alikes
    // are made.
    uspoof_setRestrictionLevel(spoof, USPOOF_MODERATELY_RESTRICTIVE);
    if (U_SUCCESS(status)) identifierProfile.addAll(*uspoof_getRecommendedUnicodeSet(&status));
    if (U_SUCCESS(status)) identifierProfile.addAll(*uspoof_getInclusionUnicodeSet(&status));
    identifierProfile.freeze();
    composed = icu::Normalizer2::getNFCInstance(status);
    decomposed = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) failure = std::string("Unicode's data could not be read (") + u_errorName(status) + ")";
  }
  ~AliasUnicode() { uspoof_close(spoof); }
  AliasUnicode(const AliasUnicode&) = delete;
  AliasUnicode& operator=(const AliasUnicode&) = delete;

  USpoofChecker* spoof = nullptr;
  // Unicode's identifier profile: the letters, marks and digits of the scripts in modern use,
  // with a few signs names need (the apostrophe, the hyphen, the joiners).
  icu::UnicodeSet identifierProfile;
  const icu::Normalizer2* composed = nullptr;
  const icu::Normalizer2* decomposed = nullptr;
  std::string failure;
};

const AliasUnicode& unicode() {
  static const AliasUnicode data;
  return data;
}

std::string_view aliasTrimmedSpaces(std::string_view text) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

icu::UnicodeString unicodeOf(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string utf8Of(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::UnicodeString normalized(const icu::Normalizer2& form, const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString out = form.normalize(text, status);
  return U_SUCCESS(status) ? out : text;
}

std::u32string codePoints(const icu::UnicodeString& text) {
  std::u32string out;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) out += static_cast<char32_t>(text.char32At(i));
  return out;
}

// Where the characters a reader sees (grapheme clusters: a letter with its marks, an emoji
// sequence) begin and end, in UTF-16 offsets from 0 to the text's length.
std::vector<int32_t> clusterBoundaries(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> clusters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) {
    std::vector<int32_t> each;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) each.push_back(i);
    each.push_back(text.length());
    return each;
  }
  clusters->setText(text);
  std::vector<int32_t> boundaries;
  for (int32_t at = clusters->first(); at != icu::BreakIterator::DONE; at = clusters->next()) boundaries.push_back(at);
  return boundaries;
}

// For each code point, whether it stands in an emoji sequence Unicode recommends for
// interchange: such a sequence draws as one picture, its joiners and selectors included. Any
// other join of pictures draws as loose ones with invisible characters between.
std::vector<bool> inRecommendedEmoji(const icu::UnicodeString& text) {
  std::vector<bool> marked;
  const std::vector<int32_t> boundaries = clusterBoundaries(text);
  for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
    const int32_t begin = boundaries[i], length = boundaries[i + 1] - begin;
    const bool emoji = u_stringHasBinaryProperty(text.getBuffer() + begin, length, UCHAR_RGI_EMOJI);
    marked.insert(marked.end(), static_cast<std::size_t>(text.countChar32(begin, length)), emoji);
  }
  return marked;
}

bool inCategories(UChar32 c, std::uint32_t mask) { return (U_GET_GC_MASK(c) & mask) != 0; }
int joiningType(UChar32 c) { return u_getIntPropertyValue(c, UCHAR_JOINING_TYPE); }

// The identifier rules' place for a zero-width non-joiner between two letters that would join
// (Persian, Arabic): one joining to the left before it, one joining to the right after it,
// with nothing but transparent marks between.
bool betweenJoiningLetters(const std::u32string& t, std::size_t at) {
  std::size_t before = at, after = at + 1;
  while (before > 0 && joiningType(t[before - 1]) == U_JT_TRANSPARENT) --before;
  while (after < t.size() && joiningType(t[after]) == U_JT_TRANSPARENT) ++after;
  if (before == 0 || after == t.size()) return false;
  const int left = joiningType(t[before - 1]), right = joiningType(t[after]);
  return (left == U_JT_DUAL_JOINING || left == U_JT_LEFT_JOINING) &&
         (right == U_JT_DUAL_JOINING || right == U_JT_RIGHT_JOINING);
}

// The identifier rules' place for a joiner or non-joiner after a virama (Devanagari and the
// other Brahmic scripts), where it picks the conjunct's half or full form: a letter, its
// marks, the virama and the marks that combine with it.
bool afterVirama(const std::u32string& t, std::size_t at) {
  std::size_t i = at;
  while (i > 0 && inCategories(t[i - 1], U_GC_MN_MASK) && u_getCombiningClass(t[i - 1]) != 0 &&
         u_getCombiningClass(t[i - 1]) != kViramaClass)
    --i;
  if (i == 0 || u_getCombiningClass(t[i - 1]) != kViramaClass) return false;
  --i;
  while (i > 0 && inCategories(t[i - 1], U_GC_MN_MASK)) --i;
  return i > 0 && inCategories(t[i - 1], U_GC_L_MASK);
}

bool joinerInPlace(const std::u32string& t, std::size_t at) {
  if (t[at] == kZeroWidthNonJoiner) return betweenJoiningLetters(t, at) || afterVirama(t, at);
  const bool vowelSignNext = at + 1 < t.size() && u_getIntPropertyValue(static_cast<UChar32>(t[at + 1]),
                                                                         UCHAR_INDIC_SYLLABIC_CATEGORY) ==
                                                      U_INSC_VOWEL_DEPENDENT;
  return afterVirama(t, at) && !vowelSignNext;
}

// Why one character may not stand in an alias; empty when it may.
const char* characterRefusal(UChar32 c, const AliasUnicode& u) {
  if (u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL)) return kDirection;
  if (c == U' ') return "";
  if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
      inCategories(c, U_GC_CC_MASK | U_GC_CF_MASK | U_GC_Z_MASK))
    return kInvisible;
  if (u.identifierProfile.contains(c)) return "";
  if (u_getIntPropertyValue(c, UCHAR_NFKC_QUICK_CHECK) == UNORM_NO) return kStyled;
  UErrorCode status = U_ZERO_ERROR;
  if (inCategories(c, U_GC_P_MASK | U_GC_S_MASK) && uscript_getScript(c, &status) == USCRIPT_COMMON) return "";
  return kNotInNames;
}

// A mark draws on the letter before it: first in the alias, or after a space or a sign, it
// stands alone (an alias of marks alone shows as nothing).
bool markWithoutLetter(const std::u32string& t, const std::vector<bool>& emoji) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (emoji[i] || !inCategories(t[i], U_GC_M_MASK)) continue;
    std::size_t base = i;
    while (base > 0 && inCategories(t[base - 1], U_GC_M_MASK)) --base;
    if (base == 0 || !inCategories(t[base - 1], U_GC_L_MASK | U_GC_N_MASK)) return true;
  }
  return false;
}

bool marksStacked(const std::u32string& decomposed) {
  int run = 0;
  for (const char32_t c : decomposed) {
    run = inCategories(static_cast<UChar32>(c), U_GC_MN_MASK | U_GC_ME_MASK) ? run + 1 : 0;
    if (run > kMostStackedMarks) return true;
  }
  return false;
}

// Why composed text may not be an alias, whatever its length; empty when it may.
std::string contentRefusal(const icu::UnicodeString& text) {
  const AliasUnicode& u = unicode();
  if (!u.failure.empty()) return u.failure;
  const std::u32string t = codePoints(text);
  const std::vector<bool> emoji = inRecommendedEmoji(text);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (emoji[i]) continue;
    if (t[i] == kZeroWidthJoiner || t[i] == kZeroWidthNonJoiner) {
      if (!joinerInPlace(t, i)) return kInvisible;
      continue;
    }
    if (const char* why = characterRefusal(static_cast<UChar32>(t[i]), u); *why) return why;
  }
  if (markWithoutLetter(t, emoji)) return kMarkAlone;
  if (marksStacked(codePoints(normalized(*u.decomposed, text)))) return kStacked;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t failed = uspoof_check2UnicodeString(u.spoof, text, nullptr, &status);
  if (U_FAILURE(status)) return std::string("its characters could not be checked (") + u_errorName(status) + ")";
  if (failed & USPOOF_RESTRICTION_LEVEL) return kMixedScripts;
  if (failed & USPOOF_MIXED_NUMBERS) return kMixedDigits;
  if (failed & USPOOF_INVISIBLE) return kStacked;
  return {};
}

icu::UnicodeString composedForm(std::string_view utf8) {
  const AliasUnicode& u = unicode();
  return u.composed ? normalized(*u.composed, unicodeOf(utf8)) : unicodeOf(utf8);
}

// The text cut to at most `maxBytes` of UTF-8 between the characters a reader sees.
std::string cutBetweenCharacters(const icu::UnicodeString& text, std::size_t maxBytes) {
  std::string kept;
  const std::vector<int32_t> boundaries = clusterBoundaries(text);
  for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
    const std::string piece = utf8Of(text.tempSubStringBetween(boundaries[i], boundaries[i + 1]));
    if (kept.size() + piece.size() > maxBytes) break;
    kept += piece;
  }
  return kept;
}

std::string skeletonOf(std::string_view text) {
  const AliasUnicode& u = unicode();
  if (!u.spoof) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString skeleton;
  uspoof_getSkeletonUnicodeString(u.spoof, 0, unicodeOf(text), skeleton, &status);
  return U_SUCCESS(status) ? utf8Of(skeleton) : std::string(text);
}

}  // namespace

std::string GKAlias::fromTyped(std::string_view typed, std::string* why) {
  std::string refused;
  std::string alias;
  if (!NSString::isValidUTF8(typed)) {
    refused = kNotUTF8;
  } else {
    std::string kept;
    for (const char c : typed)
      if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) kept += c;
    const icu::UnicodeString composed = composedForm(aliasTrimmedSpaces(kept));
    refused = composed.isEmpty() ? std::string() : contentRefusal(composed);
    // The cut is checked again: it can end on a joiner whose letter it left behind.
    if (refused.empty()) {
      const std::string cut = cutBetweenCharacters(composed, kMaxBytes);
      alias = aliasTrimmedSpaces(cut);
    }
    if (!alias.empty()) refused = refusal(alias);
  }
  if (why) *why = refused;
  return refused.empty() ? alias : std::string();
}

std::string GKAlias::refusal(std::string_view alias) {
  if (!NSString::isValidUTF8(alias)) return kNotUTF8;
  if (aliasTrimmedSpaces(alias).empty()) return "it is empty";
  if (alias.size() > kMaxBytes) return "it is longer than " + std::to_string(kMaxBytes) + " bytes";
  return contentRefusal(composedForm(alias));
}

std::vector<std::string> GKAlias::skeletons(std::string_view alias) {
  std::vector<std::string> keys{skeletonOf(alias)};
  if (std::string capitals = skeletonOf(NSString::uppercaseString(alias)); capitals != keys.front())
    keys.push_back(std::move(capitals));
  return keys;
}

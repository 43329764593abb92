#include "UILatinSpelling.h"

#include <fontconfig/fontconfig.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>

#include "ThreadStart.h"

namespace {

constexpr UChar32 kZeroWidthNonJoiner = 0x200C;
constexpr UChar32 kZeroWidthJoiner = 0x200D;
constexpr std::uint8_t kViramaClass = 9;
// The words of a character's name after which its sound follows: "KHMER LETTER KA", "VAI
// SYLLABLE WI", "CANADIAN SYLLABICS NU", "TIBETAN VOWEL SIGN U".
constexpr std::string_view kSoundAfter[] = {"LETTER", "SYLLABLE", "SYLLABICS", "SIGN", "LIGATURE", "CHARACTER"};
// The words before a letter's sound that tell its tone class in the Tai scripts ("TAI THAM
// LETTER HIGH KA"): not sounds.
constexpr std::string_view kToneClasses[] = {"HIGH", "LOW"};

UScriptCode scriptOf(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  return uscript_getScript(c, &status);
}

bool ofCategories(UChar32 c, std::uint32_t mask) { return (U_GET_GC_MASK(c) & mask) != 0; }

// Whether the character belongs to a word: a letter, mark or digit, a joiner, or any sign of a
// script of its own (Common and Inherited ones are shared by all scripts: spaces, punctuation).
bool inWord(UChar32 c) {
  if (ofCategories(c, U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK) || c == kZeroWidthJoiner || c == kZeroWidthNonJoiner)
    return true;
  return scriptOf(c) > USCRIPT_INHERITED;
}

// The character spelled by its Unicode name, for a script Unicode's transliteration does not
// know: the word that follows "LETTER", "SYLLABLE" ... (the name's last word when none does),
// in small letters, its first a capital for a capital letter; a digit is its value; a virama
// adds nothing; any other sign is a space between the syllables it parts.
std::string spelledByName(UChar32 c) {
  if (u_getCombiningClass(c) == kViramaClass) return {};
  if (const int32_t digit = u_charDigitValue(c); digit >= 0) return std::string(1, static_cast<char>('0' + digit));
  if (!ofCategories(c, U_GC_L_MASK | U_GC_M_MASK)) return " ";
  char name[128] = "";
  UErrorCode status = U_ZERO_ERROR;
  u_charName(c, U_UNICODE_CHAR_NAME, name, sizeof name, &status);
  if (U_FAILURE(status) || !*name) return {};
  std::vector<std::string_view> words;
  for (std::string_view rest = name; !rest.empty();) {
    const std::size_t space = rest.find(' ');
    words.push_back(rest.substr(0, space));
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  }
  std::size_t sound = words.size() - 1;
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (std::find(std::begin(kSoundAfter), std::end(kSoundAfter), words[i]) != std::end(kSoundAfter)) sound = i + 1;
  if (sound + 1 < words.size() &&
      std::find(std::begin(kToneClasses), std::end(kToneClasses), words[sound]) != std::end(kToneClasses))
    ++sound;
  std::string spelled;
  for (const char letter : words[sound])
    spelled += static_cast<char>(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter);
  if (u_isUUppercase(c) && !spelled.empty() && spelled[0] >= 'a' && spelled[0] <= 'z') spelled[0] -= 'a' - 'A';
  return spelled;
}

// Unicode's transliteration to Latin, made once: its rules take 25 to 125 ms to build and hold
// some 8 MB, so it is made on a thread of its own at start where a font is missing (see
// prepareAhead), or else by the first word that needs it. It is used under a lock, since a
// layout may be made off the main thread.
struct ToLatin {
  std::mutex lock;
  std::unique_ptr<icu::Transliterator> transliterator;
  bool tried = false;

  // Makes it unless made; the caller holds the lock.
  void make() {
    if (tried) return;
    tried = true;
    UErrorCode status = U_ZERO_ERROR;
    transliterator.reset(icu::Transliterator::createInstance("Any-Latin", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) transliterator.reset();
  }
};

ToLatin& toLatin() {
  static ToLatin shared;
  return shared;
}

// Whether an installed font holds the character (fontconfig's cached coverage: no font is opened).
bool someFontHolds(UChar32 c) {
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* charset = FcCharSetCreate();
  FcCharSetAddChar(charset, static_cast<FcChar32>(c));
  FcPatternAddCharSet(pattern, FC_CHARSET, charset);
  FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, family);
  const bool held = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(family);
  FcCharSetDestroy(charset);
  FcPatternDestroy(pattern);
  return held;
}

// Whether a script Unicode recommends for names has a letter no installed font holds.
bool aRecommendedScriptLacksAFont() {
  for (int32_t code = 0; code < USCRIPT_CODE_LIMIT; ++code) {
    const auto script = static_cast<UScriptCode>(code);
    if (uscript_getUsage(script) != USCRIPT_USAGE_RECOMMENDED) continue;
    UChar sample[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uscript_getSampleString(script, sample, 8, &status);
    if (U_FAILURE(status) || length <= 0) continue;
    UChar32 c;
    int32_t at = 0;
    U16_NEXT(sample, at, length, c);
    if (!someFontHolds(c)) return true;
  }
  return false;
}

std::string transliterated(const icu::UnicodeString& word) {
  icu::UnicodeString spelled = word;
  {
    ToLatin& shared = toLatin();
    const std::lock_guard<std::mutex> held(shared.lock);
    shared.make();
    if (shared.transliterator) shared.transliterator->transliterate(spelled);
  }
  std::string out;
  for (int32_t i = 0; i < spelled.length(); i = spelled.moveIndex32(i, 1)) {
    const UChar32 c = spelled.char32At(i);
    if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) continue;
    if (scriptOf(c) > USCRIPT_INHERITED && scriptOf(c) != USCRIPT_LATIN)
      out += spelledByName(c);
    else
      icu::UnicodeString(c).toUTF8String(out);
  }
  return out;
}

}  // namespace

void UILatinSpelling::prepareAhead() {
  ThreadStart::detached("Latin spelling", [] {
    if (!aRecommendedScriptLacksAFont()) return;
    ToLatin& shared = toLatin();
    const std::lock_guard<std::mutex> held(shared.lock);
    shared.make();
  });
}

bool UILatinSpelling::isMade() {
  ToLatin& shared = toLatin();
  const std::lock_guard<std::mutex> held(shared.lock);
  return shared.tried;
}

std::string UILatinSpelling::latin(std::string_view word) {
  return transliterated(icu::UnicodeString::fromUTF8(icu::StringPiece(word.data(), static_cast<int32_t>(word.size()))));
}

UILatinSpelling::UILatinSpelling(std::string_view text, const std::vector<std::size_t>& undrawn) {
  const auto length = static_cast<int32_t>(text.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // The words round the undrawn characters, in the order of the text, none twice: a byte inside
  // the word found last is passed over, so a long word is walked once, not once a character.
  std::vector<std::size_t> bytesInOrder = undrawn;
  std::sort(bytesInOrder.begin(), bytesInOrder.end());
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (const std::size_t byte : bytesInOrder) {
    if (byte >= text.size() || (!spans.empty() && byte < spans.back().second)) continue;
    int32_t begin = static_cast<int32_t>(byte);
    U8_SET_CP_START(bytes, 0, begin);
    int32_t end = begin;
    UChar32 c = 0;
    U8_NEXT(bytes, end, length, c);
    if (inWord(c)) {
      for (int32_t before = begin; before > 0;) {
        U8_PREV(bytes, 0, before, c);
        if (!inWord(c)) break;
        begin = before;
      }
      for (int32_t after = end; after < length;) {
        U8_NEXT(bytes, after, length, c);
        if (!inWord(c)) break;
        end = after;
      }
    }
    spans.emplace_back(static_cast<std::size_t>(begin), static_cast<std::size_t>(end));
  }
  std::size_t copied = 0;
  for (const auto& [begin, end] : spans) {
    text_ += text.substr(copied, begin - copied);
    const std::size_t shownBegin = text_.size();
    text_ += latin(text.substr(begin, end - begin));
    words_.push_back({begin, end, shownBegin, text_.size()});
    copied = end;
  }
  text_ += text.substr(copied);
}

std::size_t UILatinSpelling::shownOffset(std::size_t original, bool end) const {
  std::ptrdiff_t shift = 0;
  for (const Word& w : words_) {
    if (original <= w.begin) break;
    if (original < w.end) return end ? w.shownEnd : w.shownBegin;
    shift = static_cast<std::ptrdiff_t>(w.shownEnd) - static_cast<std::ptrdiff_t>(w.end);
  }
  return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(original) + shift);
}

std::size_t UILatinSpelling::originalOffset(std::size_t shown) const {
  std::ptrdiff_t shift = 0;
  for (const Word& w : words_) {
    if (shown <= w.shownBegin) break;
    if (shown < w.shownEnd) return w.begin;
    shift = static_cast<std::ptrdiff_t>(w.end) - static_cast<std::ptrdiff_t>(w.shownEnd);
  }
  return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(shown) + shift);
}

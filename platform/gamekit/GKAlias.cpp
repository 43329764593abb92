#include "GKAlias.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <tuple>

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
constexpr const char* kMarkAlone = "it holds a mark that stands on no letter";
constexpr const char* kModifiersAlone = "it holds nothing but modifiers, which stand on no letter or picture";
constexpr const char* kStacked = "it stacks too many marks on one letter";
constexpr const char* kMixedScripts = GKAlias::kMixedScripts.data();
constexpr const char* kMixedDigits = GKAlias::kMixedDigits.data();

// Letters of living orthographies that Unicode's identifier data of this ICU (72: Unicode 15.0,
// UTS #39 Identifier_Type) leaves out of its recommended set as uncommon or technical, although
// millions write their names with them: the letters of the African Reference Alphabet (UNESCO,
// Niamey 1978, revised 1982) in the national orthographies of Nigeria and Niger (Hausa,
// Fula), Ghana and Togo (Akan, Ewe), Mali (Bambara), the Congo (Lingala) and Cameroon.
// Checked against ICU 72's recommended set on 2026-12-14: none of them is in it.
struct CodePointRange {
  UChar32 first, last;
};
constexpr CodePointRange kLivingOrthographyLetters[] = {
    {0x0181, 0x0181}, {0x0253, 0x0253},  // Ɓ ɓ: Hausa, Fula
    {0x018A, 0x018A}, {0x0257, 0x0257},  // Ɗ ɗ: Hausa, Fula
    {0x0198, 0x0199},                    // Ƙ ƙ: Hausa
    {0x01B3, 0x01B4},                    // Ƴ ƴ: Hausa of Niger, Fula
    {0x0190, 0x0190}, {0x025B, 0x025B},  // Ɛ ɛ: Akan, Ewe, Lingala, Bambara
    {0x0186, 0x0186}, {0x0254, 0x0254},  // Ɔ ɔ: Akan, Ewe, Lingala, Bambara
    {0x0189, 0x0189}, {0x0256, 0x0256},  // Ɖ ɖ: Ewe
    {0x0191, 0x0192},                    // Ƒ ƒ: Ewe
    {0x0194, 0x0194}, {0x0263, 0x0263},  // Ɣ ɣ: Ewe
    {0x01B2, 0x01B2}, {0x028B, 0x028B},  // Ʋ ʋ: Ewe
    {0x019D, 0x019D}, {0x0272, 0x0272},  // Ɲ ɲ: Bambara, Fula
    {0x018E, 0x018E}, {0x01DD, 0x01DD},  // Ǝ ǝ: the languages of Cameroon
    {0x0197, 0x0197}, {0x0268, 0x0268},  // Ɨ ɨ: the languages of Cameroon
    {0x0244, 0x0244}, {0x0289, 0x0289},  // Ʉ ʉ: the languages of Cameroon
    // The Hebrew points, left out alike but for hiriq: the vowel points, dagesh, rafe, the
    // shin and sin dots and qamats qatan, with which Hebrew names are written pointed (the
    // cantillation marks of scripture stay out).
    {0x05B0, 0x05BC}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C7, 0x05C7},
};

// The letters ra before which a joiner holds off the reph that ra and a virama would make, so
// that the consonant after the virama takes its joined form under or beside the ra: Bengali
// writes the ya-phala after ra so (র‍্যাব: ra, joiner, virama, ya), in Bengali's ra and the
// Assamese ra of the same script (the Unicode Standard, the Bengali section of its South Asian
// scripts); and Kannada writes so the full ra with the next consonant below it instead of the
// arkavattu that ra and a virama make (ಆರ‍್ಯ; the Kannada section), as its keyboards type it
// (the joiner is AltGr, Shift and 7 on the KaGaPa layout).
constexpr UChar32 kRaBeforeJoinerAndVirama[] = {0x09B0, 0x09F0, 0x0CB0};

// Scripts UAX #31 has listed among those of limited use since Unicode 10 (they had been called
// aspirational) that ICU 72's script data still calls excluded: `uscript_getUsage` alone would
// refuse every Mongolian name.
constexpr UScriptCode kLimitedUseBeyondICU[] = {USCRIPT_MONGOLIAN};

// Whether a script is living: in modern use (UAX #31's recommended scripts) or of limited use.
bool livingScript(UScriptCode script) {
  const UScriptUsage usage = uscript_getUsage(script);
  return usage == USCRIPT_USAGE_RECOMMENDED || usage == USCRIPT_USAGE_LIMITED_USE ||
         usage == USCRIPT_USAGE_ASPIRATIONAL ||
         std::find(std::begin(kLimitedUseBeyondICU), std::end(kLimitedUseBeyondICU), script) !=
             std::end(kLimitedUseBeyondICU);
}

bool inCategories(UChar32 c, std::uint32_t mask) { return (U_GET_GC_MASK(c) & mask) != 0; }

UScriptCode scriptOf(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  return uscript_getScript(static_cast<UChar32>(c), &status);
}

bool ofLatinGreekOrCyrillic(UScriptCode script) {
  return script == USCRIPT_LATIN || script == USCRIPT_GREEK || script == USCRIPT_CYRILLIC;
}

// UTS #39's confusable skeleton of the text (the text itself when ICU cannot make one).
icu::UnicodeString skeletonWith(const USpoofChecker* spoof, const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString skeleton;
  if (spoof) uspoof_getSkeletonUnicodeString(spoof, 0, text, skeleton, &status);
  return spoof && U_SUCCESS(status) ? skeleton : text;
}

std::u16string utf16Of(const icu::UnicodeString& text) {
  return {text.getBuffer(), static_cast<std::size_t>(text.length())};
}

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
    identifierProfile.addAll(livingLettersOutOfTheProfile(status));
    compatible = icu::Normalizer2::getNFKCInstance(status);
    if (U_SUCCESS(status)) identifierProfile.addAll(lettersSpelledAnotherWay(identifierProfile, *compatible, status));
    scriptPunctuation = punctuationInNames(spoof, status);
    identifierProfile.addAll(scriptPunctuation);
    identifierProfile.freeze();
    scriptPunctuation.freeze();
    scriptDashes.applyPattern(icu::UnicodeString(u"[[:Pd:]-[:Script=Common:]]"), status);
    scriptDashes.retainAll(identifierProfile).freeze();
    // The scripts whose letters join (Arabic, Syriac, N'Ko, Mongolian, ...) or make conjuncts
    // with a virama (the Brahmic ones): where a typist of them puts a joiner out of habit.
    icu::UnicodeSet joining(icu::UnicodeString(u"[[:Joining_Type=Dual_Joining:][:Canonical_Combining_Class=Virama:]]"), status);
    for (int32_t i = 0; U_SUCCESS(status) && i < joining.getRangeCount(); ++i)
      for (UChar32 c = joining.getRangeStart(i); c <= joining.getRangeEnd(i); ++c) {
        UErrorCode ignored = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(c, &ignored);
        if (script > USCRIPT_INHERITED && script < USCRIPT_CODE_LIMIT) joiningScripts[script] = true;
      }
    capitalLooks = looksOfCapitals(spoof, status);
    parallelLayouts = layoutsOfLookAlikeScripts(spoof, identifierProfile);
    composed = icu::Normalizer2::getNFCInstance(status);
    decomposed = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) failure = std::string("Unicode's data could not be read (") + u_errorName(status) + ")";
  }
  ~AliasUnicode() { uspoof_close(spoof); }
  AliasUnicode(const AliasUnicode&) = delete;
  AliasUnicode& operator=(const AliasUnicode&) = delete;

  // The letters, marks and digits of the scripts of limited use (UTS #39's Limited_Use: living
  // scripts of smaller communities, Cherokee, Canadian syllabics, Tifinagh, N'Ko, Vai, Syriac,
  // Mongolian, Yi, Javanese, Balinese, Ol Chiki, ...; ICU still calls a few of them
  // aspirational, the name they had before, and one excluded: kLimitedUseBeyondICU), and the
  // letters of kLivingOrthographyLetters:
  // identifier characters (XID_Continue) in their one form (NFKC leaves them as they are).
  static icu::UnicodeSet livingLettersOutOfTheProfile(UErrorCode& status) {
    icu::UnicodeSet living;
    for (int32_t script = 0; script < USCRIPT_CODE_LIMIT; ++script) {
      const auto code = static_cast<UScriptCode>(script);
      if (!livingScript(code) || uscript_getUsage(code) == USCRIPT_USAGE_RECOMMENDED) continue;
      icu::UnicodeSet letters;
      letters.applyIntPropertyValue(UCHAR_SCRIPT, script, status);
      living.addAll(letters);
    }
    for (const CodePointRange& r : kLivingOrthographyLetters) living.add(r.first, r.last);
    living.retainAll(icu::UnicodeSet(
        icu::UnicodeString(u"[[:XID_Continue:]-[:NFKC_Quick_Check=No:]-[:Default_Ignorable_Code_Point:]]"), status));
    return living;
  }

  // The compatibility characters that are another spelling of letters of their own script, not
  // a styled form of them, as a language's own letters that its keyboards type are. Unicode
  // gives them the plain compatibility decomposition (Decomposition_Type Compat, where a styled
  // form has a tag of its own: font, wide, circle, super, initial, isolated, square, ...), they
  // are letters or marks, and what they decompose to (NFKC) is letters and marks of their
  // script that aliases hold: Lao ຳ (ໍາ), ໜ (ຫນ) and ໝ (ຫມ), Thai ำ, Armenian և, Tibetan ཷ,
  // Dutch Ĳ, the long s, the Croatian ǅ, the ligature ﬁ. Catalan ŀ is l and a middle dot, a sign of all
  // scripts: it stays out, as do the Hangul compatibility letters, whose conjoining jamo aliases
  // do not hold. Two players cannot tell themselves apart by them: the store compares aliases
  // spelled out too (foldedSpelling).
  static icu::UnicodeSet lettersSpelledAnotherWay(const icu::UnicodeSet& held, const icu::Normalizer2& nfkc,
                                                  UErrorCode& status) {
    icu::UnicodeSet spelledAnotherWay;
    const icu::UnicodeSet candidates(icu::UnicodeString(u"[[:Decomposition_Type=Compat:]&[[:L:][:M:]]]"), status);
    for (int32_t i = 0; U_SUCCESS(status) && i < candidates.getRangeCount(); ++i)
      for (UChar32 c = candidates.getRangeStart(i); c <= candidates.getRangeEnd(i); ++c) {
        const icu::UnicodeString spelled = nfkc.normalize(icu::UnicodeString(c), status);
        bool letters = !spelled.isEmpty();
        for (int32_t at = 0; letters && at < spelled.length(); at = spelled.moveIndex32(at, 1)) {
          const UChar32 s = spelled.char32At(at);
          letters = held.contains(s) && inCategories(s, U_GC_L_MASK | U_GC_M_MASK) &&
                    (scriptOf(s) == scriptOf(c) || scriptOf(s) == USCRIPT_INHERITED);
        }
        if (letters) spelledAnotherWay.add(c);
      }
    return spelledAnotherWay;
  }

  // The punctuation of a living script that its writers put inside a name, as others put the
  // hyphen and the apostrophe: a dash (General_Category Pd: Hebrew's maqaf, בן־ציון, the
  // Armenian hyphen), which counts as the hyphen where aliases are compared (foldedSpelling), or
  // a sign Unicode's word rules keep inside a word (UAX #29's Word_Break ALetter, MidLetter,
  // MidNumLet, Single_Quote, Double_Quote) that Unicode's confusables give the look of signs of
  // all scripts (the Hebrew geresh of ג׳ורג׳ looks like an apostrophe, the gershayim like a
  // double one). One whose look they do not know could stand for another player's alias
  // unseen (Armenian's emphasis mark, written over a vowel, looks like an acute accent): out.
  static icu::UnicodeSet punctuationInNames(const USpoofChecker* spoof, UErrorCode& status) {
    icu::UnicodeSet inNames;
    const icu::UnicodeSet candidates(
        icu::UnicodeString(u"[[[:P:]-[:Script=Common:]-[:Script=Inherited:]]&[[:Pd:][:Word_Break=ALetter:]"
                           u"[:Word_Break=MidLetter:][:Word_Break=MidNumLet:][:Word_Break=Single_Quote:]"
                           u"[:Word_Break=Double_Quote:]]]"),
        status);
    for (int32_t i = 0; U_SUCCESS(status) && i < candidates.getRangeCount(); ++i)
      for (UChar32 c = candidates.getRangeStart(i); c <= candidates.getRangeEnd(i); ++c) {
        if (!livingScript(scriptOf(c))) continue;
        const icu::UnicodeString look = skeletonWith(spoof, icu::UnicodeString(c));
        bool lookOfAllScripts = look != icu::UnicodeString(c);
        for (int32_t at = 0; lookOfAllScripts && at < look.length(); at = look.moveIndex32(at, 1))
          lookOfAllScripts = scriptOf(look.char32At(at)) == USCRIPT_COMMON;
        if (inCategories(c, U_GC_PD_MASK) || lookOfAllScripts) inNames.add(c);
      }
    return inNames;
  }

  // The skeletons of the capitals of Latin, Greek and Cyrillic (about 800 letters, 630 looks):
  // a look one of them has is no small letter's alone (a capital I looks like a small l, a
  // Cyrillic soft sign like a small b), so it tells no case.
  static std::set<std::u16string> looksOfCapitals(const USpoofChecker* spoof, UErrorCode& status) {
    std::set<std::u16string> looks;
    const icu::UnicodeSet capitals(
        icu::UnicodeString(u"[[:Uppercase:]&[[:Script=Latin:][:Script=Greek:][:Script=Cyrillic:]]]"), status);
    for (int32_t i = 0; U_SUCCESS(status) && i < capitals.getRangeCount(); ++i)
      for (UChar32 c = capitals.getRangeStart(i); c <= capitals.getRangeEnd(i); ++c) {
        looks.insert(utf16Of(skeletonWith(spoof, icu::UnicodeString(c))));
      }
    return looks;
  }

  // The scripts whose letters Unicode laid out on the pattern of another script's, which they
  // look like: for a script (by UScriptCode), that script and how far its letters lie from
  // their twins in code points. Found in UTS #39's own confusables: the letters of a script that
  // it gives the look of a single letter of another script, nearly all at one distance (Lao's
  // at Thai's, 128 below: ພ for พ, ຈ for จ, ...; Kannada's at Telugu's; Gujarati's at
  // Devanagari's, without the headline). The confusables name only some of the twins (not Lao
  // ຄ for Thai ค, ອ for อ, ນ for น, ສ for ส), but a reader sees every twin of the layout as
  // alike as those it names.
  struct ParallelLayout {
    UScriptCode script = USCRIPT_INVALID_CODE;
    UChar32 distance = 0;
  };
  static std::vector<ParallelLayout> layoutsOfLookAlikeScripts(const USpoofChecker* spoof,
                                                               const icu::UnicodeSet& held) {
    // A layout shows in this many twins at least, and in nearly all of a script's look-alikes
    // of the other script (at most one in ten elsewhere: Lao ຍ looks like Thai ย, not like its
    // twin ญ); Khmer's five letters like Thai ones, or Malayalam's like Tamil, are no layout.
    constexpr int kFewestTwins = 8;
    std::map<std::tuple<UScriptCode, UScriptCode, UChar32>, int> atDistance;
    std::map<std::pair<UScriptCode, UScriptCode>, int> lookAlikes;
    for (int32_t i = 0; i < held.getRangeCount(); ++i)
      for (UChar32 c = held.getRangeStart(i); c <= held.getRangeEnd(i); ++c) {
        const UScriptCode script = scriptOf(c);
        if (script <= USCRIPT_INHERITED || !inCategories(c, U_GC_L_MASK | U_GC_M_MASK)) continue;
        const icu::UnicodeString look = skeletonWith(spoof, icu::UnicodeString(c));
        if (look.countChar32() != 1 || look.char32At(0) == c) continue;
        const UScriptCode other = scriptOf(look.char32At(0));
        if (other <= USCRIPT_INHERITED || other == script) continue;
        ++atDistance[{script, other, look.char32At(0) - c}];
        ++lookAlikes[{script, other}];
      }
    std::vector<ParallelLayout> layouts(USCRIPT_CODE_LIMIT);
    for (const auto& [key, twins] : atDistance) {
      const auto [script, other, distance] = key;
      if (twins >= kFewestTwins && twins * 10 >= lookAlikes[{script, other}] * 9) layouts[script] = {other, distance};
    }
    return layouts;
  }

  USpoofChecker* spoof = nullptr;
  std::set<std::u16string> capitalLooks;
  std::vector<ParallelLayout> parallelLayouts;
  // Unicode's identifier profile: the letters, marks and digits of the scripts in modern use,
  // with a few signs names need (the apostrophe, the hyphen, the joiners); those of the
  // living scripts and letters it leaves out (livingLettersOutOfTheProfile); a language's own
  // letters in their compatibility form (lettersSpelledAnotherWay) and the punctuation of a
  // script written inside names (punctuationInNames).
  icu::UnicodeSet identifierProfile;
  // The dashes of a script that aliases hold (the maqaf, the Armenian hyphen), each the hyphen
  // where aliases are compared.
  icu::UnicodeSet scriptDashes;
  // The punctuation of a script written inside names (punctuationInNames).
  icu::UnicodeSet scriptPunctuation;
  // Indexed by UScriptCode.
  std::vector<bool> joiningScripts = std::vector<bool>(USCRIPT_CODE_LIMIT, false);
  const icu::Normalizer2* composed = nullptr;
  const icu::Normalizer2* decomposed = nullptr;
  const icu::Normalizer2* compatible = nullptr;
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

// A joiner between a ra (kRaBeforeJoinerAndVirama) and the virama of its script that stands
// before a letter of that script: the form that keeps the ra whole and joins the next consonant
// under it (Bengali's ya-phala after ra) instead of making a reph.
bool betweenRaAndVirama(const std::u32string& t, std::size_t at) {
  if (at == 0 || at + 2 >= t.size()) return false;
  const char32_t ra = t[at - 1], virama = t[at + 1], next = t[at + 2];
  return std::find(std::begin(kRaBeforeJoinerAndVirama), std::end(kRaBeforeJoinerAndVirama),
                   static_cast<UChar32>(ra)) != std::end(kRaBeforeJoinerAndVirama) &&
         u_getCombiningClass(static_cast<UChar32>(virama)) == kViramaClass && scriptOf(virama) == scriptOf(ra) &&
         inCategories(static_cast<UChar32>(next), U_GC_L_MASK) && scriptOf(next) == scriptOf(ra);
}

bool joinerInPlace(const std::u32string& t, std::size_t at) {
  if (t[at] == kZeroWidthNonJoiner) return betweenJoiningLetters(t, at) || afterVirama(t, at);
  const bool vowelSignNext = at + 1 < t.size() && u_getIntPropertyValue(static_cast<UChar32>(t[at + 1]),
                                                                         UCHAR_INDIC_SYLLABIC_CATEGORY) ==
                                                      U_INSC_VOWEL_DEPENDENT;
  return (afterVirama(t, at) && !vowelSignNext) || betweenRaAndVirama(t, at);
}

// A non-joiner out of its place between two letters of one script whose letters join or make
// conjuncts, as a Persian keyboard puts one after a letter that joins nothing on its left (a
// reh before an alef, in a name such as Mehrasa): it stops a join that would not happen, so it
// changes nothing on screen. Anywhere else (at either end, beside a space, another joiner or a
// mark that starts nothing, between letters of scripts that never join) it could only hide a
// difference. A joiner out of place is never idle: it makes the letter after it take a joined
// form.
bool idleNonJoiner(const std::u32string& t, std::size_t at, const std::vector<bool>& joiningScripts) {
  if (t[at] != kZeroWidthNonJoiner || joinerInPlace(t, at) || at + 1 >= t.size()) return false;
  std::size_t before = at;
  while (before > 0 && inCategories(static_cast<UChar32>(t[before - 1]), U_GC_M_MASK)) --before;
  if (before == 0) return false;
  const char32_t letter = t[before - 1], next = t[at + 1];
  if (!inCategories(static_cast<UChar32>(letter), U_GC_L_MASK) || !inCategories(static_cast<UChar32>(next), U_GC_L_MASK))
    return false;
  const UScriptCode script = scriptOf(letter);
  return script == scriptOf(next) && script > USCRIPT_INHERITED && joiningScripts[script];
}

// The character as a refusal names it: itself (a mark on a dotted circle, the way Unicode
// shows a mark alone), its code point and its name, which tells even a blank one apart.
std::string named(UChar32 c) {
  std::string shown = inCategories(c, U_GC_M_MASK) ? "\u25CC" : "";
  icu::UnicodeString(c).toUTF8String(shown);
  char codePoint[16];
  std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(c));
  char name[128] = "";
  UErrorCode status = U_ZERO_ERROR;
  u_charName(c, U_EXTENDED_CHAR_NAME, name, sizeof name, &status);
  return "\"" + shown + "\" (" + codePoint + (U_SUCCESS(status) && *name ? std::string(" ") + name : "") + ")";
}

std::string characterRefusal(UChar32 c, const AliasUnicode& u);

// A compatibility character that is no letter of a language's own (a fullwidth, mathematical
// bold or circled letter, Catalan ŀ: lettersSpelledAnotherWay) is a styled way of writing what
// its compatibility decomposition (NFKC) spells with ordinary characters, so only the ordinary
// spelling is taken. The refusal says what the character stands for, and asks for that
// spelling when every character of it may stand in an alias.
std::string compatibilityRefusal(UChar32 c, const AliasUnicode& u) {
  const icu::UnicodeString spelled = normalized(*u.compatible, icu::UnicodeString(c));
  const std::u32string spelledCodePoints = codePoints(spelled);
  const bool typable = !spelled.isEmpty() && std::all_of(spelledCodePoints.begin(), spelledCodePoints.end(), [&](char32_t s) {
    return characterRefusal(static_cast<UChar32>(s), u).empty();
  });
  const std::string ordinary = "\"" + utf8Of(spelled) + "\"";
  return named(c) + " is a compatibility form of " + ordinary +
         (typable ? ": type " + ordinary + " instead" : ", which aliases do not hold");
}

// Why one character may not stand in an alias; empty when it may.
std::string characterRefusal(UChar32 c, const AliasUnicode& u) {
  if (u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL)) return kDirection;
  if (c == U' ') return {};
  if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
      inCategories(c, U_GC_CC_MASK | U_GC_CF_MASK | U_GC_Z_MASK))
    return kInvisible;
  if (u.identifierProfile.contains(c)) return {};
  if (u_getIntPropertyValue(c, UCHAR_NFKC_QUICK_CHECK) == UNORM_NO) return compatibilityRefusal(c, u);
  UErrorCode status = U_ZERO_ERROR;
  if (inCategories(c, U_GC_P_MASK | U_GC_S_MASK) && uscript_getScript(c, &status) == USCRIPT_COMMON) return {};
  return named(c) + " is not accepted in aliases";
}

// A mark draws on the letter before it: first in the alias, or after a space or a sign, it
// stands alone (an alias of marks alone shows as nothing). A virama after a ra's joiner
// (betweenRaAndVirama) is the ra's.
bool markWithoutLetter(const std::u32string& t, const std::vector<bool>& emoji) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (emoji[i] || !inCategories(t[i], U_GC_M_MASK)) continue;
    std::size_t base = i;
    while (base > 0 && (inCategories(t[base - 1], U_GC_M_MASK) ||
                        (t[base - 1] == kZeroWidthJoiner && betweenRaAndVirama(t, base - 1))))
      --base;
    if (base == 0 || !inCategories(t[base - 1], U_GC_L_MASK | U_GC_N_MASK)) return true;
  }
  return false;
}

// Modifiers (Unicode's modifier symbols: the skin tones of emoji, the spacing accents) and marks
// draw on what stands before them: an alias of these alone, and spaces, names nobody.
bool modifiersAlone(const std::u32string& t) {
  return std::all_of(t.begin(), t.end(), [](char32_t c) {
    return c == U' ' || inCategories(static_cast<UChar32>(c), U_GC_SK_MASK | U_GC_M_MASK);
  });
}

// A vowel sign right after a virama, in the Brahmic scripts: the virama takes the vowel from
// its consonant, to join it to the next or to end the word on it, so a vowel sign after it
// stands on nothing its script writes (Gurmukhi ਪ੍ੀ draws its ੀ on a dotted circle); only a
// typing slip, or text made to look like another's, puts one there. By Unicode's Indic
// syllabic categories: a Virama before a Vowel_Dependent. A pure killer that is no virama
// (Myanmar's asat) is left alone: Burmese writes a vowel sign after it (ကျွန်ုပ်).
std::string vowelSignAfterVirama(const std::u32string& t) {
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (u_getIntPropertyValue(static_cast<UChar32>(t[i]), UCHAR_INDIC_SYLLABIC_CATEGORY) == U_INSC_VIRAMA &&
        u_getIntPropertyValue(static_cast<UChar32>(t[i + 1]), UCHAR_INDIC_SYLLABIC_CATEGORY) == U_INSC_VOWEL_DEPENDENT)
      return named(static_cast<UChar32>(t[i])) + " stands before the vowel sign " + named(static_cast<UChar32>(t[i + 1])) +
             ": a virama takes the vowel from its letter, so no keyboard of the script types a vowel sign after it";
  return {};
}

bool marksStacked(const std::u32string& decomposed) {
  int run = 0;
  for (const char32_t c : decomposed) {
    run = inCategories(static_cast<UChar32>(c), U_GC_MN_MASK | U_GC_ME_MASK) ? run + 1 : 0;
    if (run > kMostStackedMarks) return true;
  }
  return false;
}

// Why text of several scripts is refused. Where the one sign of another script in it is
// punctuation a script writes inside names (its dash: the Armenian hyphen, the Hebrew maqaf)
// among the letters of a third script, the letters mix nothing: the refusal names the sign,
// and the ordinary one to type when there is one (the hyphen for a dash, the apostrophe for a
// geresh: the sign of all scripts it looks like).
std::string mixedScriptsRefusal(const icu::UnicodeString& text, const AliasUnicode& u) {
  icu::UnicodeString ordinary;
  UChar32 sign = U_SENTINEL;
  icu::UnicodeString signTyped;
  for (const char32_t c : codePoints(text)) {
    if (!u.scriptPunctuation.contains(static_cast<UChar32>(c))) {
      ordinary.append(static_cast<UChar32>(c));
      continue;
    }
    icu::UnicodeString look =
        u.scriptDashes.contains(static_cast<UChar32>(c)) ? icu::UnicodeString(u'-') : skeletonWith(u.spoof, icu::UnicodeString(static_cast<UChar32>(c)));
    for (int32_t at = 0; at < look.length(); at = look.moveIndex32(at, 1))
      if (scriptOf(look.char32At(at)) != USCRIPT_COMMON) look.remove();
    if (sign == U_SENTINEL) sign = static_cast<UChar32>(c), signTyped = look;
    ordinary.append(look);
  }
  UErrorCode status = U_ZERO_ERROR;
  if (sign == U_SENTINEL || (uspoof_check2UnicodeString(u.spoof, ordinary, nullptr, &status) & USPOOF_RESTRICTION_LEVEL) ||
      U_FAILURE(status))
    return kMixedScripts;
  return named(sign) + " is a sign of the " + uscript_getName(scriptOf(static_cast<char32_t>(sign))) +
         " script" + std::string(GKAlias::kAmongLettersOfAnother) + (signTyped.isEmpty() ? "" : ": type \"" + utf8Of(signTyped) + "\" instead");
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
    if (std::string why = characterRefusal(static_cast<UChar32>(t[i]), u); !why.empty()) return why;
  }
  if (markWithoutLetter(t, emoji)) return kMarkAlone;
  if (std::string why = vowelSignAfterVirama(t); !why.empty()) return why;
  if (modifiersAlone(t)) return kModifiersAlone;
  if (marksStacked(codePoints(normalized(*u.decomposed, text)))) return kStacked;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t failed = uspoof_check2UnicodeString(u.spoof, text, nullptr, &status);
  if (U_FAILURE(status)) return std::string("its characters could not be checked (") + u_errorName(status) + ")";
  if (failed & USPOOF_RESTRICTION_LEVEL) return mixedScriptsRefusal(text, u);
  if (failed & USPOOF_MIXED_NUMBERS) return kMixedDigits;
  if (failed & USPOOF_INVISIBLE) return kStacked;
  return {};
}

// The typed text without its idle non-joiners (idleNonJoiner).
icu::UnicodeString withoutIdleNonJoiners(const icu::UnicodeString& text) {
  const std::u32string t = codePoints(text);
  icu::UnicodeString kept;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (!idleNonJoiner(t, i, unicode().joiningScripts)) kept.append(static_cast<UChar32>(t[i]));
  return kept;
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

std::string skeletonOf(std::string_view text) { return utf8Of(skeletonWith(unicode().spoof, unicodeOf(text))); }

// The text in capitals as the two-player screens show it, made through Unicode's full case
// folding first: ß, ẞ and ss all fold to ss, so Strauß, STRAUẞ and STRAUSS are one name in
// capitals, as a German reader takes them (upper case alone leaves ẞ apart from SS).
std::string inCapitals(std::string_view text) {
  icu::UnicodeString folded = unicodeOf(text);
  folded.foldCase(U_FOLD_CASE_DEFAULT);
  return NSString::uppercaseString(utf8Of(folded));
}

// Whether the text has a letter, and every letter in it is of Latin, Greek or Cyrillic.
bool lettersOfLatinGreekOrCyrillic(const icu::UnicodeString& text) {
  bool letter = false;
  for (const char32_t c : codePoints(text)) {
    if (!inCategories(static_cast<UChar32>(c), U_GC_L_MASK)) continue;
    if (!ofLatinGreekOrCyrillic(scriptOf(c))) return false;
    letter = true;
  }
  return letter;
}

// The look without its overlays (a stroke or bar through the letter, combining class 1): UTS #39
// gives Cherokee Ꮎ the look of an O with a bar, which the fonts of these scripts draw so thin or
// short that "ᏴᎾᏴ" reads as BOB.
icu::UnicodeString withoutOverlays(const icu::UnicodeString& look) {
  icu::UnicodeString bare;
  for (const char32_t c : codePoints(look))
    if (u_getCombiningClass(static_cast<UChar32>(c)) != 1) bare.append(static_cast<UChar32>(c));
  return bare;
}

// The alias with each character of another script that looks like a small letter of Latin,
// Greek or Cyrillic (its skeleton, UTS #39's prototype of what it looks like, is of their
// letters, and no capital of theirs has that look) written as that letter, so that its capital
// is what the alias shows in capitals: Cherokee Ꭵ looks like i, and "ᎪᏞᎥᏟᎬ" reads as "ALICE".
// These scripts (Cherokee, Lisu, Tifinagh, ...) have no case of their own to say it, or a case
// whose capitals do not look like those of Latin. One whose look is such a letter struck through
// is written as the letter itself: its stroke tells it from that letter in no font at a name's
// size. Latin, Greek and Cyrillic keep their own struck letters (ø is no o, Θ no O).
std::string writtenAsTheLettersItLooksLike(std::string_view alias) {
  const AliasUnicode& u = unicode();
  icu::UnicodeString written;
  for (const char32_t c : codePoints(u.decomposed ? normalized(*u.decomposed, unicodeOf(alias)) : unicodeOf(alias))) {
    const UScriptCode script = scriptOf(c);
    const icu::UnicodeString letter(static_cast<UChar32>(c));
    const bool otherScript = script > USCRIPT_INHERITED && !ofLatinGreekOrCyrillic(script);
    const icu::UnicodeString look = otherScript ? skeletonWith(u.spoof, letter) : letter;
    const icu::UnicodeString bare = withoutOverlays(look);
    const bool struckLetter = bare != look && lettersOfLatinGreekOrCyrillic(bare);
    const bool smallLetter =
        look != letter && lettersOfLatinGreekOrCyrillic(look) && !u.capitalLooks.contains(utf16Of(look));
    written.append(struckLetter ? bare : smallLetter ? look : letter);
  }
  return utf8Of(written);
}

// The alias as a reader takes it in, whichever way its letters were typed: its compatibility
// letters spelled out (NFKC: ຄຳພອນ as ຄໍາພອນ, Ĳsbrand as IJsbrand) and each dash of a script as
// the hyphen (the maqaf of בן־ציון is a hyphen set higher).
std::string foldedSpelling(std::string_view alias) {
  const AliasUnicode& u = unicode();
  icu::UnicodeString folded;
  for (const char32_t c : codePoints(u.compatible ? normalized(*u.compatible, unicodeOf(alias)) : unicodeOf(alias)))
    folded.append(u.scriptDashes.contains(static_cast<UChar32>(c)) ? UChar32{'-'} : static_cast<UChar32>(c));
  return utf8Of(folded);
}

// The alias with each letter of a script laid out on another's pattern written as its twin
// there (AliasUnicode::layoutsOfLookAlikeScripts: Lao ຄຳພອນ as Thai คำพอน); a letter whose twin
// is no letter of that script, or a mark whose twin is no mark (a spacing vowel sign of one may
// be a nonspacing one of the other: Kannada ಾ, Telugu ా), stays as it is.
std::string writtenInTheScriptItsLayoutFollows(std::string_view alias) {
  const AliasUnicode& u = unicode();
  icu::UnicodeString written;
  for (const char32_t c : codePoints(unicodeOf(alias))) {
    const UScriptCode script = scriptOf(c);
    const auto layout = script > USCRIPT_INHERITED && script < USCRIPT_CODE_LIMIT ? u.parallelLayouts[script]
                                                                                   : AliasUnicode::ParallelLayout{};
    const UChar32 twin = static_cast<UChar32>(c) + layout.distance;
    const bool alike = layout.distance != 0 && twin >= 0 && twin <= UCHAR_MAX_VALUE &&
                       scriptOf(static_cast<char32_t>(twin)) == layout.script &&
                       inCategories(twin, U_GC_L_MASK) == inCategories(static_cast<UChar32>(c), U_GC_L_MASK) &&
                       inCategories(twin, U_GC_M_MASK) == inCategories(static_cast<UChar32>(c), U_GC_M_MASK);
    written.append(alike ? twin : static_cast<UChar32>(c));
  }
  return utf8Of(written);
}

}  // namespace

bool GKAlias::refusedForLookAlone(std::string_view why) {
  return why == kMixedScripts || why == kMixedDigits || why.find(kAmongLettersOfAnother) != std::string_view::npos;
}

std::string GKAlias::fromTyped(std::string_view typed, std::string* why) {
  std::string refused;
  std::string alias;
  if (!NSString::isValidUTF8(typed)) {
    refused = kNotUTF8;
  } else {
    std::string kept;
    for (const char c : typed)
      if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) kept += c;
    const icu::UnicodeString composed = withoutIdleNonJoiners(composedForm(aliasTrimmedSpaces(kept)));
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
  std::vector<std::string> keys;
  // As typed too: a compatibility letter may look like another than those it spells (the long
  // s of Jeſſica is an f to the eye).
  std::vector<std::string> spellings{std::string(alias)};
  if (std::string folded = foldedSpelling(alias); folded != alias) spellings.push_back(std::move(folded));
  for (const std::string& spelling : spellings)
    for (std::string key : {skeletonOf(spelling), skeletonOf(inCapitals(spelling)),
                            skeletonOf(inCapitals(writtenAsTheLettersItLooksLike(spelling))),
                            skeletonOf(writtenInTheScriptItsLayoutFollows(spelling))})
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
  return keys;
}

std::vector<std::string> GKAlias::scripts() {
  const icu::UnicodeSet& accepted = unicode().identifierProfile;
  std::vector<bool> lettered(USCRIPT_CODE_LIMIT, false);
  for (int32_t i = 0; i < accepted.getRangeCount(); ++i)
    for (UChar32 c = accepted.getRangeStart(i); c <= accepted.getRangeEnd(i); ++c) {
      const UScriptCode script = scriptOf(static_cast<char32_t>(c));
      if (script > USCRIPT_INHERITED && script < USCRIPT_CODE_LIMIT && inCategories(c, U_GC_L_MASK))
        lettered[script] = true;
    }
  std::vector<std::string> codes;
  for (int32_t script = 0; script < USCRIPT_CODE_LIMIT; ++script)
    if (lettered[script]) codes.emplace_back(uscript_getShortName(static_cast<UScriptCode>(script)));
  return codes;
}

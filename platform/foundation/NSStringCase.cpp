// Case and the orders that ignore it, by Unicode's full case mapping and collation through ICU:
// the letters of every cased script (Vietnamese's stacked accents, Cyrillic, Greek, Armenian,
// Georgian, Cherokee, Adlam, Osage ...) change case as their readers write them. Kept apart from
// NSString.cpp so that code using only the rest of the strings does not need ICU.
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>

#include "NSString.h"

namespace {

icu::UnicodeString unicodeOf(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

// Greek in capitals drops its accents (Νίκος, ΝΙΚΟΣ); ICU does so under the Greek locale's rules,
// which change nothing for the letters of other scripts. Elsewhere the root locale's rules hold:
// a name's language is not known, so no one language's exceptions (a Turkish dotted İ) apply.
const icu::Locale& upperCaseLocale(const icu::UnicodeString& text) {
  static const icu::Locale greek("el");
  static const icu::Locale root = icu::Locale::getRoot();
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    UErrorCode status = U_ZERO_ERROR;
    if (uscript_getScript(text.char32At(i), &status) == USCRIPT_GREEK) return greek;
  }
  return root;
}

// Maps each stretch of valid UTF-8 as a whole (a final sigma knows it is final); bytes that are
// not valid UTF-8 are kept as they are, so that a damaged text loses nothing.
template <class Map>
std::string mapValidStretches(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  std::size_t stretch = 0;
  auto flush = [&](std::size_t end) {
    if (end > stretch) map(unicodeOf(s.substr(stretch, end - stretch))).toUTF8String(out);
  };
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    NSString::decodeCharacter(s, i);
    if (NSString::isValidUTF8(s.substr(start, i - start))) continue;
    flush(start);
    out.append(s.substr(start, i - start));
    stretch = i;
  }
  flush(s.size());
  return out;
}

// The root collator at secondary strength, on folded text: case never counts, accents only
// break a tie.
// Collators are not to be shared between threads while comparing, so each thread has its own.
const icu::Collator* readersOrder() {
  thread_local const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
    c->setStrength(icu::Collator::SECONDARY);
    return c;
  }();
  return collator.get();
}

NSComparisonResult resultOf(int order) {
  return order < 0 ? NSOrderedAscending : (order > 0 ? NSOrderedDescending : NSOrderedSame);
}

}  // namespace

namespace NSString {

std::string uppercaseString(std::string_view s) {
  return mapValidStretches(s, [](icu::UnicodeString u) { return u.toUpper(upperCaseLocale(u)); });
}

std::string lowercaseString(std::string_view s) {
  return mapValidStretches(s, [](icu::UnicodeString u) { return u.toLower(icu::Locale::getRoot()); });
}

NSComparisonResult caseInsensitiveCompare(std::string_view a, std::string_view b) {
  return resultOf(unicodeOf(a).caseCompare(unicodeOf(b), U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER));
}

NSComparisonResult localizedCaseInsensitiveCompare(std::string_view a, std::string_view b) {
  const icu::Collator* collator = readersOrder();
  if (!collator) return caseInsensitiveCompare(a, b);
  // Folded first: collation tells ß from ss even where it ignores case.
  icu::UnicodeString foldedA = unicodeOf(a), foldedB = unicodeOf(b);
  foldedA.foldCase(U_FOLD_CASE_DEFAULT);
  foldedB.foldCase(U_FOLD_CASE_DEFAULT);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult order = collator->compare(foldedA, foldedB, status);
  return U_FAILURE(status) ? caseInsensitiveCompare(a, b) : resultOf(order);
}

}  // namespace NSString

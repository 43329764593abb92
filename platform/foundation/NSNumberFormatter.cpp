#include "NSNumberFormatter.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// The platform's limit; more digits than a double holds only add zeros.
constexpr int kMostFractionDigits = 20;

// Inserts the separator into a run of digits, group sizes read from the right as the C library
// gives them: one size a char, the last repeating, CHAR_MAX ending the grouping.
std::string grouped(const std::string& digits, const std::string& sizes, const std::string& separator) {
  std::vector<std::size_t> cuts;  // positions from the right
  std::size_t position = 0;
  int size = 0;
  for (std::size_t k = 0;; ++k) {
    if (k < sizes.size()) size = static_cast<unsigned char>(sizes[k]);
    if (size <= 0 || size == CHAR_MAX) break;
    position += static_cast<std::size_t>(size);
    if (position >= digits.size()) break;
    cuts.push_back(position);
  }
  std::string out = digits;
  for (const std::size_t cut : cuts) out.insert(digits.size() - cut, separator);
  return out;
}

struct LocaleFacts {
  std::string groupingSeparator;
  std::string grouping;
  std::string decimalSeparator;
  std::string currencySymbol;
};

LocaleFacts userLocale(bool money) {
  LocaleFacts facts;
  if (const locale_t user = newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK, "", static_cast<locale_t>(nullptr))) {
    facts.groupingSeparator = nl_langinfo_l(money ? MON_THOUSANDS_SEP : THOUSANDS_SEP, user);
    facts.grouping = nl_langinfo_l(money ? MON_GROUPING : GROUPING, user);
    facts.decimalSeparator = nl_langinfo_l(money ? MON_DECIMAL_POINT : RADIXCHAR, user);
    facts.currencySymbol = nl_langinfo_l(CURRENCY_SYMBOL, user);
    freelocale(user);
  }
  // The "C" locale defines no grouping; a player still expects "1,500".
  const std::string& sizes = facts.grouping;
  // Single characters, not one-character strings: GCC 12 at -O3 warns of an overlapping copy in
  // the assignment of those (-Wrestrict, a false positive).
  if (facts.groupingSeparator.empty() || sizes.empty() || sizes[0] <= 0 || sizes[0] == CHAR_MAX) {
    facts.groupingSeparator = ',';
    facts.grouping = '\3';
  }
  if (facts.decimalSeparator.empty()) facts.decimalSeparator = '.';
  if (facts.currencySymbol.empty()) facts.currencySymbol = "\u00A4";  // the generic currency sign
  return facts;
}

}  // namespace

NSNumberFormatter::NSNumberFormatter() {
  setNumberStyle(NSNumberFormatterNoStyle);
  currencySymbol_ = userLocale(true).currencySymbol;
}

void NSNumberFormatter::setNumberStyle(NSNumberFormatterStyle style) {
  style_ = style;
  usesGrouping_ = style != NSNumberFormatterNoStyle;
  minimumFractionDigits_ = style == NSNumberFormatterCurrencyStyle ? 2 : 0;
  maximumFractionDigits_ = style == NSNumberFormatterCurrencyStyle ? 2 : (style == NSNumberFormatterDecimalStyle ? 3 : 0);
  LocaleFacts facts = userLocale(style == NSNumberFormatterCurrencyStyle);
  groupingSeparator_ = std::move(facts.groupingSeparator);
  grouping_ = std::move(facts.grouping);
  decimalSeparator_ = std::move(facts.decimalSeparator);
}

void NSNumberFormatter::setMaximumFractionDigits(int digits) {
  maximumFractionDigits_ = std::clamp(digits, 0, kMostFractionDigits);
  minimumFractionDigits_ = std::min(minimumFractionDigits_, maximumFractionDigits_);
}

std::string NSNumberFormatter::stringFromNumber(double number) const {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-\u221E" : "\u221E";
  // to_chars writes as printf does in the C locale: correctly rounded, ties to even.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number), std::chars_format::fixed, maximumFractionDigits_);
  if (result.ec != std::errc()) return "";
  const std::string text(buffer, result.ptr);
  const std::size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  while (fraction.size() > static_cast<std::size_t>(minimumFractionDigits_) && fraction.back() == '0') fraction.pop_back();

  const bool negative = number < 0 && text.find_first_not_of("0.") != std::string::npos;
  std::string out = negative ? "-" : "";
  if (style_ == NSNumberFormatterCurrencyStyle) out += currencySymbol_;
  out += usesGrouping_ ? grouped(whole, grouping_, groupingSeparator_) : whole;
  if (!fraction.empty()) out += decimalSeparator_ + fraction;
  return out;
}

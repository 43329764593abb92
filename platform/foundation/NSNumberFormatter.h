#pragma once
// Whole and decimal numbers written for the player, with the digit grouping of the user's locale
// (LC_MONETARY for the currency style, LC_NUMERIC otherwise, as the environment sets them). A
// locale without grouping, such as "C", groups as English does: "1,500". Rounding is half to even.
#include <string>

enum NSNumberFormatterStyle { NSNumberFormatterNoStyle = 0, NSNumberFormatterDecimalStyle = 1, NSNumberFormatterCurrencyStyle = 2 };

class NSNumberFormatter {
 public:
  NSNumberFormatter();

  NSNumberFormatterStyle numberStyle() const { return style_; }
  // Takes the style's defaults: no style writes whole numbers ungrouped; the decimal style groups
  // and keeps up to 3 fraction digits; the currency style groups, puts the locale's currency
  // symbol in front and writes exactly 2 fraction digits.
  void setNumberStyle(NSNumberFormatterStyle style);

  const std::string& currencySymbol() const { return currencySymbol_; }
  void setCurrencySymbol(std::string symbol) { currencySymbol_ = std::move(symbol); }

  int maximumFractionDigits() const { return maximumFractionDigits_; }
  // Lowers the minimum along with it, as the platform does.
  void setMaximumFractionDigits(int digits);

  const std::string& groupingSeparator() const { return groupingSeparator_; }
  void setGroupingSeparator(std::string separator) { groupingSeparator_ = std::move(separator); }

  std::string stringFromNumber(double number) const;

 private:
  NSNumberFormatterStyle style_ = NSNumberFormatterNoStyle;
  std::string currencySymbol_;
  std::string groupingSeparator_;
  std::string grouping_;  // the C library's grouping sizes, one char each
  std::string decimalSeparator_;
  bool usesGrouping_ = false;
  int minimumFractionDigits_ = 0;
  int maximumFractionDigits_ = 0;
};

#pragma once
// Number handling shared by the tuning rows: what a field may take, how its text reads as a
// number, how a number shows, and the one safe way from a typed float to an integer.
#include <string>
#include <string_view>

#include "CGGeometry.h"
#include "Ref.h"

class UILabel;
class UIView;
class UITextField;

namespace TuningNumbers {
// Digits the rows take; a field that already holds a point takes no second one.
inline constexpr std::string_view kSigned = "-0123456789.";
inline constexpr std::string_view kUnsigned = "0123456789.";
inline constexpr std::string_view kScore = "1234";

// Whether an edit may go in: every character of the replacement lies in `allowed`, except
// that a "." is refused once `textBefore` holds one. A deletion (empty replacement) passes.
bool editAccepted(std::string_view allowed, const std::string& textBefore, const std::string& replacement);

// The number the text begins with, 0 when it begins with none.
float leadingFloat(const std::string& text);

// The leading decimal integer of the text (optional blanks and sign, then digits), 0 when it
// has none: "12.7" gives 12. Saturated at the 32-bit range like `truncated`.
int leadingInt(const std::string& text);

// Truncated toward zero and saturated at the 32-bit range, so a typed "99999999999" stays a
// number instead of an undefined conversion.
int truncated(double v);

// printf-style text of one number ("%i", "%3.1f", "%3.2f").
std::string formatInt(int v);
std::string formatFloat(const char* format, double v);

// The rows' label look.
Ref<UILabel> makeLabel(CGRect frame, const std::string& text, bool rightAligned);
}  // namespace TuningNumbers

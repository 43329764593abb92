#pragma once
// The platform's stringWithFormat:, type-safe. Arguments travel as Values, so a format can never
// read past them or read one kind as another. Formats come partly from the localized string
// table, which is untrusted text: a placeholder whose argument is missing or of another kind is
// reported once per format (one stderr line) and written as a safe default, never a crash:
//   %d %i %u %x %X %o  integer (a real is truncated, a string gives its intValue)
//   %f %F %e %E %g %G  real (an integer converts, a string gives its floatValue)
//   %@                 any value: a string as itself, a number as its text, null as "(null)"
//   %s                 a string as %@; a number gives its text
//   %c %C              the character of an integer code, UTF-8 encoded; a string gives its first
//   %%                 a percent sign
// A missing argument writes nothing. Flags "-+ 0#", widths, precisions ('.' alone is 0), length
// modifiers (hh h l ll q z j t L) and positions ("%2$@") are understood; a length modifier
// truncates an integer as C would read it (plain %d reads 32 bits). Widths and precisions are
// capped, so "%999999999d" cannot exhaust memory. Unknown conversions, '*' and "%n" are written
// out literally. Numbers are always in the C locale. Widths of strings count characters.
#include <span>
#include <string>
#include <string_view>

#include "Value.h"

namespace NSString {

std::string stringWithFormatArguments(std::string_view format, std::span<const Value> arguments);

template <class... Arguments>
std::string stringWithFormat(std::string_view format, const Arguments&... arguments) {
  // One spare element keeps the array valid when there are no arguments.
  const Value values[] = {Value(arguments)..., Value()};
  return stringWithFormatArguments(format, std::span<const Value>(values, sizeof...(Arguments)));
}

}  // namespace NSString

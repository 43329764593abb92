#pragma once
// The platform's string-table files (<table>.strings in a language folder of the bundle):
//
//   /* A comment */
//   "menu_ok1" = "OK";            // another comment
//   "alert_title" = "Say \"hi\"\nto \U00E9mile";
//
// Text is UTF-8 (a byte-order mark is skipped) or UTF-16 with a byte-order mark. Escapes in
// quoted text: \" \\ \n \t \r, and \Uxxxx (also \uxxxx) for a UTF-16 unit, two of them for a
// surrogate pair; any other escaped character stands for itself. A later entry for the same key
// replaces an earlier one.
#include <map>
#include <optional>
#include <string>
#include <string_view>

class StringsFile {
 public:
  using Table = std::map<std::string, std::string, std::less<>>;

  // The table of the file's bytes; none when they are damaged (bad encoding, unterminated text
  // or comment, a missing '=' or ';'), with the line and the reason in error.
  static std::optional<Table> parse(std::string_view bytes, std::string* error = nullptr);
};

#pragma once
// The JSON reader. It reads more than strict JSON, on purpose and as its callers expect: commas
// between elements and members are optional ("[1 2]" is two numbers), vertical tab and form
// feed are whitespace, and the text ends at its first NUL byte. Numbers become decimals made
// from their text (see Decimal.h), true and false booleans, null the null value (kept in place
// inside arrays and objects), strings UTF-8, objects dictionaries with string keys (a repeated
// key keeps the later value).
//
// On failure the result is none and errorTrace() holds the steps that failed, innermost first:
// a bad \u escape inside an array inside an object leaves "Missing hex digit in quad", "Missing
// hex quad", "Broken unicode character", "Expected value while parsing array", "Object value
// expected for key: k". A text that is not UTF-8 is no text at all ("Input was 'nil'").
#include <optional>
#include <string_view>

#include "KTJsonBase.h"

class KTJsonParser : public KTJsonBase {
 public:
  static Ref<KTJsonParser> create();

  // An object or an array; none on failure. An absent text (none) fails with code 12.
  std::optional<Value> objectWithString(std::optional<std::string_view> text);
  // Any single value.
  std::optional<Value> fragmentWithString(std::optional<std::string_view> text);

  std::string className() const override { return "KTJsonParser"; }

 private:
  char peek() const { return c_ < end_ ? *c_ : '\0'; }
  void skipWhitespace();
  bool scanValue(Value& out);
  bool scanRestOfLiteral(std::string_view rest, Value value, const char* failure, Value& out);
  bool scanRestOfArray(Value& out);
  bool scanRestOfDictionary(Value& out);
  bool scanSeparator(char close, const char* trailingComma);
  bool scanRestOfString(std::string& out);
  bool scanUnicodeChar(std::string& out);
  bool scanHexQuad(unsigned& out);
  bool scanNumber(Value& out);
  bool scanIsAtEnd();

  // The read cursor and the end of the text (its first NUL, or its last byte); valid during a parse.
  const char* c_ = nullptr;
  const char* end_ = nullptr;
};

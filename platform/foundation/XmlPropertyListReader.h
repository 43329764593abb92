#pragma once
// Reads an XML property list (plist, dict, array, key, string, integer, real, true, false, date,
// data; the five predefined entities, character references, CDATA sections, comments and
// processing instructions) into a Value, in one pass over the text.
//
// The text may be a damaged or hostile file, so the reader holds it to a budget as it goes:
// every byte is looked at a fixed number of times, an element nested deeper than the limit or
// one more than the object budget ends the read at that element, before anything under it is
// built, and what it builds is at most the text's own bytes plus one value per counted object.
// So time and memory grow with the size of the file, whatever its shape. A document type with
// an internal subset is refused: its declared entities are never expanded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Value.h"

class XmlPropertyListReader {
 public:
  struct Limits {
    // The outermost value lies at depth 0; a value deeper than this is refused.
    int maximumDepth;
    // Values and dictionary keys together.
    std::uint64_t maximumObjects;
  };

  // The value the text holds; none, with the reason and the byte where it was found, when the
  // text is not such a list or goes past the limits.
  static std::optional<Value> read(std::string_view text, Limits limits, std::string* error = nullptr);

 private:
  XmlPropertyListReader(std::string_view text, Limits limits) : text_(text), limits_(limits) {}

  struct Tag {
    std::string_view name;
    bool empty = false;  // written as <name/>
    // The byte of its '<': an element refused as a whole (not a value, too deep, a key out of
    // place) is told there, not after the tag where the reader stands by then.
    std::size_t offset = 0;
  };

  bool document(Value& out);
  bool value(const Tag& tag, int depth, Value& out);
  bool arrayContent(const Tag& tag, int depth, Value& out);
  bool dictionaryContent(const Tag& tag, int depth, Value& out);
  bool scalar(const Tag& tag, Value& out);
  // The character data up to the end tag of `tag`, entities and CDATA sections resolved,
  // comments and processing instructions left out.
  bool text(const Tag& tag, std::string& out);
  bool reference(std::string& out);

  bool startTag(Tag& tag);
  bool endTag(std::string_view name);
  bool skipAttributes(Tag& tag);
  bool skipUntil(std::string_view terminator, const char* what);
  bool skipDocumentType();
  // Whitespace, comments and processing instructions; false only for an unterminated one.
  bool skipMisc();
  // One more object, begun at byte `offset`.
  bool countObject(std::size_t offset);

  bool at(std::string_view prefix) const { return text_.substr(pos_).starts_with(prefix); }
  bool atEnd() const { return pos_ >= text_.size(); }
  // Each keeps the first reason only, with the byte it names: the reader's position, or the
  // given offset.
  bool fail(std::string why);
  bool failAt(std::size_t offset, std::string why);

  std::string_view text_;
  Limits limits_;
  std::size_t pos_ = 0;
  std::uint64_t objects_ = 0;
  std::string error_;
};

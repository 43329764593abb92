#pragma once
// Writes a binary property list ("bplist00") object by object, straight into its bytes: the
// keyed-archive lists and the preferences are written with no tree of their values, so that a
// list of megabytes costs one copy of its bytes. References are indices in the order the objects
// are begun, and may point forward; the offset table and trailer follow at finish.
//
// A writer told beforehand how many bytes it will write (reserve) makes its buffer once: grown by
// doubling, the last growth held the old and the new buffer at once, up to three times the list.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Value.h"

class BinaryPlistWriter {
 public:
  // `objects`: at least as many as will be written, which sets the width of the references.
  explicit BinaryPlistWriter(std::uint64_t objects);

  // Makes room for `bytes` more of objects, with the offset table and the trailer.
  void reserve(std::size_t bytes);
  std::uint64_t next() const { return offsets_.size(); }
  // Begins the next object; answers its index.
  std::uint64_t begin();
  // An object's bytes as they are, marker included (copied from another list).
  void bytes(std::string_view raw) { out_.insert(out_.end(), raw.begin(), raw.end()); }
  void boolean(bool v) { out_.push_back(v ? 0x09 : 0x08); }
  // Non-negative integers take the narrowest width; a negative one its 64-bit pattern.
  void integer(std::int64_t v);
  void real(double v);
  // Seconds since the reference date.
  void date(double seconds);
  void data(const std::uint8_t* bytes, std::size_t size);
  // ASCII text as its bytes; any other as UTF-16 (big-endian) code units.
  void text(std::string_view ascii);
  void utf16(const std::uint16_t* units, std::size_t count);
  void uid(std::uint64_t v);
  // An array (0xA) or a dictionary (0xD, `n` pairs); its references follow.
  void header(std::uint8_t kind, std::uint64_t n);
  void ref(std::uint64_t index) { number(index, refSize_); }
  // The list's bytes, `top` its top object.
  Data finish(std::uint64_t top);

  // The bytes a reference takes in a list of `objects` (an offset, a UID's value likewise).
  static std::size_t widthOf(std::uint64_t objects);
  // The bytes of the marker and count header writes.
  static std::size_t headerSize(std::uint64_t n);

 private:
  void number(std::uint64_t v, std::size_t width) {
    for (std::size_t k = width; k-- > 0;) out_.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  }
  void bits(double v);
  std::uint64_t objects_;
  std::size_t refSize_;
  Data out_;
  std::vector<std::uint64_t> offsets_;
};

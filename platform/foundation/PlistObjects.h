#pragma once
// The objects of a binary property list, read in place from its bytes: for readers that take a
// list apart or build values from it without a parser's tree of the whole list (the preferences'
// 6 MB list of saved games was copied three times on its way through one).
//
// The bytes must have passed PlistReading::checkBinary, which checks every object reachable
// from the top (its offset, its length, its references, its kind): what is read of those is not
// checked again. An object that no reference reaches from the top was not checked; only
// liesAmongObjects may be asked of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Value.h"

class PlistObjects {
 public:
  // No object: what valueFor answers for a key that is missing.
  static constexpr std::uint64_t kNone = UINT64_MAX;
  // The kinds, as the high half of an object's marker holds them.
  enum Kind : std::uint8_t {
    kSimple = 0x0,  // false, true
    kInteger = 0x1,
    kReal = 0x2,
    kDate = 0x3,
    kData = 0x4,
    kAscii = 0x5,
    kUtf16 = 0x6,
    kUid = 0x8,
    kArray = 0xA,
    kDictionary = 0xD,
  };

  explicit PlistObjects(const Data& bytes);
  std::uint64_t count() const { return count_; }
  std::uint64_t top() const { return top_; }
  // The bytes of a reference, and of an offset in the table.
  std::size_t refSize() const { return refSize_; }
  std::size_t offsetSize() const { return offsetSize_; }
  // Whether the object's offset lies among the objects (for an object no walk from the top
  // reached, which the check did not look at).
  bool liesAmongObjects(std::uint64_t i) const;
  std::uint8_t kind(std::uint64_t i) const { return b_[offset(i)] >> 4; }
  bool isContainer(std::uint64_t i) const { return kind(i) == kArray || kind(i) == kDictionary; }
  bool isString(std::uint64_t i) const { return kind(i) == kAscii || kind(i) == kUtf16; }
  // Arrays: their elements; dictionaries: their keys, then their values.
  std::uint64_t references(std::uint64_t i) const;
  std::uint64_t reference(std::uint64_t i, std::uint64_t k) const;
  std::uint64_t uid(std::uint64_t i) const;
  // A scalar's bytes, marker included.
  std::string_view bytesOf(std::uint64_t i) const;
  bool isText(std::uint64_t i, std::string_view text) const;
  // The value of `key` in the dictionary `i`; kNone when `i` is none or holds no such key.
  std::uint64_t valueFor(std::uint64_t i, std::string_view key) const;
  std::uint64_t itemOfArray(std::uint64_t i, std::uint64_t k) const { return reference(i, k); }
  bool isArray(std::uint64_t i) const { return i != kNone && kind(i) == kArray; }
  bool isUID(std::uint64_t i) const { return i != kNone && kind(i) == kUid; }

  // Scalars. An integer of 1, 2 or 4 bytes is unsigned, one of 8 the 64-bit pattern.
  std::int64_t integer(std::uint64_t i) const;
  // A real of 4 or 8 bytes; a date's seconds since the reference date.
  double real(std::uint64_t i) const;
  bool boolean(std::uint64_t i) const { return b_[offset(i)] == 0x09; }
  // Data's bytes; an ASCII string's bytes as they are (what a UTF-8 check then judges).
  std::string_view content(std::uint64_t i) const;
  // A string as UTF-8: ASCII ones as their bytes, UTF-16 ones converted, a surrogate without its
  // other half made U+FFFD.
  std::string text(std::uint64_t i) const;

 private:
  std::uint64_t read(std::size_t at, std::size_t width) const {
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < width; ++k) v = (v << 8) | b_[at + k];
    return v;
  }
  std::size_t offset(std::uint64_t i) const {
    return static_cast<std::size_t>(read(table_ + i * offsetSize_, offsetSize_));
  }
  // The length in the marker at `at`, or in the integer after it; `at` moves past both.
  std::uint64_t length(std::size_t& at) const;

  const std::uint8_t* b_;
  std::size_t n_;
  std::size_t offsetSize_ = 0, refSize_ = 0;
  std::uint64_t count_ = 0, top_ = 0, table_ = 0;
};

/*
 * Answers questions about a binary property list by decoding its bytes at each call. The
 * constructor takes the table's position and field widths from the trailer; after that an object
 * number leads through the offset table to a marker byte, whose high half gives the kind and low
 * half the size. Nothing is cached or copied except by text(), so the caller's bytes must outlive
 * this object and the views it returns.
 */
#include "PlistObjects.h"

#include <bit>
#include <cstring>

#include "NSString.h"

namespace {

constexpr std::size_t kTrailerLength = 32;
constexpr std::size_t kHeaderLength = 8;

bool isHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

PlistObjects::PlistObjects(const Data& bytes) : b_(bytes.data()), n_(bytes.size()) {
  // Needs at least 32 bytes; with fewer, the unsigned subtraction would wrap.
  const std::size_t t = n_ - kTrailerLength;
  offsetSize_ = b_[t + 6];
  refSize_ = b_[t + 7];
  count_ = read(t + 8, 8);
  top_ = read(t + 16, 8);
  table_ = read(t + 24, 8);
}

bool PlistObjects::liesAmongObjects(std::uint64_t i) const {
  const std::size_t at = offset(i);
  return at >= kHeaderLength && at < table_;
}

// A low half of 0xF means an integer object holds the length: 5F 10 14 gives 20 and moves `at` by
// 3, while 53 gives 3 and moves it by 1.
std::uint64_t PlistObjects::length(std::size_t& at) const {
  const std::uint64_t low = b_[at++] & 0x0F;
  if (low != 0x0F) return low;
  const std::size_t width = std::size_t{1} << (b_[at++] & 0x0F);
  const std::uint64_t n = read(at, width);
  at += width;
  return n;
}

std::uint64_t PlistObjects::references(std::uint64_t i) const {
  std::size_t at = offset(i);
  const std::uint64_t n = length(at);
  return kind(i) == kDictionary ? 2 * n : n;
}

std::uint64_t PlistObjects::reference(std::uint64_t i, std::uint64_t k) const {
  std::size_t at = offset(i);
  // Called only to move `at` past the marker and any length bytes, to the first reference.
  length(at);
  return read(at + k * refSize_, refSize_);
}

std::uint64_t PlistObjects::uid(std::uint64_t i) const {
  const std::size_t at = offset(i);
  // The low half is the width less one, not a power of two as for integers: 0x81 means two bytes.
  return read(at + 1, (b_[at] & 0x0F) + 1u);
}

std::string_view PlistObjects::bytesOf(std::uint64_t i) const {
  const std::size_t start = offset(i);
  std::size_t at = start;
  const std::uint8_t marker = b_[at];
  std::uint64_t units = 0;
  switch (marker >> 4) {
    case kInteger:
    case kReal: ++at, units = std::uint64_t{1} << (marker & 0x0F); break;
    case kDate: ++at, units = 8; break;
    case kData:
    case kAscii: units = length(at); break;
    case kUtf16: units = 2 * length(at); break;
    default: ++at; break;  // booleans
  }
  return {reinterpret_cast<const char*>(b_ + start), at + units - start};
}

bool PlistObjects::isText(std::uint64_t i, std::string_view text) const {
  if (kind(i) != kAscii) return false;
  std::size_t at = offset(i);
  const std::uint64_t n = length(at);
  // Lengths are compared first, so memcmp stays inside both texts.
  return n == text.size() && std::memcmp(b_ + at, text.data(), text.size()) == 0;
}

std::uint64_t PlistObjects::valueFor(std::uint64_t i, std::string_view key) const {
  if (i == kNone || kind(i) != kDictionary) return kNone;
  const std::uint64_t pairs = references(i) / 2;
  // With 3 pairs, the key at reference 1 has its value at reference 4. The first match wins if a
  // key is repeated.
  for (std::uint64_t k = 0; k < pairs; ++k)
    if (isText(reference(i, k), key)) return reference(i, pairs + k);
  return kNone;
}

std::int64_t PlistObjects::integer(std::uint64_t i) const {
  const std::size_t at = offset(i);
  // The bytes are not sign-extended: 10 FF gives 255, while eight FF bytes give -1.
  return static_cast<std::int64_t>(read(at + 1, std::size_t{1} << (b_[at] & 0x0F)));
}

double PlistObjects::real(std::uint64_t i) const {
  const std::size_t at = offset(i);
  // A date's marker (0x33) says 8 bytes as a real's does.
  if ((b_[at] & 0x0F) == 2) return std::bit_cast<float>(static_cast<std::uint32_t>(read(at + 1, 4)));
  return std::bit_cast<double>(read(at + 1, 8));
}

std::string_view PlistObjects::content(std::uint64_t i) const {
  std::size_t at = offset(i);
  const std::uint64_t n = length(at) * (kind(i) == kUtf16 ? 2 : 1);
  return {reinterpret_cast<const char*>(b_ + at), static_cast<std::size_t>(n)};
}

std::string PlistObjects::text(std::uint64_t i) const {
  const std::string_view raw = content(i);
  if (kind(i) != kUtf16) return std::string(raw);
  std::string out;
  // Enough for the worst case, as a two-byte unit becomes at most three bytes of UTF-8.
  out.reserve(raw.size() + raw.size() / 2);
  const auto unit = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(raw[2 * k]) << 8 | static_cast<std::uint8_t>(raw[2 * k + 1]));
  };
  const std::size_t units = raw.size() / 2;
  for (std::size_t k = 0; k < units; ++k) {
    const std::uint32_t u = unit(k);
    if (isHighSurrogate(u) && k + 1 < units && isLowSurrogate(unit(k + 1))) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      NSString::appendCharacter(out, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
      ++k;
    } else {
      // A half of a pair alone is written as U+FFFD.
      NSString::appendCharacter(out, u);
    }
  }
  return out;
}

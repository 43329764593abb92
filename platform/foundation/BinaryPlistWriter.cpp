/*
 * Appends each object's marker and payload to one growing buffer, while begin records where the
 * object starts. Callers call begin before an object's bytes, and write exactly as many refs after
 * an array or dictionary header as its count calls for. The recorded offsets become the table that
 * finish appends, followed by the trailer that locates it.
 */
#include "BinaryPlistWriter.h"

#include <bit>

namespace {

int log2Of(std::size_t width) { return width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3; }

}  // namespace

BinaryPlistWriter::BinaryPlistWriter(std::uint64_t objects) : objects_(objects), refSize_(widthOf(objects)) {
  out_.assign({'b', 'p', 'l', 'i', 's', 't', '0', '0'});
}

std::size_t BinaryPlistWriter::widthOf(std::uint64_t v) {
  if (v <= 0xFF) return 1;
  if (v <= 0xFFFF) return 2;
  if (v <= 0xFFFFFFFF) return 4;
  return 8;
}

// Must agree with header and integer: a count of 300 takes four bytes, the marker, 0x11, 0x01 and
// 0x2C.
std::size_t BinaryPlistWriter::headerSize(std::uint64_t n) {
  if (n < 0x0F) return 1;
  return 2 + (n > 0x7FFFFFFF ? 8 : widthOf(n));
}

// The offset width comes from the size with the objects included, as finish will choose it; the
// last 32 bytes are the trailer.
void BinaryPlistWriter::reserve(std::size_t bytes) {
  const std::size_t objectBytes = out_.size() + bytes;
  out_.reserve(objectBytes + objects_ * widthOf(objectBytes) + 32);
}

std::uint64_t BinaryPlistWriter::begin() {
  offsets_.push_back(out_.size());
  return offsets_.size() - 1;
}

void BinaryPlistWriter::integer(std::int64_t v) {
  // Readers take the 1-, 2- and 4-byte forms as unsigned and the 8-byte one as signed; 4 bytes
  // are kept to what a signed reading gives back too.
  const std::size_t width = v < 0 || v > 0x7FFFFFFF ? 8 : widthOf(static_cast<std::uint64_t>(v));
  out_.push_back(static_cast<std::uint8_t>(0x10 | log2Of(width)));
  number(static_cast<std::uint64_t>(v), width);
}

void BinaryPlistWriter::bits(double v) { number(std::bit_cast<std::uint64_t>(v), 8); }

void BinaryPlistWriter::real(double v) {
  out_.push_back(0x23);
  bits(v);
}

void BinaryPlistWriter::date(double seconds) {
  out_.push_back(0x33);
  bits(seconds);
}

void BinaryPlistWriter::data(const std::uint8_t* bytes, std::size_t size) {
  header(0x4, size);
  out_.insert(out_.end(), bytes, bytes + size);
}

void BinaryPlistWriter::text(std::string_view ascii) {
  header(0x5, ascii.size());
  bytes(ascii);
}

void BinaryPlistWriter::utf16(const std::uint16_t* units, std::size_t count) {
  header(0x6, count);
  for (std::size_t k = 0; k < count; ++k) number(units[k], 2);
}

// The low four bits hold the width less one, not its logarithm as in integer: a two-byte value is
// marked 0x81.
void BinaryPlistWriter::uid(std::uint64_t v) {
  const std::size_t width = widthOf(v);
  out_.push_back(static_cast<std::uint8_t>(0x80 | (width - 1)));
  number(v, width);
}

void BinaryPlistWriter::header(std::uint8_t kind, std::uint64_t n) {
  if (n < 0x0F) {
    out_.push_back(static_cast<std::uint8_t>(kind << 4 | n));
  } else {
    out_.push_back(static_cast<std::uint8_t>(kind << 4 | 0x0F));
    integer(static_cast<std::int64_t>(n));
  }
}

Data BinaryPlistWriter::finish(std::uint64_t top) {
  const std::uint64_t table = out_.size();
  // No object starts beyond the table, so a width that holds the table's position holds every
  // offset.
  const std::size_t offsetSize = widthOf(table);
  for (const std::uint64_t offset : offsets_) number(offset, offsetSize);
  out_.insert(out_.end(), 6, 0);
  out_.push_back(static_cast<std::uint8_t>(offsetSize));
  out_.push_back(static_cast<std::uint8_t>(refSize_));
  number(offsets_.size(), 8);
  number(top, 8);
  number(table, 8);
  // The buffer is moved out, so the writer is spent after this.
  return std::move(out_);
}

#include "PlistReading.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace PlistReading {

namespace {

constexpr char kMagic[] = "bplist00";
constexpr std::size_t kMagicLength = 8;
constexpr std::size_t kTrailerLength = 32;
// Shared references let a few bytes stand for a huge tree (an array of references to an array
// of references ...), and a reader copies every shared object out in full. Without containers
// shared on purpose, every node but the top one costs at least one reference byte.
constexpr std::uint64_t kExpansionFactor = 2;
constexpr std::uint64_t kExpansionAllowance = 1024;

// The object kinds of the binary format that the readers take and the game's lists use; null,
// fill, set and 16-byte integer markers never occur in them and are refused.
enum class Kind { Scalar, Array, Dictionary, String };

struct ObjectInfo {
  Kind kind = Kind::Scalar;
  std::size_t refsStart = 0;  // arrays and dictionaries: where the references begin
  std::uint64_t count = 0;    // number of elements (dictionaries: of pairs)
};

class BinaryPlistChecker {
 public:
  BinaryPlistChecker(const std::uint8_t* bytes, std::size_t length, int maximumDepth, std::uint64_t maximumObjects)
      : bytes_(bytes), length_(length), maximumDepth_(maximumDepth), maximumObjects_(maximumObjects) {}

  bool check(std::string* error) {
    if (!readTrailer()) return fail(error);
    state_.assign(objectCount_, State::New);
    expanded_.assign(objectCount_, 0);
    height_.assign(objectCount_, 0);
    infos_.resize(objectCount_);
    limit_ = std::min(kExpansionFactor * length_ + kExpansionAllowance, maximumObjects_);
    std::uint64_t total = 0;
    if (!visit(topObject_, 0, total)) return fail(error);
    return true;
  }

 private:
  enum class State : std::uint8_t { New, Visiting, Done };

  bool fail(std::string* error) const {
    if (error) *error = reason_;
    return false;
  }
  bool damage(const char* why) {
    reason_ = why;
    return false;
  }

  std::uint64_t readBigEndian(std::size_t at, std::size_t width) const {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v = (v << 8) | bytes_[at + i];
    return v;
  }

  bool readTrailer() {
    if (length_ < kMagicLength + 1 + kTrailerLength || std::memcmp(bytes_, kMagic, kMagicLength) != 0)
      return damage("not a binary property list");
    const std::size_t t = length_ - kTrailerLength;
    offsetSize_ = bytes_[t + 6];
    refSize_ = bytes_[t + 7];
    const std::uint64_t count = readBigEndian(t + 8, 8);
    const std::uint64_t top = readBigEndian(t + 16, 8);
    const std::uint64_t table = readBigEndian(t + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return damage("bad property list trailer");
    // Objects lie between the header and the offset table, which ends at the trailer.
    if (table <= kMagicLength || table >= t) return damage("offset table out of range");
    if (count == 0 || count > (t - table) / offsetSize_) return damage("object count out of range");
    if (count > maximumObjects_) return damage("more objects than the list may hold");
    if (top >= count) return damage("top object out of range");
    objectCount_ = static_cast<std::size_t>(count);
    topObject_ = static_cast<std::size_t>(top);
    tableOffset_ = static_cast<std::size_t>(table);
    return true;
  }

  // The length of a variable-size object: in the marker's low nibble, or, when that is 0xF,
  // in the integer object that follows.
  bool readLength(std::size_t& pos, std::uint8_t marker, std::uint64_t& length) {
    length = marker & 0x0F;
    if (length != 0x0F) return true;
    if (pos >= tableOffset_) return damage("object runs into the offset table");
    const std::uint8_t intMarker = bytes_[pos++];
    if ((intMarker & 0xF0) != 0x10 || (intMarker & 0x0F) > 3) return damage("bad object length");
    const std::size_t width = std::size_t{1} << (intMarker & 0x0F);
    if (width > tableOffset_ - pos) return damage("object runs into the offset table");
    length = readBigEndian(pos, width);
    pos += width;
    return true;
  }

  // libplist, which writes the lists, takes strings as C strings and stops the program when one
  // holds a NUL; no writer of the game's lists puts one in a string (bytes are data).
  bool holdsNul(std::size_t pos, std::size_t units, std::size_t unitSize) const {
    for (std::size_t i = 0; i < units; ++i)
      if (readBigEndian(pos + i * unitSize, unitSize) == 0) return true;
    return false;
  }

  bool readObject(std::size_t index, ObjectInfo& info) {
    const std::uint64_t offset = readBigEndian(tableOffset_ + index * offsetSize_, offsetSize_);
    if (offset < kMagicLength || offset >= tableOffset_) return damage("object offset out of range");
    std::size_t pos = static_cast<std::size_t>(offset);
    const std::uint8_t marker = bytes_[pos++];
    const std::uint8_t low = marker & 0x0F;
    std::uint64_t units = 0;     // number of units of content
    std::uint64_t unitSize = 1;  // bytes per unit
    switch (marker >> 4) {
      case 0x0:
        if (marker != 0x08 && marker != 0x09) return damage("unsupported object type");
        break;
      case 0x1:
        if (low > 3) return damage("unsupported integer width");
        units = std::uint64_t{1} << low;
        break;
      case 0x2:
        if (low != 2 && low != 3) return damage("unsupported real width");
        units = std::uint64_t{1} << low;
        break;
      case 0x3:
        if (marker != 0x33) return damage("unsupported date width");
        units = 8;
        break;
      case 0x4:
      case 0x5:
      case 0x6:
        if (!readLength(pos, marker, units)) return false;
        unitSize = (marker >> 4) == 0x6 ? 2 : 1;
        info.kind = (marker >> 4) == 0x4 ? Kind::Scalar : Kind::String;
        if (info.kind == Kind::String && units <= (tableOffset_ - pos) / unitSize &&
            holdsNul(pos, static_cast<std::size_t>(units), static_cast<std::size_t>(unitSize)))
          return damage("a string holds a NUL character");
        break;
      case 0x8:
        if (low > 7) return damage("unsupported UID width");
        units = low + 1u;
        break;
      case 0xA:
      case 0xD:
        if (!readLength(pos, marker, info.count)) return false;
        info.kind = (marker >> 4) == 0xA ? Kind::Array : Kind::Dictionary;
        units = info.count;
        unitSize = refSize_ * (info.kind == Kind::Dictionary ? 2u : 1u);
        info.refsStart = pos;
        break;
      default:
        return damage("unsupported object type");
    }
    if (units > (tableOffset_ - pos) / unitSize) return damage("object runs into the offset table");
    return true;
  }

  // Depth-first over the references, adding up the size of the tree a reader would build and
  // measuring how deep it goes. Each object is read once; what it expands to (its values and
  // its height) is kept, so an object met again through a shared reference costs no walk, and
  // its kept height still counts at the depth it is met: a chain first reached from near the
  // top, then again from the end of a longer one, is as deep as the tree a reader would build.
  bool visit(std::size_t index, int depth, std::uint64_t& total) {
    if (depth > maximumDepth_) return damage("property list nested too deeply");
    if (state_[index] == State::Visiting) return damage("property list refers to itself");
    if (state_[index] == State::New) {
      state_[index] = State::Visiting;
      ObjectInfo& info = infos_[index];
      if (!readObject(index, info)) return false;
      std::uint64_t size = 1;
      int height = 0;
      const std::uint64_t refs = info.kind == Kind::Dictionary ? 2 * info.count : info.count;
      if (info.kind == Kind::Array || info.kind == Kind::Dictionary) {
        for (std::uint64_t i = 0; i < refs; ++i) {
          const std::uint64_t ref = readBigEndian(info.refsStart + i * refSize_, refSize_);
          if (ref >= objectCount_) return damage("object reference out of range");
          const auto child = static_cast<std::size_t>(ref);
          if (!visit(child, depth + 1, size)) return false;
          if (info.kind == Kind::Dictionary && i < info.count && infos_[child].kind != Kind::String)
            return damage("dictionary key is not a string");
          height = std::max(height, height_[child] + 1);
        }
      }
      expanded_[index] = size;
      height_[index] = height;
      state_[index] = State::Done;
    } else if (height_[index] > maximumDepth_ - depth) {
      return damage("property list nested too deeply");
    }
    // Neither sum can wrap: each value kept is at most the limit, and the total is refused as
    // soon as it passes the limit.
    total += expanded_[index];
    if (total > limit_)
      return damage(limit_ == maximumObjects_ ? "more objects than the list may hold"
                                              : "property list expands beyond its size");
    return true;
  }

  const std::uint8_t* bytes_;
  std::size_t length_;
  int maximumDepth_;
  std::uint64_t maximumObjects_;
  std::size_t offsetSize_ = 0;
  std::size_t refSize_ = 0;
  std::size_t objectCount_ = 0;
  std::size_t topObject_ = 0;
  std::size_t tableOffset_ = 0;
  std::uint64_t limit_ = 0;
  std::vector<State> state_;
  std::vector<std::uint64_t> expanded_;
  // How many levels lie below each object walked (0 for a value that holds none); never more
  // than maximumDepth_, which the walk refuses first.
  std::vector<int> height_;
  std::vector<ObjectInfo> infos_;
  std::string reason_;
};

}  // namespace

bool checkBinary(const std::uint8_t* bytes, std::size_t length, int maximumDepth, std::string* error,
                 std::uint64_t maximumObjects) {
  return BinaryPlistChecker(bytes, length, maximumDepth, maximumObjects).check(error);
}

}  // namespace PlistReading

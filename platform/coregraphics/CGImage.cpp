#include "CGImage.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "CGImageRows.h"
#include "OpenedFile.h"

namespace cgimage_pixels {
// The bytes of every bitmap's pixels held now, whoever holds the bitmap.
std::atomic<std::uint64_t>& held() {
  static std::atomic<std::uint64_t> bytes{0};
  return bytes;
}
std::uint64_t bytesOf(cairo_surface_t* surface) {
  return std::uint64_t(cairo_image_surface_get_stride(surface)) * std::uint64_t(cairo_image_surface_get_height(surface));
}
}  // namespace cgimage_pixels

CGImage::CGImage(cairo_surface_t* surface)
    : surface_(surface),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {
  cgimage_pixels::held() += cgimage_pixels::bytesOf(surface_);
}

CGImage::CGImage(std::string path, int width, int height)
    : surface_(nullptr), path_(std::move(path)), width_(width), height_(height) {}

CGImage::~CGImage() {
  if (!surface_) return;
  cgimage_pixels::held() -= cgimage_pixels::bytesOf(surface_);
  cairo_surface_destroy(surface_);
}

std::uint64_t CGImage::pixelBytesHeld() { return cgimage_pixels::held(); }

namespace {
Ref<CGImage> checked(cairo_surface_t* surface) {
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(surface) <= 0 ||
      cairo_image_surface_get_height(surface) <= 0) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::make_shared<CGImage>(surface);
}

struct ByteReader {
  const unsigned char* bytes;
  std::size_t length;
  std::size_t offset = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* r = static_cast<ByteReader*>(closure);
  if (length > r->length - r->offset) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->bytes + r->offset, length);
  r->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

std::uint32_t pngNumber(const unsigned char* at) {
  return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

// Reads `length` bytes at `offset` of a picture's bytes; false when they are not all there.
using PngBytesAt = std::function<bool(std::uint64_t offset, unsigned char* out, std::size_t length)>;

// What a PNG's chunks tell of its bitmap, read by their lengths and names only: the width and
// height of its header (the signature, then the IHDR chunk); whether it is whole, every chunk's
// data and check sum within the bytes and the pixels (IDAT) there before the end (IEND); and
// whether every pixel is opaque, which holds when it is whole, the colour type has no alpha
// channel and no chunk before the pixels gives a transparent colour (tRNS). None when the
// bytes do not start as a PNG does or give a size no bitmap of the game may have.
struct PngHeader {
  int width;
  int height;
  bool opaque;
  bool whole;
};

std::optional<PngHeader> pngHeader(std::uint64_t size, const PngBytesAt& read) {
  static constexpr unsigned char kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // The signature, IHDR's length, name and 13 bytes, and its check sum.
  unsigned char header[33];
  if (!read(0, header, 24) || std::memcmp(header, kStart, sizeof kStart) != 0) return std::nullopt;
  const std::uint32_t w = pngNumber(header + 16), h = pngNumber(header + 20);
  // cairo's own limit for an image surface, and the game's for a picture.
  if (w == 0 || h == 0 || w > 32767 || h > 32767 || std::uint64_t{w} * h > CGImage::kMaximumPixels) return std::nullopt;
  // A header cut before its colour type tells nothing: such a file decodes clear.
  bool whole = read(24, header + 24, sizeof header - 24);
  // Grey, colour and palette have no alpha channel; grey with alpha and colour with alpha do.
  const unsigned colourType = header[25];
  bool opaque = whole && (colourType == 0 || colourType == 2 || colourType == 3);
  bool pixels = false;
  for (std::uint64_t at = sizeof header; whole;) {
    unsigned char chunk[8];
    // The chunk's length, name, data and check sum. A length past the end is a damaged file,
    // never handed to the decoder: it allocates what the length says before it reads.
    whole = read(at, chunk, sizeof chunk) && size - at >= std::uint64_t{pngNumber(chunk)} + 12;
    if (!whole) break;
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) {
      whole = pixels;
      break;
    }
    if (std::memcmp(chunk + 4, "IDAT", 4) == 0) pixels = true;
    if (!pixels && std::memcmp(chunk + 4, "tRNS", 4) == 0) opaque = false;
    at += std::uint64_t{pngNumber(chunk)} + 12;
  }
  // A picture that cannot be read whole draws clear, hiding nothing.
  return PngHeader{static_cast<int>(w), static_cast<int>(h), opaque && whole, whole};
}

// The largest picture file read: the most pixels a picture may have, stored raw at 4 bytes each,
// with room for each row's filter byte and the blocks and chunks around them (80 MB).
constexpr std::uint64_t kMaximumFileBytes = CGImage::kMaximumPixels * 5;

// Opened by the game's one opener (OpenedFile): a FIFO, folder or oversized file standing where a
// picture should be is refused there, instead of holding the game until a writer comes.
std::FILE* openPicture(const std::string& path, std::uint64_t& size) {
  OpenedFile opened = OpenedFile::open(path, kMaximumFileBytes);
  if (!opened.ok()) return nullptr;
  size = opened.size();
  std::FILE* file = ::fdopen(opened.descriptor(), "rb");
  // The stream owns the descriptor from here on.
  if (file) opened.releaseDescriptor();
  return file;
}

// A picture file, open for its header and then for its pixels, both read from the same file
// however the path changes meanwhile.
class PngFile {
 public:
  explicit PngFile(const std::string& path) : file_(openPicture(path, size_), std::fclose) {
    if (file_)
      header_ = pngHeader(size_, [this](std::uint64_t offset, unsigned char* out, std::size_t length) {
        return ::pread(::fileno(file_.get()), out, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
      });
  }
  const std::optional<PngHeader>& header() const { return header_; }
  // The pixels of a whole file; null when it is not whole (nothing is decoded) or its pixels
  // cannot be read.
  cairo_surface_t* decode() {
    if (!header_ || !header_->whole) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length) {
          return std::fread(out, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                        : CAIRO_STATUS_READ_ERROR;
        },
        file_.get());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(s) == header_->width &&
        cairo_image_surface_get_height(s) == header_->height)
      return s;
    cairo_surface_destroy(s);
    return nullptr;
  }
  // The file's rows, read from its start, for a whole file; null otherwise.
  std::unique_ptr<CGImageRows> rows() {
    if (!header_ || !header_->whole) return nullptr;
    return CGImageRows::open(file_.release(), header_->width, header_->height);
  }

 private:
  std::uint64_t size_ = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  std::optional<PngHeader> header_;
};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

namespace {
// Bitmaps alive, by file: the file's size and time tell a rewritten file from the one read.
struct CGImageFileKey {
  std::string path;
  std::uintmax_t size;
  std::filesystem::file_time_type time;
  auto operator<=>(const CGImageFileKey&) const = default;
};
struct CGImageFiles {
  std::map<CGImageFileKey, std::weak_ptr<CGImage>> alive;
  std::mutex lock;
};
CGImageFiles& cgImageFiles() {
  static CGImageFiles files;
  return files;
}
}  // namespace

Ref<CGImage> CGImage::fromPNGFile(const std::string& path) {
  auto& [alive, aliveLock] = cgImageFiles();
  std::error_code error;
  const CGImageFileKey key{path, std::filesystem::file_size(path, error), std::filesystem::last_write_time(path, error)};
  if (error) return nullptr;
  const std::lock_guard lock(aliveLock);
  if (auto it = alive.find(key); it != alive.end()) {
    if (auto shared = it->second.lock()) return shared;
  }
  const auto header = PngFile(path).header();
  if (!header) return nullptr;
  const Ref<CGImage> image(new CGImage(path, header->width, header->height));
  image->opaque_ = header->opaque;
  std::erase_if(alive, [](const auto& entry) { return entry.second.expired(); });
  alive[key] = image;
  return image;
}

bool CGImage::pixelsReadable(const std::string& path) {
  cairo_surface_t* s = PngFile(path).decode();
  if (!s) return false;
  cairo_surface_destroy(s);
  return true;
}

cairo_surface_t* CGImage::surface() const {
  // Needed again after they were let go: they stay until the next change of screen or level
  // lets go of kept pixels (releaseKeptPixels).
  if (!surface_ && decoded_) keepPixels_ = true;
  return pixels();
}

cairo_surface_t* CGImage::pixelsForCopy() const {
  if (!surface_ && copies_ >= kSizesOfOneScreen) keepPixels_ = true;
  copies_ = std::min(copies_ + 1, kSizesOfOneScreen);
  return pixels();
}

std::unique_ptr<CGImageRows> CGImage::rowsForCopy() const {
  if (surface_ || path_.empty() || keepPixels_ || copies_ >= kSizesOfOneScreen) return nullptr;
  PngFile file(path_);
  if (!file.header() || file.header()->width != width_ || file.header()->height != height_) return nullptr;
  auto rows = file.rows();
  if (!rows) return nullptr;
  // As though decoded whole for the copy and let go once it is made: asked for whole later,
  // the pixels count as needed again.
  decoded_ = true;
  copies_ = std::min(copies_ + 1, kSizesOfOneScreen);
  return rows;
}

cairo_surface_t* CGImage::pixels() const {
  if (surface_) return surface_;
  decoded_ = true;
  surface_ = decode();
  cgimage_pixels::held() += cgimage_pixels::bytesOf(surface_);
  return surface_;
}

cairo_surface_t* CGImage::decode() const {
  PngFile file(path_);
  cairo_surface_t* s = file.header() && file.header()->width == width_ && file.header()->height == height_
                           ? file.decode()
                           : nullptr;
  if (!s) {
    // The file went, changed under us or holds no readable pixels: a clear bitmap of the size
    // the image has said it is.
    s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    opaque_ = false;
  }
  return s;
}

bool CGImage::releasePixels() const {
  if (!surface_ || path_.empty() || keepPixels_) return false;
  cgimage_pixels::held() -= cgimage_pixels::bytesOf(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  return true;
}

void CGImage::releaseKeptPixels() {
  std::vector<Ref<CGImage>> kept;
  {
    auto& files = cgImageFiles();
    const std::lock_guard lock(files.lock);
    for (const auto& entry : files.alive) {
      auto image = entry.second.lock();
      if (!image) continue;
      image->copies_ = 0;
      if (image->keepPixels_) kept.push_back(std::move(image));
    }
  }
  for (const Ref<CGImage>& image : kept) {
    image->keepPixels_ = false;
    image->releasePixels();
  }
}

Ref<CGImage> CGImage::fromPNGData(const unsigned char* bytes, std::size_t length) {
  if (!bytes || length == 0) return nullptr;
  const auto header = pngHeader(length, [&](std::uint64_t offset, unsigned char* out, std::size_t count) {
    if (offset > length || length - offset < count) return false;
    std::memcpy(out, bytes + offset, count);
    return true;
  });
  if (!header || !header->whole) return nullptr;
  ByteReader reader{bytes, length};
  return checked(cairo_image_surface_create_from_png_stream(readBytes, &reader));
}

std::string CGImage::pngData() const {
  std::string out;
  if (cairo_surface_write_to_png_stream(surface(), appendBytes, &out) != CAIRO_STATUS_SUCCESS) return {};
  return out;
}

bool CGImage::isOpaque() const {
  if (opaque_) return *opaque_;
  cairo_surface_t* pixels = surface();
  bool opaque = cairo_image_surface_get_format(pixels) == CAIRO_FORMAT_RGB24;
  if (cairo_image_surface_get_format(pixels) == CAIRO_FORMAT_ARGB32) {
    cairo_surface_flush(pixels);
    const unsigned char* data = cairo_image_surface_get_data(pixels);
    const int stride = cairo_image_surface_get_stride(pixels);
    opaque = true;
    for (int y = 0; opaque && y < height_; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; opaque && x < width_; ++x) opaque = (row[x] >> 24) == 0xff;
    }
  }
  opaque_ = opaque;
  return opaque;
}

CGImageRef CGImageCreateWithImageInRect(const CGImageRef& image, CGRect rect) {
  if (!image) return nullptr;
  const CGRect whole = CGRectMake(0, 0, image->width(), image->height());
  const CGRect cut = CGRectIntersection(CGRectIntegral(rect), whole);
  if (CGRectIsNull(cut) || CGRectIsEmpty(cut)) return nullptr;
  const int w = static_cast<int>(cut.size.width), h = static_cast<int>(cut.size.height);
  cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(part);
  cairo_set_source_surface(cr, image->surface(), -cut.origin.x, -cut.origin.y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return checked(part);
}

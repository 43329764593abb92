#include "CGImage.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

CGImage::CGImage(cairo_surface_t* surface)
    : surface_(surface),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {}

CGImage::CGImage(std::string path, int width, int height)
    : surface_(nullptr), path_(std::move(path)), width_(width), height_(height) {}

CGImage::~CGImage() {
  if (surface_) cairo_surface_destroy(surface_);
}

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

// What a PNG file's start tells of its bitmap: the width and height of its header (the
// signature, then the IHDR chunk), and whether every pixel is opaque, which holds when the
// colour type has no alpha channel and no chunk before the pixels (IDAT) gives a transparent
// colour (tRNS). None when the file does not start as a PNG does or gives a size no bitmap can
// have.
struct PngHeader {
  int width;
  int height;
  bool opaque;
};

std::optional<PngHeader> pngHeader(const std::string& path) {
  static constexpr unsigned char kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // The signature, IHDR's length, name and 13 bytes, and its check sum.
  unsigned char header[33];
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::nullopt;
  const std::size_t got = std::fread(header, 1, sizeof header, file.get());
  if (got < 24 || std::memcmp(header, kStart, sizeof kStart) != 0) return std::nullopt;
  const auto big = [](const unsigned char* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
  };
  const std::uint32_t w = big(header + 16), h = big(header + 20);
  // cairo's own limit for an image surface.
  if (w == 0 || h == 0 || w > 32767 || h > 32767) return std::nullopt;
  // Grey, colour and palette have no alpha channel; grey with alpha and colour with alpha do.
  // A header cut before its colour type tells nothing: such a file decodes clear.
  const unsigned colourType = header[25];
  bool opaque = got == sizeof header && (colourType == 0 || colourType == 2 || colourType == 3);
  // The chunks before the pixels, by their lengths and names only.
  for (unsigned char chunk[8]; opaque && std::fread(chunk, 1, sizeof chunk, file.get()) == sizeof chunk;) {
    if (std::memcmp(chunk + 4, "IDAT", 4) == 0) break;
    if (std::memcmp(chunk + 4, "tRNS", 4) == 0) opaque = false;
    // The chunk's data and its check sum.
    if (std::fseek(file.get(), static_cast<long>(big(chunk)) + 4, SEEK_CUR) != 0) break;
  }
  return PngHeader{static_cast<int>(w), static_cast<int>(h), opaque};
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

Ref<CGImage> CGImage::fromPNGFile(const std::string& path) {
  // Bitmaps alive, by file: the file's size and time tell a rewritten file from the one read.
  struct FileKey {
    std::string path;
    std::uintmax_t size;
    std::filesystem::file_time_type time;
    auto operator<=>(const FileKey&) const = default;
  };
  static std::map<FileKey, std::weak_ptr<CGImage>> alive;
  static std::mutex aliveLock;
  std::error_code error;
  const FileKey key{path, std::filesystem::file_size(path, error), std::filesystem::last_write_time(path, error)};
  if (error) return nullptr;
  const std::lock_guard lock(aliveLock);
  if (auto it = alive.find(key); it != alive.end()) {
    if (auto shared = it->second.lock()) return shared;
  }
  const auto header = pngHeader(path);
  if (!header) return nullptr;
  const Ref<CGImage> image(new CGImage(path, header->width, header->height));
  image->opaque_ = header->opaque;
  std::erase_if(alive, [](const auto& entry) { return entry.second.expired(); });
  alive[key] = image;
  return image;
}

bool CGImage::pixelsReadable(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  const bool readable = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return readable;
}

cairo_surface_t* CGImage::surface() const {
  if (surface_) return surface_;
  // Needed again after they were let go: from now on they stay.
  if (decoded_) keepPixels_ = true;
  decoded_ = true;
  surface_ = decode();
  return surface_;
}

cairo_surface_t* CGImage::decode() const {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path_.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) != width_ ||
      cairo_image_surface_get_height(s) != height_) {
    // The file went, changed under us or holds no readable pixels: a clear bitmap of the size
    // the image has said it is.
    cairo_surface_destroy(s);
    s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    opaque_ = false;
  }
  return s;
}

bool CGImage::releasePixels() const {
  if (!surface_ || path_.empty() || keepPixels_) return false;
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  return true;
}

Ref<CGImage> CGImage::fromPNGData(const unsigned char* bytes, std::size_t length) {
  if (!bytes || length == 0) return nullptr;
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

#include "CGImage.h"

#include <cstdint>
#include <cstring>

CGImage::CGImage(cairo_surface_t* surface)
    : surface_(surface),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {}

CGImage::~CGImage() { cairo_surface_destroy(surface_); }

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

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

Ref<CGImage> CGImage::fromPNGFile(const std::string& path) {
  return checked(cairo_image_surface_create_from_png(path.c_str()));
}

Ref<CGImage> CGImage::fromPNGData(const unsigned char* bytes, std::size_t length) {
  if (!bytes || length == 0) return nullptr;
  ByteReader reader{bytes, length};
  return checked(cairo_image_surface_create_from_png_stream(readBytes, &reader));
}

std::string CGImage::pngData() const {
  std::string out;
  if (cairo_surface_write_to_png_stream(surface_, appendBytes, &out) != CAIRO_STATUS_SUCCESS) return {};
  return out;
}

bool CGImage::isOpaque() const {
  if (opaque_) return *opaque_;
  bool opaque = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24;
  if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_ARGB32) {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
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

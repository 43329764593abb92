#include "CGImageRows.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace {
// libpng reports an error by a long jump to the reader's own point, which answers false.
[[noreturn]] void failRead(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// The bytes come from the stream the picture's file was opened as (by the one opener).
void readBytes(png_structp png, png_bytep out, std::size_t length) {
  if (std::fread(out, 1, length, static_cast<std::FILE*>(png_get_io_ptr(png))) != length) png_error(png, "cut short");
}

// Premultiplies a colour by its alpha with the rounding the whole decoding uses.
std::uint32_t multiplied(std::uint32_t alpha, std::uint32_t colour) {
  const std::uint32_t t = alpha * colour + 0x80;
  return (t + (t >> 8)) >> 8;
}
}  // namespace

struct CGImageRows::Decoder {
  std::FILE* file;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~Decoder() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
  }
};

CGImageRows::CGImageRows(std::FILE* file, int width, int height)
    : decoder_(new Decoder{file}), width_(width), height_(height) {}

CGImageRows::~CGImageRows() = default;

std::unique_ptr<CGImageRows> CGImageRows::open(std::FILE* file, int width, int height) {
  if (!file) return nullptr;
  std::unique_ptr<CGImageRows> rows(new CGImageRows(file, width, height));
  Decoder& d = *rows->decoder_;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failRead, ignoreWarning);
  if (!d.png) return nullptr;
  d.info = png_create_info_struct(d.png);
  if (!d.info || !rows->readHeader()) return nullptr;
  return rows;
}

// The same conversions as the whole decoding's, to 8 bits of red, green, blue and alpha or
// filler a pixel. No object with a destructor lives in this frame: libpng may jump out of it.
bool CGImageRows::readHeader() {
  png_structp png = decoder_->png;
  png_infop info = decoder_->info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, decoder_->file, readBytes);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colourType, &interlace, nullptr, nullptr);
  if (interlace != PNG_INTERLACE_NONE || w != png_uint_32(width_) || h != png_uint_32(height_)) return false;
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (depth < 8) png_set_packing(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  png_get_IHDR(png, info, &w, &h, &depth, &colourType, &interlace, nullptr, nullptr);
  if (depth != 8 || (colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGB_ALPHA)) return false;
  if (png_get_rowbytes(png, info) != std::size_t(width_) * 4) return false;
  format_ = colourType == PNG_COLOR_TYPE_RGB_ALPHA ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  return true;
}

bool CGImageRows::read(unsigned char* out) {
  if (failed_ || rowsRead_ >= height_) return false;
  png_structp png = decoder_->png;
  if (setjmp(png_jmpbuf(png))) {
    failed_ = true;
    return false;
  }
  png_read_row(png, out, nullptr);
  ++rowsRead_;
  // Red, green, blue and alpha (or filler) bytes become one native pixel, premultiplied.
  const bool alpha = format_ == CAIRO_FORMAT_ARGB32;
  for (int x = 0; x < width_; ++x) {
    unsigned char* at = out + std::size_t(x) * 4;
    const std::uint32_t a = alpha ? at[3] : 0xff;
    std::uint32_t r = at[0], g = at[1], b = at[2];
    if (a != 0xff) r = multiplied(a, r), g = multiplied(a, g), b = multiplied(a, b);
    const std::uint32_t pixel = a == 0 ? 0 : a << 24 | r << 16 | g << 8 | b;
    std::memcpy(at, &pixel, sizeof pixel);
  }
  return true;
}

#pragma once
// A PNG file's pixels read a row at a time, each laid out as decoding the file whole gives it
// (CGImage::fromPNGFile): premultiplied ARGB32 when the file has an alpha channel or a
// transparent colour, else RGB24, native byte order. A copy of a large picture at a smaller
// size is made from a band of its rows at a time, so that making it never holds the whole
// bitmap: a full-window background at twice the window's pixels decodes to 18.7 MB for a copy
// of 3.7 MB.
#include <cairo.h>

#include <cstdio>
#include <memory>

class CGImageRows {
 public:
  // Reads from the open file, which it takes over, at its start. Null when the file is no PNG
  // libpng reads, its rows are interlaced (the last pass gives each row its final pixels) or its
  // header gives another size than `width` by `height`.
  static std::unique_ptr<CGImageRows> open(std::FILE* file, int width, int height);
  ~CGImageRows();
  CGImageRows(const CGImageRows&) = delete;
  CGImageRows& operator=(const CGImageRows&) = delete;

  cairo_format_t format() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Reads the next row into `out` (4 bytes a pixel); false once the file's pixels cannot be
  // read (damaged, cut short) or every row has been read.
  bool read(unsigned char* out);

 private:
  struct Decoder;
  CGImageRows(std::FILE* file, int width, int height);
  bool readHeader();

  std::unique_ptr<Decoder> decoder_;
  cairo_format_t format_ = CAIRO_FORMAT_INVALID;
  int width_;
  int height_;
  int rowsRead_ = 0;
  bool failed_ = false;
};

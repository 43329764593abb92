#pragma once
// A decoded bitmap: a cairo image surface in premultiplied ARGB32, shared by every image,
// view and frame cut out of it. Cutting a rectangle copies the pixels, so a sprite-sheet frame
// stays valid when the sheet is dropped.
//
// A bitmap read from a file is decoded once while anyone holds it: reading the same unchanged
// file again shares it. Only its size is read at first; the pixels are decoded when first
// asked for, so a picture that is loaded but never shown (a hidden panel's) costs no memory.
// Its pixels may be let go while a smaller copy of them is what gets drawn (a high-resolution
// picture shown at half its size); they are decoded again from the file when next asked for,
// and then kept, until releaseKeptPixels lets them go once more. Decoded again only to make
// another copy (pixelsForCopy), they may be let go again, unless the picture was copied at more
// sizes since the last releaseKeptPixels than one screen shows.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "CGGeometry.h"
#include "Ref.h"

class CGImageRows;

class CGImage {
 public:
  // Takes over one reference to the surface.
  explicit CGImage(cairo_surface_t* surface);
  ~CGImage();
  CGImage(const CGImage&) = delete;
  CGImage& operator=(const CGImage&) = delete;

  // The most pixels a picture may have: a larger one is refused from its header, before any of
  // its pixels is read (decoding takes 4 bytes a pixel and time in proportion: 16000 x 16000
  // froze the start for half a minute at a gigabyte). 4096 x 4096, 64 MB decoded: three and a
  // half times the largest picture the bundle holds, the backgrounds of the 1440 x 810 window
  // at twice its pixels (2880 x 1620).
  static constexpr std::uint64_t kMaximumPixels = 4096u * 4096u;

  // Null when the file is missing, does not start as a PNG does or has more than
  // kMaximumPixels. A file that is not whole (a chunk's length past its end, no pixels, no
  // end) is not decoded, and neither is one whose pixels turn out unreadable when decoded:
  // either gives a clear bitmap of the size its header gave.
  static Ref<CGImage> fromPNGFile(const std::string& path);
  // Whether the file's pixels can be read whole, which loading alone no longer tells: a picture
  // is decoded only when first drawn, and a body damaged behind a good header then draws clear.
  static bool pixelsReadable(const std::string& path);
  // Null when the bytes are no readable PNG, are not whole or have more than kMaximumPixels.
  static Ref<CGImage> fromPNGData(const unsigned char* bytes, std::size_t length);

  int width() const { return width_; }
  int height() const { return height_; }
  // Decodes the file again when the pixels were let go; they are then needed again and stay.
  cairo_surface_t* surface() const;
  // The sizes a picture is drawn at on one screen: one per view or button showing it, a few at
  // most. Copied at more sizes than that between two releaseKeptPixels, its size is changing
  // (a window being resized, a view growing).
  static constexpr int kSizesOfOneScreen = 8;
  // The same pixels, asked for only to draw a copy of them at another size. Decoding them again
  // for that does not count as their being needed again: the copy is what gets drawn, and a
  // copy dropped at a change of screen and made anew would otherwise keep the whole pixels
  // behind it. Only once more than kSizesOfOneScreen copies were made since releaseKeptPixels
  // does it count: the picture's size is changing, and reading the file for every size would
  // cost far more than the pixels.
  cairo_surface_t* pixelsForCopy() const;
  // The file's rows one at a time, for a copy at a smaller size made from a band of them at a
  // time instead of the whole pixels (counted as a pixelsForCopy is). Null when the pixels are
  // held now or are to be kept (the copy is made from them: pixelsForCopy), for a bitmap made
  // in memory, and for a file that cannot be read row by row: the copy is then made from the
  // whole pixels. Decoding them whole for the copy alone held the whole bitmap, beside
  // everything the screen held, at the first frame of every screen that shows a large picture.
  std::unique_ptr<CGImageRows> rowsForCopy() const;
  // Lets the decoded pixels go when they can be read again from the file and have not been
  // needed again since they were last let go; answers whether they were.
  bool releasePixels() const;
  // Lets go of the pixels of every picture from a file that were let go once for a smaller copy
  // and then needed whole again, and forgets that they were and how often each was copied:
  // the screen that needed them may have closed (a change of screen calls it). One the next
  // screen draws whole is decoded once more and kept again.
  static void releaseKeptPixels();
  // The bytes of the decoded pixels of every bitmap alive now, file pictures and copies alike:
  // what the pictures cost, which the process's resident size blurs with everything else.
  static std::uint64_t pixelBytesHeld();
  // Whether the pixels are decoded now.
  bool hasPixels() const { return surface_ != nullptr; }
  // PNG bytes of the bitmap; empty on failure.
  std::string pngData() const;
  // Whether every pixel is fully opaque. A file's header tells, without its pixels: one with an
  // alpha channel or a transparent colour counts as translucent (the game's own pictures carry
  // an alpha channel only when a pixel is translucent, which the bundle's test checks), so a
  // picture that is only placed, never drawn, is never decoded. A bitmap made in memory is
  // looked at once: it never changes.
  bool isOpaque() const;

 private:
  mutable cairo_surface_t* surface_;
  // The file the pixels were read from (empty for a bitmap made in memory).
  std::string path_;
  // A bitmap of a file whose pixels are decoded when first asked for.
  CGImage(std::string path, int width, int height);
  // Decodes the file, or gives a clear bitmap of the image's size when it cannot.
  cairo_surface_t* decode() const;
  // The pixels held, decoded first when they are not (surface and pixelsForCopy say whether
  // that counts as their being needed again).
  cairo_surface_t* pixels() const;

  // Set once the pixels, let go, were needed again: they stay until releaseKeptPixels.
  mutable bool keepPixels_ = false;
  // Set once the pixels were first decoded.
  mutable bool decoded_ = false;
  // The copies made of the pixels (pixelsForCopy) since releaseKeptPixels.
  mutable int copies_ = 0;
  mutable std::optional<bool> opaque_;
  int width_;
  int height_;
};

using CGImageRef = Ref<CGImage>;

// The part of the image inside the rectangle (in pixels, rounded out to whole pixels and
// clipped to the image); null when nothing of the image lies inside.
CGImageRef CGImageCreateWithImageInRect(const CGImageRef& image, CGRect rect);
inline void CGImageRelease(const CGImageRef&) {}
inline std::size_t CGImageGetWidth(const CGImageRef& image) { return image ? image->width() : 0; }
inline std::size_t CGImageGetHeight(const CGImageRef& image) { return image ? image->height() : 0; }

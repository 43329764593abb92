#pragma once
// The pictures of one laid-out text, kept so that a frame which draws the same text at the same
// scale, sub-pixel phase and colour copies its pixels instead of compositing every glyph again.
// A picture is made only when a key comes round a second time: a layout drawn once (a one-off
// string, a label shown for a single frame) pays for no surface. Two keys are kept, the most
// recently used ones: a label with a shadow draws its layout twice a frame, in two colours.
#include <cairo.h>

#include <array>
#include <cstddef>
#include <memory>

#include "CGColor.h"

class UITextPictureCache {
 public:
  // What a picture depends on besides the layout itself.
  struct Key {
    double scaleX = 0, scaleY = 0;  // the context's scale, device pixels per point
    double phaseX = 0, phaseY = 0;  // fractional part of the block's device origin, in [0, 1)
    CGColor color;
    friend bool operator==(const Key&, const Key&) = default;
  };
  // The text drawn for one key. Its place follows from the key, so it is not kept.
  using Picture = std::shared_ptr<cairo_surface_t>;

  // Notes a use of `key`. Null on its first use in a row of uses of at most two keys (the text
  // is drawn directly); else the key's picture, null until the caller makes it.
  Picture* use(const Key& key);
  // Pixel memory held, in bytes.
  std::size_t bytes() const;

  // An ARGB32 surface of the size asked, owned by the picture.
  static Picture surfaceOfSize(int width, int height);

 private:
  struct Entry {
    Key key;
    Picture picture;
  };
  // Most recently used first.
  std::array<Entry, 2> entries_;
  int count_ = 0;
};

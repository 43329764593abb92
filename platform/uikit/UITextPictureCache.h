#pragma once
// The pictures of one laid-out text, kept so that a frame which draws the same text at the same
// scale, sub-pixel phase and colour copies its pixels instead of compositing every glyph again.
// A picture is made only when a key comes round a second time: a layout drawn once (a one-off
// string, a label shown for a single frame) pays for no surface. Two keys are kept, the most
// recently used ones: a label with a shadow draws its layout twice a frame, in two colours.
#include <cairo.h>

#include <array>
#include <cstddef>
#include <functional>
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
  // A picture with its top left corner at (left, top) device pixels from the whole-pixel part of
  // the block's device origin. A null surface: the picture would be too large to keep.
  struct Picture {
    std::shared_ptr<cairo_surface_t> surface;
    int left = 0, top = 0;
  };

  // The picture for `key`, made by `make` on the key's second use in a row of uses of at most
  // two keys; null when the text is to be drawn directly (first use, or too large to keep).
  const Picture* find(const Key& key, const std::function<Picture()>& make);
  // Pixel memory held, in bytes.
  std::size_t bytes() const;

  // A surface owned by a picture (ARGB32, the size asked).
  static std::shared_ptr<cairo_surface_t> surfaceOfSize(int width, int height);

 private:
  struct Entry {
    Key key;
    bool made = false;
    Picture picture;
  };
  // Most recently used first.
  std::array<Entry, 2> entries_;
  int count_ = 0;
};

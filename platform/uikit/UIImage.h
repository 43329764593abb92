#pragma once
// An image: a decoded bitmap, its size in points (the file's pixel size; the game halves
// "@2x" sizes itself where it needs to) and, for stretchable images, the caps that keep their
// size while the middle stretches.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "CGContext.h"
#include "CGImage.h"
#include "NSObject.h"
#include "Value.h"

class UIView;

class UIImage : public NSObject {
 public:
  explicit UIImage(CGImageRef image);

  // The bundle's image of that name, loaded once and shared; null when the bundle lacks it.
  static Ref<UIImage> imageNamed(const std::string& name);
  // Null when the file is missing or unreadable.
  static Ref<UIImage> imageWithContentsOfFile(const std::string& path);
  static Ref<UIImage> imageWithData(const Data& data);
  static Ref<UIImage> imageWithCGImage(const CGImageRef& image);
  // Drops the shared images of imageNamed (tests that rebuild the bundle).
  static void clearNamedCache();
  // Drops the shared images of imageNamed that nothing else holds any more (the pictures of a
  // screen that closed); a later imageNamed reads the file again.
  static void trimNamedCache();
  // Lets go of the pictures kept at a drawn size (see drawFromCache) that were not drawn since
  // the previous call, of every image alive: a change of screen calls it, then again once the
  // new screen has drawn, so the copies the new screen draws stay and those only the closed
  // screen drew go, whoever still holds their image. With `shown`, once the closed screen has
  // left the window and before the new one draws, every image's copies go, drawn or not, but
  // those of the pictures the views under `shown` draw. Main thread only.
  static void trimDrawnCopies(const UIView* shown = nullptr);
  // The bytes of the pictures kept at a drawn size by every image alive now.
  static std::uint64_t drawnCopyBytesHeld();

  // Whether a plain picture of `file` pixels drawn at `device` pixels is kept as a copy of that
  // size. A copy larger than the file holds no more of the picture than the file does: a small
  // one (a tile's face on a large screen) is kept still, for its copy is drawn on every frame at a
  // fraction of the cost of scaling; a larger one (a full-window background: 33 MB at 3840 ×
  // 2160, from a file of 18.7 MB) is drawn scaled from the file's pixels each time instead.
  static bool keepsCopy(CGSize file, CGSize device);
  // The longest side, in device pixels, of a copy larger than its file that is kept still.
  static constexpr int kLargestEnlargedCopy = 512;

  const CGImageRef& CGImage() const { return image_; }
  CGSize size() const { return CGSizeMake(image_->width(), image_->height()); }
  CGFloat leftCapWidth() const { return leftCap_; }
  CGFloat topCapHeight() const { return topCap_; }
  bool isStretchable() const { return leftCap_ > 0 || topCap_ > 0; }
  // The same bitmap whose columns left of leftCap and right of the one stretching column
  // (likewise rows) keep their size when drawn larger.
  Ref<UIImage> stretchableImageWithLeftCapWidth_topCapHeight(int leftCap, int topCap) const;

  // Draws into the rectangle of the current drawing context (the one drawRect: runs in).
  void drawInRect(CGRect rect) const;
  // Draws into the rectangle of a cairo context, stretching by the caps; opacity multiplies.
  void drawInRect(cairo_t* cr, CGRect rect, CGFloat opacity) const;

  std::string className() const override { return "UIImage"; }
  // The bundle name it was loaded by (empty for other images); logs and view-tree texts show it.
  const std::string& bundleName() const { return bundleName_; }

 private:
  // A stretched or scaled picture in device pixels: its size and the scale it was drawn at.
  struct StretchKey {
    int width, height;
    double scaleX, scaleY;
    bool operator<(const StretchKey& o) const {
      return std::tie(width, height, scaleX, scaleY) < std::tie(o.width, o.height, o.scaleX, o.scaleY);
    }
  };
  // The picture drawn at that size, its fully transparent middle in its pixels where leaving
  // that out of each copy pays, and its fully opaque middle where copying that straight pays
  // (each null otherwise).
  struct Stretched {
    CGImageRef picture;
    CGRect clearMiddle;
    CGRect opaqueMiddle;
    // Set at every drawing, cleared by trimDrawnCopies: a copy still clear at the next trim
    // goes.
    bool drawnSinceTrim = true;
  };
  // The picture drawn once at a device size.
  Stretched drawnAt(const StretchKey& key) const;
  // What a copy from the cache takes: the device pixel of the picture's top left corner, the
  // picture, its clear middle and the part of it known opaque (null for none).
  struct CachedCopy {
    int x, y;
    CGImageRef picture;
    CGRect clearMiddle, solid;
    // Set where no copy is kept (keepsCopy): the device size the picture is scaled to.
    std::optional<CGSize> scaledTo;
  };
  // Unset where the matrix turns or flips, or the target is less than a pixel.
  std::optional<CachedCopy> cachedCopy(const cairo_matrix_t& toDevice, CGRect rect) const;
  // The nine slices drawn one by one.
  void drawStretched(cairo_t* cr, CGRect rect, CGFloat opacity) const;
  // A plain picture scaled to the rectangle.
  void drawScaled(cairo_t* cr, CGRect rect, CGFloat opacity) const;
  // Copies the picture as drawn once at this device size (stretched, or scaled: scaling a
  // large picture down on every frame costs far more than a copy), its edges on the nearest
  // device pixels; false (nothing drawn) where the context rotates or flips, or where the
  // target is less than a pixel.
  bool drawFromCache(cairo_t* cr, CGRect rect, CGFloat opacity) const;

  CGImageRef image_;
  std::string bundleName_;
  CGFloat leftCap_ = 0;
  CGFloat topCap_ = 0;
  mutable std::map<StretchKey, Stretched> stretched_;
  // Set once drawn scaled from the file's pixels with no copy kept (keepsCopy), true while it
  // was drawn so since the last trim: the pixels are held for it as a copy is.
  mutable std::optional<bool> scaledFromFile_;
  // What a picture drawn scaled from its file is scaled from while scaledFromFile_ is set: the
  // file's pixels, or, where every pixel is black (a shadow), their alphas alone, one byte a
  // pixel instead of four, the file's pixels let go.
  mutable CGImageRef scaledSource_;
  // The file's pixels, or their alphas where every pixel is black (see scaledSource_).
  CGImageRef pixelsToScale() const;
};

// PNG bytes of the image; empty for a null image.
Data UIImagePNGRepresentation(const Ref<UIImage>& image);

#include "UIImage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CGImageRows.h"
#include "NSBundle.h"
#include "PixelCopy.h"
#include "UIGraphics.h"
#include "UIView.h"
#include "UIViewContent.h"

namespace {
std::map<std::string, Ref<UIImage>>& namedCache() {
  static std::map<std::string, Ref<UIImage>> cache;
  return cache;
}

// The images that keep pictures at a drawn size, for trimDrawnCopies: an image enters with its
// first copy and leaves when a trim takes its last one, or once it is gone. Held weakly, so a
// copy never outlives its image.
std::vector<std::weak_ptr<const NSObject>>& imagesWithCopies() {
  static std::vector<std::weak_ptr<const NSObject>> images;
  return images;
}

// The rectangle round the middle of a picture whose pixels all have the given alpha, in its
// pixels; null when the middle pixel has another. A fully transparent middle (a frame's or an
// edge shadow's inside) need not be copied at all: for the frames round the board it is most
// of the picture. A fully opaque one (a tile's face inside its soft edge) is copied straight,
// not blended, for the same pixels at a fraction of the cost.
CGRect middleWithAlpha(const ::CGImage& image, std::uint32_t alpha) {
  cairo_surface_t* s = image.surface();
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  if (!data || cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) return CGRectNull();
  const int stride = cairo_image_surface_get_stride(s), w = image.width(), h = image.height();
  const auto hasAlpha = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24 == alpha; };
  const int cx = w / 2, cy = h / 2;
  if (w < 8 || h < 8 || !hasAlpha(cx, cy)) return CGRectNull();
  int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
  while (x0 > 0 && hasAlpha(x0 - 1, cy)) --x0;
  while (x1 < w - 1 && hasAlpha(x1 + 1, cy)) ++x1;
  while (y0 > 0 && hasAlpha(cx, y0 - 1)) --y0;
  while (y1 < h - 1 && hasAlpha(cx, y1 + 1)) ++y1;
  // Whether every pixel of the rectangle between the two corners (inclusive) has the alpha.
  const auto alike = [&](int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (!hasAlpha(x, y)) return false;
    return true;
  };
  // The cross may reach further than the rectangle it spans is of that alpha. Its sides first
  // move in, a line at a time, while they cross other pixels: a ring's rounded inner corners
  // cost a few lines that way, where shrinking every side at once cost a sixteenth of the
  // width on each.
  for (bool moved = true; moved && x0 < x1 && y0 < y1;) {
    moved = false;
    if (!alike(x0, y0, x1, y0)) ++y0, moved = true;
    if (!alike(x0, y1, x1, y1)) --y1, moved = true;
    if (!alike(x0, y0, x0, y1)) ++x0, moved = true;
    if (!alike(x1, y0, x1, y1)) --x1, moved = true;
  }
  // Pixels of another alpha may still lie inside (an island): shrink until none does.
  for (int tries = 0; tries < 16 && x0 < x1 && y0 < y1; ++tries) {
    if (alike(x0, y0, x1, y1)) return CGRectMake(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    const int dx = std::max(1, (x1 - x0) / 16), dy = std::max(1, (y1 - y0) / 16);
    x0 += dx, x1 -= dx, y0 += dy, y1 -= dy;
  }
  return CGRectNull();
}

// A picture that is black in every pixel (a shadow) as its alpha alone, one byte a pixel: drawn
// on every frame, it is read at a quarter of the cost, to the same pixels. Null for any other.
cairo_surface_t* blackAsAlphas(cairo_surface_t* pixels) {
  cairo_surface_flush(pixels);
  const unsigned char* data = cairo_image_surface_get_data(pixels);
  if (!data || cairo_image_surface_get_format(pixels) != CAIRO_FORMAT_ARGB32) return nullptr;
  const int w = cairo_image_surface_get_width(pixels), h = cairo_image_surface_get_height(pixels);
  const int stride = cairo_image_surface_get_stride(pixels);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] & 0x00ffffffu) != 0) return nullptr;
  }
  cairo_surface_t* alphas = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_surface_flush(alphas);
  unsigned char* out = cairo_image_surface_get_data(alphas);
  const int outStride = cairo_image_surface_get_stride(alphas);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) out[y * outStride + x] = static_cast<unsigned char>(row[x] >> 24);
  }
  cairo_surface_mark_dirty(alphas);
  return alphas;
}

// Named images come from wherever the rest of the bundle does: beside the executable, where an
// installation puts it, or where a test moved the main bundle.
std::filesystem::path resourceFolder() { return NSBundle::mainBundle()->resourcePath(); }
}  // namespace

UIImage::UIImage(CGImageRef image) : image_(std::move(image)) {}

Ref<UIImage> UIImage::imageNamed(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return nullptr;
  auto& cache = namedCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::filesystem::path path = resourceFolder() / name;
  if (!path.has_extension()) path += ".png";
  auto image = imageWithContentsOfFile(path.string());
  // A missing name is asked again next time: the bundle may be written meanwhile in tests.
  if (image) {
    image->bundleName_ = name;
    cache[name] = image;
  }
  return image;
}

Ref<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
  auto cg = ::CGImage::fromPNGFile(path);
  if (!cg) return nullptr;
  auto image = std::make_shared<UIImage>(cg);
  // A picture read straight from the bundle's folder is known by its file's name there too.
  const std::filesystem::path file(path);
  if (file.parent_path().lexically_normal() == resourceFolder().lexically_normal()) image->bundleName_ = file.filename().string();
  return image;
}

Ref<UIImage> UIImage::imageWithData(const Data& data) {
  auto cg = ::CGImage::fromPNGData(data.data(), data.size());
  return cg ? std::make_shared<UIImage>(cg) : nullptr;
}

Ref<UIImage> UIImage::imageWithCGImage(const CGImageRef& image) {
  return image ? std::make_shared<UIImage>(image) : nullptr;
}

void UIImage::clearNamedCache() { namedCache().clear(); }

void UIImage::trimNamedCache() {
  std::erase_if(namedCache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

namespace {
// The pictures the views under `view` draw themselves (what the renderer copies for them).
void collectPictures(const UIView& view, std::unordered_set<const UIImage*>& pictures) {
  if (const Ref<UIImage> picture = view.content().picture) pictures.insert(picture.get());
  for (const auto& subview : view.subviews()) collectPictures(*subview, pictures);
}
}  // namespace

void UIImage::trimDrawnCopies(const UIView* shown) {
  std::unordered_set<const UIImage*> showing;
  if (shown) collectPictures(*shown, showing);
  std::erase_if(imagesWithCopies(), [&](const std::weak_ptr<const NSObject>& entry) {
    const auto image = std::static_pointer_cast<const UIImage>(entry.lock());
    if (!image) return true;
    auto& copies = image->stretched_;
    // A picture drawn scaled from its file's pixels (keepsCopy) holds them as another holds its
    // copies: they go on the same terms, and are read from the file again if drawn again.
    auto& scaled = image->scaledFromFile_;
    const auto letScaledGo = [&] {
      if (scaled) image->image_->releasePixels();
      scaled.reset();
      image->scaledSource_.reset();
    };
    if (shown) {
      if (!showing.count(image.get())) copies.clear(), letScaledGo();
      return copies.empty() && !scaled;
    }
    for (auto it = copies.begin(); it != copies.end();)
      it = std::exchange(it->second.drawnSinceTrim, false) ? std::next(it) : copies.erase(it);
    if (scaled && !std::exchange(*scaled, false)) letScaledGo();
    return copies.empty() && !scaled;
  });
}

std::uint64_t UIImage::drawnCopyBytesHeld() {
  std::uint64_t bytes = 0;
  for (const auto& entry : imagesWithCopies())
    if (const auto image = std::static_pointer_cast<const UIImage>(entry.lock()))
      for (const auto& [key, copy] : image->stretched_) {
        cairo_surface_t* const pixels = copy.picture->surface();
        bytes += std::uint64_t(cairo_image_surface_get_stride(pixels)) * cairo_image_surface_get_height(pixels);
      }
  return bytes;
}

Ref<UIImage> UIImage::stretchableImageWithLeftCapWidth_topCapHeight(int leftCap, int topCap) const {
  auto copy = std::make_shared<UIImage>(image_);
  // Caps beyond the image would leave nothing to stretch: keep one column or row.
  copy->leftCap_ = std::clamp(leftCap, 0, std::max(0, image_->width() - 1));
  copy->topCap_ = std::clamp(topCap, 0, std::max(0, image_->height() - 1));
  return copy;
}

void UIImage::drawInRect(CGRect rect) const {
  if (CGContextRef c = UIGraphicsGetCurrentContext()) drawInRect(c->cairo(), rect, c->alpha());
}

namespace {
// One slice of the bitmap drawn into one slice of the target.
void drawSlice(cairo_t* cr, cairo_surface_t* surface, CGRect from, CGRect to, CGFloat opacity) {
  if (from.size.width <= 0 || from.size.height <= 0 || to.size.width <= 0 || to.size.height <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, to.origin.x, to.origin.y, to.size.width, to.size.height);
  cairo_clip(cr);
  cairo_translate(cr, to.origin.x, to.origin.y);
  cairo_scale(cr, to.size.width / from.size.width, to.size.height / from.size.height);
  cairo_set_source_surface(cr, surface, -from.origin.x, -from.origin.y);
  // Stretched edges must not bleed in the pixels beyond the slice.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint_with_alpha(cr, opacity);
  cairo_restore(cr);
}
}  // namespace

void UIImage::drawInRect(cairo_t* cr, CGRect rect, CGFloat opacity) const {
  if (rect.size.width <= 0 || rect.size.height <= 0 || opacity <= 0) return;
  if (drawFromCache(cr, rect, opacity)) return;
  if (isStretchable())
    drawStretched(cr, rect, opacity);
  else
    drawScaled(cr, rect, opacity);
}

namespace {
// A picture of `w` by `h` pixels scaled to the rectangle, from `pixels`: its rows from `top` on
// (all of them from 0, or a band of them).
void paintScaled(cairo_t* cr, CGRect rect, CGFloat w, CGFloat h, cairo_surface_t* pixels, int top, CGFloat opacity) {
  cairo_save(cr);
  cairo_translate(cr, rect.origin.x, rect.origin.y);
  cairo_scale(cr, rect.size.width / w, rect.size.height / h);
  cairo_set_source_surface(cr, pixels, 0, top);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, opacity);
  cairo_restore(cr);
}

// The picture whose rows are read scaled into a new surface of the key's size (the context
// scaled by the key's scale, the picture filling `whole`), a band of rows at a time. Each band
// paints only the whole device rows whose filter reaches no row outside it, so every pixel is
// the one painting the whole picture gives, but for a few steps of rounding (cairo composites
// a clipped band by a path of its own); the rows the next device rows reach are kept for the
// next band. Null when the rows cannot all be read.
cairo_surface_t* copyInBands(CGImageRows& rows, int width, int height, double scaleX, double scaleY, CGRect whole,
                             bool opaque) {
  const int w = rows.width(), h = rows.height();
  const double perRow = double(height) / h;
  // Cairo's filter for a smaller copy averages the picture's rows under a device row and one or
  // two beyond on either side.
  const int margin = static_cast<int>(std::ceil(2 / perRow)) + 4;
  const int windowRows = std::min(h, std::max(64, 8 * margin));
  cairo_surface_t* window = cairo_image_surface_create(rows.format(), w, windowRows);
  cairo_surface_t* surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
  bool read = cairo_surface_status(window) == CAIRO_STATUS_SUCCESS && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  unsigned char* const data = read ? cairo_image_surface_get_data(window) : nullptr;
  const std::size_t stride = cairo_image_surface_get_stride(window);
  cairo_t* c = cairo_create(surface);
  cairo_scale(c, scaleX, scaleY);
  cairo_matrix_t scaled;
  cairo_get_matrix(c, &scaled);
  // The picture's rows [top, top + filled) are in the window; device rows from `next` on are
  // still to paint.
  int top = 0, filled = 0, next = 0;
  while (read && next < height) {
    cairo_surface_flush(window);
    while (read && filled < windowRows && top + filled < h) read = rows.read(data + std::size_t(filled++) * stride);
    if (!read) break;
    cairo_surface_mark_dirty(window);
    const int bottom = top + filled;
    const int end = bottom >= h ? height : std::min(height, static_cast<int>(std::floor((bottom - margin) * perRow)));
    if (end > next) {
      cairo_save(c);
      cairo_identity_matrix(c);
      cairo_rectangle(c, 0, next, width, end - next);
      cairo_clip(c);
      cairo_set_matrix(c, &scaled);
      paintScaled(c, whole, w, h, window, top, 1);
      cairo_restore(c);
      next = end;
    }
    if (bottom >= h) break;
    const int keepFrom = std::clamp(static_cast<int>(std::floor(next / perRow)) - margin, top, bottom);
    // A window the next device row's rows do not fit in could never move on.
    read = keepFrom > top || filled < windowRows;
    cairo_surface_flush(window);
    std::memmove(data, data + std::size_t(keepFrom - top) * stride, std::size_t(bottom - keepFrom) * stride);
    filled = bottom - keepFrom;
    top = keepFrom;
  }
  cairo_destroy(c);
  cairo_surface_destroy(window);
  if (read) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}
}  // namespace

void UIImage::drawScaled(cairo_t* cr, CGRect rect, CGFloat opacity) const {
  paintScaled(cr, rect, image_->width(), image_->height(), image_->surface(), 0, opacity);
}

void UIImage::drawStretched(cairo_t* cr, CGRect rect, CGFloat opacity) const {
  const CGFloat w = image_->width(), h = image_->height();
  // The platform's rule: the right cap is what lies right of the one column after the left
  // cap (likewise the bottom cap); a zero cap leaves that direction stretching whole.
  const CGFloat l = leftCap_, t = topCap_;
  const CGFloat r = l > 0 ? w - l - 1 : 0, b = t > 0 ? h - t - 1 : 0;
  const CGFloat midW = w - l - r, midH = h - t - b;
  // Caps never grow; when the target is smaller than both caps they shrink in proportion.
  const CGFloat sx = std::min(1.0, rect.size.width / std::max(1.0, l + r));
  const CGFloat sy = std::min(1.0, rect.size.height / std::max(1.0, t + b));
  const CGFloat dl = l * sx, dr = r * sx, dt = t * sy, db = b * sy;
  const CGFloat srcX[] = {0, l, l + midW}, srcW[] = {l, midW, r};
  const CGFloat srcY[] = {0, t, t + midH}, srcH[] = {t, midH, b};
  const CGFloat dstX[] = {rect.origin.x, rect.origin.x + dl, rect.origin.x + rect.size.width - dr};
  const CGFloat dstW[] = {dl, rect.size.width - dl - dr, dr};
  const CGFloat dstY[] = {rect.origin.y, rect.origin.y + dt, rect.origin.y + rect.size.height - db};
  const CGFloat dstH[] = {dt, rect.size.height - dt - db, db};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      drawSlice(cr, image_->surface(), CGRectMake(srcX[col], srcY[row], srcW[col], srcH[row]),
                CGRectMake(dstX[col], dstY[row], dstW[col], dstH[row]), opacity);
}

bool UIImage::keepsCopy(CGSize file, CGSize device) {
  return device.width * device.height <= file.width * file.height ||
         (device.width <= kLargestEnlargedCopy && device.height <= kLargestEnlargedCopy);
}

UIImage::Stretched UIImage::drawnAt(const StretchKey& key) const {
  const CGRect whole = CGRectMake(0, 0, key.width / key.scaleX, key.height / key.scaleY);
  // A smaller copy of a plain picture whose pixels are not held is made from its file's rows a
  // band at a time: decoded whole for it, a full-window background held 18.7 MB beside the
  // screen at its first frame, for a copy of 3.7 MB.
  const bool smaller = double(key.width) * key.height < double(image_->width()) * image_->height();
  const std::unique_ptr<CGImageRows> rows = !isStretchable() && smaller ? image_->rowsForCopy() : nullptr;
  cairo_surface_t* surface =
      rows ? copyInBands(*rows, key.width, key.height, key.scaleX, key.scaleY, whole, image_->isOpaque()) : nullptr;
  if (!surface) {
    // An opaque picture is kept without its alpha channel: copied over what lies beneath, it
    // then takes the fast straight copy instead of blending every pixel. Its pixels are decoded
    // first: a file's header says it is opaque, and one whose pixels are unreadable is not.
    // Decoded for the copy alone, they may go again once it is made (see cachedCopy).
    image_->pixelsForCopy();
    const bool opaque = !isStretchable() && image_->isOpaque();
    surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, key.width, key.height);
    cairo_t* c = cairo_create(surface);
    cairo_scale(c, key.scaleX, key.scaleY);
    if (isStretchable())
      drawStretched(c, whole, 1);
    else
      drawScaled(c, whole, 1);
    cairo_destroy(c);
  }
  const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
  const auto picture = std::make_shared<::CGImage>(surface);
  // Treating a middle apart pays only where it is more than a quarter of the picture.
  const auto largeMiddle = [&](std::uint32_t alpha) {
    const CGRect middle = middleWithAlpha(*picture, alpha);
    return !CGRectIsNull(middle) && middle.size.width * middle.size.height * 4 > double(key.width) * key.height
               ? middle
               : CGRectNull();
  };
  const CGRect clearMiddle = largeMiddle(0), opaqueMiddle = opaque ? CGRectNull() : largeMiddle(255);
  if (cairo_surface_t* alphas = opaque ? nullptr : blackAsAlphas(surface))
    return {std::make_shared<::CGImage>(alphas), clearMiddle, opaqueMiddle};
  return {picture, clearMiddle, opaqueMiddle};
}

std::optional<UIImage::CachedCopy> UIImage::cachedCopy(const cairo_matrix_t& m, CGRect rect) const {
  if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return std::nullopt;
  // The target's edges are rounded to the nearest device pixels: a picture placed between
  // pixels (a scaled window, a view sliding in) would otherwise be resampled on every frame,
  // through pixman's slowest path, for a difference of less than half a pixel.
  const double x = std::round(m.x0 + rect.origin.x * m.xx), y = std::round(m.y0 + rect.origin.y * m.yy);
  const double w = std::round(m.x0 + (rect.origin.x + rect.size.width) * m.xx) - x;
  const double h = std::round(m.y0 + (rect.origin.y + rect.size.height) * m.yy) - y;
  if (w < 1 || h < 1) return std::nullopt;
  const StretchKey key{static_cast<int>(w), static_cast<int>(h), m.xx, m.yy};
  // A plain picture at its own size needs no copy of its own.
  CachedCopy copy{static_cast<int>(x), static_cast<int>(y), image_, CGRectNull(), CGRectNull()};
  if (!isStretchable() && !keepsCopy(size(), CGSizeMake(w, h))) {
    if (stretched_.empty() && !scaledFromFile_) imagesWithCopies().push_back(weak_from_this());
    scaledFromFile_ = true;
    if (!scaledSource_) scaledSource_ = pixelsToScale();
    copy.picture = scaledSource_;
    copy.scaledTo = CGSizeMake(w, h);
    return copy;
  }
  CGRect opaqueMiddle = CGRectNull();
  if (isStretchable() || key.width != image_->width() || key.height != image_->height()) {
    auto it = stretched_.find(key);
    if (it == stretched_.end()) {
      // A few sizes per image are the rule (one per button or view size); anything beyond is a
      // caller animating the size, for whom keeping every step would only grow.
      if (stretched_.empty() && !scaledFromFile_)
        imagesWithCopies().push_back(weak_from_this());
      else if (stretched_.size() >= ::CGImage::kSizesOfOneScreen)
        stretched_.clear();
      it = stretched_.emplace(key, drawnAt(key)).first;
      // The copy is what gets drawn from now on; the file's bitmap behind it is read again only
      // if something asks for it. Behind a larger copy (a tile's face on a large screen) it is
      // smaller, but no more needed.
      image_->releasePixels();
    }
    it->second.drawnSinceTrim = true;
    copy.picture = it->second.picture;
    copy.clearMiddle = it->second.clearMiddle;
    opaqueMiddle = it->second.opaqueMiddle;
  }
  const CGImageRef& picture = copy.picture;
  // Decoded before it is asked whether it is opaque, for the same reason as in drawnAt.
  picture->surface();
  copy.solid = picture->isOpaque() ? CGRectMake(0, 0, picture->width(), picture->height()) : opaqueMiddle;
  return copy;
}

CGImageRef UIImage::pixelsToScale() const {
  // Decoded as for a copy: the alphas are what gets drawn, and the file's pixels go again.
  cairo_surface_t* const pixels = image_->pixelsForCopy();
  if (cairo_surface_t* alphas = blackAsAlphas(pixels)) {
    image_->releasePixels();
    return std::make_shared<::CGImage>(alphas);
  }
  // Asked for whole: they stay while the picture is drawn so.
  image_->surface();
  return image_;
}

bool UIImage::drawFromCache(cairo_t* cr, CGRect rect, CGFloat opacity) const {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const std::optional<CachedCopy> copy = cachedCopy(m, rect);
  if (!copy) return false;
  cairo_surface_t* const picture = copy->picture->surface();
  if (copy->scaledTo) {
    // Scaled from the file's pixels into the same device pixels a copy would have covered.
    cairo_identity_matrix(cr);
    paintScaled(cr, CGRectMake(copy->x, copy->y, copy->scaledTo->width, copy->scaledTo->height), image_->width(),
                image_->height(), picture, 0, opacity);
    cairo_set_matrix(cr, &m);
    return true;
  }
  // Device pixels from here on, whatever scale the tree is drawn at. The plain copy changes
  // nothing of the context but its matrix, which is put back without saving the whole state
  // (a falling board copies some forty pictures a frame).
  cairo_identity_matrix(cr);
  if (opacity < 1 || !PixelCopy::over(cr, picture, copy->x, copy->y, copy->clearMiddle, copy->solid)) {
    cairo_save(cr);
    const CGRect& middle = copy->clearMiddle;
    if (!CGRectIsNull(middle)) {
      // Only the part round the clear middle is copied.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_rectangle(cr, copy->x, copy->y, cairo_image_surface_get_width(picture),
                      cairo_image_surface_get_height(picture));
      cairo_rectangle(cr, copy->x + middle.origin.x, copy->y + middle.origin.y, middle.size.width,
                      middle.size.height);
      cairo_clip(cr);
    }
    cairo_set_source_surface(cr, picture, copy->x, copy->y);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
  }
  cairo_set_matrix(cr, &m);
  return true;
}

Data UIImagePNGRepresentation(const Ref<UIImage>& image) {
  if (!image) return {};
  const std::string png = image->CGImage()->pngData();
  return Data(png.begin(), png.end());
}

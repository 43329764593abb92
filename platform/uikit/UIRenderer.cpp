#include "UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CGImage.h"
#include "NSData.h"
#include "RoundedRectPath.h"
#include "WholeNumbers.h"
#include "UIGraphics.h"
#include "UIImage.h"
#include "UIView.h"

UIRenderer::UIRenderer(int width, int height) : width_(0), height_(0) { resize(width, height); }

UIRenderer::~UIRenderer() {
  if (surface_) cairo_surface_destroy(surface_);
}

void UIRenderer::resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Borrowed pixels are let go whatever the size: the window they belong to makes new ones on
  // a resize, maybe at the same address. The image made instead takes memory only where drawn.
  if (surface_ && !borrowed_ && width == width_ && height == height_) return;
  if (surface_) cairo_surface_destroy(surface_);
  borrowed_ = false;
  width_ = width;
  height_ = height;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  drawnOnce_ = false;
}

void UIRenderer::drawInto(unsigned char* pixels, int width, int height, int stride) {
  if (!pixels || width <= 0 || height <= 0) return;
  if (borrowed_ && cairo_image_surface_get_data(surface_) == pixels && width == width_ && height == height_ &&
      cairo_image_surface_get_stride(surface_) == stride)
    return;
  cairo_surface_t* target = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
  if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(target);
    return;
  }
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = target;
  borrowed_ = true;
  width_ = width;
  height_ = height;
  drawnOnce_ = false;
}

void UIRenderer::setClearColor(const CGColor& color) {
  if (color == clearColor_) return;
  clearColor_ = color;
  drawnOnce_ = false;
}

namespace {
// Calls `visit` on each subview that is not hidden, in order. Visiting may add or remove
// subviews (layout, custom drawing), so the list is read afresh at each step and the subview
// visited is held until the visit ends.
template <class Visit>
void forEachShownSubview(UIView& view, const Visit& visit) {
  for (std::size_t i = 0; i < view.subviews().size(); ++i) {
    if (view.subviews()[i]->isHidden()) continue;
    const Ref<UIView> child = view.subviews()[i];
    visit(*child);
  }
}
}  // namespace

std::vector<CGRect> UIRenderer::render(UIView& root) {
  // Layout runs before drawing, so that what it moves is part of this frame's areas.
  if (!root.isHidden()) root.layoutSubtreeIfNeeded();
  std::vector<CGRect> areas = root.takeDirtyRects();
  if (!drawnOnce_) areas.assign(1, CGRectMake(0, 0, width_, height_));
  const CGRect whole = CGRectMake(0, 0, width_, height_);
  std::vector<CGRect> visible;
  for (const CGRect& a : areas) {
    const CGRect r = CGRectIntersection(a, whole);
    if (!CGRectIsNull(r) && !CGRectIsEmpty(r)) visible.push_back(r);
  }
  if (!visible.empty()) drawSplit(root, visible);
  drawnOnce_ = true;
  return visible;
}

void UIRenderer::renderAll(UIView& root) {
  if (!root.isHidden()) root.layoutSubtreeIfNeeded();
  root.takeDirtyRects();
  drawTree(root, {CGRectMake(0, 0, width_, height_)});
  drawnOnce_ = true;
}

namespace {
// The same six numbers in the platform's order.
CGAffineTransform asTransform(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

bool isWholePixels(const CGRect& r) {
  return isNearlyWhole(r.origin.x) && isNearlyWhole(r.origin.y) && isNearlyWhole(r.size.width) &&
         isNearlyWhole(r.size.height);
}

// Whether a user-space rectangle paints every pixel of a device area in full: a rotated or
// skewed one leaves part-covered pixels along its edges.
bool coversArea(const CGAffineTransform& toDevice, const CGRect& r, const CGRect& area) {
  if (toDevice.b != 0 || toDevice.c != 0) return false;
  const CGRect box = CGRectApplyAffineTransform(r, toDevice);
  return box.origin.x <= area.origin.x + 1e-6 && box.origin.y <= area.origin.y + 1e-6 &&
         CGRectGetMaxX(box) >= CGRectGetMaxX(area) - 1e-6 && CGRectGetMaxY(box) >= CGRectGetMaxY(area) - 1e-6;
}

// Whether a view paints every point of its bounds opaque: an opaque background, or content
// that fills them.
bool paintsOpaque(const UIView& view) {
  const UIViewPresentation& p = view.presentation();
  return (p.backgroundColor && p.backgroundColor->alpha >= 1) || view.content().coversBounds;
}

bool hasVisibleSubviews(const UIView& view) {
  return std::any_of(view.subviews().begin(), view.subviews().end(),
                     [](const Ref<UIView>& v) { return !v->isHidden() && v->presentation().alpha > 0; });
}

// Whether the view's own drawing (its bounds, and what it draws past them) meets the area.
bool drawsInArea(const UIView& view, const CGAffineTransform& device, const CGRect& area) {
  return CGRectIntersectsRect(CGRectApplyAffineTransform(view.presentation().bounds, device), area) ||
         CGRectIntersectsRect(CGRectApplyAffineTransform(view.content().reach, device), area);
}

// drawRect: in a context of its own within the view's, saved round it only if it draws.
void drawCustom(UIView& view, CGContext& context, CGFloat opacity) {
  CGContext custom(context);
  custom.setAlpha(opacity);
  UIGraphicsPushContext(&custom);
  view.drawRect(view.presentation().bounds);
  UIGraphicsPopContext();
  if (custom.opened()) cairo_restore(custom.cairo());
}

void fillBackground(cairo_t* cr, const CGColor& c, const CALayer& layer, const CGRect& bounds, CGFloat opacity) {
  cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * opacity);
  addRoundedRectPath(cr, bounds, layer.cornerRadius());
  cairo_fill(cr);
}

void strokeBorder(cairo_t* cr, const CALayer& layer, const CGRect& bounds, CGFloat opacity) {
  const CGColor c = layer.borderColor();
  const CGFloat w = layer.borderWidth();
  cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * opacity);
  cairo_set_line_width(cr, w);
  addRoundedRectPath(cr, CGRectInset(bounds, w / 2, w / 2), std::max(0.0, layer.cornerRadius() - w / 2));
  cairo_stroke(cr);
}

// The device box of the shown, untransformed, opaque view that covers most of the area without
// covering it all, clipped by the ancestors that mask; null when none does.
void largestOpaquePart(const UIView& view, const CGAffineTransform& toDevice, CGRect limit, const CGRect& area,
                       CGRect& best) {
  const UIViewPresentation& p = view.presentation();
  if (view.isHidden() || p.alpha < 1) return;
  const CGAffineTransform m = CGAffineTransformConcat(view.presentedTransformToSuperview(), toDevice);
  if (m.b != 0 || m.c != 0) return;
  const CGRect box = CGRectIntersection(CGRectApplyAffineTransform(p.bounds, m), limit);
  if (CGRectIsNull(box) || !CGRectIntersectsRect(box, area)) return;
  if (paintsOpaque(view) && view.layer()->cornerRadius() <= 0) {
    // Whole pixels inside the box: only those are painted in full.
    const CGFloat x0 = std::ceil(box.origin.x - 1e-6), y0 = std::ceil(box.origin.y - 1e-6);
    const CGFloat x1 = std::floor(CGRectGetMaxX(box) + 1e-6), y1 = std::floor(CGRectGetMaxY(box) + 1e-6);
    const CGRect part = CGRectIntersection(CGRectMake(x0, y0, x1 - x0, y1 - y0), area);
    const auto size = [](const CGRect& r) { return CGRectIsNull(r) ? 0.0 : r.size.width * r.size.height; };
    if (!(part == area) && size(part) > size(best)) best = part;
  }
  if (view.layer()->masksToBounds()) limit = box;
  for (const Ref<UIView>& child : view.subviews()) largestOpaquePart(*child, m, limit, area, best);
}
}  // namespace

void UIRenderer::drawSplit(UIView& root, const std::vector<CGRect>& areas) {
  if (areas.size() != 1 || !isWholePixels(areas[0])) return drawTree(root, areas);
  const CGRect area = areas[0];
  // An area that one opaque view covers whole is drawn from that view up in one go: no split
  // draws less, and a falling board's area lies wholly on its well.
  const UIView* cover = findCover(root, CGAffineTransformIdentity, area);
  if (cover) return drawTree(root, areas, cover);
  CGRect part = CGRectNull();
  largestOpaquePart(root, CGAffineTransformIdentity, CGRectMake(0, 0, width_, height_), area, part);
  // Two goes cost a second walk of the tree: worth it only for most of the area.
  if (CGRectIsNull(part) || part.size.width * part.size.height * 2 < area.size.width * area.size.height)
    return drawTree(root, areas, cover);
  drawTree(root, {part});
  std::vector<CGRect> rest;
  for (const CGRect& piece : rectsAroundHole(area, part))
    if (piece.size.width > 0 && piece.size.height > 0) rest.push_back(piece);
  if (!rest.empty()) drawTree(root, rest);
}

void UIRenderer::drawTree(UIView& root, const std::vector<CGRect>& areas, std::optional<const UIView*> cover) {
  Pass pass;
  pass.cr = cairo_create(surface_);
  for (const CGRect& a : areas) {
    cairo_rectangle(pass.cr, a.origin.x, a.origin.y, a.size.width, a.size.height);
    pass.area = CGRectUnion(pass.area, a);
  }
  cairo_clip(pass.cr);
  // A part-covered pixel at the edge of an area mixes with what lies beneath; only whole
  // pixels can be painted over without it.
  if (!cover) cover = std::all_of(areas.begin(), areas.end(), isWholePixels)
                          ? findCover(root, CGAffineTransformIdentity, pass.area)
                          : nullptr;
  pass.cover = *cover;
  std::weak_ptr<const NSObject> coverDrawn;
  if (pass.cover) {
    coverDrawn = pass.cover->weak_from_this();
    for (Ref<UIView> v = pass.cover->superview(); v; v = v->superview()) pass.coverAncestors.push_back(v.get());
  }
  if (!pass.cover) {
    cairo_set_operator(pass.cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(pass.cr, clearColor_.red, clearColor_.green, clearColor_.blue, clearColor_.alpha);
    cairo_paint(pass.cr);
    cairo_set_operator(pass.cr, CAIRO_OPERATOR_OVER);
  }
  drawView(pass, root);
  cairo_destroy(pass.cr);
  // A picture's file tells by its header that the picture hides what lies beneath; one whose
  // pixels turn out unreadable as they are first drawn draws clear instead. Covered by such a
  // picture, the area is drawn again from beneath.
  if (const auto drawn = coverDrawn.lock(); drawn && !paintsOpaque(static_cast<const UIView&>(*drawn)))
    drawTree(root, areas, nullptr);
}

const UIView* UIRenderer::findCover(const UIView& view, const CGAffineTransform& toDevice, const CGRect& area) const {
  const UIViewPresentation& p = view.presentation();
  // A translucent view lets through what lies beneath, and so does all it holds.
  if (view.isHidden() || p.alpha < 1) return nullptr;
  const CALayer& layer = *view.layer();
  const CGAffineTransform m = CGAffineTransformConcat(view.presentedTransformToSuperview(), toDevice);
  // Nothing in a subtree whose box leaves part of the area out can cover it (a falling tile
  // and all it holds are passed over at once).
  if (!CGRectContainsRect(CGRectApplyAffineTransform(view.reach(), m), area)) return nullptr;
  // The box first: most views lie nowhere near covering the area, and asking whether a view's
  // content is opaque costs more than the box.
  const bool around = layer.cornerRadius() <= 0 && coversArea(m, p.bounds, area);
  const bool opaque = around && paintsOpaque(view);
  const bool covers = around && (opaque || layer.masksToBounds());
  // Subviews are clipped to a view that masks to its bounds: unless those cover the area, so
  // do none of them.
  if (layer.masksToBounds() && !covers) return nullptr;
  // The last cover drawn is the one wanted: what a view holds is drawn after the view, the
  // subviews in order, so they are searched from the last and the first found ends the search
  // (the views beneath a falling board's well are never looked at).
  const auto& subviews = view.subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
    if (const UIView* c = findCover(**it, m, area)) return c;
  return covers && opaque ? &view : nullptr;
}

void UIRenderer::drawView(Pass& pass, UIView& view) {
  const UIViewPresentation& p = view.presentation();
  if (view.isHidden() || p.alpha <= 0) return;
  // Before the cover is reached, only its ancestors are walked, and they draw nothing of
  // their own but their borders: the rest would all be painted over.
  bool beneathCover = false;
  if (pass.cover == &view) {
    pass.cover = nullptr;
  } else if (pass.cover) {
    if (std::find(pass.coverAncestors.begin(), pass.coverAncestors.end(), &view) == pass.coverAncestors.end()) return;
    beneathCover = true;
  }
  const Place place = placeOf(pass.cr, view);
  // Most of a frame's views lie outside the changed area: one whose box, with all it holds,
  // lies wholly outside is left at once.
  if (!CGRectIntersectsRect(CGRectApplyAffineTransform(view.reach(), place.device), pass.area)) return;
  const bool own = !beneathCover && drawsInArea(view, place.device, pass.area);
  const CALayer& layer = *view.layer();
  const bool background = p.backgroundColor && p.backgroundColor->alpha > 0;
  // A border lies over what the view holds, so an ancestor of the cover draws it too.
  if (p.alpha < 1 || layer.masksToBounds() || layer.borderWidth() > 0 || (own && background))
    drawDecorated(pass, view, place, own);
  else
    drawPlain(pass, view, place, own);
}

// Most of a frame's views draw nothing of their own (a panel, a tile holding its face) or one
// picture: what they hold is drawn with the context's matrix set and put back, and a context
// for their own drawing is set up only if they draw into it.
void UIRenderer::drawPlain(Pass& pass, UIView& view, const Place& place, bool own) {
  CGContext context(pass.cr, place.toSuperview);
  if (own) {
    drawCustom(view, context, 1);
    if (context.opened() || !copyPicture(pass.cr, view, place)) view.drawContent(&context, 1);
  }
  if (context.opened()) {
    drawSubviews(pass, view);
    cairo_restore(pass.cr);
    return;
  }
  cairo_set_matrix(pass.cr, &place.toDevice);
  drawSubviews(pass, view);
  cairo_set_matrix(pass.cr, &place.outer);
}

// A plain picture with nothing else of its view round it is drawn under the view's matrix set
// and put back, without a context of its own or a saved state: most of what a frame draws (a
// falling board's faces, its well, its shadow) is such pictures. The picture is copied
// straight onto the surface where cairo's clip allows it (UIImage::drawInRect).
bool UIRenderer::copyPicture(cairo_t* cr, const UIView& view, const Place& place) {
  if (!view.subviews().empty()) return false;
  const UIViewContent content = view.content();
  if (!content.picture) return false;
  cairo_set_matrix(cr, &place.toDevice);
  content.picture->drawInRect(cr, content.pictureRect, 1);
  cairo_set_matrix(cr, &place.outer);
  return true;
}

void UIRenderer::drawDecorated(Pass& pass, UIView& view, const Place& place, bool own) {
  const UIViewPresentation& p = view.presentation();
  const CALayer& layer = *view.layer();
  cairo_t* cr = pass.cr;
  cairo_save(cr);
  cairo_transform(cr, &place.toSuperview);
  // A translucent view with subviews is drawn into a group, so that its parts do not show
  // through one another, and the group is faded as one.
  const bool group = p.alpha < 1 && hasVisibleSubviews(view);
  const CGFloat opacity = group ? 1 : p.alpha;
  if (group) cairo_push_group(cr);
  if (layer.masksToBounds()) {
    addRoundedRectPath(cr, p.bounds, layer.cornerRadius());
    cairo_clip(cr);
  }
  if (own) {
    if (p.backgroundColor && p.backgroundColor->alpha > 0) fillBackground(cr, *p.backgroundColor, layer, p.bounds, opacity);
    CGContext context(cr);
    context.setAlpha(opacity);
    drawCustom(view, context, opacity);
    view.drawContent(&context, opacity);
  }
  drawSubviews(pass, view);
  if (CGRectIntersectsRect(CGRectApplyAffineTransform(p.bounds, place.device), pass.area) && layer.borderWidth() > 0)
    strokeBorder(cr, layer, p.bounds, opacity);
  if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, p.alpha);
  }
  cairo_restore(cr);
}

void UIRenderer::drawSubviews(Pass& pass, UIView& view) {
  forEachShownSubview(view, [&](UIView& child) { drawView(pass, child); });
}

UIRenderer::Place UIRenderer::placeOf(cairo_t* cr, const UIView& view) {
  Place place;
  const CGAffineTransform t = view.presentedTransformToSuperview();
  cairo_matrix_init(&place.toSuperview, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_get_matrix(cr, &place.outer);
  cairo_matrix_multiply(&place.toDevice, &place.toSuperview, &place.outer);
  place.device = asTransform(place.toDevice);
  return place;
}

CGColor UIRenderer::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  cairo_surface_flush(surface_);
  const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
  const double a = ((px >> 24) & 0xff) / 255.0;
  if (a == 0) return {};
  return {((px >> 16) & 0xff) / 255.0 / a, ((px >> 8) & 0xff) / 255.0 / a, (px & 0xff) / 255.0 / a, a};
}

bool UIRenderer::writePNG(const std::string& path) const {
  // Through the game's one writer, as every file it writes: whole or not at all.
  cairo_surface_flush(surface_);
  const std::string png = CGImage(cairo_surface_reference(surface_)).pngData();
  return !png.empty() && NSData::writeToFile_atomically(Data(png.begin(), png.end()), path, true);
}

bool UIRenderer::renderToPNG(UIView& root, int width, int height, const std::string& path) {
  UIRenderer renderer(width, height);
  renderer.renderAll(root);
  return renderer.writePNG(path);
}

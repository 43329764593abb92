#pragma once
// Draws a view tree with cairo into an image: the tree's root is placed by its own frame (its
// superview's coordinates are the image's pixels), so a scaled root draws scaled. Each view
// draws in this order: background (with the layer's corner radius), drawRect:, its own content
// (image, text), its subviews, then the layer's border. Alpha multiplies down the tree; a
// translucent view with subviews is drawn into a group first so that its parts do not show
// through one another.
//
// Only what changed is drawn again: render() takes the areas the tree marked since the last
// frame, clips to them, and skips drawing every view that lies outside. The image keeps the
// rest from the frames before. Nor is anything drawn beneath the last view that paints the
// whole area opaque (a full-screen background): it would all be painted over. An area that lies
// mostly on one opaque view without lying wholly on it is drawn in two goes, that view's part
// and the rest, so that the larger part is drawn from that view up.
#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "CGAffineTransform.h"
#include "CGColor.h"
#include "CGGeometry.h"

class UIView;

class UIRenderer {
 public:
  UIRenderer(int width, int height);
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Starts over at a new size; the next frame is drawn whole.
  void resize(int width, int height);
  // What shows where no view draws (transparent unless set).
  void setClearColor(const CGColor& color);

  // Draws what changed since the last frame (everything on the first); answers the areas drawn.
  std::vector<CGRect> render(UIView& root);
  // Draws the whole tree again, whatever changed.
  void renderAll(UIView& root);

  // The image drawn: premultiplied ARGB32, native byte order.
  cairo_surface_t* surface() const { return surface_; }
  // Straight (not premultiplied) colour of one pixel, components 0–1; clear outside the image.
  CGColor pixelAt(int x, int y) const;
  bool writePNG(const std::string& path) const;

  // Draws a tree into a PNG file of the given size in one go (tests, tools).
  static bool renderToPNG(UIView& root, int width, int height, const std::string& path);

 private:
  // Splits a single area along the opaque view that covers most of it (none: one go).
  void drawSplit(UIView& root, const std::vector<CGRect>& areas);
  // `cover`: what a search for the opaque view covering the areas whole already found (null:
  // none covers them); unset, drawTree searches.
  void drawTree(UIView& root, const std::vector<CGRect>& areas,
                std::optional<const UIView*> cover = std::nullopt);
  void drawView(cairo_t* cr, UIView& view, const CGRect& clip);
  const UIView* findCover(const UIView& view, const CGAffineTransform& toDevice, const CGRect& area) const;

  int width_;
  int height_;
  cairo_surface_t* surface_ = nullptr;
  CGColor clearColor_{0, 0, 0, 0};
  bool drawnOnce_ = false;
  // While drawing: the view that covers the area, until drawing reaches it.
  const UIView* cover_ = nullptr;
  std::vector<const UIView*> coverAncestors_;
  // While drawing: the clip, where it is one box of whole device pixels on the surface itself.
  std::optional<CGRect> deviceClip_;
};

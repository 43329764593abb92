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
  // Starts over at a new size, in an image of its own; the next frame is drawn whole.
  void resize(int width, int height);
  // Draws from now on into these pixels (premultiplied ARGB32, or the same with the alpha
  // byte ignored; rows of `stride` bytes), which the caller keeps: a window's own surface, so
  // that no frame of the renderer's own is held beside it. Other pixels than the last ones, or
  // another size, start over (the next frame is drawn whole); the same ones change nothing.
  void drawInto(unsigned char* pixels, int width, int height, int stride);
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
  // The image as a PNG file, written whole or not at all (NSData's atomic write).
  bool writePNG(const std::string& path) const;

  // Draws a tree into a PNG file of the given size in one go (tests, tools).
  static bool renderToPNG(UIView& root, int width, int height, const std::string& path);

 private:
  // What one pass over the tree carries from view to view.
  struct Pass {
    // Its clip is the pass's only clip: the areas, narrowed by each clipping view on the way
    // down, and pictures are copied inside what cairo answers for it.
    cairo_t* cr = nullptr;
    // The box of the areas drawn, in device pixels, which views are culled against. It is the
    // areas' box, not the clip's: a clipping view narrows only cairo's clip, so what lies inside
    // the areas but outside a clipping view is walked and cut by cairo. Asking cairo for its
    // clip's box at every view instead costs a tenth more of a game tick (bench/caches.md), so
    // the box is kept; it is set once per pass and nothing may narrow it.
    CGRect area = CGRectNull();
    // The view that covers the areas until drawing reaches it, and the views above it: beneath
    // it all is painted over, so only its ancestors are walked on the way to it.
    const UIView* cover = nullptr;
    std::vector<const UIView*> coverAncestors;
  };
  // Where a view lies: its own transform to its superview, the superview's space on the
  // device (the context's matrix when the view is reached) and its own.
  struct Place {
    cairo_matrix_t toSuperview, outer, toDevice;
    CGAffineTransform device;
  };

  // Splits a single area along the opaque view that covers most of it (none: one go).
  void drawSplit(UIView& root, const std::vector<CGRect>& areas);
  // `cover`: what a search for the opaque view covering the areas whole already found (null:
  // none covers them); unset, drawTree searches.
  void drawTree(UIView& root, const std::vector<CGRect>& areas,
                std::optional<const UIView*> cover = std::nullopt);
  const UIView* findCover(const UIView& view, const CGAffineTransform& toDevice, const CGRect& area) const;
  // A view takes one of these paths: left out (hidden, beneath the cover, or all it holds
  // outside the areas), drawn plainly (its matrix set and put back, its plain picture copied,
  // its state saved only if it draws something of its own), or drawn decorated (its state
  // saved for a background, a border, a clip or a fade).
  void drawView(Pass& pass, UIView& view);
  void drawPlain(Pass& pass, UIView& view, const Place& place, bool own);
  void drawDecorated(Pass& pass, UIView& view, const Place& place, bool own);
  static bool copyPicture(cairo_t* cr, const UIView& view, const Place& place);
  void drawSubviews(Pass& pass, UIView& view);
  static Place placeOf(cairo_t* cr, const UIView& view);

  int width_;
  int height_;
  cairo_surface_t* surface_ = nullptr;
  // Whether surface_ draws into pixels the caller keeps (drawInto).
  bool borrowed_ = false;
  CGColor clearColor_{0, 0, 0, 0};
  bool drawnOnce_ = false;
};

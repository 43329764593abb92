#pragma once
// Shows the renderer's image in an SDL window, the areas drawn again and nothing more. Where
// the video driver gives the window a surface of its own in the process's memory (X11 shares
// it with the server), the areas are copied there and only they are sent to the screen: a
// frame costs the copy of what changed, or no copy at all where the renderer draws straight into
// that surface (`canvas`): then the window's surface is the game's only full-window buffer, where
// a frame of its own beside it held a second one (33 MB at 3840 × 2160). Elsewhere the image goes through a streaming texture
// of the 2D renderer, which is drawn and presented whole.
//
// The window's surface is asked for without the renderer's help: a GPU texture behind it
// would draw the whole window on every frame, and under a software GL (a server without a
// GPU, a virtual desktop) that costs more than all the game's own drawing.
#include <cairo.h>

#include <vector>

#include "CGGeometry.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class WindowPresenter {
 public:
  explicit WindowPresenter(SDL_Window* window);
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Copies these areas of the image (premultiplied ARGB32, opaque) to the window and shows
  // them; `whole` shows the whole image. False when nothing could be shown.
  bool present(cairo_surface_t* image, const std::vector<CGRect>& areas, bool whole);
  // The window's own pixels, where a frame can be drawn straight into them: its surface, in
  // the image's layout (32 bits a pixel, alpha or none, rows of `stride` bytes). Null pixels
  // where the window has none such. Valid until the next call: a change of the window's size
  // makes a new surface, which this asks for afresh.
  struct Canvas {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
  };
  Canvas canvas();
  // Whether frames go through the window's own surface (false: the 2D renderer).
  bool usesWindowSurface() const { return !renderer_; }

 private:
  bool presentToSurface(cairo_surface_t* image, const std::vector<CGRect>& areas, bool whole);
  // Copies the image's areas into the window's surface.
  static bool copyAreas(cairo_surface_t* image, const std::vector<SDL_Rect>& rects, SDL_Surface* target);
  bool presentWithRenderer(cairo_surface_t* image, const std::vector<CGRect>& areas, bool whole);

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
};

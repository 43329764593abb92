#pragma once
// The yardstick of the drawing benchmarks: painting one screen-sized picture over the whole
// 1440 by 810 surface, the least a frame that changes everything can cost.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "UIImage.h"
#include "UIRenderer.h"

inline Ref<UIImage> solidImage(int w, int h, double r, double g, double b) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 2, 2, w - 4, h - 4);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return UIImage::imageWithCGImage(std::make_shared<CGImage>(s));
}

inline void BM_RenderFullScreenBlit(benchmark::State& state) {
  UIRenderer renderer(1440, 810);
  const auto image = solidImage(1440, 810, 0.1, 0.12, 0.2);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(renderer.surface());
    cairo_set_source_surface(cr, image->CGImage()->surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
}

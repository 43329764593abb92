#pragma once
#include "Canvas.h"
#include "Color.h"

// The workshop materials: brushed steel, bevelled rims, rivets, screws, welded seams and
// diamond tread plate. Every function draws in the canvas's point space.
class Metal {
public:
    // Rounded-rectangle path (radius 0 gives a plain rectangle).
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

    // Fills the current path with a vertical gradient of `base` and horizontal brush streaks;
    // the path is kept. `seed` varies the streaks between pictures.
    static void brushedFill(Canvas& c, Color base, double contrast = 0.22, unsigned seed = 1);
    // A raised plate: drop shadow, brushed face, light top edge and dark bottom edge.
    static void plate(Canvas& c, double x, double y, double w, double h, double r, Color base, unsigned seed = 1,
                      double shadow = 3);
    // A recessed well: dark inside with an inner shadow at the top and a lit lip below.
    static void well(Canvas& c, double x, double y, double w, double h, double r, Color inside = Color::rgb(0x0b0d0f));
    static void bevelStroke(Canvas& c, double x, double y, double w, double h, double r, double width, bool raised);
    static void rivet(Canvas& c, double x, double y, double radius, Color base = Color::rgb(0xb8c0c6));
    // A rivet's domed face without its shadow (for large discs that cast their own).
    static void disc(Canvas& c, double x, double y, double radius, Color base);
    static void screw(Canvas& c, double x, double y, double radius, double angle);
    // Rivets at the four corners of a rectangle, inset by `inset`.
    static void cornerRivets(Canvas& c, double x, double y, double w, double h, double inset, double radius);
    // A weld bead: overlapping ripples along a line, cooled to bronze.
    static void weldSeam(Canvas& c, double x0, double y0, double x1, double y1, double width, Color tint = Color::rgb(0x8c7a62));
    // Diamond tread pattern clipped to the current path (path kept).
    static void treadPattern(Canvas& c, double pitch, Color base);
    // Black and yellow warning stripes clipped to the current path (path kept).
    static void hazardStripes(Canvas& c, double width, double alpha);
};

#pragma once
#include "Canvas.h"
#include "TileKind.h"

// What a tutorial frame is made of: the dark board well, tiles at any position and size,
// the mouse pointer with its click ring, and the timing curves that move them.
class Stage {
public:
    static void background(Canvas& c);
    // A tile whose top-left corner is (x, y); `lift` raises it (drawn larger, with a deeper
    // shadow) while it is carried.
    static void tile(Canvas& c, TileKind kind, char letter, double x, double y, double size, double lift = 0,
                     bool wood = false);
    // The pointer with its tip at (x, y); `click` from 0 to 1 draws the expanding click ring.
    static void pointer(Canvas& c, double x, double y, double click = -1);
    // The selection outline round a group of tiles.
    static void groupOutline(Canvas& c, double x, double y, double w, double h);

    // Progress of `frame` through [start, end] as 0..1, eased in and out.
    static double ease(int frame, int start, int end);
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }
};

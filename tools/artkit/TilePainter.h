#pragma once
#include "Canvas.h"
#include "TileKind.h"

// Draws an 86-point board tile of one kind, with a capital letter or none (letter 0).
class TilePainter {
public:
    static void paint(Canvas& c, TileKind kind, char letter, bool woodBase = false);
    // Corner overlays that sit over a tile: Gigawatt bolt, planted mine, detonated mine.
    static void gigawattOverlay(Canvas& c);
    static void mineOverlay(Canvas& c);
    static void minedRedOverlay(Canvas& c);
    // One frame (1 to 7) of the weld seam running along the top edge of a tile; the other
    // edges are this one turned.
    static void weldEdge(Canvas& c, int frame, int edge);
};

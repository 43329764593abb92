#pragma once
#include "Canvas.h"
#include <functional>

// The seven tutorial films. Each draws frame `frame` (0-based) of its sequence; the films
// loop: each closes on its own opening picture, so the seam does not show.
// Where a film's scene stands inside its picture (points). The screens lay the picture in
// frames that reach past their panel or under their own text; the rest of the picture stays
// clear so that the text and the panel's edge show.
struct SceneArea {
    double x, y, width, height;
};

struct Film {
    const char* prefix;
    int frames;
    double width, height; // points: the picture, as large as the frame the screens lay it in
    SceneArea scene;
    std::function<void(Canvas&, int)> draw; // draws the scene on a canvas of the scene area's size
};

class Films {
public:
    static const Film* all(size_t& count);
};

#pragma once
#include "Canvas.h"
#include "TextStyle.h"
#include <string>

// Captions laid out by Pango and drawn as paths, so every effect (engraving, glow, outline)
// works on the real glyph shapes. Text is centred in its box and shrunk to fit it.
class Text {
public:
    static void draw(Canvas& c, const std::string& text, double x, double y, double w, double h, const TextStyle& style);
    // Adds the text's glyph outlines to the current path of `cr`, centred and fitted.
    static void path(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextStyle& style);
};

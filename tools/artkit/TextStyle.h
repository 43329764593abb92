#pragma once
#include "Color.h"
#include <string>

// How a caption is lettered: face, size in points, fill, and the optional outline, drop
// shadow, glow and engraving that give it the game's stamped-metal look.
struct TextStyle {
    std::string family = "Roboto Condensed";
    int weight = 700;            // Pango weight (400 regular, 700 bold, 900 black)
    double size = 20;            // points; shrunk to fit the box, never grown
    Color fill = Color::rgb(0xffffff);
    Color outline = Color::rgb(0x000000, 0);
    double outlineWidth = 0;
    double shadow = 0;           // drop shadow offset (blur follows it)
    Color shadowColor = Color::rgb(0x000000, 0.8);
    double glow = 0;             // glow radius, 0 for none
    Color glowColor = Color::rgb(0xffa22e);
    bool engraved = false;       // cut into the surface: dark inside, lit lower lip
    bool gradient = false;       // fill lightens toward the top
    double letterSpacing = 0;    // points between letters
    double stretchX = 1;         // horizontal stretch of the face (wide titles)
    double emboldenStroke = 0;   // thickens thin faces by stroking the glyphs too
};

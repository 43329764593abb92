/*
 * Keeps a colour as four doubles, meant to run from 0 to 1, and blends by unclamped linear
 * interpolation into a new colour.
 */
#pragma once
#include <cstdint>

// A straight (not premultiplied) RGBA colour with the few blends the painters need.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Color rgb(uint32_t hex, double alpha = 1.0)
    {
        return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
    }
    constexpr Color mix(const Color& o, double t) const
    {
        // Alpha is blended too.
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // Passing its own alpha keeps the opacity while the colour moves towards white.
    constexpr Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
    constexpr Color darker(double t) const { return mix({0, 0, 0, a}, t); }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

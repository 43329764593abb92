/*
 * Names the art's shared colours as compile-time constants, so that drawing code can refer to a
 * colour by its role and a change here reaches each place that uses the name. Being inline, the
 * constants can be included in many source files without clashing at link time.
 */
#pragma once
#include "Color.h"

// The one palette of the game's art: dark workshop steel, warm weld light, electric cyan.
namespace Palette {
// Color::rgb has to stay constexpr for these definitions to compile.
inline constexpr Color steel = Color::rgb(0x9aa3ab);
inline constexpr Color steelLight = Color::rgb(0xd4dade);
inline constexpr Color steelDark = Color::rgb(0x4a5157);
inline constexpr Color gunmetal = Color::rgb(0x2b3035);
inline constexpr Color wallDark = Color::rgb(0x15191c);
inline constexpr Color ink = Color::rgb(0x101214);
inline constexpr Color weld = Color::rgb(0xffa22e);
inline constexpr Color weldHot = Color::rgb(0xfff0b8);
inline constexpr Color electric = Color::rgb(0x39d6ff);
inline constexpr Color electricDeep = Color::rgb(0x0b7fc2);
inline constexpr Color red = Color::rgb(0xc0231c);
inline constexpr Color redDeep = Color::rgb(0x6e0f0b);
inline constexpr Color blue = Color::rgb(0x1f6fc4);
inline constexpr Color green = Color::rgb(0x3fae2a);
inline constexpr Color toxic = Color::rgb(0x8cff2e);
inline constexpr Color gold = Color::rgb(0xe8b84a);
inline constexpr Color copper = Color::rgb(0xc06a3a);
inline constexpr Color wood = Color::rgb(0xb98349);
inline constexpr Color white = Color::rgb(0xffffff);
inline constexpr Color black = Color::rgb(0x000000);
}

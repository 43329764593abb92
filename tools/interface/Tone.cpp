/*
 * Maps a colour word from the picture table to a fixed colour and hands back the caller's fallback
 * for a word the table lacks.
 */
#include "Tone.h"
#include "Palette.h"
#include <map>

Color Tone::named(const std::string& name, Color fallback)
{
    // Static, so the map is built once, on the first call.
    static const std::map<std::string, Color> table = {
        {"red", Color::rgb(0xb3261e)},   {"blue", Color::rgb(0x1f64b0)},     {"steel", Color::rgb(0x7d878f)},
        {"green", Color::rgb(0x2f8f2a)}, {"gold", Color::rgb(0xd9a030)},     {"copper", Palette::copper},
        {"dark", Color::rgb(0x33393f)},  {"toxic", Color::rgb(0x7ee02a)},    {"electric", Palette::electric},
        {"dim", Color::rgb(0x8a949c)},   {"unlit", Color::rgb(0x4a4f55)},    {"white", Palette::white},
        {"amber", Color::rgb(0xffc040)},
    };
    const auto it = table.find(name);
    return it == table.end() ? fallback : it->second;
}

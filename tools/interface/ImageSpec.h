#pragma once
#include <map>
#include <string>

// One picture to draw: its file name as the game asks for it, its size in points, its pixel
// density, the painter that draws it and that painter's arguments.
struct ImageSpec {
    std::string name;
    double width = 0, height = 0;
    double density = 2;
    std::string painter;
    std::map<std::string, std::string> args;

    std::string arg(const std::string& key, const std::string& fallback = "") const
    {
        const auto it = args.find(key);
        return it == args.end() ? fallback : it->second;
    }
    bool flag(const std::string& key) const { return arg(key) == "1"; }
    double number(const std::string& key, double fallback) const
    {
        const std::string v = arg(key);
        return v.empty() ? fallback : std::stod(v);
    }
    // The name the file is written under: density-2 pictures get the "@2x" twin name.
    std::string fileName() const
    {
        if (density == 1)
            return name;
        const auto dot = name.rfind('.');
        return name.substr(0, dot) + "@2x" + name.substr(dot);
    }
};

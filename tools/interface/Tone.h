#pragma once
#include "Color.h"
#include <string>

// The named colours the picture table may ask for ("red", "steel", "gold" ...).
class Tone {
public:
    static Color named(const std::string& name, Color fallback);
};

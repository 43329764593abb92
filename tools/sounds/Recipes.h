#pragma once
#include "Synth.h"
#include <string>
#include <vector>

// Every sound of the game by file name: how it is made and whether it loops.
struct Recipe {
    std::string name;
    bool loop;
    Signal (*make)();
};

class Recipes {
public:
    static const std::vector<Recipe>& effects();
    // The main-menu music: left and right channels of one seamless loop.
    static void music(Signal& left, Signal& right);
};

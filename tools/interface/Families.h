#pragma once
#include "RenderQueue.h"

// The numbered picture families: dial steps, level dividers, rank medals, the red-bordered
// button backgrounds, the Gigawatt bonus amounts and the swap awards.
class Families {
public:
    static void addAll(RenderQueue& q);
};

#pragma once
#include "ImageSpec.h"
#include <string>
#include <vector>

// Reads images.txt: one picture a line, "name | width | height | density | painter | args",
// args as "key=value; key=value" ("\n" in a value is a line break). Blank lines and lines
// starting with '#' are skipped.
class ImageTable {
public:
    // Throws std::runtime_error naming the line when a line is malformed.
    static std::vector<ImageSpec> read(const std::string& path);
    static ImageSpec parseLine(const std::string& line);
};

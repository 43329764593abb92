#pragma once
#include <string>

// The wave file that OpenAL Soft writes this program's mix to.
const std::string& soundTestMixFile();

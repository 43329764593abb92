#pragma once
// The economy's analytics pairs: "<name>_T" with the application delegate's count of special
// tiles on the board, "<name>_S" with its game scenario.
#include <string>

namespace EconomyAnalytics {
void logPair(const std::string& name);
}

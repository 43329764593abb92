#pragma once
// How the two-player screens write a player's Game Center alias: in capitals, letter by letter
// (an alias may hold any letters, not only ASCII), and cut to a number of letters where space
// is short, never inside one.
#include <cstddef>
#include <string>
#include <string_view>

namespace twoplayer {

// The alias in capitals, cut after `maxLetters` letters (no cut by default).
std::string shownName(std::string_view alias, std::size_t maxLetters = std::string::npos);

}  // namespace twoplayer

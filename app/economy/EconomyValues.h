#pragma once
// Reading the economy's stored values (user defaults, the account record), which may have been
// damaged or written by another version: a value of the wrong kind reads as absent, never as a
// crash. Numbers, booleans and numeric text (by its leading integer) read as numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Value.h"

namespace EconomyValues {
// Clamped into the 32-bit range; none for anything that is no number or numeric text.
std::optional<int> number(const Value& value);
// The leading integer of a text ("1500_Gigawatts" 1500, "  250" 250, "abc" 0), clamped.
int leadingInteger(const std::string& text);
// The strings of an array (other entries skipped); none when the value is no array.
std::optional<std::vector<std::string>> stringList(const Value& value);
Value arrayOf(const std::vector<std::string>& strings);
// a + b held to the 32-bit range.
int clampedSum(std::int64_t a, std::int64_t b);
// The most Gigawatts a stored balance can hold. Play pays tens a word and the largest pack
// 30,000: no player comes near it, and below it there is room for 38,000 of the largest packs
// before the 32-bit clamp, so no purchase added to a balance read back is lost to the clamp.
inline constexpr int kMaximumBalance = 1'000'000'000;
// A stored balance: number(), and none (logged) for one above kMaximumBalance, which only a
// hand could have written; a value of another kind is none too.
std::optional<int> balance(const Value& value);
}  // namespace EconomyValues

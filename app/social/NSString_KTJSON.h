#pragma once
// Reading a text as JSON in one call, with a reader made for the call. On failure the console
// gets the error trace and the answer is none.
#include <optional>
#include <string_view>

#include "Value.h"

// An object or an array.
std::optional<Value> JSONValue(std::string_view text);
// Any value.
std::optional<Value> JSONFragmentValue(std::string_view text);

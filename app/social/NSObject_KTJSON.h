#pragma once
// Writing any value as JSON in one call, with a writer made for the call. On failure the
// console gets the error trace and the answer is none.
#include <optional>
#include <string>

#include "Value.h"

// A dictionary or an array.
std::optional<std::string> JSONRepresentation(const Value& value);
// Any value.
std::optional<std::string> JSONFragment(const Value& value);

#pragma once
// Reads the JSON text of a reply into a value: a map or a list, or null for anything else (a
// bare value, broken text, nesting deeper than 512). It stands in until the game's own JSON
// reader takes this place; the reply mapping only needs "a map, a list or nothing".
#include <string_view>

#include "Value.h"

Value readReplyJson(std::string_view text);

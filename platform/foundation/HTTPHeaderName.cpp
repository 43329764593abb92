/*
 * Orders and matches header names by their lower-cased characters, so names differing only in case
 * are one key.
 */
#include "HTTPHeaderName.h"

#include <algorithm>
#include <cctype>

namespace {
// The cast is needed: tolower is undefined for the negative values a plain char can hold.
int lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }
}  // namespace

bool HTTPHeaderNameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lower(x) < lower(y); });
}

bool HTTPHeaderNameEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

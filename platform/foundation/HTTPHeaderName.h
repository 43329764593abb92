#pragma once
// HTTP header names compare without regard to case, as the protocol says: a look-up of "Etag"
// finds the "ETag" a server sent.
#include <string>
#include <string_view>

struct HTTPHeaderNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

bool HTTPHeaderNameEqual(std::string_view a, std::string_view b);

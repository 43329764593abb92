#pragma once
// Reading libplist trees safely, shared by the property-list and keyed-archive readers. Their
// bytes come from files that may be damaged and from the other player's device; libplist's
// binary parser trusts what it reads and recurses once per level, and fetching an array
// element by index costs more the further in it lies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <plist/plist.h>

namespace PlistReading {

// Checks the binary property list's header, trailer, offset table and every object's bounds,
// types and references before the bytes reach libplist: references must be in range and
// acyclic, containers nested no deeper than `maximumDepth`, and the tree that shared
// references would expand to no larger than a small multiple of the input nor than
// `maximumObjects` (the object table is held to that too, before anything else is read).
// False with a reason otherwise.
bool checkBinary(const std::uint8_t* bytes, std::size_t length, int maximumDepth, std::string* error,
                 std::uint64_t maximumObjects = UINT64_MAX);

// The elements of an array node in order, in one pass.
std::vector<plist_t> arrayItems(plist_t array);

}  // namespace PlistReading

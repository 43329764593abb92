#pragma once
// Checking binary property lists before anything reads them, for the property-list and
// keyed-archive readers and the lists taken apart (PlistObjects reads what passed). Their bytes
// come from files that may be damaged and from the other player's device.
#include <cstddef>
#include <cstdint>
#include <string>

namespace PlistReading {

// Checks the binary property list's header, trailer, offset table and every object's bounds,
// types and references before anything reads them: references must be in range and
// acyclic, containers nested no deeper than `maximumDepth`, and the tree that shared
// references would expand to no larger than a small multiple of the input nor than
// `maximumObjects` (the object table is held to that too, before anything else is read).
// False with a reason otherwise.
bool checkBinary(const std::uint8_t* bytes, std::size_t length, int maximumDepth, std::string* error,
                 std::uint64_t maximumObjects = UINT64_MAX);

}  // namespace PlistReading

#pragma once
// What the library exports: everything else in it is hidden, so its classes never meet a
// program's own classes of the same names.
#define CHIMEBOX_API __attribute__((visibility("default")))

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace chimebox {

// A sound file, named by a file URL ("file:///path") or a plain path.
using URL = std::shared_ptr<const std::string>;
// A whole sound file's bytes.
using Data = std::shared_ptr<const std::vector<std::uint8_t>>;
// An error as the platform hands them back through an out-parameter; this library never makes
// one and never writes such a parameter.
struct Error {
  std::string domain;
  long code = 0;
};
using ErrorRef = std::shared_ptr<Error>;

}  // namespace chimebox

// A reply body of the social network, as any server could send it: decoded as UTF-8, read by the
// JSON facade and mapped to a result or an error as the requests do; a result is written back
// and read again, as the game's JSON round trip would. Nothing may crash, hang or grow without
// bound, and the mapping must answer one of its few shapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "social/FBRequest.h"
#include "social/KTJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const Data body(bytes, bytes + size);
  Ref<NSError> error;
  const Value result = FBRequest::parseJsonResponse(body, &error);
  if (error && error->domain() != FBRequest::kErrorDomain) std::abort();
  if (!result.isNull() && !result.isDictionary() && !result.isArray()) std::abort();
  if (result.isDictionary() || result.isArray()) {
    auto json = KTJSON::create();
    const std::optional<std::string> text = json->stringWithObject(result);
    // What the reader made, the writer can write, and the reader reads back.
    if (text && !json->objectWithString(*text)) std::abort();
  }
  return 0;
}

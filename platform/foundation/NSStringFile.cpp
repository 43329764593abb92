#include "NSStringFile.h"

#include "NSData.h"

std::optional<std::string> NSString::stringWithContentsOfFile_encoding(const std::string& path,
                                                                       NSStringEncoding encoding) {
  const std::optional<Data> bytes = NSData::dataWithContentsOfFile(path);
  if (!bytes) return std::nullopt;
  return initWithBytes_length_encoding(bytes->data(), bytes->size(), encoding);
}

/*
 * Reads the whole file through NSData, at most `limit` bytes, then has
 * initWithBytes_length_encoding turn the bytes into text; nullopt comes from either step.
 */
#include "NSStringFile.h"

#include "NSData.h"

std::optional<std::string> NSString::stringWithContentsOfFile_encoding(const std::string& path,
                                                                       NSStringEncoding encoding, std::size_t limit) {
  const std::optional<Data> bytes = NSData::dataWithContentsOfFile(path, limit);
  if (!bytes) return std::nullopt;
  return initWithBytes_length_encoding(bytes->data(), bytes->size(), encoding);
}

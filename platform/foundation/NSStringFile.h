#pragma once
// NSString's file side: a text file read whole, its encoding checked, as
// stringWithContentsOfFile:encoding: does (the word lists are read as ASCII). It joins the other
// string operations in the NSString namespace.
#include <cstddef>
#include <optional>
#include <string>

#include "NSString.h"

namespace NSString {

// The text of the file; nullopt when the file is missing, unreadable, not a regular file or
// larger than `limit` bytes, or
// when its bytes are not valid in the encoding (ASCII: a byte above 0x7F; UTF-8: a malformed
// sequence).
std::optional<std::string> stringWithContentsOfFile_encoding(const std::string& path, NSStringEncoding encoding,
                                                             std::size_t limit);

}  // namespace NSString

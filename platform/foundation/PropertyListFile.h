#pragma once
// Property-list files: NSDictionary's and NSArray's dictionaryWithContentsOfFile: /
// arrayWithContentsOfFile: and writeToFile:atomically:. Reading takes binary or XML; a missing
// file answers null, a damaged one null too and is reported on stderr.
#include <optional>
#include <string>

#include "Value.h"

class PropertyListFile {
 public:
  // The file's property list; none when the file is missing (error then empty), or refused by
  // the reader (FileContents: not a regular file, unreadable, over the property lists' limit)
  // or damaged (error then says why).
  static std::optional<Value> propertyListWithContentsOfFile(const std::string& path, std::string* error = nullptr);

  // The file's root dictionary (or array); null when there is none or the root is of another kind.
  static Value dictionaryWithContentsOfFile(const std::string& path);
  static Value arrayWithContentsOfFile(const std::string& path);

  // Writes the value as an XML property list, as the platform's collections write themselves;
  // fails for a value that a property list cannot hold (see NSPropertyListSerialization).
  static bool writeToFile_atomically(const Value& plist, const std::string& path, bool atomically);
};

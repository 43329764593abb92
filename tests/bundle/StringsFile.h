#pragma once
#include <map>
#include <string>

// A reader of the platform's strings-file syntax ("key" = "value"; with /* */ and //
// comments and backslash escapes), strict enough to catch a broken table.
class StringsFile {
public:
    // Throws std::runtime_error with the line number on malformed input or a repeated key.
    static std::map<std::string, std::string> parse(const std::string& text);
    // The format specifiers of a value in order ("%@", "%s", "%i", "%d"; "%%" is skipped).
    // Returns false if the value has a '%' that starts no known specifier.
    static bool specifiers(const std::string& value, std::string& joined);
};

#pragma once
#include <filesystem>
#include <string>

// Writes generated files so that a build which changes nothing touches nothing: a file whose
// bytes are already on disk keeps its time stamp.
class OutputFile {
public:
    // Returns false (with a message on stderr) when the file cannot be written.
    static bool writeIfChanged(const std::filesystem::path& path, const std::string& bytes);
};

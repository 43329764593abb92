/*
 * Compares the new bytes with the file on disk and replaces it through a temporary file only when
 * they differ.
 */
#include "OutputFile.h"
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

bool OutputFile::writeIfChanged(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code ec;
    // A missing file is reported through ec instead of an exception, and a different size saves
    // reading the old bytes.
    if (std::filesystem::file_size(path, ec) == bytes.size() && !ec) {
        std::ifstream in(path, std::ios::binary);
        const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes)
            return true;
    }
    std::filesystem::create_directories(path.parent_path(), ec);
    // Write beside the target and rename, so an interrupted build never leaves half a file.
    const auto tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    // The stream's block has ended, so the file is closed before it is renamed over the target.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

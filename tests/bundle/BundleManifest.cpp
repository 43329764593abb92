/*
 * Reads the tab-separated manifest tables from the source tree into records for the bundle tests.
 * Both readers take their lines from one helper, which drops blank lines and # comments, and split
 * them with another. Nothing is cached, so each call reads its table again, and an unreadable
 * table throws.
 */
#include "BundleManifest.h"
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
// Empty fields between tabs are kept, but one after a final tab is not: "a\t\tb" gives three
// fields, "a\t" only one. Callers therefore check the size before reading optional fields.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        out.push_back(field);
    return out;
}

std::vector<std::string> dataLines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}
}

std::filesystem::path BundleManifest::sourceRoot()
{
    return std::filesystem::path(VORLIX_TEST_DATA_DIR).parent_path().parent_path();
}

std::filesystem::path BundleManifest::bundleDir() { return VORLIX_BUNDLE_DIR; }

std::vector<ManifestFile> BundleManifest::files()
{
    std::vector<ManifestFile> out;
    for (const auto& line : dataLines(sourceRoot() / "resources/manifest/names.txt")) {
        const auto f = splitTabs(line);
        ManifestFile m;
        m.name = f.at(0);
        m.kind = f.at(1);
        // The third field is either the word "loop" or a width; a loop must not reach stoi, which
        // throws on text.
        m.loop = f.size() > 2 && f[2] == "loop";
        if (f.size() > 2 && !f[2].empty() && !m.loop)
            m.width = std::stoi(f[2]);
        if (f.size() > 3 && !f[3].empty())
            m.height = std::stoi(f[3]);
        out.push_back(m);
    }
    return out;
}

std::vector<ManifestKey> BundleManifest::keys()
{
    std::vector<ManifestKey> out;
    for (const auto& line : dataLines(sourceRoot() / "resources/manifest/strings.txt")) {
        const auto f = splitTabs(line);
        ManifestKey k;
        k.key = f.at(0);
        k.bg = f.at(1) == "BG";
        k.format = f.at(2) == "format";
        if (f.size() > 3) {
            std::istringstream in(f[3]);
            std::string spec;
            while (in >> spec)
                k.specifiers.push_back(spec);
        }
        out.push_back(k);
    }
    return out;
}

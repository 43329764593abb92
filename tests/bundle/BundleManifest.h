#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The bundle check's copy of the manifest (resources/manifest/): every generated file with
// what is expected of it, and every localized key with its look-up and format specifiers.
struct ManifestFile {
    std::string name;
    std::string kind; // pixels, aspect, width, max, any, caf, mp3, plist, text
    int width = 0, height = 0;
    bool loop = false; // a sound that repeats: its end must run into its start
};

struct ManifestKey {
    std::string key;
    bool bg = false;     // looked up through the "_mac" step
    bool format = false; // used as a format string
    std::vector<std::string> specifiers;
};

class BundleManifest {
public:
    static std::filesystem::path sourceRoot();
    static std::filesystem::path bundleDir();
    static std::vector<ManifestFile> files();
    static std::vector<ManifestKey> keys();
};

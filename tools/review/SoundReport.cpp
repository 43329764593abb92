// Writes one line per sound of the bundle: length, channels, peak (dBFS), the levels of the
// first and last millisecond, whether the game loops it and, for loops, how the jump from the
// last sample back to the first compares with the rare large steps inside the sound (at most
// 1.0 means the seam is as smooth as the sound itself). The last column names what a listener
// would hear as a fault: clipping, a click at a one-shot's start or end, a jump at a seam.
//   vorlix_sound_report_tool BUNDLE_DIR REPORT_FILE
#include "Recipes.h"
#include <sndfile.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The menu music is not in the effect table; it loops too.
bool loops(const std::string& name)
{
    if (name == "homescreen.mp3")
        return true;
    for (const auto& r : Recipes::effects())
        if (r.name == name)
            return r.loop;
    return false;
}

double db(float v) { return v > 0 ? 20 * std::log10(v) : -120.0; }

// Seam jump over the 99.9th percentile of the sample-to-sample steps, worst channel.
double seamRatio(const std::vector<float>& s, int channels)
{
    const size_t ch = static_cast<size_t>(channels), n = s.size() / ch;
    double worst = 0;
    for (size_t c = 0; c < ch && n > 1; ++c) {
        std::vector<float> steps;
        for (size_t i = 1; i < n; ++i)
            steps.push_back(std::fabs(s[i * ch + c] - s[(i - 1) * ch + c]));
        auto rare = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
        std::nth_element(steps.begin(), rare, steps.end());
        const double seam = std::fabs(s[c] - s[(n - 1) * ch + c]);
        worst = std::max(worst, *rare > 0 ? seam / *rare : seam > 0 ? 1e9 : 0.0);
    }
    return worst;
}
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BUNDLE_DIR REPORT_FILE\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(argv[1]))
        if (e.path().extension() == ".caf" || e.path().extension() == ".mp3")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::ofstream out(argv[2]);
    char line[512];
    std::snprintf(line, sizeof line, "%-30s %7s %2s %6s %6s %6s %4s %6s  %s\n", "file", "seconds", "ch", "peak", "head",
                  "tail", "loop", "seam", "heard");
    out << line;
    int unreadable = 0, faulty = 0;
    for (const auto& f : files) {
        SF_INFO info{};
        SNDFILE* sf = sf_open(f.c_str(), SFM_READ, &info);
        if (!sf) {
            out << f.filename().string() << ": cannot read: " << sf_strerror(nullptr) << "\n";
            ++unreadable;
            continue;
        }
        std::vector<float> s(static_cast<size_t>(info.frames) * info.channels);
        const sf_count_t got = sf_readf_float(sf, s.data(), info.frames);
        sf_close(sf);
        s.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0)) * info.channels);
        if (s.empty())
            continue;
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        const size_t edge = std::min<size_t>(s.size(), static_cast<size_t>(info.samplerate / 1000) * info.channels);
        float head = 0, tail = 0;
        for (size_t i = 0; i < edge; ++i) {
            head = std::max(head, std::fabs(s[i]));
            tail = std::max(tail, std::fabs(s[s.size() - 1 - i]));
        }
        const bool loop = loops(f.filename().string());
        const double seam = loop ? seamRatio(s, info.channels) : 0;
        std::string heard;
        if (peak >= 0.99f)
            heard += "clips ";
        if (!loop && std::fabs(s.front()) >= 0.01f)
            heard += "click-at-start ";
        if (!loop && std::fabs(s.back()) >= 0.01f)
            heard += "click-at-end ";
        if (loop && seam > 1)
            heard += "jump-at-seam ";
        faulty += !heard.empty();
        std::snprintf(line, sizeof line, "%-30s %7.3f %2d %6.1f %6.1f %6.1f %4s %6s  %s\n", f.filename().c_str(),
                      double(got) / info.samplerate, info.channels, db(peak), db(head), db(tail), loop ? "yes" : "no",
                      loop ? std::to_string(seam).substr(0, 5).c_str() : "-", heard.empty() ? "clean" : heard.c_str());
        out << line;
    }
    std::printf("%zu sounds reported in %s, %d with faults\n", files.size(), argv[2], faulty);
    return unreadable == 0 ? 0 : 1;
}

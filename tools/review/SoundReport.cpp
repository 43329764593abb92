// Writes one line per sound of the bundle: length, channels, rate, peak (dBFS), the levels
// of the first and last milliseconds (a click shows as a loud edge) and, for loops, the jump
// between the last and the first sample.
//   vorlix_sound_report BUNDLE_DIR REPORT_FILE
#include <sndfile.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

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
    std::snprintf(line, sizeof line, "%-34s %7s %2s %6s %7s %7s %7s %8s\n", "file", "seconds", "ch", "rate", "peak",
                  "head", "tail", "seam");
    out << line;
    int bad = 0;
    for (const auto& f : files) {
        SF_INFO info{};
        SNDFILE* sf = sf_open(f.c_str(), SFM_READ, &info);
        if (!sf) {
            out << f.filename().string() << ": cannot read: " << sf_strerror(nullptr) << "\n";
            ++bad;
            continue;
        }
        std::vector<float> s(static_cast<size_t>(info.frames) * info.channels);
        const sf_count_t got = sf_readf_float(sf, s.data(), info.frames);
        sf_close(sf);
        s.resize(static_cast<size_t>(got) * info.channels);
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        const size_t edge = std::min<size_t>(s.size(), static_cast<size_t>(info.samplerate / 1000) * info.channels);
        float head = 0, tail = 0;
        for (size_t i = 0; i < edge; ++i) {
            head = std::max(head, std::fabs(s[i]));
            tail = std::max(tail, std::fabs(s[s.size() - 1 - i]));
        }
        const float seam = s.size() >= 2 ? std::fabs(s.back() - s.front()) : 0;
        auto db = [](float v) { return v > 0 ? 20 * std::log10(v) : -120.0; };
        std::snprintf(line, sizeof line, "%-34s %7.3f %2d %6d %7.1f %7.1f %7.1f %8.4f\n", f.filename().c_str(),
                      double(got) / info.samplerate, info.channels, info.samplerate, db(peak), db(head), db(tail), seam);
        out << line;
    }
    std::printf("%zu sounds reported in %s\n", files.size(), argv[2]);
    return bad == 0 ? 0 : 1;
}

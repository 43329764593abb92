// Synthesises every sound of the bundle into the folder given as the argument.
#include "OutputFile.h"
#include "Recipes.h"
#include <sndfile.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
// libsndfile writes through these callbacks into memory, so the file on disk is only
// replaced when its bytes change.
struct MemoryFile {
    std::string bytes;
    sf_count_t pos = 0;
};

sf_count_t vfLength(void* u) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(u)->bytes.size()); }
// Clamped at the start but not at the end: a position past the end is allowed, and a later write
// fills the gap with zeros.
sf_count_t vfSeek(sf_count_t offset, int whence, void* u)
{
    auto* f = static_cast<MemoryFile*>(u);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : static_cast<sf_count_t>(f->bytes.size());
    f->pos = std::max<sf_count_t>(0, base + offset);
    return f->pos;
}
sf_count_t vfRead(void* ptr, sf_count_t count, void* u)
{
    auto* f = static_cast<MemoryFile*>(u);
    // A position at or past the end gives a count of 0, which reports end of file.
    const sf_count_t n = std::clamp<sf_count_t>(static_cast<sf_count_t>(f->bytes.size()) - f->pos, 0, count);
    std::copy_n(f->bytes.data() + f->pos, n, static_cast<char*>(ptr));
    f->pos += n;
    return n;
}
// Overwrites in place and grows the buffer only when the write runs past its end, so going back to
// update a header keeps the audio after it.
sf_count_t vfWrite(const void* ptr, sf_count_t count, void* u)
{
    auto* f = static_cast<MemoryFile*>(u);
    if (f->pos + count > static_cast<sf_count_t>(f->bytes.size()))
        f->bytes.resize(static_cast<size_t>(f->pos + count));
    std::copy_n(static_cast<const char*>(ptr), count, f->bytes.data() + f->pos);
    f->pos += count;
    return count;
}
sf_count_t vfTell(void* u) { return static_cast<MemoryFile*>(u)->pos; }

bool encode(const std::filesystem::path& path, int format, const std::vector<float>& interleaved, int channels)
{
    SF_VIRTUAL_IO io{vfLength, vfSeek, vfRead, vfWrite, vfTell};
    MemoryFile mem;
    SF_INFO info{};
    info.samplerate = Synth::kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &mem);
    if (!sf) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // A frame is one sample per channel, so a stereo buffer of 200 floats holds 100 frames.
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / channels);
    const bool ok = sf_writef_float(sf, interleaved.data(), frames) == frames;
    // Closing completes the header and flushes what the encoder still holds, all through the
    // callbacks into mem. The bytes are complete only after this, so it must come before they are
    // compared or written.
    sf_close(sf);
    return ok && OutputFile::writeIfChanged(path, mem.bytes);
}

bool writeMusic(const std::filesystem::path& out)
{
    Signal left, right;
    Recipes::music(left, right);
    Synth::finishLoop(left, 0.85);
    Synth::finishLoop(right, 0.85);
    // The length comes from the left channel, so the right one must be at least as long or the
    // loop reads past its end.
    std::vector<float> stereo(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        stereo[2 * i] = left[i];
        stereo[2 * i + 1] = right[i];
    }
    SF_INFO probe{};
    probe.samplerate = Synth::kRate;
    probe.channels = 2;
    probe.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    // Asks whether this build of the library supports the format, so that a missing MP3 encoder
    // gets a clear message before encoding starts.
    if (!sf_format_check(&probe)) {
        std::fprintf(stderr, "this libsndfile cannot write MP3 (it needs 1.1 or later with MPEG support)\n");
        return false;
    }
    return encode(out / "homescreen.mp3", probe.format, stereo, 2);
}
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUNDLE_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const auto& recipes = Recipes::effects();
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, and a worker stops when its
        // index reaches the list size. Two recipes can run at once alongside the music, so the
        // make functions must not share unguarded state.
        for (size_t i = next++; i < recipes.size(); i = next++) {
            Signal s = recipes[i].make();
            if (recipes[i].loop)
                Synth::finishLoop(s, 0.7);
            else
                Synth::finishOneShot(s, 0.85);
            // A failed file is only counted, and the worker goes on with the rest.
            if (!encode(out / recipes[i].name, SF_FORMAT_CAF | SF_FORMAT_PCM_16, s, 1))
                ++failures;
        }
    };
    std::thread music([&] {
        if (!writeMusic(out))
            ++failures;
    });
    std::thread helper(worker);
    worker();
    // Both joins must come before the result is read: the threads hold references to these locals
    // and may still add failures.
    helper.join();
    music.join();
    return failures == 0 ? 0 : 1;
}

// The built bundle holds every file the manifest names, in the format and size the game
// expects: pictures decode at their size or aspect, sounds decode and are neither silent nor
// clipped, and the property lists read.
#include "BundleManifest.h"
#include <cairo.h>
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <sndfile.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;

namespace {
// Pictures that the game scales into a frame may be present as their "@2x" twin instead;
// pictures shown at their own size, and those loaded by a path with a folder, may not.
fs::path resolve(const ManifestFile& f)
{
    const fs::path plain = BundleManifest::bundleDir() / f.name;
    const bool exactOnly = f.kind == "pixels" || f.kind == "max" || f.name.find('/') != std::string::npos;
    if (fs::exists(plain) || exactOnly || plain.extension() != ".png")
        return plain;
    const auto dot = f.name.rfind('.');
    return BundleManifest::bundleDir() / (f.name.substr(0, dot) + "@2x" + f.name.substr(dot));
}

struct Png {
    int width = 0, height = 0;
    bool ok = false;
    // Whether the file has an alpha channel, and whether any pixel is less than opaque.
    bool alphaChannel = false, translucent = false;
};

Png decode(const fs::path& path)
{
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    Png p;
    p.ok = cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS;
    if (p.ok) {
        p.width = cairo_image_surface_get_width(s.get());
        p.height = cairo_image_surface_get_height(s.get());
        p.alphaChannel = cairo_image_surface_get_format(s.get()) == CAIRO_FORMAT_ARGB32;
        const unsigned char* data = cairo_image_surface_get_data(s.get());
        const int stride = cairo_image_surface_get_stride(s.get());
        for (int y = 0; p.alphaChannel && !p.translucent && y < p.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            p.translucent = std::any_of(row, row + p.width, [](uint32_t pixel) { return pixel >> 24 != 0xff; });
        }
    }
    return p;
}

plist_t readPlist(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    return root;
}

uint64_t integerOf(plist_t dict, const char* key)
{
    plist_t node = plist_dict_get_item(dict, key);
    uint64_t v = 0;
    if (node && plist_get_node_type(node) == PLIST_UINT)
        plist_get_uint_val(node, &v);
    return v;
}
}

TEST(BundleContents, EveryManifestFileExists)
{
    const auto files = BundleManifest::files();
    ASSERT_GT(files.size(), 1400u);
    std::vector<std::string> missing;
    for (const auto& f : files)
        if (!fs::is_regular_file(resolve(f)))
            missing.push_back(f.name);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

TEST(BundleContents, PicturesDecodeWithTheirSizeOrAspect)
{
    int checked = 0;
    for (const auto& f : BundleManifest::files()) {
        if (f.name.size() < 4 || f.name.compare(f.name.size() - 4, 4, ".png") != 0)
            continue;
        const Png p = decode(resolve(f));
        ASSERT_TRUE(p.ok) << f.name << " does not decode";
        // The game takes a picture with an alpha channel for translucent without decoding it,
        // so an opaque one must be written without.
        EXPECT_EQ(p.alphaChannel, p.translucent) << f.name << " has an alpha channel and no translucent pixel";
        ++checked;
        if (f.kind == "pixels") {
            EXPECT_EQ(p.width, f.width) << f.name;
            EXPECT_EQ(p.height, f.height) << f.name;
        } else if (f.kind == "aspect") {
            // Rounding to whole pixels moves the aspect by well under 3 %.
            const double want = double(f.width) / f.height, got = double(p.width) / p.height;
            EXPECT_NEAR(got / want, 1.0, 0.03) << f.name << " is " << p.width << "x" << p.height;
        } else if (f.kind == "width") {
            EXPECT_EQ(p.width, f.width) << f.name;
        } else if (f.kind == "max") {
            EXPECT_LE(p.width, f.width) << f.name;
            EXPECT_LE(p.height, f.height) << f.name;
        }
    }
    EXPECT_GT(checked, 1300);
}

namespace {
struct Sound {
    SF_INFO info{};
    std::vector<float> samples; // interleaved
};

Sound readSound(const fs::path& path)
{
    Sound s;
    SNDFILE* sf = sf_open(path.c_str(), SFM_READ, &s.info);
    if (!sf)
        return s;
    s.samples.resize(static_cast<size_t>(s.info.frames) * s.info.channels);
    const sf_count_t got = sf_readf_float(sf, s.samples.data(), s.info.frames);
    sf_close(sf);
    s.samples.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0)) * s.info.channels);
    return s;
}

// How far the signal of one channel moves from one sample to the next: the rare largest
// steps inside the sound (the 99.9th percentile), and the step from the last sample back to
// the first, which a looping player makes at every repeat.
struct Steps {
    float rareInside = 0, seam = 0;
};

Steps stepsOf(const Sound& s, int channel)
{
    const size_t ch = static_cast<size_t>(s.info.channels), n = s.samples.size() / ch;
    std::vector<float> steps;
    for (size_t i = 1; i < n; ++i)
        steps.push_back(std::fabs(s.samples[i * ch + channel] - s.samples[(i - 1) * ch + channel]));
    Steps out;
    auto rare = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), rare, steps.end());
    out.rareInside = *rare;
    out.seam = std::fabs(s.samples[channel] - s.samples[(n - 1) * ch + channel]);
    return out;
}
}

TEST(BundleContents, SoundsDecodeAudiblyAndBelowFullScale)
{
    for (const auto& f : BundleManifest::files()) {
        if (f.kind != "caf" && f.kind != "mp3")
            continue;
        const Sound s = readSound(resolve(f));
        ASSERT_FALSE(s.samples.empty()) << f.name << ": " << sf_strerror(nullptr);
        if (f.kind == "caf") {
            EXPECT_EQ(s.info.format, SF_FORMAT_CAF | SF_FORMAT_PCM_16) << f.name;
            EXPECT_EQ(s.info.channels, 1) << f.name;
        } else {
            EXPECT_EQ(s.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG) << f.name;
            EXPECT_EQ(s.info.channels, 2) << f.name;
        }
        EXPECT_EQ(s.info.samplerate, 44100) << f.name;
        float peak = 0;
        for (float v : s.samples)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05f) << f.name << " is (nearly) silent";
        EXPECT_LT(peak, 0.99f) << f.name << " reaches full scale";
    }
}

// A one-shot starts and ends at rest (a sound that starts or stops mid-swing clicks); a loop
// comes round from its end to its start with no bigger jump than it makes inside.
TEST(BundleContents, SoundsHaveNoClicksAtTheirEdgesOrSeams)
{
    int loops = 0;
    for (const auto& f : BundleManifest::files()) {
        if (f.kind != "caf" && f.kind != "mp3")
            continue;
        const Sound s = readSound(resolve(f));
        ASSERT_FALSE(s.samples.empty()) << f.name;
        for (int ch = 0; ch < s.info.channels; ++ch) {
            if (f.loop) {
                const Steps st = stepsOf(s, ch);
                EXPECT_LE(st.seam, st.rareInside) << f.name << " jumps at its loop seam";
            } else {
                EXPECT_LT(std::fabs(s.samples[ch]), 0.01f) << f.name << " starts with a click";
                EXPECT_LT(std::fabs(s.samples[s.samples.size() - s.info.channels + ch]), 0.01f)
                    << f.name << " ends with a click";
            }
        }
        loops += f.loop;
    }
    EXPECT_GT(loops, 0) << "the manifest marks no sound as a loop";
}

TEST(BundleContents, SpriteSheetFramesLieInsideTheSheet)
{
    const Png sheet = decode(BundleManifest::bundleDir() / "avatar-default-spritesheet@2x.png");
    ASSERT_TRUE(sheet.ok);
    plist_t root = readPlist(BundleManifest::bundleDir() / "avatar-default-spritesheet-coordinates@2x.plist");
    ASSERT_NE(root, nullptr);
    plist_t frames = plist_dict_get_item(root, "frames");
    ASSERT_NE(frames, nullptr);
    const std::string chars = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (char c : chars) {
        const std::string name = std::string("avatar-default-") + c + "@2x.png";
        plist_t frame = plist_dict_get_item(frames, name.c_str());
        ASSERT_NE(frame, nullptr) << name;
        const uint64_t x = integerOf(frame, "x"), y = integerOf(frame, "y");
        const uint64_t w = integerOf(frame, "width"), h = integerOf(frame, "height");
        EXPECT_GT(w, 0u) << name;
        EXPECT_GT(h, 0u) << name;
        EXPECT_LE(x + w, static_cast<uint64_t>(sheet.width)) << name;
        EXPECT_LE(y + h, static_cast<uint64_t>(sheet.height)) << name;
    }
    plist_free(root);
}

TEST(BundleContents, StoreListAndInformationValuesRead)
{
    plist_t store = readPlist(BundleManifest::bundleDir() / "storeKitConfigs.plist");
    ASSERT_NE(store, nullptr);
    plist_t consumables = plist_dict_get_item(store, "Consumables");
    ASSERT_NE(consumables, nullptr);
    for (int row = 1; row <= 5; ++row) {
        const std::string id = std::to_string(row) + "_Gigawatts_Mac";
        EXPECT_NE(plist_dict_get_item(consumables, id.c_str()), nullptr) << id;
    }
    plist_free(store);

    plist_t info = readPlist(BundleManifest::bundleDir() / "Info.plist");
    ASSERT_NE(info, nullptr);
    plist_t version = plist_dict_get_item(info, "CFBundleVersion");
    ASSERT_NE(version, nullptr);
    char* text = nullptr;
    plist_get_string_val(version, &text);
    ASSERT_NE(text, nullptr);
    // Read as a number by skipping the full stops: digits and stops only; the build's version.
    EXPECT_EQ(std::string(text).find_first_not_of("0123456789."), std::string::npos) << text;
    EXPECT_STREQ(text, VORLIX_BUNDLE_VERSION);
    free(text);
    plist_free(info);
}

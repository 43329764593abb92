// The built bundle holds every file the manifest names, in the format and size the game
// expects: pictures decode at their size or aspect, sounds decode and are neither silent nor
// clipped, and the property lists read.
#include "BundleManifest.h"
#include <cairo.h>
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <sndfile.h>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;

namespace {
// Pictures that the game scales into a frame may be present as their "@2x" twin instead.
fs::path resolve(const ManifestFile& f)
{
    const fs::path plain = BundleManifest::bundleDir() / f.name;
    if (fs::exists(plain) || f.kind == "pixels" || f.kind == "caf" || f.kind == "mp3" || f.kind == "plist")
        return plain;
    const auto dot = f.name.rfind('.');
    return BundleManifest::bundleDir() / (f.name.substr(0, dot) + "@2x" + f.name.substr(dot));
}

struct Png {
    int width = 0, height = 0;
    bool ok = false;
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

TEST(BundleContents, SoundsDecodeAudiblyAndBelowFullScale)
{
    for (const auto& f : BundleManifest::files()) {
        if (f.kind != "caf" && f.kind != "mp3")
            continue;
        SF_INFO info{};
        SNDFILE* sf = sf_open(resolve(f).c_str(), SFM_READ, &info);
        ASSERT_NE(sf, nullptr) << f.name << ": " << sf_strerror(nullptr);
        if (f.kind == "caf") {
            EXPECT_EQ(info.format, SF_FORMAT_CAF | SF_FORMAT_PCM_16) << f.name;
            EXPECT_EQ(info.channels, 1) << f.name;
        } else {
            EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG) << f.name;
            EXPECT_EQ(info.channels, 2) << f.name;
        }
        EXPECT_EQ(info.samplerate, 44100) << f.name;
        std::vector<float> samples(static_cast<size_t>(info.frames) * info.channels);
        const sf_count_t got = sf_readf_float(sf, samples.data(), info.frames);
        sf_close(sf);
        ASSERT_GT(got, 0) << f.name;
        float peak = 0;
        for (float v : samples)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05f) << f.name << " is (nearly) silent";
        EXPECT_LT(peak, 0.99f) << f.name << " reaches full scale";
    }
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
    // Read as a number by skipping the full stops: digits and stops only.
    EXPECT_EQ(std::string(text).find_first_not_of("0123456789."), std::string::npos) << text;
    free(text);
    plist_free(info);
}

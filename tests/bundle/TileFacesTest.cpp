// The eleven tile faces tell their kinds apart by shape, not by colour alone: with colour taken
// away, the strong edges of the shading round the letter (rims, badges, cracks, drips, nails,
// brackets, sparks, beads) of every two kinds still differ clearly. Two faces that differ
// only in colour share nearly all their edges (a weld face recoloured blue scores under 0.1).
#include "BundleManifest.h"
#include <cairo.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr int kGrid = 86; // the smallest size a face is shown at: 43 points, in pixels

// The face's strong edges: luminance at kGrid × kGrid, where its Sobel gradient is in the top
// fifth, outside the letter's box.
std::vector<double> structureOf(const std::string& name)
{
    const std::string path = (BundleManifest::bundleDir() / name).string();
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::vector<double> cells(kGrid * kGrid, 0.0);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {};
    }
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<int> counts(cells.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, data + y * stride + x * 4, 4);
            // Premultiplied: transparent corners count as black, as over the dark board.
            const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            const size_t cell = static_cast<size_t>(y * kGrid / h * kGrid + x * kGrid / w);
            cells[cell] += 0.2126 * r + 0.7152 * g + 0.0722 * b;
            ++counts[cell];
        }
    cairo_surface_destroy(s);
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] /= counts[i];
    // Where the shading changes sharply: outlines of the letter, badges, rims, cracks, beads.
    std::vector<double> edges(cells.size(), 0.0);
    for (int y = 1; y + 1 < kGrid; ++y)
        for (int x = 1; x + 1 < kGrid; ++x) {
            auto at = [&](int dx, int dy) { return cells[static_cast<size_t>((y + dy) * kGrid + x + dx)]; };
            const double gx = at(1, -1) + 2 * at(1, 0) + at(1, 1) - at(-1, -1) - 2 * at(-1, 0) - at(-1, 1);
            const double gy = at(-1, 1) + 2 * at(0, 1) + at(1, 1) - at(-1, -1) - 2 * at(0, -1) - at(1, -1);
            edges[static_cast<size_t>(y * kGrid + x)] = std::hypot(gx, gy);
        }
    std::vector<double> sorted = edges;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() * 8 / 10, sorted.end());
    const double strong = sorted[sorted.size() * 8 / 10];
    // Every kind carries the same letter in the middle: the marks of the kind are round it.
    for (size_t i = 0; i < cells.size(); ++i) {
        const int x = static_cast<int>(i) % kGrid, y = static_cast<int>(i) / kGrid;
        const bool letter = x > kGrid / 5 && x < kGrid * 4 / 5 && y > kGrid / 5 && y < kGrid * 4 / 5;
        cells[i] = edges[i] > strong && !letter ? 1 : 0;
    }
    return cells;
}

// Share of the strong edges of either face that the other lacks (1 - intersection / union).
double difference(const std::vector<double>& a, const std::vector<double>& b)
{
    double both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] * b[i];
        either += std::max(a[i], b[i]);
    }
    return 1 - both / either;
}
}

TEST(TileFaces, EveryTwoKindsDifferInShapeNotOnlyInColour)
{
    const std::vector<std::string> kinds = {
        "ipad-8x8-letter-e@2x.png",        "ipad-8x8-letter-2x-e@2x.png",       "ipad-8x8-letter-3x-e@2x.png",
        "ipad-8x8-letter-4x-e@2x.png",     "ipad-8x8-letter-broken-e@2x.png",   "ipad-8x8-letter-anchor-e@2x.png",
        "letter-toxic-e@2x.png",           "ipad-8x8-letter-blank-e@2x.png",    "ipad-8x8-letter-selected-e@2x.png",
        "ipad-8x8-letter-wf1-e@2x.png",    "ipad-8x8-letter-wf2-e@2x.png"};
    std::vector<std::vector<double>> faces;
    for (const auto& k : kinds) {
        faces.push_back(structureOf(k));
        ASSERT_EQ(faces.back().size(), size_t(kGrid * kGrid)) << k << " does not decode";
    }
    for (size_t i = 0; i < kinds.size(); ++i)
        for (size_t j = i + 1; j < kinds.size(); ++j)
            EXPECT_GT(difference(faces[i], faces[j]), 0.2) << kinds[i] << " and " << kinds[j] << " differ only in colour";
}

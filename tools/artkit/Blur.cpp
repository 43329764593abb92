/*
 * Approximates a Gaussian blur with box filters whose running sum slides along a line, so the cost
 * of a pixel hardly grows with the radius. Blur::apply runs boxLine over the rows, then over the
 * columns, three times, with one padding buffer shared by the calls.
 */
#include "Blur.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// One running-sum box pass over `count` pixels spaced `stride` words apart, all four
// channels at once; the line is padded with copies of its end pixels.
void boxLine(uint32_t* line, int count, int stride, int r, std::vector<uint32_t>& padded)
{
    // r pixels of padding before the line and r + 1 after it, as the last step below reads index
    // count + 2 * r.
    padded.resize(static_cast<size_t>(count + 2 * r + 1));
    for (int i = -r; i <= count + r; ++i)
        padded[static_cast<size_t>(i + r)] = line[std::clamp(i, 0, count - 1) * stride];
    const uint64_t window = 2 * static_cast<uint64_t>(r) + 1;
    // Divides by multiplying in 32-bit fixed point, rounded up so that a flat line keeps its
    // value: with r = 1, a sum of 765 gives 255.
    const uint64_t inverse = (uint64_t{1} << 32) / window + 1;
    uint64_t sum[4] = {0, 0, 0, 0};
    for (int i = 0; i < 2 * r + 1; ++i)
        for (int ch = 0; ch < 4; ++ch)
            sum[ch] += (padded[static_cast<size_t>(i)] >> (8 * ch)) & 0xff;
    for (int i = 0; i < count; ++i) {
        uint32_t out = 0;
        for (int ch = 0; ch < 4; ++ch)
            out |= static_cast<uint32_t>(std::min<uint64_t>(255, (sum[ch] * inverse) >> 32)) << (8 * ch);
        line[i * stride] = out;
        const uint32_t in = padded[static_cast<size_t>(i + 2 * r + 1)], gone = padded[static_cast<size_t>(i)];
        for (int ch = 0; ch < 4; ++ch)
            sum[ch] = sum[ch] + ((in >> (8 * ch)) & 0xff) - ((gone >> (8 * ch)) & 0xff);
    }
}
}

void Blur::apply(cairo_surface_t* surface, double radiusPx)
{
    // A radius of 6 gives 6 / 1.7 = 3.53, so r = 4; even a radius of 0 blurs by one pixel.
    const int r = std::max(1, static_cast<int>(std::lround(radiusPx / 1.7)));
    cairo_surface_flush(surface);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    std::vector<uint32_t> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxLine(data + y * stride, w, 1, r, tmp);
        for (int x = 0; x < w; ++x)
            boxLine(data + x, h, stride, r, tmp);
    }
    cairo_surface_mark_dirty(surface);
}

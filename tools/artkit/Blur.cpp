#include "Blur.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// One running-sum box pass over `count` pixels spaced `stride` words apart.
void boxLine(uint32_t* line, int count, int stride, int r, std::vector<uint32_t>& tmp)
{
    tmp.resize(count);
    for (int i = 0; i < count; ++i)
        tmp[i] = line[i * stride];
    const int window = 2 * r + 1;
    for (int shift = 0; shift < 32; shift += 8) {
        long sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += (tmp[std::clamp(i, 0, count - 1)] >> shift) & 0xff;
        for (int i = 0; i < count; ++i) {
            const uint32_t v = static_cast<uint32_t>(sum / window) & 0xff;
            line[i * stride] = (shift == 0 ? 0 : line[i * stride] & ~(0xffu << shift)) | (v << shift);
            sum += (tmp[std::min(i + r + 1, count - 1)] >> shift) & 0xff;
            sum -= (tmp[std::max(i - r, 0)] >> shift) & 0xff;
        }
    }
}
}

void Blur::apply(cairo_surface_t* surface, double radiusPx)
{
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

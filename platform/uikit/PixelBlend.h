#pragma once
// Source-over blending of premultiplied 32-bit pixels, eight at a time where the processor has
// the wide vector unit. A falling board blends tile edges, the well's shadow and its border on
// every frame, and pixman's blend works four pixels at a time; this one leaves the very same
// bytes (the same rounding of each channel's product, the same saturation) at about a third
// of the cost. Runs of clear pixels are left alone and runs of opaque ones copied.
#include <cstdint>

namespace PixelBlend {
// Whether the wide blend can run here; where it cannot, callers composite as before.
bool available();
// Blends `height` rows of `width` pixels of `source` over `target`; strides are in bytes.
// Only to be called where available() holds.
void over(std::uint32_t* target, int targetStride, const std::uint32_t* source, int sourceStride, int width,
          int height);
}  // namespace PixelBlend

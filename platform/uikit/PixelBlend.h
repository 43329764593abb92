#pragma once
// Source-over blending of premultiplied 32-bit pixels, eight or sixteen at a time where the
// processor has a wide vector unit. A falling board blends tile edges, the well's shadow and
// its border on every frame, and pixman's blend works four pixels at a time; this one leaves
// the very same bytes (the same rounding of each channel's product, the same saturation) at
// about a third of the cost. Runs of clear pixels are left alone and runs of opaque ones copied.
#include <cstdint>

namespace PixelBlend {
// How many pixels a step blends.
enum class Width { eight = 8, sixteen = 16 };
// Whether some wide blend can run here; where none can, callers composite as before.
bool available();
// Whether a blend of that width can run here.
bool available(Width width);
// Blends `height` rows of `width` pixels of `source` over `target`; strides are in bytes. The
// widest step the processor has is taken. Only to be called where available() holds.
void over(std::uint32_t* target, int targetStride, const std::uint32_t* source, int sourceStride, int width,
          int height);
// The same in steps of the given width, which must be available (the tests try each).
void over(Width step, std::uint32_t* target, int targetStride, const std::uint32_t* source, int sourceStride,
          int width, int height);
// The same for a picture that is black in every pixel and kept as its alpha alone, one byte a
// pixel (a shadow: a quarter of the memory to read); `alphaStride` is in bytes.
void overBlack(std::uint32_t* target, int targetStride, const std::uint8_t* alphas, int alphaStride, int width,
               int height);
void overBlack(Width step, std::uint32_t* target, int targetStride, const std::uint8_t* alphas, int alphaStride,
               int width, int height);
}  // namespace PixelBlend

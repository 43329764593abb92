#include "PixelBlend.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

// Only x86 processors have the wide unit this blend is written for; elsewhere none is
// available and pixman blends.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VORLIX_WIDE_BLEND 1
#endif

#ifdef VORLIX_WIDE_BLEND
namespace {
// Eight pixels per step: each pixel's channels are split into two 16-bit pairs (blue and red,
// green and alpha), multiplied by 255 − source alpha and rounded as the compositing library
// rounds a channel's product (t = a·b + 128, then (t + t/256) / 256), joined again and added to
// the source with saturation.
__attribute__((target("avx2"))) inline __m256i overEight(__m256i s, __m256i d) {
  const __m256i pairs = _mm256_set1_epi32(0x00ff00ff);
  const __m256i half = _mm256_set1_epi16(0x80);
  const __m256i by257 = _mm256_set1_epi16(0x101);
  const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  // Each pixel's 255 − alpha copied into both 16-bit lanes of that pixel.
  const __m256i spreadAlpha =
      _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1, 3, -1, 7, -1, 7, -1, 11, -1,
                       11, -1, 15, -1, 15, -1);
  const __m256i inverse = _mm256_shuffle_epi8(_mm256_xor_si256(s, alphas), spreadAlpha);
  // (t + t/256) / 256 is the high half of t · 257 for every 16-bit t, one multiply in place of
  // two shifts and an add; the green and alpha lanes need no mask after their shift down.
  const __m256i br = _mm256_mulhi_epu16(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, pairs), inverse), half), by257);
  const __m256i ga = _mm256_mulhi_epu16(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), inverse), half), by257);
  return _mm256_adds_epu8(_mm256_or_si256(br, _mm256_slli_epi16(ga, 8)), s);
}

// A row's source: premultiplied pixels as they are, or a black picture kept as one alpha
// byte a pixel, made into the same pixels (alpha in the top byte, no colour) as it is read.
using Pixels = std::uint32_t;
using BlackAlphas = std::uint8_t;

__attribute__((target("avx2"))) inline __m256i loadEight(const Pixels* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
__attribute__((target("avx2"))) inline __m256i loadEight(const BlackAlphas* p) {
  return _mm256_slli_epi32(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))), 24);
}

template <class Source>
__attribute__((target("avx2"))) void overRow(std::uint32_t* target, const Source* source, int width) {
  const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m256i s = loadEight(source + x);
    if (_mm256_testz_si256(s, s)) continue;  // all clear: nothing changes
    __m256i* t = reinterpret_cast<__m256i*>(target + x);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphas), alphas)) == -1)
      _mm256_storeu_si256(t, s);  // all opaque: a copy
    else
      _mm256_storeu_si256(t, overEight(s, _mm256_loadu_si256(t)));
  }
  if (x == width) return;
  // The last few pixels of the row (a tile's narrow edge is only these) go in one masked step,
  // which reads and writes nothing past the row's end (a few alpha bytes are copied aside).
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(width - x), lanes);
  __m256i s;
  if constexpr (std::is_same_v<Source, BlackAlphas>) {
    BlackAlphas few[8] = {};
    std::memcpy(few, source + x, static_cast<std::size_t>(width - x));
    s = loadEight(few);
  } else {
    s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + x), mask);
  }
  const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(target + x), mask);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(target + x), mask, overEight(s, d));
}

// The same blend sixteen pixels a step, on processors with the wider unit: about a quarter
// less per blended pixel than eight a step.
__attribute__((target("avx512f,avx512bw,avx512vl"))) inline __m512i overSixteen(__m512i s, __m512i d) {
  const __m512i pairs = _mm512_set1_epi32(0x00ff00ff);
  const __m512i half = _mm512_set1_epi16(0x80);
  const __m512i by257 = _mm512_set1_epi16(0x101);
  const __m512i alphas = _mm512_set1_epi32(static_cast<int>(0xff000000u));
  // Each 128-bit lane spreads its own four alphas, as the eight-pixel step does (bytes 3, 7,
  // 11 and 15, each into both 16-bit halves of its pixel, zero above).
  const __m512i spreadAlpha = _mm512_set4_epi32(static_cast<int>(0xff0fff0fu), static_cast<int>(0xff0bff0bu),
                                                static_cast<int>(0xff07ff07u), static_cast<int>(0xff03ff03u));
  const __m512i inverse = _mm512_shuffle_epi8(_mm512_xor_si512(s, alphas), spreadAlpha);
  const __m512i br = _mm512_mulhi_epu16(
      _mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(d, pairs), inverse), half), by257);
  const __m512i ga = _mm512_mulhi_epu16(
      _mm512_add_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(d, 8), inverse), half), by257);
  return _mm512_adds_epu8(_mm512_or_si512(br, _mm512_slli_epi16(ga, 8)), s);
}

__attribute__((target("avx512f,avx512bw,avx512vl"))) inline __m512i loadSixteen(const Pixels* p, __mmask16 mask) {
  return _mm512_maskz_loadu_epi32(mask, p);
}
__attribute__((target("avx512f,avx512bw,avx512vl"))) inline __m512i loadSixteen(const BlackAlphas* p,
                                                                               __mmask16 mask) {
  // The zero-masked forms: the plain ones start from an undefined register, which the compiler
  // warns of.
  return _mm512_maskz_slli_epi32(0xffff, _mm512_maskz_cvtepu8_epi32(0xffff, _mm_maskz_loadu_epi8(mask, p)), 24);
}

template <class Source>
__attribute__((target("avx512f,avx512bw,avx512vl"))) void overRowSixteen(std::uint32_t* target,
                                                                        const Source* source, int width) {
  const __m512i alphas = _mm512_set1_epi32(static_cast<int>(0xff000000u));
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    const __m512i s = loadSixteen(source + x, 0xffff);
    if (_mm512_test_epi32_mask(s, s) == 0) continue;  // all clear: nothing changes
    if (_mm512_cmpeq_epi32_mask(_mm512_and_si512(s, alphas), alphas) == 0xffff)
      _mm512_storeu_si512(target + x, s);  // all opaque: a copy
    else
      _mm512_storeu_si512(target + x, overSixteen(s, _mm512_loadu_si512(target + x)));
  }
  if (x == width) return;
  // The rest of the row in one masked step: the masked lanes are neither read nor written.
  const auto mask = static_cast<__mmask16>((1u << (width - x)) - 1);
  const __m512i s = loadSixteen(source + x, mask);
  const __m512i d = _mm512_maskz_loadu_epi32(mask, target + x);
  _mm512_mask_storeu_epi32(target + x, mask, overSixteen(s, d));
}

template <class T>
T* advance(T* row, int bytes) {
  using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(row) + bytes);
}

// Every row of the area, in steps of the given width.
template <class Source>
void overRows(PixelBlend::Width step, std::uint32_t* target, int targetStride, const Source* source,
              int sourceStride, int width, int height) {
  const auto row = step == PixelBlend::Width::sixteen ? overRowSixteen<Source> : overRow<Source>;
  for (int y = 0; y < height; ++y) {
    row(target, source, width);
    target = advance(target, targetStride);
    source = advance(source, sourceStride);
  }
}

}  // namespace
#endif

bool PixelBlend::available() { return available(Width::eight); }

bool PixelBlend::available(Width width) {
#ifndef VORLIX_WIDE_BLEND
  (void)width;
  return false;
#else
  static const bool eight = [] {
    __builtin_cpu_init();  // the answer may be wanted before the runtime's own start-up asked
    return __builtin_cpu_supports("avx2") != 0;
  }();
  static const bool sixteen = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
           __builtin_cpu_supports("avx512vl") != 0;
  }();
  return width == Width::sixteen ? sixteen : eight;
#endif
}

void PixelBlend::over(std::uint32_t* target, int targetStride, const std::uint32_t* source, int sourceStride,
                      int width, int height) {
  over(available(Width::sixteen) ? Width::sixteen : Width::eight, target, targetStride, source, sourceStride, width,
       height);
}

#ifdef VORLIX_WIDE_BLEND
void PixelBlend::over(Width step, std::uint32_t* target, int targetStride, const std::uint32_t* source,
                      int sourceStride, int width, int height) {
  overRows(step, target, targetStride, source, sourceStride, width, height);
}

void PixelBlend::overBlack(Width step, std::uint32_t* target, int targetStride, const std::uint8_t* alphas,
                           int alphaStride, int width, int height) {
  overRows(step, target, targetStride, alphas, alphaStride, width, height);
}
#else
void PixelBlend::over(Width, std::uint32_t*, int, const std::uint32_t*, int, int, int) {}
void PixelBlend::overBlack(Width, std::uint32_t*, int, const std::uint8_t*, int, int, int) {}
#endif

void PixelBlend::overBlack(std::uint32_t* target, int targetStride, const std::uint8_t* alphas, int alphaStride,
                           int width, int height) {
  overBlack(available(Width::sixteen) ? Width::sixteen : Width::eight, target, targetStride, alphas, alphaStride,
            width, height);
}

#include "ImageSurface.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Below this the rounding up to a whole large page would waste more than the surface's size.
constexpr std::size_t kLargeSurface = std::size_t{1} << 20;

struct Mapping {
  void* start;
  std::size_t length;
};

cairo_user_data_key_t mappingKey;

void unmap(void* data) {
  auto* mapping = static_cast<Mapping*>(data);
  munmap(mapping->start, mapping->length);
  delete mapping;
}

// `length` bytes of cleared memory starting on a large-page boundary, or null.
void* mapAligned(std::size_t length) {
  void* raw = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
  // The slack before and after the aligned range goes back at once.
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + length + kLargePage;
  if (end > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
  // Only a hint: without it, or where the system has no large pages free, small pages serve.
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}
}  // namespace

cairo_surface_t* ImageSurface::create(cairo_format_t format, int width, int height) {
  const int stride = cairo_format_stride_for_width(format, width);
  if (width <= 0 || height <= 0 || stride <= 0 ||
      static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) < kLargeSurface)
    return cairo_image_surface_create(format, width, height);
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  const std::size_t length = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* memory = mapAligned(length);
  if (!memory) return cairo_image_surface_create(format, width, height);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(memory), format, width, height, stride);
  auto* mapping = new Mapping{memory, length};
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &mappingKey, mapping, unmap) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    unmap(mapping);
    return cairo_image_surface_create(format, width, height);
  }
  // Cairo knows a surface it made itself is clear, and draws on it the first time as over
  // nothing at all (an antialiased edge then rounds otherwise than over clear pixels). Painted
  // clear once, this one is known clear in the same way.
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

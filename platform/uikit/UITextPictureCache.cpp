/*
 * Keeps its entries in a small array ordered by recency, so a lookup, a promotion and an eviction
 * are all short shifts within it.
 */
#include "UITextPictureCache.h"

#include <utility>

UITextPictureCache::Picture* UITextPictureCache::use(const Key& key) {
  int i = 0;
  while (i < count_ && !(entries_[i].key == key)) ++i;
  if (i == count_) {
    // A new key: remembered, drawn directly this time; the least recently used one goes.
    if (count_ < static_cast<int>(entries_.size())) ++count_;
    // With A and B held, a use of C moves A over B, and C takes the front without a picture.
    for (int j = count_ - 1; j > 0; --j) entries_[j] = std::move(entries_[j - 1]);
    entries_[0] = Entry{key, {}};
    return nullptr;
  }
  // Neighbour swaps keep the others' order; the pointer returned is into the array, so the next
  // use() may change what it points to.
  for (; i > 0; --i) std::swap(entries_[i], entries_[i - 1]);
  return &entries_[0].picture;
}

std::size_t UITextPictureCache::bytes() const {
  std::size_t total = 0;
  for (int i = 0; i < count_; ++i)
    if (cairo_surface_t* s = entries_[i].picture.get())
      total += static_cast<std::size_t>(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s);
  return total;
}

UITextPictureCache::Picture UITextPictureCache::surfaceOfSize(int width, int height) {
  return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

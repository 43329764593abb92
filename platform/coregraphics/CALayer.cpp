#include "CALayer.h"

namespace {
// Stores and reports only a real change, so that setting the same value costs no redraw.
template <class T>
bool assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

void CALayer::setCornerRadius(CGFloat r) {
  if (assign(cornerRadius_, r)) notify();
}
void CALayer::setBorderWidth(CGFloat w) {
  if (assign(borderWidth_, w)) notify();
}
void CALayer::setBorderColor(const CGColor& c) {
  if (assign(borderColor_, c)) notify();
}
void CALayer::setBackgroundColor(std::optional<CGColor> c) {
  if (assign(backgroundColor_, c)) notify();
}
void CALayer::setMasksToBounds(bool m) {
  if (assign(masksToBounds_, m)) notify();
}

/*
 * Measures text by laying it out with UITextLayout and rounding the size up to whole points. Each
 * call builds a layout and drops it, so repeated measuring repeats that work.
 */
#include "UIStringDrawing.h"

#include <cmath>

#include "UIFont.h"

namespace {
// The small subtraction absorbs floating-point noise: 20.0000001 stays 20 instead of becoming 21,
// while 20.01 still gives 21.
CGSize rounded(CGSize s) { return {std::ceil(s.width - 1e-6), std::ceil(s.height - 1e-6)}; }
}  // namespace

CGSize sizeWithFont(const std::string& text, const Ref<UIFont>& font) {
  UITextLayout::Params p;
  p.text = text;
  p.font = font;
  p.numberOfLines = 1;
  return rounded(UITextLayout(p).size());
}

CGSize sizeWithFont_constrainedToSize_lineBreakMode(const std::string& text, const Ref<UIFont>& font, CGSize size,
                                                    UILineBreakMode mode) {
  UITextLayout::Params p;
  p.text = text;
  p.font = font;
  p.width = size.width;
  p.height = size.height;
  p.numberOfLines = 0;
  p.lineBreakMode = mode;
  return rounded(UITextLayout(p).size());
}

CGSize sizeWithFont_constrainedToSize(const std::string& text, const Ref<UIFont>& font, CGSize size) {
  return sizeWithFont_constrainedToSize_lineBreakMode(text, font, size, UILineBreakModeWordWrap);
}

#pragma once
// Measuring strings in a font, as the platform's string-drawing additions do. Results are
// whole points (rounded up), like the platform's.
#include <string>

#include "CGGeometry.h"
#include "Ref.h"
#include "UITextLayout.h"

class UIFont;

// One line, however long.
CGSize sizeWithFont(const std::string& text, const Ref<UIFont>& font);
// Wrapped at the width (word wrap unless the mode says otherwise), cut to the lines that fit
// the height.
CGSize sizeWithFont_constrainedToSize_lineBreakMode(const std::string& text, const Ref<UIFont>& font, CGSize size,
                                                    UILineBreakMode mode);
CGSize sizeWithFont_constrainedToSize(const std::string& text, const Ref<UIFont>& font, CGSize size);
// The layer's own Mac name for the one-line measure.
inline CGSize sizeWithUIFont(const std::string& text, const Ref<UIFont>& font) { return sizeWithFont(text, font); }

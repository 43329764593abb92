#include "UIFont.h"

#include <algorithm>
#include <array>

namespace {
// The one table from the font names the layouts use to installed free faces (Debian packages
// that scripts/setup installs), the same faces the bundle's pictures are lettered in, so the
// game's own labels and its art agree. Interstate is a condensed bold sans (Roboto Condensed
// Bold); Copperplate is a wide display face for titles and placards (Routed Gothic Wide, whose
// only weight is emboldened for the "ThirtyAB" cut); Helvetica has a metric twin in Liberation
// Sans. Both spellings of Helvetica Neue Bold name one face.
struct FontFace {
  const char* name;
  const char* family;
  PangoWeight weight;
  PangoStretch stretch;
};
constexpr std::array kFaces{
    FontFace{"Interstate-Bold", "Roboto Condensed", PANGO_WEIGHT_BOLD, PANGO_STRETCH_NORMAL},
    FontFace{"CopperplateLT-ThirtyAB", "Routed Gothic Wide", PANGO_WEIGHT_BOLD, PANGO_STRETCH_NORMAL},
    FontFace{"Copperplate", "Routed Gothic Wide", PANGO_WEIGHT_NORMAL, PANGO_STRETCH_NORMAL},
    FontFace{"Helvetica", "Liberation Sans", PANGO_WEIGHT_NORMAL, PANGO_STRETCH_NORMAL},
    FontFace{"Helvetica Bold", "Liberation Sans", PANGO_WEIGHT_BOLD, PANGO_STRETCH_NORMAL},
    FontFace{"Helvetica-Bold", "Liberation Sans", PANGO_WEIGHT_BOLD, PANGO_STRETCH_NORMAL},
    FontFace{"HelveticaNeue", "Liberation Sans", PANGO_WEIGHT_NORMAL, PANGO_STRETCH_NORMAL},
    FontFace{"Helvetica Neue", "Liberation Sans", PANGO_WEIGHT_NORMAL, PANGO_STRETCH_NORMAL},
    FontFace{"Helvetica Neue Bold", "Liberation Sans", PANGO_WEIGHT_BOLD, PANGO_STRETCH_NORMAL},
    FontFace{"HelveticaNeue-Bold", "Liberation Sans", PANGO_WEIGHT_BOLD, PANGO_STRETCH_NORMAL},
    FontFace{".SystemFont", "Liberation Sans", PANGO_WEIGHT_NORMAL, PANGO_STRETCH_NORMAL},
    FontFace{".BoldSystemFont", "Liberation Sans", PANGO_WEIGHT_BOLD, PANGO_STRETCH_NORMAL},
};
constexpr FontFace kFallback{"", "DejaVu Sans", PANGO_WEIGHT_NORMAL, PANGO_STRETCH_NORMAL};

const FontFace* findFace(const std::string& name) {
  auto it = std::find_if(kFaces.begin(), kFaces.end(), [&](const FontFace& f) { return name == f.name; });
  return it == kFaces.end() ? nullptr : &*it;
}
}  // namespace

UIFont::UIFont(std::string name, CGFloat pointSize)
    : name_(std::move(name)), pointSize_(pointSize > 0 ? pointSize : labelFontSize()) {
  const FontFace* face = findFace(name_);
  known_ = face != nullptr;
  if (!face) face = &kFallback;
  description_ = pango_font_description_new();
  pango_font_description_set_family(description_, face->family);
  pango_font_description_set_weight(description_, face->weight);
  pango_font_description_set_stretch(description_, face->stretch);
  // Absolute size in device units: one point is one unit of the design surface, whatever the
  // screen's resolution.
  pango_font_description_set_absolute_size(description_, pointSize_ * PANGO_SCALE);
}

UIFont::~UIFont() { pango_font_description_free(description_); }

Ref<UIFont> UIFont::fontWithName_size(const std::string& name, CGFloat size) {
  return std::make_shared<UIFont>(name, size);
}
Ref<UIFont> UIFont::systemFontOfSize(CGFloat size) { return fontWithName_size(".SystemFont", size); }
Ref<UIFont> UIFont::boldSystemFontOfSize(CGFloat size) { return fontWithName_size(".BoldSystemFont", size); }

bool UIFont::isEqual(const NSObject& other) const {
  const auto* f = dynamic_cast<const UIFont*>(&other);
  return f && f->name_ == name_ && f->pointSize_ == pointSize_;
}
